#include "forms/Units.h"

#include <atomic>

namespace forms {

namespace {
std::atomic<int> g_twipsPerPixel{15};
}  // namespace

int TwipsPerPixel() { return g_twipsPerPixel.load(); }

void SetTwipsPerPixel(int twips) { g_twipsPerPixel.store(twips < 1 ? 1 : twips); }

int TwipsToPixels(int twips) {
    const int per = TwipsPerPixel();
    // Half the divisor rounds to nearest: at 15, 7 gives 14 / 15 = 0, 8 gives 1, -8 gives -1.
    return (twips >= 0 ? twips + per / 2 : twips - per / 2) / per;
}

}  // namespace forms
