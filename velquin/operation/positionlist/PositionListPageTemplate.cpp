/*
 * Builds the page's dialog template in memory. A blank page template receives the table, editing
 * buttons and range fields first, then the shared step-mode items, then the run buttons. The order
 * of the items is also the tab order, and each WS_GROUP begins a new group for the arrow keys, so
 * moving an item changes the keyboard handling as well.
 */
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/shared/StepModeTemplate.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// Layout: the table with its editing buttons and the pass counter on top, the
// run's range, loops, step modes and run buttons below.
win32::DialogTemplate PositionListPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
    // A check box drawn as a button: it stays pressed after a click, so Start, Halt and Abort hold
    // a state that can be read back.
    constexpr DWORD kPushLike = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
    // The row order is the run order, so clicks on the header must not sort. Single selection lets
    // the run's SelectRow move the highlight from row to row, and it stays visible while another
    // control has the focus.
    constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_NOSORTHEADER |
                            WS_BORDER | WS_TABSTOP | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_POSITION_LIST_PAGE);
    // The last four numbers are left, top, width and height in dialog units: the buttons at 238
    // with width 78 end at 316, inside the group box, which ends at 4 + 318 = 322.
    page.items = {
        Item("Button", "List options", IDC_PL_LIST_GROUP, kGroup, 4, 2, 318, 190),
        Item("SysListView32", "", IDC_PL_LIST, kList, 10, 14, 222, 170),
        Item("Button", "Insert new row", IDC_PL_INSERT_ROW, kPush, 238, 14, 78, 14),
        Item("Button", "Insert current position", IDC_PL_INSERT_POSITION, kPush, 238, 32, 78, 14),
        Item("Button", "Delete current row", IDC_PL_DELETE_ROW, kPush, 238, 50, 78, 14),
        Item("Button", "Delete all", IDC_PL_DELETE_ALL, kPush, 238, 68, 78, 14),
        Item("Button", "Load", IDC_PL_LOAD, kPush, 238, 94, 78, 14),
        Item("Button", "Save", IDC_PL_SAVE, kPush, 238, 112, 78, 14),
        Item("Static", "0", IDC_PL_LOOP_COUNT, SS_RIGHT | SS_SUNKEN | kVisible, 238, 152, 34, 12),
        Item("Button", "Count = 0", IDC_PL_CLEAR_COUNT, kPush, 276, 151, 40, 14),

        Item("Button", "Move", IDC_PL_MOVE_GROUP, kGroup, 4, 196, 318, 106),
        Item("Button", "From item no.", IDC_PL_FROM_ITEM, kCheck | WS_GROUP, 10, 210, 72, 10),
        Item("Edit", "", IDC_PL_FROM_VALUE, kEdit, 84, 208, 30, 12),
        Item("Button", "Until item no.", IDC_PL_TO_ITEM, kCheck, 10, 226, 72, 10),
        Item("Edit", "", IDC_PL_TO_VALUE, kEdit, 84, 224, 30, 12),
        Item("Button", "Endless loop", IDC_PL_ENDLESS_LOOP, kCheck, 126, 210, 70, 10),
        Item("Edit", "", IDC_PL_LOOPS, kEdit, 198, 208, 30, 12),
        Item("Button", "Relative move", IDC_PL_RELATIVE, kCheck, 126, 226, 90, 10),
    };
    // Added between the two lists so that Tab passes from the range fields through the step modes
    // to the run buttons.
    const auto stepMode = StepModeItems(10, 246, 54);
    page.items.insert(page.items.end(), stepMode.begin(), stepMode.end());
    // WS_GROUP on Start closes the group before it. Halt, Abort and both step buttons begin
    // disabled, as no run is going when the page is created; the step buttons are BS_ICON and need
    // their image set at run time.
    const std::vector<win32::DialogItemTemplate> rest = {
        Item("Button", "Start", IDC_PL_START, kPushLike | WS_GROUP, 160, 244, 50, 18),
        Item("Button", "Halt", IDC_PL_HALT, kPushLike | WS_DISABLED, 214, 244, 50, 18),
        Item("Button", "Abort", IDC_PL_CANCEL, kPushLike | WS_DISABLED, 268, 244, 50, 18),
        Item("Button", "", IDC_PL_STEP_BACK, BS_PUSHBUTTON | BS_ICON | WS_DISABLED | kVisible, 160, 270, 24, 18),
        Item("Button", "", IDC_PL_STEP, BS_PUSHBUTTON | BS_ICON | WS_DISABLED | WS_TABSTOP | kVisible, 188, 270, 24,
             18),
    };
    page.items.insert(page.items.end(), rest.begin(), rest.end());
    return page;
}
