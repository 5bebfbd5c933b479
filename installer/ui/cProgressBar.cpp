/*
 * Paints a progress bar in one pass, usually into a memory buffer that is then copied to the
 * target. The setters store a value and call Draw, which finds the window's client area and passes
 * it to DrawToDC. There the background comes first and settles whether the visual style or the
 * plain look is used, and the later steps follow that choice. In the plain look the text is
 * painted twice, once under the bar and once clipped to it, and the border comes last.
 */
#include "installer/ui/cProgressBar.h"

#include <algorithm>
#include <cmath>

#include "forms/PictureBox.h"
#include "installer/settings/SetupSettings.h"
#include "win32/Gdi.h"
#include "win32/Paint.h"
#include "win32/Rect.h"
#include "win32/SystemMetrics.h"
#include "win32/Themes.h"
#include "win32/Window.h"

namespace installer::ui {

namespace {

constexpr int kBlock = 8;  // the plain look's segments
constexpr int kGap = 2;
constexpr int kLastSystemColour = 30;

// A negative colour names the system colour of its low 5 bits.
COLORREF SystemOrRgb(long colour) {
    if (colour >= 0) return static_cast<COLORREF>(colour);
    // For example -17 gives index 15, while -1 gives 31, which is past the last system colour and
    // so becomes black.
    const int index = static_cast<int>(colour & 0x1F);
    return index <= kLastSystemColour ? GetSysColor(index) : RGB(0, 0, 0);
}

// An OLE colour: 0x800000nn is system colour nn.
COLORREF OleColour(long colour) {
    const auto value = static_cast<unsigned long>(colour);
    if (value & 0x80000000ul) return GetSysColor(static_cast<int>(value & 0xFF));
    // The top byte is dropped, which leaves the blue, green and red bytes of a COLORREF.
    return static_cast<COLORREF>(value & 0xFFFFFF);
}

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A picture over the rectangle: tiled from its top-left corner (mode 1) or stretched.
void DrawPictureOver(HDC dc, const RECT& r, const pcMemDC& picture, long mode) {
    // Without a device context nothing is drawn, and what lies beneath stays visible.
    if (!picture.hdc()) return;
    if (mode == 1)
        TileBlt(dc, r, picture.hdc(), picture.Width(), picture.Height());
    else
        StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, picture.hdc(), 0, 0, picture.Width(),
                   picture.Height(), SRCCOPY);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HGDIOBJ before = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    // The pen has to be out of the device context before it is deleted.
    SelectObject(dc, before);
    DeleteObject(pen);
}

HFONT MakeFont(const forms::Font& font) {
    // Points become pixels at a fixed 96 per inch, and the negative sign asks for character height
    // instead of cell height: 8 points give 8 * 96 / 72 = 10.67, passed as -11, and 10 points give
    // -13.
    return CreateFont(-static_cast<int>(std::lround(font.Size * 96 / 72)), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL,
                      FALSE, font.Underline, FALSE, static_cast<DWORD>(font.Charset), 0, 0, 0, 0, font.Name.c_str());
}

UINT TextFlags(long alignX, long alignY) {
    // Bottom and centred vertical alignment need DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand
    // from underlining the next letter. An alignment other than 0 or 2 is centred.
    UINT flags = DT_SINGLELINE | DT_NOPREFIX;
    flags |= alignX == 0 ? DT_LEFT : alignX == 2 ? DT_RIGHT : DT_CENTER;
    flags |= alignY == 0 ? DT_TOP : alignY == 2 ? DT_BOTTOM : DT_VCENTER;
    return flags;
}

}  // namespace

cProgressBar::cProgressBar() {
    font_.Name = "Tahoma";
    font_.Size = Setup.HIRESOLUTIONSCALE > 0 ? 10.0f : 8.0f;
}

void cProgressBar::SetDrawObject(forms::PictureBox* box) {
    drawObject_ = box;
    Draw();
}

// The generated setters do not compare with the old value, so while a draw object with a window is
// set, each property write costs a full paint.
#define REDRAWING_SETTER(Name, Type, member)   \
    void cProgressBar::Set##Name(Type value) { \
        member = value;                        \
        Draw();                                \
    }
REDRAWING_SETTER(Min, long, min_)
REDRAWING_SETTER(Max, long, max_)
REDRAWING_SETTER(Value, long, value_)
REDRAWING_SETTER(Appearance, long, appearance_)
REDRAWING_SETTER(BorderStyle, long, borderStyle_)
REDRAWING_SETTER(BackColor, long, backColor_)
REDRAWING_SETTER(BarColor, long, barColor_)
REDRAWING_SETTER(ForeColor, long, foreColor_)
REDRAWING_SETTER(BarForeColor, long, barForeColor_)
REDRAWING_SETTER(Font, const forms::Font&, font_)
REDRAWING_SETTER(ShowText, bool, showText_)
REDRAWING_SETTER(Segments, bool, segments_)
REDRAWING_SETTER(XpStyle, bool, xpStyle_)
REDRAWING_SETTER(TextAlignX, long, textAlignX_)
REDRAWING_SETTER(TextAlignY, long, textAlignY_)
REDRAWING_SETTER(BackPictureMode, long, backPictureMode_)
REDRAWING_SETTER(BarPictureMode, long, barPictureMode_)
#undef REDRAWING_SETTER

void cProgressBar::SetText(std::string text) {
    text_ = std::move(text);
    Draw();
}

void cProgressBar::SetPicture(const forms::Picture& picture) {
    // The old copy goes first, so an empty picture leaves none and drawing falls back to the theme
    // or the plain colour.
    picture_.reset();
    if (!picture.Empty()) {
        picture_ = std::make_unique<pcMemDC>();
        picture_->CreateFromPicture(picture);
    }
    Draw();
}

void cProgressBar::SetBarPicture(const forms::Picture& picture) {
    barPicture_.reset();
    if (!picture.Empty()) {
        barPicture_ = std::make_unique<pcMemDC>();
        barPicture_->CreateFromPicture(picture);
    }
    Draw();
}

double cProgressBar::Percent() const {
    if (max_ == min_) return 0;
    // With Min 50, Max 150 and Value 75 this is 25 / 100, so 25 percent; a Value of 200 gives 1.5
    // and is clamped to 100 percent.
    const double f = static_cast<double>(value_ - min_) / static_cast<double>(max_ - min_);
    return std::clamp(f, 0.0, 1.0) * 100;
}

void cProgressBar::Draw() {
    if (!drawObject_ || !drawObject_->hWnd()) return;
    const HWND hwnd = drawObject_->hWnd();
    RECT client{};
    GetClientRect(hwnd, &client);
    DrawToDC(hwnd, drawObject_->hDC(), client.left, client.top, client.right, client.bottom);
}

void cProgressBar::DrawToDC(HWND hwnd, HDC target, int left, int top, int right, int bottom) {
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0 || !target) return;
    // A square area counts as vertical.
    const bool horizontal = width > height;
    // 1. The double buffer, when one can be had.
    HDC dc = buffer_.hdc(width, height);
    // The buffer has its own origin at 0, 0, whereas drawing straight to the target needs the
    // caller's offsets.
    RECT r = dc ? RECT{0, 0, width, height} : RECT{left, top, right, bottom};
    if (!dc) dc = target;
    // The clip region, text colour and background mode change below; the saved state brings them
    // back, which matters when dc is the caller's own.
    const int saved = SaveDC(dc);
    const COLORREF back = SystemOrRgb(backColor_);

    // 2 and 3. Background.
    HTHEME theme = nullptr;
    int chunk = kBlock, space = kGap;
    bool themed = false;
    // A background picture rules out the theme: themed stays false, so the plain text, gaps and
    // border are used with it.
    if (picture_) {
        DrawPictureOver(dc, r, *picture_, backPictureMode_);
    } else {
        if (xpStyle_) theme = OpenThemeData(hwnd, "Progress");
        // The themed look needs both sizes and a drawn background. If one of them fails, the plain
        // fill covers the area and step falls back to the fixed sizes, even when chunk has already
        // been overwritten.
        themed = theme && GetThemeInt(theme, 0, 0, TMT_PROGRESSCHUNKSIZE, &chunk) == S_OK &&
                 GetThemeInt(theme, 0, 0, TMT_PROGRESSSPACESIZE, &space) == S_OK &&
                 DrawThemeBackground(theme, dc, horizontal ? PP_BAR : PP_BARVERT, 0, &r, nullptr) == S_OK;
        if (!themed) FillColour(dc, r, back);
    }
    // 4 and 5.
    const int step = themed ? chunk + space : kBlock + kGap;
    const bool stepped = themed || segments_;
    // The full rectangle is kept for the border and the bar picture, while r shrinks to the area
    // inside the border.
    const RECT outer = r;
    if (borderStyle_ > 0) {
        // The soft edge is two pixels thick, the other borders one.
        const int inset = themed ? 1 : appearance_ == 2 ? 2 : 1;
        InflateRect(&r, -inset, -inset);
    }
    const HFONT font = MakeFont(font_);
    const HGDIOBJ fontBefore = SelectObject(dc, font);
    const std::string spaced = " " + text_ + " ";
    const UINT flags = TextFlags(textAlignX_, textAlignY_);
    const bool withText = showText_ && !text_.empty();
    // 6. Text outside the bar.
    if (!themed && withText) {
        // This text is drawn whole and the bar then covers part of it. The second drawing is
        // clipped to the bar, so the letters change colour exactly at the bar's end.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, OleColour(foreColor_));
        RECT t = r;
        DrawText(dc, spaced.c_str(), static_cast<int>(spaced.size()), &t, flags);
    }
    // 7. The bar.
    const double f = Percent() / 100;
    RECT bar = r;
    if (horizontal) {
        bar.right = r.left + static_cast<LONG>(std::nearbyint((r.right - r.left) * f));
        // Cuts the bar to whole steps: 28 percent of 200 pixels is 56, and 56 / 10 * 10 leaves 50
        // with the plain step of 10. A block therefore shows only once there is room for all of it
        // and its gap.
        if (stepped) bar.right = bar.left + (bar.right - bar.left) / step * step;
    } else {
        // A vertical bar grows upwards from the bottom: at 25 percent of a 100-pixel area its top
        // lies 75 pixels down.
        bar.top = r.top + static_cast<LONG>(std::nearbyint((r.bottom - r.top) * (1 - f)));
        if (stepped) bar.top = bar.bottom - (bar.bottom - bar.top) / step * step;
    }
    // 8 and 9.
    if (!themed) IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
    if (barPicture_) {
        DrawPictureOver(dc, outer, *barPicture_, barPictureMode_);
    } else if (themed) {
        if (bar.right > bar.left && bar.bottom > bar.top)
            DrawThemeBackground(theme, dc, horizontal ? PP_CHUNK : PP_CHUNKVERT, 0, &bar, nullptr);
    } else {
        FillColour(dc, bar, SystemOrRgb(barColor_));
    }
    // 10. Gaps between the blocks.
    if (!themed && segments_) {
        if (horizontal) {
            // For a 50-pixel bar that starts at 0, the gaps begin at 8, 18, 28, 38 and 48.
            for (int x = bar.left + kBlock; x < bar.right; x += kBlock + kGap)
                FillColour(dc, RECT{x, bar.top, x + kGap, bar.bottom}, back);
        } else {
            // Counted from the bottom, so that a full block sits at the lower end: with the bottom
            // at 100 the first gap covers rows 90 and 91.
            for (int y = bar.bottom - kBlock - kGap; y >= bar.top + kBlock; y -= kBlock + kGap)
                FillColour(dc, RECT{bar.left, y, bar.right, y + kGap}, back);
        }
    }
    // 11. Text over the bar.
    if (withText) {
        if (themed) {
            // The theme supplies the text colour and the content area, and the text goes in
            // without the added blanks.
            RECT content{};
            GetThemeBackgroundContentRect(theme, dc, horizontal ? PP_BAR : PP_BARVERT, 0, &r, &content);
            DrawThemeText(theme, dc, horizontal ? PP_BAR : PP_BARVERT, 0, text_.c_str(), static_cast<int>(text_.size()),
                          flags, 0, &content);
        } else {
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, OleColour(barForeColor_));
            RECT t = r;
            DrawText(dc, spaced.c_str(), static_cast<int>(spaced.size()), &t, flags);
        }
    }
    SelectObject(dc, fontBefore);
    DeleteObject(font);
    // 12. The border.
    if (!themed) {
        // The clip region still holds the bar's rectangle and would cut the border off.
        SelectClipRgn(dc, nullptr);
        DrawBorder(dc, outer, r);
    }
    RestoreDC(dc, saved);
    // 13.
    if (dc != target) BitBlt(target, left, top, width, height, dc, 0, 0, SRCCOPY);
    // The theme can be open although themed is false, so the handle itself is tested.
    if (theme) CloseThemeData(theme);
    // Only the bar's own window is invalidated, not another one given by a caller of DrawToDC.
    if (drawObject_ && hwnd == drawObject_->hWnd()) InvalidateRect(hwnd, nullptr, FALSE);
}

void cProgressBar::DrawBorder(HDC dc, const RECT& outer, const RECT&) const {
    if (borderStyle_ <= 0) return;
    const bool sunken = borderStyle_ == 1;
    if (appearance_ == 0) {
        FrameRect(dc, &outer, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    if (appearance_ == 2) {
        RECT edge = outer;
        DrawEdge(dc, &edge, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
        return;
    }
    // Thin lines: shadow at the top and left of a sunken border, light at its other sides.
    const COLORREF topLeft = GetSysColor(sunken ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT);
    const COLORREF bottomRight = GetSysColor(sunken ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW);
    const int l = outer.left, t = outer.top, rr = outer.right - 1, b = outer.bottom - 1;
    // LineTo leaves out its end point. The top line stops short of the right edge, whose own line
    // colours that corner, and the bottom line runs to rr + 1 so that the lower right corner is
    // filled.
    Line(dc, l, t, rr, t, topLeft);
    Line(dc, l, t, l, b, topLeft);
    Line(dc, l, b, rr + 1, b, bottomRight);
    Line(dc, rr, t, rr, b, bottomRight);
}

}  // namespace installer::ui
