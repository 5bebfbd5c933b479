#pragma once
// The Meander page shown on a connected program with a four-axis simulated
// controller; virtual time jumps to every deadline, so the worker's waiting moves
// end at once. Runs are read back from the controller's move log.

#include <functional>
#include <string>
#include <vector>

#include "velquin/page/TreeSlots.h"
#include "velquin/operation/meander/MeanderPage.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/support/MoveLogText.h"
#include "velquin/support/OperationFixture.h"

namespace meander_test {

class MeanderFixture : public operation_test::OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        Connect();
        Clock.SetAutoAdvance(true);
        MeanderSettings.CountX = 2;
        MeanderSettings.CountY = 1;
        MeanderSettings.CountZ = 0;
        MeanderSettings.LenX = 1;
        MeanderSettings.LenY = 2;
        MeanderSettings.LenZ = 0.5;
        MeanderSettings.PosB = 0.5;
        MeanderSettings.Pause = 0;
        MeanderSettings.UpdateStatusPos = 0;
    }

    // Shows the page (its controls take the settings) and clicks Start.
    void Start() {
        SelectSlot(kMeanderSlot);
        operation_test::ClearSpiedCalls();
        controller->ClearMoveLog();
        controller->ClearCommandLog();
        win32test::Click(Box(IDC_ME_START));
    }
    // Waits until the run is over: the worker idle and the page back to idle. With
    // auto-advance off, only for a run that needs no more time.
    void WaitForEnd() {
        CFenloThread* worker = WorkerThread.load();
        ASSERT_TRUE(win32test::PumpUntil(
            [&] { return worker->PendingCommands() == 0 && worker->Idle && !Checked(IDC_ME_START); }));
    }
    // Pumps and lets time pass in small steps until cond holds (false after ten
    // minutes). Tests that watch the time turn auto-advance off and use this, so
    // that time moves only by these steps and the worker's own sleeps. The steps
    // take little real time, and a loaded machine may keep the worker from a
    // processor for many of them.
    bool AdvanceUntil(const std::function<bool()>& cond) {
        for (int i = 0; i < 120'000; ++i) {
            win32test::Pump();
            if (cond()) return true;
            win32test::Advance(5);
        }
        return false;
    }
    void Run() {
        Start();
        WaitForEnd();
    }
    HWND Box(int id) const { return PageControl(MeanderPage, id); }
    bool Checked(int id) const { return ::SendMessage(Box(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    std::vector<std::string> Moves() const { return MoveLogText(*controller); }
};

}  // namespace meander_test
