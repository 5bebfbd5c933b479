/*
 * Shows a pop-up menu as a stack of windows, one per open level, and pumps messages until a
 * command is chosen or the menu is dismissed. Run opens the root level, then offers each message
 * to Handle, which passes it to Mouse or Key or leaves it to ProcessMessage. These work on levels_
 * through helpers such as SetHot, Activate and CloseFrom. Choosing or dismissing only sets done_,
 * and the loop ends at its next test. Each window holds a pointer into its Level, so the window
 * must be destroyed before the Level is freed.
 */
#include "MenuTracker.h"

#include <algorithm>

namespace present {

namespace {

constexpr int kSubOverlap = 3;  // a sub-menu overlaps its parent's frame

// Does nothing when the class is already registered, so every tracker can call it.
void RegisterMenuClass() {
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, kMenuClass, &existing)) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kMenuClass;
    RegisterClass(&wc);
}

// The range holds client-area moves, presses, releases and double-clicks. Wheel and non-client
// messages lie outside it and go on to ProcessMessage.
bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }

bool IsButtonDown(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
           msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

// A size-wide, height-high window at the point as the TPM_ flags align it, kept on
// the screen (flipped above or to the left when it would leave it).
POINT Place(POINT at, SIZE size, UINT flags, int flipLeftTo) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    POINT p = at;
    if (flags & TPM_RIGHTALIGN)
        p.x -= size.cx;
    else if (flags & TPM_CENTERALIGN)
        p.x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        p.y -= size.cy;
    else if (flags & TPM_VCENTERALIGN)
        p.y -= size.cy / 2;
    // A root menu passes -1 and is pushed back from the right edge: on a screen 800 wide, a
    // 100-wide menu at 750 moves to 700. A sub-menu goes to the left of its parent instead: with
    // flipLeftTo 603 it starts at 503.
    if (p.x + size.cx > screenWidth) p.x = flipLeftTo >= 0 ? flipLeftTo - size.cx : screenWidth - size.cx;
    if (p.y + size.cy > screenHeight) p.y = std::max<LONG>(0, p.y - size.cy);
    // Clamped last, so a menu larger than the screen still shows its top left corner.
    p.x = std::max<LONG>(p.x, 0);
    p.y = std::max<LONG>(p.y, 0);
    return p;
}

}  // namespace

MenuTracker::MenuTracker(const win32::PopupMenuRequest& request, std::function<void()> onShow)
    : request_(request), onShow_(std::move(onShow)) {
    RegisterMenuClass();
}

MenuTracker::~MenuTracker() { CloseFrom(0); }

UINT MenuTracker::Run() {
    if (!Open(request_.menu, request_.point, request_.flags)) return 0;
    Changed();
    while (!done_) {
        // Tested on every turn, because handling a message may destroy the owner, and Windows
        // destroys owned menu windows with it. The result is then 0 unless something was chosen.
        if (request_.owner && !IsWindow(request_.owner)) break;
        MSG msg{};
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        if (!Handle(msg)) win32::ProcessMessage(msg);
    }
    CloseFrom(0);
    Changed();
    return chosen_;
}

// Adds a level only once its window exists, so after a false return levels_ is unchanged.
bool MenuTracker::Open(HMENU menu, POINT at, UINT flags) {
    if (!IsMenu(menu) || GetMenuItemCount(menu) <= 0) return false;
    auto level = std::make_unique<Level>();
    level->shown.menu = menu;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    level->layout = LayOutMenu(dc, menu);
    SelectObject(dc, old);
    DeleteDC(dc);
    int flipLeftTo = -1;
    if (!levels_.empty()) {
        // The new level is pushed at the end, so levels_.back() is still its parent here.
        RECT parent{};
        GetWindowRect(levels_.back()->window, &parent);
        flipLeftTo = parent.left + kSubOverlap;
    }
    const POINT p = Place(at, level->layout.size, flags, flipLeftTo);
    level->window =
        CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuClass, "", WS_POPUP, p.x, p.y,
                       level->layout.size.cx, level->layout.size.cy, request_.owner, nullptr, nullptr, nullptr);
    if (!level->window) return false;
    // Set before the window is shown, so the pointer is there for the first paint. The Level lives
    // on the heap, so its address survives a reallocation of levels_.
    SetWindowLongPtr(level->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&level->shown));
    ShowWindow(level->window, SW_SHOWNOACTIVATE);
    levels_.push_back(std::move(level));
    return true;
}

void MenuTracker::OpenSubOf(std::size_t level, bool selectFirst) {
    // Closing everything deeper first makes this level the last one, which Open takes as the
    // parent and Step later relies on.
    CloseFrom(level + 1);
    const Level& parent = *levels_[level];
    if (parent.shown.hot < 0) return;
    const MenuItemBox& item = parent.layout.items[static_cast<std::size_t>(parent.shown.hot)];
    if (!item.sub || !item.Choosable()) return;
    POINT at{item.box.right, item.box.top};
    ClientToScreen(parent.window, &at);
    at.x += kSubOverlap;
    at.y -= kSubOverlap;
    if (!Open(item.sub, at, 0)) return;
    if (selectFirst) Step(+1);
    Changed();
}

// Closes the deepest level first. A window may already be gone with its owner, hence the IsWindow
// test.
void MenuTracker::CloseFrom(std::size_t level) {
    while (levels_.size() > level) {
        if (IsWindow(levels_.back()->window)) DestroyWindow(levels_.back()->window);
        levels_.pop_back();
    }
}

void MenuTracker::SetHot(std::size_t level, int index) {
    Level& l = *levels_[level];
    if (l.shown.hot == index) return;
    l.shown.hot = index;
    InvalidateRect(l.window, nullptr, TRUE);
    Changed();
}

void MenuTracker::Activate(std::size_t level, int index, bool byKey) {
    if (index < 0) return;
    const MenuItemBox& item = levels_[level]->layout.items[static_cast<std::size_t>(index)];
    if (!item.Choosable()) return;
    // Must come before OpenSubOf, which finds the sub-menu through the parent's hot item.
    SetHot(level, index);
    if (item.sub) {
        OpenSubOf(level, byKey);
        return;
    }
    chosen_ = item.id;
    done_ = true;
}

bool MenuTracker::Handle(const MSG& msg) {
    if (IsMouseMessage(msg.message)) {
        Mouse(msg);
        return true;
    }
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: Key(static_cast<UINT>(msg.wParam)); return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR: return true;
        default: return false;
    }
}

void MenuTracker::Mouse(const MSG& msg) {
    const auto on = std::find_if(levels_.begin(), levels_.end(), [&](const auto& l) { return l->window == msg.hwnd; });
    if (on == levels_.end()) {
        if (IsButtonDown(msg.message)) done_ = true;  // a press elsewhere dismisses the menu
        return;
    }
    // Opening and closing levels below moves the vector, never a level.
    const std::size_t level = static_cast<std::size_t>(on - levels_.begin());
    const Level& l = **on;
    const POINT client{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
    const int index = MenuItemAt(l.layout, client);
    if (index < 0) return;
    const MenuItemBox& item = l.layout.items[static_cast<std::size_t>(index)];
    switch (msg.message) {
        case WM_MOUSEMOVE:
            // Without this test every small move over an item would close and reopen its sub-menu.
            if (index == l.shown.hot && levels_.size() > level + 1) return;
            SetHot(level, item.separator ? -1 : index);
            if (item.sub)
                OpenSubOf(level, false);
            else
                CloseFrom(level + 1);
            break;
        case WM_LBUTTONUP: Activate(level, index, false); break;
        case WM_RBUTTONUP:
            if (request_.flags & TPM_RIGHTBUTTON) Activate(level, index, false);
            break;
        default: break;
    }
}

// Moves the highlight in the deepest level, wrapping at both ends and skipping separators but not
// disabled items. With 4 items, down from 3 gives (3 + 1 + 4) % 4 = 0, and up with nothing hot
// gives 3. Counting the tries ends the search in a menu of separators only.
void MenuTracker::Step(int direction) {
    Level& l = *levels_.back();
    const int count = static_cast<int>(l.layout.items.size());
    int i = l.shown.hot;
    for (int tries = 0; tries < count; ++tries) {
        i = i < 0 ? (direction > 0 ? 0 : count - 1) : (i + direction + count) % count;
        if (!l.layout.items[static_cast<std::size_t>(i)].separator) {
            SetHot(levels_.size() - 1, i);
            return;
        }
    }
}

void MenuTracker::Key(UINT vk) {
    // Needs at least one open level: Run opens the root before its loop, and the keys below never
    // close level 0.
    const std::size_t deepest = levels_.size() - 1;
    Level& l = *levels_[deepest];
    switch (vk) {
        case VK_UP: Step(-1); break;
        case VK_DOWN: Step(+1); break;
        case VK_RIGHT:
            if (l.shown.hot >= 0 && l.layout.items[static_cast<std::size_t>(l.shown.hot)].sub)
                Activate(deepest, l.shown.hot, true);
            break;
        case VK_LEFT:
        case VK_ESCAPE:
            if (deepest > 0) {
                CloseFrom(deepest);
                Changed();
            } else if (vk == VK_ESCAPE) {
                done_ = true;
            }
            break;
        case VK_MENU:
        case VK_F10: done_ = true; break;
        case VK_RETURN: Activate(deepest, l.shown.hot, true); break;
        default: {
            const int index = MenuItemWithMnemonic(l.layout, vk, l.shown.hot);
            if (index < 0) break;
            // A letter that marks several items only moves between them.
            if (MenuItemWithMnemonic(l.layout, vk, index) != index)
                SetHot(deepest, index);
            else
                Activate(deepest, index, true);
            break;
        }
    }
}

void MenuTracker::Changed() {
    if (onShow_) onShow_();
}

}  // namespace present
