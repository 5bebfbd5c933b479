/*
 * Builds the dialog template of the Limit switches page and registers the template of the dialog
 * opened from it. The controls are one list with fixed positions, the middle part placed through
 * shared column constants and a row function. Texts given here are starting values: the page later
 * overwrites the title, the units and those captions that have an entry in its tables. The combo
 * boxes carry no items here; the page fills them when it is initialised.
 */
#include "velquin/resources/SwitchBitmaps.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/limitswitch/LimitSwitchPageIds.h"
#include "velquin/setup/limitswitch/SoftLimitsDlgIds.h"
#include "win32/Windows.h"

#include <string>

// Layout: the title; the two switch lists with their pictures side by side and the
// swap box between them; the CAL mode; the checks, offsets, velocities and the
// time-out in rows; the actions at the bottom. The lists' items are the template's.
win32::DialogTemplate LimitSwitchPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    // A drop-down list allows no free text, so the selection is an item index or none, which is
    // what the page's index mapping relies on.
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    // A check box drawn as a button: it stays pressed after a click, and its handler can ask for
    // that state.
    constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
    // Right-aligned, so the texts end next to their fields whatever their length: 4 + 86 = 90,
    // four units before the field column.
    constexpr DWORD kLabel = SS_RIGHT | kVisible;
    constexpr DWORD kPicture = SS_BITMAP | kVisible;
    // A static control with SS_BITMAP takes "#" and a decimal number as the resource number of its
    // picture. Both pictures start as the disabled switch until ShowSwitchPictures sets them from
    // the lists.
    const std::string disabledPicture = "#" + std::to_string(kSwitchDisabledBitmap);

    // A field of width 60 ends at 154, so units begin four units later, at 158. In the rows with
    // two velocities that place holds the second edit, and the unit moves to kFieldX + 128 = 222.
    constexpr int kLabelX = 4, kFieldX = 94, kUnitX = 158;
    // Rows are 15 units apart: row(0) is 128 and row(8) is 248. The last edit is 12 high and ends
    // at 260, just above the action boxes at 266; a further row would run into them.
    auto row = [](int n) { return 128 + n * 15; };

    win32::DialogTemplate page = BlankPageTemplate(IDD_LIMIT_SWITCH_PAGE);
    // The order of the items is also the tab order. SS_NOTIFY on the soft limits label is needed
    // for its click to reach the page, as a static control otherwise reports none. The swap box
    // starts disabled and is opened by ApplyLanguage in service mode. ES_NUMBER limits typing in
    // the time-out to digits, in line with the integer that StoreControls reads from it.
    page.items = {
        Item("Static", "Axis Setup X Limits", IDC_LS_TITLE, kVisible, 8, 6, 200, 10),
        Item("Static", "CAL Switch Type:", IDC_LS_CAL_SWITCH_LABEL, kVisible, 8, 22, 100, 8),
        Item("ComboBox", "", IDC_LS_CAL_SWITCH, kList, 8, 32, 100, 90),
        Item("Static", disabledPicture.c_str(), IDC_LS_CAL_PICTURE, kPicture, 34, 50, 48, 40),
        Item("Static", "CAL", IDC_LS_CAL_MARK, SS_CENTER | kVisible, 34, 78, 48, 8),
        Item("Button", "< Swap >\rCAL-RM", IDC_LS_SWAP, kPushBox | BS_MULTILINE | WS_DISABLED, 124, 56, 64, 24),
        Item("Static", "RM Switch Type:", IDC_LS_RM_SWITCH_LABEL, kVisible, 206, 22, 100, 8),
        Item("ComboBox", "", IDC_LS_RM_SWITCH, kList, 206, 32, 100, 90),
        Item("Static", disabledPicture.c_str(), IDC_LS_RM_PICTURE, kPicture, 232, 50, 48, 40),
        Item("Static", "CAL Mode:", IDC_STATIC, kLabel, kLabelX, 108, 86, 8),
        Item("ComboBox", "", IDC_LS_CAL_MODE, kList, kFieldX, 106, 200, 60),

        Item("Static", "CAL Required:", IDC_LS_CAL_REQUIRED_LABEL, kLabel, kLabelX, row(0) + 1, 86, 8),
        Item("Button", "Required !", IDC_LS_CAL_REQUIRED, kCheckBox, kFieldX, row(0), 70, 10),
        Item("Static", "CAL/RM Limits:", IDC_LS_NO_SET_LIMIT_LABEL, kLabel, kLabelX, row(1) + 1, 86, 8),
        Item("Button", "Enabled", IDC_LS_NO_SET_LIMIT, kCheckBox, kFieldX, row(1), 70, 10),
        Item("Static", "Soft Limits:", IDC_LS_SOFT_LIMIT_LABEL, kLabel | SS_NOTIFY, kLabelX, row(2) + 1, 86, 8),
        Item("Button", "Enabled", IDC_LS_SOFT_LIMIT, kCheckBox, kFieldX, row(2), 60, 10),
        Item("Button", "Edit Limits", IDC_LS_EDIT_LIMITS, kButton, kUnitX, row(2) - 2, 60, 14),
        Item("Static", "Pos. Offset CAL:", IDC_LS_CAL_OFFSET_LABEL, kLabel, kLabelX, row(3) + 2, 86, 8),
        Item("Edit", "", IDC_LS_CAL_OFFSET, kEdit, kFieldX, row(3), 60, 12),
        Item("Static", "mm", IDC_LS_CAL_OFFSET_UNIT, kVisible, kUnitX, row(3) + 2, 40, 8),
        Item("Static", "Pos. Offset RM:", IDC_LS_RM_OFFSET_LABEL, kLabel, kLabelX, row(4) + 2, 86, 8),
        Item("Edit", "", IDC_LS_RM_OFFSET, kEdit, kFieldX, row(4), 60, 12),
        Item("Static", "mm", IDC_LS_RM_OFFSET_UNIT, kVisible, kUnitX, row(4) + 2, 40, 8),
        Item("Static", "Switch Relieve Vel:", IDC_LS_RELIEVE_LABEL, kLabel, kLabelX, row(5) + 2, 86, 8),
        Item("Edit", "", IDC_LS_RELIEVE_VEL, kEdit, kFieldX, row(5), 60, 12),
        Item("Static", "mm/s", IDC_LS_RELIEVE_UNIT, kVisible, kUnitX, row(5) + 2, 40, 8),
        Item("Static", "CalVel 1,2:", IDC_LS_CAL_VEL_LABEL, kLabel, kLabelX, row(6) + 2, 86, 8),
        Item("Edit", "", IDC_LS_CAL_VEL1, kEdit, kFieldX, row(6), 60, 12),
        Item("Edit", "", IDC_LS_CAL_VEL2, kEdit, kFieldX + 64, row(6), 60, 12),
        Item("Static", "mm/s", IDC_LS_CAL_VEL_UNIT, kVisible, kFieldX + 128, row(6) + 2, 40, 8),
        Item("Static", "RmVel 1,2:", IDC_LS_RM_VEL_LABEL, kLabel, kLabelX, row(7) + 2, 86, 8),
        Item("Edit", "", IDC_LS_RM_VEL1, kEdit, kFieldX, row(7), 60, 12),
        Item("Edit", "", IDC_LS_RM_VEL2, kEdit, kFieldX + 64, row(7), 60, 12),
        Item("Static", "mm/s", IDC_LS_RM_VEL_UNIT, kVisible, kFieldX + 128, row(7) + 2, 40, 8),
        Item("Static", "CAL/RM Timeout:", IDC_LS_TIMEOUT_LABEL, kLabel, kLabelX, row(8) + 2, 86, 8),
        Item("Edit", "", IDC_LS_TIMEOUT, kEdit | ES_NUMBER, kFieldX, row(8), 60, 12),
        Item("Static", "sec", IDC_STATIC, kVisible, kUnitX, row(8) + 2, 40, 8),

        Item("Button", "Read Axis", IDC_LS_READ, kPushBox, 8, 266, 96, 16),
        Item("Button", "Write to Controller", IDC_LS_WRITE, kPushBox, 114, 266, 96, 16),
        Item("Button", "Store in Controller", IDC_LS_STORE, kPushBox, 220, 266, 96, 16),
        Item("Button", "Copy Axis", IDC_LS_COPY, kButton, 8, 286, 96, 16),
        Item("Button", "Defaults", IDC_LS_DEFAULTS, kButton, 114, 286, 96, 16),
        Item("Button", ">>> Axis >>>", IDC_LS_TO_AXIS, kButton, 220, 286, 96, 16),
    };
    return page;
}

// Has to run before the Soft limits dialog is opened, because that dialog is created from its
// template id alone.
void RegisterLimitSwitchPageResources() { win32::RegisterDialogTemplate(SoftLimitsDlgTemplate()); }
