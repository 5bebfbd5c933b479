#include "HuffmanTable.h"

#include <algorithm>
#include <array>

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

HuffmanTable::HuffmanTable(int primaryBits) : maxPrimaryBits_(primaryBits) {}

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

    std::array<std::uint32_t, kMaxCodeLength + 2> next{};
    std::uint32_t code = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len) {
        code = (code + static_cast<std::uint32_t>(count[len - 1])) << 1;
        next[len] = code;
    }

    bits_ = std::min(maxPrimaryBits_, longest);
    const std::uint32_t primarySize = 1u << bits_;
    const std::uint32_t primaryMask = primarySize - 1;

    // First pass: short codes fill the primary table; long codes record how many
    // bits their second-level table needs.
    linkBits_.assign(primarySize, 0);
    reversed_.resize(lengths.size());
    entries_.resize(primarySize);  // a complete set fills every entry
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int len = lengths[s];
        if (len == 0) continue;
        const std::uint32_t r = ReverseBits(next[len]++, len);
        reversed_[s] = r;
        if (len <= bits_) {
            for (std::uint32_t i = r; i < primarySize; i += 1u << len) {
                entries_[i] = leaves[s] | static_cast<std::uint32_t>(len);
            }
        } else {
            std::uint8_t& need = linkBits_[r & primaryMask];
            need = std::max(need, static_cast<std::uint8_t>(len - bits_));
        }
    }

    for (std::uint32_t p = 0; p < primarySize; ++p) {
        if (linkBits_[p] == 0) continue;
        const auto offset = static_cast<std::uint32_t>(entries_.size());
        entries_.resize(entries_.size() + (std::size_t{1} << linkBits_[p]));
        entries_[p] = MakeEntry(EntryKind::Link, offset, linkBits_[p]) | static_cast<std::uint32_t>(bits_);
    }

    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int len = lengths[s];
        if (len <= bits_) continue;
        const std::uint32_t link = entries_[reversed_[s] & primaryMask];
        const std::uint32_t offset = EntryValue(link);
        const std::uint32_t size = 1u << EntryExtra(link);
        const int rest = len - bits_;
        for (std::uint32_t i = reversed_[s] >> bits_; i < size; i += 1u << rest) {
            entries_[offset + i] = leaves[s] | static_cast<std::uint32_t>(rest);
        }
    }
    return 0;
}

}  // namespace installer::ui
