// Picture buttons with the themed look and the classic look, attached and detached.
#include "installer/common/XPButtons.h"

#include <gtest/gtest.h>

#include "TestImages.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Canvas.h"
#include "win32/Clock.h"
#include "win32/Gdi.h"
#include "win32/Input.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/SystemMetrics.h"
#include "win32/SystemProfile.h"
#include "win32/TestDriver.h"
#include "win32/TestSystem.h"
#include "win32/Themes.h"
#include "win32/Window.h"

namespace {

// Draws picture buttons through AttachXPButton and judges the result by window properties, single
// pixels and colour counts. With themes on, attaching replaces the button's own window procedure;
// with themes off, it records the button on the parent form, which then draws it. The fixture owns
// the picture and the form, and the drawing tests set the theme switch before they attach, because
// attaching picks the path. Expected counts come from the test picture, whose 256 pixels are 64 of
// ink, 1 bright and 191 of mask colour.
constexpr COLORREF kMask = RGB(0, 128, 128);
constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kBright = RGB(255, 255, 255);  // channel sum 765, above 381

class ButtonForm : public forms::Form {
public:
    // Sizes are in twips, 15 to a pixel at 96 dpi, so Next at 1500 by 900 is 100 by 60 pixels. The
    // last argument makes Next the default button, which gives it the defaulted look until another
    // command button takes the focus.
    ButtonForm()
        : Form("Wizard", 3000, 2250, forms::Units::Twips),
          next(AddButton("Next", 300, 300, 1500, 900, true)),
          back(AddButton("Back", 300, 1275, 1500, 600)),
          plain(AddButton("Plain", 1950, 300, 900, 450)) {
        // Next and Back become graphical while Plain keeps its standard style, and that difference
        // is what makes AttachXPButton skip Plain.
        next.SetStyle(forms::ButtonStyle::Graphical);
        back.SetStyle(forms::ButtonStyle::Graphical);
    }
    forms::CommandButton& next;
    forms::CommandButton& back;
    forms::CommandButton& plain;
};

// A 16 x 16 picture: mask colour around an 8 x 8 block of ink, one bright pixel.
HBITMAP TestPicture() {
    const HDC screen = GetDC(nullptr);
    // The bitmap is made compatible with the screen because a fresh memory DC holds a monochrome
    // bitmap, and a bitmap compatible with that would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    const HDC dc = CreateCompatibleDC(screen);
    const HGDIOBJ before = SelectObject(dc, bitmap);
    // Ink covers x and y from 4 to 11, which is 8 times 8 or 64 pixels, the count the tests expect
    // wherever the block is drawn whole.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) SetPixel(dc, x, y, x >= 4 && x < 12 && y >= 4 && y < 12 ? kInk : kMask);
    // The bright pixel lies in the mask area, outside the ink, so it can be counted separately
    // without changing the 64.
    SetPixel(dc, 2, 2, kBright);
    // The bitmap is taken out of the DC before the DC is deleted, so the caller gets one that can
    // be selected elsewhere and later freed with DeleteObject.
    SelectObject(dc, before);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

class XPButtonsTest : public ::testing::Test {
protected:
    // The picture is built in the initialiser list because picture_ is declared before form_. The
    // body then hands it to Next, when both exist.
    XPButtonsTest() : picture_(TestPicture()) {
        form_.next.SetPicture(forms::Picture::FromBitmap(picture_));
        form_.next.SetMaskColor(kMask);
    }
    ~XPButtonsTest() override {
        // The form goes first, so its windows are down before the bitmap they were given is
        // deleted. XPButtonWizard is global and is reset, otherwise a Wizard3Style set by one case
        // would carry over into the next test.
        form_.Unload();
        installer::XPButtonWizard = {};
        DeleteObject(picture_);
        win32test::ResetThread();
    }
    void UseThemes(bool on) {
        // Changes the emulated system's profile and nothing on the form, so a button attached
        // earlier is not attached again by this call.
        win32::EditSystemProfile([on](win32::SystemProfile& p) { p.themeActive = on; });
    }
    // Shows the form with Next attached and returns Next's pixels as drawn.
    win32::Canvas Drawn() {
        // Invalidating the whole client area and then calling UpdateWindow paints at once, with no
        // message loop, so the canvas shows the state at the moment of the call.
        InvalidateRect(form_.next.hWnd(), nullptr, TRUE);
        UpdateWindow(form_.next.hWnd());
        const win32::Canvas* canvas = win32::WindowCanvas(form_.next.hWnd());
        // The canvas is returned by value, so a picture taken earlier stays as it was when the
        // button is painted again. Without a window canvas the result is an empty one.
        return canvas ? *canvas : win32::Canvas();
    }
    void Attach() {
        // The form is shown before attaching because the tests read the properties from the
        // button's window. The 2 is the alignment that attaching stores as XPAlignment.
        form_.Show();
        installer::AttachXPButton(form_.next, 2);
    }
    static int Count(const win32::Canvas& canvas, COLORREF colour) {
        return win32::CountPixels(canvas, RECT{0, 0, canvas.Width(), canvas.Height()}, colour);
    }
    // Inside the button's frame (the classic frame's shadow is grey too).
    static int CountInside(const win32::Canvas& canvas, COLORREF colour) {
        return win32::CountPixels(canvas, RECT{4, 4, canvas.Width() - 4, canvas.Height() - 4}, colour);
    }

    // Members are built in this order, so the clock and the emulated machine exist before the
    // picture and the form make their GDI objects and windows, and they outlive both.
    win32::VirtualClock clock_;
    win32::TestSystem machine_;
    HBITMAP picture_;
    ButtonForm form_;
};

TEST_F(XPButtonsTest, ThemesAreUsableWithStylesOnAndVersionSixControls) {
    // The answer follows the profile within one process, so ThemesUsable must not hold on to the
    // result of its first call.
    UseThemes(true);
    EXPECT_TRUE(installer::ThemesUsable());
    UseThemes(false);
    EXPECT_FALSE(installer::ThemesUsable());
}

TEST_F(XPButtonsTest, WithStylesOnTheButtonIsSubclassedOnceAndUndoneOnDestroy) {
    UseThemes(true);
    form_.Show();
    const HWND next = form_.next.hWnd();
    // The procedure is read before attaching, as the value that XPBeforeStyle must hold and that
    // destruction must restore.
    const auto original = GetWindowLongPtr(next, GWLP_WNDPROC);
    installer::AttachXPButton(form_.next, 2);
    // A second attach must change nothing. If it saved the current procedure again, XPBeforeStyle
    // would hold XPButtonProc itself and the way back to the original would be lost.
    installer::AttachXPButton(form_.next, 2);
    EXPECT_EQ(GetWindowLongPtr(next, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&installer::XPButtonProc));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetProp(next, "XPBeforeStyle")), original);
    EXPECT_EQ(GetProp(next, "XPButton"), static_cast<void*>(&form_.next));
    EXPECT_EQ(GetProp(next, "XPAlignment"), reinterpret_cast<HANDLE>(2));
    // WM_DESTROY is sent as a plain message, so the cleanup runs while the window still exists and
    // its procedure and properties can be read afterwards.
    SendMessage(next, WM_DESTROY, 0, 0);
    EXPECT_EQ(GetWindowLongPtr(next, GWLP_WNDPROC), original);
    EXPECT_EQ(GetProp(next, "XPButton"), nullptr);
    EXPECT_EQ(GetProp(next, "XPBeforeStyle"), nullptr);
}

TEST_F(XPButtonsTest, WithStylesOffTheParentDrawsTheAttachedButtonsOnly) {
    UseThemes(false);
    // Back gets the same picture and is graphical too but is not attached, so any difference from
    // Next comes from attaching.
    form_.back.SetPicture(forms::Picture::FromBitmap(picture_));
    form_.Show();
    installer::AttachXPButton(form_.next, 2);
    installer::AttachXPButton(form_.plain, 2);  // not graphical: left alone
    // The parent keeps numbered slots. Next takes 01, and 02 stays empty because Plain was turned
    // away.
    EXPECT_EQ(GetProp(form_.hWnd(), "XPOwnerDraw01"), form_.next.hWnd());
    EXPECT_EQ(GetProp(form_.hWnd(), "XPOwnerDraw02"), nullptr);
    EXPECT_EQ(GetProp(form_.plain.hWnd(), "XPButton"), nullptr);
    // Back is not attached: the form's own graphical look draws it (no focus frame
    // and no defaulted outline of the painter).
    UpdateWindow(form_.back.hWnd());
    const win32::Canvas* back = win32::WindowCanvas(form_.back.hWnd());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Count(*back, kInk), 64);
    EXPECT_GT(Count(*back, kMask), 0) << "the form's look draws the picture whole";
    const win32::Canvas next = Drawn();
    EXPECT_EQ(Count(next, kInk), 64);
    EXPECT_EQ(next.Pixel(0, 0), RGB(0, 0, 0)) << "Next is the default button: black outline";
    // Destroying the parent must clear both its own slot and the property on the button, since the
    // parent's procedure did the drawing.
    SendMessage(form_.hWnd(), WM_DESTROY, 0, 0);
    EXPECT_EQ(GetProp(form_.hWnd(), "XPOwnerDraw01"), nullptr);
    EXPECT_EQ(GetProp(form_.next.hWnd(), "XPButton"), nullptr);
}

// One row of the look table: the four switches that choose a drawing path, then the colours and
// counts that path must leave on the canvas.
struct LookCase {
    const char* name;
    bool themed;
    bool disabled;
    bool wizard3;
    bool useMask;
    COLORREF ink;     // what the ink block becomes
    int inkCount;     // pixels of that colour
    int brightCount;  // pixels of the bright colour; -1: not counted (the classic highlight is white too)
    COLORREF corner;  // pixel (0, 0); theme frame or classic frame
};

class XPButtonLookTest : public XPButtonsTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(XPButtonLookTest, PictureAndFrameFollowTheState) {
    const LookCase& c = GetParam();
    // The theme, the wizard style and the mask switch are set before Attach, and the focus and
    // enabled state after it, once the windows are shown.
    UseThemes(c.themed);
    installer::XPButtonWizard.Wizard3Style = c.wizard3;
    form_.next.SetUseMaskColor(c.useMask);
    form_.next.SetCaption("");  // the picture alone: the caption shares the disabled colours
    Attach();
    SetFocus(form_.plain.hWnd());  // the active control is a command button: no defaulted look
    form_.next.SetEnabled(!c.disabled);
    const win32::Canvas canvas = Drawn();
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath(std::string(c.name) + ".png")));
    EXPECT_EQ(CountInside(canvas, c.ink), c.inkCount);
    if (c.brightCount >= 0) {
        EXPECT_EQ(Count(canvas, kBright), c.brightCount) << "the 381 rule";
    }
    EXPECT_EQ(canvas.Pixel(0, 0), c.corner);
}

// Unmasked and disabled, everything but the bright pixel turns grey: 256 less 1 is 255. With the
// mask it is just the 64 of ink. The Wizard3 row greys each colour by itself: ink gives 200 / 3,
// or 66 rounded down, while the mask colour gives 256 / 3, or 85, so 64 pixels match and the white
// one stays white.
INSTANTIATE_TEST_SUITE_P(Looks, XPButtonLookTest,
                         ::testing::Values(LookCase{"ThemedNormal", true, false, false, true, kInk, 64, 1,
                                                    win32::ThemeButtonFrame(PBS_NORMAL)},
                                           LookCase{"ThemedDisabledMasked", true, true, false, true, RGB(131, 131, 131),
                                                    64, 0, win32::ThemeButtonFrame(PBS_DISABLED)},
                                           LookCase{"ThemedDisabledUnmasked", true, true, false, false,
                                                    RGB(131, 131, 131), 255, 0, win32::ThemeButtonFrame(PBS_DISABLED)},
                                           LookCase{"ClassicDisabledEmbossed", false, true, false, false,
                                                    GetSysColor(COLOR_GRAYTEXT), 64, -1, GetSysColor(COLOR_3DLIGHT)},
                                           LookCase{"Wizard3DisabledGrey", true, true, true, false, RGB(66, 66, 66), 64,
                                                    1, win32::ThemeButtonFrame(PBS_DISABLED)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XPButtonsTest, ThemedStatesHotPressedAndDefaulted) {
    UseThemes(true);
    Attach();
    const HWND next = form_.next.hWnd();
    EXPECT_EQ(Drawn().Pixel(0, 0), win32::ThemeButtonFrame(PBS_DEFAULTED)) << "the default button";
    SetFocus(form_.plain.hWnd());
    EXPECT_EQ(Drawn().Pixel(0, 0), win32::ThemeButtonFrame(PBS_NORMAL));

    RECT r{};
    GetWindowRect(next, &r);
    win32test::MoveCursor(POINT{r.left + 5, r.top + 5});
    // Moving the cursor over the button is not enough to make it hot; the property appears once
    // the virtual clock has passed the hover time.
    EXPECT_EQ(GetProp(next, "XPIsHot"), nullptr);
    win32test::Advance(10);  // the hover time of 1 ms, as the system's timers count it
    EXPECT_EQ(GetProp(next, "XPIsHot"), reinterpret_cast<HANDLE>(1));
    EXPECT_EQ(Drawn().Pixel(0, 0), win32::ThemeButtonFrame(PBS_HOT));
    win32test::MoveCursor(POINT{r.right + 50, r.bottom + 50});
    // Leaving is handled through the message queue, so the queue must be pumped before the
    // property is checked.
    win32test::Pump();
    EXPECT_EQ(GetProp(next, "XPIsHot"), nullptr);
    EXPECT_EQ(Drawn().Pixel(0, 0), win32::ThemeButtonFrame(PBS_NORMAL));

    // BM_SETSTATE sets the pushed look without a click, so no command is raised and the state
    // holds until it is set back.
    SendMessage(next, BM_SETSTATE, TRUE, 0);
    const win32::Canvas pressed = Drawn();
    EXPECT_EQ(pressed.Pixel(0, 0), win32::ThemeButtonFrame(PBS_PRESSED));
    SendMessage(next, BM_SETSTATE, FALSE, 0);
}

TEST_F(XPButtonsTest, PressedPictureMovesOneDownAndRight) {
    UseThemes(false);
    Attach();
    // Scans row by row, so the first ink pixel found is the block's top left corner. Without ink
    // both calls give -1, and the check for a shift of 1 then fails instead of passing by
    // accident.
    auto inkTopLeft = [](const win32::Canvas& canvas) {
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if (canvas.Pixel(x, y) == kInk) return POINT{x, y};
        return POINT{-1, -1};
    };
    const POINT normal = inkTopLeft(Drawn());
    SendMessage(form_.next.hWnd(), BM_SETSTATE, TRUE, 0);
    const POINT pressed = inkTopLeft(Drawn());
    EXPECT_EQ(pressed.x, normal.x + 1);
    EXPECT_EQ(pressed.y, normal.y + 1);
}

TEST_F(XPButtonsTest, MaskedIconLeavesTheMaskColourTransparent) {
    const HDC screen = GetDC(nullptr);
    const HICON icon = installer::MakeMaskedIcon(screen, picture_, 16, 16, kMask);
    ASSERT_NE(icon, nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP target = CreateCompatibleBitmap(screen, 16, 16);
    const HGDIOBJ before = SelectObject(dc, target);
    const RECT all{0, 0, 16, 16};
    // The target is filled with white first, so a transparent pixel shows as white at (0, 0),
    // where the picture has mask colour, while (5, 5) lies inside the ink.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 5, 5), kInk);
    SelectObject(dc, before);
    DeleteObject(target);
    DeleteDC(dc);
    DestroyIcon(icon);
    ReleaseDC(nullptr, screen);
}

}  // namespace
