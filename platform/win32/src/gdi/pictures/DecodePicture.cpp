/*
 * Picks a decoder by the data's leading bytes and brings every result into one DecodedPicture
 * form. A signature only chooses the decoder, which may still refuse the data; unknown or null
 * data gives nullopt.
 */
#include <cstring>

#include "PictureDecoders.h"

namespace win32::gdi {

namespace {

// The length is passed in because the icon signature holds zero bytes, where strlen would stop. It
// is compared with size first, so short data is not read past its end.
bool StartsWith(const std::uint8_t* data, std::size_t size, const char* signature, std::size_t length) {
    return size >= length && std::memcmp(data, signature, length) == 0;
}

std::optional<DecodedPicture> AsBitmap(std::optional<Canvas> pixels) {
    if (!pixels) return std::nullopt;
    DecodedPicture picture;
    picture.pixels = std::move(*pixels);
    return picture;
}

}  // namespace

std::optional<DecodedPicture> DecodePicture(const std::uint8_t* data, std::size_t size) {
    if (!data) return std::nullopt;
    if (StartsWith(data, size, "BM", 2)) return AsBitmap(DecodeBmp(data, size));
    if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return AsBitmap(DecodeJpeg(data, size));
    if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6)) {
        return AsBitmap(DecodeGif(data, size));
    }
    if (StartsWith(data, size, "\0\0\1\0", 4)) return DecodeIco(data, size);
    return std::nullopt;
}

}  // namespace win32::gdi
