// Reading a HEX file's text into the firmware image: which pairs join, what
// passes unchanged, line ends, and the files that are refused.
#include "velquin/operation/firmware/FirmwareImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HexText.h"

namespace {

using firmware_test::Record;

// One HEX text and what the reader must make of it. A refused file expects no image text and a
// pair count of 0.
struct ImageCase {
    const char* name;
    std::string file;
    ImageResult result;
    std::string image;  // when loaded
    // Counts the groups of up to two lines taken together, whether or not their records were
    // joined; a single last line is a group too.
    int pairs;
};

// kB starts at 0x0004, right where the four bytes of kA end, which is what lets the two join.
const std::string kA = Record(0x0000, "01020304");  // the example records
const std::string kB = Record(0x0004, "05060708");
// Count 04 + 04 = 08 at the address of kA, with a new checksum: 08 plus the bytes 01 to 08 (0x24)
// is 0x2C, and D4 brings it to 0x100.
const std::string kJoined = ":080000000102030405060708D4";

// Hex text of count successive byte values starting at first. The mask wraps values above 0xFF, so
// each byte stays two digits and fits the buffer with its terminator.
std::string Bytes(int count, int first = 0) {
    std::string hex;
    char digits[3];
    for (int i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", (first + i) & 0xff);
        hex += digits;
    }
    return hex;
}

// Each pair ends in "\r\r" in the image. A joined pair is one record before that; an unjoined pair
// keeps both lines, with a single "\r" between them.
std::vector<ImageCase> ImageCases() {
    // Starts at 0x0008, where kB ends, yet the expected images keep it apart from kJoined: a
    // record that was already joined takes no third line.
    const std::string c = Record(0x0008, "090A");
    // The rows that stay unjoined mostly miss one condition each. The address record row has
    // adjoining addresses, but its first record is type 4; 0xFFFC plus four bytes would run on to
    // 0x10000, not back to 0x0000; 61 + 61 = 122 bytes join, 62 + 62 = 124 don't. Lines that can't
    // be parsed are passed on as they are, so this reader refuses only over-long lines, zero bytes
    // and files without lines. A refusal drops the good lines read before it as well.
    return {
        {"JoinsTheExample", ":0400000001020304F2\r\n:0400040005060708DE\r\n", ImageResult::Loaded, kJoined + "\r\r", 1},
        {"KeepsAGap", kA + "\n" + Record(0x0010, "05060708") + "\n", ImageResult::Loaded,
         kA + "\r" + Record(0x0010, "05060708") + "\r\r", 1},
        {"NeverJoinsAnAddressRecord", Record(0x0000, "0000", 4) + "\n" + Record(0x0002, "0102") + "\n",
         ImageResult::Loaded, Record(0x0000, "0000", 4) + "\r" + Record(0x0002, "0102") + "\r\r", 1},
        {"NeverJoinsAcross64KiB", Record(0xFFFC, "01020304") + "\n" + Record(0x0000, "0506") + "\n",
         ImageResult::Loaded, Record(0xFFFC, "01020304") + "\r" + Record(0x0000, "0506") + "\r\r", 1},
        {"PassesLowerCaseUnchanged", ":04000000aabbccdd0c\n" + kB + "\n", ImageResult::Loaded,
         ":04000000aabbccdd0c\r" + kB + "\r\r", 1},
        {"SendsAnOddLastLineAsAPairOfOne", kA + "\n" + kB + "\n" + c + "\n", ImageResult::Loaded,
         kJoined + "\r\r" + c + "\r\r", 2},
        {"KeepsALastLineWithoutEnd", kA + "\r\n" + kB + "\r\n" + c, ImageResult::Loaded, kJoined + "\r\r" + c + "\r\r",
         2},
        {"TakesCrLfEnds", kA + "\r\n" + kB + "\r\n" + c + "\r\n", ImageResult::Loaded, kJoined + "\r\r" + c + "\r\r",
         2},
        {"TakesLfEnds", kA + "\n" + kB + "\n" + c + "\n", ImageResult::Loaded, kJoined + "\r\r" + c + "\r\r", 2},
        {"TakesCrEnds", kA + "\r" + kB + "\r" + c + "\r", ImageResult::Loaded, kJoined + "\r\r" + c + "\r\r", 2},
        {"SkipsEmptyLinesAndReadsOn", kA + "\r\n\r\n\r\n" + kB + "\n\n\n\n" + c + "\n\r\n", ImageResult::Loaded,
         kJoined + "\r\r" + c + "\r\r", 2},
        {"NeverJoinsABadChecksum", ":0400000001020304F3\n" + kB + "\n", ImageResult::Loaded,
         ":0400000001020304F3\r" + kB + "\r\r", 1},
        {"NeverJoinsACountBeyondTheLine", ":0800000001020304F2\n" + kB + "\n", ImageResult::Loaded,
         ":0800000001020304F2\r" + kB + "\r\r", 1},
        {"NeverJoinsTrailingCharacters", kA + "00\n" + kB + "\n", ImageResult::Loaded, kA + "00\r" + kB + "\r\r", 1},
        {"PassesUnparsableLines", "hello\n" + kB + "\n", ImageResult::Loaded, "hello\r" + kB + "\r\r", 1},
        {"Joins122Bytes", Record(0x0100, Bytes(61)) + "\n" + Record(0x013D, Bytes(61, 61)) + "\n", ImageResult::Loaded,
         Record(0x0100, Bytes(122)) + "\r\r", 1},
        {"NeverJoins124Bytes", Record(0x0100, Bytes(62)) + "\n" + Record(0x013E, Bytes(62, 62)) + "\n",
         ImageResult::Loaded, Record(0x0100, Bytes(62)) + "\r" + Record(0x013E, Bytes(62, 62)) + "\r\r", 1},
        {"TakesA253CharacterLine", std::string(253, 'x') + "\n", ImageResult::Loaded, std::string(253, 'x') + "\r\r",
         1},
        {"RefusesA254CharacterLine", kA + "\n" + std::string(254, 'x') + "\n" + kB, ImageResult::LineTooLong, "", 0},
        {"RefusesAZeroByte", kA + "\n" + kB + std::string(1, '\0') + "\n", ImageResult::NulInLine, "", 0},
        {"RefusesAnEmptyFile", "", ImageResult::NoLines, "", 0},
        {"RefusesLineEndsOnly", "\r\n\n\r\r\n", ImageResult::NoLines, "", 0},
    };
}

class ImageReading : public ::testing::TestWithParam<ImageCase> {};

// All three fields are compared for refused files too, so a partly built image or count left
// behind would fail.
TEST_P(ImageReading, GivesTheImageAndPairCount) {
    const ImageCase& c = GetParam();
    const FirmwareImageText image = MergeHexRecords(c.file);
    EXPECT_EQ(c.result, image.result);
    EXPECT_EQ(c.image, image.text);
    EXPECT_EQ(c.pairs, image.pairs);
}

INSTANTIATE_TEST_SUITE_P(Hex, ImageReading, ::testing::ValuesIn(ImageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads exactly the given number of digits from the start: "0A0" with 2 gives 0x0A and the rest is
// ignored. Too few digits, a sign or a lower-case letter give -1, which no valid field can be.
TEST(HexFields, OnlyUpperCaseDigitsCount) {
    const struct {
        const char* text;
        int digits;
        int value;
    } cases[] = {{"1F", 2, 0x1F}, {"FFFF", 4, 0xFFFF}, {"0A0", 2, 0x0A}, {"1f", 2, -1},
                 {"1", 2, -1},    {"", 2, -1},         {"12G4", 4, -1},  {"-1", 2, -1}};
    for (const auto& c : cases) EXPECT_EQ(c.value, ParseHexDigits(c.text, c.digits)) << c.text;
}

// The return value is the record type, or -1 when the header can't be read.
TEST(HexFields, ARecordHeaderFromTheFirstColon) {
    HexRecord record;
    EXPECT_EQ(0, ParseHexRecord("xy:10012000AA", record));
    // The fields are first address, last address, byte count, type and the index of the colon:
    // 0x0120 + 0x10 - 1 = 0x012F, and "xy" puts the colon at 2. Only one data byte follows, so the
    // count isn't held against the line's length here. The parentheses keep the macro from
    // splitting the braces at their commas.
    EXPECT_EQ((HexRecord{0x0120, 0x012F, 0x10, 0, 2}), (record));
    EXPECT_EQ(4, ParseHexRecord(":020000040001F9", record));
    EXPECT_EQ(-1, ParseHexRecord(":1001200", record));  // the type is cut off
    // The record still held the values of the call before, so this shows that a failed parse
    // resets it.
    EXPECT_EQ((HexRecord{}), (record));
    EXPECT_EQ(-1, ParseHexRecord("10012000", record));  // no ':'
}

}  // namespace
