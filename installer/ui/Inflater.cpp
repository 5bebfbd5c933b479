#include "Inflater.h"

#include <array>
#include <cstring>

namespace installer::ui {
namespace {

// Room behind the output cap for the 8-byte steps of a match copy; never handed back.
constexpr std::size_t kCopySlack = 16;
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
constexpr std::array<std::uint8_t, 32> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                                         7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

constexpr std::array<std::uint32_t, 288> MakeLengthLeaves() {
    std::array<std::uint32_t, 288> leaves{};
    for (std::uint32_t s = 0; s < 256; ++s) leaves[s] = MakeEntry(EntryKind::Literal, s, 0);
    leaves[256] = MakeEntry(EntryKind::EndOfBlock, 0, 0);
    for (std::uint32_t s = 257; s < 286; ++s) {
        leaves[s] = MakeEntry(EntryKind::Length, kLengthBase[s - 257], kLengthExtra[s - 257]);
    }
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

std::uint64_t LoadLittleEndian64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Copies length bytes from distance back; a distance below the length repeats
// the bytes just written. May write up to 7 bytes past the end (the slack).
void CopyMatch(std::uint8_t* out, std::size_t distance, std::size_t length) {
    std::uint8_t* const end = out + length;
    if (distance == 1) {
        std::memset(out, out[-1], length);
        return;
    }
    if (distance < 8) {
        // The output repeats with period distance, so also with a multiple of it of
        // at least 8 bytes, once that many bytes exist.
        const std::size_t period = distance * ((8 + distance - 1) / distance);
        std::uint8_t* const head = out + (period - distance);
        while (out < head && out < end) {
            *out = out[-static_cast<std::ptrdiff_t>(distance)];
            ++out;
        }
        distance = period;
    }
    while (out < end) {
        std::memcpy(out, out - distance, 8);
        out += 8;
    }
}

}  // namespace

Inflater::Inflater() = default;

void Inflater::SetMessageHandler(std::function<void(std::string_view)> handler) { showMessage_ = std::move(handler); }

void Inflater::InitInflateTables(std::span<const std::uint8_t> compressed, std::size_t outputSize,
                                 std::vector<std::uint8_t>& output) {
    output.resize(outputSize + kCopySlack);
    outStart_ = output.data();
    out_ = outStart_;
    outCap_ = outStart_ + outputSize;
    in_ = compressed.data();
    inEnd_ = in_ + compressed.size();
    bitBuffer_ = 0;
    bitCount_ = 0;
    status_ = {};
}

inline void Inflater::FillBitBuffer() {
    if (inEnd_ - in_ >= 8) {
        // Whole bytes only, so the bytes still held can be given back exactly.
        bitBuffer_ |= LoadLittleEndian64(in_) << bitCount_;
        const int bytes = (63 - bitCount_) >> 3;
        in_ += bytes;
        bitCount_ += bytes * 8;
        return;
    }
    FillBitBufferNearTheEnd();
}

void Inflater::FillBitBufferNearTheEnd() {
    while (bitCount_ <= 55 && in_ < inEnd_) {
        bitBuffer_ |= static_cast<std::uint64_t>(*in_++) << bitCount_;
        bitCount_ += 8;
    }
}

bool Inflater::ReadBits(int n, std::uint32_t& value) {
    if (bitCount_ < n) FillBitBuffer();
    if (bitCount_ < n) return false;
    value = static_cast<std::uint32_t>(bitBuffer_ & ((std::uint64_t{1} << n) - 1));
    bitBuffer_ >>= n;
    bitCount_ -= n;
    return true;
}

inline bool Inflater::DecodeEntry(const HuffmanTable& table, std::uint32_t& entry) {
    std::uint32_t e = table.Entries()[bitBuffer_ & table.PrimaryMask()];
    if (EntryKindOf(e) == EntryKind::Link) {
        const int primary = table.PrimaryBits();
        if (primary > bitCount_) return false;
        bitBuffer_ >>= primary;
        bitCount_ -= primary;
        e = table.Entries()[EntryValue(e) + (bitBuffer_ & ((std::uint64_t{1} << EntryExtra(e)) - 1))];
    }
    const int len = static_cast<int>(EntryLength(e));
    if (len > bitCount_) return false;
    bitBuffer_ >>= len;
    bitCount_ -= len;
    entry = e;
    return true;
}

Inflater::BlockEnd Inflater::Fail(std::int32_t result) {
    status_.result = result;
    return BlockEnd::Stop;
}

Inflater::BlockEnd Inflater::FailTables(std::int32_t result) {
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
            Fail(kInflateDataError);
            break;
        }
        finalBlock = (header & 1) != 0;
        BlockEnd end = BlockEnd::Stop;
        switch (header >> 1) {
            case 0: end = StoredBlock(); break;
            case 1: end = BuildFixedTrees(); break;
            case 2: end = ReadDynamicTrees(); break;
            default: end = Fail(kInflateDataError); break;
        }
        if (end == BlockEnd::Stop) break;
    }
    output.resize(status_.tablesFailed ? 0 : static_cast<std::size_t>(out_ - outStart_));
    return status_;
}

Inflater::BlockEnd Inflater::StoredBlock() {
    // Whole bytes still held go back to the input; the partial byte is padding.
    bitBuffer_ >>= (bitCount_ & 7);
    bitCount_ -= bitCount_ & 7;
    in_ -= bitCount_ / 8;
    bitBuffer_ = 0;
    bitCount_ = 0;

    if (inEnd_ - in_ < 4) return Fail(kInflateDataError);
    const std::size_t len = in_[0] | (in_[1] << 8);
    const std::size_t nlen = in_[2] | (in_[3] << 8);
    in_ += 4;
    if (nlen != (~len & 0xFFFF)) status_.result = kInflateLengthMismatch;
    if (len > static_cast<std::size_t>(inEnd_ - in_) || len > static_cast<std::size_t>(outCap_ - out_)) {
        return Fail(kInflateDataError);
    }
    std::memcpy(out_, in_, len);
    in_ += len;
    out_ += len;
    return BlockEnd::Next;
}

Inflater::BlockEnd Inflater::BuildFixedTrees() {
    if (!fixedBuilt_) {
        std::array<std::uint8_t, 288> lengths{};
        for (std::size_t s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        std::array<std::uint8_t, 32> distances{};
        distances.fill(5);
        if (std::int32_t r = fixedLengths_.Build(lengths, kLengthLeaves); r != 0) return FailTables(r);
        if (std::int32_t r = fixedDistances_.Build(distances, kDistanceLeaves); r != 0) return FailTables(r);
        fixedBuilt_ = true;
    }
    return CodedBlock(fixedLengths_, fixedDistances_);
}

Inflater::BlockEnd Inflater::ReadDynamicTrees() {
    std::uint32_t hlit = 0, hdist = 0, hclen = 0;
    if (!ReadBits(5, hlit) || !ReadBits(5, hdist) || !ReadBits(4, hclen)) return Fail(kInflateDataError);

    std::array<std::uint8_t, 19> codeLengthLengths{};
    for (std::uint32_t i = 0; i < hclen + 4; ++i) {
        std::uint32_t len = 0;
        if (!ReadBits(3, len)) return Fail(kInflateDataError);
        codeLengthLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(len);
    }
    if (std::int32_t r = codeLengthCodes_.Build(codeLengthLengths, kCodeLengthLeaves); r != 0) {
        return FailTables(r);
    }

    const std::uint32_t lengthCount = hlit + 257;
    const std::uint32_t total = lengthCount + hdist + 1;
    std::array<std::uint8_t, 32 + 288> lengths{};
    std::uint32_t n = 0;
    while (n < total) {
        if (bitCount_ < kMaxCodeLength) FillBitBuffer();
        std::uint32_t entry = 0;
        if (!DecodeEntry(codeLengthCodes_, entry)) return Fail(kInflateDataError);
        const std::uint32_t symbol = EntryValue(entry);
        if (symbol < 16) {
            lengths[n++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        std::uint32_t repeat = 0;
        if (symbol == 16) {
            if (n == 0) return FailTables(kInflateRepeatWithoutLength);
            value = lengths[n - 1];
            if (!ReadBits(2, repeat)) return Fail(kInflateDataError);
            repeat += 3;
        } else if (symbol == 17) {
            if (!ReadBits(3, repeat)) return Fail(kInflateDataError);
            repeat += 3;
        } else {
            if (!ReadBits(7, repeat)) return Fail(kInflateDataError);
            repeat += 11;
        }
        if (n + repeat > total) return FailTables(kInflateRepeatOverrun);
        for (std::uint32_t i = 0; i < repeat; ++i) lengths[n++] = value;
    }

    const std::span<const std::uint8_t> all(lengths.data(), total);
    if (std::int32_t r = dynamicLengths_.Build(all.first(lengthCount), kLengthLeaves); r != 0) {
        return FailTables(r);
    }
    if (std::int32_t r = dynamicDistances_.Build(all.subspan(lengthCount), kDistanceLeaves); r != 0) {
        return FailTables(r);
    }
    return CodedBlock(dynamicLengths_, dynamicDistances_);
}

Inflater::BlockEnd Inflater::CodedBlock(const HuffmanTable& lengths, const HuffmanTable& distances) {
    for (;;) {
        if (bitCount_ < kPairBits) FillBitBuffer();
        std::uint32_t entry = 0;
        if (!DecodeEntry(lengths, entry)) return Fail(kInflateDataError);
        const EntryKind kind = EntryKindOf(entry);
        if (kind == EntryKind::Literal) {
            if (out_ == outCap_) return BlockEnd::Stop;
            *out_++ = static_cast<std::uint8_t>(EntryValue(entry));
            continue;
        }
        if (kind == EntryKind::EndOfBlock) return BlockEnd::Next;
        if (kind != EntryKind::Length) return Fail(kInflateBadReference);

        std::uint32_t extra = 0;
        if (!ReadBits(static_cast<int>(EntryExtra(entry)), extra)) return Fail(kInflateDataError);
        std::size_t length = EntryValue(entry) + extra;
        if (!DecodeEntry(distances, entry)) return Fail(kInflateDataError);
        if (!ReadBits(static_cast<int>(EntryExtra(entry)), extra)) return Fail(kInflateDataError);
        const std::size_t distance = EntryValue(entry) + extra;
        if (distance > static_cast<std::size_t>(out_ - outStart_)) return Fail(kInflateBadReference);

        const auto room = static_cast<std::size_t>(outCap_ - out_);
        const bool cut = length > room;
        if (cut) length = room;
        CopyMatch(out_, distance, length);
        out_ += length;
        if (cut) return BlockEnd::Stop;
    }
}

}  // namespace installer::ui
