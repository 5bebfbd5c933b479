#include "HuffmanTable.h"

#include <cstring>

namespace installer::ui {
namespace {

constexpr std::size_t kLanes = 4;
using LaneCounts = std::array<std::uint16_t, kMaxCodeLength + 1>;

// Calls step(lane, symbol) for every symbol: lane k takes the k-th stretch of
// stretch symbols, the last lane also the rest, each in ascending order. The
// lanes' steps interleave.
template <typename Step>
inline void ForEachInLanes(std::span<const std::uint8_t> lengths, std::size_t stretch, Step step) {
    for (std::size_t i = 0; i < stretch; ++i) {
        for (std::size_t k = 0; k < kLanes; ++k) step(k, k * stretch + i);
    }
    for (std::size_t s = kLanes * stretch; s < lengths.size(); ++s) step(kLanes - 1, s);
}

}  // namespace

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
    // Symbols are counted, and later placed, in lanes over separate stretches
    // of the lengths: in one lane, each step of a run of equal lengths would
    // wait for the counter the step before it wrote.
    const std::size_t stretch = lengths.size() / kLanes;
    std::array<LaneCounts, kLanes> lane{};
    ForEachInLanes(lengths, stretch, [&](std::size_t k, std::size_t s) { ++lane[k][lengths[s]]; });
    std::array<int, kMaxCodeLength + 1> count{};
    for (int len = 1; len <= kMaxCodeLength; ++len) {
        for (const LaneCounts& c : lane) count[len] += c[len];
    }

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

    // Symbols in code order: by length, then by symbol. Each lane's symbols of
    // one length follow those of the lanes before it; unused symbols go past
    // the coded ones, where nothing reads them.
    std::array<LaneCounts, kLanes> place{};
    std::uint16_t at = 0;
    const auto placeLength = [&](int len) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            place[k][len] = at;
            at = static_cast<std::uint16_t>(at + lane[k][len]);
        }
    };
    for (int len = 1; len <= kMaxCodeLength; ++len) placeLength(len);
    placeLength(0);
    sorted_.resize(lengths.size());
    std::uint16_t* const sorted = sorted_.data();
    ForEachInLanes(lengths, stretch, [&](std::size_t k, std::size_t s) {
        sorted[place[k][lengths[s]]++] = static_cast<std::uint16_t>(s);
    });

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
