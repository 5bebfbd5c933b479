// A settings transfer first stops the worker and waits for it (up to 2 s) on the
// window thread. The worker hangs in a call, deaf to the abort flag, and the clock
// stands still, so that wait never ends on its own: the person's Esc must still stop
// X (on the Trayvance page, where STOP is enabled) and Close must still end the
// program, the window going at once.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

#include "MotionLogChecks.h"
#include "StopOnScreenFixture.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/WorkerShutdown.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "velquin/setup/trayvance/TrayvancePageIds.h"
#include "win32/ModalHost.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

enum class TransferAct { Esc, Close };

struct TransferWaitCase {
    const char* name;
    int slot;    // the page
    int button;  // the page's button that starts the transfer
    TransferAct act;
};

void PrintTo(const TransferWaitCase& c, std::ostream* os) { *os << c.name; }

const TransferWaitCase kTransferWaitCases[] = {
    {"TrayvanceReadEsc", kTrayvanceSlot, IDC_TV_READ, TransferAct::Esc},
    {"TrayvanceReadClose", kTrayvanceSlot, IDC_TV_READ, TransferAct::Close},
    {"ReadControllerClose", kSyncSlot, IDC_READ_CONTROLLER, TransferAct::Close},
};

class TransferWaitOnScreen : public StopOnScreenFixture, public ::testing::WithParamInterface<TransferWaitCase> {
protected:
    // A controller with the slide loader, whose page service mode shows.
    void BeforeStart() override {
        StopOnScreenFixture::BeforeStart();
        SetServiceMarker(true);
        fenlo::sim::ControllerConfig config;
        config.slide_loader = true;
        config.ets_slots = {0};
        UseController(config);
    }
    // The case's page shown, X running, the worker inside a status poll that hangs.
    void Prepare(int slot) {
        ASSERT_NO_FATAL_FAILURE(Connect());
        SelectSlot(slot);
        ASSERT_TRUE(PumpUntil([&] { return WorkerCaughtUp(); }));
        controller->ClearMoveLog();
        ASSERT_EQ(controller->Move(0b0001, {90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
        Clock.AdvanceMillis(500);
        controller->SetHung(true);
        CFenloThread* worker = WorkerThread.load();
        ASSERT_TRUE(worker->PostCommand(TM_POLL_STATUS));
        while (worker->CurrentCommand != static_cast<int>(TM_POLL_STATUS)) std::this_thread::yield();
    }
};

TEST_P(TransferWaitOnScreen, EscAndCloseActWhileTheTransferWaitsForTheWorker) {
    const TransferWaitCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Prepare(c.slot));
    CFenloThread* worker = WorkerThread.load();
    const POINT button = CentreOf(::GetDlgItem(ControllerState.CurrentPage.load()->m_hWnd, c.button));
    const POINT closeButton = CentreOf(Control(IDC_CLOSE));
    const unsigned long shown = Shown();
    const std::int64_t before = Clock.Now();

    bool acted = false;
    const bool done = WhileThePersonActs(
        [&](Person& hand) {
            // The click's messages come before the key's: the transfer waits when Esc or Close comes.
            hand.Click(button);
            if (c.act == TransferAct::Esc) {
                hand.Key("Escape");
                acted =
                    Eventually("Esc to stop X", [&] { return StopReached(*controller) && controller->Idle(0b0001); });
            } else {
                hand.Click(closeButton);
                acted = Eventually("the window to leave the screen", [&] { return hand.Gone(shown); });
            }
            Clock.SetAutoAdvance(true);
            if (c.act == TransferAct::Esc) controller->SetHung(false);  // the transfer goes on
        },
        [&] { return c.act == TransferAct::Esc ? WorkerCaughtUp() : win32::IsDialogEnded(MainWindow()); });
    EXPECT_TRUE(done);
    if (c.act == TransferAct::Esc) {
        EXPECT_TRUE(acted) << "Esc waited for the worker";
        EXPECT_TRUE(StartsAfterStop(*controller).empty()) << "a motion started after the stop";
        Clock.SetAutoAdvance(false);
        return;
    }
    EXPECT_TRUE(acted) << "Close waited for the worker";
    EXPECT_LE(Clock.Now() - before, std::int64_t{kCloseBoundMs} * 1000) << "Close ended within its bound";
    m_presenter.reset();
    ASSERT_NO_FATAL_FAILURE(FinishClose());
    Clock.SetAutoAdvance(false);
    controller->SetHung(false);
    EXPECT_EQ(WaitForSingleObject(worker->m_hThread, INFINITE), WAIT_OBJECT_0);
}

INSTANTIATE_TEST_SUITE_P(ThroughTheDisplay, TransferWaitOnScreen, ::testing::ValuesIn(kTransferWaitCases),
                         [](const ::testing::TestParamInfo<TransferWaitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace velquin_present
