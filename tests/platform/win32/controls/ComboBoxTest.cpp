/*
 * Checks combo boxes from two sides: messages a program sends, which must change the control
 * silently, and helpers that act as a user, which must produce the notifications in a fixed order.
 * Each test fills a combo with MakeCombo, then compares its selection, its text and the codes the
 * parent recorded. Later steps within a test build on the state left by earlier ones, so their
 * order matters.
 */
#include "ControlTestParent.h"
#include "win32/ControlDriver.h"

namespace controls_test {
namespace {

class ComboBoxTest : public ControlTest {
protected:
    // Adds items with CB_ADDSTRING, so CBS_SORT orders them. The width 120 is what the
    // dropped-width test expects back.
    HWND MakeCombo(DWORD style, std::initializer_list<const char*> items) {
        HWND combo = Create(WC_COMBOBOX, style, 1019, 120, 200);
        for (const char* item : items) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return combo;
    }
};

// A search starts after the given index and wraps round, ending with that index itself; -1 starts
// at the top. Prefix "alp" after 0 passes beta and finds Alphabet at 2; after 2 it passes Gamma
// and wraps to Alpha at 0.
TEST_F(ComboBoxTest, FindExactAndPrefixIgnoreCaseAndWrap) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"Alpha", "beta", "Alphabet", "Gamma"});
    struct Case {
        UINT msg;
        int after;
        const char* text;
        LRESULT found;
    };
    const Case cases[] = {
        {CB_FINDSTRINGEXACT, -1, "ALPHA", 0},
        {CB_FINDSTRINGEXACT, 0, "alpha", 0},  // wraps to itself
        {CB_FINDSTRINGEXACT, -1, "alphab", CB_ERR},
        {CB_FINDSTRING, -1, "alp", 0},
        {CB_FINDSTRING, 0, "alp", 2},
        {CB_FINDSTRING, 2, "ALP", 0},
        {CB_FINDSTRING, -1, "B", 1},
        {CB_FINDSTRING, -1, "z", CB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(combo, c.msg, static_cast<WPARAM>(c.after), reinterpret_cast<LPARAM>(c.text)), c.found)
            << c.text << " after " << c.after;
    // CB_SELECTSTRING matches by prefix as well, and also selects what it finds.
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("g")), 3);
    EXPECT_EQ(win32test::Text(combo), "Gamma");
}

TEST_F(ComboBoxTest, PickRunsTheUsersSequence) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"1 ms", "10 ms", "100 ms"});
    // -2 is neither an index nor CB_ERR, so a CBN_SELENDOK that never came would show.
    LRESULT sel_at_endok = -2;
    on_command = [&](WPARAM wParam, LPARAM) {
        if (HIWORD(wParam) == CBN_SELENDOK) sel_at_endok = SendMessage(combo, CB_GETCURSEL, 0, 0);
    };
    win32test::PickComboItem(combo, "10 MS");
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    // The new selection must already be readable while CBN_SELENDOK is being handled.
    EXPECT_EQ(sel_at_endok, 1);
    EXPECT_EQ(win32test::Text(combo), "10 ms");
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));

    Clear();
    win32test::CancelComboDropDown(combo);
    // Cancelling sends no CBN_SELCHANGE and leaves item 1 selected.
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_THROW(win32test::PickComboItem(combo, "1000 ms"), std::runtime_error);
}

TEST_F(ComboBoxTest, SetCurSelIsSilentAndOutOfRangeClears) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"a", "b"});
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(win32test::Text(combo), "b");
    // Index 5 of two items fails and still has an effect: the selection and the text are cleared.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(win32test::Text(combo), "");
    EXPECT_TRUE(Codes().empty());
}

// The selection follows its item, not its index. With pear at 2, banana goes in at 1 and moves it
// to 3; deleting Apple at 0 moves it back to 2.
TEST_F(ComboBoxTest, SortedAddAndDeleteKeepTheSelection) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT, {"pear", "Apple", "fig"});
    EXPECT_EQ(win32test::ComboItems(combo), (std::vector<std::string>{"Apple", "fig", "pear"}));
    SendMessage(combo, CB_SETCURSEL, 2, 0);  // pear
    EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("banana")), 1);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 3);  // items left
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zz")), 0);  // no sorting
    // Four items are left at this point, so position 9 is beyond the end and is refused.
    EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), CB_ERR);
    SendMessage(combo, CB_SETITEMDATA, 1, 42);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), 42);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboBoxTest, DropDownEditPart) {
    HWND combo = MakeCombo(CBS_DROPDOWN, {"COM1", "COM2"});
    // The edit part is a child of the combo with id 1001.
    HWND edit = GetDlgItem(combo, 1001);
    ASSERT_NE(edit, nullptr);
    SetWindowText(combo, "COM7");
    EXPECT_EQ(win32test::Text(edit), "COM7");
    EXPECT_TRUE(Codes().empty());  // the program's own change is not an edit

    // Typing replaces the COM7 set before. Focus is reported once, then each of the two characters
    // gives an update and a change.
    win32test::TypeComboText(combo, "ab");
    EXPECT_EQ(win32test::Text(combo), "ab");
    EXPECT_EQ(Codes(),
              (std::vector<UINT>{CBN_SETFOCUS, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    SendMessage(combo, CB_LIMITTEXT, 3, 0);
    win32test::TypeComboText(combo, "abcdef");
    EXPECT_EQ(win32test::Text(combo), "abc");

    // COM2 is longer than the limit of 3 set above: the limit holds for typed text, not for a
    // picked item.
    win32test::PickComboItem(combo, 1);
    EXPECT_EQ(win32test::Text(combo), "COM2");
    EXPECT_EQ(win32test::Text(edit), "COM2");
}

TEST_F(ComboBoxTest, DroppedWidthIsNeverBelowTheControl) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {});
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0), 120);
    EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 250, 0), 250);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0), 250);
    // The answer is the width in force, not the one asked for: 50 is raised to the control's 120.
    EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 50, 0), 120);
}

// Setting the text of a drop-down list selects the matching item, ignoring case; text that matches
// none fails and keeps the selection.
TEST_F(ComboBoxTest, DropListTextMustBeAnItem) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"on", "off"});
    EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("OFF")), TRUE);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("maybe")), CB_ERR);
    EXPECT_EQ(win32test::Text(combo), "off");
}

}  // namespace
}  // namespace controls_test
