#include "velquin/operation/shared/StepIcons.h"

#include <cstdlib>

#include "win32/Resources.h"
#include "win32/Windows.h"

namespace {

constexpr int kSize = 16;
constexpr COLORREF kArrow = RGB(0, 0, 128);

// A filled triangle pointing left (direction -1) or right (1); the rest is clear.
win32::IconResource Triangle(int id, int direction) {
    win32::IconResource icon{id, kSize, kSize, {}, {}};
    icon.pixels.assign(kSize * kSize, kArrow);
    icon.mask.assign(kSize * kSize, 1);
    for (int y = 3; y <= 13; ++y) {
        const int width = 6 - std::abs(y - 8);  // widest in the middle row
        for (int i = 0; i < width; ++i) {
            const int x = direction > 0 ? 5 + i : 10 - i;
            icon.mask[y * kSize + x] = 0;
        }
    }
    return icon;
}

}  // namespace

void RegisterStepIcons() {
    win32::RegisterIcon(Triangle(211, -1));
    win32::RegisterIcon(Triangle(212, 1));
}
