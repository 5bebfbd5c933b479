/*
 * Supplies the Manual Move page's resources from code, with the pixels coming from arithmetic and
 * not from image files. The one entry point registers the dialog templates first, then the
 * pictures. Arrows are registered as callables that produce their pixels on request, while the
 * blank image and the red marks are handed over as finished pixel vectors. Nothing is kept here
 * between calls.
 */
#include "velquin/operation/manualmove/ManualMoveBitmaps.h"

#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "win32/Resources.h"
#include "win32/Windows.h"

#include <cstdlib>
#include <utility>
#include <vector>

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
std::vector<COLORREF> ArrowPicture(Direction d, COLORREF color) {
    // Starts as 900 pixels of face colour, so the loop has to paint only the head itself.
    std::vector<COLORREF> pixels(kArrowSize * kArrowSize, kFace);
    const int centre = kArrowSize / 2;
    // 30 / 2 - 3 = 12: the tip of kUp lands on x 15, y 3, which leaves three rows of face above
    // it.
    const int reach = kArrowSize / 2 - 3;
    for (int y = 0; y < kArrowSize; ++y)
        for (int x = 0; x < kArrowSize; ++x) {
            const int px = x - centre;
            const int py = y - centre;
            // Along: how far the point lies towards the tip; across: off the axis.
            const int along = d.dx * px + d.dy * py;
            // This is the cross product of direction and point; without abs only one side of the
            // axis would be limited. On diagonals it carries the same sqrt 2 factor as along, so
            // the two can be compared directly.
            const int across = std::abs(d.dx * py - d.dy * px);
            const bool diagonal = d.dx != 0 && d.dy != 0;
            const int tip = diagonal ? reach * 2 : reach;  // along is scaled by sqrt 2 on diagonals
            // The half-width shrinks by one for each step towards the tip, and the base lies half
            // a tip length behind the centre. For kUp, along 12 paints one pixel, along 0 reaches
            // 12 to each side, and along -6 would reach 18, which the image edges cut off.
            if (along <= tip && across <= tip - along && along >= -tip / 2) pixels[y * kArrowSize + x] = color;
        }
    return pixels;
}

win32::BitmapResource Blank(int id) {
    win32::BitmapResource bitmap{id, kArrowSize, kArrowSize, {}};
    bitmap.pixels.assign(kArrowSize * kArrowSize, kFace);
    return bitmap;
}

// Both sides of the product are size_t through the cast; a 4 by 100 mark holds 400 pixels.
win32::BitmapResource Bar(int id, int width, int height) {
    return {id, width, height, std::vector<COLORREF>(static_cast<std::size_t>(width) * height, kLimit)};
}

}  // namespace

void RegisterManualMoveResources() {
    win32::RegisterDialogTemplate(HomePositionDlgTemplate());
    win32::RegisterDialogTemplate(CalRmSequenceDlgTemplate());
    win32::RegisterDialogTemplate(CalLearnDlgTemplate());
    struct ArrowImages {
        Direction direction;
        int normal;
        int disabled;
        int pressed;
    };
    const ArrowImages arrows[] = {
        {kUp, IDB_MM_UP, IDB_MM_UP_OFF, IDB_MM_UP_PRESSED},
        {kUpRight, IDB_MM_UP_RIGHT, IDB_MM_UP_RIGHT_OFF, IDB_MM_UP_RIGHT_PRESSED},
        {kRight, IDB_MM_RIGHT, IDB_MM_RIGHT_OFF, IDB_MM_RIGHT_PRESSED},
        {kDownRight, IDB_MM_DOWN_RIGHT, IDB_MM_DOWN_RIGHT_OFF, IDB_MM_DOWN_RIGHT_PRESSED},
        {kDown, IDB_MM_DOWN, IDB_MM_DOWN_OFF, IDB_MM_DOWN_PRESSED},
        {kDownLeft, IDB_MM_DOWN_LEFT, IDB_MM_DOWN_LEFT_OFF, IDB_MM_DOWN_LEFT_PRESSED},
        {kLeft, IDB_MM_LEFT, IDB_MM_LEFT_OFF, IDB_MM_LEFT_PRESSED},
        {kUpLeft, IDB_MM_UP_LEFT, IDB_MM_UP_LEFT_OFF, IDB_MM_UP_LEFT_PRESSED},
    };
    // Drawn when the page first shows them.
    for (const ArrowImages& arrow : arrows) {
        for (const auto& [id, color] : {std::pair{arrow.normal, kArrow}, std::pair{arrow.disabled, kDisabled},
                                        std::pair{arrow.pressed, kPressed}}) {
            // The captures copy direction and colour, so the callable does not depend on the loop
            // variables or the local table, which are gone once this function returns.
            win32::RegisterBitmap(id, kArrowSize, kArrowSize, [direction = arrow.direction, color = color] {
                return ArrowPicture(direction, color);
            });
        }
    }
    win32::RegisterBitmap(Blank(IDB_MM_BLANK));
    win32::RegisterBitmap(Bar(IDB_MM_MARK_SIDE, 4, 100));
    win32::RegisterBitmap(Bar(IDB_MM_MARK_LEVEL, 100, 4));
    win32::RegisterBitmap(Bar(IDB_MM_MARK_COLUMN, 30, 4));
}
