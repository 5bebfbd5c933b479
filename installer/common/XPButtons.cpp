/*
 * Paints graphical command buttons by hand, in the visual theme or in the classic look.
 * AttachXPButton picks the way for a button: with usable themes it puts XPButtonProc in front of
 * the button's own window procedure, otherwise it puts XPParentProc in front of the parent's and
 * registers the button there for WM_DRAWITEM. Both ways end in PaintXPButton, which reads the
 * state through StateOf and then draws frame, picture and caption. What must last between messages
 * lies in window properties, removed at WM_DESTROY, and in one theme handle that the buttons
 * share.
 */
#include "installer/common/XPButtons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Units.h"
#include "win32/Controls.h"
#include "win32/Gdi.h"
#include "win32/Input.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/Modules.h"
#include "win32/Paint.h"
#include "win32/Rect.h"
#include "win32/Shell.h"
#include "win32/SystemInfo.h"
#include "win32/SystemMetrics.h"
#include "win32/Themes.h"
#include "win32/Window.h"

namespace installer {

// These switches are read while painting, so a change shows at a button's next painting.
XPButtonWizardState XPButtonWizard;

namespace {

constexpr const char* kButton = "XPButton";
constexpr const char* kIsHot = "XPIsHot";
constexpr const char* kAlignment = "XPAlignment";
constexpr const char* kBefore = "XPBeforeStyle";
// Channel sums above this are left out of the disabled looks.
constexpr int kBrightestDisabledPixel = 381;

HTHEME g_buttonTheme = nullptr;  // the process-wide theme of class "Button"

// The property name under which a parent keeps its button of this number: 7 gives "XPOwnerDraw07",
// 100 gives "XPOwnerDraw100". Registering, finding and removing must all build the name here to
// agree.
std::string OwnerDrawName(int number) {
    char name[32];  // any int's digits
    std::snprintf(name, sizeof name, "XPOwnerDraw%02d", number);
    return name;
}

WNDPROC Before(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetProp(hwnd, kBefore)); }

forms::CommandButton* ButtonOf(HWND hwnd) { return static_cast<forms::CommandButton*>(GetProp(hwnd, kButton)); }

bool IsPushButton(HWND hwnd) {
    char cls[16] = {};
    GetClassName(hwnd, cls, sizeof cls);
    if (std::string(cls) != "Button") return false;
    // The button type is a number in the low bits and not a set of flags (BS_OWNERDRAW is 11,
    // BS_DEFPUSHBUTTON is 1), so it is masked out and compared whole.
    const DWORD type = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// Divides each channel and caps it at 255, so a divisor below 1 brightens: with 0.85, 200 becomes
// 235 and 230 becomes 255.
COLORREF Channels(COLORREF c, double divisor) {
    auto scale = [divisor](int v) { return std::min(255, static_cast<int>(v / divisor)); };
    return RGB(scale(GetRValue(c)), scale(GetGValue(c)), scale(GetBValue(c)));
}

// The picture's size in pixels from its HIMETRIC size.
SIZE PicturePixels(const forms::Picture& picture) {
    const int perPixel = forms::TwipsPerPixel();
    // HIMETRIC has 2540 units to the inch and twips 1440. At 15 twips per pixel a width of 847
    // gives 480 twips, which is 32 pixels.
    return SIZE{static_cast<LONG>(std::lround(picture.HimetricWidth() / 2540.0 * 1440 / perPixel)),
                static_cast<LONG>(std::lround(picture.HimetricHeight() / 2540.0 * 1440 / perPixel))};
}

// The picture in a fresh bitmap of a memory context; an icon over the mask colour.
struct Rendered {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ before = nullptr;
    // The bitmap is selected out first, because GDI does not delete one that a context still
    // holds. A null dc means that Render never ran and there is nothing to release.
    ~Rendered() {
        if (!dc) return;
        SelectObject(dc, before);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void Render(Rendered& r, HDC dc, const forms::Picture& picture, SIZE size, COLORREF mask) {
    r.dc = CreateCompatibleDC(dc);
    // Made to match dc and not r.dc: a new memory context holds a monochrome bitmap, and a match
    // to that would lose the colours. A size rounded to zero still gets one pixel.
    r.bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1));
    r.before = SelectObject(r.dc, r.bitmap);
    const HBRUSH fill = CreateSolidBrush(mask);
    const RECT all{0, 0, size.cx, size.cy};
    // Pixels that the picture leaves undrawn keep the mask colour, by which the callers recognise
    // them.
    FillRect(r.dc, &all, fill);
    DeleteObject(fill);
    picture.Draw(r.dc, 0, 0);
}

// What one painting needs to know, gathered once by StateOf so that frame, picture and caption
// agree. The pointers are borrowed from the control; after StateOf, picture is set but may be an
// empty picture.
struct PaintState {
    forms::CommandButton* control = nullptr;
    bool themed = false;
    bool disabled = false;
    bool pressed = false;
    bool focused = false;
    bool defaulted = false;
    bool hot = false;
    int themeState = PBS_NORMAL;
    const forms::Picture* picture = nullptr;
};

PaintState StateOf(HWND hwnd, bool themed) {
    PaintState s;
    s.control = ButtonOf(hwnd);
    s.themed = themed;
    const auto state = static_cast<UINT>(SendMessage(hwnd, BM_GETSTATE, 0, 0));
    s.hot = GetProp(hwnd, kIsHot) != nullptr;
    s.pressed = (state & BST_PUSHED) != 0;
    s.focused = (state & BST_FOCUS) != 0;
    const HWND active = GetFocus();
    // The form's default button loses the default look while another push button has the focus,
    // and a focused button has it in any case.
    s.defaulted = (s.control->IsDefault() && !(active && IsPushButton(active))) || s.focused;
    s.disabled = !IsWindowEnabled(hwnd) && !XPButtonWizard.SuppressDisabledLook;
    // Disabled goes before pressed, and pressed before hot and defaulted; the order settles which
    // look wins when several apply.
    if (s.disabled) {
        s.picture = &s.control->DisabledPicture();
        s.themeState = PBS_DISABLED;
    } else if (s.pressed) {
        s.picture = &s.control->DownPicture();
        s.themeState = PBS_PRESSED;
    } else {
        s.picture = &s.control->Picture();
        s.themeState = s.hot ? PBS_HOT : s.defaulted ? PBS_DEFAULTED : PBS_NORMAL;
    }
    // A missing down or disabled picture falls back to the ordinary one. DrawPicture looks at
    // DisabledPicture again to know whether it still has to make the disabled look itself.
    if (s.picture->Empty()) s.picture = &s.control->Picture();
    return s;
}

COLORREF ContainerColour(const forms::CommandButton& control) {
    const auto back = control.Container().BackColor();
    if (!back) return GetSysColor(COLOR_3DFACE);
    const COLORREF c = *back;
    // With the high bit set, the low byte is the index of a system colour: 0x8000000F gives index
    // 15, COLOR_3DFACE. Other values are plain RGB.
    return (c & 0x80000000u) ? GetSysColor(static_cast<int>(c & 0xFF)) : c;
}

// The disabled look of a picture without a DisabledPicture.
void DrawDisabledPicture(HDC dc, const PaintState& s, const forms::Picture& picture, SIZE size, POINT at) {
    const COLORREF mask = s.control->MaskColor();
    Rendered r;
    Render(r, dc, picture, size, mask);
    const bool icon = picture.type == forms::Picture::Type::Icon;
    COLORREF themedColour = GetSysColor(COLOR_GRAYTEXT);
    if (s.themed && g_buttonTheme)
        GetThemeColor(g_buttonTheme, BP_PUSHBUTTON, PBS_DISABLED, TMT_TEXTCOLOR, &themedColour);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF c = GetPixel(r.dc, x, y);
            // For an icon the mask colour is the fill from Render, so it always means background;
            // in a bitmap it does so only when the control uses its mask colour.
            const bool maskPixel = c == mask && (icon || s.control->UseMaskColor());
            // This style turns the picture into greys by the mean of the channels, so RGB(30, 60,
            // 90) becomes 60 three times; the brightness limit below does not apply to it.
            if (XPButtonWizard.Wizard3Style) {
                if (c == mask) continue;
                const int grey = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
                SetPixel(dc, at.x + x, at.y + y, RGB(grey, grey, grey));
                continue;
            }
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) > kBrightestDisabledPixel || maskPixel) continue;
            // One colour for every pixel that is dark enough: the themed look is a flat silhouette
            // of the picture.
            if (s.themed) {
                SetPixel(dc, at.x + x, at.y + y, themedColour);
            } else if (c != mask) {
                // The highlight goes one pixel right and down and the grey on the pixel itself. As
                // rows run downwards, the grey of a later dark pixel covers a highlight laid there
                // before, so highlights stay only along the lower right edges.
                SetPixel(dc, at.x + x + 1, at.y + y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
                SetPixel(dc, at.x + x, at.y + y, GetSysColor(COLOR_GRAYTEXT));
            }
        }
    }
}

void DrawPicture(HDC dc, const PaintState& s, SIZE size, POINT at) {
    const forms::Picture& picture = *s.picture;
    // The fallback in StateOf has put the ordinary picture here, so it must be greyed; a real
    // DisabledPicture is drawn below as it is.
    if (s.disabled && s.control->DisabledPicture().Empty()) {
        DrawDisabledPicture(dc, s, picture, size, at);
        return;
    }
    // The picture moves by one pixel with the pressed button, as DrawCaption does with the text.
    if (s.pressed) {
        ++at.x;
        ++at.y;
    }
    const COLORREF mask = s.control->MaskColor();
    // An icon is rendered over the mask colour and copied pixel by pixel, so that its colours can
    // be brightened on the way. Pixels equal to the mask colour are left out, which keeps the
    // button's face visible around it.
    if (picture.type == forms::Picture::Type::Icon) {
        Rendered r;
        Render(r, dc, picture, size, mask);
        const bool brighten = s.themed && !XPButtonWizard.PictureButtonHovered;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                if (const COLORREF c = GetPixel(r.dc, x, y); c != mask)
                    SetPixel(dc, at.x + x, at.y + y, brighten ? Channels(c, 0.85) : c);
        return;
    }
    if (s.control->UseMaskColor()) {
        // A bitmap has no transparency of its own, so it is drawn through a temporary icon in
        // which the mask colour is transparent. The icon belongs to this call and is destroyed
        // after drawing.
        const HICON icon = MakeMaskedIcon(dc, static_cast<HBITMAP>(picture.handle), size.cx, size.cy, mask);
        DrawIconEx(dc, at.x, at.y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
        return;
    }
    picture.Draw(dc, at.x, at.y);
}

void DrawCaption(HDC dc, const PaintState& s, const std::string& caption, RECT text, UINT flags) {
    if (s.pressed) OffsetRect(&text, 1, 1);
    // The theme chooses the text colour by the state, so the classic colours and the shadow below
    // are not needed here.
    if (s.themed && g_buttonTheme) {
        DrawThemeText(g_buttonTheme, dc, BP_PUSHBUTTON, s.themeState, caption.c_str(), static_cast<int>(caption.size()),
                      flags, 0, &text);
        return;
    }
    // With an opaque background the second DrawText would wipe out the shadow drawn by the first.
    SetBkMode(dc, TRANSPARENT);
    if (s.disabled) {
        RECT shadow = text;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &shadow, flags);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text, flags);
}

}  // namespace

// Themes count as usable only when they are active and the loaded comctl32.dll reports a major
// version of at least 6. A missing library or a missing DllGetVersion gives false.
bool ThemesUsable() {
    if (!IsThemeActive()) return false;
    const HMODULE library = LoadLibrary("comctl32.dll");
    if (!library) return false;
    bool usable = false;
    if (const auto entry = reinterpret_cast<DLLGETVERSIONPROC>(GetProcAddress(library, "DllGetVersion"))) {
        DLLVERSIONINFO info{};
        // DllGetVersion tells the structure's layout by its size, so this must be set before the
        // call.
        info.cbSize = sizeof info;
        usable = entry(&info) == S_OK && info.dwMajorVersion > 5;
    }
    // Gives back the reference taken by LoadLibrary; it has to come after the call through entry,
    // which points into the library.
    FreeLibrary(library);
    return usable;
}

// Does nothing for other kinds of control, for buttons that are not graphical and for a control
// without a window. The properties hold a bare pointer to the button, so the control must live
// until they are removed at WM_DESTROY.
void AttachXPButton(forms::Control& control, int alignment) {
    auto* button = dynamic_cast<forms::CommandButton*>(&control);
    const HWND hwnd = control.hWnd();
    if (!button || button->Style() != forms::ButtonStyle::Graphical || !hwnd) return;
    if (ThemesUsable()) {
        // Replaced only once: on a second pass the saved procedure would be XPButtonProc itself,
        // and each forwarded message would come back to it without end.
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)) != &XPButtonProc) {
            const auto before = SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&XPButtonProc));
            SetProp(hwnd, kBefore, reinterpret_cast<HANDLE>(before));
        }
        if (!g_buttonTheme) g_buttonTheme = OpenThemeData(hwnd, "Button");
    } else {
        const HWND parent = GetParent(hwnd);
        // Buttons of one parent share this replacement, so only the first of them installs it.
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtr(parent, GWLP_WNDPROC)) != &XPParentProc) {
            const auto before = SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&XPParentProc));
            SetProp(parent, kBefore, reinterpret_cast<HANDLE>(before));
        }
        // Takes the first free number, so a parent's buttons stand under 1, 2, 3 without a gap.
        // XPParentProc relies on this, as it stops at the first missing number.
        int number = 1;
        while (GetProp(parent, OwnerDrawName(number).c_str())) ++number;
        SetProp(parent, OwnerDrawName(number).c_str(), hwnd);
    }
    SetProp(hwnd, kButton, button);
    SetProp(hwnd, kIsHot, nullptr);
    // The number itself is stored in the handle's bits, so there is nothing to free; PaintXPButton
    // casts it back.
    SetProp(hwnd, kAlignment, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(alignment)));
}

// Builds an icon in which pixels of the mask colour are transparent; the caller must destroy it.
// GDI lets a bitmap be selected into only one context at a time, so the given one must not be
// selected elsewhere.
HICON MakeMaskedIcon(HDC dc, HBITMAP bitmap, int width, int height, COLORREF mask) {
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ sourceBefore = SelectObject(source, bitmap);
    const HBITMAP maskBits = CreateBitmap(width, height, 1, 1, nullptr);
    const HBITMAP colour = CreateCompatibleBitmap(dc, width, height);
    const HDC maskDc = CreateCompatibleDC(dc);
    const HDC colourDc = CreateCompatibleDC(dc);
    const HGDIOBJ maskBefore = SelectObject(maskDc, maskBits);
    const HGDIOBJ colourBefore = SelectObject(colourDc, colour);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(source, x, y);
            const bool transparent = c == mask;
            // In an icon, white in the mask keeps the background and black replaces it. The colour
            // of a transparent pixel must be black, since it is combined with the background by
            // XOR and any other value would tint it.
            SetPixel(maskDc, x, y, transparent ? RGB(255, 255, 255) : RGB(0, 0, 0));
            SetPixel(colourDc, x, y, transparent ? RGB(0, 0, 0) : c);
        }
    // The bitmaps must be out of their contexts before the icon is made from them.
    SelectObject(maskDc, maskBefore);
    SelectObject(colourDc, colourBefore);
    SelectObject(source, sourceBefore);
    DeleteDC(maskDc);
    DeleteDC(colourDc);
    DeleteDC(source);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = maskBits;
    info.hbmColor = colour;
    const HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so these can go while the icon stays valid.
    DeleteObject(maskBits);
    DeleteObject(colour);
    return icon;
}

// Draws the whole button in one go; a themed value other than 0 asks for the theme, and without an
// open theme handle the classic look is used. A window without an attached button is left alone.
void PaintXPButton(HWND hwnd, int themed) {
    if (!ButtonOf(hwnd)) return;
    const PaintState s = StateOf(hwnd, themed != 0 && g_buttonTheme);
    const int alignment = static_cast<int>(reinterpret_cast<INT_PTR>(GetProp(hwnd, kAlignment)));
    // BeginPaint clips to the area marked as invalid. Calls that come from focus, key or mouse
    // messages have no such area, and without this line they would draw nothing.
    InvalidateRect(hwnd, nullptr, FALSE);
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd, &ps);
    RECT area{};
    GetClientRect(hwnd, &area);

    // 4. Frame.
    if (!s.themed) {
        FillRect(dc, &area, GetSysColorBrush(COLOR_3DFACE));
        // The black outline takes the outermost pixel on each side, so the area shrinks by one
        // before the button's edge is drawn inside it.
        if (s.defaulted) {
            FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            InflateRect(&area, -1, -1);
        }
        SetBkMode(dc, TRANSPARENT);
        RECT frame = area;
        DrawFrameControl(dc, &frame, DFC_BUTTON,
                         DFCS_BUTTONPUSH | (s.pressed ? DFCS_PUSHED : 0u) | (s.disabled ? DFCS_INACTIVE : 0u));
        InflateRect(&area, -1, -1);
    } else {
        // The container's colour goes under the theme's button, where it shows through wherever
        // the shape leaves pixels uncovered, such as at rounded corners.
        const HBRUSH back = CreateSolidBrush(ContainerColour(*s.control));
        FillRect(dc, &area, back);
        DeleteObject(back);
        DrawThemeBackground(g_buttonTheme, dc, BP_PUSHBUTTON, s.themeState, &area, nullptr);
        RECT content{};
        GetThemeBackgroundContentRect(g_buttonTheme, dc, BP_PUSHBUTTON, s.themeState, &area, &content);
        // From here on, area is only the part that the theme leaves for content.
        area = content;
    }
    // 5. Text and picture areas.
    RECT text = area;
    // Both copies are taken before area shrinks for the focus rectangle, so that inset does not
    // move text or picture.
    RECT pict = area;
    text.top += 3;
    text.bottom -= 3;
    OffsetRect(&text, 1, 0);
    if (!s.themed) {
        InflateRect(&area, -3, -3);
        if (s.focused) DrawFocusRect(dc, &area);
    } else {
        InflateRect(&area, -1, -1);
    }
    // 6. Font and sizes.
    const std::string caption = s.control->Caption();
    HGDIOBJ fontBefore = nullptr;
    // Selected before the caption is measured or drawn, as the layout below depends on the font's
    // height. The old font goes back under the same condition.
    if (!caption.empty()) fontBefore = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    const bool hasPicture = !s.picture->Empty();
    const SIZE size = hasPicture ? PicturePixels(*s.picture) : SIZE{0, 0};
    // 7. Layout.
    UINT flags = DT_SINGLELINE | DT_WORD_ELLIPSIS;
    // Picture at the left and caption at the right end of the remaining width; without a picture
    // the caption itself goes to the left.
    if (alignment == 0) {
        InflateRect(&text, -7, 0);
        InflateRect(&pict, -6, 0);
        if (hasPicture) {
            text.left += size.cx;
            pict.top = (pict.top + pict.bottom - size.cy) / 2;
            flags |= DT_RIGHT | DT_VCENTER;
        } else {
            flags |= DT_LEFT | DT_VCENTER;
        }
    } else if (alignment == 1) {
        InflateRect(&text, -5, 0);
        InflateRect(&pict, -6, 0);
        if (hasPicture) {
            // The mirrored layout, with three pixels between caption and picture. If pict.right is
            // 94 and the picture 16 wide, the picture starts at 78 and the text ends at 75.
            text.right = pict.right - size.cx - 3;
            pict.left = pict.right - size.cx;
            pict.top = (pict.top + pict.bottom - size.cy) / 2;
            flags |= DT_LEFT | DT_VCENTER;
        } else {
            flags |= DT_RIGHT | DT_VCENTER;
        }
    } else {
        if (!caption.empty()) {
            // Any other alignment stacks the picture above the caption. DT_CALCRECT only measures,
            // and the caption's height is taken off the picture's space: with text.bottom at 27
            // and 13 pixels of text, that space ends at 14.
            RECT measure{0, 0, 0, 0};
            DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
            pict.bottom = text.bottom - (measure.bottom - measure.top);
            text.left -= 1;
        }
        if (hasPicture) {
            pict.left = static_cast<LONG>((pict.right + pict.left - size.cx + 0.5) / 2);
            pict.top = (pict.top + pict.bottom - size.cy) / 2 - 1;
            // Under a picture the caption sits at the bottom, in the space kept free above; alone
            // it is centred both ways.
            flags |= DT_CENTER | DT_BOTTOM;
        } else {
            flags |= DT_CENTER | DT_VCENTER;
        }
    }
    // 8 and 9.
    if (hasPicture) DrawPicture(dc, s, size, POINT{pict.left, pict.top});
    if (!caption.empty()) {
        DrawCaption(dc, s, caption, text, flags);
        SelectObject(dc, fontBefore);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK XPButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const WNDPROC before = Before(hwnd);
    // Without the saved procedure there is nothing to forward to, so the message gets the system's
    // default handling.
    if (!before) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT: PaintXPButton(hwnd, -1); return 0;
        // The button has its whole face drawn by PaintXPButton, so no border is painted by the
        // previous procedure.
        case WM_NCPAINT: return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_MOUSEACTIVATE:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            // The previous procedure runs first, so that StateOf reads the new state and the
            // painting covers anything it drew itself.
            const LRESULT result = CallWindowProc(before, hwnd, msg, wParam, lParam);
            if (IsWindow(hwnd)) PaintXPButton(hwnd, -1);  // the click may have closed the form
            return result;
        }
        case WM_MOUSEMOVE: {
            const LRESULT result = CallWindowProc(before, hwnd, msg, wParam, lParam);
            // Windows sends hover and leave messages only on request. Moves repeat the request
            // until WM_MOUSEHOVER has set the hot mark; the hover time of one millisecond makes
            // that almost immediate.
            if (!GetProp(hwnd, kIsHot)) {
                TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, hwnd, 1};
                TrackMouseEvent(&track);
            }
            return result;
        }
        case WM_MOUSEHOVER:
        case WM_MOUSELEAVE: {
            const LRESULT result = CallWindowProc(before, hwnd, msg, wParam, lParam);
            // Entering sets the mark and leaving clears it, and the repaint after it switches the
            // look.
            SetProp(hwnd, kIsHot, msg == WM_MOUSEHOVER ? reinterpret_cast<HANDLE>(1) : nullptr);
            PaintXPButton(hwnd, -1);
            return result;
        }
        case WM_DESTROY:
            // The previous procedure is put back before the properties go, so later messages reach
            // it directly. The local copy in before still serves the forwarding of this message.
            SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(before));
            RemoveProp(hwnd, kBefore);
            RemoveProp(hwnd, kButton);
            RemoveProp(hwnd, kIsHot);
            RemoveProp(hwnd, kAlignment);
            if (g_buttonTheme) CloseThemeData(g_buttonTheme);
            g_buttonTheme = nullptr;
            return CallWindowProc(before, hwnd, msg, wParam, lParam);
        default: return CallWindowProc(before, hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK XPParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const WNDPROC before = Before(hwnd);
    if (!before) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Looks for the sending control among the registered buttons. Controls that are not among
        // them fall through to the parent's previous procedure, so other owner-drawn items keep
        // working.
        for (int number = 1; item; ++number) {
            const HANDLE registered = GetProp(hwnd, OwnerDrawName(number).c_str());
            if (!registered) break;
            if (registered == item->hwndItem) {
                PaintXPButton(item->hwndItem, 0);
                return 1;
            }
        }
    } else if (msg == WM_DESTROY) {
        // A parent gets WM_DESTROY before its children do, so the button windows still exist and
        // their properties can be removed here. In the classic look the buttons keep their own
        // procedure and would not do it themselves.
        for (int number = 1;; ++number) {
            const std::string name = OwnerDrawName(number);
            const auto button = static_cast<HWND>(GetProp(hwnd, name.c_str()));
            if (!button) break;
            RemoveProp(button, kButton);
            RemoveProp(button, kAlignment);
            RemoveProp(button, kIsHot);
            RemoveProp(hwnd, name.c_str());
        }
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(before));
        RemoveProp(hwnd, kBefore);
    }
    return CallWindowProc(before, hwnd, msg, wParam, lParam);
}

}  // namespace installer
