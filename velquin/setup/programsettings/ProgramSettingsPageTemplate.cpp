/*
 * Builds the layout of the program settings page on top of the blank page template. The fixed
 * items come first as one list, then a loop adds a column of axis letter, velocity edit and
 * acceleration edit for each axis. The captions are English starting texts: those with an IDC_PS
 * id are replaced by ApplyLanguage, the others stay as written here.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/programsettings/ProgramSettingsPageIds.h"
#include "win32/Windows.h"

// Layout: the display group (language, colour), the encoder display group and the
// axis limitations with one column per axis, one below the other.
win32::DialogTemplate ProgramSettingsPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    // A drop-down list takes no typed text, so the page reads back only items it put there.
    // Without a sort style the items keep the order in which they were added.
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    constexpr const char* kAxes[] = {"X", "Y", "Z", "A"};

    win32::DialogTemplate page = BlankPageTemplate(IDD_PROGRAM_SETTINGS_PAGE);
    auto& items = page.items;
    // The assignment replaces any items the blank template brought along. The height of a combo
    // box includes its open list, so 60 units do not cover the row below while it is closed.
    items = {
        Item("Button", "Velquin", 1098, kGroup, 4, 2, 318, 300),
        Item("Button", "Display", IDC_PS_DISPLAY_GROUP, kGroup, 10, 14, 306, 50),
        Item("Static", "Language:", IDC_PS_LANGUAGE_LABEL, kVisible, 18, 28, 90, 8),
        Item("ComboBox", "", IDC_PS_LANGUAGE, kList, 110, 26, 100, 60),
        Item("Static", "Color:", IDC_PS_COLOR_LABEL, kVisible, 18, 46, 90, 8),
        Item("ComboBox", "", IDC_PS_COLOR, kList, 110, 44, 100, 60),
        Item("Button", "Encoder Display", IDC_PS_ENCODER_GROUP, kGroup, 10, 70, 306, 68),
        Item("Static", "Osc. Color", IDC_PS_OSC_COLOR_LABEL, kVisible, 18, 84, 90, 8),
        Item("ComboBox", "", IDC_PS_OSC_COLOR, kList, 110, 82, 100, 60),
        Item("Static", "Fast Osc Delay [ms]", 1225, kVisible, 18, 102, 90, 8),
        Item("ComboBox", "", IDC_PS_FAST_OSC_DELAY, kList, 110, 100, 100, 80),
        Item("Static", "Oscilloscope Data", 1229, kVisible, 18, 120, 90, 8),
        Item("ComboBox", "", IDC_PS_OSC_DATA, kList, 110, 118, 150, 60),
        Item("Button", "Axis Limitations (for INI file only, not used for the Fenlo controller)", IDC_PS_LIMITS_GROUP,
             kGroup, 10, 144, 306, 66),
        Item("Static", "Max. Velocity:", IDC_PS_VMAX_LABEL, kVisible, 18, 172, 70, 8),
        Item("Static", "Max. Acceleration:", IDC_PS_AMAX_LABEL, kVisible, 18, 190, 70, 8),
        Item("Static", "mm/s", -1, kVisible, 286, 172, 26, 8),
        Item("Static", "m/s\xB2", -1, kVisible, 286, 190, 26, 8),
    };
    for (int axis = 0; axis < 4; ++axis) {
        // The columns start at 90, 138, 186 and 234; the last edit ends at 278, clear of the units
        // at 286.
        const int x = 90 + axis * 48;
        items.push_back(Item("Static", kAxes[axis], -1, kVisible, x + 20, 158, 10, 8));
        // Adding both edits of an axis together makes Tab go down each column: X velocity, X
        // acceleration, then Y velocity.
        items.push_back(Item("Edit", "", IDC_PS_VMAX + axis, kEdit, x, 170, 44, 12));
        items.push_back(Item("Edit", "", IDC_PS_AMAX + axis, kEdit, x, 188, 44, 12));
    }
    return page;
}
