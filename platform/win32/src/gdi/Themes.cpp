// The plain visual style: theme handles are table entries naming their class.
#include "win32/Themes.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "win32/Gdi.h"
#include "win32/Rect.h"
#include "win32/SystemInfo.h"
#include "NeverDestroyed.h"

namespace {

enum class ThemeClass { Button, Progress };

// The open handles and what each stands for. A handle is only a number used as a key and points at
// nothing, so it must be looked up and never dereferenced.
struct ThemeTable {
    std::mutex mutex;  // guards open
    std::map<HTHEME, ThemeClass> open;
    // Counts up for each opened theme and is not wound back on close, so a closed handle does not
    // soon come back as another theme.
    std::uintptr_t next = 0x7E000000;
};

ThemeTable& OpenThemes() {
    static auto& themes = win32::NeverDestroyed<ThemeTable>();
    return themes;
}

// Copies the class out under the lock, so callers draw without holding it. False for a handle that
// was never opened or is already closed, null included; cls is then left untouched.
bool FindTheme(HTHEME theme, ThemeClass& cls) {
    std::lock_guard lock(OpenThemes().mutex);
    const auto it = OpenThemes().open.find(theme);
    if (it == OpenThemes().open.end()) return false;
    cls = it->second;
    return true;
}

std::string LowerThemeClass(LPCSTR text) {
    std::string s(text);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The brush lives for this one call, so no GDI object stays behind after a part is drawn.
void FillThemePart(HDC dc, const RECT& r, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void FrameThemePart(HDC dc, const RECT& r, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// Push buttons are the only button part drawn; states outside 1 to 5 are refused here, before the
// colour functions could give them their default colours.
bool ValidButtonState(int part, int state) { return part == BP_PUSHBUTTON && state >= 1 && state <= 5; }

}  // namespace

namespace win32 {

// The default case serves the normal state and any number not listed.
COLORREF ThemeButtonFrame(int state) {
    switch (state) {
        case PBS_HOT: return RGB(60, 127, 177);
        case PBS_PRESSED: return RGB(44, 98, 139);
        case PBS_DISABLED: return RGB(173, 178, 181);
        case PBS_DEFAULTED: return RGB(51, 153, 255);
        default: return RGB(112, 112, 112);
    }
}

// A defaulted button has no case here and shares the normal face; only its frame colour sets it
// apart.
COLORREF ThemeButtonFace(int state) {
    switch (state) {
        case PBS_HOT: return RGB(229, 241, 251);
        case PBS_PRESSED: return RGB(204, 228, 247);
        case PBS_DISABLED: return RGB(244, 244, 244);
        default: return RGB(236, 236, 236);
    }
}

}  // namespace win32

// The whole string is compared, ignoring case, so a list of several classes separated by
// semicolons matches nothing and yields null. The window plays no part in the choice.
HTHEME OpenThemeData(HWND, LPCSTR classList) {
    if (!classList || !IsThemeActive()) return nullptr;
    const std::string name = LowerThemeClass(classList);
    ThemeClass cls;
    if (name == "button")
        cls = ThemeClass::Button;
    else if (name == "progress")
        cls = ThemeClass::Progress;
    else
        return nullptr;
    // Held over both steps, so two threads cannot take the same number or change the map at once.
    std::lock_guard lock(OpenThemes().mutex);
    const auto theme = reinterpret_cast<HTHEME>(OpenThemes().next++);
    OpenThemes().open[theme] = cls;
    return theme;
}

HRESULT CloseThemeData(HTHEME theme) {
    std::lock_guard lock(OpenThemes().mutex);
    // erase returns the number of entries removed, so closing the same handle twice gives
    // E_INVALIDARG the second time.
    return OpenThemes().open.erase(theme) ? S_OK : E_INVALIDARG;
}

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) {
    ThemeClass cls;
    if (!FindTheme(theme, cls) || !rect) return E_INVALIDARG;
    // Saved before the clip is narrowed; RestoreDC at the end brings the caller's clip region back
    // on every path from here, the refused part included, which is why that branch sets result
    // instead of returning.
    const int saved = SaveDC(dc);
    if (clip) IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    HRESULT result = S_OK;
    if (cls == ThemeClass::Button && ValidButtonState(part, state)) {
        FillThemePart(dc, *rect, win32::ThemeButtonFace(state));
        // Drawn after the face, because both cover the same rectangle and the fill would wipe out
        // the frame.
        FrameThemePart(dc, *rect, win32::ThemeButtonFrame(state));
    } else if (cls == ThemeClass::Progress && (part == PP_BAR || part == PP_BARVERT)) {
        FillThemePart(dc, *rect, RGB(255, 255, 255));
        FrameThemePart(dc, *rect, RGB(188, 188, 188));
    } else if (cls == ThemeClass::Progress && (part == PP_CHUNK || part == PP_CHUNKVERT)) {
        FillThemePart(dc, *rect, win32::kThemeProgressChunk);
    } else {
        result = E_INVALIDARG;
    }
    RestoreDC(dc, saved);
    return result;
}

HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC, int part, int, const RECT* bounds, RECT* content) {
    ThemeClass cls;
    if (!FindTheme(theme, cls) || !bounds || !content) return E_INVALIDARG;
    // A push button keeps 3 pixels on each side and everything else 1: bounds of (0, 0, 100, 30)
    // become (3, 3, 97, 27) for the button.
    const int inset = cls == ThemeClass::Button && part == BP_PUSHBUTTON ? 3 : 1;
    *content = *bounds;
    InflateRect(content, -inset, -inset);
    return S_OK;
}

HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCSTR text, int length, DWORD flags, DWORD,
                      const RECT* rect) {
    ThemeClass cls;
    if (!FindTheme(theme, cls) || !text || !rect) return E_INVALIDARG;
    COLORREF color = 0;
    // The result can go unchecked: should the call fail, color stays 0, which is black, the same
    // as ordinary text.
    GetThemeColor(theme, part, state, TMT_TEXTCOLOR, &color);
    const COLORREF before = SetTextColor(dc, color);
    const int mode = SetBkMode(dc, TRANSPARENT);
    // DrawText takes a rectangle it may change, for instance with DT_CALCRECT, so it gets a copy
    // and the caller's stays as it was.
    RECT r = *rect;
    DrawText(dc, text, length, &r, flags);
    SetBkMode(dc, mode);
    SetTextColor(dc, before);
    return S_OK;
}

HRESULT GetThemeColor(HTHEME theme, int, int state, int property, COLORREF* color) {
    ThemeClass cls;
    if (!FindTheme(theme, cls) || !color || property != TMT_TEXTCOLOR) return E_INVALIDARG;
    *color = cls == ThemeClass::Button && state == PBS_DISABLED ? RGB(131, 131, 131) : RGB(0, 0, 0);
    return S_OK;
}

HRESULT GetThemeInt(HTHEME theme, int, int, int property, int* value) {
    ThemeClass cls;
    // Only progress themes have numbers to give: a chunk of 8 and a space of 2.
    if (!FindTheme(theme, cls) || !value || cls != ThemeClass::Progress) return E_INVALIDARG;
    if (property == TMT_PROGRESSCHUNKSIZE)
        *value = 8;
    else if (property == TMT_PROGRESSSPACESIZE)
        *value = 2;
    else
        return E_INVALIDARG;
    return S_OK;
}
