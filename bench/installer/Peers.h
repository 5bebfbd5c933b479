#pragma once
// The decoders the installer's own are measured against: zlib and libdeflate on
// raw DEFLATE data, libspng on PNG files (libpng is the tests' PngPeer). Each
// is set up once and reused, and checks ours lacks (Adler-32, CRC) are off.

#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>
#include <span>
#include <vector>

namespace installer::ui::bench {

using Bytes = std::vector<std::uint8_t>;

// zlib's raw inflate on one reused stream.
class ZlibRawInflater {
public:
    ZlibRawInflater();
    ~ZlibRawInflater();
    ZlibRawInflater(const ZlibRawInflater&) = delete;
    ZlibRawInflater& operator=(const ZlibRawInflater&) = delete;

    // Fills out (its size is the expected size); throws unless the stream ends there.
    void Inflate(std::span<const std::uint8_t> deflate, std::span<std::uint8_t> out);

private:
    z_stream z_{};
};

// libdeflate's raw DEFLATE decompressor, reused.
class LibdeflateInflater {
public:
    LibdeflateInflater();
    ~LibdeflateInflater();
    LibdeflateInflater(const LibdeflateInflater&) = delete;
    LibdeflateInflater& operator=(const LibdeflateInflater&) = delete;

    void Inflate(std::span<const std::uint8_t> deflate, std::span<std::uint8_t> out);

private:
    libdeflate_decompressor* d_ = nullptr;
};

// Decodes with libspng into 8-bit samples: RGB for colour images without tRNS,
// else RGBA (tRNS applied when transparency is set). Throws on failure.
void ReadWithSpng(std::span<const std::uint8_t> png, bool transparency, Bytes& out);

}  // namespace installer::ui::bench
