/*
 * Looks up the page's texts in tables that hold one block of entries per language, and joins the
 * refusal of a target that is not a number from three pieces. ProgramSettings.Language picks the
 * block or row directly, so it must be a valid language index.
 */
#include "velquin/operation/manualmove/ManualMoveTexts.h"

#include "velquin/page/TreeSlots.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/TextTables.h"

std::string ManualMoveTextOf(ManualMoveText entry) {
    return ManualMoveTexts[ProgramSettings.Language * kManualMoveTextsCount + entry];
}

namespace {

// The sentence around the axis letter and the typed text.
struct TargetRefusal {
    const char* beforeAxis;
    const char* beforeTyped;
    const char* afterTyped;
};
// Rows follow the language index. A hex escape swallows any hex digits after it, so a letter a to
// f directly behind one needs a split literal.
constexpr TargetRefusal kTargetRefusals[kLanguageCount] = {
    {"The ", " target \"", "\" is not a number.\n\nNothing was moved or set."},
    {"Der Zielwert f\xFCr ", " \"", "\" ist keine Zahl.\n\nEs wurde nichts bewegt oder gesetzt."},
    {"La cible de ", " \"", "\" n'est pas un nombre.\n\nRien n'a \xE9t\xE9 d\xE9plac\xE9 ni r\xE9gl\xE9."},
};

}  // namespace

std::string TargetNotANumberText(char axis, std::string_view typed) {
    const TargetRefusal& refusal = kTargetRefusals[ProgramSettings.Language];
    return refusal.beforeAxis + std::string(1, axis) + refusal.beforeTyped + std::string(typed) + refusal.afterTyped;
}

std::string TargetRefusalCaption() { return PageNames[ProgramSettings.Language * kPageNamesCount + kManualMoveSlot]; }
