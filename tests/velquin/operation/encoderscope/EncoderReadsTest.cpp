// The worker's encoder reads against the simulated controller: the full first read,
// the cyclic read with and without Fast Osc, and the noise measurement.
#include "EncoderFixture.h"
#include "velquin/operation/encoderscope/EncoderReads.h"

namespace operation_test {
namespace {

// Runs the worker's read commands one by one and checks what they post to the page, as the
// fixture's window procedure records it, and what they ask the controller. SetUp stops the page's
// own activity so that only these commands post, then gives channel 0 a signal with known values.
// Both records are cleared last, so nothing from the preparation is counted.
class EncoderReadsTest : public EncoderFixture {
protected:
    void SetUp() override {
        EncoderFixture::SetUp();
        EncoderScopePage.StopActivity();  // only the reads a test starts
        fenlo::sim::EncoderSignal x;
        x.amplitude = 0.6;
        x.sine_offset = 500;
        x.cosine_offset = -800;
        x.cosine_gain = 1.25;
        controller->SetEncoderSignal(0, x);
        Posted().clear();
        NewCommands();
    }
    LPARAM Value(UINT message, int channel) const {
        // The first matching post wins. If there is none, the test is marked failed but runs on
        // with 0.
        for (const PostedValue& p : Posted())
            if (p.message == message && p.channel == static_cast<WPARAM>(channel)) return p.value;
        ADD_FAILURE() << "nothing posted";
        return 0;
    }
    bool Asked(const std::string& line) {
        // Unlike NewCommands this leaves the log as it is, so several lines can be looked up in
        // turn.
        const std::vector<std::string> log = controller->CommandLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

TEST_F(EncoderReadsTest, TheFullReadPostsOffsetsGainsSamplesAndRefreshesTheConfiguration) {
    // Since the connection the controller's encoder interface became an MR one
    // (three axes, the same features) and it was left unconfigured.
    ASSERT_EQ(ControllerState.EncoderKind, 1);
    // Both values must differ from those expected at the end, 0 and 2, or the refresh could not be
    // seen.
    ASSERT_EQ(ControllerState.EncoderConfig, 1);
    // Added to the features are 3 << 4 = 48 for the three axes and 2 for the new encoder kind.
    controller->OverrideReply("?det", std::to_string(config.features | (3 << 4) | 2));
    controller->SetValue("configencoder", "0");
    RunCommand(TM_READ_ENCODER_INFO, 0, 99);
    EXPECT_EQ(Value(UM_ENC_SINE_OFFSET, 0), 500);
    EXPECT_EQ(Value(UM_ENC_COSINE_OFFSET, 0), -800);
    // Gains are posted in thousandths: 1.25 becomes 1250, and the untouched channel 1 posts 1000.
    EXPECT_EQ(Value(UM_ENC_SIGNAL_AMPLITUDE, 0), 1250);
    EXPECT_EQ(Value(UM_ENC_SIGNAL_AMPLITUDE, 1), 1000);
    EXPECT_EQ(Count(UM_ENC_SINE), 3);
    EXPECT_EQ(Count(UM_ENC_COSINE), 3);
    EXPECT_EQ(Count(UM_ENC_AMPLITUDE), 0);
    EXPECT_FALSE(Asked("?encamp")) << "the full read takes no amplitudes";
    EXPECT_EQ(ControllerState.EncoderConfig, 0);
    EXPECT_EQ(ControllerState.EncoderKind, 2);
}

TEST_F(EncoderReadsTest, TheCyclicReadPostsTheLiveValuesAndWithFastOscOnlyAmplitudesAndSamples) {
    struct Case {
        const char* name;
        bool fastOsc;
        int errors;  // UM_ENC_ERROR posts
        int counts;  // UM_ENC_HW_COUNT posts
    };
    // With Fast Osc, errors, counts and both status values are not posted at all, while amplitudes
    // and samples still are.
    const Case cases[] = {{"normal", false, 3, 3}, {"Fast Osc", true, 0, 0}};
    controller->SetEncoderError(1, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncoderScopePage.CheckDlgButton(Ids(0).fastOscBox, c.fastOsc ? BST_CHECKED : BST_UNCHECKED);
        Posted().clear();
        RunCommand(TM_READ_ENCODER_INFO, 0, 0);
        // The amplitude 0.6 is posted as percent, with room for the signal's jitter.
        EXPECT_NEAR(Value(UM_ENC_AMPLITUDE, 0), 60, 2);
        EXPECT_EQ(Count(UM_ENC_COSINE), 3);
        EXPECT_EQ(Count(UM_ENC_ERROR), c.errors);
        EXPECT_EQ(Count(UM_ENC_HW_COUNT), c.counts);
        EXPECT_EQ(Count(UM_ENC_REF_STATUS), c.counts);
        EXPECT_EQ(Count(UM_ENC_NAS_STATUS), c.counts);
        if (!c.fastOsc) {
            EXPECT_EQ(Value(UM_ENC_ERROR, 1), '1');
        }
    }
}

TEST_F(EncoderReadsTest, TheNoiseMeasurementReportsTheCheckedChannelsAfterAtLeastOneSecond) {
    EncoderScopePage.CheckDlgButton(Ids(1).noiseBox, BST_CHECKED);
    // Time passes only through the worker's sleeps, so the limits measure its waiting and not the
    // speed of the machine.
    const std::int64_t start = win32::NowMillis();
    RunCommand(TM_READ_OSCILLATION);
    EXPECT_GE(win32::NowMillis() - start, 1000);
    EXPECT_LE(win32::NowMillis() - start, 6500);
    ASSERT_EQ(Count(UM_ENC_OSCILLATION), 1) << "channel 1 only";
    EXPECT_EQ(Posted().back().channel, 1u);
    EXPECT_GT(Posted().back().value, 0) << "the simulated signals jitter by a few counts";
    EXPECT_LT(Posted().back().value, 10);
    EXPECT_EQ(ControllerState.Busy, 0);
}

TEST_F(EncoderReadsTest, TheNoiseMeasurementEndsAtOnceWithoutACheckedBox) {
    RunCommand(TM_READ_OSCILLATION);
    EXPECT_EQ(Count(UM_ENC_OSCILLATION), 0);
    // Nothing is measured, so this command must not have gone out either.
    EXPECT_FALSE(Asked("mrt1"));
}

}  // namespace
}  // namespace operation_test
