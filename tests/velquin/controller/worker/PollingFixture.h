#pragma once
// The program started by VelquinFixture, connected to the simulated controller on
// COM1 through the Connect page, with the Manual Move page shown (polling mode 1). Ticks of the poll timer run on
// virtual time; after each tick the test waits until the worker has run what the tick gave it.

#include "fenlo/Bench.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/app/PageObjects.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/MessageQueue.h"
#include "win32/TestDriver.h"
#include "velquin/operation/connect/ConnectPage.h"

#include <memory>
#include <utility>
#include <vector>

namespace worker_test {

// A message the worker posted to a window of the UI thread.
struct Posted {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class PollingFixture : public VelquinFixture {
protected:
    void BeforeStart() override { fenlo::sim::Bench::Instance().Reset(); }
    void TearDown() override {
        if (m_watching) win32::SetMessageFilter(std::move(m_previousFilter));
        VelquinFixture::TearDown();
        fenlo::sim::Bench::Instance().Reset();
    }

    // Puts a controller of this kind on COM1 and connects to it on the Connect page
    // (when connected, the user disconnects first); then shows the Manual Move page.
    // The connection's first polls have reported the state already; what the worker
    // posts is watched from here on.
    void Connect(fenlo::sim::ControllerConfig config = {}) {
        if (ControllerState.Connected.load()) {
            controller = SwapController(config);
            ASSERT_NE(controller, nullptr);
        } else {
            controller = fenlo::sim::Bench::Instance().Put(1, config);
            ASSERT_NO_FATAL_FAILURE(ConnectOnConnectPage());
        }
        SelectSlot(kManualMoveSlot);
        ASSERT_EQ(ControllerState.PollingMode.load(), 1);
        Settle();
        if (!m_watching) WatchPosts();
        m_posted.clear();
    }

    CFenloThread& Worker() { return *WorkerThread.load(); }

    // Waits until the worker has run every command it was given and is idle, then
    // handles what it posted.
    void Settle() {
        ASSERT_TRUE(win32test::PumpUntil([this] { return Worker().PendingCommands() == 0 && Worker().Idle; }));
        win32test::Pump();
    }

    // n ticks of the poll timer, each followed by the worker's work.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            win32test::Advance(200);
            Settle();
        }
    }
    // Ticks until the tick's phase is phase (0..3) and runs that tick.
    void TickPhase(int phase) {
        while ((ControllerState.PollPhase & 3) != phase) Tick();
        Tick();
    }

    // What the worker posted to the UI thread's windows since the last call.
    std::vector<Posted> TakePosted() { return std::exchange(m_posted, {}); }
    std::vector<Posted> TakePosted(UINT message) {
        std::vector<Posted> matching;
        for (const Posted& p : TakePosted())
            if (p.message == message) matching.push_back(p);
        return matching;
    }

    std::string Text(int id) const { return win32test::Text(Control(id)); }
    // The id of the status bitmap a control of the main dialog shows (0: none of them).
    int Image(int id) {
        return Main().StatusBitmapId(
            reinterpret_cast<HBITMAP>(SendMessage(Control(id), STM_GETIMAGE, IMAGE_BITMAP, 0)));
    }
    int ButtonImage(int id) {
        return Main().StatusBitmapId(reinterpret_cast<HBITMAP>(SendMessage(Control(id), BM_GETIMAGE, IMAGE_BITMAP, 0)));
    }

    std::shared_ptr<fenlo::sim::Controller> controller;

private:
    void WatchPosts() {
        m_watching = true;
        m_previousFilter = win32::SetMessageFilter([this](MSG& msg) {
            if (msg.message >= UM_SWITCH_STATE && msg.message <= UM_CONNECT)
                m_posted.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam});
            return m_previousFilter ? m_previousFilter(msg) : false;
        });
    }

    bool m_watching = false;
    win32::MessageFilter m_previousFilter;
    std::vector<Posted> m_posted;
};

}  // namespace worker_test
