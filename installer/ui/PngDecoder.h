#pragma once
// The PNG reading half of LoadPNG: chunks, header, image data, row filters and
// the conversion to bitmap pixels. Standard library only; the image data goes
// through the object's own inflater.
//
// The bytes may come from anyone: a header the decoder cannot hold, short chunks,
// short image data and bad palette indices are refused or made harmless.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Inflater.h"
#include "PngPixels.h"
#include "win32/Types.h"

namespace installer::ui {

// ErrorNumber values. Numbers stay until the next failure.
constexpr std::int32_t kPngNoSignature = 1;   // the data does not begin with the PNG signature
constexpr std::int32_t kPngChunkPastEnd = 3;  // a chunk (or IHDR's fields) reaches past the end
constexpr std::int32_t kPngNoImageData = 4;   // no IDAT data
constexpr std::int32_t kPngBadHeader = 5;     // IHDR missing or not a legal, holdable image

// Images above this many pixels (or 2^16 on a side) are refused: an installer's
// pictures are small, and a crafted header must not claim gigabytes.
constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 24;
constexpr std::uint32_t kMaxImageSide = 1u << 16;

// The decoder's output: what is handed to the bitmap.
struct DecodedPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bitsPerPixel = 0;            // 24 (BGR), 32 (BGRA) or 0: no bitmap is made
    bool toBlend = false;            // 32-bit pixels whose alpha is to be blended
    std::vector<std::uint8_t> bits;  // top-down rows, unpadded
};

class PngDecoder {
public:
    // Decodes one PNG image into Picture(). Sets ErrorNumber on failure; then, and
    // after a failure of the inflater's code tables, there is nothing to draw.
    [[nodiscard]] bool Decode(std::span<const std::uint8_t> bytes);

    // How the inflater's table message is shown.
    void SetMessageHandler(std::function<void(std::string_view)> handler);

    // Blends the 32-bit pixels to be blended over background (BGR, the picture's
    // size), leaving 24-bit pixels.
    void BlendOver(std::span<const std::uint8_t> backgroundBgr);

    void SetAlpha(bool on) { setAlpha_ = on; }  // colour types 4 and 6 are blended only when on
    void SetTrans(bool on) { setTrans_ = on; }  // tRNS applies only when on

    // ---- Results --------------------------------------------------------------------
    [[nodiscard]] std::int32_t ErrorNumber() const { return errorNumber_; }
    [[nodiscard]] const DecodedPicture& Picture() const { return picture_; }
    [[nodiscard]] std::int32_t Width() const { return width_; }
    [[nodiscard]] std::int32_t Height() const { return height_; }
    [[nodiscard]] std::int32_t Bitdepht() const { return bitdepht_; }
    [[nodiscard]] std::int32_t ColorType() const { return colorType_; }
    [[nodiscard]] std::int32_t Compression() const { return compression_; }
    [[nodiscard]] std::int32_t Filter() const { return filter_; }
    [[nodiscard]] std::int32_t Interlacing() const { return interlacing_; }
    [[nodiscard]] bool HaveAlpha() const { return haveAlpha_; }
    [[nodiscard]] bool HaveTransparence() const { return haveTransparence_; }
    [[nodiscard]] bool HasBKGDChunk() const { return hasBkgdChunk_; }
    [[nodiscard]] COLORREF BkgdColor() const { return bkgdColor_; }
    [[nodiscard]] const std::string& Text() const { return text_; }    // every tEXt's data + NUL, never cleared
    [[nodiscard]] const std::string& zText() const { return zText_; }  // always empty: zTXt is skipped
    [[nodiscard]] const std::string& ModiTime() const { return modiTime_; }
    [[nodiscard]] double gama() const { return gamma_ / 100000.0; }

private:
    [[nodiscard]] bool DecodeChunks(std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool ReadChunks(std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool DecodeImage();
    void ReadHeaderChunk(std::span<const std::uint8_t> data);
    void ReadBackgroundChunk(std::span<const std::uint8_t> data);
    void ReadTimeChunk(std::span<const std::uint8_t> data);
    [[nodiscard]] bool HeaderIsHoldable() const;
    // Sets the picture's format; none when no bitmap is made.
    std::optional<PixelRows> ChoosePixels(const RowLayout& layout);

    // Image header (IHDR)
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t bitdepht_ = 0;
    std::int32_t colorType_ = 0;
    std::int32_t compression_ = 0;
    std::int32_t filter_ = 0;
    std::int32_t interlacing_ = 0;

    std::vector<std::uint8_t> palette_;       // PLTE: red, green, blue per entry
    std::vector<std::uint8_t> transparency_;  // tRNS
    bool haveTransparence_ = false;
    std::vector<std::uint8_t> background_;  // bKGD
    bool hasBkgdChunk_ = false;
    COLORREF bkgdColor_ = 0;
    std::string text_;
    std::string zText_;
    std::string modiTime_;
    std::uint32_t gamma_ = 0;
    std::vector<std::uint8_t> imageData_;  // IDAT data joined

    std::int32_t errorNumber_ = 0;
    bool haveAlpha_ = false;
    DecodedPicture picture_;

    bool setAlpha_ = false;
    bool setTrans_ = false;

    Inflater inflater_;
    std::vector<std::uint8_t> inflated_;
    std::vector<std::uint8_t> plainRows_;  // the unfiltered row and the one above it
};

}  // namespace installer::ui
