// The multi-controller update over several ports, and the INI file programmed
// after an update.

#include <algorithm>
#include <filesystem>

#include "FirmwareFixture.h"
#include "velquin/support/PictureFixture.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Canvas.h"
#include "velquin/operation/firmware/FirmwareModule.h"
#include "velquin/operation/firmware/MultiUpdateLines.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SetupIni.h"
#include "win32/ControlDriver.h"
#include "TestImages.h"

namespace firmware_test {
namespace {

// Drives whole firmware updates through the page against simulated controllers, then checks the
// result lines, the message boxes and what each controller received. The fixture lists five ports
// and puts three controllers beside the base fixture's own on COM1, with nothing on COM5. A test
// connects, ticks its options and chooses a file; it then reads the page, the scan state and the
// controllers' memory. NewMessages is called once before an action so that the next call counts
// only the boxes of that action. The last tests cover the line texts alone and the INI file sent
// after a single update.
class MultiUpdate : public FirmwareFixture {
protected:
    std::string PortSetting() const override { return "COM1; COM3; COM4; COM5; COM10"; }
    void Prepare() override {
        FirmwareFixture::Prepare();
        auto& bench = fenlo::sim::Bench::Instance();
        fenlo::sim::ControllerConfig older = Config();
        older.firmware = 1.55;
        noVersion = bench.Put(3, older);
        fenlo::sim::ControllerConfig mini = Config();
        // The one model on the bench that a PCI-E file does not fit, so a multi update has to pass
        // it over.
        mini.model = "FENLO-MINI";
        mini.firmware = 1.58;
        bench.Put(4, mini);
        // The record is used again with another version, so that a scan tells the two ports apart:
        // v1.55 on COM3, v1.5 on COM10.
        older.firmware = 1.5;
        far = bench.Put(10, older);
    }
    // No record reached its boot loader.
    static bool NeverUpdated(fenlo::sim::Controller& sim) { return !sim.InBootLoader() && sim.ReceivedImage().empty(); }

    std::shared_ptr<fenlo::sim::Controller> noVersion;  // COM3: answers "version" too briefly
    std::shared_ptr<fenlo::sim::Controller> far;        // COM10
};

TEST_F(MultiUpdate, UpdatesEveryCompatiblePortAndReconnectsTheChosenOne) {
    Connect();
    noVersion->OverrideReply("version", "FENLO");
    // CheckDlgButton changes the box without a click notification, so the update has to read the
    // box itself when it starts.
    CheckDlgButton(FirmwareUpdatePage.m_hWnd, IDC_FW_MULTI, BST_CHECKED);
    const HexFile file = MakeFirmware("1.61");
    NewMessages();
    ChooseFirmware(WriteFirmware("PCIe_App.hex", file.text));

    // Each updated controller must hold the whole image, not just report success on its line.
    for (const auto& sim : {controller, noVersion, far}) EXPECT_EQ(file.memory, sim->ProgrammedMemory());
    EXPECT_TRUE(NeverUpdated(*fenlo::sim::Bench::Instance().At(4)));
    EXPECT_EQ("COM1: OK --> FENLO PCI-E / VQ-E v1.61", Line(0));
    EXPECT_EQ("COM3: OK --> FENLO PCI-E / VQ-E v1.61", Line(1));  // unread version, identified again
    // Brackets mark a port that was found but not updated; it keeps the version the scan read.
    EXPECT_EQ("[COM4: FENLO mini] v1.58", Line(2));
    EXPECT_EQ("COM5: ---", Line(3));
    EXPECT_EQ("COM10: OK --> FENLO PCI-E / VQ-E v1.61", Line(4));
    EXPECT_EQ("", Line(5));
    // The scan's identification of other types left the chosen file alone.
    EXPECT_EQ("PCIe_App.hex", FirmwareFileName);
    EXPECT_EQ("PCIe_App.hex", win32test::Text(Box(IDC_FW_FILE_NAME)));
    const auto messages = NewMessages();
    ASSERT_EQ(1u, messages.size());  // no report box per port
    EXPECT_EQ("Multi Update Completed.", messages[0].text);
    EXPECT_EQ("Multi Firmware Update", messages[0].caption);
    // Back on the port chosen before.
    EXPECT_STREQ("COM1", ProgramSettings.ComName);
    EXPECT_EQ(1, ControllerState.Connected.load());
    EXPECT_EQ("COM1", win32test::Text(PageControl(ConnectPage, IDC_CONNECT_PORT_LIST)));
    // With the worker finished the page has to be usable again: file button and tree enabled, the
    // update button no longer pressed.
    EXPECT_FALSE(Checked(IDC_FW_UPDATE));
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_FW_SELECT_FILE)));
    EXPECT_TRUE(IsWindowEnabled(Tree()));
}

TEST_F(MultiUpdate, NothingCompatibleOnlyReportsAndReconnects) {
    // The program is closed while COM1's controller is swapped, so that the new start and Connect
    // identify the FENLO-I.
    Close();
    fenlo::sim::ControllerConfig ostrel = Config();
    ostrel.model = "FENLO-I";
    controller = fenlo::sim::Bench::Instance().Put(1, ostrel);
    Start();
    Connect();
    CheckDlgButton(FirmwareUpdatePage.m_hWnd, IDC_FW_MULTI, BST_CHECKED);
    const std::string path = WriteFirmware("Fenlo-ostrel-Appl.hex", MakeFirmware("1.61").text);
    // The chosen controller stops answering for the scan: no port takes its firmware.
    win32test::AnswerFileDialog(path);
    // Both answers are prepared before the click that leads to the dialogs. This one also ends the
    // silence, late enough that the scan misses COM1 and early enough that the reconnect finds it.
    win32test::AnswerMessageBoxWhen(IDOK, [this] {
        controller->SetSilent(false);  // back for the reconnect
        return true;
    });
    NewMessages();
    // No count can be -1, so the 0 expected below proves that the scan ran and set it.
    PortScan.compatibleCount = -1;
    // Silenced only now, as Connect above needed its answers.
    controller->SetSilent(true);
    win32test::Click(Box(IDC_FW_SELECT_FILE));
    AwaitWorker();
    EXPECT_EQ(0, PortScan.compatibleCount);
    // COM5 is left out because no controller was put there.
    for (int port : {1, 3, 4, 10}) EXPECT_TRUE(NeverUpdated(*fenlo::sim::Bench::Instance().At(port)));
    EXPECT_EQ("COM1: ---", Line(0));
    EXPECT_EQ("[COM3: FENLO PCI-E / VQ-E] v1.55", Line(1));
    EXPECT_EQ("[COM4: FENLO mini] v1.58", Line(2));
    EXPECT_EQ("COM5: ---", Line(3));
    EXPECT_EQ("[COM10: FENLO PCI-E / VQ-E] v1.5", Line(4));
    const auto messages = NewMessages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Multi Update Completed.", messages[0].text);
    EXPECT_EQ(1, ControllerState.Connected.load());
    EXPECT_STREQ("COM1", ProgramSettings.ComName);
}

// The page as the user sees it after a multi update, drawn with the real fonts and
// kept as a PNG: the result lines hold text where ports were found, none below.
class MultiUpdatePicture : public PictureFixture<MultiUpdate> {};

TEST_F(MultiUpdatePicture, ShowsTheResultLines) {
    Connect();
    CheckDlgButton(FirmwareUpdatePage.m_hWnd, IDC_FW_MULTI, BST_CHECKED);
    ChooseFirmware(WriteFirmware("PCIe_App.hex", MakeFirmware("1.61").text));
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("firmware-multi-update.png")));
    // Pixels are compared with the system's text colour, the one the lines are drawn in.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    for (int line = 0; line < 5; ++line)
        EXPECT_GT(win32::CountPixels(canvas, InRender(Box(MultiUpdateLineId(line))), ink), 20) << line;
    for (int line = 5; line < kMultiUpdateLines; ++line)
        EXPECT_EQ(0, win32::CountPixels(canvas, InRender(Box(MultiUpdateLineId(line))), ink)) << line;
    // The progress bar is hidden again: nothing of its colour where it stands.
    EXPECT_FALSE(IsWindowVisible(Box(IDC_FW_PROGRESS)));
}

TEST(MultiUpdateLines, WordsAndTrimmedVersions) {
    EXPECT_EQ("COM3: ---", ScanResultLine(3, -1, -1.0, false, 0));
    EXPECT_EQ("COM3: FENLO mini v1.5", ScanResultLine(3, 0x3000, 1.5, true, 0));
    // Trailing zeros are cut from the version but its point stays, so 2.0 reads "2.".
    EXPECT_EQ("[COM12: FENLO C] v2.", ScanResultLine(12, 0x1000, 2.0, false, 0));
    const struct {
        int result;
        double version;
        const char* word;
    } words[] = {{0, 1.6, "OK"}, {1, 1.6, "UPD.ERR!"}, {2, 1.6, "INI ERR!"}, {3, 1.6, "INI ERR!"},
                 {4, 1.6, "OK"}, {5, 1.6, "OK"},       {5, 1.01, "ERR!"},    {5, 1.0, "ERR!"}};
    // Results 0 to 4 fix the word by themselves. Result 5 depends on the version read afterwards:
    // 1.6 gives "OK", while 1.01 and 1.0 give "ERR!".
    for (const auto& w : words) EXPECT_STREQ(w.word, UpdateResultWord(w.result, w.version)) << w.result;
    EXPECT_EQ("COM10: OK --> FENLO PCI-E / VQ-E v1.61", UpdateResultLine("COM10", "OK", 0x100, 1.61, 0));
}

using AssignedIni = FirmwareFixture;

TEST_F(AssignedIni, IsProgrammedAfterTheUpdateAndItsRejectionsCounted) {
    Connect();
    const std::string ini = (WorkDir() / "Stage.ini").string();
    ASSERT_TRUE(WriteSetupIni(ini));
    const std::string path = WriteFirmware("PCIe_App.hex", MakeFirmware("1.61").text);
    // Checked without a file: the load happens, the start is refused.
    win32test::Click(Box(IDC_FW_ASSIGN_INI));
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_FW_SELECT_INI)));
    NewMessages();
    ChooseFirmware(path);
    auto messages = NewMessages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Error:\n\nNo INI File specified!\n\nUpdate canceled.", messages[0].text);
    EXPECT_EQ("Update not processed!", Status());
    // The missing INI file has to be noticed before the controller is switched to its boot loader,
    // or it would be left there without an update.
    EXPECT_FALSE(controller->InBootLoader());
    // With the file chosen, "Update!" starts with the image still loaded.
    win32test::AnswerFileDialog(ini);
    win32test::Click(Box(IDC_FW_SELECT_INI));
    EXPECT_EQ("Stage.ini", win32test::Text(Box(IDC_FW_INI_NAME)));
    const struct {
        bool reject;
        UINT icon;
        const char* caption;
        const char* result;
    } cases[] = {
        {false, MB_ICONINFORMATION, "Firmware Update", "\n\nINI File programmed successfully."},
        {true, MB_ICONWARNING, "Firmware Update Warnings", " INI parameters were not accepted by the controller."},
    };
    // Both rounds program the same loaded image. The first has "!vel" accepted, the second
    // rejected, which must turn the closing box into a warning but not stop the update.
    for (const auto& c : cases) {
        controller->RejectCommand("!vel", c.reject ? 4 : 0);
        // Cleared each round, so that the "!save" found below cannot come from the round before.
        controller->ClearCommandLog();
        NewMessages();
        win32test::Click(Box(IDC_FW_UPDATE));
        AwaitWorker();
        messages = NewMessages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(c.caption, messages.front().caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK | c.icon), messages.front().type);
        // Only part of the text is searched for; the number of rejected parameters in front of it
        // is left open.
        EXPECT_NE(std::string::npos, messages.front().text.find(c.result)) << messages.front().text;
        EXPECT_NE(std::string::npos, messages.front().text.find("\n\nPitch: "));
        const auto log = controller->CommandLog();
        // Expected in both rounds: the parameters are saved even when some were rejected.
        EXPECT_NE(log.end(), std::ranges::find(log, "!save"));
    }
}

}  // namespace
}  // namespace firmware_test
