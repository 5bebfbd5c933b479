#pragma once
// Invalid regions and WM_PAINT. A window with an invalid region gets WM_PAINT when
// its thread's queue holds nothing else (no sent or posted message), as in Win32;
// BeginPaint or ValidateRect clears it. The region is kept as its bounding rectangle.

#include "win32/Types.h"

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // rect null: whole client
BOOL ValidateRect(HWND hwnd, const RECT* rect);                // rect null: all of it
BOOL UpdateWindow(HWND hwnd);                                  // sends WM_PAINT now if the window is invalid
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);        // FALSE if nothing is invalid
// Simple: invalidates/validates the window (and children with RDW_ALLCHILDREN) and
// paints at once with RDW_UPDATENOW.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
