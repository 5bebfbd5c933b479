#pragma once
// STOP at every library call, over any Velquin fixture built on OperationFixture
// (Base). For each way a person decides a motion, the act runs once to count the
// library calls it makes up to its end, then once for each call N with a STOP
// handed in (StopNow, by the test: through the link's path or the display) right
// as the Nth call starts. Whatever the program had read, waited for or decided
// before, no motion may start at the controller after that stop, and none may be
// left to start later.
//
// CI runs a fixed sample of N; VELQUIN_EVERY_CALL=1 runs every N (the `long` tests).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/operation/manualmove/CalLearnDlg.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/shared/StepModeIds.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/operation/terminal/TerminalReads.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"

namespace operation_test {

// Whether the worker makes this call for one of the polls (the Terminal's reply
// reads too), which the running clock starts however often it happens to: no
// call of the act.
inline bool InAPoll() {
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

inline bool EveryCall() {
    const char* every = std::getenv("VELQUIN_EVERY_CALL");
    return every && std::string(every) == "1";
}

// CI's sample: the first calls, where a motion is prepared, then every twentieth.
inline bool Sampled(int n) { return n <= 12 || n % 20 == 0; }

template <class Base>
class EveryCallWays : public Base {
public:
    struct Way {
        const char* name;
        void (EveryCallWays::*prepare)();  // once, after connecting
        void (EveryCallWays::*act)(int attempt);
    };
    static std::vector<Way> AllWays() {
        using W = EveryCallWays;
        return {{"Absolute", &W::ManualMovePageWithX, &W::ClickAbsolute},
                {"Relative", &W::ManualMovePageWithX, &W::ClickRelative},
                {"Center", &W::ManualMovePageAfterRm, &W::ClickCenter},
                {"ArrowKeys", &W::KeysDriveThePad, &W::PressArrowKey},
                {"PadArrow", &W::ManualMovePageWithX, &W::HoldPadArrow},
                {"CalLearn", &W::ManualMovePageWithX, &W::LearnInTheDialog},
                {"Meander", &W::MeanderSetUp, &W::StartMeander},
                {"PositionList", &W::ListLoaded, &W::StartList},
                {"Cal", &W::ManualMovePageWithX, &W::ClickCal},
                {"Rm", &W::ManualMovePageWithX, &W::ClickRm},
                {"MeasurePitch", &W::ManualMovePageWithX, &W::ClickMeasurePitch},
                {"StepMeasurement", &W::ScopePage, &W::ClickGo},
                {"CommandFile", &W::CommandFileOnF8, &W::PressF8},
                {"Terminal", &W::TerminalPageShown, &W::TypeMoveInTerminal}};
    }
    static std::string Named(const ::testing::TestParamInfo<Way>& info) { return info.param.name; }

protected:
    // The STOP, on the thread that is about to make the Nth call.
    virtual void StopNow() = 0;
    // The way's act, and what it set going played out (Settle). A test whose boxes
    // a person answers on a display has the person act meanwhile.
    virtual void ActAndSettle(const Way& way, int attempt) {
        (this->*way.act)(attempt);
        Settle();
    }
    // The calls N at which a STOP is tried, of the calls the act made.
    virtual std::vector<int> CallsToTry(const Way&, int calls) {
        std::vector<int> tried;
        for (int n = 1; n <= calls; ++n)
            if (EveryCall() || Sampled(n)) tried.push_back(n);
        return tried;
    }
    // The position list file loaded through the page's Load button and its chooser.
    virtual void LoadList(const std::filesystem::path& file) {
        win32test::AnswerFileDialog(file.string());
        win32test::Click(Base::PageControl(PositionListPage, IDC_PL_LOAD));
    }

    void TearDown() override {
        CControllerLink::SetCallHook(nullptr);
        s_fixture = nullptr;
        Base::TearDown();
    }

    // The loop over N for one way.
    void StopAtEachCall(const Way& way) {
        ASSERT_NO_FATAL_FAILURE((this->*way.prepare)());
        s_fixture = this;
        CControllerLink::SetCallHook(&AtEachCall);
        const int calls = Attempt(way, 0, 0);
        ASSERT_GT(calls, 0) << "the act made no library call";
        ASSERT_FALSE(this->controller->MotionLog().empty()) << "the act started nothing";
        const std::vector<int> tried = CallsToTry(way, calls);
        for (const int n : tried) {
            const int made = Attempt(way, n, n);
            // A STOP that leaves the next act nothing to do (a box still ticked from the run
            // it stopped) is a fault of its own, and would hide every other STOP.
            EXPECT_GT(made, 0) << "the act to be stopped at call " << n
                               << " made no library call: the STOP before it left it nothing to do";
            if (made < n) continue;  // the act took another way this time
            for (const fenlo::sim::MotionRecord& r : StartsAfterStop(n))
                ADD_FAILURE() << "STOP at call " << n << " of " << calls << ": motion of kind "
                              << static_cast<int>(r.kind) << " (axes " << r.mask << ") started after it";
            EXPECT_TRUE(this->controller->Idle(0b1111)) << "STOP at call " << n << ": the axes run";
        }
        // The STOPs left nothing that keeps the next act from moving.
        EXPECT_GT(Attempt(way, 0, 0), 0) << "the act after the STOPs made no library call";
        EXPECT_FALSE(this->controller->MotionLog().empty()) << "the act after the STOPs started nothing";
        std::printf("%s: %d calls, %zu tried\n", way.name, calls, tried.size());
    }

    HWND MoveItem(int id) const { return Base::PageControl(ManualMovePage, id); }

    // --- The ways' preparations ----------------------------------------------------------
    void ManualMovePageWithX() {
        this->ConnectAndShowManualMove();
        this->CheckAxes(0b0001);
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
        this->ConnectAndShowScope();
        win32test::Click(Base::PageControl(MoveScopePage, IDC_SCOPE_DISTANCE));
        win32test::TypeText(Base::PageControl(MoveScopePage, IDC_SCOPE_VALUE), "2");
    }
    void TerminalPageShown() {
        this->Connect();
        this->SelectSlot(kTerminalSlot);
    }
    void CommandFileOnF8() {
        ManualMovePageWithX();
        this->WriteWorkFile("moves.fcl", "?pos\r\n!MOA x 4\r\n\t!mor\tx -2\r\n!Speed x 0.5\r\n!speed x 0\r\n");
        FunctionKeySettings& key = FunctionKeyTable[8];
        key.FKeyType = 5;
        std::snprintf(key.FKeyFileName, sizeof key.FKeyFileName, "%s", (this->WorkDir() / "moves.fcl").c_str());
    }
    // Two lines of two 3 mm steps along X with a return to the start, a second's
    // pause after each move.
    void MeanderSetUp() {
        this->Connect();
        this->SelectSlot(kMeanderSlot);
        win32test::Click(Base::PageControl(MeanderPage, IDC_ME_STANDARD));
        for (const auto& [id, text] : {std::pair{IDC_ME_COUNT_X, "2"}, std::pair{IDC_ME_COUNT_Y, "1"},
                                       std::pair{IDC_ME_LEN_X, "3"}, std::pair{IDC_ME_LEN_Y, "3"}})
            win32test::TypeText(Base::PageControl(MeanderPage, id), text);
        if (IsWindowEnabled(Base::PageControl(MeanderPage, IDC_ME_COUNT_Z)))
            win32test::TypeText(Base::PageControl(MeanderPage, IDC_ME_COUNT_Z), "0");
        if (IsDlgButtonChecked(MeanderPage.m_hWnd, IDC_ME_RETURN_TO_START) != BST_CHECKED)
            win32test::Click(Base::PageControl(MeanderPage, IDC_ME_RETURN_TO_START));
        PauseMode(MeanderPage);
    }
    // Three rows loaded through the page's chooser, run once.
    void ListLoaded() {
        this->Connect();
        this->WriteWorkFile("rows.fpl", "-4 0 0\r\n4 0 0\r\n0 1 0\r\n");
        this->SelectSlot(kPositionListSlot);
        LoadList(this->WorkDir() / "rows.fpl");
        if (IsDlgButtonChecked(PositionListPage.m_hWnd, IDC_PL_RELATIVE) == BST_CHECKED)
            win32test::Click(Base::PageControl(PositionListPage, IDC_PL_RELATIVE));
        PauseMode(PositionListPage);
    }
    void PauseMode(const CPage& page) {
        win32test::Click(Base::PageControl(page, IDC_RUN_PAUSE_MODE));
        win32test::TypeText(Base::PageControl(page, IDC_RUN_PAUSE), "1");
    }
    void KeysDriveThePad() {
        ManualMovePageWithX();
        ManualMoveSettings.CurJoyKeys = 1;
        win32test::Click(MoveItem(IDC_MM_STEPS));
    }

    // --- The ways' acts --------------------------------------------------------------------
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
    void StartMeander(int) { win32test::Click(Base::PageControl(MeanderPage, IDC_ME_START)); }
    void StartList(int) { win32test::Click(Base::PageControl(PositionListPage, IDC_PL_START)); }
    // Cal Learn of X from its dialog, opened by the page's key; the question before
    // the run answered Yes; the dialog closed once the run ended.
    virtual void LearnInTheDialog(int) {
        win32test::RunDialog([this](HWND dialog) {
            win32test::AnswerMessageBox(IDYES);
            win32test::Click(win32test::Control(dialog, IDC_CL_CAL_LEARN));
            Settle();
        });
        win32test::PressKey(MoveItem(IDC_MM_ARROW_UP), 'C');
    }
    void ClickGo(int) { win32test::Click(Base::PageControl(MoveScopePage, IDC_SCOPE_GO)); }
    void PressF8(int) { win32test::PressKey(MoveItem(kTargetIds[0]), VK_F8); }
    void TypeMoveInTerminal(int attempt) {
        const HWND command = Base::PageControl(TerminalPage, IDC_TERM_COMMAND);
        SetWindowText(command, attempt % 2 ? "  !MOA X -4" : "!Mor\tx 2");
        win32test::PressKey(command, VK_RETURN);
    }

    // Lets everything the act set going come to its end, the boxes answered as they
    // open by default.
    void Settle() {
        this->Clock.SetAutoAdvance(true);
        for (int round = 0; round < 3; ++round) {
            this->AwaitWorker();
            win32test::Pump();
        }
        this->Clock.SetAutoAdvance(false);
    }

private:
    // The link's call hook: the STOP as the act's Nth call starts, on the calling thread.
    static void AtEachCall() {
        if (InAPoll() || s_calls.fetch_add(1) + 1 != s_stopAt.load()) return;
        if (EveryCallWays* fixture = s_fixture.load()) fixture->StopNow();
    }

    // The act with the STOP at call stopAt (0: none); the library calls it made.
    int Attempt(const Way& way, int attempt, int stopAt) {
        this->controller->ClearMoveLog();
        s_calls = 0;
        s_stopAt = stopAt;
        ActAndSettle(way, attempt);
        s_stopAt = 0;
        return s_calls.load();
    }

protected:
    // Every start of motion after the first stop the controller was told.
    std::vector<fenlo::sim::MotionRecord> StartsAfterStop(int n) {
        using fenlo::sim::MotionKind;
        using fenlo::sim::MotionRecord;
        const std::vector<MotionRecord> log = this->controller->MotionLog();
        const auto isStop = [](const MotionRecord& r) { return r.kind == MotionKind::Stop; };
        const auto stop = std::find_if(log.begin(), log.end(), isStop);
        EXPECT_NE(stop, log.end()) << "STOP at call " << n << " did not reach the controller";
        std::vector<MotionRecord> after;
        std::copy_if(stop, log.end(), std::back_inserter(after), [&](const MotionRecord& r) { return !isStop(r); });
        return after;
    }

private:
    inline static std::atomic<int> s_calls{0};
    inline static std::atomic<int> s_stopAt{0};
    inline static std::atomic<EveryCallWays*> s_fixture{nullptr};
};

}  // namespace operation_test
