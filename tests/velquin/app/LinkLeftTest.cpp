// A worker that ends inside its sequence leaves the controller link abandoned. The
// window thread, waiting for the link to send the user's move, must take it, send
// the move and give it back, so that the worker's next command still gets through.
#include "velquin/support/OperationFixture.h"

#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/support/MoveLogText.h"
#include "win32/TestDriver.h"

#include <future>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace operation_test {
namespace {

class LinkLeftTest : public OperationFixture {};

TEST_F(LinkLeftTest, AMoveWaitingForALinkLeftByAnEndedWorkerGoesOutAndFreesTheLink) {
    ConnectAndShowManualMove();
    CheckAxes(0b0001);
    win32test::TypeText(PageControl(ManualMovePage, kTargetIds[0]), "30");
    controller->ClearMoveLog();
    CControllerLink* link = Link.load();

    std::promise<void> holding;
    std::thread worker([&] {
        alignas(LinkSequence) unsigned char held[sizeof(LinkSequence)];
        new (held) LinkSequence(*link);  // never destroyed: the thread ends holding the link
        holding.set_value();
        // Answered once the window thread waits for the link (or pumps before it does).
        SendMessage(ManualMovePage.m_hWnd, WM_NULL, 0, 0);
    });
    holding.get_future().wait();
    win32test::Click(PageControl(ManualMovePage, IDC_MM_ABSOLUTE));
    worker.join();
    win32test::Pump();
    EXPECT_EQ(MoveLogText(*controller), (std::vector<std::string>{"A X30"}));
    EXPECT_TRUE(NewMessages().empty()) << "no error box";

    // The link is free again: the program's worker gets it for its poll (a link
    // kept would hold it here for good).
    CFenloThread* program = WorkerThread.load();
    ASSERT_TRUE(program->PostCommand(TM_POLL_POSITIONS));
    EXPECT_TRUE(win32test::PumpUntil([&] { return program->PendingCommands() == 0 && program->Idle; }));
}

}  // namespace
}  // namespace operation_test
