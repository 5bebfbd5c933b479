#include "velquin/operation/manualmove/ManualMoveBitmaps.h"

#include "win32/Resources.h"
#include "win32/Windows.h"

#include <cstdlib>

namespace {

constexpr int kArrowSize = 30;  // pixels, square
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kArrow = RGB(0, 0, 128);
constexpr COLORREF kDisabled = RGB(150, 150, 150);
constexpr COLORREF kPressed = RGB(0, 160, 0);
constexpr COLORREF kLimit = RGB(255, 0, 0);

// Arrow heads point along (dx, dy), each -1, 0 or 1; y grows downwards.
struct Direction {
    int dx;
    int dy;
};

constexpr Direction kUp{0, -1}, kUpRight{1, -1}, kRight{1, 0}, kDownRight{1, 1};
constexpr Direction kDown{0, 1}, kDownLeft{-1, 1}, kLeft{-1, 0}, kUpLeft{-1, -1};

// A filled arrow head: the points whose distance along the direction, from the
// centre, leaves room for the head's width on either side.
win32::BitmapResource ArrowPicture(int id, Direction d, COLORREF color) {
    win32::BitmapResource bitmap{id, kArrowSize, kArrowSize, {}};
    bitmap.pixels.assign(kArrowSize * kArrowSize, kFace);
    const int centre = kArrowSize / 2;
    const int reach = kArrowSize / 2 - 3;
    for (int y = 0; y < kArrowSize; ++y)
        for (int x = 0; x < kArrowSize; ++x) {
            const int px = x - centre;
            const int py = y - centre;
            // Along: how far the point lies towards the tip; across: off the axis.
            const int along = d.dx * px + d.dy * py;
            const int across = std::abs(d.dx * py - d.dy * px);
            const bool diagonal = d.dx != 0 && d.dy != 0;
            const int tip = diagonal ? reach * 2 : reach;  // along is scaled by sqrt 2 on diagonals
            if (along <= tip && across <= tip - along && along >= -tip / 2) bitmap.pixels[y * kArrowSize + x] = color;
        }
    return bitmap;
}

win32::BitmapResource Blank(int id) {
    win32::BitmapResource bitmap{id, kArrowSize, kArrowSize, {}};
    bitmap.pixels.assign(kArrowSize * kArrowSize, kFace);
    return bitmap;
}

win32::BitmapResource Bar(int id, int width, int height) {
    return {id, width, height, std::vector<COLORREF>(static_cast<std::size_t>(width) * height, kLimit)};
}

}  // namespace

void RegisterManualMoveBitmaps() {
    struct ArrowImages {
        Direction direction;
        int normal;
        int disabled;
        int pressed;
    };
    const ArrowImages arrows[] = {
        {kUp, 142, 327, 190},   {kUpRight, 140, 329, 187},  {kRight, 143, 326, 191}, {kDownRight, 145, 324, 193},
        {kDown, 139, 322, 186}, {kDownLeft, 146, 323, 194}, {kLeft, 144, 325, 192},  {kUpLeft, 141, 328, 189},
    };
    for (const ArrowImages& arrow : arrows) {
        win32::RegisterBitmap(ArrowPicture(arrow.normal, arrow.direction, kArrow));
        win32::RegisterBitmap(ArrowPicture(arrow.disabled, arrow.direction, kDisabled));
        win32::RegisterBitmap(ArrowPicture(arrow.pressed, arrow.direction, kPressed));
    }
    win32::RegisterBitmap(Blank(163));
    win32::RegisterBitmap(Bar(158, 4, 100));  // left and right of the pad
    win32::RegisterBitmap(Bar(162, 100, 4));  // above and below the pad
    win32::RegisterBitmap(Bar(164, 30, 4));   // above and below the Z and A columns
}
