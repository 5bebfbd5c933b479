// The Trayvance parameter file: what the writer puts into it, the reader's rules as
// one table of lines, and saving and loading on disk.
#include "velquin/setup/trayvance/TrayvanceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Tests the text form of the parameter record in both directions, and its way to disk and back.
// FormatTrayvanceFile turns a record into text, and ParseTrayvanceFile turns text into a record
// plus the number of section lines found; SaveTrayvanceFile and LoadTrayvanceFile are tried on
// files in a temporary folder. The parser's rules are rows of a table, run by one parameterized
// test. Numbered() supplies a record with a different value in each parameter, so that mixed-up
// keys would show.
TrayvanceParametersRecord Numbered() {
    TrayvanceParametersRecord record{};
    // Counts get whole numbers and the rest a fraction that binary floating point holds exactly:
    // parameter 15 becomes 150, parameter 3 becomes 3.125. The round trips can therefore compare
    // with plain equality.
    for (int n = 0; n < kTrayvanceParameterCount; ++n)
        SetTrayvanceParameter(record, n, IsTrayvanceCount(n) ? n * 10 : n + 0.125);
    return record;
}

TEST(TrayvanceFileFormat, WritesTheHeaderTheParametersInOrderAndAnEmptyLine) {
    TrayvanceParametersRecord record{};
    record.Par0_Xcenter = 12.5;
    record.Par1_Ycenter = 3.0;
    // One unit in the twelfth decimal, the last that is written; 1.0 / 3.0 below ends there too,
    // while 3.0 loses its trailing zeros and its point.
    record.Par2_Xmin = -0.000000000001;
    record.Par15_Maga_Size = 25;
    record.Par18_MagnetDelay = -250;
    record.Par20_Prio_dY = 1.0 / 3.0;
    const std::string text = FormatTrayvanceFile(record);
    EXPECT_EQ(text,
              "FileVersion=1.62\r\n\r\n[TRAYVANCE]\r\n\r\n"
              "Par0_Xcenter=12.5\r\nPar1_Ycenter=3\r\nPar2_Xmin=-0.000000000001\r\nPar3_Xmax=0\r\nPar4_Ymax=0\r\n"
              "Par5_Maga_Y0=0\r\nPar6_Maga_Z0=0\r\nPar7_Maga_X0=0\r\nPar8_Maga_X1=0\r\nPar9_Maga_X2=0\r\n"
              "Par10_Maga_X3=0\r\nPar11_Vx_slow=0\r\nPar12_Maga_dY=0\r\nPar13_Maga_dZ=0\r\nPar14_Seated_dZ=0\r\n"
              "Par15_Maga_Size=25\r\nPar16_Maga_Count=0\r\nPar17_Gripper_Count=0\r\nPar18_MagnetDelay=-250\r\n"
              "Par19_Prio_dX=0\r\nPar20_Prio_dY=0.333333333333\r\n\r\n");
}

TEST(TrayvanceFileFormat, WhatIsWrittenReadsBackWithUpToTwelveDecimals) {
    TrayvanceParametersRecord record = Numbered();
    record.Par4_Ymax = -0.000000000007;
    record.Par9_Maga_X2 = 1e15;
    // The smallest 32-bit int, written as a subtraction because 2147483648 alone does not fit an
    // int.
    record.Par16_Maga_Count = -2147483647 - 1;
    const TrayvanceFileContent read = ParseTrayvanceFile(FormatTrayvanceFile(record));
    EXPECT_EQ(read.sections, 1);
    EXPECT_EQ(read.parameters, record);
}

struct LineCase {
    const char* name;
    std::string text;  // after a "[TRAYVANCE]" line unless it holds its own
    int parameter;     // the one that is checked; the others must stay 0
    double value;
};

// A row whose line must be ignored expects 0, the value an unset parameter has. The length rows
// work out as follows: "Note=" and 122 x make exactly 127 characters, so Par6 starts a new line;
// 61 zeros and "123" are 64 characters, so the 3 is lost and 12 remains; 100 spaces and 14
// characters stay below 127, and the spaces do not count towards the key's 63.
const LineCase kLineCases[] = {
    {"Plain", "Par3_Xmax=12.5\n", 3, 12.5},
    {"CrLf", "Par3_Xmax=12.5\r\n", 3, 12.5},
    {"CountRounded", "Par15_Maga_Size=4.6\n", 15, 5},
    {"DecimalComma", "Par0_Xcenter=1,5\n", 0, 1.5},
    {"SpaceAfterEquals", "Par2_Xmin= 3\n", 2, 3},
    {"LeadingSpacesDropped", "   Par2_Xmin=3\n", 2, 3},
    {"LeadingTabKept", "\tPar2_Xmin=3\n", 2, 0},
    {"KeyNotTrimmed", "Par0_Xcenter =1\n", 0, 0},
    {"KeyCaseMatters", "par0_xcenter=1\n", 0, 0},
    {"ValueEndsAtBracket", "Par0_Xcenter=7[x\n", 0, 7},
    {"NonNumericIsZero", "Par1_Ycenter=abc\n", 1, 0},
    {"EmptyValueIgnored", "Par1_Ycenter=\n", 1, 0},
    {"LaterValueWins", "Par1_Ycenter=1\nPar1_Ycenter=2\n", 1, 2},
    {"OtherSectionEndsIt", "[OTHER]\nPar1_Ycenter=2\n", 1, 0},
    {"SecondSectionCounts", "[OTHER]\n[TRAYVANCE]\nPar1_Ycenter=2\n", 1, 2},
    {"SectionAsSubstring", "x[TRAYVANCE]y\nPar1_Ycenter=2\n", 1, 2},
    {"NoLineEndAtTheEnd", "Par1_Ycenter=2", 1, 2},
    // A line over 127 characters is read as several: the rest becomes a line of its own.
    {"LongLineSplits", "Note=" + std::string(122, 'x') + "Par6_Maga_Z0=4\n", 6, 4},
    // Keys and values are cut to 63 characters.
    {"ValueCutAt63", "Par7_Maga_X0=" + std::string(61, '0') + "123\n", 7, 12},
    {"KeyCutAt63", "Par8_Maga_X1" + std::string(60, 'x') + "=1\n", 8, 0},
    {"ManyLeadingSpaces", std::string(100, ' ') + "Par8_Maga_X1=1\n", 8, 1},
};

class TrayvanceLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TrayvanceLineTest, ReadsAsTheFileRulesSay) {
    const LineCase& c = GetParam();
    const TrayvanceFileContent read = ParseTrayvanceFile("FileVersion=1.62\r\n[TRAYVANCE]\r\n" + c.text);
    // At least one, because a row may bring a section line of its own after the one put in front.
    EXPECT_GE(read.sections, 1);
    for (int n = 0; n < kTrayvanceParameterCount; ++n) {
        SCOPED_TRACE(TrayvanceParameterKey(n));
        EXPECT_DOUBLE_EQ(TrayvanceParameter(read.parameters, n), n == c.parameter ? c.value : 0.0);
    }
}

// GoogleTest builds the test names from these, so a row's name must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TrayvanceLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrayvanceFileFormat, LinesBeforeTheSectionAndTextWithoutOneAreIgnored) {
    TrayvanceFileContent read = ParseTrayvanceFile("Par3_Xmax=1\r\n[TRAYVANCE]\r\nPar4_Ymax=2\r\n");
    EXPECT_EQ(read.sections, 1);
    EXPECT_EQ(read.parameters.Par3_Xmax, 0.0);
    EXPECT_EQ(read.parameters.Par4_Ymax, 2.0);
    read = ParseTrayvanceFile("Par3_Xmax=1\r\n[ETS]\r\nPar4_Ymax=2\r\n");
    EXPECT_EQ(read.sections, 0);
    EXPECT_EQ(read.parameters, TrayvanceParametersRecord{});
}

class TrayvanceFileOnDisk : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (folder / name).string(); }
    fenlo_test::TemporaryFolder folder{"tv-file"};
};

TEST_F(TrayvanceFileOnDisk, SavedParametersLoadBack) {
    const std::string path = Path("set.tv");
    ASSERT_EQ(SaveTrayvanceFile(path, Numbered()), SaveResult::Saved);
    EXPECT_EQ(LoadTrayvanceFile(path), Numbered());
}

TEST_F(TrayvanceFileOnDisk, MissingFilesAndFilesWithoutTheSectionLoadNothing) {
    EXPECT_EQ(LoadTrayvanceFile(Path("missing.tv")), std::nullopt);
    const std::string path = Path("other.tv");
    fenlo_test::WriteFileBytes(path, "[ETS]\r\nPar0_Xcenter=1\r\n");
    EXPECT_EQ(LoadTrayvanceFile(path), std::nullopt);
}

// A directory that already holds the ".tmp" name cannot be opened as a file, so the save ends
// before it touches the old one.
TEST_F(TrayvanceFileOnDisk, AFileThatCannotBeReplacedKeepsTheOldOne) {
    const std::string path = Path("kept.tv");
    fenlo_test::WriteFileBytes(path, "old");
    fs::create_directory(path + ".tmp");  // where the new file would be written first
    EXPECT_EQ(SaveTrayvanceFile(path, Numbered()), SaveResult::CannotCreate);
    EXPECT_EQ(fenlo_test::ReadFileBytes(path), "old");
}

}  // namespace
