#include "InflateFast.h"

namespace installer::ui {
namespace {

// Each turn refills at most twice, 7 bytes each, reading 8 bytes at a time.
constexpr std::ptrdiff_t kFastInputBytes = 16;
// Each turn writes at most two literals and a 258-byte match, and the match
// copy may overrun it by 32 bytes: all before the cap.
constexpr std::ptrdiff_t kFastOutputBytes = 2 + 258 + 32;
constexpr std::uint64_t kLengthMask = (std::uint64_t{1} << kLengthPrimaryBits) - 1;
constexpr std::uint64_t kDistanceMask = (std::uint64_t{1} << kDistancePrimaryBits) - 1;

inline void Drop(std::uint32_t entry, std::uint64_t& bits, int& count) {
    bits >>= static_cast<std::uint8_t>(entry);  // bits 5-7 are 0: the drop count alone
    count -= static_cast<std::uint8_t>(entry);
}

// The extra bits of an entry already dropped from bits, taken from the bits
// before the drop.
inline std::uint32_t ValueWithExtra(std::uint32_t entry, std::uint64_t before) {
    const std::uint64_t taken = before & ((std::uint64_t{1} << EntryDropBits(entry)) - 1);
    return EntryValue(entry) + static_cast<std::uint32_t>(taken >> EntryCodeLength(entry));
}

}  // namespace

// On x86-64 processors with BMI2 the variable shifts and masks take one
// instruction each instead of three; the plain build stays for the others.
#if defined(__x86_64__) && defined(__GNUC__)
#define INFLATE_FAST_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define INFLATE_FAST_CLONES
#endif

INFLATE_FAST_CLONES
FastEnd InflateFast(InflateCursor& cursor, const HuffmanTable& lengths, const HuffmanTable& distances) {
    // Everything in locals: stores through out cannot be taken for changes to them.
    const std::uint8_t* in = cursor.in;
    const std::uint8_t* const inFastEnd = cursor.inEnd - kFastInputBytes;
    std::uint64_t bits = cursor.bitBuffer;
    int count = cursor.bitCount;
    std::uint8_t* const outStart = cursor.outStart;
    std::uint8_t* out = cursor.out;
    std::uint8_t* const outFastEnd = cursor.outCap - kFastOutputBytes;
    const std::uint32_t* const lit = lengths.Entries();
    const std::uint32_t* const dist = distances.Entries();

    if (cursor.inEnd - in < kFastInputBytes + 8 || cursor.outCap - out < kFastOutputBytes) {
        return FastEnd::NearAnEnd;
    }
    // Each turn starts with at least 56 bits held and its first entry looked up.
    // An entry's bits are dropped before its kind is known: a primary entry
    // takes at most kLengthPrimaryBits (11) bits, or 16 with a length's extra
    // bits; a length/distance pair at most 48.
    //
    // A refill fills all 64 bits with input, whole bytes or not; only the
    // count stops at 63. So up to 53 bits can be dropped after a refill and
    // the next entry still looked up before the following one: the lookup
    // does not wait for the refill.
    RefillWide(in, bits, count);
    std::uint32_t entry = lit[bits & kLengthMask];
    FastEnd end = FastEnd::NearAnEnd;
    while (in <= inFastEnd && out <= outFastEnd) {
        std::uint64_t before = bits;
        Drop(entry, bits, count);
        if (IsLiteralEntry(entry)) {
            std::uint32_t literal = EntryValue(entry);
            entry = lit[bits & kLengthMask];
            before = bits;
            Drop(entry, bits, count);
            *out++ = static_cast<std::uint8_t>(literal);
            if (IsLiteralEntry(entry)) {
                literal = EntryValue(entry);
                entry = lit[bits & kLengthMask];
                before = bits;
                Drop(entry, bits, count);
                *out++ = static_cast<std::uint8_t>(literal);
                if (IsLiteralEntry(entry)) {
                    literal = EntryValue(entry);
                    entry = lit[bits & kLengthMask];
                    RefillWide(in, bits, count);
                    *out++ = static_cast<std::uint8_t>(literal);
                    continue;
                }
            }
            // Three entries dropped: at most 38 bits. A refill only adds bits
            // above those held, so before stays right.
            RefillWide(in, bits, count);
        }
        if (IsRareEntry(entry)) [[unlikely]] {
            if (EntryKindOf(entry) == EntryKind::Link) {
                entry = lit[EntryValue(entry) + (bits & ((std::uint64_t{1} << EntryCodeLength(entry)) - 1))];
                before = bits;
                Drop(entry, bits, count);
                if (IsLiteralEntry(entry)) {
                    *out++ = static_cast<std::uint8_t>(EntryValue(entry));
                    entry = lit[bits & kLengthMask];
                    RefillWide(in, bits, count);
                    continue;
                }
            }
            const EntryKind kind = EntryKindOf(entry);
            if (kind != EntryKind::Length) {
                end = kind == EntryKind::EndOfBlock ? FastEnd::EndOfBlock : FastEnd::BadReference;
                break;
            }
        }
        const std::size_t length = ValueWithExtra(entry, before);
        entry = dist[bits & kDistanceMask];
        before = bits;
        Drop(entry, bits, count);
        if (IsRareEntry(entry)) [[unlikely]] {
            entry = dist[EntryValue(entry) + (bits & ((std::uint64_t{1} << EntryCodeLength(entry)) - 1))];
            before = bits;
            Drop(entry, bits, count);
        }
        const std::size_t distance = ValueWithExtra(entry, before);
        if (distance > static_cast<std::size_t>(out - outStart)) [[unlikely]] {
            end = FastEnd::BadReference;
            break;
        }
        // The next symbol is looked up while the match is copied.
        entry = lit[bits & kLengthMask];
        RefillWide(in, bits, count);
        CopyMatchWithRoom(out, distance, length);
        out += length;
    }
    cursor.in = in;
    cursor.bitBuffer = bits;
    cursor.bitCount = count;
    cursor.out = out;
    return end;
}

}  // namespace installer::ui
