#include "InflateFast.h"

#include <algorithm>

namespace installer::ui {
namespace {

// Each turn refills at most twice, 7 bytes each, reading 8 bytes at a time:
// a turn may start while 16 bytes of input remain.
constexpr std::ptrdiff_t kTurnInputBytes = 14;
constexpr std::ptrdiff_t kLastTurnInputRoom = 16;
// Each turn writes at most two literals and a 258-byte match, and the match
// copy may overrun it: all before the cap.
constexpr std::ptrdiff_t kTurnOutputBytes = 2 + 258;
constexpr auto kCopyOverrun = static_cast<std::ptrdiff_t>(kCopyRoom);
constexpr std::uint64_t kLengthMask = (std::uint64_t{1} << kLengthPrimaryBits) - 1;
constexpr std::uint64_t kDistanceMask = (std::uint64_t{1} << kDistancePrimaryBits) - 1;

// The bit count lives in its low byte only (0 to 63); the bits above collect
// borrows, so that an entry is subtracted whole, without extracting its drop
// bits first.
using BitCount = std::uint32_t;

inline void Drop(std::uint32_t entry, std::uint64_t& bits, BitCount& count) {
    bits >>= entry & 63;  // bits 5-7 are 0: the drop count alone
    count -= entry;
}

inline void Refill(const std::uint8_t*& in, std::uint64_t& bits, BitCount& count) {
    bits |= LoadLittleEndian64(in) << (count & 63);
    in += 7 - ((count >> 3) & 7);
    count |= 56;
}

// The extra bits of a length or distance entry already dropped from bits,
// taken from the bits before the drop. Its kind bits lie above the six bits a
// shift reads: the code length needs no mask.
inline std::uint32_t ValueWithExtra(std::uint32_t entry, std::uint64_t before) {
    const std::uint64_t taken = before & ((std::uint64_t{1} << (entry & 63)) - 1);
    return EntryValue(entry) + static_cast<std::uint32_t>(taken >> ((entry >> 8) & 63));
}

// Turns that may run before either end comes near: one count instead of two
// bounds tested on every turn.
inline std::size_t TurnsLeft(const std::uint8_t* in, const std::uint8_t* inEnd, const std::uint8_t* out,
                             const std::uint8_t* outCap) {
    const std::ptrdiff_t byInput = (inEnd - in - (kLastTurnInputRoom - kTurnInputBytes)) / kTurnInputBytes;
    const std::ptrdiff_t byOutput = (outCap - out - kCopyOverrun) / kTurnOutputBytes;
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, std::min(byInput, byOutput)));
}

}  // namespace

// On x86-64 processors with BMI2 the variable shifts and masks take one
// instruction each instead of three; the plain build stays for the others.
// Not under ThreadSanitizer: the clone's resolver runs while the program is being
// loaded, before the sanitizer's run-time is ready, and its instrumented code crashes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define INFLATE_FAST_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define INFLATE_FAST_CLONES
#endif
// Matches are mostly shorter than a vector loop's set-up: GCC would otherwise
// turn the tail of a long match copy into one, and run short of registers.
#if defined(__GNUC__) && !defined(__clang__)
#define INFLATE_FAST_SCALAR __attribute__((optimize("no-tree-vectorize")))
#else
#define INFLATE_FAST_SCALAR
#endif

INFLATE_FAST_CLONES INFLATE_FAST_SCALAR FastEnd InflateFast(InflateCursor& cursor, const HuffmanTable& lengths,
                                                            const HuffmanTable& distances) {
    // Everything in locals: stores through out cannot be taken for changes to them.
    const std::uint8_t* in = cursor.in;
    std::uint64_t bits = cursor.bitBuffer;
    auto count = static_cast<BitCount>(cursor.bitCount);
    std::uint8_t* const outStart = cursor.outStart;
    std::uint8_t* out = cursor.out;
    const std::uint32_t* const lit = lengths.Entries();
    const std::uint32_t* const dist = distances.Entries();

    if (cursor.inEnd - in < kLastTurnInputRoom + 8) return FastEnd::NearAnEnd;
    // Each turn starts with at least 56 bits held and its first entry looked up.
    // An entry's bits are dropped before its kind is known: a primary entry
    // takes at most kLengthPrimaryBits (11) bits, or 16 with a length's extra
    // bits, and a distance with its extra bits at most 29.
    //
    // A refill fills all 64 bits with input, whole bytes or not; only the
    // count stops at 63. So up to 53 bits can be dropped after a refill and
    // the next entry still looked up: a lookup does not wait for the refill
    // that follows it.
    Refill(in, bits, count);
    std::uint32_t entry = lit[bits & kLengthMask];
    FastEnd end = FastEnd::NearAnEnd;
    for (std::size_t turns = 0;; --turns) {
        if (turns == 0) {
            turns = TurnsLeft(in, cursor.inEnd, out, cursor.outCap);
            if (turns == 0) break;
        }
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
                    Refill(in, bits, count);
                    *out++ = static_cast<std::uint8_t>(literal);
                    continue;
                }
            }
        }
        if (IsRareEntry(entry)) [[unlikely]] {
            if (EntryKindOf(entry) == EntryKind::Link) {
                entry = lit[EntryValue(entry) + (bits & ((std::uint64_t{1} << EntryCodeLength(entry)) - 1))];
                before = bits;
                Drop(entry, bits, count);
                if (IsLiteralEntry(entry)) {
                    *out++ = static_cast<std::uint8_t>(EntryValue(entry));
                    entry = lit[bits & kLengthMask];
                    Refill(in, bits, count);
                    continue;
                }
            }
            const EntryKind kind = EntryKindOf(entry);
            if (kind != EntryKind::Length) {
                end = kind == EntryKind::EndOfBlock ? FastEnd::EndOfBlock : FastEnd::BadReference;
                break;
            }
        }
        // Two literals and a length (a second-level code with extra bits)
        // drop at most 42 bits: the distance is looked up before the refill,
        // which every match takes, so that whether literals came first is no
        // branch. After it the distance drops at most 29 bits, and the next
        // symbol is looked up before the refill after the match. A refill
        // only adds bits above those held, so before stays right.
        const std::size_t length = ValueWithExtra(entry, before);
        entry = dist[bits & kDistanceMask];
        Refill(in, bits, count);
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
        Refill(in, bits, count);
        CopyMatchWithRoom(out, distance, length);
        out += length;
    }
    cursor.in = in;
    cursor.bitBuffer = bits;
    cursor.bitCount = static_cast<int>(count & 63);
    cursor.out = out;
    return end;
}

}  // namespace installer::ui
