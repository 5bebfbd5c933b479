#pragma once
// zlib as the test peer: makes DEFLATE streams of every block type.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace installer::ui::test {

enum class Flush { Sync, Partial, Full, Block };

struct DeflateOptions {
    int level = 6;                    // 0 gives stored blocks
    int strategy = 0;                 // Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE
    std::vector<std::size_t> splits;  // offsets where a flush ends the block
    Flush flush = Flush::Sync;
    int levelAfterSplit = -1;  // >= 0: switch to this level at the first split
};

inline DeflateOptions Opt(int level, int strategy = 0, std::vector<std::size_t> splits = {}, Flush flush = Flush::Sync,
                          int levelAfterSplit = -1) {
    DeflateOptions o;
    o.level = level;
    o.strategy = strategy;
    o.splits = std::move(splits);
    o.flush = flush;
    o.levelAfterSplit = levelAfterSplit;
    return o;
}

// A zlib stream (2-byte header, DEFLATE data, Adler-32).
std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data, const DeflateOptions& options);

// The DEFLATE data of a zlib stream: without its header and checksum.
std::vector<std::uint8_t> RawDeflate(const std::vector<std::uint8_t>& data, const DeflateOptions& options);

// Sample data of a few kinds, size bytes, from a fixed seed.
std::vector<std::uint8_t> TextLikeData(std::size_t size);
std::vector<std::uint8_t> RandomData(std::size_t size);
std::vector<std::uint8_t> ImageLikeData(std::size_t size);
std::vector<std::uint8_t> RunData(std::size_t size);

}  // namespace installer::ui::test
