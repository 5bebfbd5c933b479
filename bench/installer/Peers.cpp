/*
 * Wraps three third-party decoders so that a failed decode ends in std::runtime_error. Each of the
 * two inflaters keeps one native decoder state for its lifetime and expands raw DEFLATE data into
 * a buffer that must have exactly the output's size. ReadWithSpng makes a context for each call
 * and picks the pixel format from the header before it sizes the caller's vector.
 */
#include "Peers.h"

#include <spng.h>

#include <memory>
#include <stdexcept>

namespace installer::ui::bench {

ZlibRawInflater::ZlibRawInflater() {
    // Negative window bits select raw DEFLATE, without a zlib header or trailer; 15 allows the
    // full 32 KiB window.
    if (inflateInit2(&z_, -15) != Z_OK) throw std::runtime_error("inflateInit2 failed");
}

ZlibRawInflater::~ZlibRawInflater() { inflateEnd(&z_); }

void ZlibRawInflater::Inflate(std::span<const std::uint8_t> deflate, std::span<std::uint8_t> out) {
    // The reset keeps the allocated state and also clears what a failed call left behind.
    inflateReset(&z_);
    z_.next_in = const_cast<Bytef*>(deflate.data());
    z_.avail_in = static_cast<uInt>(deflate.size());
    z_.next_out = out.data();
    z_.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH expects the whole stream in one call. A stream that ends with room left in out was
    // shorter than expected and counts as a failure too.
    if (inflate(&z_, Z_FINISH) != Z_STREAM_END || z_.avail_out != 0) throw std::runtime_error("zlib inflate failed");
}

LibdeflateInflater::LibdeflateInflater() : d_(libdeflate_alloc_decompressor()) {
    if (d_ == nullptr) throw std::runtime_error("libdeflate_alloc_decompressor failed");
}

LibdeflateInflater::~LibdeflateInflater() { libdeflate_free_decompressor(d_); }

void LibdeflateInflater::Inflate(std::span<const std::uint8_t> deflate, std::span<std::uint8_t> out) {
    // With nullptr in place of the actual size, libdeflate itself reports output shorter than out
    // as an error.
    if (libdeflate_deflate_decompress(d_, deflate.data(), deflate.size(), out.data(), out.size(), nullptr) !=
        LIBDEFLATE_SUCCESS) {
        throw std::runtime_error("libdeflate failed");
    }
}

void ReadWithSpng(std::span<const std::uint8_t> png, bool transparency, Bytes& out) {
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32), spng_ctx_free);
    if (!ctx) throw std::runtime_error("spng_ctx_new failed");
    spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE);
    spng_set_png_buffer(ctx.get(), png.data(), png.size());
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0) throw std::runtime_error("spng: no header");
    spng_trns trns{};
    // A file without tRNS makes the query return nonzero, so it counts as not keyed.
    const bool keyed = transparency && spng_get_trns(ctx.get(), &trns) == 0;
    const bool alpha = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
                       ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA || keyed;
    const int format = alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
    std::size_t size = 0;
    // The format decides the size: 10 by 10 pixels take 400 bytes as RGBA8 and 300 as RGB8.
    if (spng_decoded_image_size(ctx.get(), format, &size) != 0) throw std::runtime_error("spng: bad format");
    out.resize(size);
    if (spng_decode_image(ctx.get(), out.data(), size, format, keyed ? SPNG_DECODE_TRNS : 0) != 0) {
        throw std::runtime_error("spng: decoding failed");
    }
}

}  // namespace installer::ui::bench
