// Metrics and colours of a classic Windows desktop at 96 dpi.
#include "win32/SystemMetrics.h"

#include <atomic>

#include "win32/Types.h"

namespace {

// Atomic because threads may ask for metrics while SetScreenSize stores a new size.
std::atomic<int> g_screenWidth{1280};
std::atomic<int> g_screenHeight{1024};
constexpr int kTaskbarHeight = 30;

// The position in the table is the COLOR_ index that GetSysColor looks up, so entries must not be
// moved or removed. The unused entry 25 holds its place so that COLOR_HOTLIGHT stays at 26.
constexpr COLORREF kColors[] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // (25, unused)
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

}  // namespace

int GetSystemMetrics(int index) {
    // The size is read once per call, and the screen-dependent metrics below are worked out from
    // these copies. The remaining metrics are fixed numbers that SetScreenSize does not affect.
    const int cx = g_screenWidth.load();
    const int cy = g_screenHeight.load();
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXVIRTUALSCREEN:
        case SM_CXFULLSCREEN: return cx;
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN: return cy;
        // Leaves out the taskbar and a further 19, the same height as SM_CYCAPTION: 1024 - 30 - 19
        // = 975 on the default screen.
        case SM_CYFULLSCREEN: return cy - kTaskbarHeight - 19;
        case SM_CXMAXIMIZED:
        // Wider than the screen: 1280 + 8 = 1288 by default.
        case SM_CXMAXTRACK: return cx + 8;
        case SM_CYMAXIMIZED:
        // The taskbar's height is taken off before the 8 is added: 1024 - 30 + 8 = 1002 by
        // default.
        case SM_CYMAXTRACK: return cy - kTaskbarHeight + 8;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        case SM_CYCAPTION:
        case SM_CYMENU: return 19;
        case SM_CYSMCAPTION: return 15;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXEDGE:
        case SM_CYEDGE: return 2;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 3;
        case SM_CXFRAME:
        case SM_CYFRAME: return 4;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CXSIZE:
        case SM_CYSIZE: return 18;
        case SM_CXMIN:
        case SM_CXMINTRACK: return 112;
        case SM_CYMIN:
        case SM_CYMINTRACK: return 27;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        case SM_CXICONSPACING:
        case SM_CYICONSPACING: return 75;
        case SM_CXMENUCHECK:
        case SM_CYMENUCHECK: return 13;
        case SM_MOUSEPRESENT:
        case SM_CMONITORS:
        case SM_NETWORK: return 1;
        case SM_CMOUSEBUTTONS: return 3;
        // An index not listed above reads as 0, which a caller cannot tell from a metric whose
        // value is 0.
        default: return 0;
    }
}

DWORD GetSysColor(int index) {
    // Both ends are checked before the table is indexed. The 0 returned for a bad index is also
    // the value of black, so the result alone does not show the failure.
    if (index < 0 || index >= static_cast<int>(std::size(kColors))) return 0;
    return kColors[index];
}

void win32::SetScreenSize(int width, int height) {
    // Only the stored numbers change: no window is resized or sent a message from here. Later
    // GetSystemMetrics calls see the new size.
    g_screenWidth.store(width);
    g_screenHeight.store(height);
}
