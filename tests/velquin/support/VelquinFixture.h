#pragma once
// VelquinFixture: Velquin started headless as a user starts it, for UI tests.
//
// SetUp makes a temporary working directory (the program's settings go there), installs
// a virtual clock and the serial ports (COM1 with a simulated controller unless the test
// sets others), runs BeforeStart() and starts the main dialog: its whole start-up runs.
// TearDown closes it as the user does ("Close", then the window's end), which runs the
// full shut-down, and checks that nothing is left: no window, no link, no worker.
//
// The main dialog runs modeless here so that the test drives it between messages; its
// start-up, its loop's messages and its shut-down are the program's own.
//
//   class MyTest : public VelquinFixture {};
//   TEST_F(MyTest, ...) { SelectSlot(61); EXPECT_TRUE(IsWindowVisible(InfoPage)); }

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fenlo/Controller.h"
#include "fenlo/ControllerConfig.h"
#include "velquin/app/MainDlg.h"
#include "TestFiles.h"
#include "velquin/page/Page.h"
#include "win32/Clock.h"
#include "win32/ModalHost.h"
#include "win32/SerialPorts.h"

class VelquinFixture : public ::testing::Test {
public:
    // A model word that no identification rule knows: the program connects with type 0
    // (the simulator answers as a PCI Express controller).
    static constexpr const char* kUnknownModel = "FENLO-NEW";

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs before the start-up: write files into WorkDir(), set ports, ...
    virtual void BeforeStart() {}
    // Service mode as a service technician starts it: the marker file beside the
    // program's settings, written (or removed: off) before the start.
    void SetServiceMarker(bool on) const;

    // The run state as a new process of the program starts with it.
    static void ResetProgramState();
    // The program's start and end; Close checks that nothing is left running.
    void Start();
    void Close();
    // The rest of the program's end once the user's Close has ended the main dialog.
    void FinishClose();
    bool Running() const { return m_main != nullptr; }

    // Connects as the user does: a click on the Connect page's box, then the program's
    // whole connection on its worker; fails the test when the program did not connect.
    void ConnectOnConnectPage();
    // Disconnects as the user does: the Connect page shown, its Disconnect box.
    void DisconnectOnConnectPage();
    // Disconnected, then offline mode by the Connect page's lamp: the pages open again
    // without a controller.
    void DisconnectAndWorkOffline();
    // Lets the worker finish what it was asked to do, with the replies it posted.
    static void AwaitWorker();
    // Another controller, as a user swaps them: disconnected on the Connect page, the
    // controller put on COM1 (and prepared), connected again. Returns it, its command
    // log empty; null when the program did not connect (the test has failed).
    std::shared_ptr<fenlo::sim::Controller> SwapController(
        const fenlo::sim::ControllerConfig& config, const std::function<void(fenlo::sim::Controller&)>& prepare = {});
    // The start's simulated controller as another model and firmware; versionExtra
    // follows the version in its identification (the RQJ minis name "RQJ" there).
    static fenlo::sim::ControllerConfig OfModel(const std::string& model, double firmware = 1.6,
                                                const std::string& versionExtra = "");

    CMainDlg& Main() { return *m_main; }
    HWND MainWindow() const { return m_main->m_hWnd; }
    HWND Control(int id) const;  // a control of the main dialog
    HWND Tree() const;

    // The tree as slots: the item of a slot (null when absent), the slots present in
    // display order, and a user's click on a slot's item.
    HTREEITEM TreeItem(int slot) const { return m_main->TreeItems[slot]; }
    std::vector<int> TreeSlots() const;
    void SelectSlot(int slot);

    // The one visible page, null when none is.
    CPage* ShownPage() const;
    // A control of a page by id.
    static HWND PageControl(const CPage& page, int id);
    // Whether a static or button shows the bitmap resource (same pixels).
    static bool ShowsBitmap(HWND control, int bitmapId);

    // The message boxes shown since the last call (by any thread).
    std::vector<win32::MessageBoxRequest> NewMessages();

    const std::filesystem::path& WorkDir() const { return m_workFolder.Path(); }
    std::string ReadWorkFile(const std::string& name) const;
    void WriteWorkFile(const std::string& name, const std::string& text) const;

    win32::VirtualClock Clock;

private:
    fenlo_test::TemporaryFolder m_workFolder{"velquin"};
    std::filesystem::path m_previousDir;
    std::unique_ptr<CMainDlg> m_main;
    std::size_t m_seenMessages = 0;
};
