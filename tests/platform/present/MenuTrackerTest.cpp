// Pop-up menus on screen: the mouse and the keys choose as in Windows, grey items
// and separators cannot be chosen, a press elsewhere dismisses, and the menu is
// drawn with its highlight, check marks and sub-menus.

#include <algorithm>
#include <vector>

#include "MenuLayout.h"
#include "ScreenHostFixture.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Canvas.h"
#include "TestImages.h"

// Named, so that its short control ids stay apart from other files' in a unity batch.
namespace menu_tracker_test {
namespace {

// The ids start at 100 because TrackPopupMenu with TPM_RETURNCMD returns 0 when nothing was
// chosen; no command may have that value.
enum Command : UINT { kOpen = 100, kSave, kGrey, kChecked, kRecentA, kRecentB };

// Open, Save, ----, Grey (grayed), Checked (checked), Recent > (A, B)
HMENU MakeMenu() {
    // Attached with MF_POPUP, the sub-menu belongs to the menu, and DestroyMenu on the menu frees
    // both. The tests address items by position, separator included: Open is 0, the separator 2,
    // Grey 3, Checked 4 and Recent 5.
    HMENU recent = CreatePopupMenu();
    AppendMenu(recent, MF_STRING, kRecentA, "run&A.txt");
    AppendMenu(recent, MF_STRING, kRecentB, "run&B.txt");
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, kOpen, "&Open...\tCtrl+O");
    AppendMenu(menu, MF_STRING, kSave, "&Save");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | MF_GRAYED, kGrey, "&Grey");
    AppendMenu(menu, MF_STRING | MF_CHECKED, kChecked, "&Checked");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent");
    return menu;
}

// The shown menu windows, the first opened first.
std::vector<HWND> MenuWindows() {
    std::vector<HWND> found;
    // The callback captures nothing, as a plain function pointer requires, so the vector travels
    // through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM p) {
            char cls[16] = {};
            GetClassName(h, cls, sizeof cls);
            if (std::string(cls) == present::kMenuClass && IsWindowVisible(h))
                reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    // The enumeration promises no order of opening. A sub-menu opens to the right of its parent,
    // so sorting by the left edge puts the parent first.
    std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return found;
}

// Lays the menu out anew, with the menu font, from the record the window keeps in its user data.
// This works only while the menu is shown, so the tests call it from within onScreen.
present::MenuLayout LayoutOf(HWND window) {
    const auto* shown = reinterpret_cast<const present::ShownMenu*>(GetWindowLongPtr(window, GWLP_USERDATA));
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, present::MenuFont());
    present::MenuLayout layout = present::LayOutMenu(dc, shown->menu);
    DeleteDC(dc);
    return layout;
}

// The middle of an item, in the menu window's own coordinates, packed as a mouse message carries
// it.
LPARAM ItemPoint(HWND window, int index) {
    const RECT box = LayoutOf(window).items[static_cast<std::size_t>(index)].box;
    return MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// One user action, posted as the display would.
struct Action {
    enum Kind { Key, MoveTo, ClickOn, PressOutside } kind;
    int value;  // the virtual key or the item index
};

class MenuTrackerTest : public presenttest::ScreenHostFixture {
protected:
    void SetUp() override {
        ScreenHostFixture::SetUp();
        owner = CreateWindowEx(0, "Static", "Owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
        menu = MakeMenu();
    }
    // Destroys the menu before the fixture takes down the rest; the sub-menu goes with it.
    void TearDown() override {
        DestroyMenu(menu);
        ScreenHostFixture::TearDown();
    }

    // Posts the actions once the menu is up, then lets the menu loop take them.
    UINT Track(const std::vector<Action>& actions, UINT flags = TPM_RETURNCMD) {
        // TrackPopupMenu does not return until the menu closes, so the input has to come from
        // onScreen, which runs while the menu is up. It can run more than once, and this flag
        // keeps the actions from being posted again.
        bool posted = false;
        onScreen = [&] {
            const std::vector<HWND> windows = MenuWindows();
            if (posted || windows.empty()) return;
            posted = true;
            for (const Action& a : actions) {
                switch (a.kind) {
                    case Action::Key:
                        // Keys go to the owner, not to the menu window: the menu loop has to take
                        // them from there. Mouse actions go to the first menu window, so the cases
                        // reach sub-menu items by keys only.
                        PostMessage(owner, WM_KEYDOWN, static_cast<WPARAM>(a.value), 1);
                        PostMessage(owner, WM_KEYUP, static_cast<WPARAM>(a.value), 1);
                        break;
                    case Action::MoveTo:
                        PostMessage(windows[0], WM_MOUSEMOVE, 0, ItemPoint(windows[0], a.value));
                        break;
                    case Action::ClickOn:
                        PostMessage(windows[0], WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(windows[0], a.value));
                        PostMessage(windows[0], WM_LBUTTONUP, 0, ItemPoint(windows[0], a.value));
                        break;
                    // The owner stands at 100, 100, so this is 105, 105 on the screen, outside the
                    // menu, which opens at 120, 120.
                    case Action::PressOutside: PostMessage(owner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); break;
                }
            }
        };
        const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, flags, 120, 120, 0, owner, nullptr));
        // The hook refers to this call's locals and must not outlive it.
        onScreen = nullptr;
        return chosen;
    }

    HWND owner = nullptr;
    HMENU menu = nullptr;
};

TEST_F(MenuTrackerTest, MouseAndKeysChooseAsInWindows) {
    // No item is highlighted at first: Down goes to Open, and Up wraps to Recent. Right opens the
    // sub-menu with its first item highlighted, so one Down leads to B. Clicks on the separator
    // and on Grey leave the menu open, which the keys after them rely on: 'O' still chooses Open,
    // and Esc is needed to close after Grey.
    struct Case {
        const char* what;
        std::vector<Action> actions;
        UINT chosen;
    } cases[] = {
        {"click an item", {{Action::MoveTo, 1}, {Action::ClickOn, 1}}, kSave},
        {"down twice skips nothing before the separator",
         {{Action::Key, VK_DOWN}, {Action::Key, VK_DOWN}, {Action::Key, VK_RETURN}},
         kSave},
        {"up wraps to the last item and right opens it",
         {{Action::Key, VK_UP}, {Action::Key, VK_RIGHT}, {Action::Key, VK_DOWN}, {Action::Key, VK_RETURN}},
         kRecentB},
        {"a mnemonic chooses", {{Action::Key, 'S'}}, kSave},
        {"a mnemonic opens a sub-menu, another chooses there", {{Action::Key, 'R'}, {Action::Key, 'A'}}, kRecentA},
        {"a grey item is not chosen", {{Action::ClickOn, 3}, {Action::Key, 'G'}, {Action::Key, VK_ESCAPE}}, 0},
        {"a click on the separator is not a choice", {{Action::ClickOn, 2}, {Action::Key, 'O'}}, kOpen},
        {"Esc closes the sub-menu first", {{Action::Key, 'R'}, {Action::Key, VK_ESCAPE}, {Action::Key, 'C'}}, kChecked},
        {"a press elsewhere dismisses", {{Action::PressOutside, 0}, {Action::Key, 'S'}}, 0},
        {"Alt dismisses", {{Action::Key, VK_MENU}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Track(c.actions), c.chosen);
        EXPECT_TRUE(MenuWindows().empty()) << "the menu closed";
        win32test::Pump();  // what the loop left: the keys after a dismissal
    }
}

TEST_F(MenuTrackerTest, WithoutReturnCmdTheChoiceReachesTheOwnerAsACommand) {
    std::vector<WPARAM> commands;
    win32::SetMessageFilter([&](MSG& m) {
        if (m.message == WM_COMMAND && m.hwnd == owner) commands.push_back(m.wParam);
        return false;
    });
    // Without TPM_RETURNCMD the result only tells success, not the item, and the choice arrives as
    // a message. The pump below lets the filter see it if it is still queued.
    EXPECT_TRUE(Track({{Action::Key, 'S'}}, 0));
    win32test::Pump();
    win32::SetMessageFilter({});
    EXPECT_EQ(commands, std::vector<WPARAM>{kSave});
}

TEST_F(MenuTrackerTest, TheMenuIsDrawnWithHighlightCheckMarkAndOpenSubMenu) {
    win32::Canvas main, sub;
    RECT hot{}, checked{}, subRect{};
    bool opening = false;
    // Works in two stages. With one window up it posts 'R' once, to open the sub-menu. With two up
    // it draws both, notes the rectangles and posts Esc twice, once for each menu. The width of
    // the sub-menu's picture shows that the second stage is done.
    onScreen = [&] {
        const std::vector<HWND> windows = MenuWindows();
        if (windows.size() == 1 && !opening) {
            opening = true;
            PostMessage(owner, WM_KEYDOWN, 'R', 1);
            return;
        }
        if (windows.size() != 2 || sub.Width() != 0) return;
        main = present::RenderWindow(windows[0]);
        sub = present::RenderWindow(windows[1]);
        const present::MenuLayout layout = LayoutOf(windows[0]);
        hot = layout.items[5].box;
        checked = layout.items[4].box;
        GetWindowRect(windows[1], &subRect);
        PostMessage(owner, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessage(owner, WM_KEYDOWN, VK_ESCAPE, 1);
    };
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 120, 120, 0, owner, nullptr), 0);
    // An empty picture means that the sub-menu was not drawn, and the checks below would have
    // nothing to look at.
    ASSERT_GT(sub.Width(), 0);
    EXPECT_TRUE(present::SavePng(main, fenlo_test::ImagePath("present_popup_menu.png")));
    EXPECT_TRUE(present::SavePng(sub, fenlo_test::ImagePath("present_popup_submenu.png")));
    // The open item is highlighted; the checked one has a mark in its check column.
    EXPECT_GT(win32::CountPixels(main, hot, GetSysColor(COLOR_HIGHLIGHT)), (hot.right - hot.left) * 4);
    // Only the 17 pixels at the left of the item are counted, so that the label, drawn in the same
    // colour, cannot pass for the check mark.
    const RECT column{checked.left, checked.top, checked.left + 17, checked.bottom};
    EXPECT_GT(win32::CountPixels(main, column, GetSysColor(COLOR_MENUTEXT)), 8);
    // The sub-menu opens beside its item.
    EXPECT_GE(subRect.left, 120 + main.Width() - 6);
    // The item's box is relative to the menu window, which opened at 120, hence the sum.
    EXPECT_LE(subRect.top, 120 + hot.top);
}

TEST_F(MenuTrackerTest, AMenuNearTheScreensCornerStaysOnTheScreen) {
    RECT shown{};
    onScreen = [&] {
        const std::vector<HWND> windows = MenuWindows();
        // The right edge stays 0 until the rectangle has been read, so Esc is posted once.
        if (windows.empty() || shown.right) return;
        GetWindowRect(windows[0], &shown);
        PostMessage(owner, WM_KEYDOWN, VK_ESCAPE, 1);
    };
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // Five pixels from the corner there is no room to the right or below, so the menu has to move
    // to stay on the screen.
    TrackPopupMenu(menu, TPM_RETURNCMD, width - 5, height - 5, 0, owner, nullptr);
    EXPECT_LE(shown.right, width);
    EXPECT_LE(shown.bottom, height);
    // A rectangle that was not filled in would pass the two checks above with its zeros; this one
    // makes sure that a menu was shown.
    EXPECT_GT(shown.right - shown.left, 20);
}

}  // namespace
}  // namespace menu_tracker_test
