// The worker's dispatcher and life cycle: what runs for a command, what is dropped,
// and how the thread ends.
#include "PollingFixture.h"

#include "velquin/controller/PollSchedule.h"
#include "velquin/operation/firmware/FirmwareDownload.h"

namespace worker_test {
namespace {

using WorkerThreadTest = PollingFixture;

TEST_F(WorkerThreadTest, CommandsWhileNotConnectedAreDropped) {
    Main().ShowPage(&ManualMovePage);
    Settle();
    const int lastAxisState = ControllerState.LastAxisState;
    for (UINT code : {TM_POLL_STATUS, TM_POLL_POSITIONS, TM_READ_INFO}) {
        ASSERT_TRUE(Worker().PostCommand(code));
        Settle();
        EXPECT_EQ(Worker().CurrentCommand.load(), 0);
    }
    EXPECT_EQ(Text(IDC_STATUS), "---");
    EXPECT_EQ(ControllerState.LastAxisState.load(), lastAxisState);
}

TEST_F(WorkerThreadTest, EachCommandRunsItsRoutine) {
    Connect();
    const struct {
        UINT code;
        WPARAM wParam;
        bool statusShown;  // the status poll ran
        bool busyAfter;
    } cases[] = {
        {TM_POLL_STATUS, 0, true, false},
        {TM_READ_INFO, 0, true, false},  // ends with a status poll, whatever it read
        {TM_READ_INFO, 1, true, false},
        {TM_POLL_POSITIONS, 0, false, false},
        {0x8011, 0, false, false},  // consumed without effect
        {TM_SET_ABORT_FLAG, 0, false, false},
        {TM_STOP_AXES, 0, false, false},
        {0x8030, 0, false, false},  // a menu command id, not a command
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SetWindowText(Control(IDC_STATUS), "---");
        ASSERT_TRUE(Worker().PostCommand(c.code, c.wParam));
        Settle();
        EXPECT_EQ(Text(IDC_STATUS), c.statusShown ? "OK" : "---");
        EXPECT_EQ(ControllerState.Busy.load(), c.busyAfter ? 1 : 0);
        EXPECT_EQ(Worker().CurrentCommand.load(), 0) << "idle again";
    }
}

TEST_F(WorkerThreadTest, StopCommandsStopTheAxes) {
    Connect();
    ASSERT_EQ(controller->Move(0x1, {50.0, 0.0, 0.0, 0.0}, fenlo::sim::MoveMode::Absolute), 0);
    Clock.AdvanceMillis(100);
    ASSERT_FALSE(controller->Idle(0x1));
    ASSERT_TRUE(Worker().PostCommand(TM_STOP_AXES));
    Settle();
    Clock.AdvanceMillis(2000);
    EXPECT_TRUE(controller->Idle(0x1));
    EXPECT_LT(controller->Position(0), 50.0);
}

TEST_F(WorkerThreadTest, AnExitRequestEndsTheThreadAtItsNextCommand) {
    Connect();
    Worker().ExitRequest = 1;
    SetWindowText(Control(IDC_STATUS), "---");
    ASSERT_TRUE(Worker().PostCommand(TM_POLL_STATUS));
    const HANDLE thread = Worker().m_hThread;
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE), WAIT_OBJECT_0);
    EXPECT_EQ(Text(IDC_STATUS), "---") << "the command did not run";
    EXPECT_NE(WorkerThread.load(), nullptr) << "the object stays for the shut-down";
    // Close (TearDown) joins the ended thread and deletes the object.
}

TEST_F(WorkerThreadTest, TheFirmwarePageLockSwitchesThePageTree) {
    Connect();
    ASSERT_TRUE(IsWindowEnabled(Tree())) << "the connection enables it";
    LockFirmwarePage(Worker(), 1);
    win32test::Pump();  // the page locks itself on the posted message
    EXPECT_FALSE(IsWindowEnabled(Tree()));
    LockFirmwarePage(Worker(), 0);
    win32test::Pump();
    EXPECT_TRUE(IsWindowEnabled(Tree()));
    EXPECT_EQ(Worker().ExitRequest.load(), 0);
}

TEST_F(WorkerThreadTest, WithoutTheFirmwarePageTheLockEndsTheWorker) {
    Connect();
    FirmwareUpdatePage.DestroyWindow();
    LockFirmwarePage(Worker(), 1);
    EXPECT_EQ(Worker().ExitRequest.load(), 1);
}

TEST_F(WorkerThreadTest, CloseEndsTheWorkerWhileItPolls) {
    Connect();
    ASSERT_EQ(controller->Move(0x1, {50.0, 0.0, 0.0, 0.0}, fenlo::sim::MoveMode::Absolute), 0);
    win32test::Advance(200);  // a poll round is queued or running
    Close();                  // checks that the worker is gone
}

}  // namespace
}  // namespace worker_test
