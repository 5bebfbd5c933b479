#pragma once
// Visual styles (uxtheme) with one plain look: a theme opens while the machine's
// profile says themes are active (IsThemeActive) for the classes "Button" and
// "Progress", and draws their parts in flat colours, so that a program's themed
// drawing path runs and can be checked by its pixels.
//
// Button, part BP_PUSHBUTTON, states 1 normal, 2 hot, 3 pressed, 4 disabled,
// 5 defaulted: a face with a one-pixel frame in the state's colour (ThemeButtonFrame);
// the content rectangle lies 3 pixels inside. Text colour (TMT_TEXTCOLOR): black,
// the disabled state grey.
// Progress, parts PP_BAR/PP_BARVERT: white with a grey frame; PP_CHUNK/PP_CHUNKVERT:
// green; TMT_PROGRESSCHUNKSIZE 8 and TMT_PROGRESSSPACESIZE 2 pixels; the content
// rectangle lies 1 pixel inside.

#include "win32/Shell.h"  // HRESULT
#include "win32/Types.h"

using HTHEME = void*;

#define BP_PUSHBUTTON 1
#define PBS_NORMAL 1
#define PBS_HOT 2
#define PBS_PRESSED 3
#define PBS_DISABLED 4
#define PBS_DEFAULTED 5
#define PP_BAR 1
#define PP_BARVERT 2
#define PP_CHUNK 3
#define PP_CHUNKVERT 4
#define TMT_PROGRESSCHUNKSIZE 2411
#define TMT_PROGRESSSPACESIZE 2412
#define TMT_TEXTCOLOR 3803

HTHEME OpenThemeData(HWND hwnd, LPCSTR classList);  // null while themes are off or for another class
HRESULT CloseThemeData(HTHEME theme);
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds, RECT* content);
// DrawText's flags; flags2 unused.
HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCSTR text, int length, DWORD flags, DWORD flags2,
                      const RECT* rect);
HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* color);
HRESULT GetThemeInt(HTHEME theme, int part, int state, int property, int* value);

namespace win32 {

// The frame colour of a themed push button in a state (1 to 5).
COLORREF ThemeButtonFrame(int state);
// The face colour of a themed push button in a state.
COLORREF ThemeButtonFace(int state);
constexpr COLORREF kThemeProgressChunk = 0x0032B432;  // RGB(50, 180, 50)

}  // namespace win32
