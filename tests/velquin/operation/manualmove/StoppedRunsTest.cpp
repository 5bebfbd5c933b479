// Runs of the Manual Move page that a stop cut short, and what comes after them.
// Measure Pitch cut short by STOP: its calibration run never reaches its end, so
// the measurement ends as one the user unticked (aborted, the pitches in use shown,
// the old ones written back) and nothing is offered to keep. A calibration the
// page's hide stopped leaves nothing (no late reply, no library error) that fails
// the next one.
#include "velquin/support/OperationFixture.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"

#include <string>
#include <vector>

namespace operation_test {
namespace {

// The STOP's path (the abort flag, then StopAxes) as the calibration run's first
// library call starts on the worker.
void StopAsTheRunStarts() {
    const CFenloThread* worker = WorkerThread.load();
    if (!worker || GetCurrentThreadId() != worker->m_nThreadID || worker->CurrentCommand != TM_CALIBRATE) return;
    CControllerLink::SetCallHook(nullptr);
    CControllerLink* link = Link.load();
    static_cast<void>(link->SetAbortFlag());  // as STOP: the results are not looked at
    static_cast<void>(link->StopAxes());
}

class StoppedRunsTest : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        ConnectAndShowManualMove();
        CheckAxes(0b0001);
        ManualMoveSettings.CalibStep[0] = 1;
        win32test::ResetModals();
    }
    void TearDown() override {
        CControllerLink::SetCallHook(nullptr);
        OperationFixture::TearDown();
    }
    // What the program still has to do ends, on a running clock.
    void Finish() {
        Clock.SetAutoAdvance(true);
        AwaitWorker();
        win32test::Pump();
        AwaitWorker();
        Clock.SetAutoAdvance(false);
    }
    static int Calibrations(fenlo::sim::Controller& controller) {
        int count = 0;
        for (const fenlo::sim::MotionRecord& r : controller.MotionLog())
            if (r.kind == fenlo::sim::MotionKind::Calibrate) ++count;
        return count;
    }
};

TEST_F(StoppedRunsTest, AStoppedPitchMeasurementEndsAbortedAndOffersNothing) {
    controller->SetMeasuredPitch(0, 2.5);
    Clock.SetAutoAdvance(true);
    CControllerLink::SetCallHook(&StopAsTheRunStarts);
    win32test::Click(PageControl(ManualMovePage, IDC_MM_MEASURE_PITCH));
    Finish();

    bool aborted = false;
    for (const win32::MessageBoxRecord& box : win32test::MessageBoxes()) {
        EXPECT_EQ(box.request.text.find("Save the new pitch values?"), std::string::npos) << box.request.text;
        aborted = aborted || box.request.text.starts_with("Aborted! Currently used pitch");
    }
    EXPECT_TRUE(aborted) << "the measurement did not end as aborted";
    EXPECT_NE(IsDlgButtonChecked(ManualMovePage.m_hWnd, IDC_MM_MEASURE_PITCH), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(PageControl(ManualMovePage, IDC_MM_MEASURE_PITCH)));
    EXPECT_TRUE(IsWindowEnabled(PageControl(ManualMovePage, IDC_MM_CAL)));
}

// The user leaves the page while CAL moves X; its hide stops the axes. Back on the
// page, the next CAL runs as the first did.
TEST_F(StoppedRunsTest, TheCalibrationAfterOneThePagesHideStoppedRuns) {
    ManualMoveSettings.CalibStep[1] = 2;  // X, then Y
    CheckAxes(0b0011);
    win32test::Click(PageControl(ManualMovePage, IDC_MM_CAL));
    ASSERT_TRUE(win32test::PumpUntil([&] { return !controller->Idle(0b0001); })) << "CAL did not start X";
    SelectSlot(kTerminalSlot);
    EXPECT_TRUE(controller->Idle(0b1111)) << "the hide did not stop the axes";
    SelectSlot(kManualMoveSlot);
    Finish();
    EXPECT_EQ(Calibrations(*controller), 1) << "the stopped sequence went on";
    controller->ClearMoveLog();
    win32test::ResetModals();

    win32test::Click(PageControl(ManualMovePage, IDC_MM_CAL));
    Finish();
    for (const win32::MessageBoxRecord& box : win32test::MessageBoxes())
        ADD_FAILURE() << box.request.caption << ": " << box.request.text;
    EXPECT_EQ(Calibrations(*controller), 2) << "X and Y";
}

}  // namespace
}  // namespace operation_test
