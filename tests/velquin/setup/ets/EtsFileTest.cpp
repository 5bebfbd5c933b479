// The ETS parameter set file: its layout, the round trip of everything it carries
// (content bits 15 to 17 among them), the reader's line rules and the files on disk.
#include "velquin/setup/ets/EtsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Holds the records of all axes by value, so copying a Slot takes a full snapshot that a test can
// compare with later.
struct Slot {
    EtsStageData stage[kAxisCount]{};
    EtsOptionData option[kAxisCount]{};
    int use[kAxisCount]{};
    int writeUserData = 0;

    // Hands out access to this slot's own arrays, not copies. Reading fills them and even writing
    // can change them, so the Slot must outlive the returned object.
    EtsSlotRecords Records() { return {stage, option, use, &writeUserData}; }
};

// Every field of every record different.
Slot Filled() {
    constexpr double kPeriods[] = {0.0001, 0.0002, 0.0005, 0.004};
    Slot s;
    for (int a = 0; a < kAxisCount; ++a) {
        EtsStageData& r = s.stage[a];
        // The values follow the order of the struct's fields, which is not the order of the keys
        // in the file. The content bits come to 0x3BFF9D, with bit 15 set on purpose for the tests
        // that move it. The encoder type a % 3 runs 0, 1, 2, 0 over the axes.
        r = {1,           0x3B7F9Du | 0x8000u,
             200u + a,    1.5 + a,
             0.01,        2,
             0.8,         1.25,
             123.456789,  2.5,
             1,           1,
             0,           1,
             0,           1,
             1,           1,
             0,           0,
             1,           a % 3,
             kPeriods[a], 15,
             2.5,         -0.125,
             1,           100.75};
        EtsOptionData& o = s.option[a];
        // Three sets of velocity, acceleration and control values, followed by the single
        // settings. The file groups them by key instead, so Vel0, Vel1 and Vel2 are 25.5, 10 and
        // 30 for X.
        o = {25.5 + a, 0.5,   1.5, 0.001, 100, 10,  0.2, 1.5, 0.002, 200, 30, 0.6,
             1.7,      0.003, 50,  1,     3,   0.2, 14,  1.4, 0.5,   25,  20, 2};
    }
    // X and Z use their options and Y does not, so one slot covers both a written and a skipped
    // option block.
    s.use[0] = s.use[2] = 1;
    s.writeUserData = 1;
    return s;
}

// Splits at CR LF. A text that ends in a line break gives no empty line after it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        // With no line break left, end is npos and the length becomes huge. The substr call limits
        // it to the rest of the text, and the next line then ends the loop.
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

TEST(EtsFileText, LayoutKeyOrderAndNumberFormats) {
    Slot s = Filled();
    const std::vector<std::string> lines = Lines(EtsFileText(s.Records(), false));
    // Forty lines take in the head, the whole block of X and the first three lines of Y, so the
    // blank line between two axes is checked too.
    const std::vector<std::string> head(lines.begin(), lines.begin() + 40);
    const std::vector<std::string> expected = {"FileVersion=1.62",
                                               "",
                                               "[ETS]",
                                               "WriteUserData=1",
                                               "",
                                               "CurrentAxis=X",
                                               "Apply=1",
                                               "AssignBits=0xff9d",
                                               "AssignBitsExt=0x003b",
                                               "MotorSteps=200",
                                               "MotorTable=15",
                                               "PitchDefault=1.5",
                                               "PitchTolerance=0.01",
                                               "GearDefault=2",
                                               "CurDefault=0.8",
                                               "CurMax=1.25",
                                               "VelMax=123.456789",
                                               "AccelMax=2.5",
                                               "AxisDir=1",
                                               "Sw0Type=1",
                                               "Sw0Active=1",
                                               "Sw0Polarity=0",
                                               "SwRefType=0",
                                               "SwRefActive=0",
                                               "SwRefPolarity=1",
                                               "SwEndType=0",
                                               "SwEndActive=1",
                                               "SwEndPolarity=1",
                                               "SwDirection=1",
                                               "EncTTL=0",
                                               "EncType=0",
                                               "EncPeriod=0.0001",
                                               "BackLash=2.5",
                                               "AngleCorr=-0.125",
                                               "HdiDir=1",
                                               "AxLen=100.75",
                                               "",
                                               "CurrentAxis=Y",
                                               "Apply=1",
                                               "AssignBits=0xff9d"};
    EXPECT_EQ(head, expected);
    const std::string text = EtsFileText(s.Records(), false);
    // The find covers the section head, the use flags and the first keys in one string, so their
    // order and the blank line between them are fixed as well.
    EXPECT_NE(text.find("\r\n[ETS_OPTION1]\r\nUse=0\r\nUseX=1\r\nUseY=0\r\nUseZ=1\r\n\r\nCurrentAxis=X\r\nVel0=25.5\r\n"
                        "Vel1=10\r\nVel2=30\r\nAccel0=0.5\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("CtrD0=100\r\nCtrD1=200\r\nCtrD2=50\r\nHwStartup=1\r\nAxisMode=3\r\nVelAccel=0.2\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("CurrentAxis=Y\r\nVel0"), std::string::npos) << "UseY is clear";
    // Vel0 is 25.5 plus the axis index, so 27.5 proves that the block holds the values of Z, index
    // 2.
    EXPECT_NE(text.find("CurrentAxis=Z\r\nVel0=27.5"), std::string::npos);
    EXPECT_EQ(text.find("CurrentAxis=A\r\nVel0"), std::string::npos) << "A has no option block";
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

TEST(EtsFileText, ContentBit15MovesToBit16InTheRecordAboveFirmware1_402) {
    Slot s = Filled();
    // Called for its effect on the record alone; the text is not needed here.
    EtsFileText(s.Records(), false);
    EXPECT_EQ(s.stage[0].AssignBits, 0x3B7F9Du | 0x8000u) << "up to 1.402 bit 15 stays";
    const std::string text = EtsFileText(s.Records(), true);
    // Writing changes the caller's record. From 0x3BFF9D bit 15 is cleared, leaving 0x3B7F9D, and
    // bit 16 was set already, so the words in the file are 7f9d and 003b.
    EXPECT_EQ(s.stage[0].AssignBits, 0x3B7F9Du | 0x10000u);
    EXPECT_NE(text.find("AssignBits=0x7f9d\r\nAssignBitsExt=0x003b"), std::string::npos);
}

TEST(EtsFileText, WrittenAndReadBackIntoFreshRecordsGivesTheSameSlot) {
    for (bool extended : {false, true}) {
        Slot s = Filled();
        // In the extended form bit 15 moves onto bit 16, which is set already, so 0x38000 becomes
        // 0x30000. Otherwise the value comes back unchanged.
        s.stage[1].AssignBits = 0x38000;  // bits 15 to 17
        s.stage[2].EncType = 1;
        // Written out in full this would take 71 digits, more than the 63 characters the reader
        // keeps of a value.
        s.stage[3].PitchDefault = 1e70;  // too long for a fixed-point field
        const std::string text = EtsFileText(s.Records(), extended);
        Slot back;
        // The result is the number of sections read: here the stage section and the option
        // section.
        EXPECT_EQ(ReadEtsText(text, back.Records()), 2);
        // The slot s is compared as it stands after writing, with bit 15 already moved in the
        // extended form, so the two must agree in both rounds.
        for (int a = 0; a < kAxisCount; ++a) EXPECT_EQ(back.stage[a], s.stage[a]) << "axis " << a;
        EXPECT_EQ(back.option[0], s.option[0]);
        EXPECT_EQ(back.option[2], s.option[2]);
        EXPECT_EQ(back.option[1], EtsOptionData{}) << "not used, not written";
        EXPECT_EQ(back.use[0], 1);
        EXPECT_EQ(back.use[1], 0);
        EXPECT_EQ(back.use[2], 1);
        EXPECT_EQ(back.writeUserData, 1);
        EXPECT_EQ(back.stage[1].AssignBits, extended ? 0x30000u : 0x38000u);
    }
}

TEST(EtsFileText, RealsWithMoreThanTwelveDecimalsGoOutRoundedAndThenStay) {
    Slot s = Filled();
    // Twelve decimals are kept: this goes out as 25.511111111111, and the 1e-13 on the next line
    // falls below the last place and becomes 0.
    s.option[0].Vel0 = 25.5111111111111111;
    s.stage[0].PitchDefault = 0.0000000000001;
    const std::string text = EtsFileText(s.Records(), false);
    EXPECT_NE(text.find("\r\nVel0=25.511111111111\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nPitchDefault=0\r\n"), std::string::npos) << text;
    Slot back;
    ReadEtsText(text, back.Records());
    EXPECT_EQ(back.option[0].Vel0, 25.511111111111);
    EXPECT_EQ(back.stage[0].PitchDefault, 0.0);
    // Writing the values read back gives the same text, so the rounding happens once and repeated
    // saving does not let the numbers drift.
    EXPECT_EQ(EtsFileText(back.Records(), false), text);
}

struct Quirk {
    const char* name;
    std::string file;
    double pitchX;  // PitchDefault of X afterwards (the record starts at 9)
};

// Each case feeds a small text to the reader and looks at one number, the default pitch of X.
class EtsReaderQuirks : public testing::TestWithParam<Quirk> {};

TEST_P(EtsReaderQuirks, AsTheFileFormatReadsThem) {
    Slot s;
    // None of the files contains a 9 as its pitch, so a 9 afterwards means that the line was
    // ignored.
    for (EtsStageData& r : s.stage) r.PitchDefault = 9;
    ReadEtsText(GetParam().file, s.Records());
    EXPECT_DOUBLE_EQ(s.stage[0].PitchDefault, GetParam().pitchX);
}

// The long line is x= and 125 letters, exactly 127 characters, so PitchDefault=4 starts a line of
// its own. The long value has 62 zeros and then 12; cut at 63 characters it ends in 1, which gives
// 1 and not 12. The NUL is added as a separate character, because a string built from a plain
// literal would stop at it. What follows it is dropped, leaving 6 and not 67.
INSTANTIATE_TEST_SUITE_P(
    Lines, EtsReaderQuirks,
    testing::Values(
        Quirk{"Plain", "[ETS]\r\nCurrentAxis=X\r\nPitchDefault=2.5\r\n", 2.5},
        Quirk{"LineFeedsOnly", "[ETS]\nCurrentAxis=X\nPitchDefault=2.5\n", 2.5},
        Quirk{"LowerCaseAxisIgnoresTheBlock", "[ETS]\nCurrentAxis=x\nPitchDefault=2.5\n", 9},
        Quirk{"BlankBeforeEqualsIsAnotherKey", "[ETS]\nCurrentAxis=X\nPitchDefault =2.5\n", 9},
        Quirk{"BlanksAroundTheLineAndAfterEquals", "[ETS]\n  CurrentAxis=  X\n   PitchDefault=   2.5  \n", 2.5},
        Quirk{"DecimalComma", "[ETS]\nCurrentAxis=X\nPitchDefault=0,5\n", 0.5},
        Quirk{"BracketEndsTheValue", "[ETS]\nCurrentAxis=X\nPitchDefault=3[4\n", 3},
        Quirk{"KeyBeforeAnySection", "CurrentAxis=X\nPitchDefault=2.5\n", 9},
        Quirk{"OtherSectionEndsTheBlock", "[ETS]\nCurrentAxis=X\n[Other]\nPitchDefault=2.5\n", 9},
        Quirk{"ALineOver127CharactersGoesOnAsTheNext",
              "[ETS]\nCurrentAxis=X\nx=" + std::string(125, 'y') + "PitchDefault=4\n", 4},
        Quirk{"AValueIsCutAt63Characters", "[ETS]\nCurrentAxis=X\nPitchDefault=" + std::string(62, '0') + "12\n", 1},
        Quirk{"ANulEndsItsLine", std::string("[ETS]\nCurrentAxis=X\nPitchDefault=6") + '\0' + "7\n", 6}),
    [](const testing::TestParamInfo<Quirk>& info) { return info.param.name; });

TEST(EtsFileReader, ANewSectionForgetsTheAxisAndNothingIsResetFirst) {
    Slot s = Filled();
    const EtsStageData y = s.stage[1];
    // VelMax=8 comes after the second section head and before any axis is named, so it goes
    // nowhere: X keeps 7 and Z its old value. The result is 2 because a repeated section counts
    // again.
    EXPECT_EQ(
        ReadEtsText("[ETS]\nCurrentAxis=X\nVelMax=7\n[ETS]\nVelMax=8\nCurrentAxis=Z\nGearDefault=3\n", s.Records()), 2);
    EXPECT_EQ(s.stage[0].VelMax, 7);
    EXPECT_EQ(s.stage[2].GearDefault, 3);
    // Y is not named in the text, so its record must come through exactly as it was.
    EXPECT_EQ(s.stage[1], y);
    EXPECT_EQ(s.stage[2].VelMax, 123.456789);
}

TEST(EtsFileReader, UseEncTtlAndTheOptionBlockOfA) {
    Slot s = Filled();
    s.use[2] = 1;
    s.stage[0].EncType = 2;
    s.stage[1].EncType = 1;
    // EncTTL=1 sets type 1, and EncTTL=0 takes back nothing but a type 1. Use=1 without the single
    // flags turns X and Y on and Z off. The reader accepts an option block for A although the
    // writer makes none, and it ignores the stage key AssignBits inside it.
    ReadEtsText(
        "[ETS]\nCurrentAxis=X\nEncTTL=0\nCurrentAxis=Y\nEncTTL=0\nCurrentAxis=Z\nEncTTL=1\n"
        "[ETS_OPTION1]\nUse=1\nCurrentAxis=A\nJoyVel=12\nAssignBits=0x1\n",
        s.Records());
    EXPECT_EQ(s.stage[0].EncType, 2) << "EncTTL 0 leaves a type other than 1";
    EXPECT_EQ(s.stage[1].EncType, 0);
    EXPECT_EQ(s.stage[2].EncType, 1);
    EXPECT_EQ(s.use[0], 1);
    EXPECT_EQ(s.use[1], 1);
    EXPECT_EQ(s.use[2], 0) << "Use alone clears UseZ";
    EXPECT_EQ(s.option[3].JoyVel, 12);
    EXPECT_EQ(s.stage[3].AssignBits, 0x3B7F9Du | 0x8000u) << "stage keys are no option keys";
}

TEST(EtsFileReader, HexContentWordsWithOrWithoutPrefix) {
    Slot s;
    ReadEtsText("[ETS]\nCurrentAxis=Y\nAssignBits=ff\nAssignBitsExt=0x0003\nCurrentAxis=Z\nAssignBits=zz\n",
                s.Records());
    // The second word goes into the upper half: 0x0003 shifted by 16 bits plus 0xff gives 0x300FF.
    // Both words are read as hex, with or without the 0x.
    EXPECT_EQ(s.stage[1].AssignBits, 0x300FFu);
    EXPECT_EQ(s.stage[2].AssignBits, 0u);
}

// Gives each test its own directory, named after the test, so that two of them cannot meet in the
// same files.
class EtsFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("etsfile-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that broke off may have left, since TearDown did not get to it then.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string Read(const std::filesystem::path& path) {
        // Binary mode keeps the CR LF pairs, so the later comparison is byte for byte.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::filesystem::path dir;
};

TEST_F(EtsFileOnDisk, WrittenReadBackAndAFailedWriteKeepsTheOldFile) {
    Slot s = Filled();
    const std::string path = (dir / "stage.ets").string();
    ASSERT_EQ(WriteEtsFile(path, s.Records(), false), FileWriteResult::Written);
    Slot back;
    EXPECT_EQ(ReadEtsFile(path, back.Records()), EtsFileResult::Done);
    EXPECT_EQ(back.stage[3], s.stage[3]);

    const std::string old = Read(path);
    // The writer fills a temporary file beside the target first. A directory of that name blocks
    // it, and the target must then stay untouched.
    std::filesystem::create_directory(path + ".tmp");  // the temporary file cannot be made
    // Makes the new contents differ from the old, so the comparison below would notice if the file
    // had been overwritten after all.
    s.stage[0].VelMax = 1;
    EXPECT_EQ(WriteEtsFile(path, s.Records(), false), FileWriteResult::Failed);
    EXPECT_EQ(Read(path), old);
}

TEST_F(EtsFileOnDisk, MissingLargeAndSectionlessFilesChangeNothing) {
    Slot s = Filled();
    const Slot before = s;
    EXPECT_EQ(ReadEtsFile((dir / "none.ets").string(), s.Records()), EtsFileResult::CannotOpen);
    const std::filesystem::path large = dir / "large.ets";
    // A valid block comes first, so a reader that applied lines before checking the size would set
    // VelMax to 1. The line feeds alone reach the limit and the block takes the file past it. The
    // unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(large) << "[ETS]\nCurrentAxis=X\nVelMax=1\n" << std::string(kMaxEtsFileBytes, '\n');
    EXPECT_EQ(ReadEtsFile(large.string(), s.Records()), EtsFileResult::TooLarge);
    const std::filesystem::path plain = dir / "plain.ets";
    std::ofstream(plain) << "CurrentAxis=X\nVelMax=1\n";
    EXPECT_EQ(ReadEtsFile(plain.string(), s.Records()), EtsFileResult::NoSection);
    // One comparison after all three reads is enough, because none of them may touch a record.
    for (int a = 0; a < kAxisCount; ++a) EXPECT_EQ(s.stage[a], before.stage[a]);
}

}  // namespace
