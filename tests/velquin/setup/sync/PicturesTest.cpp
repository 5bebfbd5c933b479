// The two group pictures follow the pointer over the page's buttons.
#include "SyncTestFixture.h"

namespace sync_test {
namespace {

// Moves a simulated pointer over the controls of the sync page and checks which bitmaps its two
// pictures show. The first test walks through a table of controls, the second makes sure that the
// nine bitmaps can be told apart at all. Service mode is chosen in the constructor, which runs
// before the fixture's SetUp.
class Pictures : public SyncTest {
protected:
    Pictures() { serviceMode = true; }  // Export VX shown
};

TEST_F(Pictures, EachGroupPictureFollowsThePointerOverItsButtons) {
    EXPECT_TRUE(ShowsBitmap(Box(IDC_CONTROLLER_PICTURE), kControllerRestBitmap));
    EXPECT_TRUE(ShowsBitmap(Box(IDC_FILE_PICTURE), kFileRestBitmap));
    const struct {
        int under;  // the control under the pointer
        int controllerPicture;
        int filePicture;
    } cases[] = {
        {IDC_READ_CONTROLLER, kReadHoverBitmap, kFileRestBitmap},
        {IDC_SEND_CONTROLLER, kSendHoverBitmap, kFileRestBitmap},
        {IDC_SAVE_CONTROLLER, kSaveHoverBitmap, kFileRestBitmap},
        {IDC_LOAD_INI, kControllerRestBitmap, kLoadIniHoverBitmap},
        {IDC_SAVE_INI, kControllerRestBitmap, kSaveIniHoverBitmap},
        {IDC_EXPORT_VX, kControllerRestBitmap, kExportHoverBitmap},
        {IDC_RESET_DEFAULTS, kControllerRestBitmap, kResetHoverBitmap},
        {IDC_SHOW_ERROR_PROTOCOL, kControllerRestBitmap, kFileRestBitmap},
        {IDC_SAVE_CONTROLLER, kSaveHoverBitmap, kFileRestBitmap},
        {IDC_SYNC_STATUS, kControllerRestBitmap, kFileRestBitmap},
    };
    // The rows build on each other: after the reset button, the protocol box must bring the file
    // picture back to rest, and the status text does the same for the controller picture after the
    // save button.
    for (const auto& c : cases) {
        PostMessage(Box(c.under), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        // The move is posted, not sent, so it takes effect only once the queue is pumped.
        win32test::Pump();
        EXPECT_TRUE(ShowsBitmap(Box(IDC_CONTROLLER_PICTURE), c.controllerPicture)) << c.under;
        EXPECT_TRUE(ShowsBitmap(Box(IDC_FILE_PICTURE), c.filePicture)) << c.under;
    }
    // Over the page itself, between the controls.
    PostMessage(SyncPage.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    win32test::Pump();
    EXPECT_TRUE(ShowsBitmap(Box(IDC_CONTROLLER_PICTURE), kControllerRestBitmap));
}

TEST_F(Pictures, EveryPictureDiffersFromTheOthers) {
    const int ids[] = {kControllerRestBitmap, kReadHoverBitmap,   kSendHoverBitmap,
                       kSaveHoverBitmap,      kFileRestBitmap,    kLoadIniHoverBitmap,
                       kSaveIniHoverBitmap,   kExportHoverBitmap, kResetHoverBitmap};
    for (int a : ids) {
        const auto first = win32::FindBitmap(a);
        // Stops at an id without a bitmap, since its pixels are read below.
        ASSERT_TRUE(first) << a;
        for (int b : ids) {
            if (a == b) continue;
            // Compares the pixels, not the ids, so two ids that carry the same image fail.
            EXPECT_NE(first->pixels, win32::FindBitmap(b)->pixels) << a << " " << b;
        }
    }
}

}  // namespace
}  // namespace sync_test
