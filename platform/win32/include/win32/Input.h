#pragma once
// Keyboard state, hot keys, the cursor, dropped files and beeps. Headless, the key
// state and the cursor are a table that the test driver sets.

#include "win32/MessageBox.h"  // MessageBeep takes the MB_ICON types

// RegisterHotKey modifiers (also WM_HOTKEY's LOWORD(lParam))
#define MOD_ALT 0x0001
#define MOD_CONTROL 0x0002
#define MOD_SHIFT 0x0004
#define MOD_WIN 0x0008
#define MOD_NOREPEAT 0x4000

// A hot key posts WM_HOTKEY (wParam id, lParam MAKELPARAM(modifiers, vk)) to hwnd, or
// to the registering thread when hwnd is 0. A key combination is taken once.
BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
BOOL UnregisterHotKey(HWND hwnd, int id);

// High bit set (negative) while the key is down; low bit toggles (caps lock etc.).
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
BOOL GetCursorPos(LPPOINT point);
// The longest time in ms between two clicks that make a double click (500).
UINT GetDoubleClickTime();
BOOL SetCursorPos(int x, int y);
// The pointer shown from now on; returns the one before. Windows ask for theirs on
// every mouse move: WM_SETCURSOR (wParam the window under the mouse, lParam's low word
// the hit-test code, HTCLIENT) goes to it first, and DefWindowProc asks its parent
// before setting the arrow.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
#define HTCLIENT 1
// WM_NCHITTEST's answer of a window the mouse passes through to what lies below
// it (plain static controls, group boxes); DefWindowProc answers HTCLIENT.
#define HTTRANSPARENT (-1)
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
int ShowCursor(BOOL show);
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)

// Mouse tracking: WM_MOUSEHOVER when the cursor has stayed over the window for the
// hover time (on the layer's clock; once per request), WM_MOUSELEAVE when the cursor
// moves off it. Both are posted to the window.
#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;  // ms; HOVER_DEFAULT 400
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);

// Records the beep (see win32test::Beeps) and returns TRUE.
BOOL MessageBeep(UINT type);
BOOL Beep(DWORD frequency, DWORD durationMs);

// Dropped files. An HDROP is a handle in a table: after DragFinish every call with it
// fails safely.
void DragAcceptFiles(HWND hwnd, BOOL accept);  // sets or clears WS_EX_ACCEPTFILES
// index 0xFFFFFFFF: the file count; buffer null: the length of file index (without
// the terminator); else copies at most size - 1 characters and returns the count.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, LPPOINT point);  // client point; TRUE if in the client area
void DragFinish(HDROP drop);
