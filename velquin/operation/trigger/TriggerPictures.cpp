// The Trigger page's pictures: polarity and direction icons, the mode pictures
// (where along the axis or when the pulses come) and the polarity pictures.
#include "velquin/operation/trigger/TriggerPageIds.h"
#include "win32/Resources.h"
#include "win32/Windows.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kAxis = RGB(0, 0, 0);
constexpr COLORREF kPulse = RGB(0, 0, 160);
constexpr COLORREF kStart = RGB(0, 150, 0);
constexpr COLORREF kTarget = RGB(200, 0, 0);

constexpr int kModeWidth = 150;
constexpr int kPolarityWidth = 54;
constexpr int kPictureHeight = 110;
constexpr int kBase = 80;  // the axis or the signal's rest line
constexpr int kTop = 50;   // a pulse's other level
constexpr int kSpacing = 20;

class Picture {
public:
    Picture(int width, int height) : m_width(width), m_height(height), m_pixels(width * height, kBack) {}

    void Set(int x, int y, COLORREF color) {
        if (x >= 0 && x < m_width && y >= 0 && y < m_height) m_pixels[y * m_width + x] = color;
    }
    void Across(int x0, int x1, int y, COLORREF color) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Set(x, y, color);
    }
    void Down(int x, int y0, int y1, COLORREF color) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) Set(x, y, color);
    }
    // A travel arrow from x0 to x1 (the head at x1).
    void Arrow(int x0, int x1, int y, COLORREF color) {
        Across(x0, x1, y, color);
        const int back = x1 > x0 ? -1 : 1;
        for (int i = 1; i <= 4; ++i) Down(x1 + back * i, y - i, y + i, color);
    }
    // A rectangular pulse from the rest level to the other one, |width| wide.
    void Pulse(int x, int width, int rest, int active, COLORREF color) {
        Down(x, rest, active, color);
        Across(x, x + width, active, color);
        Down(x + width, rest, active, color);
    }
    win32::BitmapResource Bitmap(int id) { return {id, m_width, m_height, std::move(m_pixels)}; }
    std::vector<COLORREF> Pixels() && { return std::move(m_pixels); }

private:
    int m_width;
    int m_height;
    std::vector<COLORREF> m_pixels;
};

enum Directions { kPositive = 1, kNegative = 2 };

// Pulses along the travel axis every kSpacing from the start marker, or from half
// a spacing beyond it, with the travel directions above.
win32::BitmapResource AlongAxis(int id, bool half, int directions) {
    Picture p(kModeWidth, kPictureHeight);
    constexpr int kStartX = 15;
    p.Across(5, kModeWidth - 5, kBase, kAxis);
    p.Down(kStartX, kBase - 6, kBase + 6, kStart);
    for (int x = kStartX + (half ? kSpacing / 2 : 0); x < kModeWidth - 10; x += kSpacing)
        p.Down(x, kBase, kTop, kPulse);
    if (directions == kPositive) p.Arrow(40, 110, 25, kAxis);
    if (directions == kNegative) p.Arrow(110, 40, 25, kAxis);
    if (directions == (kPositive | kNegative)) {
        p.Arrow(40, 110, 19, kAxis);
        p.Arrow(110, 40, 31, kAxis);
    }
    return p.Bitmap(id);
}

// A pulse train in time.
win32::BitmapResource Periodic(int id, bool high) {
    Picture p(kModeWidth, kPictureHeight);
    const int rest = high ? kBase : kTop;
    const int active = high ? kTop : kBase;
    int x = 5;
    for (; x + kSpacing < kModeWidth - 5; x += kSpacing) {
        p.Across(x, x + kSpacing / 2, rest, kPulse);
        p.Pulse(x + kSpacing / 2, kSpacing / 2, rest, active, kPulse);
    }
    return p.Bitmap(id);
}

// One pulse on command: a push button above it.
win32::BitmapResource Forced(int id, bool high) {
    Picture p(kModeWidth, kPictureHeight);
    const int rest = high ? kBase : kTop;
    const int active = high ? kTop : kBase;
    p.Across(5, 65, rest, kPulse);
    p.Pulse(65, 20, rest, active, kPulse);
    p.Across(85, kModeWidth - 5, rest, kPulse);
    for (int y = 15; y <= 30; ++y) p.Across(67, 83, y, kTarget);
    return p.Bitmap(id);
}

// One pulse where the axis reaches the target mark.
win32::BitmapResource AtPosition(int id) {
    Picture p(kModeWidth, kPictureHeight);
    constexpr int kTargetX = 110;
    p.Across(5, kModeWidth - 5, kBase, kAxis);
    p.Arrow(20, kTargetX - 8, 25, kAxis);
    p.Down(kTargetX, kBase, kTop, kPulse);
    for (int i = 0; i <= 5; ++i) p.Across(kTargetX - i, kTargetX + i, kBase + 2 + i, kTarget);
    return p.Bitmap(id);
}

win32::BitmapResource PolarityPicture(int id, bool high) {
    Picture p(kPolarityWidth, kPictureHeight);
    const int rest = high ? kBase : kTop;
    const int active = high ? kTop : kBase;
    p.Across(4, 17, rest, kPulse);
    p.Pulse(17, 20, rest, active, kPulse);
    p.Across(37, kPolarityWidth - 4, rest, kPulse);
    return p.Bitmap(id);
}

// Icons are black line drawings on a transparent ground.
win32::IconResource Icon(int id, Picture&& drawing) {
    constexpr int kSize = 16;
    win32::IconResource icon{id, kSize, kSize, std::vector<COLORREF>(kSize * kSize, kAxis), {}};
    const std::vector<COLORREF> pixels = std::move(drawing).Pixels();
    icon.mask.reserve(pixels.size());
    for (COLORREF pixel : pixels) icon.mask.push_back(pixel == kBack ? 1 : 0);
    return icon;
}

win32::IconResource PulseIcon(int id, bool high) {
    Picture p(16, 16);
    const int rest = high ? 12 : 3;
    const int active = high ? 3 : 12;
    p.Across(1, 5, rest, kAxis);
    p.Pulse(5, 5, rest, active, kAxis);
    p.Across(10, 14, rest, kAxis);
    return Icon(id, std::move(p));
}

win32::IconResource DirectionIcon(int id, bool positive) {
    Picture p(16, 16);
    if (positive)
        p.Arrow(1, 14, 8, kAxis);
    else
        p.Arrow(14, 1, 8, kAxis);
    return Icon(id, std::move(p));
}

}  // namespace

void RegisterTriggerResources() {
    win32::RegisterIcon(PulseIcon(IDI_TRG_HIGH, true));
    win32::RegisterIcon(PulseIcon(IDI_TRG_LOW, false));
    win32::RegisterIcon(DirectionIcon(IDI_TRG_POSITIVE, true));
    win32::RegisterIcon(DirectionIcon(IDI_TRG_NEGATIVE, false));
    for (const auto& [half, pos, both, neg] :
         {std::tuple{false, IDB_TRG_START_POS, IDB_TRG_START_BOTH, IDB_TRG_START_NEG},
          std::tuple{true, IDB_TRG_HALF_POS, IDB_TRG_HALF_BOTH, IDB_TRG_HALF_NEG}}) {
        win32::RegisterBitmap(AlongAxis(pos, half, kPositive));
        win32::RegisterBitmap(AlongAxis(both, half, kPositive | kNegative));
        win32::RegisterBitmap(AlongAxis(neg, half, kNegative));
    }
    win32::RegisterBitmap(Periodic(IDB_TRG_PERIODIC_HIGH, true));
    win32::RegisterBitmap(Periodic(IDB_TRG_PERIODIC_LOW, false));
    win32::RegisterBitmap(Forced(IDB_TRG_FORCED_HIGH, true));
    win32::RegisterBitmap(Forced(IDB_TRG_FORCED_LOW, false));
    win32::RegisterBitmap(AtPosition(IDB_TRG_POSITION));
    win32::RegisterBitmap(PolarityPicture(IDB_TRG_HIGH, true));
    win32::RegisterBitmap(PolarityPicture(IDB_TRG_LOW, false));
}
