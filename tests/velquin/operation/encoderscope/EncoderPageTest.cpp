// The encoder signal page driven as a user does: values of absent channels, the
// stored samples, the jog buttons and their release rules, the error reset, traces
// cleared by click and key, and STOP.
#include "EncoderFixture.h"

#include "velquin/settings/AxisSettings.h"

#include "win32/ScreenDamage.h"
#include "velquin/operation/encoderscope/EncoderReads.h"

namespace operation_test {
namespace {

// Plays both partners of the encoder page: Send posts values as the worker does, while clicks and
// keys stand for the user. Results are read from the controls, from the samples in ChannelData and
// from the lines the controller received. Reading those lines also empties the log, so each
// expectation covers only what was sent since the last one, and SetUp empties it once to drop what
// connecting and showing the page sent.
class EncoderPageTest : public EncoderFixture {
protected:
    using EncoderFixture::EncoderFixture;
    void SetUp() override {
        EncoderFixture::SetUp();
        NewCommands();
    }
    void Send(UINT message, int channel, LPARAM value) {
        EncoderScopePage.PostMessage(message, static_cast<WPARAM>(channel), value);
        win32test::Pump();
    }
    // The "!speed" and "!encerr" lines the page sent since the last call.
    std::vector<std::string> PageCommands() {
        std::vector<std::string> sent;
        // The worker's reads may put other lines into the log at any time, so only the two kinds
        // of command under test are kept. The others are lost, since NewCommands has already
        // emptied the log.
        for (const std::string& line : NewCommands())
            if (line.rfind("!speed", 0) == 0 || line.rfind("!encerr", 0) == 0) sent.push_back(line);
        return sent;
    }
    // A click on the page where the control lies.
    void ClickOver(int id) {
        RECT r{};
        GetWindowRect(Box(id), &r);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ScreenToClient(EncoderScopePage.m_hWnd, &p);
        // The message goes to the page and not to the control, with the control's centre turned
        // into page coordinates; the page has to find out by position which field was hit.
        EncoderScopePage.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        win32test::Pump();
    }
    using Strings = std::vector<std::string>;
};

// A stage at rest gives samples that differ by the noise only: each lands on the
// pixel of the one before, so the plots stay as they are and the screen redraws
// only the values that changed, all below the plots.
TEST_F(EncoderPageTest, SamplesOfAStageAtRestRedrawNoPlot) {
    RunCommand(TM_READ_ENCODER_INFO, 0, 99);
    for (int tick = 0; tick < 3; ++tick) RunCommand(TM_READ_ENCODER_INFO);
    // The first reads draw the first points and texts. Taking their damage here and dropping it
    // leaves only that of the ten reads below.
    static_cast<void>(win32::TakeDamage(MainWindow()));
    for (int tick = 0; tick < 10; ++tick) RunCommand(TM_READ_ENCODER_INFO);
    const RECT damage = win32::TakeDamage(MainWindow());
    RECT plot{};
    GetWindowRect(Box(Ids(0).plot), &plot);
    // The damage is a single rectangle, so if its top is not above the plot's bottom edge, no part
    // of the plot was redrawn.
    EXPECT_GE(damage.top, plot.bottom) << "damaged from " << damage.top << ", the plots end at " << plot.bottom;
}

class EncoderPageTwoAxes : public EncoderPageTest {
protected:
    // With two axes, channel 2 has its fields on the page but no axis on the controller.
    EncoderPageTwoAxes() : EncoderPageTest(2) {}
};

TEST_F(EncoderPageTwoAxes, AnAbsentChannelShowsZeroNoStatusAndAnError) {
    // 1234 would show up in any field that let it through.
    for (UINT message : {UM_ENC_HW_COUNT, UM_ENC_AMPLITUDE, UM_ENC_SINE, UM_ENC_COSINE, UM_ENC_SINE_OFFSET,
                         UM_ENC_COSINE_OFFSET, UM_ENC_OSCILLATION, UM_ENC_REF_STATUS, UM_ENC_NAS_STATUS})
        Send(message, 2, 1234);
    // The error value is a character, not a number. '0' means no error and clears the field of
    // channel 1 below, yet the absent channel 2 must show "ERR" all the same.
    Send(UM_ENC_ERROR, 2, '0');
    for (int id : {Ids(2).hwCount, Ids(2).sine, Ids(2).cosine, Ids(2).sineOffset, Ids(2).cosineOffset, Ids(2).noise})
        EXPECT_EQ(Text(id), "0") << id;
    EXPECT_EQ(Text(Ids(2).amplitude), "0%");
    EXPECT_EQ(Text(Ids(2).ref), "");
    EXPECT_EQ(Text(Ids(2).nas), "");
    EXPECT_EQ(Text(Ids(2).err), "ERR");
    EXPECT_EQ(EncoderScopePage.ChannelData(2).sine[0], 0) << "stored as 0, never plotted";

    Send(UM_ENC_REF_STATUS, 1, 1);
    Send(UM_ENC_ERROR, 1, '0');
    EXPECT_EQ(Text(Ids(1).ref), "REF");
    EXPECT_EQ(Text(Ids(1).err), "");
}

TEST_F(EncoderPageTest, ASineOfZeroIsStoredAsOneAndTheGainShowsThreeDecimals) {
    Send(UM_ENC_SINE, 0, 0);
    Send(UM_ENC_COSINE, 0, 700);
    // A 0 marks an empty place, as in a cleared trace, so a measured 0 is moved to 1 to count as a
    // sample. Sine and cosine together raise the counter by one.
    EXPECT_EQ(EncoderScopePage.ChannelData(0).sine[0], 1);
    EXPECT_EQ(EncoderScopePage.ChannelData(0).counter, 1u);
    // The gain is sent in thousandths: 1250 is shown as "1.250".
    Send(UM_ENC_SIGNAL_AMPLITUDE, 0, 1250);
    EXPECT_EQ(Text(Ids(0).cosineGain), "1.250");
}

TEST_F(EncoderPageTest, JogButtonsReleaseEachOtherAndSendTheirSpeed) {
    win32test::Click(Box(Ids(0).jogForwardBox));
    // The second jog replaces the first directly: exactly two speed lines are expected, with no
    // stop between them.
    win32test::Click(Box(Ids(0).jogBackBox));
    // A tenth of the signal period that the controller reported at the connection (0.02).
    EXPECT_EQ(PageCommands(), (Strings{"!speed x 0.002000000", "!speed x -0.002000000"}));
    EXPECT_FALSE(Checked(Ids(0).jogForwardBox));
    EXPECT_TRUE(Checked(Ids(0).jogBackBox));
    win32test::Click(Box(Ids(0).jogStopBox));
    EXPECT_EQ(PageCommands(), (Strings{"!speed x 0.000000000"}));
    EXPECT_FALSE(Checked(Ids(0).jogBackBox));
    EXPECT_FALSE(Checked(Ids(0).jogStopBox)) << "STOP releases itself";
}

TEST_F(EncoderPageTest, CheckingNoiseStopsARunningJog) {
    win32test::Click(Box(Ids(1).jogForwardBox));
    // Called only to empty the log, so that the next check sees the stop alone.
    PageCommands();
    win32test::Click(Box(Ids(1).noiseBox));
    EXPECT_EQ(PageCommands(), (Strings{"!speed y 0.000000000"}));
    EXPECT_FALSE(Checked(Ids(1).jogForwardBox));
    EXPECT_TRUE(Checked(Ids(1).noiseBox));
    // Dots stand in the field in place of a value, and only the checked channel's field is
    // enabled.
    EXPECT_EQ(Text(Ids(1).noise), "...");
    EXPECT_TRUE(IsWindowEnabled(Box(Ids(1).noise)));
    EXPECT_FALSE(IsWindowEnabled(Box(Ids(0).noise)));
}

TEST_F(EncoderPageTest, AZeroPitchStartsNoJog) {
    // A pitch of 0 gives no speed to jog with: the click must send nothing, and the box must not
    // stay checked as if the axis were moving.
    AxisSettingsTable[2].Pitch = 0.0;
    SelectSlot(kManualMoveSlot);
    SelectSlot(kEncoderScopeSlot);  // the speeds are taken on show
    NewCommands();
    win32test::Click(Box(Ids(2).jogForwardBox));
    EXPECT_EQ(PageCommands(), Strings{});
    EXPECT_FALSE(Checked(Ids(2).jogForwardBox));
    // The table is global and outlives this test, so the axis gets a usable pitch back.
    AxisSettingsTable[2].Pitch = 1.0;
}

TEST_F(EncoderPageTest, ClickingTheErrorFieldResetsThatChannelsError) {
    controller->SetEncoderError(1, true);
    ClickOver(Ids(1).err);
    EXPECT_EQ(PageCommands(), (Strings{"!encerr y 0"}));
    // Asking the controller shows that it took the command, not just that the page sent it.
    EXPECT_EQ(controller->Ask("?encerr"), "0 0 0 0");
}

TEST_F(EncoderPageTest, AClickOnThePlotOrItsKeyClearsTheTrace) {
    struct Case {
        const char* name;
        int channel;
        bool byKey;
    };
    // The letters follow each other, so 'X' + channel gives the key: channel 1 is 'Y', channel 2
    // is 'Z'. Channel 0 is cleared with the mouse instead.
    const Case cases[] = {{"click on X", 0, false}, {"key Y", 1, true}, {"key Z", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(UM_ENC_SINE, c.channel, 5000);
        Send(UM_ENC_COSINE, c.channel, 5000);
        // There must be a sample to clear, or the zeros expected below would prove nothing.
        ASSERT_EQ(EncoderScopePage.ChannelData(c.channel).counter, 1u);
        if (c.byKey)
            win32test::PressKey(EncoderScopePage.m_hWnd, static_cast<UINT>('X' + c.channel));
        else
            ClickOver(Ids(c.channel).plot);
        EXPECT_EQ(EncoderScopePage.ChannelData(c.channel).counter, 0u);
        EXPECT_EQ(EncoderScopePage.ChannelData(c.channel).sine[0], 0);
    }
}

TEST_F(EncoderPageTest, StopReleasesTheJogsAndKeepsAmpAndFastOsc) {
    win32test::Click(Box(Ids(0).fastOscBox));
    win32test::Click(Box(Ids(0).ampBox));
    win32test::Click(Box(Ids(0).jogForwardBox));
    win32test::Click(Box(Ids(1).jogBackBox));
    // Stopping ends what moves an axis. Fast Osc and the amplitude window only concern reading and
    // display, so they stay as chosen.
    Main().StopAll();
    win32test::Pump();
    EXPECT_FALSE(Checked(Ids(0).jogForwardBox));
    EXPECT_FALSE(Checked(Ids(1).jogBackBox));
    EXPECT_TRUE(Checked(Ids(0).fastOscBox));
    EXPECT_TRUE(Checked(Ids(2).fastOscBox)) << "Fast Osc is one setting for all channels";
    EXPECT_TRUE(Checked(Ids(0).ampBox));
    EXPECT_NE(EncoderScopePage.ChannelData(0).window, nullptr);
}

}  // namespace
}  // namespace operation_test
