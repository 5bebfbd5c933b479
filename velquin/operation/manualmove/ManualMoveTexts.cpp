#include "velquin/operation/manualmove/ManualMoveTexts.h"

#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/TextTables.h"

std::string ManualMoveTextOf(ManualMoveText entry) {
    return ManualMoveTexts[ProgramSettings.Language * kManualMoveTextsCount + entry];
}
