/*
 * Builds the dialog of the Meander page in memory as a list of items with style, id, position and
 * size. The list is put together in three runs: the pattern, count and length controls, then the
 * shared step-mode controls, then the options and run buttons. Its order matters beyond looks,
 * since Windows takes the tab order and the borders of the radio groups from it. Unit texts stay
 * empty here, and the run buttons other than Start begin disabled.
 */
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/shared/StepModeTemplate.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// Layout: the two patterns with their path pictures on top, the counts and step
// lengths below, then the step modes beside the options, and the run buttons.
win32::DialogTemplate MeanderPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    // An auto radio button unchecks the others of its group by itself, so the page needs no code
    // to keep one pattern chosen.
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | kVisible;
    constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    // Push-like check boxes look like buttons but stay pressed, which lets the state of a run be
    // read from their check marks.
    constexpr DWORD kPushLike = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
    // With SS_BITMAP the item's text names a resource: "#209" is the bitmap with number 209.
    constexpr DWORD kPicture = SS_BITMAP | SS_SUNKEN | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_MEANDER_PAGE);
    // Rows of numbers lie 16 dialog units apart (edits at 78, 94, 110, 126), and a label starts 2
    // units below its edit field so that the texts line up.
    page.items = {
        Item("Button", "Meander", IDC_ME_GROUP, BS_GROUPBOX | kVisible, 4, 2, 318, 300),
        Item("Button", "Standard", IDC_ME_STANDARD, kRadio | WS_GROUP, 12, 16, 80, 10),
        Item("Button", "Unidirectional", IDC_ME_UNIDIRECTIONAL, kRadio, 110, 16, 80, 10),
        Item("Static", "#209", IDC_ME_STANDARD_PICTURE, kPicture, 22, 30, 40, 38),
        Item("Static", "#210", IDC_ME_UNIDIRECTIONAL_PICTURE, kPicture, 120, 30, 40, 38),

        Item("Static", "Amount of steps in X", IDC_ME_COUNT_X_LABEL, kVisible, 12, 80, 90, 8),
        Item("Edit", "", IDC_ME_COUNT_X, kEdit | WS_GROUP, 104, 78, 40, 12),
        Item("Static", "Amount of steps in Y", IDC_ME_COUNT_Y_LABEL, kVisible, 12, 96, 90, 8),
        Item("Edit", "", IDC_ME_COUNT_Y, kEdit, 104, 94, 40, 12),
        Item("Static", "Amount of steps in Z", IDC_ME_COUNT_Z_LABEL, kVisible, 12, 112, 90, 8),
        Item("Edit", "", IDC_ME_COUNT_Z, kEdit, 104, 110, 40, 12),
        Item("Static", "Step length X", IDC_ME_LEN_X_LABEL, kVisible, 156, 80, 62, 8),
        Item("Edit", "", IDC_ME_LEN_X, kEdit, 220, 78, 56, 12),
        Item("Static", "", IDC_ME_LEN_X_UNIT, kVisible, 280, 80, 36, 8),
        Item("Static", "Step length Y", IDC_ME_LEN_Y_LABEL, kVisible, 156, 96, 62, 8),
        Item("Edit", "", IDC_ME_LEN_Y, kEdit, 220, 94, 56, 12),
        Item("Static", "", IDC_ME_LEN_Y_UNIT, kVisible, 280, 96, 36, 8),
        Item("Static", "Step length Z", IDC_ME_LEN_Z_LABEL, kVisible, 156, 112, 62, 8),
        Item("Edit", "", IDC_ME_LEN_Z, kEdit, 220, 110, 56, 12),
        Item("Static", "", IDC_ME_LEN_Z_UNIT, kVisible, 280, 112, 36, 8),
        Item("Static", "Position B", IDC_ME_POS_B_LABEL, kVisible, 156, 128, 62, 8),
        Item("Edit", "", IDC_ME_POS_B, kEdit, 220, 126, 56, 12),
        Item("Static", "", IDC_ME_POS_B_UNIT, kVisible, 280, 128, 36, 8),
    };
    // Inserted at this point so that the tab key reaches the step modes after the lengths and
    // before the options.
    const auto stepMode = StepModeItems(12, 152, 56);
    page.items.insert(page.items.end(), stepMode.begin(), stepMode.end());
    // WS_GROUP on the first option ends the group of step-mode radios before it.
    const std::vector<win32::DialogItemTemplate> rest = {
        Item("Button", "Swap X / Y axes", IDC_ME_SWAP_XY, kCheck | WS_GROUP, 170, 152, 146, 10),
        Item("Button", "Enable joystick when stopped", IDC_ME_ENABLE_JOYSTICK, kCheck, 170, 166, 146, 10),
        Item("Button", "Display status and position", IDC_ME_DISPLAY_STATUS, kCheck, 170, 180, 146, 10),
        Item("Button", "Use m-command (fast)", IDC_ME_M_COMMAND, kCheck, 170, 194, 146, 10),
        Item("Button", "Return to start position", IDC_ME_RETURN_TO_START, kCheck, 170, 208, 146, 10),
        Item("Button", "Endless Loop", IDC_ME_ENDLESS_LOOP, kCheck, 170, 222, 146, 10),

        Item("Button", "Start Meander", IDC_ME_START, kPushLike | WS_GROUP, 12, 246, 90, 20),
        Item("Button", "Halt Meander", IDC_ME_HALT, kPushLike | WS_DISABLED, 116, 246, 90, 20),
        Item("Button", "Abort Meander", IDC_ME_CANCEL, kPushLike | WS_DISABLED, 220, 246, 90, 20),
        Item("Button", "", IDC_ME_STEP_BACK, BS_PUSHBUTTON | BS_ICON | WS_DISABLED | kVisible, 12, 274, 24, 18),
        Item("Button", "", IDC_ME_STEP, BS_PUSHBUTTON | BS_ICON | WS_DISABLED | WS_TABSTOP | kVisible, 40, 274, 24, 18),
    };
    page.items.insert(page.items.end(), rest.begin(), rest.end());
    return page;
}
