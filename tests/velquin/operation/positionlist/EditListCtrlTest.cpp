// The Position List's table as the user edits it in place: a click on a cell opens
// the cell editor over it, which admits only what a number needs and gives its text
// back to the cell when it loses the focus (not after Esc).

#include "PositionListFixture.h"

#include <string>

#include "win32/TestDriver.h"

namespace positionlist_test {
namespace {

// Edits the Position List's table with clicks and key messages, starting from the two rows 1 2 and
// 3 4. Column 0 shows the row number, so the values sit in columns 1 and 2, and cell (1, 2) holds
// 4. The editor is a child window of the list that a click on a value cell opens; the tests hold
// its handle to type into it and to see it vanish. Typed text reaches the cell only when the edit
// ends, so a test ends it and pumps messages before reading the list. The two parameterized
// classes run the same fixture over tables of cases.
class CellEditor : public PositionListFixture {
protected:
    void SetUp() override {
        PositionListFixture::SetUp();
        Load("1 2\n3 4\n");
    }
    // The open cell editor, or null.
    HWND Editor() const { return ::GetDlgItem(List(), kCellEditId); }
    // Null if the click opened no editor, so callers assert the result before they use it.
    HWND OpenEditor(int row, int column) {
        win32test::ClickListViewItem(List(), row, column);
        return Editor();
    }
    static void Type(HWND edit, const std::string& text) {
        // Sends each character straight to the editor, past the keyboard translation. The step
        // through unsigned char keeps a character above 127 from being sign-extended into a huge
        // WPARAM.
        for (char ch : text) ::SendMessage(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)), 0);
    }
    static std::string Text(HWND edit) { return win32test::Text(edit); }
};

TEST_F(CellEditor, AClickInTheNumberColumnSelectsTheRowButOpensNoEditor) {
    win32test::ClickListViewItem(List(), 1, 0);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(win32test::ListViewSelection(List()), (std::vector<int>{1}));
}

TEST_F(CellEditor, OpensOverTheCellWithItsTextSelected) {
    const HWND edit = OpenEditor(1, 2);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Text(edit), "4");
    EXPECT_EQ(::GetFocus(), edit);
    EXPECT_EQ(win32test::ListViewSelection(List()), (std::vector<int>{1}));
    Type(edit, "7");
    EXPECT_EQ(Text(edit), "7") << "the whole text was selected, so typing replaces it";
}

struct FilterCase {
    const char* name;
    std::string typed;
    // Expected in the editor after typing, and again in the cell once the edit has ended.
    std::string shown;
};

class CellEditorFilter : public CellEditor, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CellEditorFilter, AdmitsOnlyWhatANumberNeeds) {
    const HWND edit = OpenEditor(0, 1);
    ASSERT_NE(edit, nullptr);
    Type(edit, GetParam().typed);
    EXPECT_EQ(Text(edit), GetParam().shown);
    ::SetFocus(List());
    // The focus has gone to the list, which ends the edit; messages still queued are handled
    // before the cell is read.
    win32test::Pump();
    EXPECT_EQ(win32test::ListViewText(List(), 0, 1), GetParam().shown) << "stored as shown";
}

// Cell (0, 1) starts as 1, fully selected. In "Backspace", 12 replaces it, the backspace removes
// the 2 and 3 makes 13. In the last case no character is admitted, so the selected 1 is never
// replaced.
INSTANTIATE_TEST_SUITE_P(Characters, CellEditorFilter,
                         ::testing::Values(FilterCase{"DecimalComma", "-1,5", "-1,5"},
                                           FilterCase{"DecimalPoint", "2.25", "2.25"},
                                           FilterCase{"LettersBlanksPercentApostrophe", "1a b%'2", "12"},
                                           FilterCase{"Backspace", "12\b3", "13"},
                                           FilterCase{"OnlyRefusedKeepsTheText", "x %", "1"}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    UINT key;  // 0: a click elsewhere
    std::string typed;
    std::string cell;
};

class CellEditorEnd : public CellEditor, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CellEditorEnd, EndsTheEdit) {
    const EndCase& c = GetParam();
    const HWND edit = OpenEditor(0, 2);
    ASSERT_NE(edit, nullptr);
    // Typing nothing would leave the old 2 in place; a backspace deletes the selected text and so
    // makes the editor empty.
    if (c.typed.empty())
        Type(edit, "\b");
    else
        Type(edit, c.typed);
    if (c.key)
        win32test::PressKey(edit, c.key);
    else
        win32test::ClickListViewItem(List(), 1, 0);
    win32test::Pump();
    EXPECT_FALSE(::IsWindow(edit)) << "the editor is gone";
    EXPECT_EQ(win32test::ListViewText(List(), 0, 2), c.cell);
    // A dialog normally turns Enter and Esc into IDOK and IDCANCEL, which would close the page if
    // they got past the editor.
    EXPECT_TRUE(::IsWindowVisible(PositionListPage.m_hWnd)) << "Enter and Esc do not end the page";
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

// The cell holds 2 beforehand, which is what Esc must bring back. An empty text is a value like
// another and overwrites the 2 without a message box.
INSTANTIATE_TEST_SUITE_P(Keys, CellEditorEnd,
                         ::testing::Values(EndCase{"EnterStores", VK_RETURN, "5", "5"},
                                           EndCase{"EscKeepsTheCell", VK_ESCAPE, "5", "2"},
                                           EndCase{"AClickElsewhereStores", 0, "6", "6"},
                                           EndCase{"AnEmptyTextIsStoredToo", VK_RETURN, "", ""}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(CellEditor, DeleteStaysWithTheEditor) {
    const HWND edit = OpenEditor(0, 1);
    ASSERT_NE(edit, nullptr);
    // The key must act on the text only; both rows have to survive it.
    win32test::PressKey(edit, VK_DELETE);
    EXPECT_EQ(::GetDlgItem(List(), kCellEditId), edit) << "still editing";
    EXPECT_EQ(win32test::ListViewRows(List()).size(), 2u) << "the list did not delete a row";
}

TEST_F(CellEditor, ACellScrolledPartlyOutOfViewIsScrolledBackForTheEditor) {
    RECT client{};
    ::GetClientRect(List(), &client);
    ::SendMessage(List(), LVM_SETCOLUMNWIDTH, 1, 2 * client.right);
    ::SendMessage(List(), LVM_SCROLL, client.right / 2, 0);
    // LVM_GETITEMRECT reads which rectangle is wanted from the left member, so it is set before
    // the call. With a client width of 400, column 1 becomes 800 wide and the list scrolls by 200,
    // which puts the row's left edge at -200.
    RECT before{};
    before.left = LVIR_BOUNDS;
    ::SendMessage(List(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&before));
    ASSERT_LT(before.left, 0) << "scrolled";

    const HWND edit = OpenEditor(0, 1);
    ASSERT_NE(edit, nullptr);
    RECT rect{};
    ::GetWindowRect(edit, &rect);
    ::MapWindowPoints(nullptr, List(), reinterpret_cast<POINT*>(&rect), 2);
    // The rectangle was mapped from the screen to the list's client area, both corners at once, so
    // 0 and client.right are the edges of the visible part.
    EXPECT_GE(rect.left, 0) << "the editor's left edge is in view";
    EXPECT_LE(rect.right, client.right);
}

TEST_F(CellEditor, TheEditorWidensToItsText) {
    ::SendMessage(List(), LVM_SETCOLUMNWIDTH, 1, 20);
    const HWND edit = OpenEditor(0, 1);
    ASSERT_NE(edit, nullptr);
    RECT narrow{};
    ::GetWindowRect(edit, &narrow);
    // Twelve digits do not fit the 20 pixels of the column, so the editor has to grow while
    // typing.
    Type(edit, "123456789012");
    RECT wide{};
    ::GetWindowRect(edit, &wide);
    // It grows to the right only; the left edge stays on the cell.
    EXPECT_EQ(wide.left, narrow.left);
    EXPECT_GT(wide.right - wide.left, narrow.right - narrow.left);
}

TEST_F(CellEditor, AListWithoutEditableLabelsOnlySelects) {
    ::SetWindowLong(List(), GWL_STYLE, ::GetWindowLong(List(), GWL_STYLE) & ~LVS_EDITLABELS);
    // With the style removed, a click on a value cell, which otherwise opens the editor, just
    // selects row 1.
    win32test::ClickListViewItem(List(), 1, 1);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(win32test::ListViewSelection(List()), (std::vector<int>{1}));
}

}  // namespace
}  // namespace positionlist_test
