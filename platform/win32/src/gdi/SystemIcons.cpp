/*
 * Draws the system icons from discs, boxes, a triangle and a bold character. MakeSystemIcon starts
 * with a black image and a white mask, the pair that leaves the screen as it is. Each
 * IconPainter::Paint then writes a colour into the image and black into the mask at the same
 * pixels, which makes them opaque. Later shapes cover earlier ones, so the order of the calls is
 * part of each picture.
 */
#include "SystemIcons.h"

#include "BuiltinTextRenderer.h"
#include "Raster.h"

namespace win32::gdi {
namespace {

constexpr int kSize = 32;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Paints an area into the icon: colour into the image, opaque into the mask.
struct IconPainter {
    Icon& icon;

    void Paint(const Mask& mask, COLORREF color) {
        Surface image{&icon.color, RECT{0, 0, kSize, kSize}, false};
        Surface opaque{&icon.mask, RECT{0, 0, kSize, kSize}, true};
        ApplyMask(image, mask, SolidPaint(color), R2_COPYPEN);
        ApplyMask(opaque, mask, SolidPaint(kBlack), R2_COPYPEN);
    }
    void Disc(const RECT& box, COLORREF fill, COLORREF rim) {
        Mask area(RECT{0, 0, kSize, kSize}), edge(RECT{0, 0, kSize, kSize});
        EllipseMask(area, box);
        // The edge is derived from the finished area, so the ellipse must be filled in first.
        BoundaryMask(edge, area);
        Paint(area, fill);
        // Painted second, since the rim's pixels replace part of the fill.
        Paint(edge, rim);
    }
    void Box(const RECT& box, COLORREF color) {
        Mask area(RECT{0, 0, kSize, kSize});
        for (int y = box.top; y < box.bottom; ++y) area.Span(y, box.left, box.right);
        Paint(area, color);
    }
    void Sign(char ch, COLORREF color) {
        LOGFONTA font{};
        font.lfHeight = 24;
        font.lfWeight = FW_BOLD;
        BuiltinTextRenderer text;
        const int width = text.Advance(font, static_cast<unsigned char>(ch));
        // Writes to the image but not the mask, so the character must stand on an area already
        // painted opaque. A character 14 wide starts at x = (32 - 14) / 2 + 1 = 10.
        text.Draw(icon.color, RECT{0, 0, kSize, kSize}, font, (kSize - width) / 2 + 1, 3, std::string_view(&ch, 1),
                  color);
    }
};

}  // namespace

std::unique_ptr<Icon> MakeSystemIcon(int id) {
    auto icon = std::make_unique<Icon>();
    icon->color = Canvas(kSize, kSize, kBlack);
    icon->mask = Canvas(kSize, kSize, kWhite);
    icon->hotSpot = POINT{kSize / 2, kSize / 2};
    icon->shared = true;
    IconPainter p{*icon};
    switch (id) {
        case 32512:  // IDI_APPLICATION
        case 32517:  // IDI_WINLOGO
            // The outline is what the two inner boxes leave of this one: they span columns 3 to 28
            // and rows 5 to 26, so one black pixel shows on every side.
            p.Box(RECT{2, 4, 30, 28}, kBlack);
            p.Box(RECT{3, 5, 29, 10}, RGB(0, 0, 128));
            p.Box(RECT{3, 10, 29, 27}, kWhite);
            break;
        case 32513:  // IDI_HAND
            p.Disc(RECT{1, 1, 31, 31}, RGB(255, 0, 0), RGB(128, 0, 0));
            p.Sign('X', kWhite);
            break;
        case 32514:  // IDI_QUESTION
            p.Disc(RECT{1, 1, 31, 31}, RGB(0, 0, 255), RGB(0, 0, 128));
            p.Sign('?', kWhite);
            break;
        case 32515: {  // IDI_EXCLAMATION
            Mask triangle(RECT{0, 0, kSize, kSize});
            PolygonMask(triangle, {POINT{16, 1}, POINT{31, 30}, POINT{1, 30}}, ALTERNATE);
            p.Paint(triangle, RGB(255, 255, 0));
            p.Sign('!', kBlack);
            break;
        }
        case 32516:  // IDI_ASTERISK
            p.Disc(RECT{1, 1, 31, 31}, RGB(0, 0, 255), RGB(0, 0, 128));
            p.Sign('i', kWhite);
            break;
        // The half-made icon is released by its unique_ptr.
        default: return nullptr;
    }
    return icon;
}

}  // namespace win32::gdi
