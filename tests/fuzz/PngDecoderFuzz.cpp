// libFuzzer target: the PNG decoder on any bytes, with the blending that
// LoadPNG does over a fill colour. The first byte picks SetAlpha and SetTrans.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "installer/ui/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    installer::ui::PngDecoder decoder;
    decoder.SetAlpha((data[0] & 1) != 0);
    decoder.SetTrans((data[0] & 2) != 0);
    const std::span<const std::uint8_t> png(data + 1, size - 1);
    // Twice: the second run starts from what the first left (palette, header).
    for (int run = 0; run < 2; ++run) {
        if (!decoder.Decode(png)) continue;
        const installer::ui::DecodedPicture& p = decoder.Picture();
        const std::size_t pixels = static_cast<std::size_t>(p.width) * p.height;
        if (p.bitsPerPixel != 0 && p.bits.size() != pixels * p.bitsPerPixel / 8) std::abort();
        if (p.toBlend) {
            // One background for every run: making one per run cost more than the blending.
            static std::vector<std::uint8_t> background;
            if (background.size() < pixels * 3) background.resize(pixels * 3, 0x80);
            decoder.BlendOver(std::span<const std::uint8_t>(background).first(pixels * 3));
            if (decoder.Picture().bits.size() != pixels * 3) std::abort();
        }
    }
    return 0;
}
