/*
 * Feeds hot keys, dropped files and key presses to a window and checks the messages that come out.
 * The input is made by win32test helpers, with no real keyboard or mouse. Hot keys and characters
 * are read back from the journal of received messages; for drops, DropProc takes the window over
 * and leaves what it read in g_dropped.
 */
#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using namespace coretest;
using Input = CoreTest;

TEST_F(Input, AHotKeyReachesItsWindow) {
    const HWND w = MakeWindow();
    ASSERT_TRUE(RegisterHotKey(w, 1, 0, VK_ESCAPE));
    EXPECT_FALSE(RegisterHotKey(w, 2, 0, VK_ESCAPE));  // the key is taken
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED));
    // The modifiers must match as well: the key was registered without any, so Ctrl+Escape is not
    // it.
    EXPECT_FALSE(win32test::PressHotKey(VK_ESCAPE, MOD_CONTROL));
    EXPECT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    const auto got = TheJournal().Of(WM_HOTKEY);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, 1u);
    // The low word holds the modifiers, the high word the key; wParam is the id given at
    // registration.
    EXPECT_EQ(got[0].lParam, MAKELPARAM(0, VK_ESCAPE));
    EXPECT_TRUE(UnregisterHotKey(w, 1));
    EXPECT_FALSE(win32test::PressHotKey(VK_ESCAPE));
}

struct Dropped {
    UINT count = 0;
    std::vector<UINT> lengths;
    std::vector<std::string> names;
    POINT point{};
    BOOL inClient = FALSE;
    HDROP drop = nullptr;
};
// Global because a window procedure has no parameter for it. The test resets it before use.
Dropped g_dropped;

LRESULT CALLBACK DropProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_DROPFILES) return DefWindowProc(hwnd, msg, wParam, lParam);
    const auto drop = reinterpret_cast<HDROP>(wParam);
    // Index 0xFFFFFFFF asks for the number of files; a null buffer, below, asks for a name's
    // length without its terminator.
    g_dropped.count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < g_dropped.count; ++i) {
        g_dropped.lengths.push_back(DragQueryFile(drop, i, nullptr, 0));
        // Room for seven characters and the terminator: "/data/a.ini", 11 long, comes back as
        // "/data/a".
        char name[8];  // short on purpose: copies are cut, not overrun
        DragQueryFile(drop, i, name, sizeof(name));
        g_dropped.names.push_back(name);
    }
    g_dropped.inClient = DragQueryPoint(drop, &g_dropped.point);
    // Kept only to show that the handle is dead after DragFinish.
    g_dropped.drop = drop;
    DragFinish(drop);
    return 0;
}

TEST_F(Input, DroppedFilesReachTheAcceptingWindow) {
    g_dropped = {};
    const HWND w = MakeWindow();
    SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DropProc));
    const HWND child = MakeWindow(w, 3);
    EXPECT_THROW(win32test::DropFiles(w, {"/x"}), std::runtime_error);  // nobody accepts yet
    DragAcceptFiles(w, TRUE);
    MoveWindow(child, 20, 30, 50, 50, FALSE);
    // The child accepts no files, so the drop goes to its parent and the point is converted: (5,
    // 6) in a child at (20, 30) is (25, 36) in the parent.
    win32test::DropFiles(child, {"/data/a.ini", "/b"}, POINT{5, 6});  // reaches the parent
    EXPECT_EQ(g_dropped.count, 2u);
    EXPECT_EQ(g_dropped.lengths, (std::vector<UINT>{11, 2}));
    EXPECT_EQ(g_dropped.names, (std::vector<std::string>{"/data/a", "/b"}));
    EXPECT_EQ(g_dropped.point.x, 25);
    EXPECT_EQ(g_dropped.point.y, 36);
    EXPECT_TRUE(g_dropped.inClient);
    EXPECT_EQ(DragQueryFile(g_dropped.drop, 0xFFFFFFFF, nullptr, 0), 0u);  // finished: gone
}

// Ctrl turns a letter into its control character, so C gives 3; Alt changes the message to
// WM_SYSCHAR and leaves the letter.
TEST_F(Input, KeysBecomeCharactersWithTheirModifiers) {
    const struct {
        UINT vk;
        UINT modifiers;
        UINT message;
        WPARAM ch;
    } cases[] = {{'A', 0, WM_CHAR, 'a'},         {'A', MOD_SHIFT, WM_CHAR, 'A'},  {'1', MOD_SHIFT, WM_CHAR, '!'},
                 {'C', MOD_CONTROL, WM_CHAR, 3}, {'B', MOD_ALT, WM_SYSCHAR, 'b'}, {VK_OEM_PERIOD, 0, WM_CHAR, '.'}};
    const HWND w = MakeWindow();
    for (const auto& c : cases) {
        TheJournal().Clear();
        win32test::PressKey(w, c.vk, c.modifiers);
        const auto got = TheJournal().Of(c.message);
        ASSERT_EQ(got.size(), 1u) << c.vk;
        EXPECT_EQ(got[0].wParam, c.ch);
        EXPECT_EQ(GetKeyState(VK_SHIFT) < 0, false);  // released afterwards
    }
}

}  // namespace
