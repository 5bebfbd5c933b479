// Velquin's start-up and shut-down as a user sees them: the first window, the
// settings file at the end, the window placement and service mode.
#include <gtest/gtest.h>

#include "velquin/controller/ControllerState.h"
#include "velquin/app/PageObjects.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/TrayvanceParameters.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/ModalHost.h"
#include "win32/TestDriver.h"

#include <filesystem>
#include <string>

namespace {

using Startup = VelquinFixture;

// Runs the program from start to close through the fixture and judges it by its windows, the
// global settings records and the Velquin.ini in the work directory. The program is already up
// when a test body begins, so whatever a start has to find is laid down in a BeforeStart override,
// or written after Close() and picked up by a further Start(). The settings records are globals
// shared by program and test, and they keep their values between two runs.
std::string WindowText(HWND hwnd) { return win32test::Text(hwnd); }

}  // namespace

TEST_F(Startup, WithoutSettingsShowsTheConnectPageOfflineWithTheTreeDisabled) {
    EXPECT_EQ(WindowText(MainWindow()), "Velquin 1.62 [Offline] - Connect");
    EXPECT_FALSE(IsWindowEnabled(Tree()));
    EXPECT_EQ(ShownPage(), &ConnectPage);
    EXPECT_EQ(ControllerState.CurrentPage.load(), &ConnectPage);
    EXPECT_EQ(ProgramSettings.LastDialog, 1) << "selecting the Connect page at start keeps LastDialog";
    EXPECT_EQ(WindowText(Control(IDC_CLOSE)), "Close");
    EXPECT_EQ(WindowText(Control(IDC_STATUS)), "---");
    EXPECT_NE(Link.load(), nullptr);
    EXPECT_NE(BusyWindow.load(), nullptr);
    EXPECT_FALSE(BusyWindow.load()->IsWindowVisible());
    EXPECT_EQ(StatusField.load()->m_hWnd, Control(IDC_STATUS));
    EXPECT_EQ(GetFocus(), Tree());
    // Every page window exists, as a child of the main dialog, and knows it.
    for (const CPage* page : AllPages()) {
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(GetParent(page->m_hWnd), MainWindow());
        // The cast gives the address of the dialog's CPageHost part, the type a page holds; a
        // base's address may differ from that of the whole object.
        EXPECT_EQ(page->m_pHost, static_cast<CPageHost*>(&Main()));
    }
}

TEST_F(Startup, ClosingWritesTheSettingsIntoTheStartDirectoryWhereverTheProgramIsNow) {
    // Without this check, a file left from before the close could pass for the one written by it.
    ASSERT_FALSE(std::filesystem::exists(WorkDir() / "Velquin.ini"));
    const std::filesystem::path elsewhere = WorkDir() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    // The current directory belongs to the whole process, so a relative file name used at exit
    // would end up in here.
    std::filesystem::current_path(elsewhere);

    Close();

    EXPECT_FALSE(std::filesystem::exists(elsewhere / "Velquin.ini"));
    const std::string ini = ReadWorkFile("Velquin.ini");
    // rfind from position 0 can only match at the very start, so this is a starts-with test.
    EXPECT_EQ(ini.rfind("[Common]\r\nFileVersion=1.62\r\n", 0), 0u) << ini.substr(0, 80);
}

TEST_F(Startup, TheWindowPlacementIsSavedAndRestored) {
    RECT systemPlaced{};  // no placement stored yet
    // The reference for the cases below in which the stored position must be ignored.
    GetWindowRect(MainWindow(), &systemPlaced);
    Close();
    // The record outlives the run, so it is spoilt first: a value of 0 or more can then only come
    // from the file.
    ProgramSettings.WinLeft = -1;
    ASSERT_TRUE(ReadSetupIni(SetupFileFormat::Velquin, WorkDir() / "Velquin.ini", ProgramSections::Read));
    EXPECT_GE(ProgramSettings.WinLeft, 0) << "the placement at exit went into the file";

    struct Case {
        int left;
        int top;
        bool moves;
    };
    // Each refused case has one coordinate that would do, such as the 90 in 0,90, yet both must
    // stay at the system's values: the pair is taken or dropped as a whole.
    for (const Case c : {Case{120, 90, true}, Case{0, 90, false}, Case{100000, 90, false}, Case{120, 100000, false}}) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        // Read afresh in each round, because the Close() that ends a round writes the file again.
        std::string ini = ReadWorkFile("Velquin.ini");
        const auto replace = [&ini](const std::string& key, int value) {
            const size_t at = ini.find("\r\n" + key + "=");
            ASSERT_NE(at, std::string::npos) << key;
            // The search starts behind the match's own line break; from at itself it would find
            // that break, and the new line would be inserted before the old one instead of
            // replacing it. So "WinLeft=35" becomes "WinLeft=120" with the breaks kept.
            const size_t end = ini.find("\r\n", at + 2);
            ini.replace(at, end - at, "\r\n" + key + "=" + std::to_string(value));
        };
        replace("WinLeft", c.left);
        replace("WinTop", c.top);
        WriteWorkFile("Velquin.ini", ini);

        Start();
        RECT window{};
        GetWindowRect(MainWindow(), &window);
        if (c.moves) {
            EXPECT_EQ(window.left, c.left);
            EXPECT_EQ(window.top, c.top);
        } else {
            EXPECT_EQ(window.left, systemPlaced.left);
            EXPECT_EQ(window.top, systemPlaced.top);
        }
        Close();
    }
}

class ServiceMarker : public VelquinFixture {
    // The marker is empty, so its presence alone has to switch the mode, and it must lie there
    // before the program starts.
    void BeforeStart() override { WriteWorkFile("Service.ser", ""); }
};

TEST_F(ServiceMarker, SwitchesServiceModeOnAndOffersTheServicePages) {
    EXPECT_EQ(ProgramSettings.ServiceMode, 1);
    EXPECT_NE(TreeItem(55), nullptr);
    EXPECT_NE(TreeItem(59), nullptr);
}

// A Velquin.ini of more than 1 MB is no settings file: the start says so and goes on
// with the defaults, which the end writes in its place.
class HugeSettingsFile : public VelquinFixture {
    void BeforeStart() override {
        // 2 << 20 is 2,097,152 line breaks, well over the limit. Language=1 stands at the top, so
        // reading even the beginning of the file would show.
        WriteWorkFile("Velquin.ini", "[Common]\r\nLanguage=1\r\n[Fenlo]\r\n" + std::string(2 << 20, '\n'));
    }
};

TEST_F(HugeSettingsFile, IsNotReadAndTheStartSaysWhy) {
    EXPECT_EQ(ProgramSettings.Language, kLanguageEnglish);
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("Velquin.ini is larger than 1 MB, far too large for a settings file"),
              std::string::npos)
        << messages[0].text;
    Close();
    // The file of over 2 MB must be replaced, not added to.
    EXPECT_LT(std::filesystem::file_size(WorkDir() / "Velquin.ini"), 100000u);
}

TEST_F(Startup, StartingClearsTheSlideLoaderParameters) {
    Close();
    // Set while the program is down, so only the next start can clear them.
    TrayvanceParameters.Par3_Xmax = 12.5;
    TrayvanceParameters.Par16_Maga_Count = 3;
    Start();
    EXPECT_EQ(TrayvanceParameters, TrayvanceParametersRecord{});
}

TEST_F(Startup, TheComPortQuestionIsAskedWhenASettingsFileNamesAnotherPort) {
    struct Case {
        int answer;
        const char* portAfter;
    };
    ConnectOnConnectPage();  // COM1 is the port of an open connection
    // Keeping COM1 first, so that the file's COM3 is another port again for the second.
    for (const Case c : {Case{IDYES, "COM1"}, Case{IDNO, "COM3"}}) {
        // Drops the box recorded in the round before, so that the count below is this round's
        // alone.
        win32test::ResetModals();
        WriteWorkFile("other.ini", "[Connect]\r\n\r\nComName=COM3\r\n\r\n");
        // The answer has to be ready first, since ReadSetupIni asks its question before it
        // returns.
        win32test::AnswerMessageBox(c.answer);
        ReadSetupIni(SetupFileFormat::Velquin, WorkDir() / "other.ini", ProgramSections::Read);

        const auto boxes = win32test::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].request.caption, "COM Port Change");
        EXPECT_EQ(boxes[0].request.text,
                  "The selected INI file has a different COM port selection.\n\nDo you want to keep the currently "
                  "connected Port?");
        EXPECT_EQ(boxes[0].request.owner, MainWindow());
        // Yes keeps the port of the open connection, No takes the one from the file.
        EXPECT_STREQ(ProgramSettings.ComName, c.portAfter);
    }
}
