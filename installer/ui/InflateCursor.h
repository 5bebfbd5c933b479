#pragma once
// The inflater's position in its input and output, and the pieces of decoding
// that its careful loop and its fast loop share.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "HuffmanTable.h"

namespace installer::ui {

// Bytes behind the output cap that a match copy may overwrite; never handed back.
constexpr std::size_t kCopySlack = 16;

struct InflateCursor {
    const std::uint8_t* in = nullptr;
    const std::uint8_t* inEnd = nullptr;
    std::uint64_t bitBuffer = 0;  // valid bits from bit 0; bits above may hold the next input
    int bitCount = 0;
    std::uint8_t* outStart = nullptr;
    std::uint8_t* out = nullptr;
    std::uint8_t* outCap = nullptr;  // expected size + 100: nothing is handed back past it
};

inline std::uint64_t LoadLittleEndian64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// Whole bytes only, so the bytes still held can be given back exactly. Needs 8
// readable bytes at in; afterwards at least 56 bits are held.
inline void RefillWide(const std::uint8_t*& in, std::uint64_t& bitBuffer, int& bitCount) {
    bitBuffer |= LoadLittleEndian64(in) << bitCount;
    in += (63 - bitCount) >> 3;
    bitCount |= 56;
}

// Drops an entry's code and extra bits; returns its value plus the extra bits.
inline std::uint32_t TakeEntry(std::uint32_t entry, std::uint64_t& bitBuffer, int& bitCount) {
    const std::uint32_t drop = EntryDropBits(entry);
    const std::uint64_t taken = bitBuffer & ((std::uint64_t{1} << drop) - 1);
    bitBuffer >>= drop;
    bitCount -= static_cast<int>(drop);
    return EntryValue(entry) + static_cast<std::uint32_t>(taken >> EntryCodeLength(entry));
}

// Copies from from to out in steps of Step bytes until out reaches end; from
// must lie at least Step bytes behind out.
template <std::size_t Step>
inline void CopyInSteps(std::uint8_t* out, const std::uint8_t* from, const std::uint8_t* end) {
    do {
        std::memcpy(out, from, Step);
        out += Step;
        from += Step;
    } while (out < end);
}

// Copies length (3 to 258) bytes from distance back; a distance below the
// length repeats the bytes just written. May write up to 15 bytes past the end
// (the slack).
inline void CopyMatch(std::uint8_t* out, std::size_t distance, std::size_t length) {
    std::uint8_t* const end = out + length;
    if (distance >= 16) {
        CopyInSteps<16>(out, out - distance, end);
        return;
    }
    if (distance >= 8) {
        CopyInSteps<8>(out, out - distance, end);
        return;
    }
    if (distance == 1) {
        std::uint8_t repeated[16];
        std::memset(repeated, out[-1], sizeof repeated);
        do {
            std::memcpy(out, repeated, 16);
            out += 16;
        } while (out < end);
        return;
    }
    // Each 8-byte step gets its first distance bytes right and moves on by
    // that much; the rest is written again by the next step.
    do {
        std::uint64_t word;
        std::memcpy(&word, out - distance, 8);
        std::memcpy(out, &word, 8);
        out += distance;
    } while (out < end);
}

// CopyMatch for the fast loop, where at least kCopyRoom bytes of room lie past
// the match's end: most matches are 48 bytes copied unconditionally, so that
// the length, which varies from match to match, is rarely a branch. Long
// matches, the rarer ones, go on in steps as wide as their distance allows.
constexpr std::size_t kCopyRoom = 48;

// Separate small values stay in registers; one 48-byte array went through the stack.
struct Chunk16 {
    std::uint8_t bytes[16];
};

inline void CopyMatchWithRoom(std::uint8_t* out, std::size_t distance, std::size_t length) {
    const std::uint8_t* const from = out - distance;
    if (length <= distance) {
        // No byte of the match is written by the match itself: all loads go
        // before all stores, so that none waits for a store of this copy.
        Chunk16 a{}, b{}, c{};
        std::memcpy(&a, from, 16);
        std::memcpy(&b, from + 16, 16);
        std::memcpy(&c, from + 32, 16);
        std::memcpy(out, &a, 16);
        std::memcpy(out + 16, &b, 16);
        std::memcpy(out + 32, &c, 16);
        if (length > kCopyRoom) CopyInSteps<16>(out + kCopyRoom, from + kCopyRoom, out + length);
        return;
    }
    if (distance < 8) [[unlikely]] {
        if (distance != 1) {
            CopyMatch(out, distance, length);
            return;
        }
        // Runs of one byte: the most common long match, written a wide store at a time.
        const std::uint8_t byte = out[-1];
        std::uint8_t* const end = out + length;
        do {
            std::memset(out, byte, 32);
            out += 32;
        } while (out < end);
        return;
    }
    for (std::size_t i = 0; i < kCopyRoom; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + i, 8);
        std::memcpy(out + i, &word, 8);
    }
    if (length <= kCopyRoom) return;
    if (distance >= 16) {
        CopyInSteps<16>(out + kCopyRoom, from + kCopyRoom, out + length);
    } else {
        CopyInSteps<8>(out + kCopyRoom, from + kCopyRoom, out + length);
    }
}

}  // namespace installer::ui
