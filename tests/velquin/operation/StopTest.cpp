// STOP and its Esc hot key: a running move stops within the one message, also a
// library call that another thread is waiting in; Esc does nothing while STOP is
// disabled.
#include "OperationFixture.h"

#include "velquin/core/PageObjects.h"
#include "velquin/operation/ManualMovePageIds.h"
#include "velquin/resources/MainDialogIds.h"
#include "win32/TestDriver.h"

#include <atomic>
#include <thread>

namespace operation_test {
namespace {

constexpr int kConnectSlot = 60;

class StopTest : public OperationFixture {
protected:
    // X on its way to 90 (several seconds at the default speed).
    void StartLongMove()
    {
        ASSERT_EQ(controller->Move(0b0001, {90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
        win32test::Advance(500);
        ASSERT_FALSE(controller->Idle(0b0001));
    }
};

TEST_F(StopTest, EscStopsARunningMoveWithinOneMessage)
{
    ConnectAndShowManualMove();
    StartLongMove();
    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    EXPECT_TRUE(controller->Idle(0b1111));
    EXPECT_EQ(SpiedCalls("SetAbortFlag").size(), 1u);
    EXPECT_EQ(SpiedCalls("StopAxes").size(), 1u);
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_STOP))) << "STOP is enabled again afterwards";
    EXPECT_EQ(ControllerState.Busy, 0);
}

TEST_F(StopTest, TheStopButtonStopsAsEscDoes)
{
    ConnectAndShowManualMove();
    StartLongMove();
    win32test::Click(Control(IDC_STOP));
    EXPECT_TRUE(controller->Idle(0b1111));
}

TEST_F(StopTest, StopEndsALibraryCallAnotherThreadWaitsIn)
{
    ConnectAndShowManualMove();
    CControllerLink* link = Link.load();
    std::atomic<bool> returned{false};
    std::atomic<int> result{0};
    // Stands for the worker inside a blocking call: a move that waits for its end.
    std::thread waiting([&] {
        result = link->MoveAbsSingleAxis(1, 90.0, 1);
        returned = true;
    });
    while (controller->Idle(0b0001)) std::this_thread::yield();  // the move has started
    ASSERT_FALSE(returned);

    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    waiting.join();  // without the abort this would wait for the virtual clock
    EXPECT_TRUE(returned);
    EXPECT_NE(result, 0) << "an aborted wait reports it";
    EXPECT_TRUE(controller->Idle(0b1111));
    EXPECT_LT(controller->Position(0), 90.0);
}

TEST_F(StopTest, EscDoesNothingWhileStopIsDisabled)
{
    Connect();
    SelectSlot(kConnectSlot);
    ASSERT_FALSE(IsWindowEnabled(Control(IDC_STOP)));
    StartLongMove();
    ClearSpiedCalls();
    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    EXPECT_FALSE(controller->Idle(0b0001));
    EXPECT_TRUE(SpiedCalls("StopAxes").empty());
}

TEST_F(StopTest, StopWithoutAConnectionTouchesNothing)
{
    InstallLinkSpy(*Link.load());
    SelectSlot(kManualMoveSlot);
    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    EXPECT_TRUE(SpiedCalls().empty());
}

}  // namespace
}  // namespace operation_test
