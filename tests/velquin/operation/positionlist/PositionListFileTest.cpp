/*
 * Checks the conversion between position list text and rows in both directions, first on strings
 * alone and then through files in a temporary folder. ParsePositionRows turns text into rows of
 * four numbers, and FormatPositionRows turns cells of text into lines of fixed-width fields. The
 * disk tests join the two: SavePositionRows writes a list and LoadPositionRows reads it back. Two
 * failure tests put an obstacle at the target path plus ".tmp", where the save creates its
 * temporary file, and then check that the earlier file is unchanged.
 */
#include "velquin/operation/positionlist/PositionListFile.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Unit code 1 on all four axes, which the writer prints with four decimals.
constexpr std::array<int, 4> kAllMicrometres = {1, 1, 1, 1};

class TempFolder : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (folder / name).string(); }
    static std::string Contents(const std::string& path) { return fenlo_test::ReadFileBytes(path); }
    static void Write(const std::string& path, const std::string& text) { fenlo_test::WriteFileBytes(path, text); }

    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    fenlo_test::TemporaryFolder folder{"fpl"};
};

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<PositionRow> rows;
};

// Cases print by name.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadRows : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRows, LinesBecomeRows) { EXPECT_EQ(ParsePositionRows(GetParam().text), GetParam().rows); }

// "1 2" and 124 blanks fill exactly 127 characters, so "3 4" begins at the 128th. A longer limit
// would let the 3 into the first row, and reading the rest as a line of its own would add a row
// {3, 4, 0, 0}.
const std::string k200 = "1 2" + std::string(124, ' ') + "3 4" + std::string(70, ' ');  // 127 + 73 characters

// A row needs a number at the start of its line: "x 1" gives none, while "3 inf" keeps its 3 and
// fills up with zeros.
INSTANTIATE_TEST_SUITE_P(
    PositionListFile, ReadRows,
    ::testing::Values(ReadCase{"FourNumbers", "1 2 3 4\r\n", {{1, 2, 3, 4}}},
                      ReadCase{"ThreeGiveAZero", "1.5 -2 3\n", {{1.5, -2, 3, 0}}},
                      ReadCase{"TwoGiveZAndAZero", "1 2", {{1, 2, 0, 0}}},
                      ReadCase{"OneGivesTheRestZero", "  7\n", {{7, 0, 0, 0}}},
                      ReadCase{"FurtherNumbersIgnored", "1 2 3 4 5 6\n", {{1, 2, 3, 4}}},
                      ReadCase{"LettersAndBlankLinesAreSkipped", "abc\n\n   \r\nx 1\n2\n", {{2, 0, 0, 0}}},
                      ReadCase{"ACommaEndsTheScan", "1,5 2\n", {{1, 0, 0, 0}}},
                      ReadCase{"TabsAndSignsAndExponents", "\t+1e1\t-2.5E-1 .5\n", {{10, -0.25, 0.5, 0}}},
                      ReadCase{"NoBlankNeededBeforeASign", "1-2\n", {{1, -2, 0, 0}}},
                      ReadCase{"NonFiniteEndsTheScan", "inf 1\nnan\n3 inf\n", {{3, 0, 0, 0}}},
                      ReadCase{"TheWholeWriterLine", "    1.5000    -2.2500 \r\n", {{1.5, -2.25, 0, 0}}},
                      // The first 127 characters are a line; the rest is dropped.
                      ReadCase{"AnOverlongLineCountsOnce", k200 + "\n4\n", {{1, 2, 0, 0}, {4, 0, 0, 0}}},
                      ReadCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The unit of an axis picks its field: 10 characters with four decimals or 12 with six, each
// followed by a blank. Only the first axisCount cells are written.
TEST(PositionListFile, WriterFieldsFollowTheAxesUnits) {
    const PositionCells row = {"1.5", "-2.25", "3", "4"};
    struct Case {
        int axisCount;
        std::array<int, 4> units;
        const char* line;
    } cases[] = {
        {2, kAllMicrometres, "    1.5000    -2.2500 \r\n"},
        {3, {2, 0, 8, 1}, "    1.500000    -2.2500     3.0000 \r\n"},  // mm, µsteps, mil
        {4, {3, 4, 5, 9}, "    1.500000    -2.250000     3.000000     4.000000 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axisCount);
        EXPECT_EQ(FormatPositionRows({&row, 1}, c.axisCount, c.units), c.line);
    }
}

// Cells are read more freely than file lines: a decimal comma counts here, but ends the scan in a
// file. Text after the number is ignored, so "-0,25x" gives -0.25, and a cell without a number
// gives 0.
TEST(PositionListFile, CellsAreReadAsNumbersWithADecimalComma) {
    const PositionCells rows[] = {{"", "abc", "1,5", "-0,25x"}, {"  2", "1e3", "-", "+.5"}};
    EXPECT_EQ(FormatPositionRows(rows, 4, kAllMicrometres),
              "    0.0000     0.0000     1.5000    -0.2500 \r\n"
              "    2.0000  1000.0000     0.0000     0.5000 \r\n");
    EXPECT_EQ(FormatPositionRows({}, 4, kAllMicrometres), "");
}

// Values are rounded to six decimals, then lose trailing zeros and a bare point. The case 100
// guards the zeros before the point.
TEST(PositionListFile, CellTextTrimsZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{1.5, "1.5"}, {2.0, "2"}, {0.0, "0"}, {-0.125, "-0.125"}, {1.23456789, "1.234568"}, {100, "100"}};
    for (const auto& c : cases) EXPECT_EQ(CellText(c.value), c.text);
    EXPECT_EQ(CellValue("1,5"), 1.5);
    EXPECT_EQ(CellValue(std::string(127, ' ') + "5"), 0.0);  // beyond what a cell holds
}

// Only a dot in the last path component counts as an extension, so the one in "/a.b" does not. An
// existing extension stays as typed.
TEST(PositionListFile, TheListExtensionIsAddedOnlyWithoutOne) {
    EXPECT_EQ(WithListExtension("/a/list"), "/a/list.fpl");
    EXPECT_EQ(WithListExtension("/a.b/list"), "/a.b/list.fpl");
    EXPECT_EQ(WithListExtension("/a/list.txt"), "/a/list.txt");
    EXPECT_EQ(WithListExtension("/a/list.FPL"), "/a/list.FPL");
}

using PositionListFileOnDisk = TempFolder;

// Three axes are saved, so the fourth cells, "9" and "3", are dropped and load back as 0.
TEST_F(PositionListFileOnDisk, SavedRowsLoadBack) {
    const PositionCells rows[] = {{"1.5", "-2.25", "0", "9"}, {"1,25", "", "x", "3"}};
    const std::string path = Path("list.fpl");
    ASSERT_EQ(SavePositionRows(path, rows, 3, {2, 2, 1, 1}), SaveResult::Saved);
    EXPECT_EQ(Contents(path),
              "    1.500000    -2.250000     0.0000 \r\n"
              "    1.250000     0.000000     0.0000 \r\n");
    const PositionListRead read = LoadPositionRows(path);
    EXPECT_EQ(read.status, WholeFileRead::Read);
    EXPECT_EQ(read.rows, (std::vector<PositionRow>{{1.5, -2.25, 0, 0}, {1.25, 0, 0, 0}}));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(PositionListFileOnDisk, AFileThatCannotBeOpenedGivesNothing) {
    EXPECT_EQ(LoadPositionRows(Path("missing.fpl")).status, WholeFileRead::CannotOpen);
    EXPECT_EQ(LoadPositionRows(folder.Path().string()).status, WholeFileRead::CannotOpen);  // a folder
}

TEST_F(PositionListFileOnDisk, AFileThatCannotBeCreatedKeepsTheOldOne) {
    const std::string path = Path("list.fpl");
    Write(path, "1 2\r\n");
    const PositionCells row = {"5", "6", "7", "8"};
    // A folder where the temporary file would go: nothing can be created there.
    fs::create_directory(path + ".tmp");
    EXPECT_EQ(SavePositionRows(path, {&row, 1}, 2, kAllMicrometres), SaveResult::CannotCreate);
    EXPECT_EQ(Contents(path), "1 2\r\n");
    EXPECT_EQ(SavePositionRows(Path("nowhere/list.fpl"), {&row, 1}, 2, kAllMicrometres), SaveResult::CannotCreate);
}

// Opening /dev/full succeeds but writing to it fails, which leads to WriteFailed and not to
// CannotCreate.
TEST_F(PositionListFileOnDisk, AFullDiskKeepsTheOldFile) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The temporary file beside the target is a link to the always-full device.
    const std::string path = Path("list.fpl");
    Write(path, "1 2\r\n");
    fs::create_symlink("/dev/full", path + ".tmp");
    const PositionCells row = {"5", "6", "7", "8"};
    EXPECT_EQ(SavePositionRows(path, {&row, 1}, 2, kAllMicrometres), SaveResult::WriteFailed);
    EXPECT_EQ(Contents(path), "1 2\r\n");
}

}  // namespace
