#include "InputRouter.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ControlScroll.h"
#include "ShownGeometry.h"
#include "win32/ModalExemption.h"
#include "win32/UserInput.h"

namespace present {

namespace {

constexpr UINT kRelayKeyState = WM_APP + 0x200;  // wParam vk, lParam down
constexpr UINT kRelayChar = WM_APP + 0x201;      // wParam target, lParam MAKELPARAM(character, system)
constexpr int kDoubleClickSlop = 4;              // pixels

bool Visible(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// Whether hwnd and its parents up to top are enabled.
bool EnabledUpTo(HWND top, HWND hwnd) {
    for (HWND w = hwnd; w && w != top; w = GetParent(w))
        if (!IsWindowEnabled(w)) return false;
    return true;
}

// As Windows' hit test: the mouse passes by a disabled child (its parent gets the
// press, so a dialog can offer a menu over a greyed field) and through one that
// answers HTTRANSPARENT (plain statics such as pictures, group boxes).
bool TakesMouseAt(HWND child, POINT screen) {
    const RECT shown = ShownWindowRect(child);
    return Visible(child) && IsWindowEnabled(child) && PtInRect(&shown, screen) &&
           SendMessage(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTTRANSPARENT;
}

HWND Deepest(HWND hwnd, POINT screen) {
    POINT client = screen;
    ScreenToClient(hwnd, &client);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    if (!PtInRect(&rc, client)) return hwnd;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (TakesMouseAt(child, screen)) return Deepest(child, screen);
    return hwnd;
}

UINT Message(MouseButton b, int kind) {  // kind 0 down, 1 up, 2 double
    static constexpr UINT kMessages[3][3] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
                                             {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
                                             {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}};
    return kMessages[static_cast<int>(b)][kind];
}

UINT Flag(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return MK_LBUTTON;
        case MouseButton::Right: return MK_RBUTTON;
        default: return MK_MBUTTON;
    }
}

bool WantsDoubleClicks(HWND hwnd) { return (GetClassLongPtr(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0; }

// The bar of hwnd or one of its ancestors (up to top) under a screen point.
struct BarHit {
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    ScrollBarLayout layout;  // client coordinates of hwnd
    POINT client{};
};

std::optional<BarHit> ScrollBarAt(HWND top, POINT screen) {
    for (HWND w = InputRouter::HitTest(top, screen); w; w = w == top ? nullptr : GetParent(w)) {
        for (int bar : {SB_VERT, SB_HORZ}) {
            const RECT rect = ScrollBarRect(w, bar);
            POINT client = screen;
            ScreenToClient(w, &client);
            if (!PtInRect(&rect, client)) continue;
            return BarHit{w, bar, LayOutScrollBar(rect, bar == SB_VERT, ScrollBarOf(w, bar).range), client};
        }
    }
    return std::nullopt;
}

constexpr int kWheelLines = 3;  // per notch

// The request a press on a part of a scroll bar makes; -1 for none.
int ScrollCode(ScrollPart part) {
    switch (part) {
        case ScrollPart::LineBack: return SB_LINEUP;
        case ScrollPart::LineForward: return SB_LINEDOWN;
        case ScrollPart::PageBack: return SB_PAGEUP;
        case ScrollPart::PageForward: return SB_PAGEDOWN;
        default: return -1;
    }
}

// Under the point of a top-level window that a modal window holds: the one button
// the modal rule exempts (win32/ModalExemption.h), else null.
HWND ExemptTarget(HWND top, POINT screen) {
    const HWND hit = InputRouter::HitTest(top, screen);
    return hit && hit != top && win32::IsExemptFromModal(hit) ? hit : nullptr;
}

void ScrollDroppedList(HWND combo, const DroppedList& list, int top) {
    if (top == list.top) return;
    SendMessage(combo, CB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    InvalidateRect(combo, nullptr, FALSE);  // the list is drawn with the combo
}

}  // namespace

bool InputRouter::Relay(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kRelayKeyState) {
        win32::ReportKeyState(static_cast<int>(wParam), lParam != 0);
        return true;
    }
    if (msg == kRelayChar) {
        win32::ReportTypedCharacter(reinterpret_cast<HWND>(wParam), static_cast<char>(LOWORD(lParam)),
                                    HIWORD(lParam) != 0);
        return true;
    }
    return false;
}

void InputRouter::SetKey(int vk, bool down) { PostMessage(relay_, kRelayKeyState, static_cast<WPARAM>(vk), down); }

HWND InputRouter::HitTest(HWND top, POINT screen) {
    RECT shown = ShownWindowRect(top);
    if (!Visible(top) || !PtInRect(&shown, screen)) return nullptr;
    return Deepest(top, screen);
}

HWND InputRouter::MouseTarget(HWND top, POINT screen) const {
    if (HWND capture = GetCapture()) return capture;
    return HitTest(top, screen);
}

WPARAM InputRouter::ButtonFlags(Modifiers mods) const {
    return held_ | (mods.shift ? MK_SHIFT : 0u) | (mods.control ? MK_CONTROL : 0u);
}

void InputRouter::PostMouse(HWND target, UINT msg, POINT screen, WPARAM flags) {
    POINT client = screen;
    ScreenToClient(target, &client);
    SetCursorPos(screen.x, screen.y);
    PostMessage(target, msg, flags, MAKELPARAM(client.x, client.y));
}

// A press inside an open combo list picks that item or, on its scroll bar, scrolls
// it; a press anywhere else closes the list without a choice (unless it is on the
// combo itself, which toggles it).
bool InputRouter::PickInOpenCombo(HWND top, POINT screen) {
    for (HWND combo : OpenCombos(top)) {
        const DroppedList list = ShownDroppedList(combo);
        if (PtInRect(&list.bar, screen)) {
            const ScrollBarLayout layout = LayOutScrollBar(list.bar, true, list.Range());
            ScrollDroppedList(combo, list, ScrollPosAfter(list.Range(), ScrollCode(ScrollPartAt(layout, screen)), 0));
            return true;
        }
        if (PtInRect(&list.rect, screen)) {
            const int index = list.top + (screen.y - list.rect.top - 1) / list.itemHeight;
            if (index >= 0 && index < list.count) win32::PickOpenComboItem(combo, index);
            return true;
        }
        HWND hit = HitTest(top, screen);
        if (hit != combo && !IsChild(combo, hit)) win32::CancelOpenComboList(combo);
    }
    return false;
}

void InputRouter::Press(HWND top, POINT screen, MouseButton button, Modifiers mods, std::uint64_t time_ms) {
    // A window a modal window holds takes a press only on its exempt button, and
    // stays inactive: the modal window keeps the keys.
    const bool held = !IsWindowEnabled(top);
    const HWND exempt = held ? ExemptTarget(top, screen) : nullptr;
    if (held && !exempt) {
        MessageBeep(MB_OK);
        return;
    }
    // Menus and other WS_EX_NOACTIVATE pop-ups leave the active window as it is.
    if (!held && GetActiveWindow() != top && !(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE))
        SetActiveWindow(top);
    SetModifierKeys(mods);
    if (!held && button == MouseButton::Left && (PickInOpenCombo(top, screen) || PressOnScrollBar(top, screen))) return;
    HWND target = held ? exempt : MouseTarget(top, screen);
    if (!target || !IsWindowEnabled(target)) return;
    const bool isDouble = !lastWasDouble_ && target == lastTarget_ && button == lastButton_ &&
                          time_ms - lastTime_ms_ <= GetDoubleClickTime() &&
                          std::abs(screen.x - lastPoint_.x) <= kDoubleClickSlop &&
                          std::abs(screen.y - lastPoint_.y) <= kDoubleClickSlop && WantsDoubleClicks(target);
    held_ |= Flag(button);
    SetKey(button == MouseButton::Left ? VK_LBUTTON : button == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON, true);
    PostMouse(target, Message(button, isDouble ? 2 : 0), screen, ButtonFlags(mods));
    lastTarget_ = target;
    lastButton_ = button;
    lastPoint_ = screen;
    lastTime_ms_ = time_ms;
    lastWasDouble_ = isDouble;
}

void InputRouter::Release(HWND top, POINT screen, MouseButton button, Modifiers mods) {
    held_ &= ~Flag(button);
    SetKey(button == MouseButton::Left ? VK_LBUTTON : button == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON, false);
    if (button == MouseButton::Left && drag_.hwnd) {
        DragThumb(screen, true);
        return;
    }
    HWND target = IsWindowEnabled(top) ? MouseTarget(top, screen) : ExemptTarget(top, screen);
    if (!target || !IsWindowEnabled(target)) return;
    PostMouse(target, Message(button, 1), screen, ButtonFlags(mods));
}

void InputRouter::Move(HWND top, POINT screen, Modifiers mods) {
    if (drag_.hwnd) {
        DragThumb(screen, false);
        return;
    }
    if (!IsWindowEnabled(top)) return;
    HWND target = MouseTarget(top, screen);
    if (!target || !IsWindowEnabled(target)) return;
    PostMouse(target, WM_MOUSEMOVE, screen, ButtonFlags(mods));
}

void InputRouter::Wheel(HWND top, POINT screen, int delta, Modifiers mods) {
    if (!IsWindowEnabled(top)) return;
    const int lines = std::max(kWheelLines * std::abs(delta) / kWheelDelta, 1);
    // An open list takes the wheel, as it has the mouse captured on Windows.
    if (const std::vector<HWND> open = OpenCombos(top); !open.empty()) {
        const DroppedList list = ShownDroppedList(open.front());
        ScrollDroppedList(open.front(), list, list.Range().Clamp(list.top + (delta > 0 ? -lines : lines)));
        return;
    }
    HWND target = GetFocus();
    if (!target || (target != top && !IsChild(top, target))) target = MouseTarget(top, screen);
    if (!target) return;
    // The built-in lists scroll themselves, as Windows' do; others get the message.
    if (ScrollsItsContent(target) && ScrollBarOf(target, SB_VERT).enabled) {
        for (int i = 0; i < lines; ++i) ScrollByUser(target, SB_VERT, delta > 0 ? SB_LINEUP : SB_LINEDOWN);
        return;
    }
    PostMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(ButtonFlags(mods), static_cast<WORD>(static_cast<SHORT>(delta))),
                MAKELPARAM(screen.x, screen.y));
}

// A press on an arrow or the track scrolls a line or a page; one on the thumb
// starts a drag that Move and Release carry on.
bool InputRouter::PressOnScrollBar(HWND top, POINT screen) {
    const std::optional<BarHit> hit = ScrollBarAt(top, screen);
    if (!hit) return false;
    if (!IsWindowEnabled(hit->hwnd) || !ScrollBarOf(hit->hwnd, hit->bar).enabled) return true;
    const ScrollPart part = ScrollPartAt(hit->layout, hit->client);
    if (part == ScrollPart::Thumb) {
        const bool vertical = hit->bar == SB_VERT;
        drag_ = ThumbDrag{hit->hwnd, hit->bar,
                          vertical ? hit->client.y - hit->layout.thumb.top : hit->client.x - hit->layout.thumb.left,
                          ScrollBarOf(hit->hwnd, hit->bar).range.pos};
        return true;
    }
    const int code = ScrollCode(part);
    if (code < 0) return true;
    ScrollByUser(hit->hwnd, hit->bar, code);
    if (IsWindow(hit->hwnd)) ScrollByUser(hit->hwnd, hit->bar, SB_ENDSCROLL);
    return true;
}

void InputRouter::DragThumb(POINT screen, bool release) {
    const ThumbDrag drag = drag_;
    if (release) drag_ = ThumbDrag{};
    if (!IsWindow(drag.hwnd)) {
        drag_ = ThumbDrag{};
        return;
    }
    const ScrollBarInfo info = ScrollBarOf(drag.hwnd, drag.bar);
    const bool vertical = drag.bar == SB_VERT;
    const ScrollBarLayout layout = LayOutScrollBar(ScrollBarRect(drag.hwnd, drag.bar), vertical, info.range);
    POINT client = screen;
    ScreenToClient(drag.hwnd, &client);
    const int pos = ScrollPosForThumbAt(layout, info.range, (vertical ? client.y : client.x) - drag.grab);
    if (!release) {
        if (pos != drag.pos) ScrollByUser(drag.hwnd, drag.bar, SB_THUMBTRACK, pos);
        drag_.pos = pos;
        return;
    }
    ScrollByUser(drag.hwnd, drag.bar, SB_THUMBPOSITION, pos);
    if (IsWindow(drag.hwnd)) ScrollByUser(drag.hwnd, drag.bar, SB_ENDSCROLL);
}

void InputRouter::SetModifierKeys(Modifiers mods) {
    SetKey(VK_SHIFT, mods.shift);
    SetKey(VK_CONTROL, mods.control);
    SetKey(VK_MENU, mods.alt);
}

void InputRouter::Key(HWND top, const KeyStroke& key, bool down, Modifiers mods) {
    if (key.vk == 0) return;
    SetModifierKeys(mods);
    SetKey(static_cast<int>(key.vk), down);
    const UINT modifiers =
        (mods.alt ? MOD_ALT : 0u) | (mods.control ? MOD_CONTROL : 0u) | (mods.shift ? MOD_SHIFT : 0u);
    // A hot key belongs to the whole system: it acts even over a window a modal box
    // has disabled.
    if (down && win32::ReportHotKey(key.vk, modifiers)) {
        hotKeysDown_.push_back(key.vk);
        return;
    }
    if (!down && std::erase(hotKeysDown_, key.vk) > 0) return;
    if (!IsWindowEnabled(top)) return;
    // A disabled window takes no keys: they go to the window itself, as with no focus.
    HWND target = GetFocus();
    if (!target || (target != top && !IsChild(top, target)) || !EnabledUpTo(top, target)) target = top;
    // With Alt (and without Ctrl) keys are system keys, as menus and mnemonics expect;
    // so is Alt's own press, which a display reports before it counts Alt as held.
    const bool system = (mods.alt || key.vk == VK_MENU) && !mods.control;
    const LPARAM flags = 1 | (system ? (1L << 29) : 0) | (down ? 0 : (1L << 30) | (1L << 31));
    PostMessage(target, down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP), key.vk,
                flags);
    if (down && key.typed)
        PostMessage(relay_, kRelayChar, reinterpret_cast<WPARAM>(target),
                    MAKELPARAM(static_cast<unsigned char>(key.typed), system));
}

}  // namespace present
