#pragma once
// What every built-in control needs: its style, talking to its parent, its text,
// and the text comparisons of the item lists (Windows-1252, any case).

#include <string>
#include <string_view>

#include "win32/Windows.h"

namespace win32::detail {

DWORD Style(HWND hwnd);
bool HasStyle(HWND hwnd, DWORD bits);  // all of bits set
void SetStyleBits(HWND hwnd, DWORD bits, bool on);

// WM_COMMAND (id, code) with the control in lParam, to the parent.
void CommandParent(HWND control, UINT code);
// WM_NOTIFY to the parent; fills hwndFrom, idFrom and code of hdr first.
LRESULT NotifyParent(HWND control, NMHDR& hdr, UINT code);
// WM_SETFOCUS/WM_KILLFOCUS of a common control: records the focus, repaints and
// tells the parent with NM_SETFOCUS/NM_KILLFOCUS.
void OnCommonControlFocus(HWND control, UINT msg, bool& focused);

std::string WindowText(HWND hwnd);  // through WM_GETTEXT
// Stores the text as the window's own (DefWindowProc) without notifications.
void StoreWindowText(HWND hwnd, const std::string& text);
// Copies text into an out-buffer of size bytes, cut to fit and terminated; returns the
// characters copied (0 for a null or empty buffer).
int CopyOut(const std::string& text, char* buffer, int size);

bool IsKeyDown(int vk);  // held now, from GetKeyState

// Letters compared without case in the Windows-1252 code page.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The point in lParam of a mouse message.
POINT MousePoint(LPARAM lParam);

// Sets a colour of the control from a message's value and repaints; the colour it had.
COLORREF ReplaceColor(HWND hwnd, COLORREF& color, LPARAM value);

}  // namespace win32::detail
