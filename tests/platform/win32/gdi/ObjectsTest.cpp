// GDI objects as handles: stock objects, stale and wrong handles, selection, deletion.

#include <cstring>

#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "win32/SystemMetrics.h"

namespace {

using namespace gditest;

// Checks the life of GDI handles: what a live one describes, when deletion takes effect, and how
// calls answer a stale, made-up or wrong-kind handle. Such a handle makes a call return its
// failure value and must not crash. Stock objects and system colour brushes ignore deletion, and
// an object still held by a DC or by a saved DC state lives on until the last holder lets go. The
// tests therefore keep what SelectObject returns and put it back to release their own object.
TEST(GdiObjects, StockObjectsSurviveDeleteObject) {
    for (int index :
         {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN,
          SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, DC_BRUSH, DC_PEN}) {
        SCOPED_TRACE(index);
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, nullptr);
        EXPECT_TRUE(DeleteObject(stock));
        // Deletion reports success but does nothing: the same handle comes back and still has a
        // type.
        EXPECT_EQ(GetStockObject(index), stock);
        EXPECT_NE(GetObjectType(stock), 0u);
    }
    EXPECT_EQ(GetStockObject(9), nullptr);  // no object has that number
    EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(GdiObjects, StockBrushColours) {
    const struct {
        int index;
        COLORREF color;
    } cases[] = {{WHITE_BRUSH, RGB(255, 255, 255)},
                 {LTGRAY_BRUSH, RGB(192, 192, 192)},
                 {GRAY_BRUSH, RGB(128, 128, 128)},
                 {DKGRAY_BRUSH, RGB(64, 64, 64)},
                 {BLACK_BRUSH, RGB(0, 0, 0)}};
    for (const auto& c : cases) {
        LOGBRUSH log{};
        // GetObject returns the number of bytes it wrote, so comparing with the structure's size
        // proves that all of it was filled.
        ASSERT_EQ(GetObject(GetStockObject(c.index), sizeof log, &log), static_cast<int>(sizeof log));
        EXPECT_EQ(log.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(log.lbColor, c.color);
    }
}

TEST(GdiObjects, DeletedHandlesAreRefusedEverywhere) {
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    ASSERT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));  // a second delete is an error, not a crash
    EXPECT_EQ(GetObjectType(pen), 0u);
    LOGPEN log{};
    EXPECT_EQ(GetObject(pen, sizeof log, &log), 0);
    MemoryCanvas canvas(4, 4);
    // The canvas is new and valid, so the null result can only be due to the deleted pen.
    EXPECT_EQ(SelectObject(canvas.dc(), pen), nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 2, 2));
    // The failure value is CLR_INVALID because zero would be a valid former colour, black.
    EXPECT_EQ(SetTextColor(dc, kRed), CLR_INVALID);
}

TEST(GdiObjects, MadeUpAndWrongKindHandlesAreRefused) {
    MemoryCanvas canvas(4, 4);
    // Numbers that were not handed out as handles must be looked up and refused, not followed as
    // pointers.
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(0x1234)), 0u);
    EXPECT_EQ(SelectObject(canvas.dc(), reinterpret_cast<HGDIOBJ>(0xdeadbeef)), nullptr);
    HBRUSH brush = CreateSolidBrush(kRed);
    EXPECT_FALSE(Rectangle(reinterpret_cast<HDC>(brush), 0, 0, 2, 2));  // a brush is no DC
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(brush)));
    // The refused calls must leave the brush intact, so its one real deletion still succeeds.
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiObjects, SelectObjectReturnsThePreviousOfItsKind) {
    MemoryCanvas canvas(4, 4);
    HPEN pen = CreatePen(PS_DASH, 1, kBlue);
    HBRUSH brush = CreateSolidBrush(kGreen);
    HFONT font = CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
    // Pen, brush and font each have their own place in a DC, so selecting one returns the former
    // object of that kind. A new DC starts with the black pen, white brush and system font.
    EXPECT_EQ(SelectObject(canvas.dc(), pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(canvas.dc(), brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(canvas.dc(), font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BITMAP), canvas.bitmap());
    // Putting the stock objects back returns the test's own ones and frees them, so the deletions
    // below take effect at once.
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT)), font);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font)}) {
        EXPECT_TRUE(DeleteObject(object));
    }
}

TEST(GdiObjects, DeletingASelectedObjectWaitsUntilItIsDeselected) {
    MemoryCanvas canvas(4, 4);
    HBRUSH brush = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(canvas.dc(), brush);
    // The call succeeds although the brush is in use: the handle turns invalid for new uses at
    // once, while the DC keeps the brush itself.
    ASSERT_TRUE(DeleteObject(brush));
    // Still drawing with it is safe; new uses are refused.
    EXPECT_TRUE(Rectangle(canvas.dc(), 0, 0, 4, 4));
    // The probe lies inside the one-pixel black border that Rectangle draws with the pen, so it
    // shows the brush.
    EXPECT_EQ(canvas.at(1, 1), kRed);
    EXPECT_EQ(GetObjectType(brush), 0u);
    MemoryCanvas other(2, 2);
    EXPECT_EQ(SelectObject(other.dc(), brush), nullptr);
    // Deselecting still returns the brush's old handle value, and with its last user gone the
    // brush ends here.
    EXPECT_EQ(SelectObject(canvas.dc(), old), brush);
    EXPECT_FALSE(DeleteObject(brush));  // gone now
}

TEST(GdiObjects, SaveDcKeepsItsObjectsAlive) {
    MemoryCanvas canvas(6, 6);
    HBRUSH brush = CreateSolidBrush(kGreen);
    HGDIOBJ old = SelectObject(canvas.dc(), brush);
    const int level = SaveDC(canvas.dc());
    EXPECT_EQ(level, 1);
    // After this the brush is no longer current and the saved state alone holds it, which is what
    // the deletion has to respect.
    SelectObject(canvas.dc(), old);
    DeleteObject(brush);  // the saved state still holds it
    // A negative level counts back from the newest save, so -1 takes the one just made and removes
    // it from the stack.
    ASSERT_TRUE(RestoreDC(canvas.dc(), -1));
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BRUSH), brush);
    EXPECT_TRUE(Rectangle(canvas.dc(), 0, 0, 6, 6));
    EXPECT_EQ(canvas.at(3, 3), kGreen);
    // With the saved state used up, the DC was the last holder, so this completes the deletion
    // asked for earlier.
    SelectObject(canvas.dc(), old);
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_FALSE(RestoreDC(canvas.dc(), -1));  // nothing saved any more
}

TEST(GdiObjects, RestoreDcBringsBackStateByLevel) {
    MemoryCanvas canvas(4, 4);
    SetTextColor(canvas.dc(), kRed);
    EXPECT_EQ(SaveDC(canvas.dc()), 1);
    SetTextColor(canvas.dc(), kGreen);
    SetBkMode(canvas.dc(), TRANSPARENT);
    EXPECT_EQ(SaveDC(canvas.dc()), 2);
    SetTextColor(canvas.dc(), kBlue);
    // Just two levels exist. The refused call must leave the stack alone, or the restore to level
    // 1 would fail.
    EXPECT_FALSE(RestoreDC(canvas.dc(), 3));
    // Going straight to level 1 skips the green text and transparent mode saved at level 2 and
    // discards both levels, so asking for level 1 again fails.
    EXPECT_TRUE(RestoreDC(canvas.dc(), 1));
    EXPECT_EQ(GetTextColor(canvas.dc()), kRed);
    EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE);
    EXPECT_FALSE(RestoreDC(canvas.dc(), 1));
}

TEST(GdiObjects, GetObjectDescribesFontsPensAndBitmaps) {
    HFONT font = CreateFont(10, 0, 0, 0, FW_BOLD, TRUE, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    LOGFONTA log{};
    EXPECT_EQ(GetObject(font, sizeof log, &log), static_cast<int>(sizeof log));
    EXPECT_EQ(log.lfHeight, 10);
    EXPECT_EQ(log.lfWeight, FW_BOLD);
    EXPECT_EQ(log.lfItalic, 1);
    EXPECT_EQ(log.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_STREQ(log.lfFaceName, "Courier New");
    // Without a buffer the call returns the size it would need.
    EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof log));
    DeleteObject(font);

    HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    LOGPEN logPen{};
    GetObject(pen, sizeof logPen, &logPen);
    EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));
    DeleteObject(pen);

    HBITMAP bitmap = CreateBitmap(7, 5, 1, 32, nullptr);
    BITMAP info{};
    EXPECT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 5);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(bitmap);
}

TEST(GdiObjects, FaceNameWithoutTerminatorIsCut) {
    LOGFONTA log{};
    // The name fills the whole array and leaves no room for a terminating zero.
    std::memset(log.lfFaceName, 'A', sizeof log.lfFaceName);
    HFONT font = CreateFontIndirect(&log);
    LOGFONTA back{};
    GetObject(font, sizeof back, &back);
    // The font must cut the name to 31 characters, the array's 32 less one for the terminator;
    // strlen relies on that zero being there.
    EXPECT_EQ(std::strlen(back.lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
    DeleteObject(font);
}

TEST(GdiObjects, ABitmapIsSelectedIntoOneDcAtATime) {
    HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HGDIOBJ oldA = SelectObject(a, bitmap);
    EXPECT_NE(oldA, nullptr);
    // The bitmap is still in the first DC, so the second refuses it until the first has its own
    // bitmap back.
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    SelectObject(a, oldA);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);
    DeleteDC(b);  // lets go of the bitmap
    // Deleting the DC released the bitmap, so the deletion is not put off and the handle is dead
    // on the next line.
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    DeleteDC(a);
}

TEST(GdiObjects, CompatibleBitmapOfAFreshMemoryDcIsMonochrome) {
    HDC memory = CreateCompatibleDC(nullptr);
    // A new memory DC holds a one-bit bitmap, and a compatible bitmap copies that depth. A colour
    // canvas therefore has to ask for 32 bits itself, as MemoryCanvas does.
    HBITMAP mono = CreateCompatibleBitmap(memory, 4, 4);
    BITMAP info{};
    GetObject(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(mono);
    DeleteDC(memory);
}

TEST(GdiObjects, RegionsAreRectangles) {
    HRGN a = CreateRectRgn(10, 10, 0, 0);  // normalised
    HRGN b = CreateRectRgn(5, 5, 20, 20);
    RECT box{};
    EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 10);
    // The result may replace one of its sources. 0 to 10 met with 5 to 20 leaves 5 to 10 both
    // ways.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), SIMPLEREGION);
    GetRgnBox(a, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_TRUE(PtInRegion(a, 5, 5));
    // The right edge is not part of the region: x = 10 is outside while x = 5, the left edge, is
    // inside.
    EXPECT_FALSE(PtInRegion(a, 10, 5));
    // RGN_OR is answered with ERROR, even here where the second region covers the first.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), ERROR);
    SetRectRgn(b, 30, 30, 40, 40);
    // Moved to 30 to 40, the second region no longer meets the first, and the result is an empty
    // region, not an error.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), NULLREGION);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(GdiObjects, SystemColourBrushesAreSharedStock) {
    HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
    ASSERT_NE(face, nullptr);
    // Both names stand for the same system colour index, so they must give one shared brush.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_NE(GetObjectType(face), 0u);
    EXPECT_EQ(GetSysColorBrush(999), nullptr);
}

}  // namespace
