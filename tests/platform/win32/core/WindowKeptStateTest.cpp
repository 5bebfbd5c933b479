// What a window keeps beyond its place, text and style, read back by the calls that
// read it: the restored placement, the class's extra bytes, properties, icons, the
// system menu, flashing; on a window that never set them, their defaults. And the
// window tree's text, whole or written to a file a piece at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "TestWindow.h"
#include "win32/Menus.h"

namespace {

using namespace coretest;
using WindowKeptState = CoreTest;

constexpr const char* kExtraClass = "CoreTestExtraBytes";

// The size counts only on the first call in the process: after that RegisterClass fails because
// the name is taken, and new windows get the extra bytes of the class already registered.
HWND MakeWindowWithExtraBytes(int bytes) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.cbWndExtra = bytes;
    wc.lpszClassName = kExtraClass;
    RegisterClass(&wc);  // once per process
    return CreateWindowEx(0, kExtraClass, "", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(WindowKeptState, UnsetStateReadsAsItsDefaults) {
    const HWND top = MakeWindow();
    const HWND control = MakeWindow(top, 7);
    // The same defaults must hold for a top-level window and for a child, so both go through the
    // same checks.
    for (const HWND hwnd : {top, control}) {
        SCOPED_TRACE(hwnd == top ? "top-level" : "control");
        EXPECT_EQ(GetProp(hwnd, "Anything"), nullptr);
        EXPECT_EQ(RemoveProp(hwnd, "Anything"), nullptr);
        EXPECT_EQ(SendMessage(hwnd, WM_GETICON, ICON_BIG, 0), 0);
        EXPECT_EQ(SendMessage(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_EQ(GetSystemMenu(hwnd, TRUE), nullptr);  // nothing to revert
        EXPECT_EQ(GetDlgItem(hwnd, 99), nullptr);
        const win32::WindowFlash flash = win32::FlashOf(hwnd);
        EXPECT_FALSE(flash.flashed);
        EXPECT_EQ(flash.flashes, 0);
        // GetWindowLongPtr returns 0 both for a stored zero and on failure, so only the error
        // code, cleared beforehand, tells them apart.
        SetLastError(0);
        EXPECT_EQ(GetWindowLongPtr(hwnd, 0), 0);  // the class has no extra bytes
        EXPECT_NE(GetLastError(), 0u);
    }
    WINDOWPLACEMENT placement{};
    ASSERT_TRUE(GetWindowPlacement(control, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    // MakeWindow places windows at x = 10 with a width of 200, hence 10 and 210; for a child these
    // are the parent's client coordinates.
    EXPECT_EQ(placement.rcNormalPosition.left, 10);
    EXPECT_EQ(placement.rcNormalPosition.right, 210);
    EXPECT_EQ(GetDlgItem(top, 7), control);
}

TEST_F(WindowKeptState, WrittenStateIsReadBackAndRemoved) {
    const HWND top = MakeWindow();
    const HWND control = MakeWindow(top, 7);
    for (const HWND hwnd : {top, control}) {
        SCOPED_TRACE(hwnd == top ? "top-level" : "control");
        const auto icon = reinterpret_cast<LPARAM>(LoadIcon(nullptr, IDI_APPLICATION));
        // WM_SETICON returns the icon it replaces, which is none here. The small and big icons are
        // kept apart, so ICON_BIG still reads 0 below.
        EXPECT_EQ(SendMessage(hwnd, WM_SETICON, ICON_SMALL, icon), 0);
        EXPECT_EQ(SendMessage(hwnd, WM_GETICON, ICON_SMALL, 0), icon);
        EXPECT_EQ(SendMessage(hwnd, WM_GETICON, ICON_BIG, 0), 0);
        EXPECT_TRUE(SetProp(hwnd, "Kept", reinterpret_cast<HANDLE>(5)));
        // Property names match in any case, so the value set as "Kept" is found as "KEPT" and
        // removed as "kept".
        EXPECT_EQ(GetProp(hwnd, "KEPT"), reinterpret_cast<HANDLE>(5));
        EXPECT_EQ(RemoveProp(hwnd, "kept"), reinterpret_cast<HANDLE>(5));
        EXPECT_EQ(GetProp(hwnd, "Kept"), nullptr);
        // Asking with FALSE gives the window its own copy of the system menu, and asking again
        // returns the same handle. TRUE drops that copy and returns null, after which the old
        // handle is no longer a menu.
        const HMENU system = GetSystemMenu(hwnd, FALSE);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(GetSystemMenu(hwnd, FALSE), system);
        EXPECT_EQ(GetSystemMenu(hwnd, TRUE), nullptr);
        EXPECT_EQ(GetMenuItemCount(system), -1);  // reverting destroyed it
    }
}

TEST_F(WindowKeptState, RestoredPlacementFollowsMovesOnlyWhileNormal) {
    const HWND top = MakeWindow();
    const auto normalLeft = [&] {
        WINDOWPLACEMENT placement{};
        GetWindowPlacement(top, &placement);
        return placement.rcNormalPosition.left;
    };
    // The steps run in order on one window, each from the state the last one left. The move while
    // maximized shifts the window to 40 but leaves the restored place at 10, so restoring goes
    // back to 10. The same move while normal changes both, and minimizing and maximizing then keep
    // 40.
    const struct {
        const char* step;
        int show;  // 0: moved to x = 40
        LONG left;
        LONG normal;
    } steps[] = {
        {"maximized", SW_MAXIMIZE, -1, 10},  // rect left is the frame outside the screen
        {"moved while maximized", 0, 40, 10},
        {"restored", SW_RESTORE, 10, 10},
        {"moved while normal", 0, 40, 40},
        {"minimized", SW_MINIMIZE, 0, 40},
        {"maximized from minimized", SW_MAXIMIZE, -1, 40},
        {"restored again", SW_RESTORE, 40, 40},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // 0 stands for a move in this table, and it is also the value of SW_HIDE, so a hiding step
        // can't be written here.
        if (s.show)
            ShowWindow(top, s.show);
        else
            SetWindowPos(top, nullptr, 40, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        RECT now{};
        GetWindowRect(top, &now);
        // A left of -1 in the table means the edge isn't checked; the restored place is checked at
        // every step.
        if (s.left >= 0) {
            EXPECT_EQ(now.left, s.left);
        }
        EXPECT_EQ(normalLeft(), s.normal);
    }
}

TEST_F(WindowKeptState, ExtraBytesStartZeroAndKeepWhatIsWritten) {
    // Room for two values: offsets 0 and sizeof(LONG_PTR) are valid, and twice that size is the
    // first offset past the end.
    const HWND hwnd = MakeWindowWithExtraBytes(2 * static_cast<int>(sizeof(LONG_PTR)));
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 0), 0);
    // The call returns the value it replaces, so this also shows that the second slot started at
    // zero.
    EXPECT_EQ(SetWindowLongPtr(hwnd, sizeof(LONG_PTR), 77), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, sizeof(LONG_PTR)), 77);
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 2 * sizeof(LONG_PTR)), 0);  // past the end
    EXPECT_NE(GetLastError(), 0u);
    DestroyWindow(hwnd);
}

TEST_F(WindowKeptState, TreeWrittenToAFileIsTheWholeDump) {
    const HWND top = MakeWindow();
    // Enough windows that the text is written in several pieces.
    for (int i = 0; i < 400; ++i) {
        const HWND child = MakeWindow(top, 1000 + i);
        SetWindowText(child, ("a control with a long enough text to fill the line " + std::to_string(i)).c_str());
        // Every fiftieth control gets a child of its own, eight in all, so the dump also has a
        // deeper level.
        if (i % 50 == 0) MakeWindow(child, 1);
    }
    const std::string whole = win32test::Dump(top);
    // Makes sure the text really is long; a short dump would not test writing in pieces.
    ASSERT_GT(whole.size(), 40000u);
    // The deleter closes the file on every way out, including a failed ASSERT, and isn't called
    // for a null pointer. Closing a tmpfile also removes it.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    ASSERT_NE(file, nullptr);
    win32test::DumpTo(file.get(), top);
    // One byte more than expected, so that a file that is too long reads as longer and fails the
    // comparison instead of being cut to the right size.
    std::string written(whole.size() + 1, '\0');
    // A stream that was just written must be repositioned before it is read; this also takes it
    // back to the start.
    std::rewind(file.get());
    written.resize(std::fread(written.data(), 1, written.size(), file.get()));
    EXPECT_EQ(written, whole);
    DestroyWindow(top);
}

}  // namespace
