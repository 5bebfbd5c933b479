#pragma once
// The PNG decoder's own DEFLATE decompressor (RFC 1951): stored, fixed and
// dynamic blocks, written with the standard library only.
//
// Input is raw DEFLATE data (the zlib header already skipped; the Adler-32 after
// it is never read). Output is capped at the expected size plus 100 bytes and
// never grows: data that decodes to more is cut at the cap.
//
// The input may come from anyone: no input reads or writes out of bounds, and
// every block either consumes input or ends the inflate.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "HuffmanTable.h"
#include "InflateCursor.h"
#include "InflateFast.h"

namespace installer::ui {

// Results of InflateData. A table failure gives the failed build's result:
// DataError for an over-subscribed set, RepeatWithoutLength, RepeatOverrun, or
// IncompleteCodeSet with the code space left beside it.
enum class InflateStatus : std::int32_t {
    Ok = 0,
    DataError = -1,       // stored block past input or output, block type 3, input ended early
    LengthMismatch = -2,  // stored block's NLEN is not ~LEN (the block is still copied)
    BadReference = -3,    // length symbol 286/287, or a distance before the output's start
    RepeatWithoutLength = -5,
    RepeatOverrun = -6,
    IncompleteCodeSet = 1,
};

// Shown once when a code table cannot be built.
constexpr std::string_view kTreeErrorText = "Error in tree creation (Static)";

struct InflateResult {
    InflateStatus result = InflateStatus::Ok;
    std::int32_t codeSpaceLeft = 0;  // of an incomplete code set
    bool tablesFailed = false;       // a code table failed: nothing was handed back
};

class Inflater {
public:
    Inflater();

    // Shows the tree error text; the owner decides how (a message box).
    void SetMessageHandler(std::function<void(std::string_view)> handler);

    // Inflates compressed into output (replaced). On success and on data errors
    // output holds the bytes decoded so far (at most expectedSize + 100); after a
    // table failure it is empty.
    [[nodiscard]] InflateResult InflateData(std::span<const std::uint8_t> compressed, std::size_t expectedSize,
                                            std::vector<std::uint8_t>& output);

private:
    enum class BlockEnd { Next, Stop };

    void InitInflateTables(std::span<const std::uint8_t> compressed, std::size_t outputSize,
                           std::vector<std::uint8_t>& output);
    void FillBitBuffer();
    void FillBitBufferNearTheEnd();
    [[nodiscard]] bool ReadBits(int n, std::uint32_t& value);
    // The next symbol and its extra bits: entry, and value with the extra bits added.
    [[nodiscard]] bool DecodeEntry(const HuffmanTable& table, std::uint32_t& entry, std::uint32_t& value);

    BlockEnd StoredBlock();
    BlockEnd CodedBlock(const HuffmanTable& lengths, const HuffmanTable& distances);
    BlockEnd BuildFixedTrees();
    BlockEnd ReadDynamicTrees();
    // A failed table build's result: -1 or the code space left.
    BlockEnd FailBuild(std::int32_t buildResult);
    BlockEnd FailTables(InflateStatus result);
    BlockEnd Fail(InflateStatus result);

    std::function<void(std::string_view)> showMessage_;

    // Cached for the object's life: the fixed code is the same in every block.
    HuffmanTable fixedLengths_{kLengthPrimaryBits};
    HuffmanTable fixedDistances_{kDistancePrimaryBits};
    bool fixedBuilt_ = false;

    HuffmanTable codeLengthCodes_{7};
    HuffmanTable dynamicLengths_{kLengthPrimaryBits};
    HuffmanTable dynamicDistances_{kDistancePrimaryBits};

    InflateCursor at_;  // state of one InflateData call
    InflateResult status_;
};

}  // namespace installer::ui
