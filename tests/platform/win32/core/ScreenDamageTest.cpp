// Screen damage: what changes on a window marks that part of its top-level window,
// and the thread's watcher is painted after the windows themselves.
#include <gtest/gtest.h>

#include <functional>

#include "TestWindow.h"

namespace {

using namespace coretest;
using ScreenDamage = CoreTest;

RECT ScreenRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// Paints whatever is pending and forgets the damage so far.
void Settle(HWND top) {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    // Taken after the painting, so that damage caused by the painting itself is dropped too.
    win32::TakeDamage(top);
}

// The cases share one child and run in table order, each starting where the one before left it: it
// is hidden, moved while hidden, shown, moved again and finally destroyed. A new case must fit
// that chain, and nothing that uses the child can follow the last one.
TEST_F(ScreenDamage, EachKindOfChangeDamagesWhereTheWindowIsAndWas) {
    const HWND top = MakeWindow();
    const HWND child = MakeWindow(top, 7);
    SetWindowPos(child, nullptr, 5, 5, 40, 20, SWP_NOZORDER);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<RECT()> expected;  // screen coordinates, read after the change
    };
    // The child's screen rectangle as it was before a change. The changes that hide, move or
    // destroy the child fill it in, because the old place can't be read from the window
    // afterwards.
    RECT before{};
    const Case cases[] = {
        {"invalidated part",
         [&] {
             // The braced list's array lives until the end of the full expression, so the pointer
             // stays valid for the call. The rectangle is in client coordinates, which is why the
             // expected one is shifted by the client origin on the screen.
             InvalidateRect(child, std::data({RECT{1, 2, 3, 4}}), FALSE);
         },
         [&] {
             POINT o{0, 0};
             ClientToScreen(child, &o);
             return RECT{o.x + 1, o.y + 2, o.x + 3, o.y + 4};
         }},
        {"new text", [&] { SetWindowText(child, "moved"); }, [&] { return ScreenRectOf(child); }},
        {"drawn through a window DC",
         [&] {
             const HDC dc = GetDC(child);
             SetPixel(dc, 1, 1, RGB(1, 2, 3));
             ReleaseDC(child, dc);
         },
         [&] { return ScreenRectOf(child); }},
        {"a window DC only read from",
         [&] {
             const HDC dc = GetDC(child);
             static_cast<void>(GetPixel(dc, 1, 1));
             ReleaseDC(child, dc);
         },
         [] { return RECT{}; }},
        {"focus", [&] { SetFocus(child); }, [&] { return ScreenRectOf(child); }},
        {"hidden",
         [&] {
             before = ScreenRectOf(child);
             ShowWindow(child, SW_HIDE);
         },
         [&] { return before; }},
        {"moved while hidden", [&] { SetWindowPos(child, nullptr, 50, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         [] { return RECT{}; }},
        {"shown", [&] { ShowWindow(child, SW_SHOW); }, [&] { return ScreenRectOf(child); }},
        {"moved",
         [&] {
             before = ScreenRectOf(child);
             SetWindowPos(child, nullptr, 60, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         },
         [&] {
             // Both places must be redrawn. The child is 40 wide and goes from x = 50 to x = 60 in
             // its parent, so the union spans 50 to 100 there.
             RECT both{}, now = ScreenRectOf(child);
             UnionRect(&both, &before, &now);
             return both;
         }},
        {"destroyed",
         [&] {
             before = ScreenRectOf(child);
             DestroyWindow(child);
         },
         [&] { return before; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settle(top);
        c.change();
        // Worked out only now, since the lambdas read the window's place after the change or the
        // rectangle that the change saved.
        const RECT expected = c.expected();
        const RECT damage = win32::TakeDamage(top);
        // An empty expected rectangle means that the change must cause no damage at all.
        if (IsRectEmpty(&expected)) {
            EXPECT_TRUE(IsRectEmpty(&damage));
            continue;
        }
        RECT inside{};
        // The damage may be larger than expected but must cover it: the intersection equals the
        // expected rectangle only when that lies wholly inside the damage.
        IntersectRect(&inside, &damage, &expected);
        EXPECT_TRUE(EqualRect(&inside, &expected))
            << "damage " << damage.left << "," << damage.top << " " << damage.right << "," << damage.bottom;
        EXPECT_TRUE(IsRectEmpty(std::data({win32::TakeDamage(top)})));  // taken once
    }
}

TEST_F(ScreenDamage, TheWatcherIsPaintedAfterTheWindowsAndOnlyWhenSomethingChanged) {
    const HWND top = MakeWindow();
    const HWND watcher = MakeWindow(nullptr, 0, 0);  // hidden, as a presenter's is
    // Settled before the watcher is set, so that no damage from creating the windows is left to
    // wake it.
    Settle(top);
    win32::SetDamageWatcher(watcher);
    TheJournal().Clear();
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_TRUE(TheJournal().Of(WM_PAINT).empty()) << "woken while nothing changed";

    InvalidateRect(top, nullptr, FALSE);
    PostMessage(top, WM_APP, 0, 0);
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    const std::vector<Received> painted = TheJournal().Of(WM_PAINT);
    // One paint each: the top-level window first, then the watcher, which is painted although it
    // is hidden. The posted WM_APP doesn't appear because only WM_PAINT is picked from the
    // journal.
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].hwnd, top);
    EXPECT_EQ(painted[1].hwnd, watcher);
    win32::SetDamageWatcher(nullptr);
}

}  // namespace
