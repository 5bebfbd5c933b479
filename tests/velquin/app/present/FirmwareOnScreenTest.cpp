// The firmware download as a person meets it on the display: connected by hand,
// the Firmware Update page picked in the tree, the file chosen through the page's
// chooser (which starts the update). While the boot loader takes the records the
// person closes the program (the Close button, Alt+F4), unchecks "Update!" or
// presses Esc. The window answers each at once; Close and the unchecked "Update!"
// end the download, Esc (STOP is disabled on this page) leaves it running.
//
// The download moves only while this thread serves the window: the worker hands
// every status and progress to the page and waits until it is taken. So it stands
// still while the person acts, and moves on a step or two of its thousands of
// records before the window takes the act.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "MotionLogChecks.h"
#include "OnScreenFixture.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerShutdown.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/firmware/FirmwareFixture.h"
#include "velquin/resources/MainDialogIds.h"
#include "win32/ModalHost.h"
#include "win32/TestDriver.h"

namespace velquin_present::firmware_on_screen {
namespace {

using firmware_test::HexFile;
using firmware_test::kAborted;
using firmware_test::MakeFirmware;

constexpr const char* kFirmwareFile = "PCIe_App.hex";
constexpr const char* kChooserTitle = "Open Firmware File: ";
constexpr const char* kBoxCaption = "Firmware Update";
constexpr const char* kRunning = "Update running...";
// Thousands of records: the download is far from its end when the person acts.
constexpr int kImageBytes = 60000;

class FirmwareOnScreen : public OnScreen<firmware_test::FirmwareFixture> {
protected:
    void SetUp() override {
        OnScreen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        file = MakeFirmware("1.61", kImageBytes);
        WriteFirmware(kFirmwareFile, file.text);
    }

    // Connected by a click on the Connect page's box, the page picked in the tree.
    void ConnectByHand() {
        ASSERT_EQ(ShownPage(), static_cast<CPage*>(&ConnectPage));
        UserClicks(CentreOf(PageControl(ConnectPage, IDC_CONNECT_BOX)));
        ASSERT_TRUE(PumpUntil([] { return ControllerState.Connected == 1 && WorkerIdle(); })) << "not connected";
        ShowFirmwarePageByHand();
    }
    void ShowFirmwarePageByHand() {
        UserClicks(CentreOfTreeItem(kFirmwareUpdateSlot));
        ASSERT_TRUE(PumpUntil([this] { return ShownPage() == &FirmwareUpdatePage; }));
    }

    // "Select Firmware File" clicked, the file's name typed into the chooser: the
    // update starts. Returns once it sends records, the clock still.
    void StartByHand() {
        StartUpdateWithTheClockStill([this](const std::function<bool()>& running) {
            EXPECT_TRUE(UserAnswersChooser(Box(IDC_FW_SELECT_FILE), kChooserTitle, kFirmwareFile, running));
        });
        ASSERT_EQ(Status(), kRunning);
        ASSERT_TRUE(Checked(IDC_FW_UPDATE));
        ASSERT_TRUE(controller->InBootLoader());
        controller->ClearMoveLog();
    }

    // The person's click or key, served at once: the presenter takes its two
    // events, and done holds, while the download is under way.
    bool AnsweredAtOnce(
        const std::function<void()>& act, const std::function<bool()>& done = [] { return true; }) {
        const std::uint64_t before = m_presenter->EventsHandled();
        act();
        return PumpUntil([&] { return m_presenter->EventsHandled() >= before + 2 && done(); });
    }

    // A person answers the box titled caption with Return once it shows, however long
    // the download before it takes, from a thread of their own: its modal loop runs on
    // this one. A box answered before has left the display first.
    std::jthread AnswersBox(const std::string& caption) const {
        m_presenter->Update();
        return std::jthread([display = s_server->Name(), caption] {
            XDisplayUser hand(display);
            if (const unsigned long box = hand.WaitForTitled(caption)) hand.Key(box, "Return");
        });
    }

    // The clock runs again and this thread serves the program until the worker has
    // ended the update (the box it shows needs a person's answer).
    bool UpdateEnds() {
        Clock.SetAutoAdvance(true);
        return PumpUntil([] { return WorkerIdle(); });
    }

    static bool WorkerIdle() {
        const CFenloThread* worker = WorkerThread.load();
        return worker && worker->Idle && worker->PendingCommands() == 0;
    }
    bool Programmed() { return controller->ProgrammedMemory() == file.memory; }
    // The last box shown, empty text when none was.
    win32::MessageBoxRequest LastBox() {
        const auto boxes = NewMessages();
        return boxes.empty() ? win32::MessageBoxRequest{} : boxes.back();
    }

    HexFile file;
};

// ---- Close ------------------------------------------------------------------------------

enum class CloseBy { CloseButton, AltF4 };

class FirmwareCloseOnScreen : public FirmwareOnScreen, public testing::WithParamInterface<CloseBy> {
protected:
    // The next start, as a new process of the program finds things; the controller
    // stays as the last one left it.
    void StartAgain() {
        ASSERT_NO_FATAL_FAILURE(FinishClose());
        ResetProgramState();
        firmware_test::FirmwareFixture::ForgetChosenFiles();
        m_presenter = present::Presenter::Connect(s_server->Name());
        ASSERT_TRUE(m_presenter);
        Start();
        m_presenter->Update();
        ASSERT_NE(Shown(), 0u);
    }
};

TEST_P(FirmwareCloseOnScreen, EndsTheDownloadWithinItsBoundAndTheNextStartRetries) {
    ASSERT_NO_FATAL_FAILURE(ConnectByHand());
    ASSERT_NO_FATAL_FAILURE(StartByHand());
    NewMessages();
    const std::int64_t before = Clock.Now();
    // Time runs for the worker's waits, not for this thread's: a Close that waits for
    // the download waits out its bound while the download moves on.
    Clock.KeepCallerWaiting(true);
    Clock.SetAutoAdvance(true);

    if (GetParam() == CloseBy::CloseButton)
        UserClicks(CentreOf(Control(IDC_CLOSE)));
    else
        m_user->Key(Shown(), "F4", true);
    const bool ended = win32test::PumpUntil([&] { return win32::IsDialogEnded(MainWindow()); });
    Clock.KeepCallerWaiting(false);
    ASSERT_TRUE(ended) << "Close did not end the program";
    const std::int64_t took = Clock.Now() - before;
    EXPECT_LE(took, (kWorkerEndTimeoutMs + 1000) * 1000) << "Close ended within its bound";
    // The worker ended at its next record: Close never waited for the download.
    EXPECT_LT(took, kWorkerEndTimeoutMs * 1000) << "the download went on until Close gave up on it";
    EXPECT_TRUE(NewMessages().empty()) << "a box held the end";
    EXPECT_TRUE(StopReached(*controller));
    m_presenter.reset();  // its windows go with the program's
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    EXPECT_NE(ReadWorkFile("Velquin.ini").find("FileVersion="), std::string::npos) << "settings written";
    EXPECT_TRUE(controller->InBootLoader()) << "only the loader is left to start";
    EXPECT_FALSE(Programmed()) << "the download went on after Close";

    // The next start: Alt+B in service mode reaches the loader, the file is chosen
    // again, and the download runs to its end.
    Clock.SetAutoAdvance(true);
    m_user->Key(Shown(), "b", true);
    ASSERT_TRUE(PumpUntil([&] { return ControllerState.Connected == 1 && WorkerIdle(); }));
    ASSERT_EQ(ControllerState.BootLoaderMode.load(), 1);
    ASSERT_EQ(ShownPage(), static_cast<CPage*>(&FirmwareUpdatePage));
    const std::jthread answer = AnswersBox(kBoxCaption);
    EXPECT_TRUE(UserAnswersChooser(Box(IDC_FW_SELECT_FILE), kChooserTitle, kFirmwareFile,
                                   [&] { return Programmed() && !Checked(IDC_FW_UPDATE) && WorkerIdle(); }));
    EXPECT_FALSE(controller->InBootLoader());
    EXPECT_EQ(LastBox().caption, kBoxCaption);
    EXPECT_DOUBLE_EQ(ControllerState.FirmwareVersion.load(), 1.61);
}

INSTANTIATE_TEST_SUITE_P(ThroughTheDisplay, FirmwareCloseOnScreen,
                         testing::Values(CloseBy::CloseButton, CloseBy::AltF4), [](const auto& info) {
                             return std::string(info.param == CloseBy::CloseButton ? "CloseButton" : "AltF4");
                         });

// ---- "Update!" unchecked ------------------------------------------------------------------

TEST_F(FirmwareOnScreen, UncheckingUpdateStopsTheDownloadAndThePageTakesItUpAgain) {
    ASSERT_NO_FATAL_FAILURE(ConnectByHand());
    ASSERT_NO_FATAL_FAILURE(StartByHand());
    NewMessages();

    const std::jthread answer = AnswersBox(kBoxCaption);
    EXPECT_TRUE(
        AnsweredAtOnce([&] { UserClicks(CentreOf(Box(IDC_FW_UPDATE))); }, [&] { return !Checked(IDC_FW_UPDATE); }));
    ASSERT_TRUE(UpdateEnds());
    const win32::MessageBoxRequest box = LastBox();
    EXPECT_EQ(box.text, kAborted);
    EXPECT_EQ(box.caption, kBoxCaption);
    EXPECT_EQ(Status(), kAborted);
    EXPECT_TRUE(controller->InBootLoader());
    EXPECT_FALSE(Programmed()) << "the download ran to its end";
    EXPECT_FALSE(StopReached(*controller)) << "unchecking is no STOP";
    // The page as before the update: "Update!" takes it up again.
    EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(Box(IDC_FW_SELECT_FILE)) && IsWindowEnabled(Tree()); }))
        << "the page stays locked";
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_FW_UPDATE)));
    EXPECT_FALSE(IsWindowVisible(Box(IDC_FW_PROGRESS)));

    const std::jthread answerAgain = AnswersBox(kBoxCaption);
    UserClicks(CentreOf(Box(IDC_FW_UPDATE)));
    EXPECT_TRUE(PumpUntil([&] { return Programmed() && !Checked(IDC_FW_UPDATE) && WorkerIdle(); }));
    EXPECT_FALSE(controller->InBootLoader());
    EXPECT_EQ(LastBox().caption, kBoxCaption);
}

// ---- Esc ------------------------------------------------------------------------------------

// STOP is disabled on the page, and Esc acts only as STOP: the window takes the key
// at once and the download goes on to its end.
TEST_F(FirmwareOnScreen, EscIsTakenAtOnceAndTheDownloadGoesOn) {
    ASSERT_NO_FATAL_FAILURE(ConnectByHand());
    ASSERT_NO_FATAL_FAILURE(StartByHand());
    NewMessages();
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_STOP))) << "STOP shows that it does not act here";

    EXPECT_TRUE(AnsweredAtOnce([&] { m_user->Key(Shown(), "Escape"); }));
    EXPECT_TRUE(Checked(IDC_FW_UPDATE));
    EXPECT_EQ(WorkerThread.load()->AbortRequest.load(), 0);
    EXPECT_FALSE(Programmed()) << "the download had ended before Esc";

    const std::jthread answer = AnswersBox(kBoxCaption);
    ASSERT_TRUE(UpdateEnds());
    EXPECT_TRUE(Programmed());
    EXPECT_FALSE(controller->InBootLoader());
    EXPECT_FALSE(StopReached(*controller));
    const win32::MessageBoxRequest box = LastBox();
    EXPECT_EQ(box.caption, kBoxCaption);
    EXPECT_NE(box.text.find("Version 1.61"), std::string::npos) << box.text;
    EXPECT_DOUBLE_EQ(ControllerState.FirmwareVersion.load(), 1.61);
}

}  // namespace
}  // namespace velquin_present::firmware_on_screen
