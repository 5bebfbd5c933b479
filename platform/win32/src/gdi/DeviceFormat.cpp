/*
 * Works out which packed pixel format applies to the display, a bitmap or a DC, and converts
 * canvases to and from it. The canvas holds full colours, so packing to fewer bits loses detail
 * that unpacking cannot restore. Packing and unpacking derive the row size from the canvas and
 * mirror each other bit for bit, so a change to one needs the same change in the other. Both must
 * be given the same format, and at 8 bits the same system palette, for pixels to survive the round
 * trip.
 */
#include "DeviceFormat.h"

#include <algorithm>

#include "GdiState.h"
#include "Raster.h"
#include "SystemPalette.h"
#include "system/SystemInternal.h"

namespace win32::gdi {

namespace {

// The 16 colours of a 4-bit display: the reserved entries' pure and half colours.
const std::array<PALETTEENTRY, 16>& SixteenColors() {
    // Entries 0 to 7 come from reserved colours 0 to 7, and entries 8 to 15 from reserved colours
    // 12 to 19, skipping the four between. The table is built once, on first use.
    static const std::array<PALETTEENTRY, 16> colors = [] {
        std::array<PALETTEENTRY, 16> out{};
        const auto& reserved = ReservedColors();
        for (int i = 0; i < 8; ++i) {
            out[i] = reserved[i];
            out[8 + i] = reserved[12 + i];
        }
        return out;
    }();
    return colors;
}

// The top bits are repeated in the low ones so that full intensity stays full: 31 gives 248 | 7 =
// 255, where a bare shift would stop at 248.
std::uint8_t Expand(unsigned value, int bits) {  // a 5- or 6-bit channel to 8 bits
    return static_cast<std::uint8_t>(bits == 5 ? (value << 3) | (value >> 2) : (value << 2) | (value >> 4));
}

// For RGB(255, 128, 0), 5-6-5 gives 31 << 11 | 32 << 5 = 0xFC00, and 5-5-5 gives 31 << 10 | 16 <<
// 5 = 0x7E00.
std::uint16_t Pack16(COLORREF c, bool rgb555) {
    const unsigned r = GetRValue(c) >> 3;
    const unsigned b = GetBValue(c) >> 3;
    if (rgb555) return static_cast<std::uint16_t>(b | (GetGValue(c) >> 3) << 5 | r << 10);
    return static_cast<std::uint16_t>(b | (GetGValue(c) >> 2) << 5 | r << 11);
}

// The shifts bind tighter than the masks. Unpacking 0xFC00 as 5-6-5 gives green 32, which Expand
// turns into 130, so the 128 that was packed does not come back exactly.
COLORREF Unpack16(std::uint16_t v, bool rgb555) {
    if (rgb555) return RGB(Expand(v >> 10 & 31, 5), Expand(v >> 5 & 31, 5), Expand(v & 31, 5));
    return RGB(Expand(v >> 11 & 31, 5), Expand(v >> 5 & 63, 6), Expand(v & 31, 5));
}

}  // namespace

// A 15-bit display is described as 16 bits with rgb555 set, because its pixels still fill two
// bytes. `current` has to stay in scope as long as `profile` refers into it.
DeviceFormat DisplayFormat() {
    const auto current = system::CurrentProfile();  // shared, not copied: drawing calls ask often
    const SystemProfile& profile = *current;
    switch (profile.colorBits) {
        case 1:
        case 4:
        case 8:
        case 24:
        case 32: return DeviceFormat{profile.colorBits, false};
        case 15: return DeviceFormat{16, true};
        case 16: return DeviceFormat{16, profile.rgb555};
        default: return DeviceFormat{};  // no display has other depths
    }
}

// The order matters: mono wins over the other fields, and a DIB's bit count wins over deviceBits.
// A bitmap with none of them set gets the default 32 bits.
DeviceFormat FormatOf(const Bitmap& bitmap) {
    if (bitmap.mono) return DeviceFormat{1, false};
    if (bitmap.dibBitCount) return DeviceFormat{bitmap.dibBitCount, false};
    if (bitmap.deviceBits) return DeviceFormat{bitmap.deviceBits, bitmap.rgb555};
    return DeviceFormat{};
}

// A memory DC whose bitmap handle is not found gets the default 32-bit format, not the display's.
DeviceFormat DcFormat(const GdiState& gdi, const Dc& dc, DeviceFormat display) {
    if (dc.target != DcTarget::Memory) return display;
    const Bitmap* selected = gdi.table.Find<Bitmap>(dc.state.bitmap, Kind::Bitmap);
    return selected ? FormatOf(*selected) : DeviceFormat{};
}

// Rounds up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 * 2 = 4 bytes. Widening
// the width first keeps the product from overflowing int.
std::size_t DeviceStride(int width, int bits) { return (static_cast<std::size_t>(width) * bits + 15) / 16 * 2; }

void PackDeviceBits(const Canvas& pixels, DeviceFormat format, const std::array<PALETTEENTRY, 256>& systemPalette,
                    std::uint8_t* out) {
    const std::size_t stride = DeviceStride(pixels.Width(), format.bits);
    for (int y = 0; y < pixels.Height(); ++y) {
        std::uint8_t* row = out + stride * y;
        // The 1- and 4-bit cases only OR bits in, so the row must start at zero. This also clears
        // the row padding and the fourth byte of 32-bit pixels.
        std::fill(row, row + stride, 0);
        const COLORREF* in = pixels.Row(y);
        for (int x = 0; x < pixels.Width(); ++x) {
            const COLORREF c = in[x];
            switch (format.bits) {
                case 1:
                    // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte
                    // 1.
                    if (ToMono(c) != RGB(0, 0, 0)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                    break;
                case 4:
                    // Even x goes into the high half of the byte, odd x into the low half.
                    row[x / 2] |=
                        static_cast<std::uint8_t>(NearestEntry(SixteenColors().data(), 16, c) << (x % 2 ? 0 : 4));
                    break;
                case 8: row[x] = static_cast<std::uint8_t>(NearestEntry(systemPalette.data(), 256, c)); break;
                case 16: {
                    const std::uint16_t v = Pack16(c, format.rgb555);
                    row[x * 2] = static_cast<std::uint8_t>(v & 0xFF);
                    row[x * 2 + 1] = static_cast<std::uint8_t>(v >> 8);
                    break;
                }
                default: {
                    const int bytes = format.bits / 8;
                    row[x * bytes] = GetBValue(c);
                    row[x * bytes + 1] = GetGValue(c);
                    row[x * bytes + 2] = GetRValue(c);
                    break;
                }
            }
        }
    }
}

// The canvas must already have its final size, as it determines both the stride and how many rows
// are read from bits.
void UnpackDeviceBits(const std::uint8_t* bits, DeviceFormat format, const std::array<PALETTEENTRY, 256>& systemPalette,
                      Canvas& pixels) {
    const std::size_t stride = DeviceStride(pixels.Width(), format.bits);
    for (int y = 0; y < pixels.Height(); ++y) {
        const std::uint8_t* row = bits + stride * y;
        COLORREF* out = pixels.Row(y);
        for (int x = 0; x < pixels.Width(); ++x) {
            switch (format.bits) {
                case 1: out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0); break;
                case 4: out[x] = EntryColor(SixteenColors()[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]); break;
                case 8: out[x] = EntryColor(systemPalette[row[x]]); break;
                case 16:
                    // The value is put together from single bytes, so the result does not depend
                    // on the host's byte order or on row alignment.
                    out[x] = Unpack16(static_cast<std::uint16_t>(row[x * 2] | row[x * 2 + 1] << 8), format.rgb555);
                    break;
                default: {
                    const int bytes = format.bits / 8;
                    out[x] = RGB(row[x * bytes + 2], row[x * bytes + 1], row[x * bytes]);
                    break;
                }
            }
        }
    }
}

}  // namespace win32::gdi
