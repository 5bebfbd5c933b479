/*
 * Builds PNG files in memory with libpng and decodes them again, so that a test can set another
 * decoder's result against libpng's. WritePng turns a PngSpec into samples computed from their
 * coordinates, packs them into rows and lets Append collect the encoded bytes; ReadWithLibpng
 * feeds such bytes back through Take. Chunk, HeaderChunk and PngFromChunks bypass libpng and glue
 * a file together by hand, with zlib's crc32. Errors inside libpng jump back to the setjmp in the
 * calling function, which frees the libpng structs and throws std::runtime_error.
 */
#include "PngPeer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace installer::ui::test {
namespace {

// Samples stored per pixel. A palette pixel is one index, so it counts as one channel like grey;
// RGB with alpha falls to the default.
int Channels(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE: return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        default: return 4;
    }
}

void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

struct Reader {
    const Bytes* bytes;
    std::size_t at = 0;
};

// Serves libpng's reads from the Reader. at never passes the size of the buffer, so the
// subtraction cannot wrap; a request for more than is left ends in png_error, which does not
// return, and nothing is copied.
void Take(png_structp png, png_bytep data, png_size_t size) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (r->bytes->size() - r->at < size) png_error(png, "read past the end");
    std::memcpy(data, r->bytes->data() + r->at, size);
    r->at += size;
}

// A pattern with gradients, edges and noise, so that every filter has work.
unsigned Sample(int x, int y, int c, int depth) {
    const unsigned max = (1u << depth) - 1;
    // At x=3, y=4, c=0 this is 21 + 52 + 0 + 3 + 100 = 176, the last term being the checkerboard
    // of 5 by 3 blocks. Larger sums wrap through the mask below.
    const unsigned v =
        static_cast<unsigned>(x * 7 + y * 13 + c * 50 + ((x * y) % 11) * 3 + ((x / 5 + y / 3) % 2) * 100);
    // At 16 bits the factor 257 spreads v over both bytes, and the added term makes the low byte
    // differ from the high one: 176 gives 45232 + 93 = 45325. At 4 bits the same 176 is masked to
    // 0.
    return depth == 16 ? (v * 257 + static_cast<unsigned>(x * 31 + c)) & max : v & max;
}

// Shading that drifts slowly with a little noise: what a photograph gives the
// filters (mostly Paeth and Average pay off).
unsigned PhotoSample(int x, int y, int c, int depth) {
    const double shade = 128 + 60 * std::sin(x / 37.0 + c) + 50 * std::cos(y / 23.0 - c) + 10 * std::sin((x + y) / 7.0);
    // The noise is hashed from the coordinates instead of drawn from a generator, so a sample does
    // not depend on the order in which pixels are asked for.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(c) * 83492791u;
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    // Adds -4 to 4. The shade stays within 8 to 248, so the sum stays within 0 to 255.
    const double noisy = shade + static_cast<int>((h >> 24) % 9) - 4;
    const double unit = std::clamp(noisy, 0.0, 255.0) / 255.0;
    // Scales to the full range of the depth and rounds: 128 at 4 bits is 7.53, which becomes 8.
    return static_cast<unsigned>(unit * ((1u << depth) - 1) + 0.5);
}

void PutBE32(Bytes& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

}  // namespace

Bytes WritePng(const PngSpec& spec) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng write failed");
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_compression_level(png, spec.level);
    // libpng sends its compressed data out each time this buffer is full, which is what cuts the
    // IDAT chunks.
    png_set_compression_buffer_size(png, spec.idatSize);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, spec.filters);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (spec.colorType == PNG_COLOR_TYPE_PALETTE) {
        const int entries = 1 << spec.bitDepth;
        for (int i = 0; i < entries; ++i) {
            palette.push_back(
                {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 89)});
            // Cycles through clear, opaque and partly transparent: entries 0, 1 and 2 get 0, 255
            // and 42.
            alphas.push_back(static_cast<png_byte>(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : 40 + i));
        }
        png_set_PLTE(png, info, palette.data(), entries);
        // Just over half of the entries get an alpha, 9 of 16 for instance. PNG treats palette
        // entries beyond the end of tRNS as opaque, so both kinds occur.
        if (spec.transparency) png_set_tRNS(png, info, alphas.data(), entries / 2 + 1, nullptr);
    }
    png_color_16 key{};
    if (spec.transparency && spec.colorType == PNG_COLOR_TYPE_RGB) {
        // The key is the pattern's own colour at x=3, y=4, so at least that pixel matches when the
        // picture reaches it and photo is off. At 8 bits it is 176, 226, 20.
        key.red = static_cast<png_uint_16>(Sample(3, 4, 0, spec.bitDepth));
        key.green = static_cast<png_uint_16>(Sample(3, 4, 1, spec.bitDepth));
        key.blue = static_cast<png_uint_16>(Sample(3, 4, 2, spec.bitDepth));
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // Writes the chunks that come before the image data, so the palette and tRNS must be set by
    // now.
    png_write_info(png, info);

    const int channels = Channels(spec.colorType);
    // Rounds up to whole bytes: 37 one-bit samples take (37 + 7) / 8 = 5 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(spec.width) * channels * spec.bitDepth + 7) / 8;
    std::vector<Bytes> rows(spec.height, Bytes(rowBytes, 0));
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const int channel = spec.colorType == PNG_COLOR_TYPE_PALETTE ? 0 : c;
                const unsigned v =
                    spec.photo ? PhotoSample(x, y, channel, spec.bitDepth) : Sample(x, y, channel, spec.bitDepth);
                const std::size_t index = static_cast<std::size_t>(x) * channels + c;
                if (spec.bitDepth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    rows[y][index * 2] = static_cast<std::uint8_t>(v >> 8);
                    rows[y][index * 2 + 1] = static_cast<std::uint8_t>(v);
                } else if (spec.bitDepth == 8) {
                    rows[y][index] = static_cast<std::uint8_t>(v);
                } else {
                    // The leftmost sample takes the highest bits. Sample 5 at 2 bits starts at bit
                    // 10, so it goes into byte 1 shifted left by 4. The bits are ORed in, which
                    // relies on the rows starting as zeros.
                    const std::size_t bit = index * spec.bitDepth;
                    rows[y][bit / 8] |= static_cast<std::uint8_t>(v << (8 - spec.bitDepth - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    // Takes whole rows even for Adam7; libpng picks the pixels of each pass itself.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

PeerImage ReadWithLibpng(const Bytes& bytes, bool transparency) {
    PeerImage image;
    ReadWithLibpng(bytes, transparency, image);
    return image;
}

void ReadWithLibpng(const Bytes& bytes, bool transparency, PeerImage& image, Checks checks) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng read failed");
    }
    Reader reader{&bytes};
    png_set_read_fn(png, &reader, Take);
    // Has to come before png_read_info, which already checks the CRCs of the first chunks.
    if (checks == Checks::Off) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
    png_read_info(png, info);
    png_set_strip_16(png);
    // Gives samples below 8 bits a byte each. By itself this does not scale them: a 2-bit 3 stays
    // 3.
    png_set_packing(png);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (transparency && png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_interlace_handling(png);
    // From here on the info describes the converted rows, not the file. The sizes below depend on
    // that: an opaque palette picture now reports 3 channels instead of 1.
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    image.samples.resize(rowBytes * image.height);
    std::vector<png_bytep> rows;
    // The row pointers are taken after the resize, since that may move the samples.
    for (int y = 0; y < image.height; ++y) rows.push_back(image.samples.data() + y * rowBytes);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
}

// type must be four characters long, because the length field and the checksum are laid out for
// exactly that. The length counts the data alone and goes high byte first: 13 bytes give 0, 0, 0,
// 13.
Bytes Chunk(const std::string& type, const Bytes& data) {
    Bytes out(4 + type.size());
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(data.size() >> (24 - 8 * i));
    std::memcpy(out.data() + 4, type.data(), type.size());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    PutBE32(out, static_cast<std::uint32_t>(crc));
    return out;
}

// Puts the PNG signature in front and keeps the given order. No chunk is added or checked, so the
// caller supplies IHDR and IEND as well.
Bytes PngFromChunks(const std::vector<Bytes>& chunks) {
    Bytes out = {137, 80, 78, 71, 13, 10, 26, 10};
    for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
    return out;
}

// The two zeros are the compression and filter methods, which makes 13 bytes of data. The values
// are not checked, so a header that PNG forbids can be built too.
Bytes HeaderChunk(std::uint32_t width, std::uint32_t height, int depth, int colorType, int interlace) {
    Bytes data;
    PutBE32(data, width);
    PutBE32(data, height);
    data.insert(data.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colorType), 0, 0,
                             static_cast<std::uint8_t>(interlace)});
    return Chunk("IHDR", data);
}

}  // namespace installer::ui::test
