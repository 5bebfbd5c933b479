// Text drawing and measuring through the device context and the TextRenderer seam.

#include <algorithm>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "win32/TextRenderer.h"

namespace {

using namespace gditest;

// A negative height asks for the height of the characters and a positive one for the height of the
// whole cell, which also holds the internal leading. The caller owns the returned font.
HFONT Font(int height, const char* face, int weight = FW_NORMAL) {
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

// The result depends on the font selected into the device context at the time of the call, so it
// has to be taken while the font that drew the text is still selected.
SIZE Extent(HDC dc, const char* text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size;
}

TEST(Text, TextOutDrawsInTheTextColourInsideItsExtent) {
    MemoryCanvas canvas(80, 30);
    Selected font(canvas.dc(), Font(-11, "MS Sans Serif"));
    SetTextColor(canvas.dc(), kRed);
    SetBkMode(canvas.dc(), TRANSPARENT);
    ASSERT_TRUE(TextOut(canvas.dc(), 10, 5, "Hello", 5));
    const SIZE size = Extent(canvas.dc(), "Hello");
    const RECT ink = win32::BoundsOfInk(canvas.canvas(), kWhite);
    EXPECT_GT(canvas.count(kRed), 20);
    EXPECT_EQ(canvas.count(kRed), canvas.ink());  // nothing but text colour
    // The glyphs may leave parts of their cell empty, so the ink is only required to stay inside
    // the cell that starts at (10, 5), not to fill it.
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.right, 10 + size.cx);
    EXPECT_LE(ink.bottom, 5 + size.cy);
}

TEST(Text, OpaqueModeFillsTheCellWithTheBackgroundColour) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        SCOPED_TRACE(mode);
        MemoryCanvas canvas(80, 30);
        SetBkMode(canvas.dc(), mode);
        SetBkColor(canvas.dc(), kBlue);
        TextOut(canvas.dc(), 4, 4, "Hi", 2);
        const SIZE size = Extent(canvas.dc(), "Hi");
        // The cell is the text extent in both directions. In OPAQUE mode each of its pixels is
        // either glyph or background, so the blue ones are the cell less the black ones.
        const int cell = size.cx * size.cy;
        const int ink = canvas.count(kBlack);
        EXPECT_EQ(canvas.count(kBlue), mode == OPAQUE ? cell - ink : 0);
    }
}

TEST(Text, AlignmentMovesTheCell) {
    const struct {
        UINT align;
        int dx;  // expected cell left minus x, in widths
        int dy;  // 0 top, 1 bottom, 2 baseline
    } cases[] = {{TA_LEFT | TA_TOP, 0, 0},
                 {TA_RIGHT | TA_TOP, -2, 0},
                 {TA_CENTER | TA_TOP, -1, 0},
                 {TA_LEFT | TA_BOTTOM, 0, 1},
                 {TA_LEFT | TA_BASELINE, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        MemoryCanvas canvas(120, 60);
        // The opaque background makes the whole cell visible. The bounds found below are therefore
        // those of the cell, not of the glyphs, which may start further in.
        SetBkMode(canvas.dc(), OPAQUE);
        SetBkColor(canvas.dc(), kBlue);
        SetTextAlign(canvas.dc(), c.align);
        TextOut(canvas.dc(), 60, 30, "WWW", 3);
        const SIZE size = Extent(canvas.dc(), "WWW");
        TEXTMETRIC tm{};
        GetTextMetrics(canvas.dc(), &tm);
        const RECT cell = win32::BoundsOfInk(canvas.canvas(), kWhite);
        // dx counts halves of the text width here: -2 shifts the cell by the full width and -1 by
        // half of it. The division truncates towards zero, so a width of 33 with dx -1 gives 60 -
        // 16 = 44.
        EXPECT_EQ(cell.left, 60 + c.dx * size.cx / 2);
        // With TA_BOTTOM the given y is the lower edge of the cell, which puts the top one full
        // height above it. With TA_BASELINE only the ascent lies above y.
        EXPECT_EQ(cell.top, 30 - (c.dy == 1 ? tm.tmHeight : c.dy == 2 ? tm.tmAscent : 0));
    }
}

TEST(Text, UpdateCpAdvancesTheCurrentPosition) {
    MemoryCanvas canvas(100, 20);
    SetTextAlign(canvas.dc(), TA_UPDATECP);
    MoveToEx(canvas.dc(), 5, 2, nullptr);
    // Under TA_UPDATECP the coordinates passed here are ignored and the text starts at the current
    // position, which is why MoveToEx comes first. Afterwards x has moved on by the width of the
    // text, and y is unchanged.
    TextOut(canvas.dc(), 0, 0, "ab", 2);
    POINT now{};
    GetCurrentPositionEx(canvas.dc(), &now);
    EXPECT_EQ(now.x, 5 + Extent(canvas.dc(), "ab").cx);
    EXPECT_EQ(now.y, 2);
}

TEST(Text, ExtentsAddUpAndFixedPitchIsFixed) {
    MemoryCanvas canvas(10, 10);
    Selected font(canvas.dc(), Font(-9, "Courier New"));
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // the flag means variable pitch
    EXPECT_EQ(Extent(canvas.dc(), "iiii").cx, Extent(canvas.dc(), "MMMM").cx);
    EXPECT_EQ(Extent(canvas.dc(), "iiii").cx, 4 * tm.tmAveCharWidth);
    // Widths are plain sums of the character advances, with no adjustment between neighbouring
    // letters, so a text can be measured in pieces.
    EXPECT_EQ(Extent(canvas.dc(), "ab").cx + Extent(canvas.dc(), "cd").cx, Extent(canvas.dc(), "abcd").cx);
    EXPECT_EQ(Extent(canvas.dc(), "x").cy, tm.tmHeight);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
}

TEST(Text, MetricsFollowTheLogfont) {
    MemoryCanvas canvas(10, 10);
    const struct {
        int height;
        const char* face;
        int weight;
        // For negative heights this is larger than the size asked for: -11 gives a cell of 13,
        // which leaves 2 pixels of internal leading. A positive height is the cell height itself.
        int cellHeight;
    } cases[] = {{-11, "MS Sans Serif", FW_NORMAL, 13},
                 {10, "Courier New", FW_NORMAL, 10},
                 {-9, "Courier New", FW_NORMAL, 11},
                 {20, "Arial", FW_BOLD, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Selected font(canvas.dc(), Font(c.height, c.face, c.weight));
        TEXTMETRIC tm{};
        GetTextMetrics(canvas.dc(), &tm);
        EXPECT_EQ(tm.tmHeight, c.cellHeight);
        EXPECT_EQ(tm.tmWeight, c.weight);
        if (c.height < 0) {
            // Taking the internal leading off the cell must give back the character height that
            // was requested, for example 11 - 2 = 9 for the height -9.
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height);
        }
    }
    // Proportional: narrow letters are narrower.
    Selected font(canvas.dc(), Font(-11, "Arial"));
    EXPECT_LT(Extent(canvas.dc(), "i").cx, Extent(canvas.dc(), "M").cx);
}

TEST(Text, BoldDrawsMoreInk) {
    int ink[2] = {};
    for (int bold = 0; bold < 2; ++bold) {
        MemoryCanvas canvas(100, 30);
        Selected font(canvas.dc(), Font(-11, "Arial", bold ? FW_BOLD : FW_NORMAL));
        SetBkMode(canvas.dc(), TRANSPARENT);
        TextOut(canvas.dc(), 2, 2, "Bold", 4);
        // The flag doubles as the index, so ink[0] holds the normal weight and ink[1] the bold
        // one.
        ink[bold] = canvas.count(kBlack);
    }
    EXPECT_GT(ink[1], ink[0]);
}

TEST(Text, ExtTextOutOpaqueRectAndClipping) {
    MemoryCanvas canvas(60, 30);
    SetBkColor(canvas.dc(), kGreen);
    // ETO_OPAQUE fills the rectangle with the background colour whatever the background mode is,
    // and TRANSPARENT is set here to show that.
    SetBkMode(canvas.dc(), TRANSPARENT);
    const RECT r{5, 5, 25, 20};
    ASSERT_TRUE(ExtTextOut(canvas.dc(), 10, 5, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWW", 8, nullptr));
    const RECT ink = win32::BoundsOfInk(canvas.canvas(), kWhite);
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.right, 25);  // the text is cut at the rectangle
    EXPECT_GT(canvas.count(kBlack), 0);
    // The rectangle is 20 by 15 pixels, and each of its 300 pixels must be either background or
    // text.
    EXPECT_EQ(canvas.count(kGreen) + canvas.count(kBlack), 20 * 15);
}

TEST(Text, DrawTextAlignsInItsRectangle) {
    const struct {
        UINT format;
        bool right, centreX, bottom, centreY;
    } cases[] = {
        {DT_SINGLELINE | DT_LEFT | DT_TOP, false, false, false, false},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, true, false, true, false},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        MemoryCanvas canvas(100, 60);
        SetBkColor(canvas.dc(), kBlue);  // the opaque cell shows where the text went
        RECT r{10, 10, 90, 50};
        const int height = DrawText(canvas.dc(), "Text", -1, &r, c.format);
        const SIZE size = Extent(canvas.dc(), "Text");
        const RECT cell = win32::BoundsOfInk(canvas.canvas(), kWhite);
        // The rectangle is 80 wide and 40 high and starts at (10, 10). Right and bottom alignment
        // count back from its far edges, and centring splits the free space in whole pixels.
        const int left = c.right ? 90 - size.cx : c.centreX ? 10 + (80 - size.cx) / 2 : 10;
        const int top = c.bottom ? 50 - size.cy : c.centreY ? 10 + (40 - size.cy) / 2 : 10;
        EXPECT_EQ(cell.left, left);
        EXPECT_EQ(cell.top, top);
        EXPECT_EQ(cell.right, left + size.cx);
        // DrawText returns the distance from the top of the rectangle to the bottom of the text,
        // not just the text height. Bottom-aligned text therefore yields the full 40.
        EXPECT_EQ(height, top - 10 + size.cy);
    }
}

TEST(Text, DrawTextCalcRectMeasuresWithoutDrawing) {
    MemoryCanvas canvas(100, 100);
    // The rectangle is far wider than the text and has no height, so the values checked below must
    // come from the measurement: the bottom moves down by two lines and the right edge moves in to
    // the wider line.
    RECT r{5, 5, 5 + 10000, 5};
    const int height = DrawText(canvas.dc(), "two\nlines here", -1, &r, DT_CALCRECT);
    EXPECT_EQ(canvas.ink(), 0);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.dc(), &tm);
    EXPECT_EQ(height, 2 * tm.tmHeight);
    EXPECT_EQ(r.bottom, 5 + height);
    EXPECT_EQ(r.right, 5 + Extent(canvas.dc(), "lines here").cx);

    // With word breaking the width given is kept to.
    const int wide = Extent(canvas.dc(), "lines").cx;
    RECT narrow{0, 0, wide, 0};
    EXPECT_EQ(DrawText(canvas.dc(), "lines here", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
    EXPECT_LE(narrow.right, wide);
}

TEST(Text, DrawTextClipsToItsRectangleUnlessNoClip) {
    for (UINT noClip : {0u, static_cast<UINT>(DT_NOCLIP)}) {
        MemoryCanvas canvas(100, 30);
        // Eight letters need far more than 12 pixels, so where the ink ends shows whether the
        // rectangle clipped them.
        RECT r{0, 0, 12, 30};
        DrawText(canvas.dc(), "MMMMMMMM", -1, &r, DT_SINGLELINE | noClip);
        const RECT ink = win32::BoundsOfInk(canvas.canvas(), kWhite);
        if (noClip)
            EXPECT_GT(ink.right, 12);
        else
            EXPECT_LE(ink.right, 12);
    }
}

TEST(Text, PrefixUnderlinesOneCharacter) {
    int ink[2] = {};
    int i = 0;
    // Both strings show the same four letters, since the & is not drawn. Any extra ink in the
    // second picture is the underline.
    for (const char* text : {"File", "&File"}) {
        MemoryCanvas canvas(60, 30);
        SetBkMode(canvas.dc(), TRANSPARENT);
        RECT r{0, 0, 60, 30};
        DrawText(canvas.dc(), text, -1, &r, DT_SINGLELINE);
        ink[i++] = canvas.count(kBlack);
    }
    EXPECT_GT(ink[1], ink[0]);
}

// A renderer that draws every character as a filled 4 x 6 cell, to show the seam.
class BlockRenderer : public win32::TextRenderer {
public:
    // The fields not set here stay zero. The ascent and descent add up to the height, as they do
    // for the fonts checked above.
    TEXTMETRICA Metrics(const LOGFONTA&) const override {
        TEXTMETRICA tm{};
        tm.tmHeight = 6;
        tm.tmAscent = 5;
        tm.tmDescent = 1;
        tm.tmAveCharWidth = 4;
        return tm;
    }
    // The advance is one pixel more than the width of the drawn cell, which leaves a gap between
    // neighbours.
    int Advance(const LOGFONTA&, unsigned char) const override { return 5; }
    void Draw(win32::Canvas& canvas, const RECT& clip, const LOGFONTA&, int x, int y, std::string_view text,
              COLORREF color) const override {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // With x = 1 the third character (i = 2) covers columns 11 to 14.
            RECT cell{x + static_cast<LONG>(i) * 5, y, x + static_cast<LONG>(i) * 5 + 4, y + 6};
            // Fill receives only the cell and the colour, so the clip rectangle has to be applied
            // here, or text would be drawn outside it.
            cell.left = std::max(cell.left, clip.left);
            cell.right = std::min(cell.right, clip.right);
            cell.top = std::max(cell.top, clip.top);
            cell.bottom = std::min(cell.bottom, clip.bottom);
            canvas.Fill(cell, color);
        }
    }
};

TEST(Text, AnInstalledRendererMeasuresAndDraws) {
    // The renderer is shared by the whole process and not tied to this canvas, so it has to be
    // taken out again at the end, or the tests that follow would measure with it.
    win32::SetTextRenderer(std::make_shared<BlockRenderer>());
    MemoryCanvas canvas(40, 10);
    SetBkMode(canvas.dc(), TRANSPARENT);
    EXPECT_EQ(Extent(canvas.dc(), "abc").cx, 15);
    EXPECT_EQ(Extent(canvas.dc(), "abc").cy, 6);
    TextOut(canvas.dc(), 1, 1, "abc", 3);
    // Three cells of 4 by 6 pixels make 72. They start at (1, 1) and fit on the canvas, so nothing
    // is clipped away.
    EXPECT_EQ(canvas.count(kBlack), 3 * 4 * 6);
    win32::SetTextRenderer(nullptr);
    // With null installed, the extent no longer comes from the block renderer, which would give 3
    // * 5 = 15.
    EXPECT_NE(Extent(canvas.dc(), "abc").cx, 15);
}

}  // namespace
