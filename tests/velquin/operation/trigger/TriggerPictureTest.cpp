// The Trigger page as it looks: a typed mode shows its pictures, an unknown one
// the unknown-mode text in their place.
#include "velquin/support/SetupPageFixture.h"
#include "velquin/support/PictureFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/operation/trigger/TriggerPage.h"
#include "velquin/operation/trigger/TriggerPageIds.h"
#include "win32/Canvas.h"

namespace setup_test {
namespace {

constexpr COLORREF kPulse = RGB(0, 0, 160);
constexpr COLORREF kIconInk = RGB(0, 0, 0);

class TriggerPicture : public PictureFixture<SetupPageFixture> {
protected:
    HWND Field(int id) const { return Item(TriggerPage, id); }
};

TEST_F(TriggerPicture, ATypedModeShowsItsPicturesAnUnknownOneItsText) {
    SelectSlot(9);
    // The mode is typed into the field as a user would enter it, so the pictures appear through
    // the page's own handling of the edit.
    Type(Field(IDC_TRG_MODE), "11");
    const win32::Canvas known = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(known, fenlo_test::ImagePath("trigger-page-mode-11.png")));
    // The counts are lower bounds, not exact sizes: more than 50 pixels of exactly the pulse
    // colour prove the picture is drawn, yet leave room for small drawing changes.
    EXPECT_GT(win32::CountPixels(known, InRender(Field(IDC_TRG_MODE_PICTURE)), kPulse), 50);
    EXPECT_GT(win32::CountPixels(known, InRender(Field(IDC_TRG_POLARITY_PICTURE)), kPulse), 20);
    for (int id : {IDC_TRG_HIGH, IDC_TRG_LOW, IDC_TRG_POSITIVE, IDC_TRG_NEGATIVE})
        EXPECT_GT(win32::CountPixels(known, InRender(Field(id)), kIconInk), 10) << id;

    // The same page goes on from mode 11, so this step also shows that the earlier pictures go
    // away. A single pulse-coloured pixel left in the mode picture's area fails the zero count
    // below.
    Type(Field(IDC_TRG_MODE), "50");
    const win32::Canvas unknown = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(unknown, fenlo_test::ImagePath("trigger-page-mode-50.png")));
    EXPECT_EQ(win32::CountPixels(unknown, InRender(Field(IDC_TRG_MODE_PICTURE)), kPulse), 0);
    EXPECT_GT(win32::CountPixels(unknown, InRender(Field(IDC_TRG_UNKNOWN)), RGB(0, 0, 0)), 30);
}

}  // namespace
}  // namespace setup_test
