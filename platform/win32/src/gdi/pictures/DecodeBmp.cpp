#include <algorithm>
#include <cstring>
#include <vector>

#include "../Dib.h"
#include "PictureDecoders.h"

namespace win32::gdi {

std::optional<Canvas> DecodeBmp(const std::uint8_t* data, std::size_t size) {
    BITMAPFILEHEADER fileHeader{};
    if (!data || size < sizeof fileHeader + sizeof(BITMAPINFOHEADER)) return std::nullopt;
    std::memcpy(&fileHeader, data, sizeof fileHeader);
    if (fileHeader.bfType != 0x4D42) return std::nullopt;  // "BM"
    DWORD headerSize = 0;
    std::memcpy(&headerSize, data + sizeof fileHeader, sizeof headerSize);
    // The plain header and its two longer successors, uncompressed.
    if (headerSize != 40 && headerSize != 108 && headerSize != 124) return std::nullopt;
    // The header and colour table are copied out so that they are aligned; what the
    // bytes lack reads as zero and is refused below.
    std::vector<std::uint8_t> info(headerSize + 256 * sizeof(RGBQUAD), 0);
    std::memcpy(info.data(), data + sizeof fileHeader, std::min(info.size(), size - sizeof fileHeader));
    const auto* header = reinterpret_cast<const BITMAPINFO*>(info.data());
    if (header->bmiHeader.biBitCount <= 8) {
        const std::uint64_t colors =
            header->bmiHeader.biClrUsed ? header->bmiHeader.biClrUsed : 1u << header->bmiHeader.biBitCount;
        if (colors > 256 || sizeof fileHeader + headerSize + colors * sizeof(RGBQUAD) > size) return std::nullopt;
    }
    const auto layout = ParseDib(header, DIB_RGB_COLORS);
    if (!layout || fileHeader.bfOffBits > size || size - fileHeader.bfOffBits < layout->stride * layout->height) {
        return std::nullopt;
    }
    return DecodeDib(*layout, data + fileHeader.bfOffBits);
}

}  // namespace win32::gdi
