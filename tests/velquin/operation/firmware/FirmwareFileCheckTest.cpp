// The whole-file check before a download: which files may be sent to a boot
// loader that has erased the controller's program by the time it meets a bad line.
#include "velquin/operation/firmware/FirmwareFileCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "HexText.h"
#include "velquin/controller/ControllerTypes.h"
#include "velquin/operation/firmware/FirmwareFileNames.h"

namespace {

using firmware_test::Record;

// The address cases lie on both sides of this limit. The last valid address is 0x1FFFF, so upper
// half 0x0001 with offset 0xFFFC and four bytes just fits, while upper half 0x0002 gives 0x20000,
// the first address outside.
constexpr std::uint32_t kImage = 0x20000;  // 128 KiB of application memory
const std::string kEnd = ":00000001FF\n";
// Comes out as ":0400000001020304F2": 04 + 01 + 02 + 03 + 04 = 0x0E, and F2 brings the sum to
// 0x100.
const std::string kData = Record(0x0000, "01020304") + "\n";

struct CheckCase {
    const char* name;
    // A std::string and not a char pointer, because one row holds a zero byte that would cut a C
    // string short.
    std::string file;
    HexFileFault fault;
};

// Rows with a fault in one line still close with kEnd, so that a missing end record can't be the
// fault that is reported.
std::vector<CheckCase> CheckCases() {
    // A type 4 record gives address bits 16 and up, a type 2 record gives a value times 16: 0x1000
    // becomes 0x10000 and 0x2000 becomes 0x20000. DataOneBytePast starts at 0x1FFFD, so its fourth
    // byte falls on 0x20000. An address record past the image is a fault by itself, with no data
    // after it. AnOddDigit cuts the line end and the last checksum digit from kData.
    return {
        {"AWholeFile", kData + Record(0x0004, "0506") + "\n" + kEnd, HexFileFault::None},
        {"LowerCaseDigits", ":04000000aabbccddee\n" + kEnd, HexFileFault::None},
        {"CrEndsAndNoLastEnd", kData + ":00000001FF", HexFileFault::None},
        {"StartAddresses", Record(0, "00000100", 3) + "\n" + Record(0, "00000100", 5) + "\n" + kEnd,
         HexFileFault::None},
        {"DataUpToTheLastByte", Record(0, "0001", 4) + "\n" + Record(0xFFFC, "01020304") + "\n" + kEnd,
         HexFileFault::None},
        {"DataOneBytePast", Record(0, "0001", 4) + "\n" + Record(0xFFFD, "01020304") + "\n" + kEnd,
         HexFileFault::OutsideImage},
        {"ALinearAddressPast", Record(0, "0002", 4) + "\n" + kEnd, HexFileFault::OutsideImage},
        {"ASegmentAddressInside", Record(0, "1000", 2) + "\n" + Record(0xFFFC, "01020304") + "\n" + kEnd,
         HexFileFault::None},
        {"ASegmentAddressPast", Record(0, "2000", 2) + "\n" + kEnd, HexFileFault::OutsideImage},
        {"AnAddressRecordWithoutItsTwoBytes", Record(0, "01", 4) + "\n" + kEnd, HexFileFault::NotARecord},
        {"NoLines", "\r\n\r\n", HexFileFault::NoLines},
        {"NoEndRecord", kData + Record(0x0004, "0506") + "\n", HexFileFault::NoEndRecord},
        {"RecordsAfterTheEnd", kData + kEnd + Record(0x0004, "0506") + "\n", HexFileFault::AfterEndRecord},
        {"ACommentLine",
         kData +
             "; Gr\xF6\xDF"
             "e\n" +
             kEnd,
         HexFileFault::NotARecord},
        {"TextBeforeTheColon", "x" + kData + kEnd, HexFileFault::NotARecord},
        {"ACountBeyondTheLine", ":0800000001020304F2\n" + kEnd, HexFileFault::NotARecord},
        {"AnOddDigit", kData.substr(0, kData.size() - 2) + "\n" + kEnd, HexFileFault::NotARecord},
        {"ANonDigit", ":04000000010203G4F2\n" + kEnd, HexFileFault::NotARecord},
        {"TrailingBlanks", Record(0x0000, "01020304") + "  \n" + kEnd, HexFileFault::NotARecord},
        {"ABadChecksum", ":0400000001020304F3\n" + kEnd, HexFileFault::BadChecksum},
        {"AnUnknownType", Record(0, "00", 6) + "\n" + kEnd, HexFileFault::UnknownType},
        {"ALongLine", kData + std::string(254, '0') + "\n" + kEnd, HexFileFault::LineTooLong},
        {"AZeroByte", kData + std::string(1, '\0') + kEnd, HexFileFault::NulInLine},
    };
}

class FileCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FileCheck, FindsTheFirstFault) { EXPECT_EQ(GetParam().fault, CheckFirmwareFile(GetParam().file, kImage)); }

// The row names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Hex, FileCheck, ::testing::ValuesIn(CheckCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Two sizes exist: 256 KiB for the PCI, compact and mini types, 512 KiB for the others here, the
// unknown type included.
TEST(FirmwareImageBytes, FollowTheModelLine) {
    const struct {
        int type;
        std::uint32_t bytes;
    } cases[] = {{kTypePci, 0x40000},         {kTypeCompact, 0x40000},    {kTypeMini, 0x40000},
                 {kTypeMiniRqj, 0x40000},     {kTypePciExpress, 0x80000}, {kTypePalvex2009, 0x80000},
                 {kTypeSlideLoader, 0x80000}, {kTypeDramel, 0x80000},     {kTypeOstrel, 0x80000},
                 {kTypeUnknown, 0x80000}};
    for (const auto& c : cases) EXPECT_EQ(c.bytes, FirmwareImageBytes(c.type)) << c.type;
}

}  // namespace
