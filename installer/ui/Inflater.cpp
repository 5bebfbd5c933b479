/*
 * Inflates a raw deflate stream from memory into a vector sized beforehand, block by block.
 * InflateData sets up the cursor at_, reads each 3-bit block header and hands over to the stored,
 * fixed or dynamic handler. The last two get their Huffman tables ready and share CodedBlock,
 * which starts in InflateFast and finishes with checked steps. The handlers advance the one cursor
 * and record failures in status_, while BlockEnd tells whether another block may follow.
 */
#include "Inflater.h"

#include <array>

namespace installer::ui {
namespace {

// Room above the caller's expected size: a stream that runs longer still yields up to 100 extra
// bytes before decoding stops at the cap.
constexpr std::size_t kCapMargin = 100;
// The most bits one length/distance pair needs: 15 + 5 + 15 + 14.
constexpr int kPairBits = 49;

constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// 32 distance codes: codes 30 and 31 reach back up to 64 KiB.
constexpr std::array<std::uint16_t, 32> kDistanceBase = {
    1,   2,   3,   4,   5,    7,    9,    13,   17,   25,   33,   49,    65,    97,    129,   193,
    257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
// Code 31 adds 14 bits to its base, so the farthest distance is 49153 + 16383 = 65536.
constexpr std::array<std::uint8_t, 32> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                                         7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

constexpr std::array<std::uint32_t, 288> MakeLengthLeaves() {
    std::array<std::uint32_t, 288> leaves{};
    for (std::uint32_t s = 0; s < 256; ++s) leaves[s] = MakeEntry(EntryKind::Literal, s, 0);
    leaves[256] = MakeEntry(EntryKind::EndOfBlock, 0, 0);
    for (std::uint32_t s = 257; s < 286; ++s) {
        leaves[s] = MakeEntry(EntryKind::Length, kLengthBase[s - 257], kLengthExtra[s - 257]);
    }
    // Both need codes to fill the fixed set's code space; a stream that uses one ends in
    // BadReference.
    leaves[286] = leaves[287] = MakeEntry(EntryKind::Invalid, 0, 0);
    return leaves;
}

constexpr std::array<std::uint32_t, 32> MakeDistanceLeaves() {
    std::array<std::uint32_t, 32> leaves{};
    for (std::uint32_t s = 0; s < 32; ++s) {
        leaves[s] = MakeEntry(EntryKind::Distance, kDistanceBase[s], kDistanceExtra[s]);
    }
    return leaves;
}

constexpr std::array<std::uint32_t, 19> MakeCodeLengthLeaves() {
    std::array<std::uint32_t, 19> leaves{};
    for (std::uint32_t s = 0; s < 19; ++s) leaves[s] = MakeEntry(EntryKind::Symbol, s, 0);
    return leaves;
}

constexpr auto kLengthLeaves = MakeLengthLeaves();
constexpr auto kDistanceLeaves = MakeDistanceLeaves();
constexpr auto kCodeLengthLeaves = MakeCodeLengthLeaves();

}  // namespace

Inflater::Inflater() = default;

void Inflater::SetMessageHandler(std::function<void(std::string_view)> handler) { showMessage_ = std::move(handler); }

// The cap lies in front of the slack, so a match copy may overrun it and stay inside the vector.
// at_ points into output, which must not be resized until decoding ends.
void Inflater::InitInflateTables(std::span<const std::uint8_t> compressed, std::size_t outputSize,
                                 std::vector<std::uint8_t>& output) {
    output.resize(outputSize + kCopySlack);
    at_ = {};
    at_.outStart = output.data();
    at_.out = at_.outStart;
    at_.outCap = at_.outStart + outputSize;
    at_.in = compressed.data();
    at_.inEnd = at_.in + compressed.size();
    status_ = {};
}

inline void Inflater::FillBitBuffer() {
    if (at_.inEnd - at_.in >= 8) {
        RefillWide(at_.in, at_.bitBuffer, at_.bitCount);
        return;
    }
    FillBitBufferNearTheEnd();
}

// Takes single bytes, as fewer than 8 are left to read. After a wide refill the bits above
// bitCount may already hold the next input; OR-ing the same byte in again changes nothing.
// Stopping above 55 keeps the count at 63 or less.
void Inflater::FillBitBufferNearTheEnd() {
    while (at_.bitCount <= 55 && at_.in < at_.inEnd) {
        at_.bitBuffer |= static_cast<std::uint64_t>(*at_.in++) << at_.bitCount;
        at_.bitCount += 8;
    }
}

bool Inflater::ReadBits(int n, std::uint32_t& value) {
    if (at_.bitCount < n) FillBitBuffer();
    if (at_.bitCount < n) return false;
    value = static_cast<std::uint32_t>(at_.bitBuffer & ((std::uint64_t{1} << n) - 1));
    at_.bitBuffer >>= n;
    at_.bitCount -= n;
    return true;
}

// Does not refill: the caller must do so first. The lookup may precede the check because the mask
// keeps the index inside the table. In the fixed code symbol 265 has 7 bits and one extra bit, so
// 8 bits are dropped and value is 11 or 12. On false a link's primary bits may already be gone, so
// a retry is not possible.
inline bool Inflater::DecodeEntry(const HuffmanTable& table, std::uint32_t& entry, std::uint32_t& value) {
    std::uint32_t e = table.Entries()[at_.bitBuffer & table.PrimaryMask()];
    if (EntryKindOf(e) == EntryKind::Link) {
        const int primary = table.PrimaryBits();
        if (primary > at_.bitCount) return false;
        at_.bitBuffer >>= primary;
        at_.bitCount -= primary;
        e = table.Entries()[EntryValue(e) + (at_.bitBuffer & ((std::uint64_t{1} << EntryCodeLength(e)) - 1))];
    }
    // The code and its extra bits: when either is cut off, the input ended.
    if (static_cast<int>(EntryDropBits(e)) > at_.bitCount) return false;
    value = TakeEntry(e, at_.bitBuffer, at_.bitCount);
    entry = e;
    return true;
}

// Leaves tablesFailed unset, so the bytes decoded so far are still handed back.
Inflater::BlockEnd Inflater::Fail(InflateStatus result) {
    status_.result = result;
    return BlockEnd::Stop;
}

Inflater::BlockEnd Inflater::FailBuild(std::int32_t buildResult) {
    if (buildResult > 0) {
        status_.codeSpaceLeft = buildResult;
        return FailTables(InflateStatus::IncompleteCodeSet);
    }
    return FailTables(InflateStatus::DataError);
}

Inflater::BlockEnd Inflater::FailTables(InflateStatus result) {
    status_.result = result;
    status_.tablesFailed = true;
    if (showMessage_) showMessage_(kTreeErrorText);
    return BlockEnd::Stop;
}

InflateResult Inflater::InflateData(std::span<const std::uint8_t> compressed, std::size_t expectedSize,
                                    std::vector<std::uint8_t>& output) {
    InitInflateTables(compressed, expectedSize + kCapMargin, output);
    bool finalBlock = false;
    while (!finalBlock) {
        std::uint32_t header = 0;
        if (!ReadBits(3, header)) {
            Fail(InflateStatus::DataError);
            break;
        }
        // Header 5 is binary 101: bit 0 marks the last block, and 5 >> 1 = 2 selects the dynamic
        // trees.
        finalBlock = (header & 1) != 0;
        BlockEnd end = BlockEnd::Stop;
        switch (header >> 1) {
            case 0: end = StoredBlock(); break;
            case 1: end = BuildFixedTrees(); break;
            case 2: end = ReadDynamicTrees(); break;
            default: end = Fail(InflateStatus::DataError); break;
        }
        if (end == BlockEnd::Stop) break;
    }
    // Cuts off the slack and the unused room. A table failure hands back nothing, other failures
    // what was decoded before them.
    output.resize(status_.tablesFailed ? 0 : static_cast<std::size_t>(at_.out - at_.outStart));
    return status_;
}

Inflater::BlockEnd Inflater::StoredBlock() {
    // Whole bytes still held go back to the input; the partial byte is padding.
    at_.in -= at_.bitCount / 8;
    // With 53 bits held, 6 bytes went back and 5 bits were padding. The buffer must be cleared as
    // well as the count: leftover bits would be OR-ed into the input read after this block.
    at_.bitBuffer = 0;
    at_.bitCount = 0;

    const std::uint8_t* in = at_.in;
    if (at_.inEnd - in < 4) return Fail(InflateStatus::DataError);
    const std::size_t len = in[0] | (in[1] << 8);
    const std::size_t nlen = in[2] | (in[3] << 8);
    in += 4;
    at_.in = in;
    // For a len of 5, nlen must be 0xFFFA. A mismatch is only recorded: the block is still copied
    // and decoding goes on.
    if (nlen != (~len & 0xFFFF)) status_.result = InflateStatus::LengthMismatch;
    // Unlike a match in CodedBlock, a block too long for the room is not cut: nothing of it is
    // copied.
    if (len > static_cast<std::size_t>(at_.inEnd - in) || len > static_cast<std::size_t>(at_.outCap - at_.out)) {
        return Fail(InflateStatus::DataError);
    }
    std::memcpy(at_.out, in, len);
    at_.in += len;
    at_.out += len;
    return BlockEnd::Next;
}

Inflater::BlockEnd Inflater::BuildFixedTrees() {
    // The flag outlives a call to InflateData, so later fixed blocks reuse the tables; it is set
    // only after both builds succeed.
    if (!fixedBuilt_) {
        std::array<std::uint8_t, 288> lengths{};
        // These lengths fill the code space exactly, as Build demands: 152/256 + 112/512 + 24/128
        // = 1.
        for (std::size_t s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        std::array<std::uint8_t, 32> distances{};
        distances.fill(5);
        if (std::int32_t r = fixedLengths_.Build(lengths, kLengthLeaves); r != 0) return FailBuild(r);
        if (std::int32_t r = fixedDistances_.Build(distances, kDistanceLeaves); r != 0) return FailBuild(r);
        fixedBuilt_ = true;
    }
    return CodedBlock(fixedLengths_, fixedDistances_);
}

Inflater::BlockEnd Inflater::ReadDynamicTrees() {
    std::uint32_t hlit = 0, hdist = 0, hclen = 0;
    if (!ReadBits(5, hlit) || !ReadBits(5, hdist) || !ReadBits(4, hclen)) return Fail(InflateStatus::DataError);

    std::array<std::uint8_t, 19> codeLengthLengths{};
    for (std::uint32_t i = 0; i < hclen + 4; ++i) {
        std::uint32_t len = 0;
        if (!ReadBits(3, len)) return Fail(InflateStatus::DataError);
        codeLengthLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(len);
    }
    if (std::int32_t r = codeLengthCodes_.Build(codeLengthLengths, kCodeLengthLeaves); r != 0) {
        return FailBuild(r);
    }

    const std::uint32_t lengthCount = hlit + 257;
    const std::uint32_t total = lengthCount + hdist + 1;
    // Large enough for the highest counts: 31 + 257 lengths and 31 + 1 distances make 320.
    std::array<std::uint8_t, 32 + 288> lengths{};
    std::uint32_t n = 0;
    while (n < total) {
        if (at_.bitCount < kMaxCodeLength) FillBitBuffer();
        std::uint32_t entry = 0, symbol = 0;
        if (!DecodeEntry(codeLengthCodes_, entry, symbol)) return Fail(InflateStatus::DataError);
        if (symbol < 16) {
            lengths[n++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        std::uint32_t repeat = 0;
        // A repeat may run from the literal/length set into the distance set: both lie in one
        // array and are split only after the loop.
        if (symbol == 16) {
            if (n == 0) return FailTables(InflateStatus::RepeatWithoutLength);
            value = lengths[n - 1];
            if (!ReadBits(2, repeat)) return Fail(InflateStatus::DataError);
            repeat += 3;
        } else if (symbol == 17) {
            if (!ReadBits(3, repeat)) return Fail(InflateStatus::DataError);
            repeat += 3;
        } else {
            if (!ReadBits(7, repeat)) return Fail(InflateStatus::DataError);
            repeat += 11;
        }
        // With hlit and hdist 0, total is 258: at n = 256 a repeat of 3 would reach 259 and is
        // refused before anything is written.
        if (n + repeat > total) return FailTables(InflateStatus::RepeatOverrun);
        for (std::uint32_t i = 0; i < repeat; ++i) lengths[n++] = value;
    }

    const std::span<const std::uint8_t> all(lengths.data(), total);
    if (std::int32_t r = dynamicLengths_.Build(all.first(lengthCount), kLengthLeaves); r != 0) {
        return FailBuild(r);
    }
    if (std::int32_t r = dynamicDistances_.Build(all.subspan(lengthCount), kDistanceLeaves); r != 0) {
        return FailBuild(r);
    }
    return CodedBlock(dynamicLengths_, dynamicDistances_);
}

// InflateFast leaves at_ after the last whole symbol when room runs low, so the checked loop goes
// on from there and stays in charge until the block ends.
Inflater::BlockEnd Inflater::CodedBlock(const HuffmanTable& lengths, const HuffmanTable& distances) {
    switch (InflateFast(at_, lengths, distances)) {
        case FastEnd::NearAnEnd: break;
        case FastEnd::EndOfBlock: return BlockEnd::Next;
        case FastEnd::BadReference: return Fail(InflateStatus::BadReference);
    }
    // Near the end of the input or the output: every step checked.
    for (;;) {
        // One refill serves both the length and the distance lookup; at the end of the input fewer
        // bits may be held, which DecodeEntry detects.
        if (at_.bitCount < kPairBits) FillBitBuffer();
        std::uint32_t entry = 0, value = 0;
        if (!DecodeEntry(lengths, entry, value)) return Fail(InflateStatus::DataError);
        const EntryKind kind = EntryKindOf(entry);
        if (kind == EntryKind::Literal) {
            // A full output stops decoding without recording a failure.
            if (at_.out == at_.outCap) return BlockEnd::Stop;
            *at_.out++ = static_cast<std::uint8_t>(value);
            continue;
        }
        if (kind == EntryKind::EndOfBlock) return BlockEnd::Next;
        if (kind != EntryKind::Length) return Fail(InflateStatus::BadReference);

        std::size_t length = value;
        if (!DecodeEntry(distances, entry, value)) return Fail(InflateStatus::DataError);
        const std::size_t distance = value;
        if (distance > static_cast<std::size_t>(at_.out - at_.outStart)) return Fail(InflateStatus::BadReference);

        const auto room = static_cast<std::size_t>(at_.outCap - at_.out);
        const bool cut = length > room;
        // With no room left length becomes 0, yet CopyMatch still writes one step of up to 16
        // bytes, which the slack takes.
        if (cut) length = room;
        CopyMatch(at_.out, distance, length);
        at_.out += length;
        if (cut) return BlockEnd::Stop;
    }
}

}  // namespace installer::ui
