// Keyboard navigation in dialogs: tab order, groups, Enter and Esc.
#include <algorithm>

#include "Core.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Input.h"
#include "win32/MessageQueue.h"

using namespace win32::core;

namespace {

// Must be called with the core mutex held. The children of p in tab order.
std::vector<HWND> TabSequenceLocked(const WindowObject& p) {
    // Without an explicit order, the tab order is the order of the children.
    if (p.Rare().tabOrder.empty()) return p.children;
    std::vector<HWND> order;
    // Listed handles that aren't children of p are dropped, and children the list leaves out
    // follow at the end. With children A, B, C and the list C, X the result is C, A, B.
    for (HWND h : p.Rare().tabOrder)
        if (std::ranges::find(p.children, h) != p.children.end()) order.push_back(h);
    for (HWND h : p.children)
        if (std::ranges::find(order, h) == order.end()) order.push_back(h);
    return order;
}

// Must be called with the core mutex held. Every control of dlg in tab order; the
// controls of a nested dialog (WS_EX_CONTROLPARENT) take its place.
void CollectLocked(HWND parent, std::vector<HWND>* out) {
    const WindowObject* p = FindLocked(parent);
    if (!p) return;
    for (HWND h : TabSequenceLocked(*p)) {
        const WindowObject* c = FindLocked(h);
        if (!c) continue;
        if (c->exStyle & WS_EX_CONTROLPARENT) {
            // A hidden or disabled nested dialog drops out with all its controls. The nested
            // dialog itself isn't listed, so it can't be a tab stop.
            if (c->Visible() && c->Enabled()) CollectLocked(h, out);
        } else {
            out->push_back(h);
        }
    }
}

bool IsTabStopLocked(HWND hwnd) {
    const WindowObject* w = FindLocked(hwnd);
    return w && (w->style & WS_TABSTOP) && w->Enabled() && w->Visible();
}

// Reachable: visible and enabled, and so are the nested dialogs it sits in.
bool ReachableLocked(HWND hwnd) {
    const WindowObject* w = FindLocked(hwnd);
    return w && w->Visible() && w->Enabled();
}

// Asks the control which keys it wants. The message is passed along when there is one, since a
// control may answer differently for a particular key.
LRESULT DialogCode(HWND hwnd, MSG* msg) {
    return SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// Chooses the button for Enter: a focused push button first, then the dialog's DM_GETDEFID answer,
// then IDOK. The dialog gets the WM_COMMAND even when no control has that id; a disabled button
// only causes a beep.
void PressDefault(HWND dlg, HWND focus) {
    int id = IDOK;
    if (focus && (DialogCode(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        id = GetDlgCtrlID(focus);  // a focused push button is the default one
    } else {
        const LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
        if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
    }
    // The focused control is preferred over a lookup by id, because it may sit in a nested dialog
    // or share its id with another control.
    const HWND button = focus && GetDlgCtrlID(focus) == id ? focus : GetDlgItem(dlg, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

// Walks the flattened tab order in a circle. Going backward is the same walk over the reversed
// list.
HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
    std::lock_guard lock(TheCore().mutex);
    std::vector<HWND> order;
    CollectLocked(dlg, &order);
    if (order.empty()) return nullptr;
    if (previous) std::reverse(order.begin(), order.end());
    const auto at = std::find(order.begin(), order.end(), ctl);
    // An unknown or null ctl starts at the last place, so the first step lands on index 0 and the
    // search begins with the first control.
    const std::size_t start = at == order.end() ? order.size() - 1 : static_cast<std::size_t>(at - order.begin());
    // The last step comes back to ctl itself, which is returned if it is the sole tab stop. With
    // no tab stop at all, ctl is returned unchecked.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        const HWND candidate = order[(start + step) % order.size()];
        if (IsTabStopLocked(candidate)) return candidate;
    }
    return ctl;
}

// Moves within the WS_GROUP run around ctl, among its siblings, and wraps at the ends. Returns ctl
// when no other member is visible and enabled, and null when ctl isn't inside dlg.
HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
    const LockedWindow c(ctl);
    const WindowObject* parent = c ? FindLocked(c->parent) : nullptr;
    if (!parent || (c->parent != dlg && !IsDescendantLocked(dlg, ctl))) return nullptr;
    // The group: from the WS_GROUP control at or before ctl to the next WS_GROUP control.
    const std::vector<HWND> all = TabSequenceLocked(*parent);
    const auto pos = static_cast<std::size_t>(std::find(all.begin(), all.end(), ctl) - all.begin());
    std::size_t first = pos;
    while (first > 0 && !(FindLocked(all[first])->style & WS_GROUP)) --first;
    std::size_t last = pos;
    while (last + 1 < all.size() && !(FindLocked(all[last + 1])->style & WS_GROUP)) ++last;
    const std::size_t size = last - first + 1;
    for (std::size_t step = 1; step < size; ++step) {
        // Offsets count from the start of the group; adding size keeps the backward case from
        // going below zero. In a group of three, forward from offset 2 gives 0 and backward from 0
        // gives 2. WS_TABSTOP plays no part here.
        const std::size_t offset = previous ? (pos - first + size - step) % size : (pos - first + step) % size;
        const HWND candidate = all[first + offset];
        if (ReachableLocked(candidate)) return candidate;
    }
    return ctl;
}

namespace win32 {

// Replaces the order for this parent's direct children; an empty list restores the order of
// creation.
void SetTabOrder(HWND parent, std::vector<HWND> order) {
    if (const LockedWindow p{parent}) p->RareToWrite().tabOrder = std::move(order);
}

}  // namespace win32

// Returns TRUE when the message belonged to the dialog and has been dealt with, either as
// navigation or by dispatching it here. The caller must not dispatch it again. A break in the
// switch means the control wants the key and leads to the normal dispatch at the end.
BOOL IsDialogMessage(HWND dlg, LPMSG msg) {
    if (!msg || !msg->hwnd || (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd))) return FALSE;
    if (msg->message == WM_KEYDOWN) {
        const LRESULT code = DialogCode(msg->hwnd, msg);
        // A control that claims all keys, or this very message, gets it before any navigation.
        if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
            const HWND focus = GetFocus();
            // The first navigation key makes focus rectangles visible. The four arrow codes are
            // consecutive, from VK_LEFT to VK_DOWN.
            if (msg->wParam == VK_TAB || (msg->wParam >= VK_LEFT && msg->wParam <= VK_DOWN))
                SendMessage(dlg, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
            switch (msg->wParam) {
                case VK_TAB:
                    if (code & DLGC_WANTTAB) break;
                    SendMessage(dlg, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
                    return TRUE;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if (code & DLGC_WANTARROWS) break;
                    const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    const HWND next = focus ? GetNextDlgGroupItem(dlg, focus, back) : nullptr;
                    if (next && next != focus) {
                        SetFocus(next);
                        // Arrowing onto a radio button also selects it, through a click, so the
                        // dialog hears of it as it would from the mouse.
                        if (DialogCode(next, nullptr) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
                    }
                    return TRUE;
                }
                case VK_RETURN: PressDefault(dlg, focus); return TRUE;
                case VK_ESCAPE:
                    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
                    return TRUE;
                default: break;
            }
        }
    } else if (msg->message == WM_CHAR) {
        const LRESULT code = DialogCode(msg->hwnd, msg);
        // Swallows the character that belongs to a Tab, Enter or Esc key press, unless the control
        // asked for characters; a control would otherwise receive it as typed input.
        const bool navigation = msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 0x1B;
        if (navigation && !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
