/*
 * Checks the list box through its messages: what each call answers, how the selection and the top
 * row follow changes, and which notifications reach the parent. Rows are added with Add, and user
 * clicks are played by the win32test driver. Changes made by message are expected to be silent
 * except for running out of space, while user picks are reported only under LBS_NOTIFY.
 */
#include "ControlTestParent.h"
#include "win32/ControlDriver.h"

namespace controls_test {
namespace {

class ListBoxTest : public ControlTest {
protected:
    // Answers the index the string got, which in a sorted list need not be the last one, or
    // LB_ERRSPACE when the list is full.
    LRESULT Add(HWND list, const char* text) {
        return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
};

TEST_F(ListBoxTest, AddingPastCapacityAnswersErrSpace) {
    HWND list = Create(WC_LISTBOX, LBS_NOTIFY, 1049);
    win32test::SetListBoxCapacity(list, 2);
    EXPECT_EQ(Add(list, "a"), 0);
    EXPECT_EQ(Add(list, "b"), 1);
    EXPECT_EQ(Add(list, "c"), LB_ERRSPACE);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("d")), LB_ERRSPACE);
    // LBN_ERRSPACE is -2, but the parent takes the code from a 16-bit HIWORD, so it is logged as
    // 0xFFFE, once for each refused call.
    EXPECT_EQ(Codes(), (std::vector<UINT>{0xFFFE, 0xFFFE}));  // LBN_ERRSPACE
    // Deleting makes room again, as the program's log does.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 1);
    // One row was left after the deletion, so the new one gets index 1.
    EXPECT_EQ(Add(list, "c"), 1);
    EXPECT_EQ(win32test::ListItems(list), (std::vector<std::string>{"b", "c"}));
}

TEST_F(ListBoxTest, SortedItemsFindAndSelection) {
    HWND list = Create(WC_LISTBOX, LBS_SORT, 1);
    for (const char* t : {"delta", "Alpha", "charlie", "bravo"}) Add(list, t);
    EXPECT_EQ(win32test::ListItems(list), (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}));
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("CHARLIE")), 2);
    // The search starts after index 2, tries "delta", wraps round and finds "Alpha" at 0; it
    // matches prefixes and ignores case.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 2, reinterpret_cast<LPARAM>("a")), 0);  // wraps
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("x")), LB_ERR);

    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 3, 0), 3);
    // The answer is the number of rows left. Removing row 1 moves the selected row from 3 to 2.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);  // still "delta"
    char text[32] = {};
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text)), 5);
    EXPECT_STREQ(text, "delta");
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
    // An index of -1 clears the selection, and LB_ERR is the normal answer to that.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(Codes().empty());  // the program's changes are silent
}

TEST_F(ListBoxTest, MultipleSelection) {
    HWND list = Create(WC_LISTBOX, LBS_MULTIPLESEL | LBS_NOTIFY, 1);
    for (const char* t : {"a", "b", "c", "d"}) Add(list, t);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), LB_ERR);
    // LB_SETSEL takes the state in wParam and the row in lParam.
    SendMessage(list, LB_SETSEL, TRUE, 1);
    SendMessage(list, LB_SETSEL, TRUE, 3);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 2);
    int items[4] = {};
    EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 3);
    win32test::PickListItem(list, 1);  // a click toggles in LBS_MULTIPLESEL
    EXPECT_EQ(SendMessage(list, LB_GETSEL, 1, 0), 0);
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
    // A row of -1 applies the state to the whole list.
    SendMessage(list, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, UserPicksNotifyWithNotifyStyle) {
    HWND list = Create(WC_LISTBOX, LBS_NOTIFY, 1, 100, 39);  // three rows
    for (const char* t : {"a", "b", "c", "d", "e"}) Add(list, t);
    win32test::PickListItem(list, "e");  // scrolled into view first
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
    // Row 4 has to be the last of three visible rows, so the top becomes 2.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
    win32test::PickListItem(list, 2, true);
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));

    HWND quiet = Create(WC_LISTBOX, 0, 2);
    Add(quiet, "x");
    Clear();
    win32test::PickListItem(quiet, 0);
    EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 0);
    // Only the second list's id is checked, because the first one may still report losing the
    // focus.
    for (const Event& e : EventsOf(WM_COMMAND)) EXPECT_NE(e.id, 2);
}

TEST_F(ListBoxTest, TopIndexStopsAtTheLastPage) {
    HWND list = Create(WC_LISTBOX, 0, 1, 100, 39);  // three rows
    for (const char* t : {"a", "b", "c", "d", "e"}) Add(list, t);
    // With five rows and three visible, the top can't go beyond 5 - 3 = 2. A row that doesn't
    // exist, such as 9, is an error and isn't clamped.
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 4, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 9, 0), LB_ERR);
}

}  // namespace
}  // namespace controls_test
