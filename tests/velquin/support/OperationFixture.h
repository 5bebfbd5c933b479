#pragma once
// Velquin started headless (VelquinFixture) with a fresh simulated controller on
// COM1, which Connect opens through the program's link as the Connect page does,
// with the link spy in place.

#include "velquin/support/LinkSpy.h"

#include "fenlo/Bench.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/manualmove/ManualMovePage.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/TestDriver.h"

#include <memory>

namespace operation_test {

class OperationFixture : public VelquinFixture {
protected:
    void BeforeStart() override { fenlo::sim::Bench::Instance().Reset(); }
    void TearDown() override {
        VelquinFixture::TearDown();
        fenlo::sim::Bench::Instance().Reset();
    }

    // Opens the link to COM1 and marks the program connected; every call of the
    // spied entries is recorded from here on.
    void Connect() {
        CControllerLink* link = Link.load();
        ASSERT_NE(link, nullptr);
        ASSERT_EQ(link->ConnectSimple(1, "COM1", 57600, 0), 0);
        ControllerState.Connected = 1;
        controller = fenlo::sim::Bench::Instance().At(1);
        ASSERT_NE(controller, nullptr);
        InstallLinkSpy(*link);
    }

    // Checks exactly the Manual Move page's axes of mask (bit 0 X .. bit 3 A) as the
    // user does.
    void CheckAxes(int mask) {
        for (int axis = 0; axis < 4; ++axis) {
            const bool want = mask & (1 << axis);
            const bool checked = IsDlgButtonChecked(ManualMovePage.m_hWnd, kAxisCheckIds[axis]) == BST_CHECKED;
            if (want != checked) win32test::Click(PageControl(ManualMovePage, kAxisCheckIds[axis]));
        }
    }

    // Connected, with the Manual Move page shown.
    void ConnectAndShowManualMove() {
        Connect();
        SelectSlot(kManualMoveSlot);
        ClearSpiedCalls();
    }

    // Runs ticks of the poll timer, each followed by the worker's work on them.
    void RunPollTimer(int ticks) {
        CFenloThread* worker = WorkerThread.load();
        ASSERT_NE(worker, nullptr);
        for (int i = 0; i < ticks; ++i) {
            win32test::Advance(200);
            ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
            win32test::Pump();
        }
    }

    std::shared_ptr<fenlo::sim::Controller> controller;
};

}  // namespace operation_test
