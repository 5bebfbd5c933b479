// The patch form's look, kept as pictures for a person to look at (test-images/
// patch_*.png) and checked where the pixels are the behaviour: the blue title and
// apply sentence, the German buttons grown to the left, and the already-installed form
// with only its message and Cancel in Next's place.
#include <gtest/gtest.h>

#include "FormWindows.h"
#include "PatchFormFixture.h"
#include "TestImages.h"
#include "present/Fonts.h"
#include "present/Png.h"

namespace {

using installertest::PatchFormFixture;

constexpr COLORREF kBlue = RGB(0, 0, 255);

class PatchLookTest : public PatchFormFixture {
protected:
    PatchLookTest() { fonts_ = present::InstallRealFonts(); }
    ~PatchLookTest() override {
        if (fonts_) present::UninstallRealFonts();
    }

    // The form as the screen shows it, saved under the name.
    win32::Canvas Picture(const char* name) {
        const HWND hwnd = Form().hWnd();
        UpdateWindow(hwnd);
        win32::Canvas canvas = fenlo_test::ClientRender(hwnd, origin_);
        EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath(name)));
        return canvas;
    }
    // A control's place in the picture.
    RECT Place(const forms::Control& control) const {
        RECT r = fenlo_test::PlaceOf(control.hWnd());
        OffsetRect(&r, origin_.x, origin_.y);
        return r;
    }
    // Pixels that differ from the form's background in a place.
    static int Ink(const win32::Canvas& canvas, const RECT& place) {
        const COLORREF background = canvas.Pixel(place.left, place.top);
        return win32::CountOtherPixels(canvas, place, background);
    }

    bool fonts_ = false;
    POINT origin_{};
};

TEST_F(PatchLookTest, EnglishWithADescription) {
    ASSERT_TRUE(fonts_);
    InstallVelquin();
    WritePatch({"PATCHINFO:Fixes the scope's trigger level."});
    ASSERT_EQ(StartPatch(""), std::nullopt);
    const win32::Canvas canvas = Picture("patch_english.png");
    const installer::Patch1Form& form = Form();
    EXPECT_GT(win32::CountPixels(canvas, Place(form.lblPatchTitle), kBlue), 100) << "the blue title";
    EXPECT_GT(win32::CountPixels(canvas, Place(form.lblPatchInstructions), kBlue), 100) << "the blue sentence";
    EXPECT_EQ(win32::CountPixels(canvas, Place(form.lblPatchInfo), kBlue), 0) << "the description in black";
    EXPECT_GT(Ink(canvas, Place(form.lblPatchInfo)), 50);
    EXPECT_GT(Ink(canvas, Place(form.cmdPatchNext)), 100);
    EXPECT_GT(Ink(canvas, Place(form.cmdPatchCancel)), 100);
}

TEST_F(PatchLookTest, GermanButtonsGrowToTheLeft) {
    ASSERT_TRUE(fonts_);
    InstallVelquin();
    WritePatch({}, {}, {}, {"USELANGUAGE:GERMAN"});
    ASSERT_EQ(StartPatch(""), std::nullopt);
    const win32::Canvas canvas = Picture("patch_german.png");
    const installer::Patch1Form& form = Form();
    const RECT cancel = Place(form.cmdPatchCancel);
    const RECT next = Place(form.cmdPatchNext);
    EXPECT_GT(next.right - next.left, 150) << "about 2455 twips";
    EXPECT_LE(cancel.right, next.left) << "side by side";
    EXPECT_GT(Ink(canvas, cancel), 100);
    EXPECT_GT(Ink(canvas, next), 100);
    EXPECT_GT(win32::CountPixels(canvas, Place(form.lblPatchInfo), RGB(0, 0, 0)), 50) << "the apply sentence";
}

TEST_F(PatchLookTest, AlreadyInstalledShowsOnlyItsMessageAndCancel) {
    ASSERT_TRUE(fonts_);
    InstallVelquin();
    MarkPatchInstalled();
    WritePatch({"PATCHINFO:Fixes the scope's trigger level."});
    ASSERT_EQ(StartPatch(""), std::nullopt);
    const win32::Canvas canvas = Picture("patch_installed.png");
    const installer::Patch1Form& form = Form();
    EXPECT_GT(Ink(canvas, Place(form.lblPatchDescriptionTitle)), 50) << "the message";
    EXPECT_EQ(Ink(canvas, Place(form.lblPatchInfo)), 0);
    RECT instructions = Place(form.lblPatchInstructions);
    instructions.bottom -= 2;  // Cancel's top edge reaches into the label's last row
    EXPECT_EQ(Ink(canvas, instructions), 0);
    EXPECT_GT(win32::CountPixels(canvas, Place(form.lblPatchTitle), kBlue), 100);
    // Cancel sits where Next was; the place it was designed at is empty.
    const RECT cancel = Place(form.cmdPatchCancel);
    EXPECT_GT(Ink(canvas, cancel), 100);
    RECT designed = cancel;
    OffsetRect(&designed, -(cancel.right - cancel.left) - 20, 0);
    EXPECT_EQ(Ink(canvas, designed), 0);
}

}  // namespace
