#pragma once
// The picture formats that OLE picture loading reads, each chosen by the bytes'
// own signature, never by a file name: Windows bitmaps ("BM"), icons (the first image
// of the directory), JPEG (libjpeg) and the first frame of a GIF (giflib). Every
// decoder takes untrusted bytes: a short, damaged or oversized picture gives none.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "win32/Canvas.h"

namespace win32::gdi {

struct DecodedPicture {
    enum class Type { Bitmap, Icon };
    Type type = Type::Bitmap;
    Canvas pixels;  // top-down
    Canvas mask;    // icons only: black shows the image, white the background
};

std::optional<DecodedPicture> DecodePicture(const std::uint8_t* data, std::size_t size);

std::optional<Canvas> DecodeBmp(const std::uint8_t* data, std::size_t size);
std::optional<DecodedPicture> DecodeIco(const std::uint8_t* data, std::size_t size);
std::optional<Canvas> DecodeJpeg(const std::uint8_t* data, std::size_t size);
std::optional<Canvas> DecodeGif(const std::uint8_t* data, std::size_t size);

}  // namespace win32::gdi
