/*
 * Supplies the fixed colours of a 256-colour display, its starting palette and the search for the
 * closest entry. The starting palette puts the reserved colours at both ends and fills the middle
 * with a colour cube and greys. All of it is constant data or works on the arguments, so no lock
 * is needed.
 */
#include "SystemPalette.h"

namespace win32::gdi {

namespace {

// The order counts: the first ten become indexes 0 to 9, the last ten 246 to 255.
constexpr std::array<PALETTEENTRY, kReservedColors> kReserved = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

constexpr std::array<PALETTEENTRY, 256> BuildStartPalette() {
    std::array<PALETTEENTRY, 256> palette{};
    for (int i = 0; i < kReservedColors / 2; ++i) {
        palette[i] = kReserved[i];
        palette[256 - kReservedColors / 2 + i] = kReserved[kReservedColors / 2 + i];
    }
    // No colour twice, so that every colour has one index.
    int next = kReservedColors / 2;
    auto add = [&](int r, int g, int b) {
        const COLORREF color = RGB(r, g, b);
        // Slots not yet filled read as black, which does no harm because black already sits at
        // index 0.
        for (const PALETTEENTRY& e : palette) {
            if (EntryColor(e) == color) return;
        }
        palette[next++] = PALETTEENTRY{static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b), 0};
    };
    // Eight of the 216 cube colours, the corners, are reserved already, so 208 are added and next
    // goes from 10 to 218.
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
        }
    }
    // Fills the last 28 slots, 218 to 245. Levels 128 and 192 are skipped as reserved, so the run
    // ends with level 240.
    for (int level = 8; next < 256 - kReservedColors / 2; level += 8) add(level, level, level);
    return palette;
}

// Worked out by the compiler: every process that draws would otherwise search it anew.
constexpr std::array<PALETTEENTRY, 256> kStartPalette = BuildStartPalette();

}  // namespace

const std::array<PALETTEENTRY, kReservedColors>& ReservedColors() { return kReserved; }

std::array<PALETTEENTRY, 256> StartSystemPalette() { return kStartPalette; }

int NearestEntry(const PALETTEENTRY* entries, int count, COLORREF color) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const long dr = static_cast<long>(entries[i].peRed) - GetRValue(color);
        const long dg = static_cast<long>(entries[i].peGreen) - GetGValue(color);
        const long db = static_cast<long>(entries[i].peBlue) - GetBValue(color);
        const long distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index among equals; -1 stands for no entry seen
        // yet. With count 0 the result is 0.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace win32::gdi
