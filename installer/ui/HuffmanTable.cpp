#include "HuffmanTable.h"

#include <cstring>

namespace installer::ui {

std::uint32_t ReverseBits(std::uint32_t code, int n) {
    static constexpr auto kReversedBytes = [] {
        std::array<std::uint8_t, 256> table{};
        for (unsigned b = 0; b < 256; ++b) {
            unsigned r = 0;
            for (int i = 0; i < 8; ++i) r |= ((b >> i) & 1u) << (7 - i);
            table[b] = static_cast<std::uint8_t>(r);
        }
        return table;
    }();
    const std::uint32_t r16 = (std::uint32_t{kReversedBytes[code & 0xFF]} << 8) | kReversedBytes[(code >> 8) & 0xFF];
    return r16 >> (16 - n);
}

HuffmanTable::HuffmanTable(int primaryBits) : bits_(primaryBits) {
    // Room for the primary table and typical second-level tables, so that
    // building a block's tables does not allocate.
    entries_.reserve((std::size_t{1} << primaryBits) + 1024);
    sorted_.reserve(320);
}

std::int32_t HuffmanTable::Build(std::span<const std::uint8_t> lengths, std::span<const std::uint32_t> leaves) {
    std::array<int, kMaxCodeLength + 1> count{};
    for (std::uint8_t len : lengths) ++count[len];
    count[0] = 0;

    int longest = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len) {
        if (count[len] != 0) longest = len;
    }

    // The code space must be filled exactly: an incomplete set would leave bit
    // patterns that decode to nothing.
    std::int32_t remaining = 1;
    for (int len = 1; len <= longest; ++len) {
        remaining = remaining * 2 - count[len];
        if (remaining < 0) return -1;
    }
    if (remaining > 0) return remaining;

    // Symbols in code order: by length, then by symbol.
    std::array<int, kMaxCodeLength + 2> offset{};
    for (int len = 1; len <= kMaxCodeLength; ++len) offset[len + 1] = offset[len] + count[len];
    sorted_.resize(static_cast<std::size_t>(offset[kMaxCodeLength + 1]));
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0) sorted_[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
    }

    const std::uint32_t primarySize = 1u << bits_;
    const std::uint32_t primaryMask = primarySize - 1;
    entries_.resize(primarySize);  // a complete set fills every entry
    std::uint32_t* const primary = entries_.data();

    // Codes that fit the primary table: the table grows a length at a time by
    // copying itself, which repeats each shorter code for the bits after it,
    // and a code is stored once, at its own length. Indices that no code fills
    // are the long codes' prefixes and get their links below.
    std::uint32_t code = 0;
    std::size_t next = 0;
    for (int len = 1; len <= bits_; ++len, code <<= 1) {
        const std::uint32_t half = 1u << (len - 1);
        std::memcpy(primary + half, primary, half * sizeof *primary);
        const std::uint32_t lengthBits = static_cast<std::uint32_t>(len * 0x101);
        for (; count[len] > 0; --count[len], ++code) {
            primary[ReverseBits(code, len)] = leaves[sorted_[next++]] + lengthBits;
        }
    }

    // Longer codes sharing a primary index follow one another in code order,
    // so one second-level table is open at a time.
    std::uint32_t openIndex = primarySize;  // none
    std::uint32_t openOffset = 0;
    int openBits = 0;
    for (int len = bits_ + 1; len <= longest; ++len, code <<= 1) {
        for (; count[len] > 0; --count[len], ++code) {
            const std::uint16_t symbol = sorted_[next++];
            const std::uint32_t r = ReverseBits(code, len);
            if ((r & primaryMask) != openIndex) {
                // The table holds the codes left that share this index: grow it
                // until they fill it (count[] still includes this code).
                openBits = len - bits_;
                int left = 1 << openBits;
                while (openBits + bits_ < longest) {
                    left -= count[openBits + bits_];
                    if (left <= 0) break;
                    ++openBits;
                    left <<= 1;
                }
                openIndex = r & primaryMask;
                openOffset = static_cast<std::uint32_t>(entries_.size());
                entries_.resize(entries_.size() + (std::size_t{1} << openBits));
                entries_[openIndex] =
                    MakeEntry(EntryKind::Link, openOffset, 0) | static_cast<std::uint32_t>(bits_ | (openBits << 8));
            }
            const int rest = len - bits_;
            const std::uint32_t entry = leaves[symbol] + static_cast<std::uint32_t>(rest * 0x101);
            for (std::uint32_t i = r >> bits_; i < (1u << openBits); i += 1u << rest) {
                entries_[openOffset + i] = entry;
            }
        }
    }
    return 0;
}

}  // namespace installer::ui
