#include "velquin/resources/SwitchBitmaps.h"

#include "velquin/resources/Picture.h"
#include "win32/Resources.h"
#include "win32/Windows.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 40;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(160, 160, 160);
constexpr COLORREF kResistor = RGB(224, 128, 0);
constexpr COLORREF kContact = RGB(0, 0, 192);
constexpr COLORREF kRed = RGB(200, 0, 0);

// A wire from top to bottom with the resistor at the top (pull-up) or the bottom
// (pull-down), the contact in the middle open or closed, and L or H for the
// active level.
win32::BitmapResource SwitchPicture(int id, bool pullUp, bool closed, bool activeHigh) {
    Picture picture(id, kWidth, kHeight, kWhite);
    picture.Fill(15, 2, 2, 15, kBlack).Fill(15, 23, 2, 15, kBlack);
    picture.Fill(12, pullUp ? 4 : 26, 8, 10, kResistor).Frame(12, pullUp ? 4 : 26, 8, 10, kBlack);
    if (closed)
        picture.Fill(13, 17, 6, 6, kContact);
    else
        picture.Fill(18, 16, 8, 2, kContact).Fill(13, 22, 6, 1, kContact);
    picture.Letters(32, 16, 1, activeHigh ? "H" : "L", kBlack);
    return picture.Take();
}

win32::BitmapResource DisabledPicture(int id) {
    return Picture(id, kWidth, kHeight, kWhite).Fill(15, 2, 2, 36, kGrey).Letters(9, 16, 1, "OFF", kRed).Take();
}

}  // namespace

void RegisterSwitchBitmaps() {
    win32::RegisterBitmap(DisabledPicture(kSwitchDisabledBitmap));
    win32::RegisterBitmap(SwitchPicture(kSwitchTypeBitmaps[0], true, false, false));
    win32::RegisterBitmap(SwitchPicture(kSwitchTypeBitmaps[1], true, true, true));
    win32::RegisterBitmap(SwitchPicture(kSwitchTypeBitmaps[2], false, true, false));
    win32::RegisterBitmap(SwitchPicture(kSwitchTypeBitmaps[3], false, false, true));
}
