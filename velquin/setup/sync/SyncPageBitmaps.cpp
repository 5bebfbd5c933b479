/*
 * Draws the page's pictures in code from filled rectangles and arrows and registers them under the
 * bitmap ids that CSyncPage loads. Each group has one scene function for the common background;
 * the rest picture is that scene alone, and a hover picture adds an arrow, a bar or a mark to it.
 */
#include "velquin/setup/sync/SyncPageBitmaps.h"

#include "velquin/resources/Picture.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "win32/Resources.h"
#include "win32/Windows.h"

namespace {

// The coordinates below are laid out for this size: the controller box ends at 58 + 34 = 92,
// inside the 96 columns.
constexpr int kWidth = 96;
constexpr int kHeight = 72;
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDarkGrey = RGB(64, 64, 64);
constexpr COLORREF kScreen = RGB(0, 64, 128);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kOrange = RGB(255, 128, 0);

// A screen on the left and the controller on the right.
Picture ControllerScene(int id) {
    Picture picture(id, kWidth, kHeight, kFace);
    // Later fills cover earlier ones, so the order counts: the 26 by 20 screen lies on the 30 by
    // 24 black box and leaves a frame 2 wide.
    picture.Fill(4, 14, 30, 24, kBlack).Fill(6, 16, 26, 20, kScreen).Fill(15, 38, 8, 6, kDarkGrey);
    picture.Fill(58, 20, 34, 30, kDarkGrey).Fill(62, 26, 4, 4, kGreen).Fill(70, 26, 4, 4, kGreen);
    return picture;
}

// A sheet of paper with lines.
Picture FileScene(int id) {
    Picture picture(id, kWidth, kHeight, kFace);
    picture.Fill(56, 10, 30, 40, kBlack).Fill(57, 11, 28, 38, kWhite);
    // Puts the lines at 18, 24, 30, 36 and 42, inside the white sheet, which ends at 11 + 38 = 49.
    for (int line = 0; line < 5; ++line) picture.Fill(61, 18 + line * 6, 20, 1, kDarkGrey);
    return picture;
}

}  // namespace

void RegisterSyncPageBitmaps() {
    const Picture pictures[] = {
        ControllerScene(kControllerRestBitmap),
        ControllerScene(kReadHoverBitmap).Arrow(56, 36, 60, kGreen),
        ControllerScene(kSendHoverBitmap).Arrow(36, 56, 60, kBlue),
        ControllerScene(kSaveHoverBitmap).Arrow(36, 56, 60, kBlue).Fill(80, 38, 8, 8, kRed),
        FileScene(kFileRestBitmap),
        FileScene(kLoadIniHoverBitmap).Arrow(52, 8, 30, kGreen),
        FileScene(kSaveIniHoverBitmap).Arrow(8, 52, 30, kBlue),
        FileScene(kExportHoverBitmap).Arrow(8, 52, 30, kOrange),
        FileScene(kResetHoverBitmap).Fill(8, 56, 78, 8, kRed),
    };
    for (const Picture& picture : pictures) picture.Register();
}
