#include "installer/ui/WizardBitmaps.h"

#include <cmath>
#include <cstdlib>

#include "win32/Resources.h"

namespace installer::ui {

namespace {

// pixel(x, y): the colour at a point, called directly rather than through a function
// object. A picture is drawn when the wizard first loads it: a silent or classic run
// never does.
template <typename PixelRule>
void Register(int id, const char* name, int width, int height, PixelRule pixel) {
    win32::RegisterBitmapSource(id, [=] {
        win32::BitmapResource bitmap;
        bitmap.width = width;
        bitmap.height = height;
        bitmap.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        COLORREF* out = bitmap.pixels.data();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) *out++ = pixel(x, y);
        return bitmap;
    });
    if (name) win32::RegisterResourceName(name, id);
}

// Deep blue at the top to a light blue at the bottom, in 64 steps (an 8-bit picture's
// palette has room to spare).
COLORREF Sky(int y, int height) {
    const int step = y * 63 / (height - 1);
    return RGB(20 + step * 2, 50 + step * 2, 140 + step);
}

// The left picture: the sky with a white stage rail and a carton rising along it.
COLORREF Modern05(int x, int y) {
    constexpr int kHeight = 313;
    const int rail = 230 - x / 4;
    if (y >= rail && y < rail + 4) return RGB(255, 255, 255);
    if (x >= 52 && x < 112 && y >= 110 && y < 170) {
        const bool edge = x == 52 || x == 111 || y == 110 || y == 169;
        return edge ? RGB(120, 72, 20) : RGB(214, 160, 82);
    }
    if (std::abs(x - 82) <= 3 && y >= 60 && y < 110) return RGB(255, 210, 0);
    if (y >= 48 && y < 60 && std::abs(x - 82) <= 60 - y) return RGB(255, 210, 0);
    return Sky(y, kHeight);
}

// The small picture: a carton with an arrow into it, on white.
COLORREF ModernSmall(int x, int y, COLORREF carton) {
    if (x >= 12 && x < 43 && y >= 22 && y < 49)
        return x == 12 || x == 42 || y == 22 || y == 48 ? RGB(90, 60, 20) : carton;
    if (std::abs(x - 27) <= 2 && y >= 4 && y < 16) return RGB(0, 120, 0);
    if (y >= 14 && y < 21 && std::abs(x - 27) <= 20 - y) return RGB(0, 120, 0);
    return RGB(255, 255, 255);
}

constexpr COLORREF kFace = RGB(192, 192, 192);  // the buttons' mask colour

// An arrow pointing right (or left) centred in width x height.
COLORREF Arrow(int x, int y, int width, int height, bool right, COLORREF ink) {
    const int cx = right ? x : width - 1 - x;
    const int middle = height / 2;
    const int head = width * 5 / 8;
    const int shaft = height / 6;
    if (cx >= width / 8 && cx < head && std::abs(y - middle) <= shaft) return ink;
    if (cx >= head && cx < width - width / 8 && std::abs(y - middle) <= width - width / 8 - 1 - cx) return ink;
    return kFace;
}

// A cross from corner to corner.
COLORREF Cross(int x, int y, int width, int height, COLORREF ink) {
    const int inset = height / 6;
    if (y < inset || y >= height - inset) return kFace;
    const double t = static_cast<double>(y - inset) / (height - 2 * inset - 1);
    const int left = width / 2 - (height - 2 * inset) / 2;
    const int span = height - 2 * inset - 1;
    const int a = left + static_cast<int>(std::lround(t * span));
    const int b = left + span - static_cast<int>(std::lround(t * span));
    return std::abs(x - a) <= 1 || std::abs(x - b) <= 1 ? ink : kFace;
}

// A tick.
COLORREF Tick(int x, int y) {
    const int down = 9 + (x - 3);
    const int up = 12 - (x - 6);
    if (x >= 3 && x < 7 && std::abs(y - down) <= 1) return RGB(0, 128, 0);
    if (x >= 6 && x < 14 && std::abs(y - up) <= 1) return RGB(0, 128, 0);
    return kFace;
}

}  // namespace

void RegisterWizardBitmaps() {
    Register(kModern05Id, "MODERN05", 164, 313, Modern05);
    Register(kModernSmall25Id, "MODERNSMALL25", 55, 55,
             [](int x, int y) { return ModernSmall(x, y, RGB(214, 160, 82)); });
    Register(kModernSmall16Id, "MODERNSMALL16", 55, 55,
             [](int x, int y) { return ModernSmall(x, y, RGB(150, 180, 230)); });
    const COLORREF blue = RGB(0, 64, 160);
    Register(kWizardCancelPictureId, nullptr, 32, 24, [](int x, int y) { return Cross(x, y, 32, 24, RGB(192, 0, 0)); });
    Register(kWizardBackPictureId, nullptr, 32, 24, [=](int x, int y) { return Arrow(x, y, 32, 24, false, blue); });
    Register(kWizardNextPictureId, nullptr, 32, 24, [=](int x, int y) { return Arrow(x, y, 32, 24, true, blue); });
    Register(kWizardSmallBackPictureId, nullptr, 16, 16,
             [=](int x, int y) { return Arrow(x, y, 16, 16, false, blue); });
    Register(kWizardSmallNextPictureId, nullptr, 16, 16, [=](int x, int y) { return Arrow(x, y, 16, 16, true, blue); });
    Register(kWizardSmallCancelPictureId, nullptr, 16, 16,
             [](int x, int y) { return Cross(x, y, 16, 16, RGB(192, 0, 0)); });
    Register(kWizardSmallOkPictureId, nullptr, 16, 16, Tick);
}

}  // namespace installer::ui
