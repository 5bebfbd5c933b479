// Features from "?det" and "?configencoder", and the offline set.

#include <string>

#include "LinkedController.h"
#include "velquin/controller/ControllerFeatures.h"
#include "velquin/controller/ControllerTypes.h"

namespace detect_test {
namespace {

// A number too long for an int reads as the nearest one: the reply never wraps
// round into another configuration.
TEST(EncoderConfigFromReply, LeadingWholeNumberClampedToTheIntRange) {
    // Leading blanks and tabs are skipped, one sign is accepted, and reading stops at the first
    // character that is not a digit: "2.9" gives 2. In "+-5" the second sign stands where a digit
    // must, so the value is 0. The lowest int is written as -2147483647 - 1 because 2147483648
    // does not fit an int before the minus applies.
    const struct {
        const char* reply;
        int value;
    } cases[] = {{"1", 1},
                 {" \t-3 enc", -3},
                 {"+7\r", 7},
                 {"+-5", 0},
                 {"", 0},
                 {"x1", 0},
                 {"2.9", 2},
                 {"2147483647", 2147483647},
                 {"2147483648", 2147483647},
                 {"99999999999999999999999", 2147483647},
                 {"-2147483648", -2147483647 - 1},
                 {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(c.value, EncoderConfigFromReply(c.reply)) << c.reply;
}

// The axis count 3 and the encoder configuration 5 are passed straight through. Trigger and
// snapshot keep the value of their bit, 0x2000 and 0x800, instead of becoming 1. The encoder kind
// comes from the low bits: 0x41 gives 1 and 0x48 gives 8, and with kind 8 the encoder type becomes
// 1.
TEST(FeaturesFromDet, BitsAndTheIoCardThresholds) {
    struct Case {
        int det;
        int type;
        double firmware;
        int encoderKind, trigger, snapshot, encoderType, io1, multiIo;
    };
    // Both card bits at once: 0x10000 for Io1Card and 0x20000 for MultiIoCard.
    const int cards = 0x30000;
    // For kTypePciExpress each card has its own lowest firmware, and the rows stand right at both
    // limits: Io1Card is 0 at 1.569978 and 1 at 1.569979, MultiIoCard is 0 at 1.5768 and 1 at
    // 1.5769. Between them, as at 1.5768, only the first card counts although both bits are set.
    // For kTypeCompact the bits give neither card, even at 1.6.
    const Case cases[] = {
        {0x2800 | 0x41, kTypePciExpress, 1.6, 1, 0x2000, 0x800, 0, 0, 0},
        {0x48, kTypePci, 1.6, 8, 0, 0, 1, 0, 0},
        {cards, kTypePciExpress, 1.5769, 0, 0, 0, 0, 1, 1},
        {cards, kTypePciExpress, 1.5768, 0, 0, 0, 0, 1, 0},
        {cards, kTypePciExpress, 1.569979, 0, 0, 0, 0, 1, 0},
        {cards, kTypePciExpress, 1.569978, 0, 0, 0, 0, 0, 0},
        {cards, kTypePalvex2009, 1.6, 0, 0, 0, 0, 1, 1},
        {cards, kTypeSlideLoader, 1.6, 0, 0, 0, 0, 1, 1},
        {cards, kTypeCompact, 1.6, 0, 0, 0, 0, 0, 0},
        {0x10000, kTypePciExpress, 1.6, 0, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.det) + " type " + std::to_string(c.type) + " fw " + std::to_string(c.firmware));
        const ControllerFeatures f = FeaturesFromDet(3, c.det, 5, c.type, c.firmware);
        EXPECT_EQ(3, f.AxisCount);
        EXPECT_EQ(5, f.EncoderConfig);
        EXPECT_EQ(c.encoderKind, f.EncoderKind);
        EXPECT_EQ(c.trigger, f.TriggerFeature);
        EXPECT_EQ(c.snapshot, f.SnapshotFeature);
        EXPECT_EQ(c.encoderType, f.EncoderType);
        EXPECT_EQ(c.io1, f.Io1Card);
        EXPECT_EQ(c.multiIo, f.MultiIoCard);
    }
}

// Nothing in this program connects: Connected keeps its start value.
TEST(ApplyOfflineState, AFullyEquippedControllerWithoutConnecting) {
    // Both start away from the expected 4 and 15, so the checks below show that the call writes
    // them.
    ControllerState.AxisCount = 2;
    ControllerState.EtsPresentMask = 0;
    ApplyOfflineState();
    EXPECT_EQ(4, ControllerState.AxisCount);
    EXPECT_EQ(8, ControllerState.EncoderKind);
    // The offline set stores a plain 1 here, while a "?det" value leaves 0x2000 or 0x800; only
    // zero against non-zero means the same in both.
    EXPECT_EQ(1, ControllerState.TriggerFeature);
    EXPECT_EQ(1, ControllerState.SnapshotFeature);
    EXPECT_EQ(1, ControllerState.Io1Card);
    EXPECT_EQ(1, ControllerState.MultiIoCard);
    EXPECT_EQ(1, ControllerState.EncoderConfig);
    EXPECT_EQ(1, ControllerState.EncoderType);
    EXPECT_DOUBLE_EQ(9.99, ControllerState.FirmwareVersion);
    EXPECT_EQ(15, ControllerState.EtsPresentMask);
    EXPECT_EQ(kTypeSlideLoader, ControllerState.ControllerType);
    EXPECT_EQ(0, ControllerState.ConfigZOnly);
    EXPECT_EQ(0, ControllerState.Connected);
}

class ConfigureFeaturesTest : public LinkedController {
protected:
    // Stands in for the settings transfer's "?det" read.
    AxisCountReader Det(int count, int det) {
        // The lambda holds its own copies of count and det, as it is called after Det has
        // returned. It reaches the read counter through this, so the fixture must outlive it. The
        // flags go out through the pointer and the axis count is the return value.
        return [=, this](int* flags) {
            ++detReads_;
            *flags = det;
            return count;
        };
    }
    int detReads_ = 0;
};

TEST_F(ConfigureFeaturesTest, ReadsTheEncoderConfigurationAndTheDetValue) {
    fenlo::sim::ControllerConfig config;
    config.encoder_kind = 2;
    Connect(config);
    ControllerState.ControllerType = kTypePciExpress;
    ControllerState.FirmwareVersion = 1.6;
    // 0x12822 contains 0x10000, 0x2000, 0x800 and a low digit of 2, which give Io1Card, the
    // trigger, the snapshot and encoder kind 2. Bit 0x20000 is missing, so MultiIoCard is 0
    // although firmware 1.6 would allow it.
    ConfigureFeatures(link, false, Det(2, 0x12822));
    EXPECT_EQ(1, detReads_);
    EXPECT_EQ(2, ControllerState.AxisCount);
    EXPECT_EQ(2, ControllerState.EncoderKind);
    EXPECT_EQ(1, ControllerState.EncoderConfig);  // what "?configencoder" answered
    EXPECT_EQ(0x2000, ControllerState.TriggerFeature);
    EXPECT_EQ(0x800, ControllerState.SnapshotFeature);
    EXPECT_EQ(1, ControllerState.Io1Card);
    EXPECT_EQ(0, ControllerState.MultiIoCard);
}

TEST_F(ConfigureFeaturesTest, ASilentControllerGivesNoEncoderConfiguration) {
    Connect("FENLO-PCIE", 1.6)->SetSilent(true);
    // The old 7 shows that a missing answer is stored as 0 and does not leave the previous
    // configuration in place.
    ControllerState.EncoderConfig = 7;
    EXPECT_EQ(0, QueryEncoderConfig(link));
    ConfigureFeatures(link, false, Det(4, 0));
    EXPECT_EQ(0, ControllerState.EncoderConfig);
}

// The reader would offer two axes and 0x32800, with trigger, snapshot and both card bits, and type
// and firmware would allow the cards. None of it may show: the axis count goes from 2 to the
// default 4, the trigger from 1 to 0, and the empty command log proves that "?configencoder" was
// not sent either.
TEST_F(ConfigureFeaturesTest, TheBootLoaderIsNotAskedAnything) {
    Connect("FENLO-PCIE", 1.6);
    ControllerState.ControllerType = kTypePciExpress;
    ControllerState.FirmwareVersion = 1.6;
    ControllerState.AxisCount = 2;
    ControllerState.TriggerFeature = 1;
    ConfigureFeatures(link, true, Det(2, 0x32800));
    EXPECT_EQ(0, detReads_);
    EXPECT_TRUE(controller->CommandLog().empty());
    EXPECT_EQ(4, ControllerState.AxisCount);
    EXPECT_EQ(0, ControllerState.TriggerFeature);
    EXPECT_EQ(0, ControllerState.Io1Card);
    EXPECT_EQ(0, ControllerState.EncoderConfig);
}

}  // namespace
}  // namespace detect_test
