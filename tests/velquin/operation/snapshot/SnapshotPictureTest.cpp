// The Snapshot page as it looks: the polarity radios show their pulse icons.
#include "velquin/support/SetupPageFixture.h"

#include "TestImages.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/operation/snapshot/SnapshotPage.h"
#include "velquin/operation/snapshot/SnapshotPageIds.h"
#include "win32/Canvas.h"

namespace setup_test {
namespace {

class SnapshotPicture : public SetupPageFixture {
protected:
    void BeforeStart() override {
        m_realFonts = present::InstallRealFonts();
        SetupPageFixture::BeforeStart();
    }
    void TearDown() override {
        SetupPageFixture::TearDown();
        if (m_realFonts) present::UninstallRealFonts();
    }
    // A control's rectangle in a render of the main window.
    RECT InRender(int id) const {
        RECT rect{};
        ::GetWindowRect(Item(SnapshotPage, id), &rect);
        RECT window{};
        ::GetWindowRect(MainWindow(), &window);
        ::OffsetRect(&rect, -window.left, -window.top);
        return rect;
    }
    bool m_realFonts = false;
};

TEST_F(SnapshotPicture, ThePolarityRadiosShowTheirPulses) {
    SelectSlot(10);
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("snapshot-page.png")));
    for (int id : {IDC_SNS_HIGH, IDC_SNS_LOW})
        EXPECT_GT(win32::CountPixels(canvas, InRender(id), RGB(0, 0, 0)), 20) << id;
}

}  // namespace
}  // namespace setup_test
