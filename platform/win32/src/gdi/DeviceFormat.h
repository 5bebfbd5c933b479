#pragma once
// Pixel formats of device-dependent bitmaps: what GetBitmapBits hands out and
// SetBitmapBits takes. Rows are padded to 16 bits. At 1 bit a set bit is white; at
// 4 and 8 bits a pixel is an index (the 16 colours of the reserved entries at 4, the
// system palette at 8); at 16 bits a little-endian 5-5-5 or 5-6-5 value, blue in the
// low bits; at 24 and 32 bits blue, green, red (and a zero byte).

#include <array>
#include <cstddef>
#include <cstdint>

#include "GdiObjects.h"

namespace win32::gdi {

class GdiState;

struct DeviceFormat {
    int bits = 32;
    bool rgb555 = false;  // 16 bits only
};

// The display's format, from the machine profile: call without the GDI lock.
DeviceFormat DisplayFormat();
DeviceFormat FormatOf(const Bitmap& bitmap);
// What a DC draws in: the display's for window and screen DCs, the selected
// bitmap's for memory DCs. Must be called with the GDI lock held.
DeviceFormat DcFormat(const GdiState& gdi, const Dc& dc, DeviceFormat display);

std::size_t DeviceStride(int width, int bits);
// The canvas packed into DeviceStride x height bytes at out.
void PackDeviceBits(const Canvas& pixels, DeviceFormat format, const std::array<PALETTEENTRY, 256>& systemPalette,
                    std::uint8_t* out);
// Packed rows into the canvas (its size gives the rows' size).
void UnpackDeviceBits(const std::uint8_t* bits, DeviceFormat format, const std::array<PALETTEENTRY, 256>& systemPalette,
                      Canvas& pixels);

}  // namespace win32::gdi
