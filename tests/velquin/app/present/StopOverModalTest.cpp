// A click on STOP while a modal window holds the main window: every box a move or a
// page's button can raise, the page dialogs and the file choosers. X runs on the
// still clock (only a stop ends it); the person opens the window through the
// display, clicks STOP on the main window, and the axes stop while the window is
// still open. The window is then closed as a person would, and time runs: nothing
// starts after the stop. The same again with the click as each library call the
// press makes starts (the polls aside), before the window opens: CI runs a fixed
// sample of the calls, the long test every one.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "MotionLogChecks.h"
#include "StopOnScreenFixture.h"
#include "StopPresser.h"
#include "LongLoops.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/manualmove/ManualMoveTexts.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/shared/StepModeIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/support/EveryCallWays.h"
#include "velquin/settings/AxisSettings.h"
#include "win32/Clock.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

// How the person opens the window: the page's button, Alt+C (Cal Learn), or Alt+C
// and the Cal Learn dialog's "Cal Learn" button (its question).
enum class Open { PageButton, CalLearn, CalLearnQuestion };
// How the person gets it away once STOP was seen.
enum class Leave { Return, CloseBox, NoThenCloseBox };  // No: its button

constexpr int kAbc = -1;  // the X target "abc", no number

struct ModalCase {
    const char* name;
    const char* ini;  // the user's settings before the start
    int slot;         // the page that is shown
    int xTarget;      // 0: X unchecked; else X checked with this target (kAbc: "abc")
    bool zChecked;    // Z checked too
    int refuseCode;   // the next move the program sends is refused with this code (0: none)
    Open open;
    int pageButton;     // the page's control the person clicks
    const char* title;  // the window's title; null: Manual Move's box, or the Cal Learn dialog's
    Leave leave;
};

// Range measurement's sequence with Z in its third step.
constexpr const char* kZInRangeRuns = "[DLG\\1]\r\nRmStep3=4\r\n";

const ModalCase kModalCases[] = {
    // Manual Move's moves and runs
    {"TargetNotANumber", "", kManualMoveSlot, kAbc, false, 0, Open::PageButton, IDC_MM_ABSOLUTE, nullptr,
     Leave::Return},
    {"RefusedMove", "", kManualMoveSlot, 30, false, 27, Open::PageButton, IDC_MM_ABSOLUTE, "Error 27", Leave::Return},
    {"RangeRunWithoutAxis", "", kManualMoveSlot, 0, false, 0, Open::PageButton, IDC_MM_RM, "Info", Leave::Return},
    // a run's failed move, the worker's box
    {"MeanderError", "", kMeanderSlot, 0, false, 27, Open::PageButton, IDC_ME_START, "Meander Error", Leave::Return},
    {"RangeRunOfZ", kZInRangeRuns, kManualMoveSlot, 0, true, 0, Open::PageButton, IDC_MM_RM, "Warning",
     Leave::CloseBox},
    // the pages' dialogs
    {"EditHome", "", kManualMoveSlot, 0, false, 0, Open::PageButton, IDC_MM_EDIT_HOME, "Home Position",
     Leave::CloseBox},
    {"CalRmSequence", "", kManualMoveSlot, 0, false, 0, Open::PageButton, IDC_MM_CAL_RM_SEQUENCE, "CAL / RM Sequence",
     Leave::CloseBox},
    {"CalLearn", "", kManualMoveSlot, 0, false, 0, Open::CalLearn, 0, nullptr, Leave::CloseBox},
    {"CalLearnQuestion", "", kManualMoveSlot, 0, false, 0, Open::CalLearnQuestion, 0, "Cal Learn",
     Leave::NoThenCloseBox},
    {"IoOptions", "", kMeanderSlot, 0, false, 0, Open::PageButton, IDC_RUN_IO_OPTIONS, "I/O Options", Leave::CloseBox},
    // the file choosers
    {"LoadPositionList", "", kPositionListSlot, 0, false, 0, Open::PageButton, IDC_PL_LOAD,
     "Load Position List: ", Leave::CloseBox},
    {"SavePositionList", "", kPositionListSlot, 0, false, 0, Open::PageButton, IDC_PL_SAVE,
     "Save Position List: ", Leave::CloseBox},
};

void PrintTo(const ModalCase& c, std::ostream* os) { *os << c.name; }

// The Cal Learn dialog's title, which names what the encoder's setting allows.
std::string CalLearnTitle() {
    return AxisSettingsTable[0].EncoderRefSignal == 2 ? "Cal Learn for Axis 1"
                                                      : "Cal Learn NOT AVAILABLE, wrong Encoder Ref.Mark Setting";
}

// The windows the person opened: the modal one (0: none showed), and the Cal Learn
// dialog under a question.
struct Opened {
    unsigned long modal = 0;
    unsigned long dialog = 0;
    HWND dialogWindow = nullptr;
};

class StopOverModal : public StopOnScreenFixture, public ::testing::WithParamInterface<ModalCase> {
protected:
    void BeforeStart() override {
        StopOnScreenFixture::BeforeStart();
        if (*GetParam().ini) WriteWorkFile("Velquin.ini", GetParam().ini);
    }
    void TearDown() override {
        CControllerLink::SetCallHook(nullptr);
        s_fixture = nullptr;
        m_presser.reset();
        StopOnScreenFixture::TearDown();
    }
    // The page shown and set up as the case needs it, the worker idle.
    void Prepare(const ModalCase& c) {
        ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
        CheckAxes((c.xTarget != 0 ? 0b0001 : 0) | (c.zChecked ? 0b0100 : 0));
        if (c.xTarget != 0)
            win32test::TypeText(PageControl(ManualMovePage, kTargetIds[0]),
                                c.xTarget == kAbc ? "abc" : std::to_string(c.xTarget));
        if (c.slot != kManualMoveSlot) SelectSlot(c.slot);
        if (c.pageButton == IDC_RUN_IO_OPTIONS) win32test::Click(PageControl(MeanderPage, IDC_RUN_IO_MODE));
        ASSERT_TRUE(PumpUntil([&] { return WorkerCaughtUp(); }));
        m_dialogTitle = c.open == Open::PageButton ? "" : CalLearnTitle();
        m_title = c.title ? c.title : c.open == Open::CalLearn ? m_dialogTitle : TargetRefusalCaption();
        if (c.open == Open::PageButton)
            m_button = CentreOf(::GetDlgItem(ControllerState.CurrentPage.load()->m_hWnd, c.pageButton));
        m_stopButton = CentreOf(Control(IDC_STOP));
    }
    // X runs (attempt by attempt the other way); the controller takes that move, and
    // refuses the next one when the case asks.
    void XRuns(const ModalCase& c, int attempt) {
        controller->ClearMoveLog();
        if (c.refuseCode) controller->RefuseMove(1, c.refuseCode);
        ASSERT_EQ(controller->Move(0b0001, {attempt % 2 ? -90.0 : 90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
        Clock.AdvanceMillis(500);
        operation_test::ClearSpiedCalls();
    }
    // The person's clicks or keys that open the window; the dialog under a question.
    Opened OpenIt(Person& hand, const ModalCase& c) const {
        Opened opened;
        if (c.open == Open::PageButton) {
            hand.Click(m_button);
            return opened;
        }
        hand.Key("c", true);
        opened.dialog = hand.Titled(m_dialogTitle);
        opened.dialogWindow = FindWindow(nullptr, m_dialogTitle.c_str());
        if (c.open == Open::CalLearnQuestion && opened.dialog && opened.dialogWindow)
            hand.Click(
                present_test::CentreOnDisplay(opened.dialogWindow, GetDlgItem(opened.dialogWindow, IDC_CL_CAL_LEARN)),
                opened.dialog);
        return opened;
    }
    bool Stopped() { return StopReached(*controller) && controller->Idle(0b0001); }
    // The person gets the window away as the case says, then lets time run.
    void LeaveIt(Person& hand, const ModalCase& c, const Opened& opened) {
        switch (c.leave) {
            case Leave::Return: hand.KeyThatCloses("Return", opened.modal); break;
            case Leave::CloseBox: hand.Close(opened.modal); break;
            case Leave::NoThenCloseBox:
                if (const HWND box = FindWindow(nullptr, m_title.c_str()))
                    hand.Click(present_test::CentreOnDisplay(box, GetDlgItem(box, IDNO)), opened.modal);
                // The dialog takes its close box once the question has let it go.
                static_cast<void>(Eventually("the Cal Learn dialog to take its close box",
                                             [&] { return IsWindowEnabled(opened.dialogWindow); }));
                hand.Close(opened.dialog);
                break;
        }
    }
    // Serves the program while the person acts, until all is over; atTop runs each
    // time the window thread is back at its loop's top.
    bool Serve(const std::function<void(Person&)>& acts, const std::function<void()>& atTop = {}) {
        const bool done = WhileThePersonActs(acts, [&] {
            if (atTop) atTop();
            return WorkerCaughtUp() && IsWindowEnabled(MainWindow());
        });
        Clock.SetAutoAdvance(false);
        return done;
    }
    // No motion after the stop, at the controller and among the link's calls.
    void NothingStartedAfterTheStop(const std::string& when) {
        EXPECT_TRUE(StartsAfterStop(*controller).empty()) << "a motion started after the stop" << when;
        const std::vector<std::string> calls = operation_test::SpiedCalls();
        const auto stop =
            std::ranges::find_if(calls, [](const std::string& call) { return call.starts_with("StopAxes"); });
        for (auto call = stop; call != calls.end(); ++call) EXPECT_FALSE(call->starts_with("Move")) << *call << when;
    }

    // --- STOP at every call ------------------------------------------------------------------
    struct Attempted {
        int calls = 0;        // the library calls from the opening press to the window
        bool shown = false;   // the modal window showed
        bool atCall = false;  // the STOP came at the call asked for, not once the window stood
        bool taken = false;   // the program counted the STOP
    };
    // One attempt: the window opened with X running, STOP clicked as call stopAt starts
    // (0: none), or once the window is open when that call did not come. A STOP before
    // the window opens may keep it shut.
    Attempted AttemptAt(const ModalCase& c, int attempt, int stopAt) {
        Attempted result;
        XRuns(c, attempt);
        if (HasFatalFailure()) return result;
        const CControllerLink* link = Link.load();
        const std::uint64_t before = link->StopCount();
        const auto taken = [&] { return link->StopCount() > before; };
        const auto open = [&] { return FindWindow(nullptr, m_title.c_str()) != nullptr; };
        s_calls = 0;
        s_pressed = false;
        s_stopAt = stopAt;
        // The press handled to its end with the STOP taken and no window: seen where
        // the window thread is back at its loop's top, so none is on its way.
        std::atomic<bool> none{false};
        const auto over = [&] {
            if (taken() && WorkerCaughtUp() && IsWindowEnabled(MainWindow()) && !open()) none = true;
        };
        const bool done = Serve(
            [&](Person& hand) {
                s_counting = true;
                Opened opened = OpenIt(hand, c);
                static_cast<void>(Eventually("the window, or the press handled without one", [&] {
                    win32::WakeWaiters();  // the window thread looks again
                    return open() || none.load();
                }));
                opened.modal = open() ? hand.Titled(m_title) : 0;
                result.shown = opened.modal != 0;
                s_counting = false;
                result.calls = s_calls.load();
                result.atCall = s_pressed.load();
                if (!result.atCall) hand.Click(m_stopButton);
                result.taken = Eventually("the STOP to stop X", [&] { return taken() && Stopped(); });
                if (result.shown) LeaveIt(hand, c, opened);
                Clock.SetAutoAdvance(true);  // what the program still has in hand plays out
            },
            over);
        s_counting = false;
        EXPECT_TRUE(done) << "the modal window did not go (STOP at call " << stopAt << "; shown " << result.shown
                          << ", STOP taken " << result.taken << ", at its call " << result.atCall << ")";
        return result;
    }
    void StopNow() {
        const CControllerLink* link = Link.load();
        const std::uint64_t before = link->StopCount();
        m_presser->Press();
        if (GetCurrentThreadId() == m_windowThread) return;
        // The call waits until STOP is counted: for ever when the window thread does
        // not read the display (the fault).
        static_cast<void>(Eventually("the window thread to take the click on STOP while the call waits",
                                     [&] { return link->StopCount() > before; }));
    }
    void StopAtEachCall(const ModalCase& c) {
        ASSERT_NO_FATAL_FAILURE(Prepare(c));
        m_windowThread = GetCurrentThreadId();
        m_presser.emplace(s_server->Name(), Shown(), m_stopButton, StopPresser::Hand::ClickOnly);
        s_fixture = this;
        CControllerLink::SetCallHook(&AtEachCall);
        const Attempted counted = AttemptAt(c, 0, 0);
        ASSERT_TRUE(counted.shown) << "\"" << m_title << "\" did not open";
        if (counted.calls == 0) {
            // The window opens without a call: the click once it stands (the test
            // above) is the one case.
            std::printf("%s: no library call before the window\n", c.name);
            return;
        }
        std::vector<int> each(static_cast<std::size_t>(counted.calls));
        std::iota(each.begin(), each.end(), 1);
        int tried = 0;
        for (const int n : fenlo_test::Sampled(each, kCiCalls)) {
            const Attempted a = AttemptAt(c, n, n);
            if (HasFatalFailure()) return;
            const std::string when =
                " (STOP at call " + std::to_string(n) + " of " + std::to_string(counted.calls) + ")";
            EXPECT_TRUE(a.taken) << "the click on STOP was not taken" << when;
            NothingStartedAfterTheStop(when);
            tried += a.atCall ? 1 : 0;
        }
        std::printf("%s: %d calls, %d stopped at their call\n", c.name, counted.calls, tried);
    }

    std::string m_dialogTitle;
    std::string m_title;
    POINT m_button{};
    POINT m_stopButton{};

private:
    static constexpr std::size_t kCiCalls = 4;

    // The link's call hook: the click on STOP as the Nth call starts, on the calling
    // thread. The polls go on however the clock ran before: no call of the press.
    static void AtEachCall() {
        if (!s_counting.load() || operation_test::InAPoll()) return;
        const int nth = s_calls.fetch_add(1) + 1;
        if (nth != s_stopAt.load()) return;
        s_pressed = true;
        if (StopOverModal* fixture = s_fixture.load()) fixture->StopNow();
    }

    DWORD m_windowThread = 0;
    std::optional<StopPresser> m_presser;
    inline static std::atomic<int> s_calls{0};
    inline static std::atomic<int> s_stopAt{0};
    inline static std::atomic<bool> s_pressed{false};
    inline static std::atomic<bool> s_counting{false};
    inline static std::atomic<StopOverModal*> s_fixture{nullptr};
};

TEST_P(StopOverModal, AClickOnStopStopsTheAxesWhileTheWindowIsOpen) {
    const ModalCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Prepare(c));
    ASSERT_NO_FATAL_FAILURE(XRuns(c, 0));
    bool shown = false;
    bool stoppedUnderIt = false;
    const bool done = Serve([&](Person& hand) {
        Opened opened = OpenIt(hand, c);
        opened.modal = hand.Titled(m_title);
        shown = opened.modal != 0;
        if (!shown) return;
        hand.Click(m_stopButton);
        stoppedUnderIt = Eventually("the STOP to stop X under the window", [&] { return Stopped(); });
        LeaveIt(hand, c, opened);
        Clock.SetAutoAdvance(true);  // what the program still has in hand plays out
    });
    EXPECT_TRUE(done) << "the modal window did not go";
    ASSERT_TRUE(shown) << "\"" << m_title << "\" did not open";
    EXPECT_TRUE(stoppedUnderIt) << "the click on STOP did nothing while \"" << m_title << "\" was open";
    NothingStartedAfterTheStop("");
}

// The click on STOP as each library call of the press that opens the window starts,
// X running.
TEST_P(StopOverModal, AClickOnStopAtEveryCallStopsTheAxes) { StopAtEachCall(GetParam()); }

INSTANTIATE_TEST_SUITE_P(ThroughTheDisplay, StopOverModal, ::testing::ValuesIn(kModalCases),
                         [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velquin_present
