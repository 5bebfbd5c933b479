/*
 * Shows dialogs built from a template registered in code and checks how they are answered, laid
 * out and worked by keyboard. Modal tests queue a script that acts as the user while DialogBox is
 * running; the others create the dialog modeless and drive it directly. Both use AskProc, which
 * records the commands it gets in globals. The fixture clears those and registers the template
 * before each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "win32/Resources.h"

namespace {

using namespace coretest;

constexpr int kDialogId = 100;
constexpr int kEditId = 1000;
constexpr int kComboId = 1002;
constexpr UINT kAboutCommand = 0x0010;

// Globals, since a dialog procedure is a plain function with no fixture to write to. The next two
// serve the same purpose.
std::vector<WPARAM> g_commands;
std::vector<WPARAM> g_systemCommands;
std::string g_typed;

INT_PTR CALLBACK AskProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    // Windows uses the low four bits of a WM_SYSCOMMAND id internally, so they are masked off
    // before comparing. The program's own id must therefore keep them zero, as 0x0010 does.
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == kAboutCommand) {
        g_systemCommands.push_back(wParam);
        return TRUE;
    }
    if (msg != WM_COMMAND) return FALSE;
    // Not the edit's and the combo's notifications.
    if (LOWORD(wParam) != kEditId && LOWORD(wParam) != kComboId) g_commands.push_back(LOWORD(wParam));
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        char text[64] = {};
        // The text has to be read while the dialog exists, because the tests look at it after
        // DialogBox has returned.
        GetDlgItemText(dlg, kEditId, text, sizeof(text));
        g_typed = text;
        EndDialog(dlg, LOWORD(wParam));
    }
    return TRUE;
}

class Dialogs : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g_commands.clear();
        g_systemCommands.clear();
        g_typed.clear();
        win32::DialogTemplate t;
        t.id = kDialogId;
        t.caption = "Ask";
        t.cx = 160;
        t.cy = 60;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
        // The last four numbers of an item are its position and size in dialog units. The order of
        // the items is also the tab order: edit, OK, Cancel. The combo box has no WS_TABSTOP, so
        // Tab passes it by.
        t.items = {
            {"Edit", "", kEditId, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 8, 8, 80, 12},
            {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 100, 8, 50, 14},
            {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 100, 26, 50, 14},
            {"Static", "Note", 1001, WS_VISIBLE, 0, 8, 30, 80, 8},
            {"ComboBox", "", kComboId, WS_VISIBLE | CBS_DROPDOWNLIST, 0, 8, 40, 80, 50},
        };
        win32::RegisterDialogTemplate(t);
    }
};

TEST_F(Dialogs, AModalDialogIsAnsweredByItsScript) {
    const HWND owner = MakeWindow();
    // Queued before DialogBox, which returns only once the dialog has ended; the script runs in
    // between.
    win32test::RunDialog([owner](HWND dlg) {
        EXPECT_FALSE(IsWindowEnabled(owner));  // modal: the owner waits
        EXPECT_EQ(win32test::Text(dlg), "Ask");
        win32test::TypeText(win32test::Control(dlg, kEditId), "42");
        win32test::Click(win32test::Control(dlg, IDOK));
    });
    // The result is the value AskProc gave to EndDialog, here the id of the clicked button.
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(kDialogId), owner, AskProc), IDOK);
    EXPECT_EQ(g_typed, "42");
    EXPECT_TRUE(IsWindowEnabled(owner));
    const auto log = win32test::Dialogs();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].answered);
    EXPECT_EQ(log[0].result, IDOK);
    EXPECT_EQ(log[0].request.templateId, kDialogId);
    // The log keeps the handle, but the window behind it is gone.
    EXPECT_FALSE(IsWindow(log[0].request.dialog));
}

TEST_F(Dialogs, AnUnansweredModalDialogIsCancelledAsByEsc) {
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(kDialogId), nullptr, AskProc), IDCANCEL);
    ASSERT_EQ(win32test::Dialogs().size(), 1u);
    EXPECT_FALSE(win32test::Dialogs()[0].answered);
}

TEST_F(Dialogs, AMissingTemplateFails) {
    // -1 sets a dialog that could not be created apart from one that ended with a button's id.
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(999), nullptr, AskProc), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(Dialogs, ControlsAreLaidOutInDialogUnits) {
    const HWND dlg = CreateDialog(nullptr, MAKEINTRESOURCE(kDialogId), nullptr, AskProc);
    ASSERT_TRUE(dlg);
    RECT client{}, edit{};
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, 240);  // 160 dlu * 6 / 4
    EXPECT_EQ(client.bottom, 98);  // 60 dlu * 13 / 8
    GetWindowRect(win32test::Control(dlg, kEditId), &edit);
    POINT origin{0, 0};
    ClientToScreen(dlg, &origin);
    // 8 * 6 / 4 = 12 across and, below, 8 * 13 / 8 = 13 down, measured from the client area's
    // corner.
    EXPECT_EQ(edit.left - origin.x, 12);
    EXPECT_EQ(edit.top - origin.y, 13);
    RECT units{4, 8, 8, 16};
    MapDialogRect(dlg, &units);
    // Left and right scale by 6 / 4, top and bottom by 13 / 8: 4 becomes 6, and 16 becomes 26.
    EXPECT_TRUE(EqualRect(&units, std::data({RECT{6, 13, 12, 26}})));
    EXPECT_EQ(GetFocus(), win32test::Control(dlg, kEditId));  // WM_INITDIALOG returned TRUE
}

// One key pressed in a fresh dialog with the focus on the edit, and what must follow from it.
struct KeyCase {
    const char* name;
    UINT vk;
    UINT modifiers;
    int focusAfter;                // control id with the focus afterwards
    std::vector<WPARAM> commands;  // WM_COMMAND ids the dialog got
};

TEST_F(Dialogs, KeyboardNavigation) {
    // The edit is the first tab stop, so Shift+Tab wraps round to Cancel, the last. Enter and Esc
    // leave the focus alone and arrive as the commands of OK and Cancel.
    const KeyCase cases[] = {
        {"Tab", VK_TAB, 0, IDOK, {}},
        {"Shift+Tab wraps", VK_TAB, MOD_SHIFT, IDCANCEL, {}},
        {"Enter presses the default", VK_RETURN, 0, kEditId, {IDOK}},
        {"Esc cancels", VK_ESCAPE, 0, kEditId, {IDCANCEL}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per case, so the commands of the case before have to go.
        g_commands.clear();
        const HWND dlg = CreateDialog(nullptr, MAKEINTRESOURCE(kDialogId), nullptr, AskProc);
        const HWND edit = win32test::Control(dlg, kEditId);
        ASSERT_EQ(GetFocus(), edit);
        win32test::PressKey(edit, c.vk, c.modifiers);
        EXPECT_EQ(GetFocus(), win32test::Control(dlg, c.focusAfter));
        EXPECT_EQ(g_commands, c.commands);
        DestroyWindow(dlg);
    }
}

TEST_F(Dialogs, DlgItemIntReadsOnlyWholeNumbers) {
    const HWND dlg = CreateDialog(nullptr, MAKEINTRESOURCE(kDialogId), nullptr, AskProc);
    const struct {
        const char* text;
        BOOL isSigned;
        BOOL ok;
        // What GetDlgItemInt answers; 0 goes with a failure, so only the ok flag tells it from a
        // real 0. Leading blanks are accepted, but not a minus sign when unsigned, trailing
        // letters, or a number beyond 32 bits.
        UINT value;
    } cases[] = {{"42", FALSE, TRUE, 42}, {" -7", TRUE, TRUE, static_cast<UINT>(-7)},
                 {"-7", FALSE, FALSE, 0}, {"4x", FALSE, FALSE, 0},
                 {"", FALSE, FALSE, 0},   {"99999999999", TRUE, FALSE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetDlgItemText(dlg, kEditId, c.text);
        // Neither TRUE nor FALSE, so the check below fails if the call leaves it unwritten.
        BOOL ok = -1;
        EXPECT_EQ(GetDlgItemInt(dlg, kEditId, &ok, c.isSigned), c.value);
        EXPECT_EQ(ok, c.ok);
    }
}

// Focus rectangles stay hidden until the user works the dialog with the keyboard.
TEST_F(Dialogs, TheFocusCueShowsOnlyAfterKeyboardNavigation) {
    const HWND dlg = CreateDialog(nullptr, MAKEINTRESOURCE(kDialogId), nullptr, AskProc);
    const HWND edit = win32test::Control(dlg, kEditId);
    // The bit is set while focus rectangles are hidden.
    EXPECT_TRUE(SendMessage(edit, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    // A click on the static text is mouse work and must not reveal them.
    win32test::Click(win32test::Control(dlg, 1001));
    EXPECT_TRUE(SendMessage(edit, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    win32test::PressKey(edit, VK_TAB);
    // Tab has moved the focus from the edit to OK, so OK is asked now.
    EXPECT_FALSE(SendMessage(win32test::Control(dlg, IDOK), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    DestroyWindow(dlg);
}

// Esc and Enter on an open list close it (Enter choosing); the dialog gets neither.
TEST_F(Dialogs, AnOpenComboListTakesEscAndEnterBeforeTheDialog) {
    for (UINT vk : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(vk);
        g_commands.clear();
        const HWND dlg = CreateDialog(nullptr, MAKEINTRESOURCE(kDialogId), nullptr, AskProc);
        const HWND combo = win32test::Control(dlg, kComboId);
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
        SetFocus(combo);
        SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
        win32test::PressKey(combo, vk);
        EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
        // AskProc leaves out the combo's own notifications, so an empty list means that neither
        // IDOK nor IDCANCEL arrived.
        EXPECT_EQ(g_commands, std::vector<WPARAM>{});
        EXPECT_TRUE(IsWindow(dlg));
        win32test::PressKey(combo, VK_ESCAPE);  // closed: the dialog's again
        EXPECT_EQ(g_commands, std::vector<WPARAM>{IDCANCEL});
        if (IsWindow(dlg)) DestroyWindow(dlg);
    }
}

// Alt+Space opens the system menu; the program's own item comes back as
// WM_SYSCOMMAND, as a click on it in the window's frame would.
TEST_F(Dialogs, AltSpaceOpensTheSystemMenuWithTheProgramsOwnItems) {
    const HWND dlg = CreateDialog(nullptr, MAKEINTRESOURCE(kDialogId), nullptr, AskProc);
    // FALSE gives the window's own copy of the system menu, which may be changed without touching
    // other windows.
    HMENU system = GetSystemMenu(dlg, FALSE);
    AppendMenu(system, MF_STRING, kAboutCommand, "&About...");
    // Queued before the key press, since the menu opens and is answered while the key is being
    // handled.
    win32test::AnswerPopupMenu(kAboutCommand);
    win32test::PressKey(win32test::Control(dlg, kEditId), VK_SPACE, MOD_ALT);
    ASSERT_EQ(win32test::PopupMenus().size(), 1u);
    const win32::PopupMenuRecord shown = win32test::PopupMenus()[0];
    POINT corner{0, 0};
    ClientToScreen(dlg, &corner);
    // The menu opens at the top left corner of the client area, in screen coordinates.
    EXPECT_EQ(shown.request.point.x, corner.x);
    EXPECT_EQ(shown.request.point.y, corner.y);
    // The choice came through the WM_SYSCOMMAND branch of AskProc, not as a WM_COMMAND.
    EXPECT_EQ(g_systemCommands, std::vector<WPARAM>{kAboutCommand});
    DestroyWindow(dlg);
}

}  // namespace
