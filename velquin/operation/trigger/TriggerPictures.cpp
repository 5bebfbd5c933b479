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
    std::vector<COLORREF> Pixels() && { return std::move(m_pixels); }

private:
    int m_width;
    int m_height;
    std::vector<COLORREF> m_pixels;
};

enum Directions { kPositive = 1, kNegative = 2 };

// Pulses along the travel axis every kSpacing from the start marker, or from half
// a spacing beyond it, with the travel directions above.
std::vector<COLORREF> AlongAxis(bool half, int directions) {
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
    return std::move(p).Pixels();
}

// A pulse train in time.
std::vector<COLORREF> Periodic(bool high) {
    Picture p(kModeWidth, kPictureHeight);
    const int rest = high ? kBase : kTop;
    const int active = high ? kTop : kBase;
    int x = 5;
    for (; x + kSpacing < kModeWidth - 5; x += kSpacing) {
        p.Across(x, x + kSpacing / 2, rest, kPulse);
        p.Pulse(x + kSpacing / 2, kSpacing / 2, rest, active, kPulse);
    }
    return std::move(p).Pixels();
}

// One pulse on command: a push button above it.
std::vector<COLORREF> Forced(bool high) {
    Picture p(kModeWidth, kPictureHeight);
    const int rest = high ? kBase : kTop;
    const int active = high ? kTop : kBase;
    p.Across(5, 65, rest, kPulse);
    p.Pulse(65, 20, rest, active, kPulse);
    p.Across(85, kModeWidth - 5, rest, kPulse);
    for (int y = 15; y <= 30; ++y) p.Across(67, 83, y, kTarget);
    return std::move(p).Pixels();
}

// One pulse where the axis reaches the target mark.
std::vector<COLORREF> AtPosition() {
    Picture p(kModeWidth, kPictureHeight);
    constexpr int kTargetX = 110;
    p.Across(5, kModeWidth - 5, kBase, kAxis);
    p.Arrow(20, kTargetX - 8, 25, kAxis);
    p.Down(kTargetX, kBase, kTop, kPulse);
    for (int i = 0; i <= 5; ++i) p.Across(kTargetX - i, kTargetX + i, kBase + 2 + i, kTarget);
    return std::move(p).Pixels();
}

std::vector<COLORREF> PolarityPicture(bool high) {
    Picture p(kPolarityWidth, kPictureHeight);
    const int rest = high ? kBase : kTop;
    const int active = high ? kTop : kBase;
    p.Across(4, 17, rest, kPulse);
    p.Pulse(17, 20, rest, active, kPulse);
    p.Across(37, kPolarityWidth - 4, rest, kPulse);
    return std::move(p).Pixels();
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
    // The pictures are drawn when the page first shows them.
    const auto mode = [](int id, auto draw) { win32::RegisterBitmap(id, kModeWidth, kPictureHeight, draw); };
    for (const auto& [half, pos, both, neg] :
         {std::tuple{false, IDB_TRG_START_POS, IDB_TRG_START_BOTH, IDB_TRG_START_NEG},
          std::tuple{true, IDB_TRG_HALF_POS, IDB_TRG_HALF_BOTH, IDB_TRG_HALF_NEG}}) {
        mode(pos, [half = half] { return AlongAxis(half, kPositive); });
        mode(both, [half = half] { return AlongAxis(half, kPositive | kNegative); });
        mode(neg, [half = half] { return AlongAxis(half, kNegative); });
    }
    mode(IDB_TRG_PERIODIC_HIGH, [] { return Periodic(true); });
    mode(IDB_TRG_PERIODIC_LOW, [] { return Periodic(false); });
    mode(IDB_TRG_FORCED_HIGH, [] { return Forced(true); });
    mode(IDB_TRG_FORCED_LOW, [] { return Forced(false); });
    mode(IDB_TRG_POSITION, [] { return AtPosition(); });
    for (const bool high : {true, false})
        win32::RegisterBitmap(high ? IDB_TRG_HIGH : IDB_TRG_LOW, kPolarityWidth, kPictureHeight,
                              [high] { return PolarityPicture(high); });
}
