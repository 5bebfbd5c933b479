// FreeType text through the GDI seam: glyphs for Windows-1252 text, measured widths
// that match the ink, and dialog base units from the real font.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "present/Fonts.h"
#include "win32/Canvas.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!present::InstallRealFonts()) GTEST_SKIP() << "Liberation fonts are not installed";
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(400, 60, 1, 32, nullptr);
        SelectObject(dc, bitmap);
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        SelectObject(dc, font);
    }
    void TearDown() override {
        if (dc) DeleteDC(dc);
        if (bitmap) DeleteObject(bitmap);
        if (font) DeleteObject(font);
        present::UninstallRealFonts();
        win32test::ResetThread();
    }

    // Draws text black on white at (10, 10) and returns the ink's bounds.
    RECT Ink(const std::string& text) {
        RECT all{0, 0, 400, 60};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOut(dc, 10, 10, text.c_str(), static_cast<int>(text.size()));
        return win32::BoundsOfInk(*win32::BitmapCanvas(bitmap), kWhite);
    }
    int Measured(const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HFONT font = nullptr;
};

TEST_F(FontsTest, MeasuredWidthMatchesTheInkWithinAPixel) {
    // Windows-1252 bytes: umlauts, accents, micro and degree signs.
    const std::string texts[] = {"Hello World",
                                 "Gr\xF6\xDF"
                                 "e \xC4\xD6\xDC",
                                 "25 \xB5m at 20\xB0"
                                 "C",
                                 "\xC0 la fa\xE7"
                                 "ade",
                                 "Motor 1: 1250,5 mm/s"};
    // The raster dialog face's narrow stand-in keeps up to two blank pixels at the right
    // of a letter's advance.
    const struct {
        const char* face;
        int blankRight;
    } faces[] = {{"Arial", 1}, {"MS Sans Serif", 2}};
    for (const auto& face : faces) {
        HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, face.face);
        HGDIOBJ old = SelectObject(dc, font);
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(face.face) + ": " + text);
            const RECT ink = Ink(text);
            ASSERT_GT(ink.right, ink.left) << "no ink drawn";
            EXPECT_GE(Measured(text), ink.right - ink.left - 1);
            EXPECT_LE(Measured(text), ink.right - ink.left + face.blankRight);
            EXPECT_NEAR(ink.left, 10, 1);
        }
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

TEST_F(FontsTest, UmlautsAreDrawnWithTheirDots) {
    const RECT plain = Ink("o");
    const RECT umlaut = Ink("\xF6");  // o with diaeresis
    EXPECT_LT(umlaut.top, plain.top) << "the dots stand above the o";
    EXPECT_EQ(umlaut.bottom, plain.bottom);
    EXPECT_NEAR(umlaut.right - umlaut.left, plain.right - plain.left, 1) << "not a replacement box";
    EXPECT_EQ(Measured("\xF6"), Measured("o"));
}

TEST_F(FontsTest, CourierNewIsMonospacedAndArialIsNot) {
    HFONT mono = CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
    HGDIOBJ old = SelectObject(dc, mono);
    EXPECT_EQ(Measured("iiii"), Measured("WWWW"));
    SelectObject(dc, old);
    DeleteObject(mono);
    EXPECT_LT(Measured("iiii"), Measured("WWWW"));
}

TEST_F(FontsTest, MetricsDescribeTheCellThatIsDrawn) {
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 11);
    const RECT ink = Ink("\xC4gypj");  // an accent above, descenders below
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + tm.tmHeight);
}

TEST_F(FontsTest, BoldTextIsWider) {
    const int normal = Measured("Connected");
    HFONT bold = CreateFont(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, bold);
    EXPECT_GT(Measured("Connected"), normal);
    SelectObject(dc, old);
    DeleteObject(bold);
}

TEST_F(FontsTest, DialogUnitsComeFromTheTemplateFont) {
    // A TrueType face: Windows measures its letters.
    HFONT arial = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, arial);
    const SIZE units = win32::DialogBaseUnits("Arial", 8);
    TEXTMETRICA tm{};
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(units.cy, tm.tmHeight);
    // The mean letter width, rounded to half: Windows' rule.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(units.cx, (Measured(letters) / 26 + 1) / 2);
    SelectObject(dc, old);
    DeleteObject(arial);

    win32::DialogTemplate t;
    t.cx = 100;
    t.cy = 50;
    t.style = WS_POPUP | DS_SETFONT;
    t.fontFace = "Arial";
    HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
    ASSERT_TRUE(dlg);
    RECT r{0, 0, 100, 50};
    MapDialogRect(dlg, &r);
    EXPECT_EQ(r.right, 100 * units.cx / 4);
    EXPECT_EQ(r.bottom, 50 * units.cy / 8);
}

// Dialogs laid out in "MS Sans Serif" 8 (the raster face of Windows' dialogs) get its
// metrics: the cell and the dialog units Windows gives it, and text as narrow as its
// small letters, one pixel narrower than Arial's, so that a text the layout holds on
// Windows is held here.
TEST_F(FontsTest, MsSansSerifMeasuresAsTheRasterFaceDoes) {
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(Measured("x"), 5);
    EXPECT_LE(Measured("Set as preset value"), 84) << "in a button of 60 dialog units, as its template holds it";

    const SIZE units = win32::DialogBaseUnits("MS Sans Serif", 8);
    EXPECT_EQ(units.cx, 6);
    EXPECT_EQ(units.cy, 13);
    win32::DialogTemplate t;
    t.cx = 50;
    t.cy = 14;
    t.style = WS_POPUP | DS_SETFONT;
    HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
    ASSERT_TRUE(dlg);
    RECT r{0, 0, 50, 14};
    MapDialogRect(dlg, &r);
    EXPECT_EQ(r.right, 75) << "Windows' standard button, 50 x 14 units, is 75 x 23 pixels";
    EXPECT_EQ(r.bottom, 23);
}

}  // namespace
