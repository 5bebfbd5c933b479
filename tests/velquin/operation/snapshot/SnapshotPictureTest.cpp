// The Snapshot page as it looks: the polarity radios show their pulse icons.
#include "velquin/support/SetupPageFixture.h"
#include "velquin/support/PictureFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/operation/snapshot/SnapshotPage.h"
#include "velquin/operation/snapshot/SnapshotPageIds.h"
#include "win32/Canvas.h"

namespace setup_test {
namespace {

// Renders the main window with the Snapshot page selected, saves the picture as a PNG and looks
// for the icons' ink inside the two polarity radios.
class SnapshotPicture : public PictureFixture<SetupPageFixture> {
protected:
    HWND Field(int id) const { return Item(SnapshotPage, id); }
};

TEST_F(SnapshotPicture, ThePolarityRadiosShowTheirPulses) {
    SelectSlot(10);
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("snapshot-page.png")));
    // The count is taken within one radio's rectangle at a time, so an icon missing from one radio
    // cannot be hidden by the other's pixels.
    for (int id : {IDC_SNS_HIGH, IDC_SNS_LOW})
        EXPECT_GT(win32::CountPixels(canvas, InRender(Field(id)), RGB(0, 0, 0)), 20) << id;
}

}  // namespace
}  // namespace setup_test
