// Restore points, the connection state, the browser, waits and the restart request.
#include <gtest/gtest.h>

#include "Await.h"
#include "RunFixture.h"
#include "installer/common/DisplayStates.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/RebootWindows.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/RestorePoint.h"
#include "installer/common/WebAddress.h"
#include "win32/Clock.h"
#include "win32/Inspect.h"
#include "win32/Restart.h"
#include "win32/SystemInfo.h"
#include "win32/Window.h"

namespace {

// The two restore point variables are globals that outlive a test. They are zeroed here so that a
// point left open or remembered by one test cannot make the next one refuse to begin or cancel the
// wrong point.
class SystemServicesTest : public runtest::RunFixture {
protected:
    ~SystemServicesTest() override {
        installer::RestorePointSequence = 0;
        installer::MadeRestorePoint = 0;
    }
};

// RestorePointSequence is nonzero exactly while a point is open in this test: beginning sets it,
// and ending or cancelling puts it back to 0. A second begin is refused while it is set.
TEST_F(SystemServicesTest, OneRestorePointAtATime) {
    EXPECT_TRUE(installer::BeginRestorePoint("Velquin 1.62 Install", 0));
    const auto first = installer::RestorePointSequence;
    EXPECT_NE(first, 0u);
    EXPECT_FALSE(installer::BeginRestorePoint("again", 0)) << "one is open";
    EXPECT_EQ(win32::RestorePoints().at(first).description, "Velquin 1.62 Install");
    EXPECT_TRUE(installer::EndRestorePoint());
    EXPECT_TRUE(win32::RestorePoints().at(first).finished);
    EXPECT_EQ(installer::RestorePointSequence, 0u);

    EXPECT_TRUE(installer::BeginRestorePoint("second", 0));
    const auto second = installer::RestorePointSequence;
    EXPECT_GT(second, first);
    // Cancelling an open point removes it from the system's list, whereas ending one keeps it
    // there marked as finished.
    installer::CancelRestorePoint();
    EXPECT_EQ(win32::RestorePoints().count(second), 0u);
    EXPECT_EQ(installer::RestorePointSequence, 0u);
    // A finished point goes too, once.
    EXPECT_EQ(win32::RestorePoints().count(first), 1u);
    ASSERT_TRUE(installer::BeginRestorePoint("third", 0));
    const auto third = installer::RestorePointSequence;
    EXPECT_TRUE(installer::EndRestorePoint());
    // The point is already ended here and RestorePointSequence is 0 again, so cancelling has to
    // find it by something other than that variable.
    installer::CancelRestorePoint();
    EXPECT_EQ(win32::RestorePoints().count(third), 0u);
    // The second cancel has nothing left to remove. The first point is still listed and must
    // survive, as cancelling reaches back no further than the latest point made.
    installer::CancelRestorePoint();
    EXPECT_EQ(win32::RestorePoints().count(first), 1u) << "not this run's";
}

// Without a sequence number from the system, beginning fails and leaves nothing open, so the
// matching end also reports failure.
TEST_F(SystemServicesTest, ADisabledSystemRestoreMakesNoPoint) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.nextRestorePoint = 0; });
    EXPECT_FALSE(installer::BeginRestorePoint("Velquin 1.62 Install", 0));
    EXPECT_EQ(installer::RestorePointSequence, 0u);
    EXPECT_FALSE(installer::EndRestorePoint());
}

struct ConnectionCase {
    const char* name;
    win32::Connection connection;
    DWORD extraFlags;
    // No value means that the system reports no live network; 1 and 2 are told apart in the table
    // below.
    std::optional<DWORD> alive;
    bool online;
    const char* text;
};

class ConnectionStateTest : public SystemServicesTest, public ::testing::WithParamInterface<ConnectionCase> {};

// The text starts as "stale" so that a state which leaves the caller's string untouched is caught,
// the fully offline one included.
TEST_P(ConnectionStateTest, OnlineAndItsKind) {
    const ConnectionCase& c = GetParam();
    win32::EditSystemProfile([&](win32::SystemProfile& p) {
        p.connection = c.connection;
        p.internetFlags = c.extraFlags;
        p.networkAlive = c.alive;
    });
    std::string text = "stale";
    EXPECT_EQ(installer::GetConnectionState(text), c.online);
    EXPECT_EQ(text, c.text);
}

// When the connection itself reports offline, the live network decides: 1 gives "LAN", 2 gives
// "Modem", and no value leaves the machine offline. The return value and the text are separate
// answers, as a LAN with the extra flag 0x20 counts as online while its text reads "Offline". A
// proxy is reported as the LAN it runs over.
INSTANTIATE_TEST_SUITE_P(
    Table, ConnectionStateTest,
    ::testing::Values(ConnectionCase{"Lan", win32::Connection::Lan, 0, std::nullopt, true, "LAN"},
                      ConnectionCase{"Modem", win32::Connection::Modem, 0, std::nullopt, true, "Modem"},
                      ConnectionCase{"ProxyOverLan", win32::Connection::Proxy, 0, std::nullopt, true, "LAN"},
                      ConnectionCase{"OfflineFlag", win32::Connection::Lan, 0x20, std::nullopt, true, "Offline"},
                      ConnectionCase{"NotConnectedButLanAlive", win32::Connection::Offline, 0, 1, true, "LAN"},
                      ConnectionCase{"NotConnectedButWanAlive", win32::Connection::Offline, 0, 2, true, "Modem"},
                      ConnectionCase{"Nothing", win32::Connection::Offline, 0, std::nullopt, false, "Offline"}),
    [](const auto& info) { return std::string(info.param.name); });

// The browser is found through the registry: .html names the class htmlfile, and the open command
// of that class names the program. Until those keys exist, DefaultBrowser stays empty and nothing
// is started.
TEST_F(SystemServicesTest, TheBrowserOfHtmlFilesGetsTheAddressAsOneArgument) {
    installer::OpenUrlWithBrowser("https://fenlo.example/a b", "C:\\Temp", false);
    EXPECT_EQ(installer::DefaultBrowser, "") << "no program is associated yet";

    // This program writes the command line it was started with to C:\started.txt, which is how the
    // test sees what the browser would receive.
    machine_.InstallProgram(RECORD_ARGUMENTS_PROGRAM, "C:\\Browser\\browse.exe");
    machine_.WriteFile("C:\\Temp\\keep.txt", "");
    installer::CreateRegistryKey(".html", HKEY_CLASSES_ROOT);
    installer::SetRegistryValue(HKEY_CLASSES_ROOT, ".html", "", "htmlfile", 0, REG_SZ);
    installer::CreateRegistryKey("htmlfile\\shell\\open\\command", HKEY_CLASSES_ROOT);
    installer::SetRegistryValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", "",
                                "\"C:\\Browser\\browse.exe\" -url \"%1\"", 0, REG_SZ);
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.connection = win32::Connection::Offline; });
    // The last argument asks for a start only when online. The machine is offline, so the note
    // must stay empty; the same address with false is then opened despite the missing connection.
    installer::OpenUrlWithBrowser("https://fenlo.example/?a=1&b=%PATH%", "C:\\Temp", true);
    EXPECT_EQ(machine_.ReadFile("C:\\started.txt"), "") << "offline: only-online addresses wait";

    installer::OpenUrlWithBrowser("https://fenlo.example/?a=1&b=%PATH%", "C:\\Temp", false);
    EXPECT_EQ(installer::DefaultBrowser, "C:\\Browser\\browse.exe");
    // The browser runs as a process of its own, so its note may appear after OpenUrlWithBrowser
    // has returned and has to be waited for.
    fenlo_test::Await("the browser's note", [&] { return !machine_.ReadFile("C:\\started.txt").empty(); });
    // The program is taken from the registered command, but its -url switch is not. The address
    // follows in quotes as one argument, with the ampersand intact and %PATH% not expanded.
    EXPECT_EQ(machine_.ReadFile("C:\\started.txt"),
              "\"C:\\Browser\\browse.exe\" \"https://fenlo.example/?a=1&b=%PATH%\"");
    EXPECT_FALSE(machine_.ReadFile("C:\\Temp\\qormiurpa.html").size()) << "the scratch file is gone";
}

TEST_F(SystemServicesTest, WaitSecondsPassesOnTheProcessClock) {
    win32::VirtualClock clock;
    // With automatic advance the virtual clock moves on when the code waits, so three seconds pass
    // for WaitSeconds without the test taking that long.
    clock.SetAutoAdvance(true);
    const auto start = win32::NowMillis();
    installer::WaitSeconds(3);
    EXPECT_GE(win32::NowMillis() - start, 3000);
}

// Restart requests are counted from the number already recorded, because the list may hold earlier
// ones. The exact comparison with EWX_REBOOT also shows that no further flag is added. When
// AdjustTokenPrivileges fails with 5, access denied, no request may be made and the count stays
// where it was.
TEST_F(SystemServicesTest, ARestartNeedsTheShutdownPrivilege) {
    installer::OsInfo.IsNtPlatform = true;
    const auto before = win32::RestartRequests().size();
    installer::RebootWindows();
    ASSERT_EQ(win32::RestartRequests().size(), before + 1);
    EXPECT_EQ(win32::RestartRequests().back(), static_cast<UINT>(EWX_REBOOT));
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["AdjustTokenPrivileges"] = 5; });
    installer::RebootWindows();
    EXPECT_EQ(win32::RestartRequests().size(), before + 1);
}

// Both windows have the class "Button", so the class name cannot decide. The style does: a push
// button takes the shield and a check box is left as it is.
TEST_F(SystemServicesTest, TheShieldGoesOnThePushButton) {
    const HWND button =
        CreateWindow("Button", "Install", BS_PUSHBUTTON, 0, 0, 80, 24, nullptr, nullptr, nullptr, nullptr);
    const HWND box =
        CreateWindow("Button", "Later", BS_AUTOCHECKBOX, 0, 30, 80, 24, nullptr, nullptr, nullptr, nullptr);
    installer::SetShieldIcon(button);
    installer::SetShieldIcon(box);
    EXPECT_TRUE(win32::ButtonHasShield(button));
    EXPECT_FALSE(win32::ButtonHasShield(box));
    DestroyWindow(button);
    DestroyWindow(box);
}

// The detect functions store what they find in DisplayStates, so a changed profile shows up only
// after they are called again. Policy 3 is stored as 1 and policy 7 as 2. Standard font smoothing
// is still smoothing but must not count as ClearType.
TEST_F(SystemServicesTest, DisplayStates) {
    installer::OsInfo.OsMajorVersion = 6;
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.fontSmoothing = FE_FONTSMOOTHINGCLEARTYPE;
        p.depPolicy = 3;
    });
    installer::DetectThemeActive();
    installer::DetectDepPolicy();
    installer::DetectClearType();
    EXPECT_EQ(installer::DisplayStates.ThemeActive, 1);
    EXPECT_EQ(installer::DisplayStates.DepPolicy, 1);
    EXPECT_TRUE(installer::DisplayStates.ClearTypeOn);
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.fontSmoothing = FE_FONTSMOOTHINGSTANDARD;
        p.depPolicy = 7;
    });
    installer::DetectDepPolicy();
    installer::DetectClearType();
    EXPECT_EQ(installer::DisplayStates.DepPolicy, 2);
    EXPECT_FALSE(installer::DisplayStates.ClearTypeOn);
}

}  // namespace
