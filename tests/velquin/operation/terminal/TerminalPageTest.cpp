// The Command Terminal page against the simulated controller: what is sent, the
// history, the protocol lines, "!baud", saving, late replies collected through the
// worker, Service Print, leaving after an unanswered command, a full list, and the
// page's picture.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/OperationFixture.h"
#include "velquin/support/PictureFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/terminal/TerminalPage.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "win32/Canvas.h"
#include "win32/ControlDriver.h"
#include "win32/TestDriver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace operation_test {
namespace {

// Types commands into the terminal page as a user would and compares the protocol list, the
// history and the simulated controller's command log. Send covers the direct path: Enter hands the
// command to the worker, and the lists are read after it has finished. Replies that come after the
// timeout, and the Service Print report, arrive through the page's timer, so those tests let time
// run with RunUntil. Elsewhere the simulated clock does not run on by itself, which lets a test
// check that nothing waited.
class TerminalPageTest : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        Connect();
        SelectSlot(kTerminalSlot);
        // Dialogs and calls recorded while connecting and changing pages are dropped here, last of
        // all, because the tests count message boxes and StopAxes calls exactly.
        win32test::ResetModals();
        ClearSpiedCalls();
    }
    HWND Item(int id) const { return PageControl(TerminalPage, id); }
    std::vector<std::string> Protocol() const { return win32test::ListItems(Item(IDC_TERM_PROTOCOL)); }
    std::vector<std::string> History() const { return win32test::ComboItems(Item(IDC_TERM_COMMAND)); }
    // The user types a command, presses Enter and waits for the reply (the worker
    // sends it).
    void Send(const std::string& command) {
        SetWindowText(Item(IDC_TERM_COMMAND), command.c_str());
        win32test::PressKey(Item(IDC_TERM_COMMAND), VK_RETURN);
        AwaitWorker();
        // The window handles its waiting messages before the test reads the lists.
        win32test::Pump();
    }
    std::vector<std::string> Received(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const std::string& line : controller->CommandLog())
            if (line.starts_with(prefix)) lines.push_back(line);
        return lines;
    }
    // Lets the page's timer and the worker run, their waits passing at once, until
    // done holds.
    void RunUntil(const std::function<bool()>& done) {
        Clock.SetAutoAdvance(true);
        const bool reached = win32test::PumpUntil(done);
        // Switched off before the assertion, which leaves the function on failure and would
        // otherwise keep the clock advancing. The assertion ends this helper only; the calling
        // test goes on.
        Clock.SetAutoAdvance(false);
        ASSERT_TRUE(reached);
    }
};

TEST_F(TerminalPageTest, CommasAreSentAsPointsAndTheReplyIsListed) {
    Send("!moa x 1,5");
    Send("?pos y");
    // Comparing the whole list also shows that the command was sent exactly once.
    EXPECT_EQ(Received("!moa"), std::vector<std::string>{"!moa x 1.5"});
    EXPECT_EQ(Protocol().back(), "?pos y --> 0.0");
    EXPECT_EQ(ControllerState.Busy, 0);
}

TEST_F(TerminalPageTest, TheHistoryKeepsEightCommandsNewestFirst) {
    // Nine commands go into eight places, so the list ends up as 9 down to 2 and the first one has
    // dropped out.
    for (int n = 1; n <= 9; ++n) Send("?pos x " + std::to_string(n));
    std::vector<std::string> expected;
    for (int n = 9; n >= 2; --n) expected.push_back("?pos x " + std::to_string(n));
    EXPECT_EQ(History(), expected);
    // The match leaves the old entry alone: it neither moves to the top nor takes on the new
    // spelling.
    Send("?POS X 5");  // already there, whatever the case
    EXPECT_EQ(History(), expected);
}

TEST_F(TerminalPageTest, AnUnansweredCommandIsListedOnlyWhenLogging) {
    TerminalSettings.Timeout = 100;
    // A minute is far beyond the 100 ms timeout, so both sends end without a reply. The first
    // still lists its command with nothing after the arrow; once the box is off there is neither
    // command nor reply to list.
    controller->DelayReply("?pos y", 60 * 1000);
    Send("?pos y");
    EXPECT_EQ(Protocol(), std::vector<std::string>{"?pos y --> "});
    win32test::Click(Item(IDC_TERM_LOG_COMMANDS));
    EXPECT_EQ(TerminalSettings.ProtCommands, 0);
    Send("?pos y");
    EXPECT_EQ(Protocol().size(), 1u) << "no line without the command";
}

TEST_F(TerminalPageTest, ANegativeTimeoutWaitsNotAtAll) {
    TerminalSettings.Timeout = -5;
    const std::int64_t before = Clock.Now();
    // The reply is held back so that waiting for it would have to move the clock; an unchanged
    // clock shows that -5 counts as 0.
    controller->DelayReply("?pos x", 1000);
    Send("?pos x");
    EXPECT_EQ(Clock.Now(), before);
}

TEST_F(TerminalPageTest, BaudCommandsChangeTheProgramsRateOnlyForAnotherKnownRate) {
    struct Case {
        const char* command;
        int rate;
    };
    // The cases build on one another: the unknown 12345 must leave the 57600 set by the first, and
    // 115200 then replaces it.
    const Case cases[] = {{"!baud 57600", 57600}, {"!baud 12345", 57600}, {"!baud 115200", 115200}};
    for (const Case& c : cases) {
        Send(c.command);
        EXPECT_EQ(ProgramSettings.BaudRate, c.rate) << c.command;
    }
}

TEST_F(TerminalPageTest, SavingWritesTheLinesAndAddsTxt) {
    Send("?pos x");
    Send("?pos y");
    const std::string path = (WorkDir() / "protocol").string();
    win32test::AnswerFileDialog(path);
    win32test::Click(Item(IDC_TERM_SAVE));
    std::ifstream file(path + ".txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "?pos x --> 0.0\n?pos y --> 0.0\n");
    ASSERT_EQ(win32test::FileDialogs().size(), 1u);
    EXPECT_EQ(win32test::FileDialogs()[0].request.title, "Save Protocol:");
}

TEST_F(TerminalPageTest, AnEmptyProtocolOpensNoDialogAndAnUnwritableTargetIsReported) {
    win32test::Click(Item(IDC_TERM_SAVE));
    EXPECT_TRUE(win32test::FileDialogs().empty());

    Send("?pos x");
    // The folder does not exist, so the file cannot be opened and the page reports it in one
    // message box.
    win32test::AnswerFileDialog((WorkDir() / "missing" / "protocol.txt").string());
    win32test::Click(Item(IDC_TERM_SAVE));
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].request.text, "Error while opening file.");
    EXPECT_EQ(win32test::MessageBoxes()[0].request.caption, "ERROR");
}

TEST_F(TerminalPageTest, ALateReplyIsCollectedByTheTimer) {
    TerminalSettings.Timeout = 100;
    // The reply is due at 400 ms, after the 100 ms timeout. The command is therefore listed with
    // an empty reply first, and the timer later adds the reply as a line of its own, without the
    // command.
    controller->DelayReply("?pos x", 400);
    Send("?pos x");
    EXPECT_EQ(Protocol(), std::vector<std::string>{"?pos x --> "});
    RunUntil([&] { return win32test::ListItems(Item(IDC_TERM_PROTOCOL)).size() == 2; });
    EXPECT_EQ(Protocol().back(), "0.0");
}

TEST_F(TerminalPageTest, ServicePrintListsTheReportBelowItsHeader) {
    win32test::Click(Item(IDC_TERM_SERVICE_PRINT));
    // Five lines are the header, the rule below it and three lines of report. The rule is as long
    // as the header, here 35 dashes.
    RunUntil([&] { return win32test::ListItems(Item(IDC_TERM_PROTOCOL)).size() >= 5; });
    const std::string header = "Velquin Version 1.62 Service Print:";
    EXPECT_EQ(Protocol(), (std::vector<std::string>{header, std::string(header.size(), '-'), "Model FENLO-PCIE",
                                                    "Firmware 1.6000", "Axes 4"}));
}

TEST_F(TerminalPageTest, LeavingAfterAnUnansweredCommandStopsTheAxes) {
    ASSERT_EQ(controller->Move(0b0001, {90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
    TerminalSettings.Timeout = 100;
    controller->DelayReply("?pos x", 60 * 1000);
    Send("?pos x");
    // The axis must still be moving at this point, or the idle check after leaving would hold
    // without any stop.
    ASSERT_FALSE(controller->Idle(0b0001));
    SelectSlot(kManualMoveSlot);
    EXPECT_TRUE(controller->Idle(0b1111));
    EXPECT_EQ(SpiedCalls("StopAxes").size(), 1u);
}

TEST_F(TerminalPageTest, AFullListLosesItsOldestLine) {
    // A tiny capacity stands for a full list: the third line fits only because the first one is
    // removed.
    win32test::SetListBoxCapacity(Item(IDC_TERM_PROTOCOL), 2);
    Send("?pos x");
    Send("?pos y");
    Send("?pos z");
    EXPECT_EQ(Protocol(), (std::vector<std::string>{"?pos y --> 0.0", "?pos z --> 0.0"}));
}

TEST_F(TerminalPageTest, ClearSelAndClearAll) {
    Send("?pos x");
    Send("?pos y");
    Send("?pos z");
    // Index 2 is the last of three lines. After its removal the selection moves to index 1, the
    // new last line.
    win32test::PickListItem(Item(IDC_TERM_PROTOCOL), 2);
    win32test::Click(Item(IDC_TERM_CLEAR_SEL));
    EXPECT_EQ(Protocol().size(), 2u);
    EXPECT_EQ(SendMessage(Item(IDC_TERM_PROTOCOL), LB_GETCURSEL, 0, 0), 1) << "the last line when the last went";
    win32test::Click(Item(IDC_TERM_CLEAR_ALL));
    EXPECT_TRUE(Protocol().empty());
}

class TerminalPicture : public PictureFixture<TerminalPageTest> {};

TEST_F(TerminalPicture, ShowsTheProtocolLines) {
    Send("?pos x");
    Send("?version");
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("terminal-page.png")));
    RECT list = InRender(Item(IDC_TERM_PROTOCOL));
    InflateRect(&list, -3, -3);  // inside the border
    // Two lines are listed, so their ink is looked for in the top sixth of the list, while the
    // lower half has to stay blank.
    RECT firstLines = list;
    firstLines.bottom = firstLines.top + (list.bottom - list.top) / 6;
    RECT empty = list;
    empty.top = list.top + (list.bottom - list.top) / 2;
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // Both text colours are added up because a selected line is drawn in the highlight colour
    // instead of the normal one.
    EXPECT_GT(win32::CountPixels(canvas, firstLines, ink) +
                  win32::CountPixels(canvas, firstLines, GetSysColor(COLOR_HIGHLIGHTTEXT)),
              40);
    EXPECT_EQ(win32::CountPixels(canvas, empty, ink), 0) << "the list's lower half holds no line";
}

}  // namespace
}  // namespace operation_test
