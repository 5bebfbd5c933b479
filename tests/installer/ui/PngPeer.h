#pragma once
// libpng as the test peer: writes PNG files of every colour type, depth and
// filter, and reads them back as 8-bit samples.

#include <cstdint>
#include <string>
#include <vector>

namespace installer::ui::test {

using Bytes = std::vector<std::uint8_t>;

struct PngSpec {
    int width = 37;
    int height = 23;
    int colorType = 6;  // PNG colour type 0, 2, 3, 4 or 6
    int bitDepth = 8;
    int filters = 0xF8;  // PNG_FILTER_* mask (PNG_ALL_FILTERS by default)
    bool interlaced = false;
    bool transparency = false;    // tRNS: a colour key, or alpha for the palette
    std::size_t idatSize = 8192;  // IDAT chunks are cut at this size
    int level = 6;
    bool photo = false;  // smooth shading with noise, like a photograph, instead of the test pattern
};

// A PNG file with a fixed pattern of samples (and a palette of 2^depth entries,
// some transparent, for colour type 3).
Bytes WritePng(const PngSpec& spec);

struct PeerImage {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
    Bytes samples;     // 8-bit samples, rows without padding
};

enum class Checks { On, Off };  // Off: CRCs and the Adler-32 are not verified

// Reads with libpng: 16-bit samples cut to their high byte, palette expanded to
// RGB(A), tRNS turned into alpha when `transparency` is set.
PeerImage ReadWithLibpng(const Bytes& png, bool transparency);
// The same into image, reusing its memory.
void ReadWithLibpng(const Bytes& png, bool transparency, PeerImage& image, Checks checks = Checks::On);

// A PNG file made of chunks as given (CRCs are filled in).
Bytes Chunk(const std::string& type, const Bytes& data);
Bytes PngFromChunks(const std::vector<Bytes>& chunks);
Bytes HeaderChunk(std::uint32_t width, std::uint32_t height, int depth, int colorType, int interlace = 0);

// A sample of alpha a laid over the background sample back, rounded as the decoder
// blends.
inline std::uint8_t Blend(std::uint8_t image, std::uint8_t back, unsigned a) {
    if (a == 255) return image;
    if (a == 0) return back;
    return static_cast<std::uint8_t>((image * a + back * (255 - a) + 255) / 256);
}

}  // namespace installer::ui::test
