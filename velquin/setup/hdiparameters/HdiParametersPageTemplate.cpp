/*
 * Builds the dialog template of the HDI page in code, as a list of items with class, text, id,
 * style, position and size. Small lambdas add the recurring rows: a label, four edits or four
 * lists, placed by a common column rule. The ids come from the same tables that the page uses to
 * fill and read its controls, so a control left out here would be missing there. The English texts
 * are starting values, and labels with an id from kHdiTextLabels are rewritten by the page in its
 * language.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/hdiparameters/HdiParametersPageIds.h"
#include "win32/Windows.h"

// Layout: a label column, then one column per axis X, Y, Z, A; the common group
// (joystick and its keys) on top, then the coaxial drive, the trackball and the
// multi-function wheel.
win32::DialogTemplate HdiParametersPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    constexpr int kLabelX = 10;
    constexpr int kLabelWidth = 74;
    // Columns are 58 units apart and fields 54 wide, which leaves a gap of 4: axis 2 starts at 86
    // + 116 = 202 and its field ends at 256.
    const auto column = [](int axis) { return 86 + axis * 58; };
    constexpr const char* kHeads[] = {"1 [X]", "2 [Y]", "3 [Z]", "4 [A]"};

    win32::DialogTemplate page = BlankPageTemplate(IDD_HDI_PARAMETERS_PAGE);
    auto& items = page.items;
    // The text sits 2 units lower than the row's y, which centres its height of 8 on an edit 12
    // high.
    const auto label = [&](int id, const char* text, int y) {
        items.push_back(Item("Static", text, id, kVisible, kLabelX, y + 2, kLabelWidth, 8));
    };
    // Axes from shown onwards still get their edits, only without WS_VISIBLE. They have to exist
    // because the page fills and reads all four, and so the hidden ones carry the values of Z and
    // A through a store.
    const auto edits = [&](const int(&ids)[4], int y, int shown = 4) {
        for (int axis = 0; axis < 4; ++axis)
            items.push_back(
                Item("Edit", "", ids[axis], axis < shown ? kEdit : kEdit & ~WS_VISIBLE, column(axis), y, 54, 12));
    };
    // For a drop-down list the height of 90 covers the opened list as well, not just the closed
    // field.
    const auto lists = [&](const int(&ids)[4], int y) {
        for (int axis = 0; axis < 4; ++axis)
            items.push_back(Item("ComboBox", "", ids[axis], kList, column(axis), y, 54, 90));
    };

    // The order in which items are added is also the tab order, so moving a block changes how the
    // keyboard walks through the page.
    items.push_back(Item("Button", "HDI Common Parameter", kHdiTextLabels[0], kGroup, 4, 2, 318, 152));
    for (int axis = 0; axis < 4; ++axis)
        items.push_back(Item("Static", kHeads[axis], -1, kVisible, column(axis), 12, 54, 8));
    items.push_back(Item("Button", "Joystick", -1, kGroup, 6, 20, 314, 86));
    // The index is the text entry's number and not the row's place on the page, so it must match
    // the order of HdiTexts.
    label(kHdiTextLabels[11], "Mode:", 30);
    items.push_back(Item("ComboBox", "", IDC_HDI_JOY_MODE, kList, column(0), 30, 112, 90));
    items.push_back(Item("Static", "Change XY:", kHdiTextLabels[1], kVisible, column(2), 32, 54, 8));
    items.push_back(Item("Button", "", IDC_HDI_JOY_CHANGE_AXIS, kBox, column(3), 31, 20, 10));
    label(kHdiTextLabels[12], "Function:", 44);
    lists(kHdiDirectionLists, 44);
    label(kHdiTextLabels[2], "Velocity [mm/s]:", 58);
    edits(kHdiJoyVelEdits, 58);
    label(kHdiTextLabels[10], "Characteristic:", 72);
    lists(kHdiCurveLists, 72);
    label(kHdiTextLabels[13], "Backlash Window:", 86);
    items.push_back(Item("Edit", "", IDC_HDI_JOY_WINDOW, kEdit, column(0), 86, 54, 12));
    items.push_back(Item("Static", "digit", -1, kVisible, column(1), 88, 30, 8));
    // Items with id -1 cannot be addressed one by one, so this label keeps its English text in
    // every language.
    label(-1, "Key Mode:", 110);
    items.push_back(Item("ComboBox", "", IDC_HDI_KEY_MODE, kList, column(0), 110, 112, 70));
    items.push_back(Item("Static", "Toggle Mode:", -1, kVisible, column(2), 112, 50, 8));
    // Two boxes share the last column, which starts at 260: this one is moved left to 252 and ends
    // at 264, and LED100 runs from 270 to 314, inside the group's edge at 322.
    items.push_back(Item("Button", "", IDC_HDI_KEY_TOGGLE, kBox, column(3) - 8, 111, 12, 10));
    items.push_back(Item("Button", "LED100", IDC_HDI_LED100, kBox, column(3) + 10, 111, 44, 10));
    label(kHdiTextLabels[3], "KeySpeed1 [mm/s]:", 124);
    edits(kHdiKeySpeed1Edits, 124);
    label(kHdiTextLabels[4], "KeySpeed2 [mm/s]:", 138);
    edits(kHdiKeySpeed2Edits, 138);

    items.push_back(Item("Button", "Coaxial Drive / Kolmdrive", kHdiTextLabels[5], kGroup, 4, 156, 318, 58));
    label(kHdiTextLabels[6], "Factor [mm/rev]:", 168);
    edits(kHdiHwFactorEdits, 168, 2);
    // Takes exactly the place of the hidden Z edit of this row, so showing that edit would put two
    // fields on top of each other. The next row does the same with the mirror of travel 3.
    items.push_back(Item("Edit", "", IDC_HDI_ZW_MIRROR1, kEdit, column(2), 168, 54, 12));
    label(kHdiTextLabels[7], "Factor B [mm/rev]:", 182);
    edits(kHdiHwFactorBEdits, 182, 2);
    items.push_back(Item("Edit", "", IDC_HDI_ZW_MIRROR3, kEdit, column(2), 182, 54, 12));
    label(kHdiTextLabels[8], "Noise Filter:", 197);
    items.push_back(Item("Button", "", IDC_HDI_HW_FILTER, kBox, column(0), 198, 20, 10));
    items.push_back(Item("Static", "Toggle Mode:", -1, kVisible, column(2), 199, 50, 8));
    items.push_back(Item("Button", "", IDC_HDI_HW_TOGGLE, kBox, column(3), 198, 20, 10));

    items.push_back(Item("Button", "Trackball", -1, kGroup, 4, 216, 318, 28));
    label(kHdiTextLabels[9], "Factor:", 227);
    edits(kHdiTbFactorEdits, 227);

    items.push_back(Item("Button", "Multi-Function Wheel", kHdiTextLabels[14], kGroup, 4, 246, 318, 56));
    label(kHdiTextLabels[15], "Travel [mm/rev]:", 258);
    const int travels[] = {IDC_HDI_ZW_TRAVEL1, IDC_HDI_ZW_TRAVEL2, IDC_HDI_ZW_TRAVEL3};
    constexpr const char* kTravelNames[] = {"1:", "2:", "3:"};
    for (int i = 0; i < 3; ++i) {
        items.push_back(Item("Static", kTravelNames[i], -1, kVisible, column(i), 260, 10, 8));
        // Moved 10 units right to make room for the number, and 10 narrower than other edits, so
        // its right edge still lines up with the column: 96 + 44 = 140 = 86 + 54.
        items.push_back(Item("Edit", "", travels[i], kEdit, column(i) + 10, 258, 44, 12));
    }
    label(kHdiTextLabels[16], "Axis:", 276);
    items.push_back(Item("ComboBox", "", IDC_HDI_ZW_AXIS, kList, column(0), 276, 54, 70));
    return page;
}
