#include "velquin/resources/Bitmaps.h"

#include "velquin/resources/Picture.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

#include <cstdint>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kDarkGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A round lamp with a black rim; the main window's are 11 x 11, the pages' 17 x 17.
Picture Lamp(int id, COLORREF color, int size = 11) {
    const int radius = size / 2;
    return Picture(id, size, size, kLightGrey).Disc(radius, color, true).Disc(radius, kBlack, false);
}

// Axis-state marks, 17 x 16.
Picture Mark(int id, COLORREF fill, bool square) {
    Picture picture(id, 17, 16, kLightGrey);
    if (square)
        picture.Fill(2, 1, 13, 13, fill).Frame(2, 1, 13, 13, kBlack);
    else if (fill != kLightGrey)
        picture.Disc(7, fill, true).Disc(7, kBlack, false);
    else
        picture.Disc(7, kBlack, false);
    return picture;
}

// Limit bars, 17 x 3: left, middle and right segments.
Picture Bar(int id, COLORREF left, COLORREF middle, COLORREF right) {
    return Picture(id, 17, 3, kGrey).Fill(0, 0, 5, 3, left).Fill(6, 0, 5, 3, middle).Fill(12, 0, 5, 3, right);
}

// Encoder markers, 6 x 17: a bar in a grey frame.
Picture Marker(int id, COLORREF bar) {
    Picture picture(id, 6, 17, kLightGrey);
    if (bar != kLightGrey) picture.Fill(1, 1, 4, 15, bar);
    return picture.Frame(0, 0, 6, 17, kGrey);
}

// The program symbol: a white cross on blue, 32 x 32.
Picture ProgramSymbol(int id) {
    return Picture(id, 32, 32, kBlue).Fill(6, 14, 20, 4, kWhite).Fill(14, 6, 4, 20, kWhite);
}

// The program's name in blue block letters beside its symbol, over a blue rule.
Picture ProgramLogo(int id) {
    return Picture(id, 240, 80, kWhite)
        .Fill(8, 12, 40, 40, kBlue)
        .Fill(15, 29, 26, 6, kWhite)
        .Fill(25, 19, 6, 26, kWhite)
        .Letters(60, 18, 4, "VELQUIN", kBlue)
        .Fill(8, 62, 224, 4, kBlue);
}

win32::IconResource ProgramIcon() {
    win32::IconResource icon;
    icon.id = IDR_MAINFRAME;
    icon.width = 32;
    icon.height = 32;
    icon.pixels = ProgramSymbol(0).Take().pixels;
    icon.mask.assign(32 * 32, 0);
    return icon;
}

}  // namespace

void RegisterVelquinBitmaps() {
    const Picture pictures[] = {
        Picture(168, 48, 48, kWhite).Disc(22, kRed, true).Fill(10, 20, 28, 8, kWhite),  // STOP
        Lamp(197, kGrey),
        Lamp(234, kYellow),
        Lamp(195, kGreen),
        Lamp(196, kDarkGreen),
        Picture(229, 48, 48, kLightGrey).Fill(21, 8, 6, 30, kGrey).Fill(12, 36, 24, 6, kBlack),
        Picture(230, 48, 48, kLightGrey).Fill(21, 8, 6, 30, kGreen).Fill(12, 36, 24, 6, kBlack),
        Picture(311, 17, 16, kLightGrey).Fill(2, 1, 13, 13, kWhite).Frame(2, 1, 13, 13, kGrey),
        Mark(246, kLightGrey, false),
        Mark(310, kLightGrey, false),
        Mark(245, kGreen, false),
        Mark(308, kDarkGreen, false),
        Mark(269, kGreen, true),
        Mark(247, kRed, true),
        Bar(300, kGrey, kGrey, kGrey),
        Bar(301, kGreen, kGrey, kGrey),
        Bar(302, kGrey, kGrey, kGreen),
        Bar(303, kGreen, kGrey, kGreen),
        Bar(330, kGreen, kBlue, kGrey),
        Bar(331, kGreen, kBlue, kGreen),
        Marker(304, kLightGrey),
        Marker(305, kGreen),
        Marker(306, kDarkGreen),
        Marker(333, kRed),
        Marker(334, kDarkRed),
        // The pages' lamps: off (grey), connecting (yellow), on (green); the Info page
        // marks a switch reported active in red, beside inactive (green) and unused (grey).
        Lamp(183, kGrey, 17),
        Lamp(235, kYellow, 17),
        Lamp(184, kGreen, 17),
        Lamp(181, kRed, 17),
        ProgramSymbol(336),
        ProgramLogo(337),
    };
    for (const Picture& picture : pictures) picture.Register();
    win32::RegisterIcon(ProgramIcon());
}
