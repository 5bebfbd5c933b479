#pragma once
// Velquin started headless (VelquinFixture) with a fresh simulated controller on
// COM1, to which Connect connects through the Connect page, with the link spy in
// place.

#include "velquin/support/LinkSpy.h"

#include "fenlo/Bench.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/connect/ConnectPage.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/manualmove/ManualMovePage.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/TestDriver.h"

#include <functional>
#include <memory>

namespace operation_test {

class OperationFixture : public VelquinFixture {
protected:
    // A fresh controller on COM1, there before Connect so that a test can set it up.
    void BeforeStart() override {
        fenlo::sim::Bench::Instance().Reset();
        controller = fenlo::sim::Bench::Instance().At(1);
    }
    void TearDown() override {
        VelquinFixture::TearDown();
        fenlo::sim::Bench::Instance().Reset();
    }

    // Puts a controller of this kind on COM1 instead, before Connect.
    void UseController(const fenlo::sim::ControllerConfig& config) {
        controller = fenlo::sim::Bench::Instance().Put(1, config);
    }
    // A PCI Express controller of this firmware with the I/O 1 and the multi-I/O card.
    static fenlo::sim::ControllerConfig WithBothCards(double firmware) {
        return fenlo::sim::ConfigFromSpec({.firmware = firmware, .multi_io_card = true});
    }

    // Connects as the user does: the Connect page's box, with the program's whole
    // connection (identification, the setup read from the controller, the first
    // polls, the page shown last). Every call of the spied entries is recorded from
    // here on, and the controller's command log starts empty.
    void Connect() {
        ASSERT_NE(WorkerThread.load(), nullptr);
        ASSERT_NO_FATAL_FAILURE(ConnectOnConnectPage());
        CControllerLink* link = Link.load();
        ASSERT_NE(link, nullptr);
        controller = fenlo::sim::Bench::Instance().At(1);
        ASSERT_NE(controller, nullptr);
        controller->ClearCommandLog();
        InstallLinkSpy(*link);
    }

    // Connected anew to a controller of this kind (VelquinFixture::SwapController), the
    // link spied as after Connect.
    void ReconnectTo(const fenlo::sim::ControllerConfig& config,
                     const std::function<void(fenlo::sim::Controller&)>& prepare = {}) {
        controller = SwapController(config, prepare);
        ASSERT_NE(controller, nullptr);
        CControllerLink* link = Link.load();
        ASSERT_NE(link, nullptr);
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

    // Connected, with the Scope page shown: Alt+O puts it in the tree first.
    void ConnectAndShowScope() {
        Connect();
        win32test::PressKey(MainWindow(), 'O', MOD_ALT);
        SelectSlot(kMoveScopeSlot);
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
