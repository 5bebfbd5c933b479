/*
 * Scales a picture by mapping each target pixel back to a fractional place in the source. The
 * whole part picks the top-left of four neighbours, the fraction gives the weights, and Mix blends
 * each colour channel separately.
 */
#include "installer/ui/BilinearResize.h"

#include <cmath>
#include <cstdint>

namespace installer::ui {

namespace {

std::uint8_t Mix(std::uint8_t topLeft, std::uint8_t bottomLeft, std::uint8_t topRight, std::uint8_t bottomRight,
                 double dx, double dy) {
    // The four weights add up to 1, so the result stays within 0 to 255. With dx 0.25 and dy 0.5
    // they are 0.375, 0.375, 0.125 and 0.125.
    const double value =
        topLeft * (1 - dx) * (1 - dy) + bottomLeft * (1 - dx) * dy + topRight * dx * (1 - dy) + bottomRight * dx * dy;
    return static_cast<std::uint8_t>(std::lround(value));
}

}  // namespace

void ResizeBilinear(const PixelArray& source, PixelArray& target) {
    const PixelBGR white{255, 255, 255};
    target.Pixels.assign(static_cast<std::size_t>(target.Width) * target.Height, white);
    for (int y = 0; y < target.Height; ++y) {
        const double sy = static_cast<double>(y) * (source.Height - 1) / target.Height;
        const int iy = static_cast<int>(sy);
        if (iy < 0 || iy > source.Height - 2) continue;
        const double dy = sy - iy;
        for (int x = 0; x < target.Width; ++x) {
            // Scaling by source.Width - 1 keeps ix + 1 inside the source: from 4 to 6 pixels, x =
            // 5 gives 2.5, so columns 2 and 3 are mixed.
            const double sx = static_cast<double>(x) * (source.Width - 1) / target.Width;
            const int ix = static_cast<int>(sx);
            if (ix < 0 || ix > source.Width - 2) continue;
            const double dx = sx - ix;
            const PixelBGR& a = source.At(ix, iy);
            // Mix takes the left column first, so b is the pixel below a, not the one beside it.
            const PixelBGR& b = source.At(ix, iy + 1);
            const PixelBGR& c = source.At(ix + 1, iy);
            const PixelBGR& d = source.At(ix + 1, iy + 1);
            target.At(x, y) =
                PixelBGR{Mix(a.Blue, b.Blue, c.Blue, d.Blue, dx, dy), Mix(a.Green, b.Green, c.Green, d.Green, dx, dy),
                         Mix(a.Red, b.Red, c.Red, d.Red, dx, dy)};
        }
    }
}

}  // namespace installer::ui
