// Trigger, snapshot and home settings, the axis count and value commands.
#include "TransferFixture.h"

#include <algorithm>

#include "velquin/settings/ReadAxisCount.h"
#include "velquin/settings/SendValueCommand.h"
#include "velquin/settings/SnapshotTransfer.h"
#include "velquin/settings/TriggerSettings.h"
#include "velquin/settings/TriggerTransfer.h"

namespace transfer_test {
namespace {

// Results differ between the functions tested here. The Read and Send functions for trigger and
// snapshot settings return 1 for success and 0 for failure, while SendValueCommand returns 0 for
// an accepted command and ReadAxisCount returns the count itself. SetUp connects a controller with
// both features, and replies or rejections are then overridden per command.
class TriggerSnapshotTest : public TransferFixture {};

TEST_F(TriggerSnapshotTest, AReplyWithTwoNumbersIsRejected) {
    TriggerSettings.TriggerFreq = 1234.0;
    // The reply starts with a usable number, yet the second one makes it invalid as a whole: the
    // record keeps 1234 and does not take 2500.
    controller->OverrideReply("?trigf", "2500 1");
    EXPECT_EQ(ReadTriggerSettings(), 0);
    EXPECT_EQ(TriggerSettings.TriggerFreq, 1234.0);
}

TEST_F(TriggerSnapshotTest, TriggerCommandsAsTheControllerReadsThem) {
    const struct {
        int axis;
        double distance;
        const char* axisLine;
        const char* distanceLine;
    } cases[] = {
        {0, 12.5, "!triga", "!trigd 12.5"},
        {2, 3.0, "!triga y", "!trigd 3"},
        {4, 0.125, "!triga a", "!trigd 0.125"},
    };
    // TriggerAxis counts one higher than the index of the axis records: 2 is sent as y and 4 as a,
    // while 0 gives the bare command without a letter. The log is cleared per case so that a line
    // from an earlier round cannot satisfy the check.
    for (const auto& c : cases) {
        controller->ClearCommandLog();
        TriggerSettings.TriggerAxis = c.axis;
        TriggerSettings.TriggerDistance = c.distance;
        EXPECT_EQ(SendTriggerSettings(0, nullptr), 1) << c.axis;
        EXPECT_TRUE(ReceivedLine(c.axisLine)) << c.axis;
        EXPECT_TRUE(ReceivedLine(c.distanceLine)) << c.axis;
    }
}

TEST_F(TriggerSnapshotTest, AnAxisNumberBeyondTheTableIsNotSent) {
    TriggerSettings.TriggerAxis = 9;
    CErrorProtocol* list = CErrorProtocol::Open(nullptr);
    EXPECT_EQ(SendTriggerCommands(list), 1);
    // The number 9 has no axis letter, so an entry in the list takes the place of the command.
    EXPECT_EQ(list->Lines(), std::vector<std::string>{"TriggerAxis value"});
    CErrorProtocol::Close(list, 0, "");
    const auto log = Received();
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("!triga", 0) == 0; }));
}

TEST_F(TriggerSnapshotTest, SavingNeedsEverySettingAcceptedAndAnAnswer) {
    EXPECT_EQ(SendTriggerSettings(1, nullptr), 1);
    EXPECT_TRUE(ReceivedLine("!save"));
    controller->RejectCommand("!save", 4);
    EXPECT_EQ(SendTriggerSettings(1, nullptr), 0);
    EXPECT_EQ(SendSnapshotSettings(1, nullptr), 0);
    // The "!save" lines of the calls above must go, since the last check is that a rejected
    // "!trigm" keeps "!save" from being sent.
    controller->ClearCommandLog();
    controller->RejectCommand("!trigm", 5);
    EXPECT_EQ(SendTriggerSettings(1, nullptr), 0);
    EXPECT_FALSE(ReceivedLine("!save"));
}

TEST_F(TriggerSnapshotTest, APartialHomeReplyFillsTheLeadingAxes) {
    // The 9.0 marks what the reply does not touch: two numbers fill the first two entries, the
    // other two keep their value, and the read still succeeds.
    for (double& p : SnapshotSettings.Prehome) p = 9.0;
    controller->OverrideReply("?prehome", "1.5 2.5");
    EXPECT_EQ(ReadSnapshotSettings(), 1);
    const double expected[] = {1.5, 2.5, 9.0, 9.0};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), SnapshotSettings.Prehome));
}

TEST_F(TriggerSnapshotTest, TheSnapshotIsSwitchedBackOnAlsoAfterAFailure) {
    controller->SetNumber("sns", 0, 1);
    controller->RejectCommand("!snsf", 5);
    EXPECT_EQ(SendSnapshotSettings(0, nullptr), 0);
    const auto log = Received();
    ASSERT_GE(log.size(), 3u);
    // Switching off comes before the settings and switching on is the last line, although "!snsf"
    // was rejected in between.
    EXPECT_EQ(log[1], "!sns 0");
    EXPECT_EQ(log.back(), "!sns 1");
    EXPECT_EQ(controller->Number("sns"), 1);
}

TEST_F(TriggerSnapshotTest, WithoutTheFeaturesNothingIsExchanged) {
    Profile withoutFeatures = kRecentWithCards;
    // Clearing both bits turns 0x32800 into 0x30000. The upper bits stay because Connect checks
    // that the I/O cards it finds match the profile. Without the features, reading and sending
    // report success and exchange nothing.
    withoutFeatures.features &= ~(0x2000 | 0x800);
    Connect(withoutFeatures);
    EXPECT_EQ(ReadTriggerSettings(), 1);
    EXPECT_EQ(SendTriggerSettings(1, nullptr), 1);
    EXPECT_EQ(ReadSnapshotSettings(), 1);
    EXPECT_EQ(SendSnapshotSettings(1, nullptr), 1);
    EXPECT_TRUE(Received().empty());
}

TEST_F(TriggerSnapshotTest, AxisCountFromTheDetectionWord) {
    const struct {
        const char* reply;  // null: no answer
        int flags;
        int count;
    } cases[] = {{"67", 67, 4}, {"112", 112, 0}, {"33", 33, 2}, {nullptr, 0, 0}};
    // The count is in the bits above the low four: 67 = 4 * 16 + 3 gives 4 and 33 = 2 * 16 + 1
    // gives 2. In 112 = 7 * 16 the 7 is not accepted as a count and gives 0.
    for (const auto& c : cases) {
        controller->OverrideReply("?det", c.reply ? std::optional<std::string>(c.reply) : std::nullopt);
        if (!c.reply) controller->RejectCommand("?det", 4);
        // Starts at -1 so that the 0 expected without an answer must have been written by
        // ReadAxisCount.
        int flags = -1;
        EXPECT_EQ(ReadAxisCount(&flags), c.count) << (c.reply ? c.reply : "none");
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(TriggerSnapshotTest, ValueCommandsKeepTheirDecimalsWithoutTrailingZeros) {
    EXPECT_EQ(SendValueCommand(0.5, "!vel x", 12), 0);
    EXPECT_EQ(SendValueCommand(100.0, "!vel y", 6), 0);
    EXPECT_EQ(SendValueCommand(0.0000041234, "!encperiod z", 16), 0);
    // Zeros are dropped behind the decimal point but not before it, so 100.0 stays "100", and a
    // very small value is written out without an exponent.
    const std::vector<std::string> expected{"!vel x 0.5", "!vel y 100", "!encperiod z 0.0000041234"};
    EXPECT_EQ(Received(), expected);
}

}  // namespace
}  // namespace transfer_test
