/*
 * Builds the function-key page's dialog template in memory, in two stages. A fixed list first
 * replaces the items of the blank page with the caption, the groups and the single controls; two
 * loops then append the seven action radios and the four value rows. The loops take their ids from
 * the arrays in the ids header, so the index there (action type or axis) also decides the row
 * here.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/functionkeys/FunctionKeysPageIds.h"
#include "win32/Windows.h"

// Layout: the caption; the action radios on the left with the four values below
// them; the key name, the command list, the page list and the command file on the
// right, one group below the other.
win32::DialogTemplate FunctionKeysPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    constexpr const char* kAxes[] = {"X:", "Y:", "Z:", "A:"};
    constexpr const char* kRadioTexts[] = {"None (disabled)",
                                           "Change speed to...",
                                           "Change cursor joystick speed to...",
                                           "Change cursor joystick steps to...",
                                           "Execute command list",
                                           "Execute command file",
                                           "Jump to program dialog"};

    win32::DialogTemplate page = BlankPageTemplate(IDD_FUNCTION_KEYS_PAGE);
    auto& items = page.items;
    // The assignment discards whatever items the blank page held, so the loops below can only
    // append after it. The combo box's height of 120 covers its dropped-down list, not just the
    // closed field.
    items = {
        Item("Static", "Setup for key F-2", IDC_FK_CAPTION, kVisible, 8, 4, 300, 10),
        Item("Button", "Function", IDC_FK_FUNCTION_GROUP, kGroup, 4, 18, 150, 108),
        Item("Button", "", IDC_FK_VALUE_GROUP, kGroup, 4, 130, 150, 80),
        Item("Button", "F-Key Name", IDC_FK_NAME_GROUP, kGroup, 160, 18, 160, 44),
        Item("Button", "Use this key name:", IDC_FK_USE_NAME, BS_AUTOCHECKBOX | WS_TABSTOP | kVisible, 166, 30, 140,
             10),
        Item("Edit", "", IDC_FK_NAME, kEdit, 166, 44, 140, 12),
        Item("Button", "Execute command list", IDC_FK_COMMANDS_GROUP, kGroup, 160, 66, 160, 60),
        Item("Edit", "", IDC_FK_COMMANDS,
             ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP | kVisible, 166, 78,
             148, 42),
        Item("Button", "Jump to program dialog", IDC_FK_JUMP_GROUP, kGroup, 160, 130, 160, 30),
        Item("ComboBox", "", IDC_FK_JUMP_LIST, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible, 166, 142, 148,
             120),
        Item("Button", "Execute command file", IDC_FK_FILE_GROUP, kGroup, 160, 164, 160, 46),
        Item("Button", "Open", IDC_FK_OPEN, BS_PUSHBUTTON | WS_TABSTOP | kVisible, 166, 176, 40, 14),
        Item("Static", "", IDC_FK_FILE_PATH, SS_LEFTNOWORDWRAP | kVisible, 166, 194, 148, 10),
    };
    // WS_GROUP on type 0 alone makes the seven radios one group, in which choosing one clears the
    // others. Rows are 13 units apart from 30: type 6 lies at 108 and ends at 118, inside the
    // group box that ends at 126.
    for (int type = 0; type < 7; ++type)
        items.push_back(Item("Button", kRadioTexts[type], kFunctionKeyTypeRadios[type],
                             kRadio | (type == 0 ? WS_GROUP : 0), 10, 30 + type * 13, 140, 10));
    for (int axis = 0; axis < 4; ++axis) {
        // Axis 3 gives 144 + 48 = 192, so its edit ends at 204, above the group's lower edge at
        // 210.
        const int y = 144 + axis * 16;
        // The axis letters are fixed and get the id -1; the unit labels start empty and need ids
        // to be filled.
        items.push_back(Item("Static", kAxes[axis], -1, kVisible, 12, y + 2, 12, 8));
        items.push_back(Item("Edit", "", kFunctionKeyValueEdits[axis], kEdit, 28, y, 60, 12));
        items.push_back(Item("Static", "", kFunctionKeyUnitLabels[axis], kVisible, 92, y + 2, 50, 8));
    }
    return page;
}
