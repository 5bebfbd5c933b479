#include "InflateFast.h"

namespace installer::ui {
namespace {

// Each turn refills at most twice more, 7 bytes each, reading 8 bytes at a time.
constexpr std::ptrdiff_t kFastInputBytes = 16;
// Each turn writes at most two literals and a 258-byte match, and the match
// copy may overrun it by 32 bytes: all before the cap.
constexpr std::ptrdiff_t kFastOutputBytes = 2 + 258 + 32;

inline void Drop(std::uint32_t entry, std::uint64_t& bits, int& count) {
    bits >>= static_cast<std::uint8_t>(entry);  // bits 5-7 are 0: the drop count alone
    count -= static_cast<std::uint8_t>(entry);
}

// The second-level entry of a link; drops the primary bits.
inline std::uint32_t FollowLink(const std::uint32_t* table, std::uint32_t link, std::uint64_t& bits, int& count) {
    Drop(link, bits, count);
    return table[EntryValue(link) + (bits & ((std::uint64_t{1} << EntryCodeLength(link)) - 1))];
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
    const std::uint64_t litMask = lengths.PrimaryMask();
    const std::uint32_t* const dist = distances.Entries();
    const std::uint64_t distMask = distances.PrimaryMask();

    FastEnd end = FastEnd::NearAnEnd;
    // Bits held after a refill: at least 56. Literal codes in the primary table
    // take at most kLengthPrimaryBits (11) each; a length/distance pair with its
    // extra bits at most 49. Each turn starts refilled, with its first entry
    // looked up.
    if (cursor.inEnd - in < kFastInputBytes + 8 || cursor.outCap - out < kFastOutputBytes) return end;
    RefillWide(in, bits, count);
    std::uint32_t entry = lit[bits & litMask];
    while (in <= inFastEnd && out <= outFastEnd) {
        if (IsLiteralEntry(entry)) {
            Drop(entry, bits, count);
            *out++ = static_cast<std::uint8_t>(EntryValue(entry));
            entry = lit[bits & litMask];
            if (IsLiteralEntry(entry)) {
                Drop(entry, bits, count);
                *out++ = static_cast<std::uint8_t>(EntryValue(entry));
                entry = lit[bits & litMask];
                if (IsLiteralEntry(entry)) {
                    Drop(entry, bits, count);
                    *out++ = static_cast<std::uint8_t>(EntryValue(entry));
                    RefillWide(in, bits, count);
                    entry = lit[bits & litMask];
                    continue;
                }
            }
            // The entry's bits stay where they are: a refill only adds above them.
            RefillWide(in, bits, count);
        }
        if (IsRareEntry(entry)) {
            if (EntryKindOf(entry) == EntryKind::Link) entry = FollowLink(lit, entry, bits, count);
            if (IsLiteralEntry(entry)) {
                Drop(entry, bits, count);
                *out++ = static_cast<std::uint8_t>(EntryValue(entry));
                RefillWide(in, bits, count);
                entry = lit[bits & litMask];
                continue;
            }
            const EntryKind kind = EntryKindOf(entry);
            if (kind != EntryKind::Length) {
                Drop(entry, bits, count);
                end = kind == EntryKind::EndOfBlock ? FastEnd::EndOfBlock : FastEnd::BadReference;
                break;
            }
        }
        const std::size_t length = TakeEntry(entry, bits, count);
        entry = dist[bits & distMask];
        if (IsRareEntry(entry)) entry = FollowLink(dist, entry, bits, count);
        const std::size_t distance = TakeEntry(entry, bits, count);
        if (distance > static_cast<std::size_t>(out - outStart)) {
            end = FastEnd::BadReference;
            break;
        }
        // The next symbol is looked up while the match is copied.
        RefillWide(in, bits, count);
        entry = lit[bits & litMask];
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
