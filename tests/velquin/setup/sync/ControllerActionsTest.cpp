// The page's controller boxes: reading, sending and storing with their result
// words, the boxes excluding each other, the connection lamp during a transfer,
// the wait for the worker's polls, the reset to defaults and the calls of other
// threads.
#include "SyncTestFixture.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "velquin/controller/ControllerState.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/support/SentBesidesPolls.h"
#include "win32/Clock.h"

namespace sync_test {
namespace {

using ControllerActions = SyncTest;

// Tests the controller boxes against the simulated controller, by clicking them and then comparing
// the status text, the settings in memory and the command log. One table-driven test runs
// ActionCase rows, which hold the faults to set up, the box to click and the words to expect; the
// other tests take one rule at a time. The worker thread goes on polling meanwhile, so checks that
// nothing was sent leave its polls out. Faults, hooks and answers are set before the click, since
// the transfer runs within it.
struct ActionCase {
    const char* name;
    std::vector<std::pair<std::string, int>> rejections;  // command, error code
    std::pair<std::string, std::string> reply;            // a query's reply overridden; "" none
    int box;
    int answer;  // the confirmation's answer; 0: none is asked
    const char* status;
};

TEST_F(ControllerActions, EachBoxRunsItsTransferAndShowsTheResultWord) {
    ProgramSettings.ShowErrorProtocol = 0;  // the lists are the transfer's own matter
    // Three refused commands give the count in "Completed: 3 parameters not accepted", for sending
    // and for saving alike.
    const std::vector<std::pair<std::string, int>> three = {{"!joy", 5}, {"!trigm", 5}, {"!snsf", 5}};
    const ActionCase cases[] = {
        {"read", {}, {}, IDC_READ_CONTROLLER, 0, "Reading completed: OK."},
        {"read with a value out of range", {}, {"?axis x", "2"}, IDC_READ_CONTROLLER, 0, "Reading completed: Error."},
        {"send", {}, {}, IDC_SEND_CONTROLLER, 0, "Sending completed: OK."},
        {"send with three rejections", three, {}, IDC_SEND_CONTROLLER, 0, "Completed: 3 parameters not accepted"},
        {"save", {}, {}, IDC_SAVE_CONTROLLER, IDOK, "Parameters successfully stored in Controller."},
        {"save with rejections", three, {}, IDC_SAVE_CONTROLLER, IDOK, "Completed: 3 parameters not accepted"},
        {"save cancelled", {}, {}, IDC_SAVE_CONTROLLER, IDCANCEL, "Parameters not stored."},
        {"save that the controller refuses", {{"!save", 4}}, {}, IDC_SAVE_CONTROLLER, IDOK, "Parameters not stored."},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [command, code] : c.rejections) controller->RejectCommand(command, code);
        if (!c.reply.first.empty()) controller->OverrideReply(c.reply.first, c.reply.second);
        // The answer has to be queued before the click, because the confirmation comes up while
        // the click is being handled.
        if (c.answer) win32test::AnswerMessageBox(c.answer);
        Click(c.box);
        EXPECT_EQ(Status(), c.status);
        EXPECT_FALSE(Checked(c.box)) << "the box releases itself";
        // An answer left over would mean that the confirmation was not asked.
        EXPECT_EQ(win32test::PendingAnswers(), 0u);
        // Error code 0 lifts a rejection and nullopt lifts an overridden reply, so the next row
        // starts without this one's faults.
        for (const auto& [command, code] : c.rejections) controller->RejectCommand(command, 0);
        if (!c.reply.first.empty()) controller->OverrideReply(c.reply.first, std::nullopt);
    }
}

TEST_F(ControllerActions, WhatIsSentReachesTheControllerAndSaveStoresIt) {
    AxisSettingsTable[1].MotorSteps = 400;
    AxisSettingsTable[0].Vel = 12.5;
    Click(IDC_SEND_CONTROLLER);
    EXPECT_TRUE(ReceivedLine("!vel x 12.5"));
    // Sending alone must not store anything in the controller; that takes the save below.
    EXPECT_FALSE(ReceivedLine("!save"));

    win32test::AnswerMessageBox(IDOK);
    Click(IDC_SAVE_CONTROLLER);
    EXPECT_TRUE(ReceivedLine("!save"));
    // The restart shows that the 400 motor steps were stored and not just held until the
    // controller went off.
    controller->Restart();
    EXPECT_EQ(controller->Number("motorsteps", 1), 400);
}

TEST_F(ControllerActions, ReadingFillsTheSettingsFromTheController) {
    // The 500 is set in the controller only, so the settings can get it from nowhere but the read.
    controller->SetNumber("motorsteps", 2, 500);
    Click(IDC_READ_CONTROLLER);
    EXPECT_EQ(AxisSettingsTable[2].MotorSteps, 500);
}

TEST_F(ControllerActions, APressedBoxKeepsTheOthersFromStarting) {
    const struct {
        int pressed;
        int clicked;
    } cases[] = {
        {IDC_READ_CONTROLLER, IDC_SEND_CONTROLLER},
        {IDC_SEND_CONTROLLER, IDC_SAVE_CONTROLLER},
        {IDC_SAVE_CONTROLLER, IDC_READ_CONTROLLER},
    };
    for (const auto& c : cases) {
        // BM_SETCHECK changes the check mark without a click notification: the box looks pressed
        // while no transfer runs. The same message releases it at the end of the row.
        SendMessage(Box(c.pressed), BM_SETCHECK, BST_CHECKED, 0);
        Click(c.clicked);
        EXPECT_FALSE(Checked(c.clicked)) << c.clicked;
        EXPECT_TRUE(Checked(c.pressed)) << c.pressed;
        // A refused click must neither send a command nor, for the save box, ask for confirmation.
        EXPECT_TRUE(SentBesidesPolls(*controller).empty()) << c.clicked;
        EXPECT_TRUE(win32test::MessageBoxes().empty());
        SendMessage(Box(c.pressed), BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

TEST_F(ControllerActions, TheLampShowsTheTransferBitmapWhileSettingsMove) {
    // Look at the main window's lamp each time the transfer switches it.
    std::vector<int> shown;
    const TransferHooks installed = GetTransferHooks();
    TransferHooks hooks = installed;
    // The lamp's own function is kept and called first in the replacement, so the list records
    // what the window really shows and not just the id passed in.
    const auto setLamp = hooks.setConnectionLamp;
    ASSERT_TRUE(setLamp) << "the main dialog plugs its lamp in";
    hooks.setConnectionLamp = [&](int bitmapId) {
        setLamp(bitmapId);
        for (int candidate : {kLampTransferBitmap, kLampIdleBitmap})
            if (ShowsBitmap(Control(IDC_LAMP), candidate)) shown.push_back(candidate);
    };
    SetTransferHooks(hooks);
    for (int box : {IDC_READ_CONTROLLER, IDC_SEND_CONTROLLER}) {
        shown.clear();
        Click(box);
        // The whole list is compared: one switch to the transfer bitmap and one back to idle, in
        // this order. A second switch to either would add an entry and fail.
        EXPECT_EQ(shown, (std::vector<int>{kLampTransferBitmap, kLampIdleBitmap})) << box;
        EXPECT_TRUE(ShowsBitmap(Control(IDC_LAMP), kLampIdleBitmap));
    }
    // The replacement refers to local variables of this test, so it must be taken out before they
    // go.
    SetTransferHooks(installed);
}

TEST_F(ControllerActions, WithoutConnectionTheBoxesAreOffAndCallsReportNothingSent) {
    ConnectPage.DisconnectController();
    // The refresh lets the page take in the lost connection before its boxes are looked at.
    Main().UpdateLanguage(0);
    ASSERT_FALSE(ControllerState.Connected);
    for (int box : {IDC_READ_CONTROLLER, IDC_SEND_CONTROLLER, IDC_SAVE_CONTROLLER})
        EXPECT_FALSE(IsWindowEnabled(Box(box))) << box;

    // Disabled boxes take no clicks, so the functions are called directly; -1 tells the caller
    // that nothing was sent.
    EXPECT_EQ(SyncPage.SendController(), -1);
    EXPECT_EQ(Status(), "Parameters not sent.");
    EXPECT_EQ(SyncPage.SaveController(0, 1), -1);
    EXPECT_EQ(Status(), "Parameters not stored.");
}

TEST_F(ControllerActions, ResetPutsTheDefaultsBackWithoutTheController) {
    AxisSettingsTable[3].Gear = 4.0;
    AxisSettingsTable[0].MotorSteps = 1000;
    Click(IDC_RESET_DEFAULTS);
    EXPECT_EQ(AxisSettingsTable[3].Gear, 1.0);
    EXPECT_EQ(AxisSettingsTable[0].MotorSteps, 200);
    EXPECT_EQ(Status(), "Parameters resetted to defaults.");
    EXPECT_FALSE(Checked(IDC_RESET_DEFAULTS));
    // The reset changes the settings in memory only; the controller keeps its values until
    // something is sent.
    EXPECT_TRUE(SentBesidesPolls(*controller).empty());
}

TEST_F(ControllerActions, TheProtocolBoxEditsTheSettingAndFollowsIt) {
    ProgramSettings.ShowErrorProtocol = 0;
    Click(IDC_SHOW_ERROR_PROTOCOL);
    EXPECT_EQ(ProgramSettings.ShowErrorProtocol, 1);
    Click(IDC_SHOW_ERROR_PROTOCOL);
    EXPECT_EQ(ProgramSettings.ShowErrorProtocol, 0);

    // The setting is changed past the page here, and the box shows it after the refresh.
    ProgramSettings.ShowErrorProtocol = 1;
    Main().UpdateLanguage(0);
    EXPECT_TRUE(Checked(IDC_SHOW_ERROR_PROTOCOL));
}

TEST_F(ControllerActions, SavingFromAnotherThreadWritesThePageThroughItsThread) {
    // As the firmware update does at its end, on its own thread.
    std::atomic<bool> done{false};
    // 99 is neither the 0 of success nor the -1 of no connection, so a result that was not written
    // shows up.
    int result = 99;
    std::thread other([&] {
        result = SyncPage.SaveController(0, 0);
        // Set after the result, so that the waiting thread finds the result in place; the wake-up
        // then makes it look at the flag again.
        done = true;
        win32::WakeWaiters();
    });
    // This thread owns the page and must go on handling messages while the other one saves.
    // Joining at once would block it, and the other thread's writes to the page would have nobody
    // to carry them out.
    win32test::PumpUntil([&] { return done.load(); });
    other.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Status(), "Parameters successfully stored in Controller.");
    EXPECT_TRUE(ReceivedLine("!save"));
}

TEST_F(ControllerActions, ATransferWaitsForThePollsThatAreUnderWay) {
    Clock.SetAutoAdvance(false);  // the wait must end by the worker, not by its bound
    CFenloThread* worker = WorkerThread.load();
    ASSERT_NE(worker, nullptr);
    // Both polls are queued just before the click, with no pumping between, so the transfer meets
    // a worker that still has work.
    worker->PostCommand(TM_POLL_POSITIONS);
    worker->PostCommand(TM_POLL_STATUS);
    Click(IDC_READ_CONTROLLER);
    // The status poll's queries all come before the transfer's identification.
    const std::vector<std::string> log = controller->CommandLog();
    // The transfer's first query divides the log: status polls may stand before it, but none may
    // follow.
    const auto identification = std::find(log.begin(), log.end(), "?version");
    ASSERT_NE(identification, log.end());
    // rfind with position 0 tests for a prefix, so the query matches whatever follows its name.
    const auto isStatusPoll = [](const std::string& line) { return line.rfind("?statuslimit", 0) == 0; };
    EXPECT_TRUE(std::any_of(log.begin(), identification, isStatusPoll));
    EXPECT_FALSE(std::any_of(identification, log.end(), isStatusPoll));
    EXPECT_EQ(Status(), "Reading completed: OK.");
}

}  // namespace
}  // namespace sync_test
