/*
 * Turns the first image of an icon file into a colour canvas and a mask canvas. The directory
 * entry gives the image's place, a private copy of its header is corrected to the real height, and
 * two DIB layouts, one for colour and one for the mask, are then decoded from consecutive bytes.
 * Every size is checked against the entry's image size before pixels are read.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "../Dib.h"
#include "PictureDecoders.h"

namespace win32::gdi {

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;

// Little-endian, put together bytewise, so p needs no alignment.
DWORD Read32(const std::uint8_t* p) { return static_cast<DWORD>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24); }

}  // namespace

// The first image of the directory, stored as a DIB of twice the icon's height: the
// colour rows, then a 1-bit mask where a set bit lets the background through.
std::optional<DecodedPicture> DecodeIco(const std::uint8_t* data, std::size_t size) {
    if (!data || size < kDirectorySize + kEntrySize) return std::nullopt;
    if (data[0] != 0 || data[1] != 0 || data[2] != 1 || data[3] != 0 || (data[4] | data[5]) == 0) return std::nullopt;
    const std::uint8_t* entry = data + kDirectorySize;
    const std::uint64_t imageSize = Read32(entry + 8);
    const std::uint64_t offset = Read32(entry + 12);
    // The offset is tested first so that size - offset cannot wrap. The minimum size makes the
    // header reads below stay inside the image.
    if (offset > size || imageSize > size - offset || imageSize < sizeof(BITMAPINFOHEADER)) return std::nullopt;
    const std::uint8_t* image = data + offset;
    const DWORD headerSize = Read32(image);
    if (headerSize != sizeof(BITMAPINFOHEADER)) return std::nullopt;  // PNG-compressed images are not read

    std::vector<std::uint8_t> info(headerSize + 256 * sizeof(RGBQUAD), 0);
    std::memcpy(info.data(), image, std::min<std::uint64_t>(info.size(), imageSize));
    auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
    BITMAPINFOHEADER& h = header->bmiHeader;
    if (h.biHeight <= 0 || h.biHeight % 2 != 0) return std::nullopt;
    // The stored height counts both colour and mask rows: 64 for an icon 32 high. ParseDib must
    // see the halved value.
    h.biHeight /= 2;
    const auto colors = std::uint64_t{h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount) : 0};
    if (colors > 256) return std::nullopt;
    const auto color = ParseDib(header, DIB_RGB_COLORS);
    auto mask = MakeDibLayout(h.biWidth, h.biHeight, 1, false);
    if (!color || !mask) return std::nullopt;
    // Turns a set mask bit into white and a clear one into black.
    mask->palette = {RGB(0, 0, 0), RGB(255, 255, 255)};
    const std::uint64_t colorStart = headerSize + colors * sizeof(RGBQUAD);
    const std::uint64_t colorBytes = std::uint64_t{color->stride} * color->height;
    const std::uint64_t maskBytes = std::uint64_t{mask->stride} * mask->height;
    // A 32x32 icon of 4 bits needs 40 + 16 * 4 = 104 bytes before the pixels, 16 * 32 = 512 of
    // colour and 4 * 32 = 128 of mask, 744 in all.
    if (colorStart + colorBytes + maskBytes > imageSize) return std::nullopt;

    DecodedPicture picture;
    picture.type = DecodedPicture::Type::Icon;
    picture.pixels = DecodeDib(*color, image + colorStart);
    picture.mask = DecodeDib(*mask, image + colorStart + colorBytes);
    return picture;
}

}  // namespace win32::gdi
