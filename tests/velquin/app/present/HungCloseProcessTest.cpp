// Velquin as a person starts it (the built program, in a folder of its own, on an X
// display of the test's own) with a controller whose library calls never return
// ("hang-after" in its port line): a person's Close ends it all the same. The
// window leaves the display with the settings already on disk, and the process ends
// (its own bound is 2 s of real time). The waits here have no bound: a program that
// stays hangs the test until its time-out, with a note of what it waited for.
//
// Where the Close button and the Connect box sit on the display is read from the
// same program started in-process with the same fonts.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Await.h"
#include "RenderedVelquin.h"
#include "TestFiles.h"
#include "XDisplayUser.h"
#include "XvfbServer.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/resources/MainDialogIds.h"

extern char** environ;

namespace velquin_present {
namespace {

using present_test::XDisplayUser;

// The built Velquin, started in its own folder with a port line of a hanging controller.
class VelquinProcess {
public:
    VelquinProcess(const std::filesystem::path& folder, const std::string& display, const std::string& ports) {
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e) {
            const std::string entry = *e;
            bool kept = true;
            for (const char* dropped : {"FENLO_", "DISPLAY="}) kept = kept && !entry.starts_with(dropped);
            if (kept) env.push_back(entry);
        }
        env.push_back("DISPLAY=" + display);
        env.push_back("FENLO_PORTS=" + ports);
        std::vector<char*> envp;
        for (std::string& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = VELQUIN_PROGRAM;
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        const std::string output = (folder / "output.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, envp.data()) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~VelquinProcess() {
        if (m_pid <= 0 || Ended()) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    VelquinProcess(const VelquinProcess&) = delete;
    VelquinProcess& operator=(const VelquinProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    bool Ended() {
        if (m_ended) return true;
        m_ended = waitpid(m_pid, &m_status, WNOHANG) == m_pid;
        return m_ended;
    }
    // Ended on its own with exit code 0 (no crash, no sanitizer's report).
    bool EndedWell() const { return m_ended && WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0; }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
};

enum class ClosedBy { CloseButton, AltF4, CloseBox };

std::string ClosedByName(const testing::TestParamInfo<ClosedBy>& info) {
    switch (info.param) {
        case ClosedBy::CloseButton: return "CloseButton";
        case ClosedBy::AltF4: return "AltF4";
        case ClosedBy::CloseBox: return "CloseBox";
    }
    return "";
}

class HungCloseProcess : public RenderedVelquin, public testing::WithParamInterface<ClosedBy> {
protected:
    void SetUp() override {
        if (m_display.Name().empty()) GTEST_SKIP() << "no Xvfb";
        RenderedVelquin::SetUp();
    }

    // Starts the built program with the port line; AutoConnect as given.
    void StartProgram(const std::string& ports, bool autoConnect) {
        fenlo_test::WriteFileBytes(m_folder / "Velquin.ini",
                                   std::string("[Connect]\r\nAutoConnect=") + (autoConnect ? "1" : "0") + "\r\n");
        m_settingsBefore = std::filesystem::last_write_time(m_folder / "Velquin.ini");
        m_user = std::make_unique<XDisplayUser>(m_display.Name());
        ASSERT_TRUE(m_user->Connected());
        m_program = std::make_unique<VelquinProcess>(m_folder.Path(), m_display.Name(), ports);
        ASSERT_TRUE(m_program->Started());
    }

    // The first window shown whose title starts with prefix; 0 when none came.
    unsigned long WaitForShown(const std::string& prefix) {
        unsigned long found = 0;
        fenlo_test::Await("a window titled \"" + prefix + "...\" or the program's end", [&] {
            for (unsigned long window : m_user->ShownTopLevels())
                if (m_user->Title(window).starts_with(prefix)) found = window;
            return found != 0 || m_program->Ended();
        });
        return found;
    }

    void PressClose(unsigned long window) {
        switch (GetParam()) {
            case ClosedBy::CloseButton:
                m_user->Click(window, present_test::CentreOnDisplay(MainWindow(), Control(IDC_CLOSE)));
                break;
            case ClosedBy::AltF4: m_user->Key(window, "F4", true); break;
            case ClosedBy::CloseBox: m_user->Close(window); break;
        }
    }

    // After the person's Close: the window goes with the settings written first, then
    // the process ends.
    void ExpectTheEnd(unsigned long window) {
        bool settingsFirst = false;
        fenlo_test::Await("the window to leave the display after Close", [&] {
            const std::vector<unsigned long> shown = m_user->ShownTopLevels();
            if (std::find(shown.begin(), shown.end(), window) != shown.end()) return false;
            settingsFirst = std::filesystem::last_write_time(m_folder / "Velquin.ini") != m_settingsBefore;
            return true;
        });
        EXPECT_TRUE(settingsFirst) << "the settings were not written when the window went";
        fenlo_test::Await("the process to end after Close", [&] { return m_program->Ended(); });
        EXPECT_NE(fenlo_test::ReadFileBytes(m_folder / "Velquin.ini").find("FileVersion="), std::string::npos);
        EXPECT_TRUE(m_program->EndedWell()) << fenlo_test::ReadFileBytes(m_folder / "output.txt");
    }

    present_test::XvfbServer m_display;
    fenlo_test::TemporaryFolder m_folder{"velquin-hung"};
    std::filesystem::file_time_type m_settingsBefore;
    std::unique_ptr<XDisplayUser> m_user;
    std::unique_ptr<VelquinProcess> m_program;
};

// The main window is up; the person connects, and the connection's first call hangs.
using HungCallProcess = HungCloseProcess;

TEST_P(HungCallProcess, CloseWhileTheConnectionHangsEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(StartProgram("COM1=FENLO-PCIE,1.6,4,,hang-after=0", false));
    const unsigned long window = WaitForShown("Velquin 1.62");
    ASSERT_NE(window, 0u) << "the main window did not show";
    m_user->Click(window, present_test::CentreOnDisplay(MainWindow(), PageControl(ConnectPage, IDC_CONNECT_BOX)));
    PressClose(window);  // the display keeps the order: the click's connection hangs first
    ExpectTheEnd(window);
}

INSTANTIATE_TEST_SUITE_P(ThroughTheDisplay, HungCallProcess,
                         testing::Values(ClosedBy::CloseButton, ClosedBy::AltF4, ClosedBy::CloseBox), ClosedByName);

// With AutoConnect the connection runs before the main window shows: the splash is
// all a person has to close.
using HungStartProcess = HungCloseProcess;

TEST_P(HungStartProcess, ClosingTheSplashWhileTheConnectionAtStartHangsEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(StartProgram("COM1=FENLO-PCIE,1.6,4,,hang-after=0", true));
    const unsigned long splash = WaitForShown("Velquin - Connecting Controller...");
    ASSERT_NE(splash, 0u) << "the splash did not show the connection";
    PressClose(splash);
    ExpectTheEnd(splash);
    for (unsigned long window : m_user->ShownTopLevels()) ADD_FAILURE() << "still shown: " << m_user->Title(window);
}

INSTANTIATE_TEST_SUITE_P(ThroughTheDisplay, HungStartProcess, testing::Values(ClosedBy::AltF4, ClosedBy::CloseBox),
                         ClosedByName);

}  // namespace
}  // namespace velquin_present
