#include "velquin/operation/manualmove/ManualMoveTexts.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/TextTables.h"

std::string ManualMoveTextOf(ManualMoveText entry) {
    return ManualMoveTexts[ProgramSettings.Language * kManualMoveTextsCount + entry];
}

std::string UnitNameOf(int unitCode) {
    if (unitCode < 0 || unitCode >= kUnitNamesCount) return {};
    return UnitNames[ProgramSettings.Language * kUnitNamesCount + unitCode];
}

int UnitDecimalsOfCode(int unitCode) {
    if (unitCode < 0 || unitCode >= kUnitCodeCount) return 0;
    return ControllerState.UnitDecimals[unitCode];
}
