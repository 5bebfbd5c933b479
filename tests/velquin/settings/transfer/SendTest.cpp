// Sending all settings: rejected settings counted (trigger and snapshot ones too),
// the working gear after a rejection, the encoder checks, and storing with "!save".
#include "TransferFixture.h"

#include <algorithm>

#include "velquin/texts/TextTables.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/SendAllSettings.h"
#include "velquin/settings/TriggerSettings.h"

namespace transfer_test {
namespace {

// SetUp has already connected kRecentWithCards and cleared its command log, so a test changes the
// settings records or the simulated controller, calls SendAllSettings, and then checks the
// returned count of rejections, the received lines or the numbers the controller holds. A test
// that needs another controller calls Connect again. That puts the settings back to their
// defaults, so changes to the records have to come after it.
class SendTest : public TransferFixture {
protected:
    // Looks at the beginning of a line, so "!secvel" finds "!secvel x -0.05" whatever axis and
    // value follow, while ReceivedLine needs the whole line. A command whose name begins another
    // one, such as "!ctrs" and "!ctrsm", matches both.
    bool Sent(const std::string& prefix) const {
        const auto log = Received();
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
};

TEST_F(SendTest, DefaultsAreAllAccepted) {
    EXPECT_EQ(SendAllSettings(1), 0);
    EXPECT_TRUE(ShownProtocol(SyncTexts[5]).empty());
}

TEST_F(SendTest, EachRejectionIsListedAndCounted) {
    const struct {
        const char* command;
        int rejected;
        const char* firstLine;
    } cases[] = {
        {"!swact", 4, "SetSwitchActive X: Error 5 (number outside range)"},
        {"!joy", 1, "Joy: Error 5 (number outside range)"},
        // Trigger and snapshot settings count like every other.
        {"!trigm", 1, "TriggerMode: Error 5 (number outside range)"},
        {"!snsf", 1, "SnapshotFilter: Error 5 (number outside range)"},
    };
    // The protocol window is looked up by its caption, so each round ends by lifting the rejection
    // and resetting the thread's windows. Otherwise a list left from one case could be taken for
    // that of the next.
    for (const auto& c : cases) {
        controller->RejectCommand(c.command, 5);
        EXPECT_EQ(SendAllSettings(1), c.rejected) << c.command;
        const auto lines = ShownProtocol(SyncTexts[5]);
        // An ASSERT, because lines[0] below must not be read from an empty vector.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.rejected)) << c.command;
        EXPECT_EQ(lines[0], c.firstLine);
        controller->RejectCommand(c.command, 0);
        win32test::ResetThread();
    }
}

TEST_F(SendTest, VelocitiesFollowTheGearTheControllerKeeps) {
    controller->SetNumber("gear", 0, 2.0);
    AxisSettingsTable[0].Gear = 1e7;  // beyond what the controller takes
    AxisSettingsTable[0].Vel = 3.0;
    // The one rejection is the gear of 1e7. The controller still has gear 2, and the velocity is
    // scaled with that: 3.0 * 2 = 6.0.
    EXPECT_EQ(SendAllSettings(1), 1);
    EXPECT_DOUBLE_EQ(controller->Number("vel", 0), 6.0);
}

TEST_F(SendTest, WithoutEncoderInterfaceEncoderRejectionsAreNotCounted) {
    const auto rejectEncoderCommands = [this] {
        for (const char* command : {"!enctype", "!refdir", "!encrefvel", "!ctrff", "!ctrs", "!ctrsm"})
            controller->RejectCommand(command, 5);
    };
    Profile withoutEncoders = kRecentWithCards;
    withoutEncoders.encoderKind = 0;
    Connect(withoutEncoders);
    rejectEncoderCommands();
    EXPECT_EQ(SendAllSettings(1), 0);
    Connect(kRecentWithCards);
    // Connect puts a new simulated controller on the port, so the rejections set on the previous
    // one are gone and have to be set again.
    rejectEncoderCommands();
    EXPECT_GT(SendAllSettings(1), 0);
}

TEST_F(SendTest, ValueCommandsDropTrailingZeros) {
    AxisSettingsTable[0].Vel = 12.5;
    AxisSettingsTable[1].Vel = 3.0;
    AxisSettingsTable[0].SecVel = -0.05;
    AxisSettingsTable[0].EncoderPeriod = 0.0005;
    EXPECT_EQ(SendAllSettings(1), 1);  // the controller takes no negative secondary velocity
    EXPECT_TRUE(ReceivedLine("!vel x 12.5"));
    EXPECT_TRUE(ReceivedLine("!vel y 3"));
    // A rejected command is still in the log, so the text of the negative value can be checked
    // although the controller refused it.
    EXPECT_TRUE(ReceivedLine("!secvel x -0.05"));
    EXPECT_TRUE(ReceivedLine("!encperiod x 0.0005"));
}

TEST_F(SendTest, OldControllersGetTheBackSpeedAsAnInteger) {
    Connect(kOldTypeOne);
    AxisSettingsTable[0].CalBSpeed = 0.3;
    EXPECT_EQ(SendAllSettings(1), 0);
    // 0.3 arrives as 1, where rounding to the nearest integer would have given 0.
    EXPECT_EQ(controller->Number("calbspeed", 0), 1.0);
    for (const char* absent : {"!extmode", "!motorsteps", "!calrequired", "!secvel", "!accelfunc", "!enctype",
                               "!encttl", "!hdimode", "!zwaxis", "!stoppol", "!etsmode", "!swtyp", "!swdir"})
        EXPECT_FALSE(Sent(absent)) << absent;
}

TEST_F(SendTest, AutomaticStatusIsRestoredAroundTheJoystickMode) {
    // Set on the controller and not in the settings, so the 3 sent after "!joy 2" has to be the
    // value the controller had before.
    controller->SetNumber("autostatus", 0, 3);
    EXPECT_EQ(SendAllSettings(1), 0);
    const auto log = Received();
    const auto joy = std::find(log.begin(), log.end(), "!joy 2");
    ASSERT_NE(joy, log.end());
    EXPECT_EQ(*(joy - 1), "!autostatus 0");
    EXPECT_EQ(*(joy + 1), "!autostatus 3");
    EXPECT_EQ(controller->Number("autostatus"), 3);
}

TEST_F(SendTest, NothingIsSentWithoutConnection) {
    // This also replaces the controller that SetUp connected, so the log starts empty. The result
    // -1 stays distinct from 0, which means that nothing was rejected.
    StartNotConnected();
    EXPECT_EQ(SendAllSettings(1), -1);
    EXPECT_EQ(SendAndSaveSettings(0, 1), -1);
    EXPECT_TRUE(Received().empty());
}

class SaveTest : public TransferFixture {};

TEST_F(SaveTest, StoredSettingsSurviveARestart) {
    AxisSettingsTable[2].MotorSteps = 400;
    EXPECT_EQ(SendAndSaveSettings(0, 1), 0);
    // The restart brings back what was stored, so the 400 shows that "!save" took effect and not
    // just "!motorsteps".
    controller->Restart();
    EXPECT_EQ(controller->Number("motorsteps", 2), 400);
}

TEST_F(SaveTest, ASaveWithoutAnswerIsAFailure) {
    controller->RejectCommand("!save", 4);
    EXPECT_EQ(SendAndSaveSettings(0, 1), -1);
}

TEST_F(SaveTest, CancelSendsNothing) {
    // The answer is queued beforehand because the box is modal and SendAndSaveSettings does not
    // return until it is closed. The first argument 1 asks for this box; the tests that pass 0
    // queue no answer.
    win32test::AnswerMessageBox(IDCANCEL);
    EXPECT_EQ(SendAndSaveSettings(1, 1), -1);
    EXPECT_TRUE(Received().empty());
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Caution: Previous Controller Settings will be overwritten!");
}

TEST_F(SaveTest, ReadingAFullSetupWithoutSlideLoaderSucceeds) {
    EXPECT_EQ(ReadFullSetup(), 1);
    TransferHooks hooks;
    hooks.readTrayvanceParameters = [](int) { return 0; };
    SetTransferHooks(hooks);
    EXPECT_EQ(ReadFullSetup(), 1);
    // The hook stays set across Connect. Its result 0 makes the read fail once the controller
    // reports a slide loader; before that, ReadFullSetup still returned 1, its value for success.
    Connect({"SlideLoader", "FENLO-PCIE", 1.57, 0x500, 0x2800, false, false, 1, true});
    EXPECT_EQ(ReadFullSetup(), 0);
}

}  // namespace
}  // namespace transfer_test
