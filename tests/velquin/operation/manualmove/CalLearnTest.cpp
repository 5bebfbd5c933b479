// The Cal Learn dialog opened from the Manual Move page against the simulated
// controller: when it opens, its caption, the CAL, Cal Learn and RM runs filling
// it through the page, and Read, Save! and Clear! of the learnt offset with their
// questions and result words.
#include "velquin/support/OperationFixture.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/operation/manualmove/CalLearnDlg.h"
#include "velquin/operation/manualmove/CalLearnValues.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "win32/TestDriver.h"
#include "win32/Clock.h"
#include "win32/UserInput.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace operation_test {
namespace {

class CalLearnTest : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        ConnectAndShowManualMove();
        win32test::ResetModals();
        Clock.SetAutoAdvance(true);
    }
    // Opens the dialog with 'C' on the page and runs action inside it.
    bool Open(const std::function<void(HWND)>& action) {
        bool ran = false;
        win32test::RunDialog([&](HWND dialog) {
            ran = true;
            action(dialog);
        });
        win32test::PressKey(PageControl(ManualMovePage, IDC_MM_ARROW_UP), 'C');
        win32test::Pump();
        return ran;
    }
    static HWND Item(HWND dialog, int id) { return win32test::Control(dialog, id); }
    static std::string Text(HWND dialog, int id) { return win32test::Text(Item(dialog, id)); }
    static bool Checked(HWND dialog, int id) {
        return ::SendMessage(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(Item(dialog, id)) != FALSE; }
    static void Press(HWND dialog, int id) {
        win32test::Click(Item(dialog, id));
        win32test::Pump();
    }
    static void Type(HWND dialog, int id, const std::string& text) { win32test::TypeText(Item(dialog, id), text); }
    // Lets the worker's run go to its end and its reports arrive.
    static void FinishRun() {
        ASSERT_TRUE(win32test::PumpUntil([] {
            CFenloThread* worker = WorkerThread.load();
            return worker->PendingCommands() == 0 && worker->Idle;
        }));
        win32test::Pump();
    }
    bool Received(const std::string& line) const {
        const auto log = controller->CommandLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    bool Sent(const std::string& prefix) const {
        const auto log = controller->CommandLog();
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    }
};

TEST_F(CalLearnTest, OpensFromFirmware15199WithPollingOffAndPutsPollingAndBusyBack) {
    ReconnectTo(OfModel("FENLO-PCIE", 1.5198));
    SelectSlot(kManualMoveSlot);
    EXPECT_FALSE(Open([](HWND) {}));
    win32test::ResetModals();

    ReconnectTo(OfModel("FENLO-PCIE", 1.5199));
    SelectSlot(kManualMoveSlot);
    ASSERT_EQ(ControllerState.Busy.load(), 0);
    int pollingInside = -1;
    EXPECT_TRUE(Open([&](HWND dialog) {
        pollingInside = ControllerState.PollingMode;
        EXPECT_EQ(CalLearnOpen.load(), 1);
        EXPECT_EQ(Text(dialog, IDOK), "Close");
        ControllerState.Busy = 1;
        Press(dialog, IDOK);
    }));
    EXPECT_EQ(pollingInside, 0);
    EXPECT_EQ(ControllerState.PollingMode.load(), 1);
    EXPECT_EQ(ControllerState.Busy.load(), 0);
    EXPECT_EQ(CalLearnOpen.load(), 0);
}

TEST_F(CalLearnTest, TheHiddenButtonOpensItToo) {
    bool ran = false;
    win32test::RunDialog([&](HWND) { ran = true; });
    ::SendMessage(ManualMovePage.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_MM_CAL_LEARN, BN_CLICKED),
                  reinterpret_cast<LPARAM>(PageControl(ManualMovePage, IDC_MM_CAL_LEARN)));
    EXPECT_TRUE(ran);
}

// A wrong reference mark setting is told in the caption; the runs still work.
TEST_F(CalLearnTest, TheCaptionTellsWhetherTheAxisCanLearn) {
    ReconnectTo(fenlo::sim::ConfigFromSpec({.axis_count = 2}));
    SelectSlot(kManualMoveSlot);
    AxisSettingsTable[0].EncoderRefSignal = 2;
    AxisSettingsTable[1].EncoderRefSignal = 0;
    Open([&](HWND dialog) {
        EXPECT_EQ(win32test::Text(dialog), "Cal Learn for Axis 1");
        EXPECT_TRUE(Checked(dialog, kCalLearnAxisIds[0]));
        EXPECT_TRUE(Enabled(dialog, kCalLearnAxisIds[1]));
        EXPECT_FALSE(Enabled(dialog, kCalLearnAxisIds[2]));
        Press(dialog, kCalLearnAxisIds[1]);
        EXPECT_EQ(win32test::Text(dialog), "Cal Learn NOT AVAILABLE, wrong Encoder Ref.Mark Setting");
        Press(dialog, IDC_CL_CAL);
        FinishRun();
        EXPECT_TRUE(Sent("?calpos y"));
    });
}

TEST_F(CalLearnTest, RunsFillTheDialogAndEndIdle) {
    Open([&](HWND dialog) {
        Press(dialog, IDC_CL_CAL);
        FinishRun();
        // The controller has learnt nothing yet.
        EXPECT_EQ(Text(dialog, IDC_CL_LEARN_POS), "not set");
        EXPECT_EQ(Text(dialog, IDC_CL_CAL_POS), CalPositionText(ManualMovePage.m_CalPos[0]));
        for (int id : {IDC_CL_CAL, IDC_CL_CAL_LEARN, IDC_CL_RM}) {
            EXPECT_FALSE(Checked(dialog, id)) << id;
            EXPECT_TRUE(Enabled(dialog, id)) << id;
        }
        EXPECT_EQ(CalLearnEdited.load(), 0);

        win32test::AnswerMessageBox(IDYES);  // overwrite the learnt position
        Press(dialog, IDC_CL_CAL_LEARN);
        FinishRun();
        EXPECT_TRUE(Sent("!callrn x"));
        EXPECT_EQ(Text(dialog, IDC_CL_LEARN_POS), LearnedPositionText(250));

        win32test::AnswerMessageBox(IDNO);
        controller->ClearCommandLog();
        Press(dialog, IDC_CL_CAL_LEARN);
        EXPECT_FALSE(Checked(dialog, IDC_CL_CAL_LEARN));
        FinishRun();
        EXPECT_FALSE(Sent("!callrn"));

        Press(dialog, IDC_CL_RM);
        FinishRun();
        EXPECT_EQ(Text(dialog, IDC_CL_RANGE), "100.0000");
        EXPECT_FALSE(Checked(dialog, IDC_CL_RM));
    });
    EXPECT_EQ(ControllerState.Busy.load(), 0);
}

// Read shows a learnt 0 as a number; a run shows it as "not set".
TEST_F(CalLearnTest, ReadShowsBothPositionsAndItsResultForAMoment) {
    controller->SetNumber("callrnpos", 0, 0);
    Open([&](HWND dialog) {
        Press(dialog, IDC_CL_READ);
        EXPECT_EQ(Text(dialog, IDC_CL_READ), "OK");
        EXPECT_FALSE(Enabled(dialog, IDC_CL_READ));
        EXPECT_EQ(Text(dialog, IDC_CL_LEARN_POS), "0.0");
        EXPECT_EQ(Text(dialog, IDC_CL_CAL_POS), CalPositionText(controller->Number("calpos", 0)));
        win32test::Advance(250);
        win32test::Pump();
        EXPECT_EQ(Text(dialog, IDC_CL_READ), "Read");
        EXPECT_FALSE(Checked(dialog, IDC_CL_READ));
        EXPECT_TRUE(Enabled(dialog, IDC_CL_READ));
    });
}

struct SaveCase {
    const char* name;
    const char* typed;                      // nullptr: the edit left as the program filled it
    std::vector<int> answers;               // the questions' answers in order
    std::optional<std::string> setCommand;  // the "!callrnpos" sent, if any
    bool saves;                             // "!save" sent
    const char* result;                     // the box's text after it: "OK", "ERROR" or "Save!"
};

class SaveCases : public CalLearnTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCases, SendWhatTheUserConfirmed) {
    const SaveCase& c = GetParam();
    Open([&](HWND dialog) {
        if (c.typed) Type(dialog, IDC_CL_LEARN_POS, c.typed);
        for (int answer : c.answers) win32test::AnswerMessageBox(answer);
        controller->ClearCommandLog();
        Press(dialog, IDC_CL_SAVE);
        EXPECT_EQ(Text(dialog, IDC_CL_SAVE), c.result);
        if (c.setCommand)
            EXPECT_TRUE(Received(*c.setCommand)) << *c.setCommand;
        else
            EXPECT_FALSE(Sent("!callrnpos"));
        EXPECT_EQ(Sent("!save"), c.saves);
        EXPECT_EQ(ControllerState.Busy.load(), 0);
        win32test::Advance(500);
        win32test::Pump();
        EXPECT_EQ(Text(dialog, IDC_CL_SAVE), "Save!");
        EXPECT_FALSE(Checked(dialog, IDC_CL_SAVE));
        EXPECT_TRUE(Enabled(dialog, IDC_CL_SAVE));
    });
    EXPECT_EQ(win32test::PendingAnswers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    CalLearn, SaveCases,
    ::testing::Values(SaveCase{"DecimalComma", "12,5", {IDOK}, "!callrnpos x 1638", true, "OK"},
                      SaveCase{"LimitedAbove", "600", {IDOK}, "!callrnpos x 32767", true, "OK"},
                      SaveCase{"LimitedBelow", "-600", {IDOK}, "!callrnpos x -32768", true, "OK"},
                      SaveCase{"HugeLimitedFirst", "1e30", {IDOK}, "!callrnpos x 32767", true, "OK"},
                      SaveCase{"NotANumberSendsNothing", "nan", {IDOK}, std::nullopt, false, "ERROR"},
                      SaveCase{"ZeroConfirmed", "0", {IDOK, IDYES}, "!callrnpos x 0", true, "OK"},
                      SaveCase{"ZeroDeclined", "0", {IDOK, IDNO}, std::nullopt, false, "Save!"},
                      SaveCase{"EditCancelled", "5", {IDCANCEL}, std::nullopt, false, "Save!"},
                      SaveCase{"NotEditedSavesOnly", nullptr, {}, std::nullopt, true, "OK"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(CalLearnTest, ASaveAnsweredWithoutOkIsAnError) {
    controller->OverrideReply("!save", "FAIL");
    Open([&](HWND dialog) {
        Press(dialog, IDC_CL_SAVE);
        EXPECT_EQ(Text(dialog, IDC_CL_SAVE), "ERROR");
    });
}

TEST_F(CalLearnTest, ClearAsksAndComesBackAsClear) {
    controller->SetNumber("callrnpos", 0, 400);
    Open([&](HWND dialog) {
        win32test::AnswerMessageBox(IDNO);
        Press(dialog, IDC_CL_CLEAR);
        EXPECT_EQ(Text(dialog, IDC_CL_CLEAR), "OK");
        EXPECT_FALSE(Sent("!callrnpos"));
        win32test::Advance(250);
        win32test::Pump();
        EXPECT_EQ(Text(dialog, IDC_CL_CLEAR), "Clear!");

        win32test::AnswerMessageBox(IDYES);
        Press(dialog, IDC_CL_CLEAR);
        EXPECT_EQ(Text(dialog, IDC_CL_CLEAR), "OK");
        EXPECT_EQ(controller->Number("callrnpos", 0), 0);
        EXPECT_EQ(Text(dialog, IDC_CL_LEARN_POS), "0.0");
        win32test::Advance(250);
        win32test::Pump();
        EXPECT_EQ(Text(dialog, IDC_CL_CLEAR), "Clear!");
        EXPECT_FALSE(Checked(dialog, IDC_CL_CLEAR));
    });
}

TEST(CalLearnValues, RawAndMicrons) {
    EXPECT_EQ(LearnedPositionText(1638), "12.5");
    EXPECT_EQ(LearnedPositionText(0), "0.0");
    EXPECT_EQ(LearnedPositionRaw("12,5"), 1638);
    EXPECT_EQ(LearnedPositionRaw("-12.5"), -1638);  // towards zero
    EXPECT_EQ(LearnedPositionRaw(""), 0);
    EXPECT_EQ(LearnedPositionRaw("inf"), std::nullopt);
    EXPECT_EQ(CalPositionText(0.0125), "12.5");
}

}  // namespace
}  // namespace operation_test

namespace operation_test {
namespace {

// Whether the worker has begun a library call while X moved: the learn command's
// send, which started X, is back.
std::atomic<bool> g_callWhileXMoves{false};
void NoteCallWhileXMoves() {
    const CFenloThread* worker = WorkerThread.load();
    if (!worker || GetCurrentThreadId() != worker->m_nThreadID) return;
    if (fenlo::sim::Bench::Instance().At(1)->Idle(0b0001)) return;
    g_callWhileXMoves = true;
    win32::WakeWaiters();
}

// Esc while the worker runs Cal Learn and the dialog's Read waits for the link: the
// axes stop within the one window message (the clock stands still, so only STOP ends
// the run), and nothing moves afterwards. Esc comes once the learn command's send is
// back and its reply is awaited: a STOP that meets the send still in the library
// cannot know whether it went out first, and stops the axes again when it is back.
TEST_F(CalLearnTest, EscDuringCalLearnStopsAtOnceWhileReadWaits) {
    Clock.SetAutoAdvance(false);
    g_callWhileXMoves = false;
    CControllerLink::SetCallHook(&NoteCallWhileXMoves);
    Open([&](HWND dialog) {
        win32test::AnswerMessageBox(IDYES);  // overwrite the learnt position
        win32test::Click(Item(dialog, IDC_CL_CAL_LEARN));
        while (controller->Idle(0b0001)) win32test::Pump();  // the learn run moves X
        ASSERT_TRUE(win32test::PumpUntil([] { return g_callWhileXMoves.load(); })) << "the reply is not read";
        ClearSpiedCalls();
        PostMessage(Item(dialog, IDC_CL_READ), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessage(Item(dialog, IDC_CL_READ), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        ASSERT_TRUE(win32::ReportHotKey(VK_ESCAPE, 0));
        win32test::Pump();
        EXPECT_TRUE(controller->Idle(0b1111)) << "STOP reached the axes while the clock stood still";
        EXPECT_EQ(SpiedCalls("StopAxes").size(), 1u);
        Clock.SetAutoAdvance(true);
        FinishRun();
        for (const std::string& call : SpiedCalls()) EXPECT_FALSE(call.starts_with("Move")) << call;
    });
    CControllerLink::SetCallHook(nullptr);
    EXPECT_EQ(ControllerState.Busy.load(), 0);
}

}  // namespace
}  // namespace operation_test

namespace operation_test {
namespace {

// A Cal Learn that STOP cut short leaves nothing for what comes next: the
// controller's late "OK" of the stopped run or its error never becomes the answer
// of the next run, which shows its own result, no error and no box.
TEST_F(CalLearnTest, TheRunAfterAStoppedCalLearnShowsItsOwnResult) {
    Clock.SetAutoAdvance(false);
    Open([&](HWND dialog) {
        win32test::AnswerMessageBox(IDYES);  // overwrite the learnt position
        win32test::Click(Item(dialog, IDC_CL_CAL_LEARN));
        while (controller->Idle(0b0001)) win32test::Pump();  // the learn run moves X
        ASSERT_TRUE(win32::ReportHotKey(VK_ESCAPE, 0));
        win32test::Pump();
        Clock.SetAutoAdvance(true);
        FinishRun();
        win32test::ResetModals();

        Press(dialog, IDC_CL_CAL);
        FinishRun();
        EXPECT_EQ(Text(dialog, IDC_CL_LEARN_POS).rfind("ERR", 0), std::string::npos) << Text(dialog, IDC_CL_LEARN_POS);
        EXPECT_EQ(Text(dialog, IDC_CL_CAL_POS), CalPositionText(ManualMovePage.m_CalPos[0]));
        for (const win32::MessageBoxRecord& box : win32test::MessageBoxes())
            ADD_FAILURE() << box.request.caption << ": " << box.request.text;
    });
}

}  // namespace
}  // namespace operation_test
