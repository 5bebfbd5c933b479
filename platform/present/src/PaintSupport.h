#pragma once
// What the control painters share: the paint context of one window, fonts, the
// colours its parent chooses through WM_CTLCOLOR*, and drawing helpers in the
// classic look. All of it runs on the window's own thread.

#include <string>

#include "win32/Windows.h"

namespace present {

// One window's client area ready to draw: the DC's origin is the client's top-left
// corner and its clip the visible part of the client area.
struct PaintContext {
    HDC dc = nullptr;
    HWND hwnd = nullptr;
    RECT client{};  // (0, 0, width, height)
    DWORD style = 0;
    bool enabled = true;    // the window and all its parents
    bool focused = false;   // the window has the keyboard focus
    bool focusCue = false;  // and its focus rectangle shows (the keyboard has been used)
};

// The colours a WM_CTLCOLOR* answer leaves: the brush for the background and the
// DC's text colour, background colour and mode afterwards.
struct ControlColors {
    HBRUSH brush = nullptr;
    COLORREF text = 0;
    COLORREF back = 0;
    int bkMode = OPAQUE;
};

// Asks whom Win32 asks (the parent; a dialog asks itself for WM_CTLCOLORDLG) with
// the system defaults already set in the DC, as DefWindowProc would answer; the
// answer is left selected in the DC (text colour, background colour and mode).
ControlColors AskColors(const PaintContext& pc, UINT ctlColorMessage);

// The control's font (WM_GETFONT), else the default GUI font; selects it into dc.
void SelectControlFont(const PaintContext& pc);
int LineHeight(HDC dc);  // tmHeight of the selected font

std::string TextOf(HWND hwnd);
void FillSolid(HDC dc, const RECT& rect, COLORREF color);
void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush);
// Text in rect with DrawText's format; disabled text is drawn embossed (a highlight
// one pixel down-right under the grey text) as the classic look does.
void DrawLabel(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled, COLORREF color);
// Pixels of a bitmap at (x, y); icons through DrawIconEx.
void DrawImage(HDC dc, HANDLE image, UINT imageType, int x, int y);
SIZE ImageSize(HANDLE image, UINT imageType);
// The dotted focus rectangle.
void DrawFocus(HDC dc, RECT rect);
// A checkerboard of two colours (the pressed push-like button's face).
void FillDither(HDC dc, const RECT& rect, COLORREF a, COLORREF b);

RECT Inflated(RECT r, int dx, int dy);  // InflateRect as a value

}  // namespace present
