/*
 * Copies one axis record over others in AxisSettingsTable and offers the targets in a popup menu.
 * The chosen menu command goes to the page, which turns it into a target with CopyTargetOfCommand
 * and passes that to CopyAxisSetup. The limit switch direction is handled apart from the rest of
 * the record: it is overwritten only after ConfirmSwitchDirectionCopy has agreed. Only the table
 * in memory changes here.
 */
#include "velquin/setup/shared/AxisCopy.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/TextTables.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kCopyToXText = 12;  // AxisSetupTexts 12..15 X..A, 16 all, 17 cancel
constexpr int kCopyToAllText = 16;
constexpr int kCopyCancelText = 17;

std::string AxisSetupText(int entry) { return AxisSetupTexts[ProgramSettings.Language * kAxisSetupTextsCount + entry]; }

}  // namespace

bool ConfirmSwitchDirectionCopy(HWND owner) {
    const bool german = ProgramSettings.Language == kLanguageGerman;
    const char* caption = german ? "Setup Kopieren" : "Copy Setup";
    if (ProgramSettings.ServiceMode) {
        const char* text = german ? "Abweichende Endschalterzuordnung!\n\nSoll die CAL<-->RM Zuordnung "
                                    "\xFC"
                                    "berschrieben werden?"
                                  : "Different Limit Switch directions!\n\nShould the CAL<-->RM direction be "
                                    "copied to the target axes?";
        // Any result but Yes, even the 0 of a box that could not be shown, keeps the directions.
        return ::MessageBox(owner, text, caption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    }
    const char* text = german ? "Die abweichende CAL<-->RM Endschalterzuordnung kann nur im Service Modus kopiert "
                                "werden."
                              : "Different CAL<-->RM Limit Switch directions. This parameter can only be copied in "
                                "Service Mode.";
    ::MessageBox(owner, text, caption, MB_OK | MB_ICONINFORMATION);
    return false;
}

void CopyAxisSetup(const AxisSettings& source, int target, HWND owner) {
    if (target < -1 || target >= kAxisCount) return;
    const AxisSettings copy = source;  // source may be one of the targets
    const int first = target < 0 ? 0 : target;
    const int last = target < 0 ? kAxisCount - 1 : target;
    // End of the compared range, exclusive. With AxisCount 2 and all axes as target, records 0 and
    // 1 are compared although all four are written; with AxisCount 0 nothing is compared and no
    // question appears. A single target is compared whatever AxisCount says.
    const int compared = target < 0 ? std::clamp(ControllerState.AxisCount.load(), 0, kAxisCount) : target + 1;
    bool differs = false;
    for (int axis = first; axis < compared; ++axis)
        differs = differs || AxisSettingsTable[axis].LimitSwDirection != copy.LimitSwDirection;
    // The question comes at most once, before any record changes, and its answer holds for all
    // targets, including those beyond AxisCount.
    const bool copyDirection = differs && ConfirmSwitchDirectionCopy(owner);
    for (int axis = first; axis <= last; ++axis) {
        // The direction has to be saved first, because the next line overwrites the whole record.
        const int kept = AxisSettingsTable[axis].LimitSwDirection;
        AxisSettingsTable[axis] = copy;
        if (!copyDirection) AxisSettingsTable[axis].LimitSwDirection = kept;
    }
}

void ShowCopyAxisMenu(CWnd& page, int ownAxis) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_COPY_TO_ALL, AxisSetupText(kCopyToAllText).c_str());
    // At least X is listed, even while AxisCount is 0.
    const int axes = std::clamp(ControllerState.AxisCount.load(), 1, kAxisCount);
    for (int axis = 0; axis < axes; ++axis)
        menu.AppendMenu(MF_STRING | (axis == ownAxis ? MF_GRAYED : 0), ID_COPY_TO_X + axis,
                        AxisSetupText(kCopyToXText + axis).c_str());
    menu.AppendMenu(MF_STRING, ID_MENU_CANCEL, AxisSetupText(kCopyCancelText).c_str());
    POINT cursor{};
    ::GetCursorPos(&cursor);
    menu.TrackPopupMenu(TPM_CENTERALIGN, cursor.x, cursor.y, &page);
}

// The command must lie between ID_COPY_TO_ALL and ID_COPY_TO_A, whose ids run in axis order: 32796
// gives 2, which is Z.
int CopyTargetOfCommand(UINT command) {
    return command == ID_COPY_TO_ALL ? -1 : static_cast<int>(command - ID_COPY_TO_X);
}
