/*
 * Compresses test data with zlib into streams whose block layout the caller steers, and generates
 * the data to compress. ZlibCompress runs one deflate stream over the input, flushing at each
 * split through Pump and finishing with the rest; RawDeflate strips the wrapper from its result.
 * The generators use fixed seeds or plain arithmetic, so equal sizes give equal bytes.
 */
#include "ZlibPeer.h"

#include <zlib.h>

#include <random>
#include <stdexcept>
#include <string>

namespace installer::ui::test {
namespace {

int ZlibFlush(Flush flush) {
    switch (flush) {
        case Flush::Sync: return Z_SYNC_FLUSH;
        case Flush::Partial: return Z_PARTIAL_FLUSH;
        case Flush::Full: return Z_FULL_FLUSH;
        case Flush::Block: return Z_BLOCK;
    }
    return Z_SYNC_FLUSH;
}

// Runs deflate until it leaves room in the chunk, since a full chunk may mean that more output is
// waiting. When the output ended exactly at the chunk's end, the extra round can report
// Z_BUF_ERROR; that is harmless, so it does not throw.
void Pump(z_stream& z, std::vector<std::uint8_t>& out, int flush) {
    do {
        std::uint8_t chunk[65536];
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        const int rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    } while (z.avail_out == 0);
}

}  // namespace

std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data, const DeflateOptions& options) {
    z_stream z{};
    // A window of 15 bits gives 32 KB and, being positive, the zlib header and Adler-32 that
    // RawDeflate cuts off.
    if (deflateInit2(&z, options.level, Z_DEFLATED, 15, 8, options.strategy) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    bool switched = false;
    for (std::size_t split : options.splits) {
        z.next_in = const_cast<std::uint8_t*>(data.data() + at);
        // The splits must rise and stay within the data, or this difference wraps.
        z.avail_in = static_cast<uInt>(split - at);
        Pump(z, out, ZlibFlush(options.flush));
        at = split;
        if (options.levelAfterSplit >= 0 && !switched) {
            switched = true;
            // deflateParams may write output of its own, so it needs a buffer here. The input up
            // to the split is already flushed, so the new level applies to what follows.
            std::uint8_t chunk[65536];
            z.next_out = chunk;
            z.avail_out = sizeof chunk;
            deflateParams(&z, options.levelAfterSplit, options.strategy);
            out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        }
    }
    z.next_in = const_cast<std::uint8_t*>(data.data() + at);
    z.avail_in = static_cast<uInt>(data.size() - at);
    Pump(z, out, Z_FINISH);
    deflateEnd(&z);
    return out;
}

std::vector<std::uint8_t> RawDeflate(const std::vector<std::uint8_t>& data, const DeflateOptions& options) {
    std::vector<std::uint8_t> z = ZlibCompress(data, options);
    return {z.begin() + 2, z.end() - 4};
}

std::vector<std::uint8_t> TextLikeData(std::size_t size) {
    static const char* const words[] = {"stage ",  "axis ",    "controller ", "install ",  "the ", "of ",
                                        "folder ", "Velquin ", "\r\n",        "position ", "42 ",  "move "};
    std::mt19937 rng(7);
    std::vector<std::uint8_t> out;
    while (out.size() < size) {
        const std::string w = words[rng() % 12];
        out.insert(out.end(), w.begin(), w.end());
    }
    // The last word may run past the size; the surplus is cut.
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> RandomData(std::size_t size) {
    std::mt19937 rng(11);
    std::vector<std::uint8_t> out(size);
    for (auto& b : out) b = static_cast<std::uint8_t>(rng());
    return out;
}

std::vector<std::uint8_t> ImageLikeData(std::size_t size) {
    std::mt19937 rng(13);
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t x = i % 1024, y = i / 1024;
        // A slanting gradient in rows of 1024 bytes, where about one byte in 16 has its low three
        // bits disturbed. Offset 1032 is x=8, y=1 and gives 3 before noise.
        out[i] = static_cast<std::uint8_t>((x / 4 + y) ^ ((rng() % 16 == 0) ? rng() % 8 : 0));
    }
    return out;
}

std::vector<std::uint8_t> RunData(std::size_t size) {
    std::vector<std::uint8_t> out(size);
    // Runs of 1000 equal bytes, 0, 1, 2 and again 0 from offset 3000, longer than the 258 bytes
    // one DEFLATE match can cover.
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>((i / 1000) % 3);
    return out;
}

}  // namespace installer::ui::test
