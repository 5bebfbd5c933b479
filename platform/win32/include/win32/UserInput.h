#pragma once
// What a real display reports on a user's behalf, for a presenter (tests use
// win32/TestDriver.h instead): keys going down and up, which GetKeyState and
// TranslateMessage read, and the user's choice in a combo box's open list, which
// the layer keeps as state only and the presenter draws (and how much of it shows).

#include "win32/Types.h"

namespace win32 {

// The key's state as GetKeyState/GetAsyncKeyState report it from now on.
void ReportKeyState(int vk, bool down);

// A character the display typed (a key the layer cannot translate itself) for
// hwnd, as WM_CHAR (WM_SYSCHAR with Alt); it comes before later input, as the
// characters TranslateMessage makes do.
void ReportTypedCharacter(HWND hwnd, char c, bool system);

// A key went down with the modifiers (MOD_ALT, MOD_CONTROL, MOD_SHIFT): when a hot
// key is registered for it, WM_HOTKEY goes to its window (or thread) and true comes
// back; the key then reaches no window, as with Windows' hot keys.
bool ReportHotKey(UINT vk, UINT modifiers);

// The user clicked item index of combo's open list: the item is selected
// (CBN_SELCHANGE, CBN_SELENDOK) and the list closes (CBN_CLOSEUP). Nothing
// happens for an index out of range or a window that is not a combo box.
void PickOpenComboItem(HWND combo, int index);
// The list closed without a choice (CBN_SELENDCANCEL, CBN_CLOSEUP).
void CancelOpenComboList(HWND combo);
// The display shows rows items of combo's open list; the keys that move its
// selection scroll it so that the selection stays among them.
void ReportDroppedListRows(HWND combo, int rows);

// The window through whose messages a display's input enters its thread (a
// presenter's; null: none). A thread that waits outside its message loop and must
// still answer the user dispatches this window's messages: the keys and clicks
// they bring become the windows' messages, which the waiter sorts itself.
void SetDisplayInputWindow(HWND window);
HWND DisplayInputWindow();

}  // namespace win32
