// STOP at every library call. For each way a person decides a motion, the act runs
// once to count the library calls it makes up to its end, then once for each call
// N with a STOP handed in through the link's STOP path (the abort flag, then
// StopAxes, as the main window's STOP and a page's hide give them) right as the
// Nth call starts. Whatever the program had read, waited for or decided before,
// no motion may start at the controller after that stop, and none may be left to
// start later.
//
// CI runs a fixed sample of N; VELQUIN_EVERY_CALL=1 runs every N (the `long` test).
#include "velquin/support/OperationFixture.h"

#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/operation/manualmove/CalLearnDlg.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/shared/StepModeIds.h"
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace operation_test {
namespace {

using fenlo::sim::MotionKind;
using fenlo::sim::MotionRecord;

std::atomic<int> g_calls{0};
std::atomic<int> g_stopAt{0};

// Whether the worker makes this call for one of the polls (the Terminal's reply
// reads too), which the running clock starts however often it happens to: no
// call of the act.
bool InAPoll() {
    const CFenloThread* worker = WorkerThread.load();
    if (!worker || GetCurrentThreadId() != worker->m_nThreadID) return false;
    switch (static_cast<UINT>(worker->CurrentCommand.load())) {
        case TM_POLL_POSITIONS:
        case TM_POLL_STATUS:
        case TM_POLL_SWITCHES:
        case TM_POLL_JOYSTICK:
        case TM_READ_REPLIES: return true;
        default: return false;
    }
}

// The link's call hook: the STOP as the act's Nth call starts, on the calling thread.
void StopAtNthCall() {
    if (InAPoll() || g_calls.fetch_add(1) + 1 != g_stopAt.load()) return;
    CControllerLink* link = Link.load();
    // As STOP: their results are not looked at.
    static_cast<void>(link->SetAbortFlag());
    static_cast<void>(link->StopAxes());
}

bool EveryCall() {
    const char* every = std::getenv("VELQUIN_EVERY_CALL");
    return every && std::string(every) == "1";
}

// CI's sample: the first calls, where a motion is prepared, then every twentieth.
bool Sampled(int n) { return n <= 12 || n % 20 == 0; }

class StopAtEveryCall;
struct MotionWay {
    const char* name;
    void (StopAtEveryCall::*prepare)();  // once, after connecting
    void (StopAtEveryCall::*act)(int attempt);
};

class StopAtEveryCall : public OperationFixture, public ::testing::WithParamInterface<MotionWay> {
protected:
    void TearDown() override {
        CControllerLink::SetCallHook(nullptr);
        OperationFixture::TearDown();
    }
    HWND MoveItem(int id) const { return PageControl(ManualMovePage, id); }

public:
    // --- The ways (the table names them) ----------------------------------------------------------------------
    void ManualMovePageWithX() {
        ConnectAndShowManualMove();
        CheckAxes(0b0001);
    }
    // The centre move needs the range the controller measured.
    void ManualMovePageAfterRm() {
        ManualMovePageWithX();
        ManualMoveSettings.CalibStep[0] = 1;
        ManualMoveSettings.RmStep[0] = 1;
        for (const int box : {IDC_MM_CAL, IDC_MM_RM}) {
            win32test::Click(MoveItem(box));
            Settle();
        }
    }
    void ScopePage() {
        Connect();
        win32test::PressKey(MainWindow(), 'O', MOD_ALT);  // the Scope page enters the tree
        SelectSlot(kMoveScopeSlot);
        win32test::Click(PageControl(MoveScopePage, IDC_SCOPE_DISTANCE));
        win32test::TypeText(PageControl(MoveScopePage, IDC_SCOPE_VALUE), "2");
    }
    void TerminalPageShown() {
        Connect();
        SelectSlot(kTerminalSlot);
    }
    void CommandFileOnF8() {
        ManualMovePageWithX();
        WriteWorkFile("moves.fcl", "?pos\r\n!MOA x 4\r\n\t!mor\tx -2\r\n!Speed x 0.5\r\n!speed x 0\r\n");
        FunctionKeySettings& key = FunctionKeyTable[8];
        key.FKeyType = 5;
        std::snprintf(key.FKeyFileName, sizeof key.FKeyFileName, "%s", (WorkDir() / "moves.fcl").c_str());
    }
    // Two lines of two 3 mm steps along X with a return to the start, a second's
    // pause after each move.
    void MeanderSetUp() {
        Connect();
        SelectSlot(kMeanderSlot);
        win32test::Click(PageControl(MeanderPage, IDC_ME_STANDARD));
        for (const auto& [id, text] : {std::pair{IDC_ME_COUNT_X, "2"}, std::pair{IDC_ME_COUNT_Y, "1"},
                                       std::pair{IDC_ME_LEN_X, "3"}, std::pair{IDC_ME_LEN_Y, "3"}})
            win32test::TypeText(PageControl(MeanderPage, id), text);
        if (IsWindowEnabled(PageControl(MeanderPage, IDC_ME_COUNT_Z)))
            win32test::TypeText(PageControl(MeanderPage, IDC_ME_COUNT_Z), "0");
        if (IsDlgButtonChecked(MeanderPage.m_hWnd, IDC_ME_RETURN_TO_START) != BST_CHECKED)
            win32test::Click(PageControl(MeanderPage, IDC_ME_RETURN_TO_START));
        PauseMode(MeanderPage);
    }
    // Three rows loaded through the page's chooser, run once.
    void ListLoaded() {
        Connect();
        WriteWorkFile("rows.fpl", "-4 0 0\r\n4 0 0\r\n0 1 0\r\n");
        SelectSlot(kPositionListSlot);
        win32test::AnswerFileDialog((WorkDir() / "rows.fpl").string());
        win32test::Click(PageControl(PositionListPage, IDC_PL_LOAD));
        if (IsDlgButtonChecked(PositionListPage.m_hWnd, IDC_PL_RELATIVE) == BST_CHECKED)
            win32test::Click(PageControl(PositionListPage, IDC_PL_RELATIVE));
        PauseMode(PositionListPage);
    }
    void PauseMode(const CPage& page) {
        win32test::Click(PageControl(page, IDC_RUN_PAUSE_MODE));
        win32test::TypeText(PageControl(page, IDC_RUN_PAUSE), "1");
    }
    void KeysDriveThePad() {
        ManualMovePageWithX();
        ManualMoveSettings.CurJoyKeys = 1;
        win32test::Click(MoveItem(IDC_MM_STEPS));
    }

    void ClickAbsolute(int attempt) {
        win32test::TypeText(MoveItem(kTargetIds[0]), attempt % 2 ? "-3" : "3");
        win32test::Click(MoveItem(IDC_MM_ABSOLUTE));
    }
    void ClickRelative(int attempt) {
        win32test::TypeText(MoveItem(kTargetIds[0]), attempt % 2 ? "-2" : "2");
        win32test::Click(MoveItem(IDC_MM_RELATIVE));
    }
    void ClickCenter(int) { win32test::Click(MoveItem(IDC_MM_CENTER)); }
    void ClickCal(int) { win32test::Click(MoveItem(IDC_MM_CAL)); }
    void ClickRm(int) { win32test::Click(MoveItem(IDC_MM_RM)); }
    void ClickMeasurePitch(int) { win32test::Click(MoveItem(IDC_MM_MEASURE_PITCH)); }
    void PressArrowKey(int attempt) {
        win32test::PressKey(MoveItem(IDC_MM_ARROW_UP), attempt % 2 ? VK_LEFT : VK_RIGHT);
    }
    // The mouse held on the pad's right arrow in Steps mode, then let go.
    void HoldPadArrow(int) {
        win32test::Click(MoveItem(IDC_MM_STEPS));
        RECT rect{};
        GetWindowRect(MoveItem(IDC_MM_ARROW_RIGHT), &rect);
        const POINT screen{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        win32test::MoveCursor(screen);
        POINT client = screen;
        ScreenToClient(ManualMovePage.m_hWnd, &client);
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP})
            SendMessage(ManualMovePage.m_hWnd, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                        MAKELPARAM(client.x, client.y));
    }
    void ClickStart(const CPage& page, int start) { win32test::Click(PageControl(page, start)); }
    void StartMeander(int) { ClickStart(MeanderPage, IDC_ME_START); }
    void StartList(int) { ClickStart(PositionListPage, IDC_PL_START); }
    // Cal Learn of X from its dialog, opened by the page's key; the question before
    // the run answered Yes; the dialog closed once the run ended.
    void LearnInTheDialog(int) {
        win32test::RunDialog([this](HWND dialog) {
            win32test::AnswerMessageBox(IDYES);
            win32test::Click(win32test::Control(dialog, IDC_CL_CAL_LEARN));
            Settle();
        });
        win32test::PressKey(MoveItem(IDC_MM_ARROW_UP), 'C');
    }
    void ClickGo(int) { win32test::Click(PageControl(MoveScopePage, IDC_SCOPE_GO)); }
    void PressF8(int) { win32test::PressKey(MoveItem(kTargetIds[0]), VK_F8); }
    void TypeMoveInTerminal(int attempt) {
        const HWND command = PageControl(TerminalPage, IDC_TERM_COMMAND);
        SetWindowText(command, attempt % 2 ? "  !MOA X -4" : "!Mor\tx 2");
        win32test::PressKey(command, VK_RETURN);
    }

protected:
    // --- One attempt --------------------------------------------------------------------
    // Lets everything the act set going come to its end, the boxes answered as they
    // open by default.
    void Settle() {
        Clock.SetAutoAdvance(true);
        for (int round = 0; round < 3; ++round) {
            AwaitWorker();
            win32test::Pump();
        }
        Clock.SetAutoAdvance(false);
    }
    // The act with the STOP at call stopAt (0: none); the library calls it made.
    int Attempt(int attempt, int stopAt) {
        controller->ClearMoveLog();
        g_calls = 0;
        g_stopAt = stopAt;
        (this->*GetParam().act)(attempt);
        Settle();
        g_stopAt = 0;
        return g_calls.load();
    }
    // Every start of motion after the first stop the controller was told.
    std::vector<MotionRecord> StartsAfterStop() {
        const std::vector<MotionRecord> log = controller->MotionLog();
        const auto isStop = [](const MotionRecord& r) { return r.kind == MotionKind::Stop; };
        const auto stop = std::find_if(log.begin(), log.end(), isStop);
        EXPECT_NE(stop, log.end()) << "the STOP did not reach the controller";
        std::vector<MotionRecord> after;
        std::copy_if(stop, log.end(), std::back_inserter(after), [&](const MotionRecord& r) { return !isStop(r); });
        return after;
    }
};

TEST_P(StopAtEveryCall, NothingStartsAfterTheStop) {
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().prepare)());
    CControllerLink::SetCallHook(&StopAtNthCall);
    const int calls = Attempt(0, 0);
    ASSERT_GT(calls, 0) << "the act made no library call";
    ASSERT_FALSE(controller->MotionLog().empty()) << "the act started nothing";
    int tried = 0;
    for (int n = 1; n <= calls; ++n) {
        if (!EveryCall() && !Sampled(n)) continue;
        ++tried;
        if (Attempt(n, n) < n) continue;  // the act took another way this time
        for (const MotionRecord& r : StartsAfterStop())
            ADD_FAILURE() << "STOP at call " << n << " of " << calls << ": motion of kind " << static_cast<int>(r.kind)
                          << " (axes " << r.mask << ") started after it";
        EXPECT_TRUE(controller->Idle(0b1111)) << "STOP at call " << n << ": the axes run";
    }
    std::printf("%s: %d calls, %d tried\n", GetParam().name, calls, tried);
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, StopAtEveryCall,
    ::testing::Values(MotionWay{"Absolute", &StopAtEveryCall::ManualMovePageWithX, &StopAtEveryCall::ClickAbsolute},
                      MotionWay{"Relative", &StopAtEveryCall::ManualMovePageWithX, &StopAtEveryCall::ClickRelative},
                      MotionWay{"Center", &StopAtEveryCall::ManualMovePageAfterRm, &StopAtEveryCall::ClickCenter},
                      MotionWay{"ArrowKeys", &StopAtEveryCall::KeysDriveThePad, &StopAtEveryCall::PressArrowKey},
                      MotionWay{"PadArrow", &StopAtEveryCall::ManualMovePageWithX, &StopAtEveryCall::HoldPadArrow},
                      MotionWay{"CalLearn", &StopAtEveryCall::ManualMovePageWithX, &StopAtEveryCall::LearnInTheDialog},
                      MotionWay{"Meander", &StopAtEveryCall::MeanderSetUp, &StopAtEveryCall::StartMeander},
                      MotionWay{"PositionList", &StopAtEveryCall::ListLoaded, &StopAtEveryCall::StartList},
                      MotionWay{"Cal", &StopAtEveryCall::ManualMovePageWithX, &StopAtEveryCall::ClickCal},
                      MotionWay{"Rm", &StopAtEveryCall::ManualMovePageWithX, &StopAtEveryCall::ClickRm},
                      MotionWay{"MeasurePitch", &StopAtEveryCall::ManualMovePageWithX,
                                &StopAtEveryCall::ClickMeasurePitch},
                      MotionWay{"StepMeasurement", &StopAtEveryCall::ScopePage, &StopAtEveryCall::ClickGo},
                      MotionWay{"CommandFile", &StopAtEveryCall::CommandFileOnF8, &StopAtEveryCall::PressF8},
                      MotionWay{"Terminal", &StopAtEveryCall::TerminalPageShown, &StopAtEveryCall::TypeMoveInTerminal}),
    [](const ::testing::TestParamInfo<MotionWay>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace operation_test
