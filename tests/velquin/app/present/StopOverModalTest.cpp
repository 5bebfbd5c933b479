// A click on STOP while a modal window holds the main window: every box a move or a
// page's button can raise, the page dialogs and the file choosers. X runs on the
// still clock (only a stop ends it); the person opens the window through the
// display, clicks STOP on the main window, and the axes stop while the window is
// still open. The window is then closed as a person would, and time runs: nothing
// starts after the stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "MotionLogChecks.h"
#include "StopOnScreenFixture.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/manualmove/ManualMoveTexts.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/shared/StepModeIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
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

class StopOverModal : public StopOnScreenFixture, public ::testing::WithParamInterface<ModalCase> {
protected:
    void BeforeStart() override {
        StopOnScreenFixture::BeforeStart();
        if (*GetParam().ini) WriteWorkFile("Velquin.ini", GetParam().ini);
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
    }
    // The page control the person clicks, on the main window's display window.
    POINT PageButton(const ModalCase& c) const {
        const CDialog* page = ControllerState.CurrentPage.load();
        return CentreOf(::GetDlgItem(page->m_hWnd, c.pageButton));
    }
};

TEST_P(StopOverModal, AClickOnStopStopsTheAxesWhileTheWindowIsOpen) {
    const ModalCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Prepare(c));
    const std::string dialogTitle = c.open == Open::PageButton ? "" : CalLearnTitle();
    const std::string title = c.title ? c.title : c.open == Open::CalLearn ? dialogTitle : TargetRefusalCaption();
    const POINT button = c.open == Open::PageButton ? PageButton(c) : POINT{};
    const POINT stopButton = CentreOf(Control(IDC_STOP));

    // X runs; the controller takes that move, and refuses the next one when asked.
    controller->ClearMoveLog();
    if (c.refuseCode) controller->RefuseMove(1, c.refuseCode);
    ASSERT_EQ(controller->Move(0b0001, {90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
    Clock.AdvanceMillis(500);
    operation_test::ClearSpiedCalls();

    bool shown = false;
    bool stoppedUnderIt = false;
    const bool done = WhileThePersonActs(
        [&](Person& hand) {
            unsigned long dialog = 0;
            HWND dialogWindow = nullptr;
            if (c.open == Open::PageButton) {
                hand.Click(button);
            } else {
                hand.Key("c", true);
                dialog = hand.Titled(dialogTitle);
                dialogWindow = FindWindow(nullptr, dialogTitle.c_str());
                if (c.open == Open::CalLearnQuestion && dialog && dialogWindow)
                    hand.Click(present_test::CentreOnDisplay(dialogWindow, GetDlgItem(dialogWindow, IDC_CL_CAL_LEARN)),
                               dialog);
            }
            const unsigned long modal = hand.Titled(title);
            shown = modal != 0;
            if (!shown) return;
            hand.Click(stopButton);
            stoppedUnderIt =
                Within(std::chrono::seconds(10), [&] { return StopReached(*controller) && controller->Idle(0b0001); });
            switch (c.leave) {
                case Leave::Return: hand.KeyThatCloses("Return", modal); break;
                case Leave::CloseBox: hand.Close(modal); break;
                case Leave::NoThenCloseBox:
                    if (const HWND box = FindWindow(nullptr, title.c_str()))
                        hand.Click(present_test::CentreOnDisplay(box, GetDlgItem(box, IDNO)), modal);
                    // The dialog takes its close box once the question has let it go.
                    static_cast<void>(Within(std::chrono::seconds(10), [&] { return IsWindowEnabled(dialogWindow); }));
                    hand.Close(dialog);
                    break;
            }
            Clock.SetAutoAdvance(true);  // what the program still has in hand plays out
        },
        [&] { return WorkerCaughtUp() && IsWindowEnabled(MainWindow()); }, [this] { controller->StopAll(); });
    Clock.SetAutoAdvance(false);
    EXPECT_TRUE(done) << "the modal window did not go";
    ASSERT_TRUE(shown) << "\"" << title << "\" did not open";
    EXPECT_TRUE(stoppedUnderIt) << "the click on STOP did nothing while \"" << title << "\" was open";
    EXPECT_TRUE(StartsAfterStop(*controller).empty()) << "a motion started after the stop";
    const std::vector<std::string> calls = operation_test::SpiedCalls();
    const auto stop =
        std::find_if(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("StopAxes"); });
    for (auto call = stop; call != calls.end(); ++call) EXPECT_FALSE(call->starts_with("Move")) << *call;
}

INSTANTIATE_TEST_SUITE_P(ThroughTheDisplay, StopOverModal, ::testing::ValuesIn(kModalCases),
                         [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velquin_present
