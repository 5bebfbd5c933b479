/*
 * Checks a report-style list view: its rows and columns, selection, label editing, scrolling, hit
 * tests, mouse and keyboard input, and custom draw. MakeList builds the same three-column list for
 * each test and clears the log, so what is recorded afterwards comes from the test's own steps.
 * The control asks its parent before some changes, and tests set on_notify to give the answer or
 * to look into the notification's structure while it is valid. Geometry is worked out from kRow,
 * kHeader and the column widths 60, 80 and 40.
 */
#include <algorithm>
#include <optional>

#include "ControlTestParent.h"
#include "controls/ListView.h"
#include "win32/ControlDriver.h"

namespace controls_test {
namespace {

constexpr int kRow = 17;     // row height of the headless list view
constexpr int kHeader = 20;  // column header height

class ListViewTest : public ControlTest {
protected:
    // A report view with columns 60, 80 and 40 wide and items "item 0".. with
    // sub-items "a<i>" and "b<i>".
    HWND MakeList(DWORD style, int items, int height = kHeader + 5 * kRow + 10) {
        // The columns cover 180 of the 300 pixels, which leaves an empty strip on the right for
        // hit tests that should miss. The default height is 20 + 5 * 17 + 10 = 115, five whole
        // rows and part of a sixth.
        HWND list = Create(WC_LISTVIEW, LVS_REPORT | style, 1049, 300, height);
        const char* names[] = {"Axis", "Pos", "Unit"};
        const int widths[] = {60, 80, 40};
        for (int c = 0; c < 3; ++c) {
            LVCOLUMN col{};
            col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            col.pszText = const_cast<char*>(names[c]);
            col.cx = widths[c];
            col.iSubItem = c;
            EXPECT_EQ(SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col)), c);
        }
        for (int i = 0; i < items; ++i) {
            std::string label = "item " + std::to_string(i);
            LVITEM item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = i;
            item.pszText = label.data();
            // The value 100 + i marks a row by its origin, so a test can recognise it after
            // insertions have changed its index.
            item.lParam = 100 + i;
            EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), i);
            SetText(list, i, 1, "a" + std::to_string(i));
            SetText(list, i, 2, "b" + std::to_string(i));
        }
        // Filling the list may itself notify the parent; those records would disturb the exact
        // comparisons in the tests.
        Clear();
        return list;
    }
    // The text is taken by value because LVITEM wants a writable pointer; the copy lives until
    // SendMessage returns.
    void SetText(HWND list, int item, int sub, std::string text) {
        LVITEM lv{};
        lv.iSubItem = sub;
        lv.pszText = text.data();
        SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
    }
    // The mask limits the change to the selected bit, so passing 0 as the state deselects the row
    // and leaves its other states alone.
    void Select(HWND list, int item, UINT state = LVIS_SELECTED) {
        LVITEM lv{};
        lv.state = state;
        lv.stateMask = LVIS_SELECTED;
        SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
    }
    // Pairs each code with its row and leaves out focus changes, so that expectations don't depend
    // on where the focus was. Codes without a row show -1.
    std::vector<std::pair<UINT, int>> Notes() const {
        std::vector<std::pair<UINT, int>> out;
        for (const Event& e : EventsOf(WM_NOTIFY))
            if (e.code != NM_SETFOCUS && e.code != NM_KILLFOCUS) out.emplace_back(e.code, e.item);
        return out;
    }
};

TEST_F(ListViewTest, ColumnsItemsAndSubItems) {
    HWND list = MakeList(0, 3);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(list)), 3);
    EXPECT_EQ(ListView_GetColumnWidth(list, 1), 80);
    EXPECT_EQ(win32test::ListViewRows(list)[1], (std::vector<std::string>{"item 1", "a1", "b1"}));

    LVITEM lv{};
    char buffer[4];
    lv.iSubItem = 1;
    lv.pszText = buffer;
    lv.cchTextMax = sizeof buffer;
    // LVM_GETITEMTEXT answers the number of characters copied, without the terminator.
    EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 2, reinterpret_cast<LPARAM>(&lv)), 2);
    EXPECT_STREQ(buffer, "a2");

    // Inserting past the end appends; in the middle shifts the rest down.
    std::string text = "new";
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.pszText = text.data();
    // Three rows exist, so the request for 99 becomes index 3.
    item.iItem = 99;
    EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), 3);
    item.iItem = 1;
    EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), 1);
    // After the insertion at 1, the former row 1 is at 2 with its sub-items, and its lParam of 101
    // has moved along with it.
    EXPECT_EQ(win32test::ListViewText(list, 2, 1), "a1");

    LVITEM get{};
    get.mask = LVIF_PARAM;
    get.iItem = 2;
    ASSERT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)));
    EXPECT_EQ(get.lParam, 101);

    // Sub-item 1 goes away with its column in each row, so "b0" moves from 2 to 1 and index 2
    // reads as empty.
    EXPECT_TRUE(SendMessage(list, LVM_DELETECOLUMN, 1, 0));
    EXPECT_EQ(win32test::ListViewRows(list)[0], (std::vector<std::string>{"item 0", "b0"}));
    // The later sub-items move down with their column: the program now reads them one lower.
    EXPECT_EQ(win32test::ListViewText(list, 0, 1), "b0");
    EXPECT_EQ(win32test::ListViewText(list, 0, 2), "");
    SetText(list, 0, 1, "c0");
    EXPECT_EQ(win32test::ListViewRows(list)[0], (std::vector<std::string>{"item 0", "c0"}));
    EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 0, 0));
    EXPECT_FALSE(SendMessage(list, LVM_DELETEITEM, 9, 0));
    // Three rows plus two inserted minus one deleted leaves four; the failed deletion of row 9
    // changes nothing.
    EXPECT_EQ(ListView_GetItemCount(list), 4);
}

TEST_F(ListViewTest, StateChangesNotifyAndSingleSelectionMoves) {
    HWND list = MakeList(LVS_SINGLESEL, 3);
    Select(list, 1);
    Select(list, 2);
    // Selecting 1 gives the first pair. Selecting 2 first takes the selection from 1, then gives
    // it to 2, so single selection costs two pairs there.
    EXPECT_EQ(Notes(), (std::vector<std::pair<UINT, int>>{{LVN_ITEMCHANGING, 1},
                                                          {LVN_ITEMCHANGED, 1},
                                                          {LVN_ITEMCHANGING, 1},
                                                          {LVN_ITEMCHANGED, 1},
                                                          {LVN_ITEMCHANGING, 2},
                                                          {LVN_ITEMCHANGED, 2}}));
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 2);
    EXPECT_EQ(ListView_GetSelectedCount(list), 1u);
    EXPECT_EQ(ListView_GetItemState(list, 1, LVIS_SELECTED), 0u);

    // The parent may refuse a change.
    on_notify = [](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_ITEMCHANGING; };
    // A nonzero answer to LVN_ITEMCHANGING forbids the change, so row 2 keeps the selection.
    Select(list, 0);
    EXPECT_EQ(win32test::ListViewSelection(list), std::vector<int>{2});
}

TEST_F(ListViewTest, ItemChangedCarriesOldAndNewState) {
    HWND list = MakeList(0, 2);
    std::vector<NMLISTVIEW> changed;
    on_notify = [&](NMHDR* hdr) -> LRESULT {
        // The structure belongs to the control and is valid only during the call, so a copy is
        // kept for the checks below.
        if (hdr->code == LVN_ITEMCHANGED) changed.push_back(*reinterpret_cast<NMLISTVIEW*>(hdr));
        return 0;
    };
    Select(list, 0);
    Select(list, 1);  // multi-selection: item 0 stays selected
    Select(list, 0, 0);
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].uNewState & LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(changed[0].uChanged, LVIF_STATE);
    EXPECT_EQ(changed[0].lParam, 100);
    // The third change is the deselection of row 0: the selected bit is in the old state and gone
    // from the new one.
    EXPECT_EQ(changed[2].iItem, 0);
    EXPECT_EQ(changed[2].uOldState & LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(changed[2].uNewState & LVIS_SELECTED, 0u);
    EXPECT_EQ(win32test::ListViewSelection(list), std::vector<int>{1});
}

TEST_F(ListViewTest, LabelEditAcceptedRefusedAndCancelled) {
    struct Case {
        LRESULT answer;                    // the parent's reply to LVN_ENDLABELEDIT
        std::optional<std::string> typed;  // nullopt: Esc
        std::string result;
        // A cancelled edit passes a null text pointer. The label then stays as it was even though
        // the parent answers TRUE.
        bool text_null;
    };
    const Case cases[] = {
        {TRUE, "Stage X", "Stage X", false},
        {FALSE, "Stage X", "item 1", false},
        {TRUE, std::nullopt, "item 1", true},
    };
    for (const Case& c : cases) {
        HWND list = MakeList(LVS_EDITLABELS, 3);
        // Left empty until the hook sees LVN_ENDLABELEDIT, so a notification that never came isn't
        // mistaken for one with text.
        std::optional<bool> saw_null;
        std::string saw_text;
        on_notify = [&](NMHDR* hdr) -> LRESULT {
            if (hdr->code != LVN_ENDLABELEDIT) return 0;
            auto* di = reinterpret_cast<NMLVDISPINFO*>(hdr);
            saw_null = di->item.pszText == nullptr;
            // Assigning a null pointer to a std::string is undefined, and the cancelled case does
            // pass null.
            if (di->item.pszText) saw_text = di->item.pszText;
            EXPECT_EQ(di->item.iItem, 1);
            return c.answer;
        };
        ASSERT_TRUE(win32test::EditListViewLabel(list, 1, c.typed));
        EXPECT_EQ(win32test::ListViewText(list, 1), c.result);
        ASSERT_TRUE(saw_null.has_value());
        EXPECT_EQ(*saw_null, c.text_null);
        if (c.typed) {
            EXPECT_EQ(saw_text, *c.typed);
        }
        // Whichever way the edit ended, its temporary edit control must be gone.
        EXPECT_EQ(ListView_GetEditControl(list), nullptr);
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, LabelEditEndsWhenTheFocusLeaves) {
    HWND list = MakeList(LVS_EDITLABELS, 2);
    HWND other = Create(WC_BUTTON, BS_PUSHBUTTON, 5);
    // Answers 0 to LVN_BEGINLABELEDIT, which lets the edit start, and 1 to LVN_ENDLABELEDIT, which
    // accepts the text.
    on_notify = [](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_ENDLABELEDIT; };
    HWND edit = ListView_EditLabel(list, 0);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(win32test::Text(edit), "item 0");
    // The whole label is selected when the edit opens, so this replaces "item 0" and doesn't add
    // to it.
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("typed"));
    // Moving the focus away finishes the edit as Enter would: the text is offered to the parent,
    // stored, and the edit control destroyed.
    SetFocus(other);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(win32test::ListViewText(list, 0), "typed");

    // The parent may refuse to start an edit.
    on_notify = [](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_BEGINLABELEDIT; };
    // A nonzero answer to LVN_BEGINLABELEDIT stops the edit before it opens, so the label is
    // untouched.
    EXPECT_FALSE(win32test::EditListViewLabel(list, 0, std::string("no")));
    EXPECT_EQ(win32test::ListViewText(list, 0), "typed");
}

TEST_F(ListViewTest, PagesRectsAndScrolling) {
    HWND list = MakeList(0, 12);  // room for five whole rows
    EXPECT_EQ(ListView_GetCountPerPage(list), 5);
    RECT rc{};
    // LVM_GETITEMRECT reads the wanted part from rc.left and then overwrites the whole rectangle,
    // so it must be set before each call.
    rc.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessage(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc)));
    // Row 2 runs from 20 + 34 = 54 to 71, and its bounds span all columns, 60 + 80 + 40 = 180.
    EXPECT_EQ(rc.top, kHeader + 2 * kRow);
    EXPECT_EQ(rc.bottom, kHeader + 3 * kRow);
    EXPECT_EQ(rc.right - rc.left, 180);

    EXPECT_TRUE(ListView_EnsureVisible(list, 9, FALSE));
    // Row 9 is brought in as the last of five visible rows, so the top is 9 - 4 = 5.
    EXPECT_EQ(ListView_GetTopIndex(list), 5);
    // Here left selects the part and top holds the sub-item index, 1. With row 5 at the top, row 9
    // is in the fifth place, at 20 + 4 * 17 = 88, and column 1 spans 60 to 140.
    rc = RECT{LVIR_LABEL, 1, 0, 0};
    ASSERT_TRUE(SendMessage(list, LVM_GETSUBITEMRECT, 9, reinterpret_cast<LPARAM>(&rc)));
    EXPECT_EQ(rc.top, kHeader + 4 * kRow);
    EXPECT_EQ(rc.left, 60);
    EXPECT_EQ(rc.right, 140);

    // The distance is in pixels, hence the multiples of kRow. Twelve rows with five on a page
    // allow a top of 7 at most.
    ListView_Scroll(list, 0, 100 * kRow);  // stops at the last page
    EXPECT_EQ(ListView_GetTopIndex(list), 7);
    ListView_Scroll(list, 0, -2 * kRow);
    EXPECT_EQ(ListView_GetTopIndex(list), 5);
    EXPECT_TRUE(ListView_DeleteAllItems(list));
    EXPECT_EQ(ListView_GetTopIndex(list), 0);
}

TEST_F(ListViewTest, HitTestsFollowFullRowSelection) {
    struct Case {
        DWORD ex_style;
        LONG x;
        int item;
    };
    // Without full-row selection only the first column counts as the item, so x = 100 misses; with
    // it the same point hits row 1. At x = 250 the point lies beyond the last column.
    const Case cases[] = {{0, 30, 1}, {0, 100, -1}, {LVS_EX_FULLROWSELECT, 100, 1}, {0, 250, -1}};
    for (const Case& c : cases) {
        HWND list = MakeList(0, 3);
        SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(c.ex_style));
        LVHITTESTINFO hit{};
        // The header and one row take 37 pixels, so y = 40 is 3 pixels into row 1.
        hit.pt = POINT{c.x, kHeader + kRow + 3};
        EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.item) << c.x;
        // The first hit test wrote its results into the structure, so the second starts from a
        // fresh one.
        hit = LVHITTESTINFO{};
        hit.pt = POINT{c.x, kHeader + kRow + 3};
        LRESULT sub = SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // The sub-item test finds the row at any x within the 180 pixels of columns, whatever the
        // extended style.
        EXPECT_EQ(sub, c.x < 180 ? 1 : -1);
        if (sub >= 0) {
            EXPECT_EQ(hit.iSubItem, c.x < 60 ? 0 : 1);
        }
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, ClicksSelectAndNotifyWithTheHitItem) {
    HWND list = MakeList(LVS_SINGLESEL, 4);
    win32test::ClickListViewItem(list, 2);
    EXPECT_EQ(win32test::ListViewSelection(list), std::vector<int>{2});
    auto clicks = EventsOf(WM_NOTIFY);
    ASSERT_FALSE(clicks.empty());
    // Selecting the row notifies first, so the click is the last record.
    EXPECT_EQ(clicks.back().code, NM_CLICK);
    EXPECT_EQ(clicks.back().item, 2);

    Clear();
    win32test::ClickListViewItem(list, 3, 2, win32test::MouseButton::Right);
    EXPECT_EQ(EventsOf(WM_NOTIFY).back().code, NM_RCLICK);
    EXPECT_EQ(EventsOf(WM_NOTIFY).back().item, 3);
    EXPECT_EQ(EventsOf(WM_NOTIFY).back().sub_item, 2);
    EXPECT_EQ(win32test::ListViewSelection(list), std::vector<int>{2});  // not on the label: no selection

    Clear();
    win32test::DoubleClickListViewItem(list, 0);
    // A double click also brings other notifications, so the test only looks for NM_DBLCLK among
    // them.
    std::vector<UINT> codes = Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), NM_DBLCLK), codes.end());
}

TEST_F(ListViewTest, ClicksTellTheModifierKeysHeld) {
    HWND list = MakeList(0, 2);
    std::optional<UINT> flags;
    on_notify = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == NM_CLICK) flags = reinterpret_cast<NMITEMACTIVATE*>(hdr)->uKeyFlags;
        return 0;
    };
    const struct {
        std::vector<int> held;
        UINT flags;
    } cases[] = {
        {{}, 0},
        {{VK_SHIFT}, LVKF_SHIFT},
        {{VK_CONTROL}, LVKF_CONTROL},
        {{VK_MENU}, LVKF_ALT},
        {{VK_SHIFT, VK_CONTROL}, LVKF_SHIFT | LVKF_CONTROL},
    };
    for (const auto& c : cases) {
        // The click helper is given no modifiers; the control learns of them from the key state,
        // which is set just before the click and released right after it so that no key stays down
        // for the next case.
        for (int vk : c.held) win32test::SetKeyDown(vk, true);
        // Emptied for each case, so a click that sends no NM_CLICK fails below and can't pass on
        // an older value.
        flags.reset();
        win32test::ClickListViewItem(list, 1);
        for (int vk : c.held) win32test::SetKeyDown(vk, false);
        ASSERT_TRUE(flags.has_value());
        EXPECT_EQ(*flags, c.flags) << c.held.size() << " keys, first " << (c.held.empty() ? 0 : c.held[0]);
    }
}

TEST_F(ListViewTest, KeysNotifyThenMoveTheSelection) {
    HWND list = MakeList(LVS_SINGLESEL, 3);
    win32test::ClickListViewItem(list, 0);
    Clear();
    win32test::ListViewKey(list, VK_DOWN);
    auto notes = Notes();
    ASSERT_FALSE(notes.empty());
    // The parent hears of the key before the selection changes, so LVN_KEYDOWN comes ahead of the
    // item notifications.
    EXPECT_EQ(notes.front().first, LVN_KEYDOWN);
    EXPECT_EQ(win32test::ListViewSelection(list), std::vector<int>{1});
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 1);
}

TEST_F(ListViewTest, CheckBoxesAreStateImages) {
    HWND list = MakeList(0, 2);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // With LVS_EX_CHECKBOXES the check mark is kept as the state image index: 1 is unchecked, 2 is
    // checked.
    EXPECT_EQ(ListView_GetItemState(list, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    win32test::ClickListViewCheckBox(list, 1);
    EXPECT_EQ(ListView_GetItemState(list, 1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    // Clicking the box changes only the check, even though full-row selection is on.
    EXPECT_TRUE(win32test::ListViewSelection(list).empty());
}

TEST_F(ListViewTest, ColumnClicks) {
    HWND list = MakeList(0, 1);
    win32test::ClickListViewColumn(list, 2);
    ASSERT_EQ(EventsOf(WM_NOTIFY).size(), 1u);
    EXPECT_EQ(EventsOf(WM_NOTIFY)[0].code, LVN_COLUMNCLICK);
    // For a column click the column number arrives in iSubItem, so it is read from sub_item.
    EXPECT_EQ(EventsOf(WM_NOTIFY)[0].sub_item, 2);

    HWND plain = MakeList(LVS_NOSORTHEADER, 1);
    win32test::ClickListViewColumn(plain, 0);
    EXPECT_TRUE(EventsOf(WM_NOTIFY).empty());
}

TEST_F(ListViewTest, CustomDrawGivesTheParentsColours) {
    HWND list = MakeList(0, 3);
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF navy = RGB(0, 0, 128);
    on_notify = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != NM_CUSTOMDRAW) return 0;
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
        switch (cd->nmcd.dwDrawStage) {
            // Each answer asks for the next level of detail: the control goes on to rows only
            // after CDRF_NOTIFYITEMDRAW and to cells only after CDRF_NOTIFYSUBITEMDRAW.
            case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
            case CDDS_ITEMPREPAINT:
                // A colour set at the row stage carries over to the row's cells, which is why cell
                // 1/2 is expected in red on navy, with the navy coming from the cell stage.
                if (cd->nmcd.dwItemSpec == 1) cd->clrText = red;
                return CDRF_NOTIFYSUBITEMDRAW;
            case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
                if (cd->iSubItem == 2) cd->clrTextBk = navy;
                return CDRF_DODEFAULT;
            default: return CDRF_DODEFAULT;
        }
    };
    // Cells that the hook leaves alone must come out in the system's window colours.
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    struct Case {
        int item;
        int sub;
        COLORREF text;
        COLORREF back;
    };
    const Case cases[] = {{1, 0, red, back}, {1, 2, red, navy}, {0, 0, text, back}, {0, 2, text, navy}};
    for (const Case& c : cases) {
        // Runs the exchange for a single cell without painting and gives back the resulting
        // colours.
        win32::detail::CellColors colors = win32::detail::ListViewCustomDraw(list, c.item, c.sub);
        EXPECT_EQ(colors.text, c.text) << c.item << "/" << c.sub;
        EXPECT_EQ(colors.back, c.back) << c.item << "/" << c.sub;
    }
    // A paint runs the same stages for every shown row.
    Clear();
    InvalidateRect(list, nullptr, TRUE);
    win32test::Pump();
    int item_stages = 0;
    // Counts over events directly, because Codes and EventsOf leave custom draw out.
    for (const Event& e : events) item_stages += e.code == NM_CUSTOMDRAW;
    // One prepaint for the list, then four stages for each of the three rows: 1 + 3 * 4 = 13.
    EXPECT_EQ(item_stages, 1 + 3 * (1 + 3));  // prepaint, then each row and its three cells
}

}  // namespace
}  // namespace controls_test
