/*
 * Checks the edit control by sending it the messages that a program and a user would cause, then
 * comparing its text, its selection and the commands its parent logged. Type plays characters and
 * Selection reads the range back; each test creates its own controls through the fixture.
 * Positions are zero-based character offsets, and a line break in multi-line text counts as two of
 * them. Commands pile up in the fixture's log, so a test that checks a second phase clears it
 * first.
 */
#include <cstring>

#include "ControlTestParent.h"

namespace controls_test {
namespace {

class EditTest : public ControlTest {
protected:
    // Characters go straight to the control as WM_CHAR, without any key-down message. The cast
    // through unsigned char keeps bytes above 0x7F from being sign-extended in wParam.
    void Type(HWND edit, const std::string& keys) {
        for (char c : keys) SendMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    // Reads both ends through the pointer arguments, which are 32 bits wide; the packed return
    // value has only 16 bits for each end. Equal ends mean a bare caret.
    std::pair<int, int> Selection(HWND edit) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
};

TEST_F(EditTest, SetTextNotifiesForSingleLineOnly) {
    HWND single = Create(WC_EDIT, ES_AUTOHSCROLL, 1);
    HWND multi = Create(WC_EDIT, ES_MULTILINE, 2);
    SetWindowText(single, "12.5");
    SetWindowText(multi, "line");
    auto commands = EventsOf(WM_COMMAND);
    // Four notifications would arrive if the multi-line control reported SetWindowText too. The
    // fatal assert also guards the indexing below.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].code, EN_UPDATE);
    EXPECT_EQ(commands[1].code, EN_CHANGE);
    EXPECT_EQ(commands[1].id, 1);
    // Typing notifies in both kinds.
    Clear();
    Type(multi, "x");
    EXPECT_EQ(Codes(), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    // Setting the text left the caret at offset 0, so the typed character lands in front.
    EXPECT_EQ(win32test::Text(multi), "xline");
}

TEST_F(EditTest, TypingPastTheLimitIsRefused) {
    HWND edit = Create(WC_EDIT, ES_AUTOHSCROLL, 1);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    Type(edit, "abcdefg");
    EXPECT_EQ(win32test::Text(edit), "abcde");
    int maxtext = 0;
    // The comparison adds 1 for each match. With a limit of 5, "f" and "g" are refused and each
    // reports EN_MAXTEXT, which makes 2.
    for (UINT code : Codes()) maxtext += code == EN_MAXTEXT;
    EXPECT_EQ(maxtext, 2);
    // Over a selection there is room again.
    SendMessage(edit, EM_SETSEL, 1, 3);
    // The selection 1 to 3 covers "bc", so replacing it with one character shortens the text from
    // 5 to 4.
    Type(edit, "X");
    EXPECT_EQ(win32test::Text(edit), "aXde");
    // Pasted text is cut to fit; the program's own text is not limited.
    SendMessage(edit, EM_SETSEL, 4, 4);
    // Four of the five places are taken, so only "1" of "123" goes in.
    SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("123"));
    EXPECT_EQ(win32test::Text(edit), "aXde1");
    SetWindowText(edit, "longer than five");
    EXPECT_EQ(win32test::Text(edit), "longer than five");
}

TEST_F(EditTest, SelectionAndReplace) {
    HWND edit = Create(WC_EDIT, 0, 1, 200, 20, "Hello world");
    // An end of -1 stands for the end of the text, here offset 11.
    SendMessage(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(Selection(edit), std::make_pair(0, 11));
    SendMessage(edit, EM_SETSEL, 9, 6);  // backwards: reported in order
    EXPECT_EQ(Selection(edit), std::make_pair(6, 9));
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELRESULT(6, 9));
    // Offsets 6 to 9 cover "wor". One character replaces three, so 11 characters become 9 and the
    // caret ends up after the "W", at 7.
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("W"));
    EXPECT_EQ(win32test::Text(edit), "Hello Wld");
    EXPECT_EQ(Selection(edit), std::make_pair(7, 7));
    SendMessage(edit, EM_SETSEL, 0, 50);  // clamped to the text
    EXPECT_EQ(Selection(edit), std::make_pair(0, 9));
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);  // deselect, caret stays
    EXPECT_EQ(Selection(edit), std::make_pair(9, 9));
}

// A double click selects the word under the pointer with the blanks after it, as the
// platform's edit control does, so that typing replaces a whole number.
TEST_F(EditTest, ADoubleClickSelectsTheWordUnderThePointer) {
    HWND edit = Create(WC_EDIT, ES_AUTOHSCROLL, 1, 200, 20, "12 345  6");
    // In "12 345  6" the words start at 0, 3 and 8. Column 6 is the first blank after "345" and
    // still selects that word, 3 to 8, while column 7, the second blank, selects only the blanks,
    // 6 to 8. Column 20 lies past the text and takes the last word.
    const struct {
        int column;  // the character cell clicked
        int start, end;
    } cases[] = {{0, 0, 3}, {4, 3, 8}, {6, 3, 8}, {7, 6, 8}, {8, 8, 9}, {20, 8, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Going back to a bare caret keeps a double click that does nothing from passing on the
        // previous case's selection, as cases 4 and 6 expect the same range.
        SendMessage(edit, EM_SETSEL, 0, 0);
        // The test counts on cells 6 pixels wide; adding 3 aims at the middle of one, so column 4
        // is clicked at x = 27.
        SendMessage(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(c.column * 6 + 3, 5));
        EXPECT_EQ(Selection(edit), std::make_pair(c.start, c.end));
    }
    // This selects "345  " with both blanks, so typing "7" joins it directly to the "6".
    SendMessage(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4 * 6 + 3, 5));
    Type(edit, "7");
    EXPECT_EQ(win32test::Text(edit), "12 76");
}

TEST_F(EditTest, MultiLineLines) {
    // With two characters for each break, the lines start at offsets 0, 5 and 10, and the text
    // ends at 15.
    HWND edit = Create(WC_EDIT, ES_MULTILINE | ES_WANTRETURN, 1, 200, 26, "one\r\ntwo\r\nthree");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 3, 0), -1);
    // EM_LINELENGTH takes a character offset, not a line number: 6 lies inside "two", whose length
    // is 3.
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 6, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 10, 0), 2);

    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    // EM_GETLINE reads the buffer size from the first WORD of the buffer itself, so it has to be
    // written there before the call. The "#" filling then shows which bytes the copy left alone.
    WORD room = 4;
    std::memcpy(buffer, &room, sizeof room);
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 2, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_EQ(std::string(buffer, 5), "thre#");  // cut to the room, no terminator

    // Two lines fit; the caret on the last line scrolls the first out.
    SendMessage(edit, EM_SETSEL, 14, 14);
    SendMessage(edit, EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    SendMessage(edit, EM_LINESCROLL, 0, -5);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // Scrolling stops with the last line, index 2, at the top, even though two lines would fit.
    SendMessage(edit, EM_LINESCROLL, 0, 9);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 2);

    // The caret sits at the end of "one", so Enter adds a break there and leaves an empty line
    // before "two".
    SendMessage(edit, EM_SETSEL, 3, 3);
    Type(edit, "\r");
    EXPECT_EQ(win32test::Text(edit), "one\r\n\r\ntwo\r\nthree");
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
}

TEST_F(EditTest, StylesFilterTyping) {
    struct Case {
        DWORD style;
        std::string typed;
        std::string text;
    };
    const Case cases[] = {
        {ES_NUMBER, "12a3.", "123"},
        {ES_UPPERCASE, "abc", "ABC"},
        {ES_LOWERCASE, "AbC", "abc"},
        {ES_READONLY, "abc", ""},
        {0, "a\rb", "ab"},  // Enter adds nothing to a single line
    };
    for (const Case& c : cases) {
        HWND edit = Create(WC_EDIT, c.style, 1);
        Type(edit, c.typed);
        EXPECT_EQ(win32test::Text(edit), c.text) << "style " << c.style;
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, EditingKeys) {
    HWND edit = Create(WC_EDIT, 0, 1, 200, 20, "abcd");
    SendMessage(edit, EM_SETSEL, 2, 2);
    // Backspace removes the "b" before the caret at 2 and moves the caret to 1; Delete then takes
    // the "c" after it without moving the caret.
    Type(edit, "\b");
    EXPECT_EQ(win32test::Text(edit), "acd");
    SendMessage(edit, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(win32test::Text(edit), "ad");
    SendMessage(edit, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(Selection(edit), std::make_pair(2, 2));
    // WM_KEYDOWN carries no modifier state, so Shift has to be set as held around the message. It
    // is released at once so that later input isn't affected.
    win32test::SetKeyDown(VK_SHIFT, true);
    SendMessage(edit, WM_KEYDOWN, VK_HOME, 0);
    win32test::SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(Selection(edit), std::make_pair(0, 2));
    Type(edit, "Z");
    EXPECT_EQ(win32test::Text(edit), "Z");
}

TEST_F(EditTest, ModifyFlagAndReadOnly) {
    HWND edit = Create(WC_EDIT, 0, 1);
    Type(edit, "a");
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    // Setting the text from the program clears the modify flag that typing had set. It also puts
    // the caret at the start, which is why the last step gives "cb" and not "bc".
    SetWindowText(edit, "b");
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    SendMessage(edit, EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(GetWindowLongPtr(edit, GWL_STYLE) & ES_READONLY);
    Type(edit, "c");
    EXPECT_EQ(win32test::Text(edit), "b");
    SendMessage(edit, EM_SETREADONLY, FALSE, 0);
    Type(edit, "c");
    EXPECT_EQ(win32test::Text(edit), "cb");
}

TEST_F(EditTest, FocusNotifications) {
    HWND edit = Create(WC_EDIT, 0, 7);
    HWND other = Create(WC_EDIT, 0, 8);
    SetFocus(edit);
    SetFocus(other);
    auto commands = EventsOf(WM_COMMAND);
    std::vector<std::pair<int, UINT>> seen;
    // Pairing the id with the code shows the order across both controls: 7 reports losing the
    // focus before 8 reports gaining it.
    for (const Event& e : commands) seen.emplace_back(e.id, e.code);
    EXPECT_EQ(seen, (std::vector<std::pair<int, UINT>>{{7, EN_SETFOCUS}, {7, EN_KILLFOCUS}, {8, EN_SETFOCUS}}));
}

}  // namespace
}  // namespace controls_test
