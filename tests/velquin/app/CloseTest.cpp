// Close always ends: with the worker inside a library call that never returns (deaf
// to the abort flag), the program still ends within its bound, stops the axes, and
// writes its settings; the link it cannot take back is neither disconnected nor
// unloaded under the running call.
#include "velquin/support/OperationFixture.h"

#include "velquin/controller/WorkerShutdown.h"
#include "win32/Threads.h"

#include <filesystem>
#include <thread>

namespace operation_test {
namespace {

class CloseTest : public OperationFixture {};

TEST_F(CloseTest, ClosingWhileTheWorkerHangsInACallEndsWithinTheBoundAndSavesTheSettings) {
    ConnectAndShowManualMove();
    ASSERT_EQ(controller->Move(0b0001, {90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
    CFenloThread* worker = WorkerThread.load();
    ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
    controller->SetHung(true);
    ASSERT_TRUE(worker->PostCommand(TM_POLL_STATUS));
    while (worker->CurrentCommand != static_cast<int>(TM_POLL_STATUS)) std::this_thread::yield();
    ASSERT_FALSE(std::filesystem::exists(WorkDir() / "Velquin.ini"));

    const std::int64_t before = Clock.Now();
    Clock.SetAutoAdvance(true);
    Close();
    Clock.SetAutoAdvance(false);
    EXPECT_LE(Clock.Now() - before, (kWorkerEndTimeoutMs + 1000) * 1000) << "Close ended within its bound";
    EXPECT_TRUE(controller->Idle(0b1111)) << "the axes were stopped on the way out";
    EXPECT_NE(ReadWorkFile("Velquin.ini").find("FileVersion=1.62"), std::string::npos) << "settings written";

    // The call comes back at last: the worker ends on its own, into a link still there.
    controller->SetHung(false);
    EXPECT_EQ(WaitForSingleObject(worker->m_hThread, INFINITE), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace operation_test
