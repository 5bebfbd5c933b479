/*
 * Exercises a tree view through the TreeView macros, raw messages and simulated mouse input. The
 * fixture creates one tree per test and installs a notification handler that logs selection
 * changes and deleted items, and that can veto a selection. Tests build their items with Insert,
 * act on them, then compare the tree's state with those logs or with the codes from TreeCodes. The
 * logs keep growing during a test, so those that count entries clear them first or count from the
 * start.
 */
#include <algorithm>
#include <cstring>

#include "ControlTestParent.h"
#include "win32/ControlDriver.h"

namespace controls_test {
namespace {

class TreeViewTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        tree = Create(WC_TREEVIEW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 1000, 200, 160);
        // Both selection notifications are logged, but only the answer to TVN_SELCHANGING counts:
        // a nonzero one keeps the old selection. TVN_DELETEITEM names its item in itemOld, as
        // there is no new one.
        on_notify = [this](NMHDR* hdr) -> LRESULT {
            if (hdr->code == TVN_SELCHANGING || hdr->code == TVN_SELCHANGED) {
                auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
                selections.push_back(Selection{hdr->code, nm->action, nm->itemOld.hItem, nm->itemNew.hItem});
                if (hdr->code == TVN_SELCHANGING) return refuse_selection;
            }
            if (hdr->code == TVN_DELETEITEM) deleted.push_back(reinterpret_cast<NMTREEVIEW*>(hdr)->itemOld.hItem);
            return 0;
        };
    }
    // Answers the new item's handle, or null if the parent is not an item of the tree. The param
    // is stored with the item and can be read back through TVIF_PARAM.
    HTREEITEM Insert(HTREEITEM parent, const char* text, HTREEITEM after = TVI_LAST, LPARAM param = 0) {
        TVINSERTSTRUCT is{};
        is.hParent = parent;
        is.hInsertAfter = after;
        is.item.mask = TVIF_TEXT | TVIF_PARAM;
        is.item.pszText = const_cast<char*>(text);
        is.item.lParam = param;
        return TreeView_InsertItem(tree, &is);
    }
    // Leaves out the focus notifications, which depend on where the focus was before and would
    // disturb the exact sequences the tests compare.
    std::vector<UINT> TreeCodes() const {
        std::vector<UINT> out;
        for (UINT code : Codes())
            if (code != NM_SETFOCUS && code != NM_KILLFOCUS) out.push_back(code);
        return out;
    }
    // One logged selection notification; the items are null where there was no old or is no new
    // selection.
    struct Selection {
        UINT code;
        UINT action;
        HTREEITEM old_item;
        HTREEITEM new_item;
    };
    HWND tree = nullptr;
    std::vector<Selection> selections;
    std::vector<HTREEITEM> deleted;
    // The handler's answer to TVN_SELCHANGING; a test sets it to TRUE to refuse the changes that
    // follow.
    LRESULT refuse_selection = FALSE;
};

TEST_F(TreeViewTest, InsertPlacesAndNavigation) {
    HTREEITEM b = Insert(TVI_ROOT, "Beta");
    HTREEITEM a = Insert(TVI_ROOT, "Alpha", TVI_FIRST);
    HTREEITEM d = Insert(TVI_ROOT, "delta");
    // TVI_SORT finds the place by text among the siblings: behind Beta and before delta.
    Insert(TVI_ROOT, "Charlie", TVI_SORT);
    Insert(TVI_ROOT, "after a", a);
    HTREEITEM child = Insert(b, "child");
    // The list shows the child although its parent is collapsed, which the [+] marks.
    EXPECT_EQ(win32test::TreeItems(tree),
              (std::vector<std::string>{"Alpha", "after a", "[+] Beta", "  child", "Charlie", "delta"}));
    EXPECT_EQ(TreeView_GetCount(tree), 6u);
    EXPECT_EQ(TreeView_GetRoot(tree), a);
    EXPECT_EQ(TreeView_GetChild(tree, b), child);
    EXPECT_EQ(TreeView_GetParent(tree, child), b);
    EXPECT_EQ(TreeView_GetParent(tree, b), nullptr);
    EXPECT_EQ(TreeView_GetNextSibling(tree, d), nullptr);
    // Beta is collapsed, so its child is not visible and the next visible item is Charlie. The
    // lookup by text ignores case.
    EXPECT_EQ(TreeView_GetNextItem(tree, b, TVGN_NEXTVISIBLE), win32test::FindTreeItem(tree, {"charlie"}));
    EXPECT_EQ(win32test::FindTreeItem(tree, {"BETA", "Child"}), child);
    EXPECT_EQ(Insert(reinterpret_cast<HTREEITEM>(0x7777777), "orphan"), nullptr);
}

TEST_F(TreeViewTest, DeletedHandlesAreDetectedAndNeverReused) {
    HTREEITEM a = Insert(TVI_ROOT, "A");
    HTREEITEM b = Insert(TVI_ROOT, "B");
    HTREEITEM b1 = Insert(b, "B1");
    ASSERT_TRUE(TreeView_DeleteItem(tree, b));
    // Deleting a parent takes its children along, and the parent is reported first.
    EXPECT_EQ(deleted, (std::vector<HTREEITEM>{b, b1}));
    TVITEM item{};
    item.mask = TVIF_TEXT;
    // b1 was never deleted by name, only together with its parent, and its handle must be dead all
    // the same.
    item.hItem = b1;
    EXPECT_FALSE(TreeView_GetItem(tree, &item));
    EXPECT_FALSE(TreeView_SelectItem(tree, b));
    EXPECT_FALSE(TreeView_DeleteItem(tree, b));
    EXPECT_FALSE(TreeView_Expand(tree, b, TVE_EXPAND));
    // The same text at the same place still has to get a handle unlike both dead ones, or a stale
    // handle would reach the new item.
    HTREEITEM again = Insert(TVI_ROOT, "B");
    EXPECT_NE(again, b);
    EXPECT_NE(again, b1);

    ASSERT_TRUE(TreeView_DeleteAllItems(tree));
    EXPECT_EQ(TreeView_GetCount(tree), 0u);
    EXPECT_EQ(TreeView_GetRoot(tree), nullptr);
    item.hItem = a;
    EXPECT_FALSE(TreeView_GetItem(tree, &item));
}

TEST_F(TreeViewTest, DeletingTheSelectionSelectsANeighbour) {
    HTREEITEM a = Insert(TVI_ROOT, "A");
    HTREEITEM b = Insert(TVI_ROOT, "B");
    HTREEITEM c = Insert(TVI_ROOT, "C");
    TreeView_SelectItem(tree, b);
    // Drops the two entries of the first selection, so that the count below covers the deletions
    // alone.
    selections.clear();
    TreeView_DeleteItem(tree, b);
    // The next sibling takes over; C, deleted below, has none, so there the previous one does.
    EXPECT_EQ(TreeView_GetSelection(tree), c);
    TreeView_DeleteItem(tree, c);
    EXPECT_EQ(TreeView_GetSelection(tree), a);
    // Two deletions with a TVN_SELCHANGING and a TVN_SELCHANGED each; index 1 closes the first,
    // which moved to C.
    ASSERT_EQ(selections.size(), 4u);
    EXPECT_EQ(selections[1].code, TVN_SELCHANGED);
    EXPECT_EQ(selections[1].new_item, c);
}

TEST_F(TreeViewTest, ItemTextAndStates) {
    HTREEITEM x = Insert(TVI_ROOT, "Stage", TVI_LAST, 77);
    TVITEM set{};
    set.mask = TVIF_TEXT | TVIF_STATE;
    set.hItem = x;
    set.pszText = const_cast<char*>("Stage 2");
    set.state = TVIS_BOLD | TVIS_SELECTED;
    set.stateMask = TVIS_BOLD | TVIS_SELECTED;
    ASSERT_TRUE(TreeView_SetItem(tree, &set));

    // Room for three characters and the terminator, so "Stage 2" is cut to "Sta" below.
    char text[4];
    TVITEM get{};
    get.mask = TVIF_TEXT | TVIF_STATE | TVIF_PARAM | TVIF_CHILDREN;
    get.hItem = x;
    get.pszText = text;
    get.cchTextMax = sizeof text;
    // The item has TVIS_SELECTED too, but only the bits in this mask are answered, which leaves
    // TVIS_BOLD.
    get.stateMask = TVIS_BOLD | TVIS_EXPANDED;
    ASSERT_TRUE(TreeView_GetItem(tree, &get));
    EXPECT_STREQ(text, "Sta");
    EXPECT_EQ(get.state, TVIS_BOLD);
    EXPECT_EQ(get.lParam, 77);
    EXPECT_EQ(get.cChildren, 0);
    EXPECT_EQ(TreeView_GetSelection(tree), nullptr);  // the state bit alone moves no caret
    EXPECT_TRUE(selections.empty());
}

TEST_F(TreeViewTest, SelectNotifiesAndMayBeRefused) {
    HTREEITEM a = Insert(TVI_ROOT, "A");
    HTREEITEM b = Insert(TVI_ROOT, "B");
    HTREEITEM b1 = Insert(b, "B1");
    ASSERT_TRUE(TreeView_SelectItem(tree, a));
    ASSERT_TRUE(TreeView_SelectItem(tree, b1));  // shows it: its parent expands
    EXPECT_EQ(TreeView_GetItemState(tree, b, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_EQ(TreeView_GetItemState(tree, b1, TVIS_SELECTED), TVIS_SELECTED);
    EXPECT_EQ(TreeView_GetItemState(tree, a, TVIS_SELECTED), 0u);
    // Two accepted selections log two entries each, so 2 and 3 belong to the move from A to B1.
    ASSERT_EQ(selections.size(), 4u);
    EXPECT_EQ(selections[2].code, TVN_SELCHANGING);
    EXPECT_EQ(selections[3].code, TVN_SELCHANGED);
    EXPECT_EQ(selections[3].action, TVC_UNKNOWN);
    EXPECT_EQ(selections[3].old_item, a);
    EXPECT_EQ(selections[3].new_item, b1);

    selections.clear();
    refuse_selection = TRUE;
    EXPECT_FALSE(TreeView_SelectItem(tree, a));
    EXPECT_EQ(TreeView_GetSelection(tree), b1);
    // Only the TVN_SELCHANGING that was refused; no TVN_SELCHANGED follows it.
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(TreeViewTest, MouseSelectionClicksFirst) {
    Insert(TVI_ROOT, "A");
    HTREEITEM b = Insert(TVI_ROOT, "B");
    win32test::SelectTreeItem(tree, {"b"});
    EXPECT_EQ(TreeView_GetSelection(tree), b);
    EXPECT_EQ(TreeCodes(), (std::vector<UINT>{NM_CLICK, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(selections.back().action, TVC_BYMOUSE);
    // The asterisk marks the selected item.
    EXPECT_EQ(win32test::TreeItems(tree), (std::vector<std::string>{"A", "B *"}));
}

TEST_F(TreeViewTest, ExpandNotifiesUntilExpandedOnce) {
    HTREEITEM p = Insert(TVI_ROOT, "P");
    HTREEITEM c = Insert(p, "C");
    HTREEITEM leaf = Insert(TVI_ROOT, "leaf");
    EXPECT_FALSE(TreeView_Expand(tree, leaf, TVE_EXPAND));  // nothing to expand
    EXPECT_TRUE(TreeView_Expand(tree, p, TVE_EXPAND));
    EXPECT_TRUE(TreeView_Expand(tree, p, TVE_EXPAND));  // already: still success
    // One pair in all: neither the leaf nor the repeated expansion of P sends anything.
    EXPECT_EQ(TreeCodes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    Clear();
    EXPECT_TRUE(TreeView_Expand(tree, p, TVE_COLLAPSE));
    // Unlike a repeated expansion, collapsing an item that is already collapsed fails.
    EXPECT_FALSE(TreeView_Expand(tree, p, TVE_COLLAPSE));
    EXPECT_TRUE(TreeView_Expand(tree, p, TVE_TOGGLE));
    // P has been expanded once before, so the collapse and the toggle by the program stay silent.
    EXPECT_TRUE(TreeCodes().empty());
    // A user's double click always notifies; collapsing hides the caret, which moves up.
    TreeView_SelectItem(tree, c);
    Clear();
    win32test::ToggleTreeItem(tree, p);
    EXPECT_EQ(TreeView_GetItemState(tree, p, TVIS_EXPANDED), 0u);
    EXPECT_EQ(TreeView_GetSelection(tree), p);
    std::vector<UINT> codes = TreeCodes();
    // Only the presence of the code is checked, not its place among the click's other
    // notifications.
    EXPECT_NE(std::find(codes.begin(), codes.end(), TVN_ITEMEXPANDED), codes.end());
}

TEST_F(TreeViewTest, ColoursAnswerThePreviousOne) {
    // As a COLORREF, -1 means that no colour has been set and the default is in use.
    EXPECT_EQ(TreeView_SetTextColor(tree, RGB(0, 0, 255)), static_cast<COLORREF>(-1));
    EXPECT_EQ(TreeView_SetTextColor(tree, RGB(255, 0, 0)), RGB(0, 0, 255));
    EXPECT_EQ(SendMessage(tree, TVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(255, 0, 0)));
}

TEST_F(TreeViewTest, HitTestAndItemRect) {
    HTREEITEM a = Insert(TVI_ROOT, "A");
    HTREEITEM a1 = Insert(a, "A1");
    TreeView_Expand(tree, a, TVE_EXPAND);
    RECT rc{};
    // TVM_GETITEMRECT reads the item's handle from the first bytes of the same RECT that it then
    // fills with the answer. TRUE asks for the rectangle of the text alone.
    std::memcpy(&rc, &a1, sizeof a1);
    ASSERT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc)));
    // The second row: rows are 16 pixels high and A takes the first.
    EXPECT_EQ(rc.top, 16);
    EXPECT_EQ(rc.left, 2 * 19 + 3);  // level 1, lines at root
    struct Case {
        LONG x;
        LONG y;
        HTREEITEM item;
        UINT flags;
    };
    // A y of 20 falls into A1's row and 4 into A's, while 100 lies below both. An x of 5 is in the
    // first 19-pixel column, which holds A's button but is mere indent for A1.
    const Case cases[] = {
        {rc.left + 2, 20, a1, TVHT_ONITEMLABEL}, {5, 20, a1, TVHT_ONITEMINDENT},   {5, 4, a, TVHT_ONITEMBUTTON},
        {190, 4, a, TVHT_ONITEMRIGHT},           {20, 100, nullptr, TVHT_NOWHERE},
    };
    for (const Case& c : cases) {
        TVHITTESTINFO hit{};
        hit.pt = POINT{c.x, c.y};
        EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))),
                  c.item);
        EXPECT_EQ(hit.flags, c.flags) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace controls_test
