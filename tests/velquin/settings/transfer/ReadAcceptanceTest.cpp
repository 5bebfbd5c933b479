// Which replies a read takes: wrong value counts, values out of range and bad bit
// strings are rejected, listed with their texts and counted; the field keeps its value.
#include "TransferFixture.h"

#include <optional>

#include "velquin/texts/TextTables.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ReadAllSettings.h"

namespace transfer_test {
namespace {

// One row is a reply forced onto a single query and what the read must make of it. The kept
// predicates capture nothing and look at the global settings tables, so they give the state at the
// moment they are called, after the read.
struct ReadCase {
    const char* query;  // the line the controller answers with reply
    const char* reply;
    // Null also flips the expected result: the read then has to return 1 with an empty list
    // instead of 0 with exactly this line.
    const char* line;            // the protocol line; null: none
    // Rows that return true compare no field. The ZwAxis row expects 'z' although the test stores
    // 'y' first, so a listed reply does not in every row go with an untouched field.
    std::function<bool()> kept;  // the field still holds its value from before
};

class ReadAcceptanceTest : public TransferFixture, public ::testing::WithParamInterface<ReadCase> {};

// The fields must be set before the read, because accepted replies overwrite them. One query then
// gets the row's reply while the others keep the controller's own answers, so at most one line can
// be expected.
TEST_P(ReadAcceptanceTest, RejectedRepliesAreListedAndCounted) {
    const ReadCase& c = GetParam();
    AxisSettingsTable[0].Active = 0;  // differs from everything the controller holds
    AxisSettingsTable[1].Dimension = 5;
    AxisSettingsTable[2].LimitSw0Active = 0;
    AxisSettingsTable[3].AccelFunc = 2;
    IoCardSettings.IoCard1Typ = 0x2A;
    HdiSettings.ZwAxis = 'y';
    Io1Settings.AdigOutVal = 5;
    AxisSettingsTable[1].ControllerFactor = 7.5;
    controller->OverrideReply(c.query, c.reply);
    // Both ends of the range count: 0 to 3 covers X, Y, Z and A, and the rows address all four.
    const int result = ReadAllSettings(0, 3, 0);
    std::string caption;
    const auto lines = ShownProtocol(SyncTexts[4], &caption);
    if (c.line) {
        EXPECT_EQ(result, 0);
        // Comparing the whole vector makes an additional line fail the test just as a missing or
        // differently worded one does.
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        // The caption is the list's title with the count appended, in the singular for one entry.
        EXPECT_EQ(caption, std::string(SyncTexts[4]) + ": 1 error");
    } else {
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(lines.empty());
    }
    EXPECT_TRUE(c.kept());
}

// The rows separate wrong counts from wrong values: for ?dim y, "2 3" is one value too many, while
// "10" is a single value out of range. For ?digintyp a wrong character ("01x011") and a short
// string ("0101") give the same text. Names come from the position, Case0 to Case17, so a row
// inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReadAcceptanceTest,
    ::testing::Values(
        ReadCase{"?axis x", "2", "Axis X: Axis value", [] { return AxisSettingsTable[0].Active == 0; }},
        ReadCase{"?axis x", "1 1", "Axis X: Axis number of arguments", [] { return AxisSettingsTable[0].Active == 0; }},
        ReadCase{"?dim y", "2 3", "Axis Y: Dimensions number of arguments",
                 [] { return AxisSettingsTable[1].Dimension == 5; }},
        ReadCase{"?dim y", "10", "Axis Y: Dimensions value", [] { return AxisSettingsTable[1].Dimension == 5; }},
        ReadCase{"?swact z", "1 1", "Axis Z: SwAct number of arguments",
                 [] { return AxisSettingsTable[2].LimitSw0Active == 0; }},
        ReadCase{"?swact z", "1 x 1", "Axis Z: SwAct number of arguments",
                 [] { return AxisSettingsTable[2].LimitSw0Active == 0; }},
        ReadCase{"?accelfunc a", "-1", "Axis A: AccelFunc value", [] { return AxisSettingsTable[3].AccelFunc == 2; }},
        ReadCase{"?maxcur x", "11", "Axis X: MaxCur value", [] { return AxisSettingsTable[0].MaxCurrent == -1.0; }},
        ReadCase{"?ctrff y", "1.5", "Axis Y: Ctrff number of arguments",
                 [] { return AxisSettingsTable[1].ControllerFactor == 7.5; }},
        ReadCase{"?accel x 8", "0.1 0.2", "Accel read error", [] { return true; }},
        ReadCase{"?digintyp", "01x011", "DigInTyp read error", [] { return IoCardSettings.IoCard1Typ == 0x2A; }},
        ReadCase{"?digintyp", "0101", "DigInTyp read error", [] { return IoCardSettings.IoCard1Typ == 0x2A; }},
        ReadCase{"?hdimode", "0101", "HdiMode read error", [] { return true; }},
        ReadCase{"?adigout", "010", "AdigOut number of arguments", [] { return Io1Settings.AdigOutVal == 5; }},
        ReadCase{"?adigout", "01010", "AdigOut number of arguments", [] { return Io1Settings.AdigOutVal == 5; }},
        ReadCase{"?zwaxis", " z", "ZwAxis number of arguments", [] { return HdiSettings.ZwAxis == 'z'; }},
        ReadCase{"?refdir", "1 0", "RefDir insufficient arguments",
                 [] { return AxisSettingsTable[0].EncoderRefDir == 1; }},
        // Too few encoder types for the range change nothing and are not listed.
        ReadCase{"?enctype", "1 2", nullptr, [] { return AxisSettingsTable[0].EncType == 0; }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Kept apart from the parameterized class because these tests use TEST_F and have no ReadCase to
// fetch.
class ReadAllSettingsTest : public TransferFixture {};

TEST_F(ReadAllSettingsTest, RefusesWithoutExchangeOutsideTheAxisRange) {
    // The pairs are a first axis after the last, a first below 0, and a last beyond index 3.
    // Naming std::pair in the first element lets the other two be written as bare braces.
    for (const auto& [first, last] : {std::pair{1, 0}, {-1, 2}, {0, 4}}) {
        EXPECT_EQ(ReadAllSettings(first, last, 0), 0);
        EXPECT_TRUE(Received().empty()) << first << " " << last;
    }
    // The range 0 to 3 is a valid one, so here only the missing connection can make the read
    // refuse.
    StartNotConnected();
    EXPECT_EQ(ReadAllSettings(0, 3, 0), 0);
    EXPECT_TRUE(Received().empty());
}

// The expected order shows that the read goes query by query and not axis by axis: both axes are
// listed for ?axis before either is listed for ?calbspeed.
TEST_F(ReadAllSettingsTest, AReadWithSeveralFailuresCountsEachAndTheCaptionSaysErrors) {
    controller->OverrideReply("?axis x", "2");
    controller->OverrideReply("?axis y", "-2");
    // A missing reply is listed as "read error", unlike the replies above, which arrive and fail
    // as "value".
    controller->RejectCommand("?calbspeed", 4);  // no reply: each axis times out
    EXPECT_EQ(ReadAllSettings(0, 1, 0), 0);
    std::string caption;
    const auto lines = ShownProtocol(SyncTexts[4], &caption);
    const std::vector<std::string> expected{"Axis X: Axis value", "Axis Y: Axis value", "Axis X: CalBSpeed read error",
                                            "Axis Y: CalBSpeed read error"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(caption, std::string(SyncTexts[4]) + ": 4 errors");
}

TEST_F(ReadAllSettingsTest, WithoutTheSettingNoListIsShown) {
    // The setting only suppresses the list. The rejected reply still makes the read return 0.
    ProgramSettings.ShowErrorProtocol = 0;
    controller->OverrideReply("?axis x", "2");
    EXPECT_EQ(ReadAllSettings(0, 3, 0), 0);
    EXPECT_TRUE(ShownProtocol(SyncTexts[4]).empty());
}

// With 12 decimals the period arrives as 0.000004 and the digits 1234567891 behind it are lost.
// The second query asks for 16, and the comparison fails if the first, rounded answer is the one
// stored.
TEST_F(ReadAllSettingsTest, SmallEncoderPeriodsAreAskedAgainWithMoreDecimals) {
    controller->OverrideReply("?encperiod x 12", "0.000004000000");
    controller->OverrideReply("?encperiod x 16", "0.0000041234567891");
    EXPECT_EQ(ReadAllSettings(0, 0, 0), 1);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].EncoderPeriod, 0.0000041234567891);
}

// A warning has the same effect as an error: the read returns 0 and the caption counts it as "1
// error", although the reply itself was a readable number.
TEST_F(ReadAllSettingsTest, ALowBackSpeedIsAWarningThatCounts) {
    AxisSettingsTable[0].Gear = 1.0;
    AxisSettingsTable[0].Pitch = 1.0;
    controller->SetNumber("calbspeed", 0, 0.05);
    EXPECT_EQ(ReadAllSettings(0, 0, 0), 0);
    std::string caption;
    EXPECT_EQ(ShownProtocol(SyncTexts[4], &caption), std::vector<std::string>{"Warning - Low CalibBackSpeed X value"});
    EXPECT_EQ(caption, std::string(SyncTexts[4]) + ": 1 error");
}

TEST_F(ReadAllSettingsTest, ATypeOneControllerIsNotAskedWhatItCannotAnswer) {
    Connect(kOldTypeOne);
    // These three start with values other than those expected at the end. Since ?swtyp, ?secvel
    // and ?zwaxis must not be sent, the final 1, 10.0 and 'z' cannot be answers to them.
    AxisSettingsTable[0].LimitSw0Type = 0;
    AxisSettingsTable[0].SecVel = 3.0;
    HdiSettings.ZwAxis = 'a';
    for (int a = 0; a < kAxisCount; ++a) controller->SetNumber("calbspeed", a, 5);  // no low-speed warning
    EXPECT_EQ(ReadAllSettings(0, 3, 0), 1) << ::testing::PrintToString(ShownProtocol(SyncTexts[4]));
    // Searching backwards from position 0 can only match at the start of the line, so this is a
    // prefix test: "?swtyp x" would be caught as well as a bare "?swtyp".
    for (const std::string& line : Received())
        for (const char* absent : {"?swtyp", "?swdir", "?calrequired", "?calmode", "?motorsteps", "?accelfunc",
                                   "?enctype", "?encttl", "?secvel", "?hwfactor", "?zwaxis", "?backlash"})
            EXPECT_NE(line.rfind(absent, 0), 0u) << line;
    EXPECT_EQ(AxisSettingsTable[0].LimitSw0Type, 1);
    EXPECT_EQ(AxisSettingsTable[0].SecVel, 10.0);
    EXPECT_EQ(HdiSettings.ZwAxis, 'z');
}

TEST_F(ReadAllSettingsTest, TheShownTransferLampsAndPagesAreReached) {
    std::vector<int> lamps;
    std::vector<std::pair<int, int>> shown;
    TransferHooks hooks;
    // The hooks hold references to the two local vectors and are therefore only usable while this
    // test body runs.
    hooks.setConnectionLamp = [&](int bitmap) { lamps.push_back(bitmap); };
    hooks.showReadSettings = [&](int first, int last) { shown.emplace_back(first, last); };
    SetTransferHooks(hooks);
    EXPECT_EQ(ReadAllSettings(1, 2, 0), 1);
    // The exact sequence matters: one change to the transfer lamp, then one back to idle. A read
    // that left the lamp on transfer would fail here.
    EXPECT_EQ(lamps, (std::vector<int>{kLampTransferBitmap, kLampIdleBitmap}));
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 2}}));
}

}  // namespace
}  // namespace transfer_test
