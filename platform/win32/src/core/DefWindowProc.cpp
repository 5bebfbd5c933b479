// The default window procedure.
#include <cstring>

#include "Core.h"
#include "Damage.h"
#include "win32/Gdi.h"
#include "win32/Input.h"
#include "win32/Menus.h"
#include "win32/MessageQueue.h"
#include "win32/Paint.h"
#include "win32/SystemMetrics.h"
#include "win32/Window.h"

using namespace win32::core;

namespace {

// A null text is stored as an empty string.
LRESULT SetText(HWND hwnd, LPCSTR text) {
    const LockedWindow w(hwnd);
    if (!w) return FALSE;
    w->text = text ? text : "";
    DamageWindowLocked(*w);  // a caption, or a control drawn from its text
    return TRUE;
}

// The size includes the terminator: "Hello" with size 4 copies "Hel" and returns 3. Size 0 is
// turned away first, since size - 1 would wrap to a huge count. A window that is gone reads as
// empty text.
LRESULT GetText(HWND hwnd, WPARAM size, LPSTR buffer) {
    if (!buffer || size == 0) return 0;
    const LockedWindow w(hwnd);
    const std::string text = w ? w->text : std::string();
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT EraseBackground(HWND hwnd, HDC dc) {
    std::shared_ptr<const WindowClass> cls;
    RECT client{};
    {
        const LockedWindow w(hwnd);
        if (!w) return 0;
        // The shared pointer keeps the class alive after the lock is released, so the client
        // rectangle and the fill are done without the mutex.
        cls = w->cls;
    }
    // Returning 0 tells the sender that the background was not erased.
    if (!cls->background || !dc) return 0;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, cls->background);
    return 1;
}

// Edits and list boxes get the window colours, everything else the button face. The text
// background and the returned brush use the same colour, so text does not stand out in a box of
// its own.
LRESULT ControlColor(UINT msg, HDC dc) {
    const bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_3DFACE));
}

// The keyboard cues of the window's top-level window (children share them); a
// change (LOWORD UIS_SET or UIS_CLEAR, HIWORD the flags) redraws it.
LRESULT UiState(HWND hwnd, WPARAM change) {
    // The root is looked up before the lock is taken; hwnd itself stands in if there is none.
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    const LockedWindow w(root ? root : hwnd);
    if (!w) return 0;
    // The state starts as 3, both cues hidden. A UIS_CLEAR with 2 in the high word leaves 1: the
    // accelerators show and the focus stays hidden. WM_QUERYUISTATE passes a change of 0, which
    // matches neither action and just reads the state.
    const WORD before = w->Rare().uiState;
    WORD after = before;
    if (LOWORD(change) == UIS_SET) after |= HIWORD(change);
    if (LOWORD(change) == UIS_CLEAR) after &= static_cast<WORD>(~HIWORD(change));
    if (after != before) {
        w->RareToWrite().uiState = after;
        DamageWindowLocked(*w);
    }
    return after;
}

// Alt+Space: the window's system menu at the top-left of its client area, the
// corner a display shows; the choice comes back as WM_SYSCOMMAND, where the
// program's own items (an About box) are handled. Moving and sizing by keyboard
// are not offered.
void OpenSystemMenu(HWND hwnd) {
    const HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu) return;
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const bool minimized = IsIconic(hwnd) != FALSE, maximized = IsZoomed(hwnd) != FALSE;
    // Worked out afresh at each opening, as the window may have changed since: a minimized one
    // offers Restore and grays Minimize, and Maximize also needs WS_MAXIMIZEBOX.
    const struct {
        UINT id;
        bool enabled;
    } states[] = {{SC_RESTORE, minimized || maximized},
                  {SC_MOVE, false},
                  {SC_SIZE, false},
                  {SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized},
                  {SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized}};
    for (const auto& item : states)
        EnableMenuItem(menu, item.id, MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
    POINT corner{0, 0};
    ClientToScreen(hwnd, &corner);
    // With TPM_RETURNCMD the chosen id is the return value and no WM_COMMAND is sent; 0 means the
    // menu was dismissed.
    const auto chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, corner.x, corner.y, 0, hwnd, nullptr));
    if (chosen) PostMessage(hwnd, WM_SYSCOMMAND, chosen, 0);
}

LRESULT SystemCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    // The low four bits of a system command carry extra detail and must be masked off: 0xF032
    // compares as 0xF030, SC_MAXIMIZE.
    switch (command & 0xFFF0) {
        case SC_KEYMENU:
            // Only Alt+Space, which the WM_SYSCHAR case passes on as a space in lParam, opens the
            // menu.
            if (lParam == ' ') OpenSystemMenu(hwnd);
            break;
        // Sent as WM_CLOSE and not destroyed here, so the window's own procedure can ask the user
        // or refuse.
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
    }
    return 0;
}

// WM_MOVE and WM_SIZE come from here, so a procedure that handles WM_WINDOWPOSCHANGED without
// passing it on does not get them from this change. Each is left out when its flag says that
// nothing of the kind changed.
LRESULT PositionChanged(HWND hwnd, const WINDOWPOS* pos) {
    if (!pos) return 0;
    if (!(pos->flags & SWP_NOMOVE)) {
        RECT r{};
        // The lock lasts only for this statement; it must be free again before SendMessage runs a
        // window procedure.
        if (const LockedWindow w{hwnd}) r = w->rect;
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    }
    if (!(pos->flags & SWP_NOSIZE)) {
        RECT client{};
        GetClientRect(hwnd, &client);
        // Minimized is tested first, so it wins if both states hold.
        const WPARAM kind = IsIconic(hwnd) ? SIZE_MINIMIZED : IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    }
    return 0;
}

// Null for top-level windows, even owned ones, where GetParent would give a pop-up's owner.
// Messages passed up by way of this therefore stay within one top-level window.
HWND ParentOf(HWND hwnd) {
    const LockedWindow w(hwnd);
    return w ? w->parent : nullptr;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // The name may be a resource number in place of a pointer, and reading that as a
            // string would fault.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) SetText(hwnd, cs->lpszName);
            return TRUE;
        }
        case WM_SETTEXT: return SetText(hwnd, reinterpret_cast<LPCSTR>(lParam));
        case WM_GETTEXT: return GetText(hwnd, wParam, reinterpret_cast<LPSTR>(lParam));
        case WM_GETTEXTLENGTH: {
            const LockedWindow w(hwnd);
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        case WM_SETFONT: {
            if (const LockedWindow w{hwnd}) w->font = reinterpret_cast<HFONT>(wParam);
            // The low word of lParam is the sender's redraw flag; without it the new font shows at
            // the next repaint.
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case WM_SETREDRAW: {
            // As on Windows, turning it on again repaints nothing: the program invalidates.
            if (const LockedWindow w{hwnd}) w->redrawOff = wParam == FALSE;
            return 0;
        }
        case WM_GETFONT: {
            const LockedWindow w(hwnd);
            return w ? reinterpret_cast<LRESULT>(w->font) : 0;
        }
        case WM_SETICON:
        case WM_GETICON: {
            const LockedWindow w(hwnd);
            if (!w) return 0;
            const WindowRare& now = w->Rare();
            // Taken before the write below, because WM_SETICON returns the icon it replaces. A
            // plain WM_GETICON creates no rare fields, and any kind other than ICON_BIG counts as
            // the small icon.
            const HICON previous = wParam == ICON_BIG ? now.iconBig : now.iconSmall;
            if (msg == WM_SETICON) {
                WindowRare& rare = w->RareToWrite();
                (wParam == ICON_BIG ? rare.iconBig : rare.iconSmall) = reinterpret_cast<HICON>(lParam);
            }
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_SETCURSOR: {
            // The style is checked because GetParent also returns a pop-up's owner, which has no
            // say over the cursor. A parent that answers nonzero has set the cursor, and the arrow
            // must not replace it.
            const HWND parent = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
            if (parent && SendMessage(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
            if (LOWORD(lParam) == HTCLIENT) SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return FALSE;
        }
        case WM_NCHITTEST: return HTCLIENT;
        case WM_SYSCOMMAND: return SystemCommand(hwnd, wParam, lParam);
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the top-level window even when a child has the focus. It is posted, so
            // the key message is finished before closing begins.
            if (wParam == VK_F4) PostMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_QUERYUISTATE:
        case WM_CHANGEUISTATE: return UiState(hwnd, msg == WM_CHANGEUISTATE ? wParam : 0);
        case WM_SYSCHAR:
            if (wParam == ' ') SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, ' ');
            return 0;
        // A window that paints nothing must still be validated, or WM_PAINT would keep coming
        // back.
        case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
        case WM_ERASEBKGND: return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: return ControlColor(msg, reinterpret_cast<HDC>(wParam));
        case WM_WINDOWPOSCHANGED: return PositionChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
        case WM_RBUTTONUP: {
            // The signed macros keep coordinates left of or above the client area negative, as
            // happens while the mouse is captured. WM_CONTEXTMENU carries screen coordinates,
            // hence the conversion.
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(hwnd, &p);
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
            return 0;
        }
        case WM_CONTEXTMENU:
        case WM_MOUSEWHEEL:
            // Each parent that leaves the message to this procedure hands it on in turn, until one
            // handles it or the top-level window returns 0.
            if (HWND parent = ParentOf(hwnd)) return SendMessage(parent, msg, wParam, lParam);
            return 0;
        case WM_ACTIVATE:
            // A minimized window is activated without taking the keyboard focus.
            if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) SetFocus(hwnd);
            return 0;
        case WM_CANCELMODE:
            // Capture held by another window is left alone.
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
        case WM_QUERYENDSESSION: return TRUE;
        case WM_NOTIFYFORMAT: return 1;  // NFR_ANSI
        default: return 0;
    }
}

// Calls the given procedure directly on the calling thread, without looking up the window or its
// owner; subclassing code uses it to reach the procedure it replaced. A null procedure answers 0.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}
