/*
 * Builds the Scope page's dialog template in one pass: a blank page with id 280, then one list
 * that gives for each control its kind, text, id, style, position and size. The style constants at
 * the top are shared by controls of the same kind, so a change to one reaches each control that
 * uses it.
 */
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// Layout: the plot over the whole width, the measurement's settings and results below.
win32::DialogTemplate MoveScopePageTemplate() {
    // An item without this style is created hidden. That holds for the plot's group box, which
    // only marks an area, and for Save and Load.
    constexpr DWORD kVisible = WS_VISIBLE;
    // The height of 80 that the two lists get below is that of the field with its list dropped
    // down, not of the closed field.
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
    // Such a button stays pressed while it is ticked, and a click turns the tick without any code
    // of the page.
    constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kResult = SS_RIGHT | SS_NOPREFIX | WS_BORDER | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_MOVE_SCOPE_PAGE);
    // The plot and the Go button end at the same right edge: 4 + 318 = 262 + 60 = 322. WS_GROUP on
    // Distance starts the radio group that Time joins by not having it, so ticking one unticks the
    // other.
    page.items = {
        Item("Button", "", IDC_SCOPE_PLOT, BS_GROUPBOX, 4, 4, 318, 206),
        Item("Static", "Axis:", IDC_STATIC, kVisible, 4, 218, 20, 8),
        Item("ComboBox", "", IDC_SCOPE_AXIS, kList, 26, 216, 30, 80),
        Item("Static", "Signal:", IDC_STATIC, kVisible, 62, 218, 26, 8),
        Item("ComboBox", "", IDC_SCOPE_SIGNAL, kList, 90, 216, 100, 80),
        Item("Button", "Distance", IDC_SCOPE_DISTANCE, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | kVisible, 200, 217,
             46, 10),
        Item("Button", "Time", IDC_SCOPE_TIME_MODE, BS_AUTORADIOBUTTON | kVisible, 250, 217, 36, 10),
        Item("Static", "Move Distance [mm]", IDC_SCOPE_VALUE_LABEL, SS_NOPREFIX | kVisible, 4, 236, 84, 8),
        Item("Edit", "", IDC_SCOPE_VALUE, kEdit, 90, 234, 60, 12),
        Item("Button", "RET", IDC_SCOPE_RETURN, BS_AUTOCHECKBOX | WS_TABSTOP | kVisible, 160, 235, 34, 10),
        Item("Static", "Y max:", IDC_STATIC, kVisible, 4, 254, 26, 8),
        Item("Edit", "", IDC_SCOPE_YMAX, kEdit, 32, 252, 56, 12),
        Item("Static", "Y min:", IDC_STATIC, kVisible, 94, 254, 26, 8),
        Item("Edit", "", IDC_SCOPE_YMIN, kEdit, 122, 252, 56, 12),
        Item("Button", "AUTO", IDC_SCOPE_AUTO, kPushBox, 184, 251, 40, 14),
        Item("Button", "Go >", IDC_SCOPE_GO, kPushBox, 262, 232, 60, 33),
        // Save and Load have no function: they stay hidden.
        Item("Button", "Save", IDC_SCOPE_SAVE, BS_AUTOCHECKBOX | BS_PUSHLIKE, 230, 251, 30, 14),
        Item("Button", "Load", IDC_SCOPE_LOAD, BS_AUTOCHECKBOX | BS_PUSHLIKE, 230, 251, 30, 14),
        Item("Static", "Points:", IDC_STATIC, kVisible, 4, 274, 26, 8),
        Item("Static", "", IDC_SCOPE_POINTS, kResult, 32, 272, 40, 11),
        Item("Static", "Max:", IDC_STATIC, kVisible, 78, 274, 18, 8),
        Item("Static", "", IDC_SCOPE_MAXIMUM, kResult, 98, 272, 56, 11),
        Item("Static", "Min:", IDC_STATIC, kVisible, 160, 274, 18, 8),
        Item("Static", "", IDC_SCOPE_MINIMUM, kResult, 180, 272, 56, 11),
        Item("Static", "P-P:", IDC_STATIC, kVisible, 78, 290, 18, 8),
        Item("Static", "", IDC_SCOPE_PEAK, kResult, 98, 288, 56, 11),
        Item("Static", "Time [s]:", IDC_STATIC, kVisible, 160, 290, 30, 8),
        Item("Static", "", IDC_SCOPE_TIME, kResult, 192, 288, 44, 11),
    };
    return page;
}
