/*
 * Shared drawing helpers for controls and frames: colours and fonts settled with the window and
 * its parent, text, solid and dithered fills, and images. The helpers work directly on the
 * caller's DC. Some leave their choice in it, as AskColors does with the colours and
 * SelectControlFont with the font, while FillSolid and the image helpers restore or release what
 * they use.
 */
#include "PaintSupport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace present {

// Puts default colours into the DC, lets the parent change them through its WM_CTLCOLOR reply,
// then reads back what the DC holds. The defaults must go in first, since a handler may set only
// some of them. A dialog is asked about itself, and a window that is not a child asks nobody. A
// null reply replaces only the brush.
ControlColors AskColors(const PaintContext& pc, UINT msg) {
    const bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    SetTextColor(pc.dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(pc.dc, GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
    SetBkMode(pc.dc, OPAQUE);
    HWND asked = msg == WM_CTLCOLORDLG ? pc.hwnd : GetParent(pc.hwnd);
    ControlColors c;
    if (asked && ((GetWindowLong(pc.hwnd, GWL_STYLE) & WS_CHILD) || msg == WM_CTLCOLORDLG))
        c.brush = reinterpret_cast<HBRUSH>(
            SendMessage(asked, msg, reinterpret_cast<WPARAM>(pc.dc), reinterpret_cast<LPARAM>(pc.hwnd)));
    if (!c.brush) c.brush = GetSysColorBrush(window ? COLOR_WINDOW : COLOR_3DFACE);
    c.text = GetTextColor(pc.dc);
    c.back = GetBkColor(pc.dc);
    c.bkMode = GetBkMode(pc.dc);
    return c;
}

void SelectControlFont(const PaintContext& pc) {
    auto font = reinterpret_cast<HFONT>(SendMessage(pc.hwnd, WM_GETFONT, 0, 0));
    // A control may report no font, or a handle whose font has since been deleted.
    if (!font || GetObjectType(font) != OBJ_FONT) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SelectObject(pc.dc, font);
}

int LineHeight(HDC dc) {
    TEXTMETRICA tm{};
    GetTextMetrics(dc, &tm);
    // At least 1, even if the call fails and the metrics stay zero, so the result can be used as a
    // divisor.
    return std::max<int>(1, tm.tmHeight);
}

std::string TextOf(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    if (length <= 0) return {};
    // One byte more for the terminating null. The reported length can exceed the real one, so the
    // string is built from the count actually copied.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    const int got = GetWindowText(hwnd, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(std::max(got, 0)));
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    // The stock DC brush takes any colour without creating a brush object; its old colour is put
    // back afterwards.
    const COLORREF old = SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, old);
}

void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush) {
    if (brush) FillRect(dc, &rect, brush);
}

void DrawLabel(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled, COLORREF color) {
    if (text.empty()) return;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // Disabled text looks engraved: a highlight copy one pixel right and down, then the grey text
    // over it. The colour passed in is not used in that case.
    if (!enabled) {
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHIGHLIGHT));
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &shifted, format);
        color = GetSysColor(COLOR_GRAYTEXT);
    }
    SetTextColor(dc, color);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SetBkMode(dc, oldMode);
}

SIZE ImageSize(HANDLE image, UINT imageType) {
    if (!image) return SIZE{0, 0};
    if (imageType == IMAGE_ICON) {
        ICONINFO info{};
        if (!GetIconInfo(static_cast<HICON>(image), &info)) return SIZE{0, 0};
        BITMAP bm{};
        GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
        // GetIconInfo makes new bitmaps for its caller, so both must be deleted or each call leaks
        // them.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        return SIZE{bm.bmWidth, bm.bmHeight};
    }
    BITMAP bm{};
    if (!GetObject(image, sizeof bm, &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

void DrawImage(HDC dc, HANDLE image, UINT imageType, int x, int y) {
    if (!image) return;
    if (imageType == IMAGE_ICON) {
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
        DrawIconEx(dc, x, y, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    const SIZE size = ImageSize(image, imageType);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, image);
    BitBlt(dc, x, y, size.cx, size.cy, mem, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that DC goes, as it can be selected into only one
    // DC at a time.
    SelectObject(mem, old);
    DeleteDC(mem);
}

void DrawFocus(HDC dc, RECT rect) {
    // DrawFocusRect inverts pixels, so drawing the same rectangle twice removes it.
    if (rect.right > rect.left && rect.bottom > rect.top) DrawFocusRect(dc, &rect);
}

void FillDither(HDC dc, const RECT& rect, COLORREF a, COLORREF b) {
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    // Drawn as one picture: the device is taken a few times, not once a pixel.
    // b where x + y is even, blue first in each pixel's four bytes.
    const auto bgr = [](COLORREF c) {
        // A COLORREF keeps red in its low byte and the bitmap keeps blue there, so the two swap:
        // pure red becomes 0x00FF0000.
        return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 |
               GetBValue(c);
    };
    const std::uint32_t pixels[2] = {bgr(b), bgr(a)};
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (LONG y = 0; y < height; ++y) {
        std::uint32_t* row = bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // The pattern follows DC coordinates rather than the rectangle's corner, so neighbouring
        // fills join without a seam. With left 3 and top 2 the first pixel has sum 5, which is
        // odd, and takes a.
        for (LONG x = 0; x < width; ++x) row[x] = pixels[(rect.left + x + rect.top + y) & 1];
    }
    // Rows of 32-bit pixels need no padding, so the vector can be passed as it is.
    HBITMAP picture = CreateBitmap(width, height, 1, 32, bits.data());
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, picture);
    BitBlt(dc, rect.left, rect.top, width, height, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
}

RECT Inflated(RECT r, int dx, int dy) {
    InflateRect(&r, dx, dy);
    return r;
}

}  // namespace present
