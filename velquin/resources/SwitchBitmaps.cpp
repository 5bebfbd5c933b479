#include "velquin/resources/SwitchBitmaps.h"

#include "velquin/resources/Picture.h"
#include "win32/Resources.h"
#include "win32/Windows.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 40;
constexpr COLORREF kSwitchWhite = RGB(255, 255, 255);
constexpr COLORREF kSwitchBlack = RGB(0, 0, 0);
constexpr COLORREF kSwitchGrey = RGB(160, 160, 160);
constexpr COLORREF kResistor = RGB(224, 128, 0);
constexpr COLORREF kContact = RGB(0, 0, 192);
constexpr COLORREF kSwitchRed = RGB(200, 0, 0);

// A wire from top to bottom with the resistor at the top (pull-up) or the bottom
// (pull-down), the contact in the middle open or closed, and L or H for the
// active level.
Picture SwitchPicture(int id, bool pullUp, bool closed, bool activeHigh) {
    Picture picture(id, kWidth, kHeight, kSwitchWhite);
    picture.Fill(15, 2, 2, 15, kSwitchBlack).Fill(15, 23, 2, 15, kSwitchBlack);
    picture.Fill(12, pullUp ? 4 : 26, 8, 10, kResistor).Frame(12, pullUp ? 4 : 26, 8, 10, kSwitchBlack);
    if (closed)
        picture.Fill(13, 17, 6, 6, kContact);
    else
        picture.Fill(18, 16, 8, 2, kContact).Fill(13, 22, 6, 1, kContact);
    picture.Letters(32, 16, 1, activeHigh ? "H" : "L", kSwitchBlack);
    return picture;
}

Picture DisabledPicture(int id) {
    return Picture(id, kWidth, kHeight, kSwitchWhite)
        .Fill(15, 2, 2, 36, kSwitchGrey)
        .Letters(9, 16, 1, "OFF", kSwitchRed);
}

}  // namespace

void RegisterSwitchBitmaps() {
    DisabledPicture(kSwitchDisabledBitmap).Register();
    SwitchPicture(kSwitchTypeBitmaps[0], true, false, false).Register();
    SwitchPicture(kSwitchTypeBitmaps[1], true, true, true).Register();
    SwitchPicture(kSwitchTypeBitmaps[2], false, true, false).Register();
    SwitchPicture(kSwitchTypeBitmaps[3], false, false, true).Register();
}
