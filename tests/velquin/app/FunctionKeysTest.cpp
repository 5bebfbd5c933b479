// The PC function keys F2..F12: each action type, the conditions it needs, and the
// command files with their long lines.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/OperationFixture.h"
#include "velquin/support/SentBesidesPolls.h"

#include "velquin/app/PageObjects.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace operation_test {
namespace {

// Presses function keys in the running program and checks what comes of it: velocities sent,
// joystick values changed, commands sent, or another page shown. A test fills entries of
// FunctionKeyTable, where FKeyType picks the action, sends the key to a window, and then reads the
// spied library calls, the simulated controller's command log or the page itself. Logs are cleared
// just before the key press where earlier traffic, such as that of connecting, would otherwise be
// counted. A command file is sent by the worker, so its test must wait for the worker before it
// reads the log.
class FunctionKeysTest : public OperationFixture {
protected:
    // The table is indexed by the key's own number, so F5 is entry 5. The reference lets a test
    // write straight into the program's settings.
    FunctionKeySettings& Key(int number) { return FunctionKeyTable[number]; }
    // F<number> pressed in the Manual Move page's X target, as a user types there.
    void PressInPage(int number, UINT modifiers = 0) {
        // The key codes are consecutive: F5 gives VK_F1 + 4, which is VK_F5.
        win32test::PressKey(PageControl(ManualMovePage, kTargetIds[0]), VK_F1 + number - 1, modifiers);
    }
    // The controller's command lines received since the last clear.
    std::vector<std::string> Received() const { return controller->CommandLog(); }
    // Gives the text as displayed, which can be rounded from the stored value.
    std::string JoystickText(int axis) const {
        return win32test::Text(PageControl(ManualMovePage, kJoystickEditIds[axis]));
    }
};

TEST_F(FunctionKeysTest, ChangeSpeedSendsTheVelocitiesInControllerUnits) {
    ConnectAndShowManualMove();
    Key(5).FKeyType = 1;
    const double vel[4] = {10, 20, 30, 40};
    std::memcpy(Key(5).Vel, vel, sizeof vel);
    AxisSettingsTable[0].Gear = 2;       // 10 * 2 / 1
    // With this dimension gear and pitch are left out: the gear of 5 set below would otherwise
    // turn 20 into 100, but 20 is expected.
    AxisSettingsTable[1].Dimension = 9;  // as typed
    AxisSettingsTable[1].Gear = 5;
    AxisSettingsTable[2].Pitch = 4;  // 30 * 1 / 4
    PressInPage(5);
    // The fourth axis keeps its settings untouched, and its 40 goes out unchanged.
    EXPECT_EQ(SpiedCalls("SetVel"), std::vector<std::string>{"SetVel(20 20 7.5 40)"});

    ClearSpiedCalls();
    // Sent to the main window this time, so the key also works when the focus is not in the page.
    win32test::PressKey(MainWindow(), VK_F5, MOD_ALT);  // with Alt as well
    EXPECT_EQ(SpiedCalls("SetVel").size(), 1u);
}

// A rotary axis's speed goes out per revolution, as every other speed the program
// sends: degrees per second / 360.
TEST_F(FunctionKeysTest, ChangeSpeedOfADegreeAxisIsPerRevolution) {
    ConnectAndShowManualMove();
    Key(6).FKeyType = 1;
    const double vel[4] = {720, 10, 10, 10};
    std::memcpy(Key(6).Vel, vel, sizeof vel);
    AxisSettingsTable[0].Dimension = 3;  // degrees
    AxisSettingsTable[0].Gear = 2;       // 720 * 2 / 1 / 360
    PressInPage(6);
    // 720 * 2 / 360 gives 4 revolutions per second; the other axes are not in degrees and keep
    // their 10.
    EXPECT_EQ(SpiedCalls("SetVel"), std::vector<std::string>{"SetVel(4 10 10 10)"});
}

TEST_F(FunctionKeysTest, ChangeSpeedNeedsTheManualMovePage) {
    // Connected on purpose, so that the page shown is the only condition that fails.
    Connect();
    Key(5).FKeyType = 1;
    SelectSlot(kTerminalSlot);
    win32test::PressKey(MainWindow(), VK_F5);
    EXPECT_TRUE(SpiedCalls("SetVel").empty());
}

TEST_F(FunctionKeysTest, JoystickSpeedsAndStepsShowOnThePage) {
    ConnectAndShowManualMove();
    // The joystick fields are shared: they show speeds in continuous mode and steps after the
    // click on the steps button below. The starting mode must therefore be certain.
    ASSERT_EQ(IsDlgButtonChecked(ManualMovePage.m_hWnd, IDC_MM_CONTINUOUS), static_cast<UINT>(BST_CHECKED));
    Key(2).FKeyType = 2;
    const double speeds[4] = {0.05, 12.34, 3, 4};
    std::memcpy(Key(2).KeyJSVel, speeds, sizeof speeds);
    PressInPage(2);
    // The setting keeps the full 12.34 although the field shows 12.3.
    EXPECT_EQ(ManualMoveSettings.CurJoySpeed[1], 12.34);
    EXPECT_EQ(JoystickText(0), "0.05");
    EXPECT_EQ(JoystickText(1), "12.3");

    win32test::Click(PageControl(ManualMovePage, IDC_MM_STEPS));
    Key(3).FKeyType = 3;
    const double steps[4] = {1.25, 2, 3, 4};
    std::memcpy(Key(3).KeyJSVec, steps, sizeof steps);
    PressInPage(3);
    EXPECT_EQ(ManualMoveSettings.CurJoyStep[0], 1.25);
    EXPECT_EQ(JoystickText(0), "1.2500");  // mm: four decimals
}

TEST_F(FunctionKeysTest, ACommandListGoesOutAsOneText) {
    ConnectAndShowManualMove();
    Key(7).FKeyType = 4;
    // A carriage return separates the commands within the one text.
    std::snprintf(Key(7).FKeyCommands, sizeof Key(7).FKeyCommands, "%s", "!accel 0.2 0.2\r?vel");
    controller->ClearCommandLog();
    PressInPage(7);
    EXPECT_EQ(Received(), (std::vector<std::string>{"!accel 0.2 0.2", "?vel"}));
}

TEST_F(FunctionKeysTest, ACommandFileSendsEveryLineAndLongLinesInPieces) {
    ConnectAndShowManualMove();
    const std::string longLine(200, 'x');
    WriteWorkFile("keys.fcl", "!accel 0.2 0.2\r\n\r\n" + longLine + "\r\n");
    Key(8).FKeyType = 5;
    std::snprintf(Key(8).FKeyFileName, sizeof Key(8).FKeyFileName, "%s", (WorkDir() / "keys.fcl").c_str());
    controller->ClearCommandLog();
    PressInPage(8);
    AwaitWorker();  // the file goes out on the worker
    // The blank line sends nothing, and the 200 characters go out as pieces of 127 and 73.
    EXPECT_EQ(Received(), (std::vector<std::string>{"!accel 0.2 0.2", longLine.substr(0, 127), longLine.substr(127)}));
    // Three sends, three fetches: the short line and the two pieces of the long one.
    EXPECT_EQ(SpiedCalls("GetError").size(), 3u) << "each line's error is fetched";
}

// A command file holds some lines the user typed: one of more than 1 MB is none, and
// is refused with its reason before it holds the window.
TEST_F(FunctionKeysTest, ACommandFileFarLargerThanAnyIsRefusedWithItsReason) {
    ConnectAndShowManualMove();
    // 2 << 20 is 2,097,152 line ends, about 2 MB. The file opens with a valid command, so an empty
    // log proves that not even the first line was sent before the refusal.
    WriteWorkFile("huge.fcl", "!accel 0.2 0.2\r\n" + std::string(2 << 20, '\n'));
    Key(8).FKeyType = 5;
    std::snprintf(Key(8).FKeyFileName, sizeof Key(8).FKeyFileName, "%s", (WorkDir() / "huge.fcl").c_str());
    controller->ClearCommandLog();
    win32test::AnswerMessageBox(IDOK);
    PressInPage(8);
    EXPECT_TRUE(Received().empty());
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].request.text.find("larger than 1 MB, far too large for a command file"), std::string::npos)
        << boxes[0].request.text;
}

TEST_F(FunctionKeysTest, CommandsNeedAConnection) {
    SelectSlot(kManualMoveSlot);
    // Puts a controller on the bench without connecting to it, so there is one that could receive
    // a command sent by mistake.
    fenlo::sim::Bench::Instance().Put(1, {});
    WriteWorkFile("keys.fcl", "!accel 0.2 0.2\r\n");
    Key(7).FKeyType = 4;
    std::snprintf(Key(7).FKeyCommands, sizeof Key(7).FKeyCommands, "%s", "!accel 0.3");
    Key(8).FKeyType = 5;
    std::snprintf(Key(8).FKeyFileName, sizeof Key(8).FKeyFileName, "%s", (WorkDir() / "keys.fcl").c_str());
    PressInPage(7);
    PressInPage(8);
    EXPECT_TRUE(SentBesidesPolls(*fenlo::sim::Bench::Instance().At(1)).empty());
}

struct JumpCase {
    const char* name;
    int dialogCall;
    int fromSlot;
    int shownSlot;
};

// Inherits the key helpers and adds the row as parameter.
class PageJumps : public FunctionKeysTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(PageJumps, SelectTheSlotOrManualMove) {
    const JumpCase& c = GetParam();
    Connect();
    SelectSlot(c.fromSlot);
    Key(12).FKeyType = 6;
    Key(12).DialogCall = c.dialogCall;
    win32test::PressKey(Tree(), VK_F12);
    // The cast gives both branches a common type; pointers to two different page classes would not
    // convert to each other.
    const CPage* expected = c.shownSlot == kConnectSlot ? static_cast<CPage*>(&ConnectPage) : &ManualMovePage;
    EXPECT_EQ(ShownPage(), expected);
}

// Each row starts on a page other than the expected one, so a key that did nothing would fail.
// Slots outside the tree, 99 and -3, lead to Manual Move.
INSTANTIATE_TEST_SUITE_P(FunctionKeys, PageJumps,
                         ::testing::Values(JumpCase{"ToConnect", kConnectSlot, kManualMoveSlot, kConnectSlot},
                                           JumpCase{"OutOfRange", 99, kConnectSlot, kManualMoveSlot},
                                           JumpCase{"Negative", -3, kConnectSlot, kManualMoveSlot}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

// Covers both ways of having no action: type 0 and a number outside the known types. Neither may
// send anything or leave the page.
TEST_F(FunctionKeysTest, AKeyWithoutActionDoesNothing) {
    ConnectAndShowManualMove();
    Key(4).FKeyType = 0;
    Key(6).FKeyType = 17;  // outside 1..6
    controller->ClearCommandLog();
    PressInPage(4);
    PressInPage(6);
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(SpiedCalls("Set").empty());
    EXPECT_EQ(ShownPage(), &ManualMovePage);
}

}  // namespace
}  // namespace operation_test
