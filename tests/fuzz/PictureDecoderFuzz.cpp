// libFuzzer target: the picture loader's decoders (bitmap, icon, JPEG, GIF) on any
// bytes. A picture that comes back must be whole: its canvas holds every pixel, and
// an icon's mask has the image's size.

#include <cstdint>
#include <cstdlib>

#include "gdi/pictures/PictureDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = win32::gdi::DecodePicture(data, size);
    if (!picture) return 0;
    const win32::Canvas& pixels = picture->pixels;
    if (pixels.Width() <= 0 || pixels.Height() <= 0 ||
        pixels.Pixels().size() != static_cast<std::size_t>(pixels.Width()) * pixels.Height()) {
        std::abort();
    }
    if (picture->type == win32::gdi::DecodedPicture::Type::Icon &&
        (picture->mask.Width() != pixels.Width() || picture->mask.Height() != pixels.Height())) {
        std::abort();
    }
    return 0;
}
