/*
 * Turns the bytes of a PNG into rows of BGR or BGRA pixels in picture_. Decode resets the state of
 * the last picture, ReadChunks gathers the chunks into members, and DecodeImage inflates the
 * joined image data and converts it row by row with the converter ChoosePixels picked. setAlpha_
 * and setTrans_ are read on the way, so they must be set before Decode. A result of true does not
 * promise a bitmap: bitsPerPixel 0 means none was made. BlendOver is a separate last step for
 * pictures marked toBlend.
 */
#include "PngDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "PngPixels.h"
#include "PngRows.h"

namespace installer::ui {
namespace {

constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr std::size_t kChunkFrame = 12;  // length, type, CRC

// The most significant byte comes first: 0, 0, 1, 0 gives 256. The caller must have checked that
// four bytes are there.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t BigEndian16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }

// Chunk types are four bytes without a terminator, so a string comparison would read on into the
// data.
bool IsType(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Samples per pixel. The 0 for unknown colour types is not met in DecodeImage, which refuses such
// headers first.
int Channels(std::int32_t colorType) {
    switch (colorType) {
        case 0:
        case 3: return 1;
        case 4: return 2;
        case 2: return 3;
        case 6: return 4;
        default: return 0;
    }
}

// Not every depth goes with every colour type: a palette index has at most 8 bits, and the types
// with several samples take only 8 or 16.
bool LegalDepth(std::int32_t colorType, std::int32_t depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// round(sample / (2^depth - 1) * 255), halves to even; samples beyond the
// depth's range give 255.
std::uint8_t ScaleSample(std::uint32_t sample, std::int32_t depth) {
    // At depth 2 the maximum is 3, so sample 1 gives 85; at depth 16 the sample 32768 gives
    // 127.502 and rounds to 128.
    const double max = std::ldexp(1.0, depth) - 1;
    const double scaled = std::nearbyint(sample / max * 255);
    return static_cast<std::uint8_t>(std::min(scaled, 255.0));
}

}  // namespace

void PngDecoder::SetMessageHandler(std::function<void(std::string_view)> handler) {
    inflater_.SetMessageHandler(std::move(handler));
}

// bitsPerPixel goes to 0 first and is set again only by ChoosePixels, so any earlier failure
// counts as no bitmap.
bool PngDecoder::Decode(std::span<const std::uint8_t> bytes) {
    hasBkgdChunk_ = false;
    haveTransparence_ = false;
    imageData_.clear();
    picture_.width = picture_.height = 0;
    picture_.bitsPerPixel = 0;
    picture_.toBlend = false;
    const bool decoded = DecodeChunks(bytes);
    // Without a bitmap there are no pixels; with one, its memory is kept for the next image.
    if (picture_.bitsPerPixel == 0) picture_.bits.clear();
    return decoded;
}

bool PngDecoder::DecodeChunks(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
        errorNumber_ = kPngNoSignature;
        return false;
    }
    if (!ReadChunks(bytes)) return false;
    if (imageData_.empty()) {
        errorNumber_ = kPngNoImageData;
        return false;
    }
    return DecodeImage();
}

// Walks the chunks once, without checking their CRC, and skips unknown types. The order in the
// data counts: a bKGD chunk is worked out from the header and palette read so far.
bool PngDecoder::ReadChunks(std::span<const std::uint8_t> bytes) {
    std::size_t pos = sizeof kSignature;
    // Data that ends between chunks without IEND is decoded as far as it goes.
    while (pos < bytes.size()) {
        const std::size_t left = bytes.size() - pos;
        // Lengths are unsigned 32-bit: compared in size_t, nothing can wrap.
        if (left < kChunkFrame || BigEndian32(&bytes[pos]) > left - kChunkFrame) {
            errorNumber_ = kPngChunkPastEnd;
            return false;
        }
        const std::uint8_t* type = &bytes[pos + 4];
        const auto data = bytes.subspan(pos + 8, BigEndian32(&bytes[pos]));
        // Data starts 8 bytes into the chunk and the CRC follows it: a 13-byte IHDR at position 8
        // puts the next chunk at 33.
        pos += kChunkFrame + data.size();

        if (IsType(type, "IHDR")) {
            if (data.size() < 13) {
                errorNumber_ = kPngChunkPastEnd;
                return false;
            }
            ReadHeaderChunk(data);
        } else if (IsType(type, "PLTE")) {
            palette_.assign(data.begin(), data.end());
        } else if (IsType(type, "IDAT")) {
            // The IDAT chunks are pieces of one zlib stream, so they are joined in order before
            // anything is inflated.
            imageData_.insert(imageData_.end(), data.begin(), data.end());
        } else if (IsType(type, "IEND")) {
            break;
        } else if (IsType(type, "bKGD")) {
            background_.assign(data.begin(), data.end());
            ReadBackgroundChunk(data);
            hasBkgdChunk_ = true;
        } else if (IsType(type, "gAMA")) {
            if (data.size() >= 4) gamma_ = BigEndian32(data.data());
        } else if (IsType(type, "tEXt")) {
            text_.append(data.begin(), data.end());
            // A zero closes each entry, keeping several text chunks apart in the one string.
            text_.push_back('\0');
        } else if (IsType(type, "tIME")) {
            if (data.size() >= 7) ReadTimeChunk(data);
        } else if (IsType(type, "tRNS")) {
            transparency_.assign(data.begin(), data.end());
            haveTransparence_ = true;
        }
    }
    return true;
}

// Expects at least 13 bytes, which ReadChunks has checked. The values are only stored here;
// HeaderIsHoldable judges them later.
void PngDecoder::ReadHeaderChunk(std::span<const std::uint8_t> data) {
    // Kept as 32-bit values; a width or height of 2^31 and more is refused later.
    width_ = static_cast<std::int32_t>(BigEndian32(&data[0]));
    height_ = static_cast<std::int32_t>(BigEndian32(&data[4]));
    bitdepht_ = data[8];
    colorType_ = data[9];
    compression_ = data[10];
    filter_ = data[11];
    interlacing_ = data[12];
}

// Each colour type wants its own size: 6 bytes for colour, 2 for grey, 1 for a palette index.
// Another size or a value out of range gives black.
void PngDecoder::ReadBackgroundChunk(std::span<const std::uint8_t> data) {
    // The header has not been judged yet and the depth may be any byte, so it is bounded before it
    // is used in a shift.
    const bool depthKnown = bitdepht_ >= 1 && bitdepht_ <= 16;
    switch (colorType_) {
        case 2:
        case 6:
            if (data.size() == 6 && depthKnown) {
                bkgdColor_ =
                    RGB(ScaleSample(BigEndian16(&data[0]), bitdepht_), ScaleSample(BigEndian16(&data[2]), bitdepht_),
                        ScaleSample(BigEndian16(&data[4]), bitdepht_));
            } else {
                bkgdColor_ = 0;
            }
            return;
        case 0:
        case 4:
            // The limit follows the depth: at depth 1 only 0 and 1 pass, as 1 << 1 is 2.
            if (data.size() == 2 && depthKnown && BigEndian16(&data[0]) < (1u << bitdepht_)) {
                const std::uint8_t grey = ScaleSample(BigEndian16(&data[0]), bitdepht_);
                bkgdColor_ = RGB(grey, grey, grey);
            } else {
                bkgdColor_ = 0;
            }
            return;
        case 3:
            // Counts whole entries only: a palette of 7 bytes has 2, so index 2 is refused.
            if (data.size() == 1 && data[0] < palette_.size() / 3) {
                const std::size_t i = data[0] * std::size_t{3};
                bkgdColor_ = RGB(palette_[i], palette_[i + 1], palette_[i + 2]);
            } else {
                bkgdColor_ = 0;
            }
            return;
        default: return;
    }
}

void PngDecoder::ReadTimeChunk(std::span<const std::uint8_t> data) {
    char buffer[40];
    // Day, month, year: the bytes 7, 232, 3, 5 begin the text with 05.03.2024. Even the largest
    // byte values need only 25 characters.
    std::snprintf(buffer, sizeof buffer, "%02u.%02u.%u %02u:%02u:%02u", data[3], data[2], BigEndian16(&data[0]),
                  data[4], data[5], data[6]);
    modiTime_ = buffer;
}

// Both sides are positive 32-bit values by the time they are multiplied, so the 64-bit product
// cannot wrap. The limits also bound the buffer sizes computed in DecodeImage.
bool PngDecoder::HeaderIsHoldable() const {
    if (width_ <= 0 || height_ <= 0) return false;
    const auto w = static_cast<std::uint64_t>(width_), h = static_cast<std::uint64_t>(height_);
    return w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels && LegalDepth(colorType_, bitdepht_) &&
           compression_ == 0 && filter_ == 0 && (interlacing_ == 0 || interlacing_ == 1);
}

bool PngDecoder::DecodeImage() {
    haveAlpha_ = false;
    if (!HeaderIsHoldable()) {
        errorNumber_ = kPngBadHeader;
        return false;
    }
    const std::size_t bitsPerPixel = static_cast<std::size_t>(bitdepht_) * Channels(colorType_);
    const auto width = static_cast<std::size_t>(width_), height = static_cast<std::size_t>(height_);
    // Rows are padded to whole bytes: 10 pixels of 1 bit are 10 bits and take 2 bytes.
    const std::size_t rowBytes = (width * bitsPerPixel + 7) / 8;
    // Every row has one filter byte in front: 4 rows of 2 bytes expect 12 bytes, or 16 when
    // interlaced.
    const std::size_t expected = (rowBytes + 1) * height + (interlacing_ == 1 ? height : 0);

    // The zlib header is skipped unread; the Adler-32 after the data is never read.
    const auto compressed =
        std::span<const std::uint8_t>(imageData_).subspan(std::min<std::size_t>(2, imageData_.size()));
    const InflateResult inflated = inflater_.InflateData(compressed, expected, inflated_);
    if (inflated.tablesFailed) return false;
    // Data errors are not reported: the image shows what was decoded, the rest zero.
    if (inflated_.size() < expected) inflated_.resize(expected, 0);

    picture_.width = width_;
    picture_.height = height_;
    // This also sets the depth and blending of picture_. Without a converter the depth stays 0,
    // yet the decoding counts as successful.
    const std::optional<PixelRows> pixels = ChoosePixels(RowLayout{width, height, rowBytes, bitdepht_});
    if (!pixels) return true;
    // Every byte is written below: memory kept from the last image is not cleared first.
    const std::size_t outRow = width * static_cast<std::size_t>(pixels->OutputBytesPerPixel());
    picture_.bits.resize(outRow * height);
    std::uint8_t* out = picture_.bits.data();
    if (interlacing_ == 1) {
        // Interlaced rows are taken as they stand: neither unfiltered nor reordered.
        for (std::size_t y = 0; y < height; ++y) pixels->Convert(&inflated_[y * rowBytes], out + y * outRow);
        return true;
    }
    // Each row is unfiltered and converted while it is in the cache; the row
    // above the first counts as zeros.
    plainRows_.assign(2 * rowBytes, 0);
    std::uint8_t* above = plainRows_.data();
    std::uint8_t* row = above + rowBytes;
    // Filters refer to the byte one whole pixel to the left: 3 back for 8-bit RGB, 8 back for
    // 16-bit RGBA. Pixels smaller than a byte would give 0, so 1 is the least.
    const std::size_t distance = std::max<std::size_t>(1, bitsPerPixel / 8);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* filtered = &inflated_[y * (rowBytes + 1)];
        UnfilterRow(filtered[0], filtered + 1, row, above, rowBytes, distance);
        pixels->Convert(row, out + y * outRow);
        // The plain row becomes the one above for the next turn, and the older buffer is
        // overwritten; only pointers change places.
        std::swap(above, row);
    }
    return true;
}

// Sets bitsPerPixel to match the converter it returns, since DecodeImage sizes the output by the
// converter and Decode tests the depth.
std::optional<PixelRows> PngDecoder::ChoosePixels(const RowLayout& layout) {
    const bool transparent = haveTransparence_ && setTrans_;
    switch (colorType_) {
        case 6:
        case 4:
            picture_.bitsPerPixel = 32;
            // Images with an alpha channel are always 32 bits; setAlpha_ decides only whether they
            // are to be blended.
            picture_.toBlend = setAlpha_;
            haveAlpha_ = true;
            return colorType_ == 6 ? PixelRows::RgbaToBgra(layout) : PixelRows::GreyAlphaToBgra(layout);
        case 2:
            // A colour key needs its three samples; a shorter tRNS is no key.
            if (transparent && transparency_.size() >= 6) {
                picture_.bitsPerPixel = 32;
                picture_.toBlend = true;
                return PixelRows::ColorKeyToBgra(layout, transparency_);
            }
            picture_.bitsPerPixel = 24;
            return PixelRows::RgbToBgr(layout);
        default:
            // Palette and grey images are drawn only through tRNS and the palette
            // (which grey images lack); otherwise no bitmap is made.
            if (!transparent) return std::nullopt;
            picture_.bitsPerPixel = 32;
            picture_.toBlend = true;
            return PixelRows::PaletteToBgra(layout, palette_, transparency_);
    }
}

// Clearing toBlend makes a second call do nothing, so a picture is not blended twice. The depth
// drops to 24 as the alpha has been used up.
void PngDecoder::BlendOver(std::span<const std::uint8_t> backgroundBgr) {
    if (!picture_.toBlend) return;
    BlendWithBackground(picture_.bits, backgroundBgr);
    picture_.bitsPerPixel = 24;
    picture_.toBlend = false;
}

}  // namespace installer::ui
