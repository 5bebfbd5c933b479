/*
 * Gives the control procedures their common ground: style bits, messages to the parent, window
 * text and caseless comparison. Nothing is stored here; styles and text are read from the window
 * on each call, and state such as a focus flag or a colour is passed in by reference.
 * Notifications are sent synchronously, so the parent's handler runs before the call returns and
 * may change or destroy the control.
 */
#include "controls/ControlSupport.h"

#include "core/Core.h"

#include <algorithm>
#include <cstring>

namespace win32::detail {

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

bool HasStyle(HWND hwnd, DWORD bits) { return (Style(hwnd) & bits) == bits; }

void SetStyleBits(HWND hwnd, DWORD bits, bool on) {
    DWORD style = Style(hwnd);
    style = on ? (style | bits) : (style & ~bits);
    SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
}

// The handle and id are copied out under the lock, and the inner scope ends it before SendMessage,
// so the parent's handler does not run with this lock held. A window that is not a child reports
// id 0.
void CommandParent(HWND control, UINT code) {
    HWND parent = nullptr;
    int id = 0;
    {  // one look for both: an edit notifies twice per change of its text
        const core::LockedWindow w(control);
        if (!w) return;
        parent = w->ParentOrOwner();
        id = w->IsChildWindow() ? static_cast<int>(w->id) : 0;
    }
    if (parent) SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

// hdr may be the head of a larger structure, as in the header's NMLISTVIEW, so the parent can read
// the rest through the same pointer. Without a parent the result is 0.
LRESULT NotifyParent(HWND control, NMHDR& hdr, UINT code) {
    hdr.hwndFrom = control;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    hdr.code = code;
    HWND parent = GetParent(control);
    if (!parent) return 0;
    return SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// The flag is set before the parent is told, so its handler already sees the new state.
void OnCommonControlFocus(HWND control, UINT msg, bool& focused) {
    focused = msg == WM_SETFOCUS;
    InvalidateRect(control, nullptr, TRUE);
    NMHDR nm{};
    NotifyParent(control, nm, focused ? NM_SETFOCUS : NM_KILLFOCUS);
}

std::string WindowText(HWND hwnd) {
    int length = GetWindowTextLength(hwnd);
    // One byte more than the length for the terminator: 5 characters need a buffer of 6, cut back
    // to 5 below.
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    int copied = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void StoreWindowText(HWND hwnd, const std::string& text) {
    // Sending WM_SETTEXT to the window instead would run the control's own handler, which for an
    // edit resets the selection.
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int CopyOut(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the terminator: "hello" into 4 bytes gives "hel" and returns 3.
    int n = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

bool IsKeyDown(int vk) { return GetKeyState(vk) < 0; }

namespace {

// Lower case of a Windows-1252 letter: ASCII, the accented capitals 0xC0-0xDE (but
// the multiplication sign) and the three capitals placed elsewhere.
unsigned char Fold(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<unsigned char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<unsigned char>(u + 32);
    if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<unsigned char>(u + 16);
    if (u == 0x9F) return 0xFF;
    return u;
}

}  // namespace

// Orders by folded byte value, not by language rules; when one text is the start of the other, the
// shorter comes first.
int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = Fold(a[i]);
        unsigned char y = Fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// The macros keep the sign, so a captured mouse left of the window gives a negative x.
POINT MousePoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

COLORREF ReplaceColor(HWND hwnd, COLORREF& color, LPARAM value) {
    const COLORREF previous = color;
    color = static_cast<COLORREF>(value);
    InvalidateRect(hwnd, nullptr, TRUE);
    return previous;
}

}  // namespace win32::detail
