/*
 * Checks the Inflater against streams made by zlib and streams written bit by bit with BitWriter.
 * The fixture holds one Inflater; Run fills the shared output, the message handler appends to
 * messages, and the tests then compare status, bytes and messages. Parameterised suites carry
 * their cases as data: StreamCase for streams that must decode in full, BadStream for faults that
 * keep the bytes decoded so far, TableFault for bad code tables, which show a message and leave
 * output empty. Single tests cover overlapping matches, the longest codes, the output limit and
 * input that is cut off.
 */
#include "installer/ui/Inflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "BitWriter.h"
#include "ZlibPeer.h"

namespace installer::ui {
namespace {

using test::BitWriter;
using test::DeflateOptions;
using test::Flush;
using test::Opt;
using Bytes = std::vector<std::uint8_t>;

// An inflater that records the messages it shows.
struct InflaterFixture : ::testing::Test {
    InflaterFixture() {
        // The handler captures this and appends, and Run does not clear messages, so a test with
        // several runs sees the messages of them all.
        inflater.SetMessageHandler([this](std::string_view text) { messages.emplace_back(text); });
    }
    // Hands the shared output to the inflater, so a result must be compared before the next Run
    // replaces it.
    InflateResult Run(const Bytes& compressed, std::size_t expected) {
        return inflater.InflateData(compressed, expected, output);
    }
    Inflater inflater;
    Bytes output;
    std::vector<std::string> messages;
};

// ---- The same data through every kind of stream zlib writes --------------------

struct StreamCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only characters GoogleTest accepts there.
    const char* name;
    // Makes test data of the given size when the test runs, so the case itself stays small.
    Bytes (*data)(std::size_t);
    DeflateOptions options;
};

// Joins the recording fixture with GoogleTest's parameter interface, so a TEST_P body can use both
// Run and GetParam.
class InflaterStreams : public InflaterFixture, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(InflaterStreams, OutputEqualsTheOriginal) {
    const StreamCase& c = GetParam();
    // 300,000 bytes are more than the 65,535 a stored block can hold, so even the Stored case
    // needs at least five blocks. They are also far more than the 32 KiB window.
    const Bytes data = c.data(300'000);
    const Bytes compressed = test::RawDeflate(data, c.options);
    const InflateResult r = Run(compressed, data.size());
    EXPECT_EQ(r.result, InflateStatus::Ok);
    EXPECT_FALSE(r.tablesFailed);
    // Compares with == inside EXPECT_TRUE so that a failure prints two sizes and not the contents
    // of both vectors.
    EXPECT_TRUE(output == data) << "sizes " << output.size() << " and " << data.size();
    EXPECT_TRUE(messages.empty());
}

// In ascending order and below the 300,000 bytes the test asks for; a smaller data size there
// would put the last entries out of range. 65,537 and 65,538 lie one apart, just past 64 KiB, and
// 299,999 is one short of the end.
const std::vector<std::size_t> kOddSplits = {1, 7, 4097, 33'333, 65'537, 65'538, 150'001, 299'999};

INSTANTIATE_TEST_SUITE_P(
    Zlib, InflaterStreams,
    ::testing::Values(
        StreamCase{"Stored", test::TextLikeData, Opt(0)},
        StreamCase{"StoredSplit", test::ImageLikeData, Opt(0, Z_DEFAULT_STRATEGY, kOddSplits)},
        StreamCase{"Fixed", test::TextLikeData, Opt(6, Z_FIXED)},
        StreamCase{"FixedSplit", test::ImageLikeData, Opt(9, Z_FIXED, kOddSplits, Flush::Partial, -1)},
        StreamCase{"Dynamic", test::TextLikeData, Opt(6)}, StreamCase{"DynamicBest", test::ImageLikeData, Opt(9)},
        StreamCase{"DynamicFast", test::ImageLikeData, Opt(1)},
        StreamCase{"HuffmanOnly", test::TextLikeData, Opt(6, Z_HUFFMAN_ONLY)},
        StreamCase{"Runs", test::RunData, Opt(6, Z_RLE)}, StreamCase{"RandomStoresItself", test::RandomData, Opt(6)},
        StreamCase{"SplitFull", test::TextLikeData, Opt(6, Z_DEFAULT_STRATEGY, kOddSplits, Flush::Full, -1)},
        StreamCase{"SplitBlock", test::ImageLikeData, Opt(6, Z_DEFAULT_STRATEGY, kOddSplits, Flush::Block, -1)},
        StreamCase{"StoredThenDynamic", test::TextLikeData, Opt(0, Z_DEFAULT_STRATEGY, kOddSplits, Flush::Sync, 6)},
        StreamCase{"DynamicThenStored", test::ImageLikeData,
                   Opt(6, Z_DEFAULT_STRATEGY, {33'333, 200'001}, Flush::Sync, 0)},
        StreamCase{"FixedThenDynamic", test::RunData, Opt(6, Z_FIXED, {1, 50'000}, Flush::Partial, 9)}),
    [](const auto& info) { return std::string(info.param.name); });

// The same Inflater and output vector serve all four runs, so state left by one stream would spoil
// the next. Size 0 comes first and must give Ok with an empty output.
TEST_F(InflaterFixture, OneObjectDecodesManyStreamsWithItsCachedFixedTables) {
    for (std::size_t size : {0, 1, 1000, 70'000}) {
        const Bytes data = test::TextLikeData(size);
        const Bytes compressed = test::RawDeflate(data, Opt(6, Z_FIXED));
        EXPECT_EQ(Run(compressed, data.size()).result, InflateStatus::Ok);
        EXPECT_TRUE(output == data) << size;
    }
}

// ---- Hand-made streams -----------------------------------------------------------

TEST_F(InflaterFixture, MatchOfLength258AtDistance1RepeatsOneByte) {
    // The header bits are 1 for the final block, then type 1 for the fixed codes. One literal plus
    // a match of 258 makes the 259 bytes; only one byte exists when the match starts, so the copy
    // has to read bytes it has just written.
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    w.FixedSymbol('x');
    w.FixedSymbol(285);  // length 258
    w.Code(0, 5);        // distance 1
    w.FixedSymbol(256);
    EXPECT_EQ(Run(w.Bytes(), 259).result, InflateStatus::Ok);
    EXPECT_EQ(output, Bytes(259, 'x'));
}

// Every short distance with lengths below, at and past it and past the wide
// copies' widths, each match right after another and right after a literal:
// every way a match copy may go, overlapping itself or not.
TEST_F(InflaterFixture, MatchesAtEveryShortDistanceRepeatTheBytesBehindThem) {
    BitWriter w;
    Bytes expected;
    w.Bits(1, 1);
    w.Bits(1, 2);
    // Writes the symbol and the byte it must decode to together, which keeps the stream and
    // expected in step.
    const auto literal = [&](std::uint32_t byte) {
        w.FixedSymbol(static_cast<int>(byte % 256));
        expected.push_back(static_cast<std::uint8_t>(byte));
    };
    // 251 is prime, so these 100 values all differ and a copy from a wrong offset shows. 100 bytes
    // also cover the largest distance, 70, before the first match.
    for (std::uint32_t i = 0; i < 100; ++i) literal(i * 37 % 251);
    for (std::uint32_t distance = 1; distance <= 70; ++distance) {
        for (std::uint32_t length : {3u,   7u,   8u,   9u,           15u,      16u,          17u,
                                     31u,  32u,  33u,  47u,          48u,      49u,          65u,
                                     100u, 257u, 258u, distance - 1, distance, distance + 1, 2 * distance + 1}) {
            // The lengths derived from the distance can be too short to encode: distance 1 gives
            // 0, 1, 2 and 3, of which only 3 is a match.
            if (length < 3 || length > 258) continue;
            for (int twice = 0; twice < 2; ++twice) {
                w.FixedMatch(length, distance);
                // Models the copy one byte at a time. The size grows with each push, so the source
                // index moves along and an overlapping match repeats itself: after "ab", distance
                // 2 and length 5 add "ababa".
                for (std::uint32_t i = 0; i < length; ++i) expected.push_back(expected[expected.size() - distance]);
            }
            // Ends each pair of matches with a literal, so that the next pair starts right after
            // one and the bytes behind it keep changing.
            literal(length * 7 + distance);
        }
    }
    w.FixedSymbol(256);
    EXPECT_EQ(Run(w.Bytes(), expected.size()).result, InflateStatus::Ok);
    EXPECT_TRUE(output == expected) << "sizes " << output.size() << " and " << expected.size();
}

TEST_F(InflaterFixture, StoredBlockWithWrongNlenIsCopiedAndReported) {
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(0, 2);
    // Length 5 would need the complement FA FF, but 12 34 is written. The mismatch alters only the
    // status: the five bytes are still expected in output.
    w.ByteList({5, 0, 0x12, 0x34, 'a', 'b', 'c', 'd', 'e'});
    EXPECT_EQ(Run(w.Bytes(), 5).result, InflateStatus::LengthMismatch);
    EXPECT_EQ(output, (Bytes{'a', 'b', 'c', 'd', 'e'}));
}

TEST_F(InflaterFixture, StoredBlockAfterCodedBlockGetsTheHeldBytesBack) {
    BitWriter w;
    w.Bits(0, 1);
    w.Bits(1, 2);
    w.FixedSymbol('q');
    w.FixedSymbol(256);
    w.Bits(1, 1);
    w.Bits(0, 2);
    // The bits so far are 3 + 8 + 7 for the coded block and 3 for the new header, 21 in all, so
    // the length field starts at byte 3. A decoder that has read further ahead must go back to
    // that byte, or it takes the wrong length.
    w.ByteList({2, 0, 0xFD, 0xFF, 'r', 's'});
    EXPECT_EQ(Run(w.Bytes(), 3).result, InflateStatus::Ok);
    EXPECT_EQ(output, (Bytes{'q', 'r', 's'}));
}

// A damaged stream with the status it must end in. Bytes decoded before the fault stay in output,
// unlike after a TableFault.
struct BadStream {
    const char* name;
    Bytes stream;
    InflateStatus result;
    Bytes output;  // what was decoded before the fault
};

BadStream StoredPastInput() {
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(0, 2);
    // F6 FF is the right complement of 9, so the only fault is that two of the nine bytes are
    // there. Not even those two are expected in output.
    w.ByteList({9, 0, 0xF6, 0xFF, 'a', 'b'});
    return {"StoredBlockPastTheInput", w.Bytes(), InflateStatus::DataError, {}};
}

// DEFLATE reserves block type 3. The good block before it shows that its 'k' survives the error.
BadStream BlockType3() {
    BitWriter w;
    w.Bits(0, 1);
    w.Bits(1, 2);
    w.FixedSymbol('k');
    w.FixedSymbol(256);
    w.Bits(1, 1);
    w.Bits(3, 2);
    return {"BlockType3", w.Bytes(), InflateStatus::DataError, {'k'}};
}

BadStream DistanceBeforeTheStart() {
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    w.FixedSymbol('a');
    w.FixedSymbol('b');
    w.FixedSymbol(257);  // length 3
    w.Code(2, 5);        // distance 3: one byte before the output
    w.FixedSymbol(256);
    return {"DistanceBeforeTheStart", w.Bytes(), InflateStatus::BadReference, {'a', 'b'}};
}

// The fixed code has a bit pattern for 286, but DEFLATE gives that symbol no length. Distance 1
// after it would be valid, as 'z' is already out, so the length symbol alone causes the
// BadReference.
BadStream LengthSymbol286() {
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    w.FixedSymbol('z');
    w.FixedSymbol(286);
    w.Code(0, 5);
    w.FixedSymbol(256);
    return {"LengthSymbol286", w.Bytes(), InflateStatus::BadReference, {'z'}};
}

BadStream NoFinalBlock() {
    // Empty stored blocks that never say they are the last: the input runs out.
    BitWriter w;
    for (int i = 0; i < 3; ++i) {
        w.Bits(0, 1);
        w.Bits(0, 2);
        w.ByteList({0, 0, 0xFF, 0xFF});
    }
    return {"NoFinalBlock", w.Bytes(), InflateStatus::DataError, {}};
}

// The block takes 3 + 8 + 8 = 19 bits, which leaves 5 zero bits of padding in the last byte. The
// end-of-block code is 7 zero bits, so the padding cannot pass for it.
BadStream EndOfBlockMissing() {
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    w.FixedSymbol('a');
    w.FixedSymbol('b');
    return {"EndOfBlockMissing", w.Bytes(), InflateStatus::DataError, {'a', 'b'}};
}

class InflaterBadStreams : public InflaterFixture, public ::testing::WithParamInterface<BadStream> {};

TEST_P(InflaterBadStreams, EndWithTheirResultAndTheBytesSoFar) {
    const BadStream& c = GetParam();
    // 100 is more than any of these streams decodes to, so the size limit plays no part in the
    // results.
    const InflateResult r = Run(c.stream, 100);
    EXPECT_EQ(r.result, c.result);
    EXPECT_FALSE(r.tablesFailed);
    EXPECT_EQ(output, c.output);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Hand, InflaterBadStreams,
                         ::testing::Values(StoredPastInput(), BlockType3(), DistanceBeforeTheStart(), LengthSymbol286(),
                                           NoFinalBlock(), EndOfBlockMissing(),
                                           BadStream{"EmptyInput", {}, InflateStatus::DataError, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Appends a dynamic block header with HLIT = HDIST = 0 (257 + 1 lengths); the
// code-length code gives each symbol of lengths[] (symbol, bits) its length.
void DynamicHeader(BitWriter& w, std::initializer_list<std::pair<int, int>> lengths) {
    w.Bits(1, 1);
    w.Bits(2, 2);
    w.Bits(0, 5);
    w.Bits(0, 5);
    w.Bits(15, 4);  // all 19 code-length code lengths follow
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    // Symbols not listed get length 0 and so no code. Canonical codes go by length first and then
    // by symbol, whatever order the list has; the callers work out their bit patterns from that.
    for (int s : order) {
        int bits = 0;
        for (auto [symbol, len] : lengths) {
            if (symbol == s) bits = len;
        }
        w.Bits(bits, 3);
    }
}

// A writer for a faulty dynamic block and the result it must give. codeSpaceLeft stays 0 except
// for the incomplete set.
struct TableFault {
    const char* name;
    void (*write)(BitWriter&);
    InflateStatus result;
    std::int32_t codeSpaceLeft = 0;
};

void RepeatFirst(BitWriter& w) {
    DynamicHeader(w, {{0, 1}, {16, 1}});  // 0 -> "0", 16 -> "1"
    // Symbol 16 repeats the previous length, here 3 times as its extra bits are 0, but as the
    // first symbol it has no length before it.
    w.Code(1, 1);
    w.Bits(0, 2);
}

// Symbol 18 writes 11 zeros plus the value of its 7 extra bits, so 127 gives 138. The first run
// fits in the 257 + 1 lengths and the second goes past them.
void RepeatOverrun(BitWriter& w) {
    DynamicHeader(w, {{0, 1}, {18, 1}});
    for (int i = 0; i < 2; ++i) {
        w.Code(1, 1);
        w.Bits(127, 7);  // 138 zeros each: 276 > 258
    }
}

void IncompleteDistances(BitWriter& w) {
    // Literal/length: 0..254 with 8 bits, 255 and 256 with 9 (complete);
    // distance: one code of 1 bit (half the code space left).
    DynamicHeader(w, {{8, 1}, {1, 2}, {9, 2}});  // 8 -> "0", 1 -> "10", 9 -> "11"
    // 255 codes of 8 bits and two of 9 fill the code space exactly: 255/256 + 2/512 = 1. The
    // literal/length set is therefore sound, and the fault can only come from the distance set.
    for (int i = 0; i < 255; ++i) w.Code(0, 1);
    w.Code(3, 2);
    w.Code(3, 2);
    w.Code(2, 2);
}

// A count field of 0 means four code-length lengths, those of 16, 17, 18 and 0. Only two codes of
// 1 bit can exist, so the set is already too full before any literal or distance length is read,
// and DataError is expected.
void OversubscribedCodeLengths(BitWriter& w) {
    w.Bits(1, 1);
    w.Bits(2, 2);
    w.Bits(0, 5);
    w.Bits(0, 5);
    w.Bits(0, 4);
    for (int i = 0; i < 4; ++i) w.Bits(1, 3);  // four codes of 1 bit
}

class InflaterTableFaults : public InflaterFixture, public ::testing::WithParamInterface<TableFault> {};

// Each case follows a good block that yields 'a', yet output must be empty: a table fault drops
// what was decoded before it. Comparing the whole messages vector also proves that the text is
// shown only once.
TEST_P(InflaterTableFaults, ShowTheTreeMessageOnceAndHandNothingBack) {
    const TableFault& c = GetParam();
    BitWriter w;
    w.Bits(0, 1);  // a first block decodes, so that "nothing back" shows
    w.Bits(1, 2);
    w.FixedSymbol('a');
    w.FixedSymbol(256);
    c.write(w);
    const InflateResult r = Run(w.Bytes(), 10);
    EXPECT_TRUE(r.tablesFailed);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.codeSpaceLeft, c.codeSpaceLeft);
    EXPECT_TRUE(output.empty());
    EXPECT_EQ(messages, std::vector<std::string>{"Error in tree creation (Static)"});
}

INSTANTIATE_TEST_SUITE_P(
    Hand, InflaterTableFaults,
    ::testing::Values(TableFault{"RepeatWithoutPreviousLength", RepeatFirst, InflateStatus::RepeatWithoutLength},
                      TableFault{"RepeatPastTheCount", RepeatOverrun, InflateStatus::RepeatOverrun},
                      TableFault{"IncompleteDistanceSet", IncompleteDistances, InflateStatus::IncompleteCodeSet, 1},
                      TableFault{"OversubscribedCodeLengthSet", OversubscribedCodeLengths, InflateStatus::DataError}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The most bits a symbol can take ------------------------------------------

// A code with one symbol of each length 1 to 14 and two of 15 (complete): the
// canonical code of length n < 15 is n-1 ones and a zero.
constexpr int kChainSymbols = 16;

// Gives the canonical code for a length in this chain: length 3 gives 8 - 2 = 6, binary 110.
// second picks the other code of length 15, fifteen ones, and has no meaning for shorter lengths.
std::uint32_t ChainCode(int length, bool second) { return (1u << length) - (second ? 1 : 2); }

// Every symbol of a long-code stream: literals and matches in the orders that
// take different paths through the decoder, each match with a 15-bit length
// code and 5 extra bits and a 15-bit distance code with 14 extra bits.
struct LongCodeStream {
    Bytes compressed;
    Bytes expected;
};

LongCodeStream LongestCodesBackToBack() {
    // Literal/length lengths: 'a'..'n' get 1..14 bits, end of block and
    // length symbol 284 get 15; distance lengths: 0..13 get 1..14, 30 and 31 get 15.
    std::vector<int> lit(285, 0), dist(32, 0);
    for (int i = 0; i < kChainSymbols - 2; ++i) {
        lit['a' + i] = i + 1;
        dist[i] = i + 1;
    }
    // Of two symbols with equal length the lower gets the lower code, so 256 and 30 take
    // ChainCode(15, false) and 284 and 31 take ChainCode(15, true). Distance codes 30 and 31 lie
    // beyond plain DEFLATE, which ends at distance 32,768.
    lit[256] = lit[284] = dist[30] = dist[31] = 15;

    LongCodeStream s;
    BitWriter w;
    // A stored block first, so that distances up to 64 KiB reach into the output.
    w.Bits(0, 1);
    w.Bits(0, 2);
    w.ByteList({0xFF, 0xFF, 0, 0});
    for (int i = 0; i < 0xFFFF; ++i) {
        // The pattern repeats only every 251 bytes, so a copy from a slightly wrong distance gives
        // different bytes.
        s.expected.push_back(static_cast<std::uint8_t>(i * 7 % 251));
        w.Byte(s.expected.back());
    }
    w.Bits(1, 1);
    w.Bits(2, 2);
    w.Bits(285 - 257, 5);
    w.Bits(32 - 1, 5);
    w.Bits(15, 4);  // all 19 code-length code lengths: 0..15 get 4 bits each
    // Sixteen codes of 4 bits fill the code space, and each symbol's canonical code equals its own
    // value. That is why the lengths below can be written directly as 4-bit codes.
    for (int s16 : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15}) w.Bits(s16 < 16 ? 4 : 0, 3);
    for (int len : lit) w.Code(static_cast<std::uint32_t>(len), 4);
    for (int len : dist) w.Code(static_cast<std::uint32_t>(len), 4);

    const auto literal = [&](char c) {
        const int len = lit[static_cast<unsigned char>(c)];
        w.Code(ChainCode(len, false), len);
        s.expected.push_back(static_cast<std::uint8_t>(c));
    };
    // Writes 15 + 5 + 15 + 14 = 49 bits for one match and adds the bytes it must copy to expected.
    const auto match = [&](std::uint32_t lengthExtra, std::uint32_t distanceExtra) {
        w.Code(ChainCode(15, true), 15);  // 284: 227 + 5 extra bits
        w.Bits(lengthExtra, 5);
        w.Code(ChainCode(15, true), 15);  // 31: 49153 + 14 extra bits
        w.Bits(distanceExtra, 14);
        const std::size_t distance = 49153 + distanceExtra;
        for (std::uint32_t i = 0; i < 227 + lengthExtra; ++i)
            s.expected.push_back(s.expected[s.expected.size() - distance]);
    };
    for (std::uint32_t i = 0; i < 400; ++i) {
        // At most 30, so the length reaches 227 + 30 = 257; length 258 has its own symbol, 285.
        const std::uint32_t lengthExtra = i % 31;
        // At most 16,382, so the distance is at most 49,153 + 16,382 = 65,535. That is exactly the
        // size of the stored block, so even the first match stays inside the output.
        const std::uint32_t distanceExtra = (i * 997) % 16383;
        // The literals before a match take 0, 14, 12 or 14 bits ('a' 1, 'b' 2, 'k' 11, 'n' 14), so
        // a literal run and its match together need up to 63 bits.
        switch (i % 4) {
            case 0: break;                // a match right after a match
            case 1: literal('n'); break;  // a literal of the second-level table
            case 2: literal('a'), literal('k'); break;
            case 3: literal('a'), literal('b'), literal('k'); break;
        }
        match(lengthExtra, distanceExtra);
    }
    literal('c');
    w.Code(ChainCode(15, false), 15);  // end of block
    s.compressed = w.Bytes();
    return s;
}

TEST_F(InflaterFixture, MatchesWithTheLongestCodesAndMostExtraBitsFollowEachOther) {
    const LongCodeStream s = LongestCodesBackToBack();
    const InflateResult r = Run(s.compressed, s.expected.size());
    EXPECT_EQ(r.result, InflateStatus::Ok);
    EXPECT_TRUE(output == s.expected) << "sizes " << output.size() << " and " << s.expected.size();
}

// ---- Limits ---------------------------------------------------------------------

TEST_F(InflaterFixture, OutputStopsAtTheExpectedSizePlus100) {
    // The limit is 1000 + 100 bytes. The stored block is refused whole, while coded data stops
    // after 1100 bytes and still reports Ok, so Ok alone does not show that the stream was read to
    // its end.
    const Bytes data = test::RunData(10'000);
    for (int level : {0, 6}) {
        EXPECT_EQ(Run(test::RawDeflate(data, Opt(level)), 1000).result,
                  level == 0 ? InflateStatus::DataError : InflateStatus::Ok);
        if (level == 0) {
            EXPECT_TRUE(output.empty()) << "a stored block past the output is not copied";
        } else {
            EXPECT_EQ(output, Bytes(data.begin(), data.begin() + 1100));
        }
    }
}

TEST_F(InflaterFixture, EveryTruncationEndsWithAnErrorAndAPrefixOfTheData) {
    const Bytes data = test::TextLikeData(20'000);
    for (const DeflateOptions& options :
         {Opt(0, Z_DEFAULT_STRATEGY, {5000}), Opt(6, Z_FIXED), Opt(6, Z_DEFAULT_STRATEGY, {7001})}) {
        const Bytes compressed = test::RawDeflate(data, options);
        // Stops one short of the full size, as the whole stream would rightly give Ok. ASSERT ends
        // the test at the first bad cut, where EXPECT could report thousands.
        for (std::size_t cut = 0; cut < compressed.size(); ++cut) {
            const InflateResult r = Run(Bytes(compressed.begin(), compressed.begin() + cut), data.size());
            ASSERT_NE(r.result, InflateStatus::Ok) << "cut at " << cut;
            // Must come before std::equal, which would read past the end of data if output were
            // longer.
            ASSERT_LE(output.size(), data.size());
            ASSERT_TRUE(std::equal(output.begin(), output.end(), data.begin())) << "cut at " << cut;
        }
    }
}

}  // namespace
}  // namespace installer::ui
