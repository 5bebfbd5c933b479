// Updating one controller from the Firmware Update page: the whole exchange with
// the simulated boot loader, the report, the refusals, faults and aborts.

#include <algorithm>

#include "FirmwareFixture.h"
#include "velquin/controller/ControllerTypes.h"
#include "velquin/operation/firmware/FirmwareModule.h"

namespace firmware_test {
namespace {

using FirmwareUpdate = FirmwareFixture;

// Compares whole lines: "!firmwareupdate" doesn't match a logged "!firmwareupdate -1".
bool Logged(const std::vector<std::string>& log, const std::string& line) { return std::ranges::count(log, line) > 0; }

// The controller starts with firmware 1.6, so the 1.61 found at the end can only come from the
// program just loaded and a new identification.
TEST_F(FirmwareUpdate, ChoosingAFileProgramsItAndReportsTheNewVersion) {
    Connect();
    const HexFile file = MakeFirmware("1.61");
    // Takes away the boxes that connecting may have shown, so that front() below is the first one
    // from the update.
    NewMessages();
    ChooseFirmware(WriteFirmware("PCIe_App_V161.hex", file.text));

    // Compares addresses and bytes, including the block above 64 KiB that follows the extended
    // address record.
    EXPECT_EQ(file.memory, controller->ProgrammedMemory());
    EXPECT_FALSE(controller->InBootLoader());
    EXPECT_EQ("FENLO PCI-E / VQ-E", win32test::Text(Box(IDC_FW_MODEL)));
    const auto messages = NewMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ("Firmware Update", messages.front().caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION), messages.front().type);
    // Position 0 means that the text begins with this line.
    EXPECT_EQ(0u, messages.front().text.find("COM1 Firmware Update completed:\n\n"));
    EXPECT_NE(std::string::npos, messages.front().text.find("Version 1.61"));
    EXPECT_NE(std::string::npos, messages.front().text.find("\n\nBaudrate: 57600"));
    // Reconnected to the new firmware; the page usable again.
    EXPECT_EQ(1, ControllerState.Connected.load());
    EXPECT_DOUBLE_EQ(1.61, ControllerState.FirmwareVersion.load());
    EXPECT_FALSE(Checked(IDC_FW_UPDATE));
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_FW_SELECT_FILE)));
    EXPECT_TRUE(IsWindowEnabled(Tree()));
}

// A version reply that can't be read doesn't make the update fail: the box keeps its information
// icon and its baud rate, and only the version text is replaced.
TEST_F(FirmwareUpdate, AnUnreadVersionIsReportedAsNoReply) {
    Connect();
    controller->OverrideReply("version", "FENLO");  // shorter than a version line
    NewMessages();
    ChooseFirmware(WriteFirmware("PCIe_App.hex", MakeFirmware("1.61").text));
    const auto messages = NewMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ("COM1 Firmware Update completed:\n\nNo reply from Controller.\n\nBaudrate: 57600", messages.front().text);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION), messages.front().type);
    EXPECT_DOUBLE_EQ(1.61, ControllerState.FirmwareVersion.load());  // identified again all the same
}

// The limit is exclusive: 1.526 itself gets the plain command, 1.53 the one with -1.
TEST_F(FirmwareUpdate, TheResetOfUserDataNeedsFirmwareAbove1526) {
    const struct {
        const char* firmware;
        double version;
        const char* command;
    } cases[] = {{"1.526", 1.526, "!firmwareupdate"}, {"1.53", 1.53, "!firmwareupdate -1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        // The program has to be closed before its controller is replaced, then started and
        // connected again, so that it identifies the new one.
        Close();
        fenlo::sim::ControllerConfig config = Config();
        config.firmware = c.version;
        controller = fenlo::sim::Bench::Instance().Put(1, config);
        Start();
        Connect();
        EXPECT_EQ(c.version > 1.526, IsWindowVisible(Box(IDC_FW_RESET_USER_DATA)) != FALSE);
        // Ticked for both rows, even where the box is hidden. With 1.526 the plain command then
        // shows that the version decides, not the tick alone.
        CheckDlgButton(FirmwareUpdatePage.m_hWnd, IDC_FW_RESET_USER_DATA, BST_CHECKED);
        controller->ClearCommandLog();
        ChooseFirmware(WriteFirmware("PCIe_App.hex", MakeFirmware("1.61").text));
        const auto log = controller->CommandLog();
        EXPECT_TRUE(Logged(log, c.command));
        // Counts by prefix, so a second command in the other form would be noticed too.
        EXPECT_EQ(1, std::ranges::count_if(log, [](const std::string& l) { return l.starts_with("!firmwareupdate"); }));
    }
}

TEST_F(FirmwareUpdate, OnlyLibrariesThatDownloadCorrectlyAreUsed) {
    const struct {
        const char* version;
        bool accepted;
    } cases[] = {{"1.078", false}, {"1.079", true}, {"1.085", false}, {"1.089", true}, {"", true}};
    Connect();
    const std::string path = WriteFirmware("PCIe_App.hex", MakeFirmware("1.61").text);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The bench keeps this setting after the test; the fixture's TearDown puts it back.
        fenlo::sim::Bench::Instance().SetLibraryVersion(c.version);
        // Without this the command logged for 1.079 would still be found in the row for 1.085.
        controller->ClearCommandLog();
        NewMessages();
        ChooseFirmware(path);
        EXPECT_EQ(c.accepted, Logged(controller->CommandLog(), "!firmwareupdate"));
        const auto messages = NewMessages();
        ASSERT_FALSE(messages.empty());
        // Success is told by the caption, because its text carries the version; an abort by its
        // exact text.
        EXPECT_EQ(c.accepted ? "Firmware Update" : kAborted,
                  c.accepted ? messages.front().caption : messages.front().text);
    }
}

// With a loader that restarts by itself the "R" command must not be sent, and the update still has
// to end connected to the new version.
TEST_F(FirmwareUpdate, ALoaderThatRestartsItselfGetsNoR) {
    Close();
    fenlo::sim::ControllerConfig config = Config();
    // Set before Put, which takes the configuration when it creates the controller.
    config.boot_auto_restart = true;
    controller = fenlo::sim::Bench::Instance().Put(1, config);
    Start();
    Connect();
    controller->ClearCommandLog();
    const HexFile file = MakeFirmware("1.62");
    ChooseFirmware(WriteFirmware("PCIe_App.hex", file.text));
    EXPECT_FALSE(Logged(controller->CommandLog(), "R"));
    EXPECT_EQ(file.memory, controller->ProgrammedMemory());
    EXPECT_DOUBLE_EQ(1.62, ControllerState.FirmwareVersion.load());
}

// Each row breaks an update in a different place. Where the controller is left in its loader, the
// same file is then sent again over a boot loader connection and must go through.
TEST_F(FirmwareUpdate, EachFaultAbortsThenTheBootLoaderConnectionUpdatesIt) {
    using fenlo::sim::BootLoaderFaults;
    const struct {
        const char* name;
        BootLoaderFaults faults;
        // False only for the controller that never boots, which isn't in its loader when the
        // update gives up; its row ends before the second half.
        bool leftInBootLoader;
    } cases[] = {
        {"NoSend", {.no_send = true}, true},
        {"SilentFromRecord3", {.silent_from_record = 3}, true},
        {"ErrorForRecord2", {.error_at_record = 2}, true},
        {"OkForTheEndRecord", {.ok_for_end_record = true}, true},
        {"NeverBoots", {.boot_time_us = 3'600'000'000}, false},  // an hour: far past every wait
    };
    const HexFile file = MakeFirmware("1.61");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Close();
        // A new controller for each row, so that neither the faults nor the program of the row
        // before carry over.
        controller = fenlo::sim::Bench::Instance().Put(1, Config());
        Start();
        Connect();
        const std::string path = WriteFirmware("PCIe_App.hex", file.text);
        // Set after connecting, so the fault meets the update and not the connection it needs
        // first. The clock advances by itself, so even the longest wait costs no real time.
        controller->SetBootLoaderFaults(c.faults);
        NewMessages();
        ChooseFirmware(path);
        const auto messages = NewMessages();
        // Exactly one box, and an ASSERT because messages[0] is read next.
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(kAborted, messages[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), messages[0].type);
        EXPECT_EQ(kAborted, Status());
        EXPECT_EQ(c.leftInBootLoader, controller->InBootLoader());
        EXPECT_FALSE(Checked(IDC_FW_UPDATE));
        if (!c.leftInBootLoader) continue;
        // Alt+B reaches the loader; the download then skips the switch command.
        controller->SetBootLoaderFaults({});
        win32test::PressKey(Tree(), 'B', MOD_ALT);
        win32test::Pump();
        // Has to hold before the file is chosen again: in this mode the download starts with the
        // loader already running.
        ASSERT_EQ(1, ControllerState.BootLoaderMode.load());
        ASSERT_EQ(static_cast<CPage*>(&FirmwareUpdatePage), ShownPage());
        ChooseFirmware(path);
        EXPECT_EQ(file.memory, controller->ProgrammedMemory());
        EXPECT_FALSE(controller->InBootLoader());
        EXPECT_EQ(0, ControllerState.BootLoaderMode.load());
    }
}

// The long file gives the download enough records to be stopped among them. Stopping doesn't bring
// the old program back: the controller stays in its loader with part of the new one.
TEST_F(FirmwareUpdate, UncheckingUpdateAbortsTheDownload) {
    Connect();
    const std::string path = WriteFirmware("PCIe_App.hex", MakeFirmware("1.61", 4000).text);
    // The user unchecks "Update!" while the loader takes the records.
    UpdateWithActionMidway(path, [this] { win32test::Click(Box(IDC_FW_UPDATE)); });
    EXPECT_EQ(kAborted, Status());
    EXPECT_TRUE(controller->InBootLoader());
    EXPECT_GT(controller->ProgrammedMemory().size(), 0u);
    // The whole file would program 4000 bytes and 24 more above 64 KiB, so fewer than 4000 means
    // that the rest was never sent.
    EXPECT_LT(controller->ProgrammedMemory().size(), 4000u);
}

// The name is matched before the extension is checked. "PCIe_App.HEX" fits the filter, where case
// doesn't count, and fails on its extension; "PCIe_App" lacks the ".hex" piece and gets the
// mismatch box instead.
TEST_F(FirmwareUpdate, RefusedFilesLeaveNothingChosen) {
    Connect();
    const struct {
        const char* name;
        const char* text;  // the box, empty for none
    } cases[] = {
        {"PCIe_App.HEX", "Selected File does not have the correct extension (.hex)!\n\nProgramming aborted."},
        {"Fenlo_Appl.hex", "Selected Firmware does not match the controller type!\n\nProgramming aborted."},
        {"PCIe_App", "Selected Firmware does not match the controller type!\n\nProgramming aborted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWorkFile(c.name, MakeFirmware("1.61").text);
        NewMessages();
        ChooseFirmware((WorkDir() / c.name).string());
        const auto messages = NewMessages();
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(c.text, messages[0].text);
        EXPECT_TRUE(FirmwarePath.empty());
        EXPECT_EQ("", win32test::Text(Box(IDC_FW_FILE_NAME)));
        EXPECT_FALSE(controller->InBootLoader());
    }
    // A file the reader refuses: the load's error box, and nothing sent.
    NewMessages();
    // The name fits this time, so the file is read; its one line of 300 characters is over the 253
    // that the reader takes.
    ChooseFirmware(WriteFirmware("PCIe_App.hex", std::string(300, 'x')));
    const auto messages = NewMessages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Errors occured while opening firmware file!", messages[0].text);
    EXPECT_EQ("Error", messages[0].caption);
    EXPECT_FALSE(controller->InBootLoader());
}

TEST_F(FirmwareUpdate, ClosingMidDownloadEndsCleanly) {
    Connect();
    // Returns with the clock stopped and the download held at its first record, so the close
    // surely falls into a running update.
    StartUpdateWithTheClockStill(WriteFirmware("PCIe_App.hex", MakeFirmware("1.61", 4000).text));
    // Time has to run again before the close; with the clock still, the worker's timed waits would
    // not run out.
    Clock.SetAutoAdvance(true);
    Close();  // checks that no window, link or worker is left
}

}  // namespace
}  // namespace firmware_test
