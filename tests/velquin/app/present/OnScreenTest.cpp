// Velquin in a real X11 window (an Xvfb of the test's own; skipped without Xvfb): the
// user's clicks arrive as X events on the window the presenter shows, reach the tree
// and the Connect page's controls, and what the screen shows follows.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "velquin/page/TreeSlots.h"
#include "MainWindowLamp.h"
#include "XDisplayUser.h"
#include "XvfbServer.h"
#include "present/Png.h"
#include "present/Presenter.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/app/PageObjects.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/app/PageTreeLayout.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/Canvas.h"
#include "win32/TestDriver.h"
#include "TestImages.h"

namespace velquin_present {
namespace {

// Ends a pump that waits for an X event that never comes: a broken build fails
// instead of hanging. Real time, but only ever spent when something is wrong.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : m_thread([limit, owner = GetCurrentThreadId()](std::stop_token stop) {
              std::mutex mutex;  // guards nothing: the wait needs one
              std::condition_variable_any stopped;
              std::unique_lock lock(mutex);
              stopped.wait_for(lock, stop, limit, [] { return false; });  // ends early on stop
              if (!stop.stop_requested()) PostThreadMessage(owner, WM_QUIT, 0, 0);
          }) {}

private:
    std::jthread m_thread;
};

class VelquinOnScreen : public VelquinFixture {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<present_test::XvfbServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        if (s_server->Name().empty()) GTEST_SKIP() << "Xvfb is not available";
        VelquinFixture::SetUp();
        if (HasFatalFailure()) return;
        m_presenter->Update();
        ASSERT_NE(Shown(), 0u) << "the main window has no display window";
    }
    void BeforeStart() override {
        // Before the first window: the presenter brings the fonts the layout uses.
        m_presenter = present::Presenter::Connect(s_server->Name());
        ASSERT_TRUE(m_presenter);
        m_user = std::make_unique<XDisplayUser>(s_server->Name());
        ASSERT_TRUE(m_user->Connected());
    }
    void TearDown() override {
        if (IsSkipped()) return;
        // The presenter's own hidden window goes first: the program's end checks
        // that no window of this thread is left.
        m_presenter.reset();
        m_user.reset();
        VelquinFixture::TearDown();
    }

    unsigned long Shown() const { return m_presenter->DisplayWindowOf(MainWindow()); }

    // A point of a window's client area in the main window's display window.
    POINT OnDisplay(HWND window, POINT client) const {
        POINT origin{0, 0};
        ClientToScreen(MainWindow(), &origin);
        ClientToScreen(window, &client);
        return POINT{client.x - origin.x, client.y - origin.y};
    }
    RECT OnDisplay(HWND control) const {
        RECT r{};
        GetClientRect(control, &r);
        const POINT topLeft = OnDisplay(control, POINT{0, 0});
        OffsetRect(&r, topLeft.x, topLeft.y);
        return r;
    }
    POINT CentreOf(HWND control) const {
        const RECT r = OnDisplay(control);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    POINT CentreOfTreeItem(int slot) const {
        // The message takes the item's handle in the rectangle it fills.
        RECT item{};
        const HTREEITEM handle = TreeItem(slot);
        std::memcpy(&item, &handle, sizeof handle);
        EXPECT_TRUE(SendMessage(Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item)));
        RECT visible{};
        GetClientRect(Tree(), &visible);
        EXPECT_GE(item.top, visible.top) << "slot " << slot << " is scrolled out of sight";
        EXPECT_LE(item.bottom, visible.bottom) << "slot " << slot << " is scrolled out of sight";
        return OnDisplay(Tree(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    }

    // Serves the program's loop (and so the display) until cond holds.
    bool PumpUntil(const std::function<bool()>& cond) {
        Watchdog watchdog(std::chrono::seconds(20));
        return win32test::PumpUntil(cond);
    }

    // Brings the display up to date and checks that the screen holds exactly what
    // the presenter rendered; keeps the screenshot under name.
    win32::Canvas ScreenAsRendered(const std::string& name) {
        m_presenter->Update();
        const win32::Canvas shown = m_presenter->ShownPixels(MainWindow());
        const win32::Canvas screen = m_user->Screenshot(Shown(), shown.Width(), shown.Height());
        EXPECT_EQ(screen.Pixels(), shown.Pixels()) << "the screen differs from the render";
        EXPECT_TRUE(present::SavePng(screen, fenlo_test::ImagePath(name))) << name;
        return screen;
    }

    void UserClicks(POINT at) { m_user->Click(Shown(), at); }

    // Offline mode (a click on the Connect page's lamp) enables the tree without a
    // controller, so that every page can be shown.
    void StartOffline() {
        UserClicks(CentreOf(PageControl(ConnectPage, IDC_CONNECT_LAMP)));
        ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(Tree()) != FALSE; })) << "offline mode did not start";
    }

    static std::unique_ptr<present_test::XvfbServer> s_server;
    std::unique_ptr<present::Presenter> m_presenter;
    std::unique_ptr<XDisplayUser> m_user;
};

std::unique_ptr<present_test::XvfbServer> VelquinOnScreen::s_server;

TEST_F(VelquinOnScreen, ClicksOnTheTreeShowTheChosenPagesOnceOfflineModeEnablesIt) {
    ASSERT_EQ(ShownPage(), &ConnectPage);
    ASSERT_FALSE(IsWindowEnabled(Tree())) << "the tree waits for a connection or offline mode";

    ASSERT_NO_FATAL_FAILURE(StartOffline());

    struct Step {
        int slot;
        CPage* page;
    };
    // Items in sight: offline mode assumes a fully equipped controller, whose tree
    // is longer than the window.
    const Step steps[] = {{kManualMoveSlot, &ManualMovePage},
                          {kFirstAxisSlot + 1, &AxesPage},
                          {kHdiDevicesSlot, &HdiDevicesPage},
                          {kSyncSlot, &SyncPage}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.slot);
        ASSERT_NE(TreeItem(step.slot), nullptr);
        UserClicks(CentreOfTreeItem(step.slot));
        ASSERT_TRUE(PumpUntil([&] { return ShownPage() == step.page; }));
        m_presenter->Update();
        EXPECT_EQ(m_user->Title(Shown()), win32test::Text(MainWindow()));
    }
    ScreenAsRendered("velquin_x11_offline_sync_page.png");
}

TEST_F(VelquinOnScreen, AClickOnConnectConnectsAndTheScreenShowsIt) {
    ASSERT_EQ(ShownPage(), &ConnectPage);
    const RECT lamp = OnDisplay(Control(IDC_LAMP));
    const win32::Canvas before = ScreenAsRendered("velquin_x11_not_connected.png");
    EXPECT_GT(win32::CountPixels(before, lamp, kLampNotConnected), 20);

    UserClicks(CentreOf(PageControl(ConnectPage, IDC_CONNECT_BOX)));
    ASSERT_TRUE(PumpUntil([&] { return ControllerState.Connected == 1 && ShownPage() == &ManualMovePage; }))
        << "no connection, or not the Manual Move page after it";
    const win32::Canvas connected = ScreenAsRendered("velquin_x11_connected_manual_move.png");
    EXPECT_GT(win32::CountPixels(connected, lamp, kLampConnected), 20) << "the lamp on screen";
    EXPECT_EQ(win32::CountPixels(connected, lamp, kLampNotConnected), 0);

    // Back to the Connect page through the tree: now Disconnect is what the user can press.
    UserClicks(CentreOfTreeItem(kConnectSlot));
    ASSERT_TRUE(PumpUntil([&] { return ShownPage() == &ConnectPage; }));
    EXPECT_TRUE(IsWindowEnabled(PageControl(ConnectPage, IDC_DISCONNECT_BOX)));
    EXPECT_FALSE(IsWindowEnabled(PageControl(ConnectPage, IDC_CONNECT_BOX)));
    ScreenAsRendered("velquin_x11_connected_connect_page.png");
}

TEST_F(VelquinOnScreen, AWholeFileNameTypedIntoTheSaveIniChooserIsTheFileWritten) {
    ASSERT_NO_FATAL_FAILURE(StartOffline());
    SelectSlot(kSyncSlot);
    ASSERT_EQ(ShownPage(), &SyncPage);

    std::thread user([name = s_server->Name()] {
        XDisplayUser typist(name);
        const unsigned long chooser = typist.WaitForTitled("Save Velquin Setup INI File: ");
        if (!chooser) return;
        typist.Type(chooser, "my-setup.ini");
        typist.Key(chooser, "Return");
    });
    UserClicks(CentreOf(PageControl(SyncPage, IDC_SAVE_INI)));
    const std::filesystem::path saved = WorkDir() / "my-setup.ini";
    const bool written = PumpUntil([&] { return std::filesystem::exists(saved); });
    user.join();
    ASSERT_TRUE(written) << "no " << saved;
    EXPECT_NE(ReadWorkFile("my-setup.ini").find('['), std::string::npos) << "not a setup INI file";
    EXPECT_EQ(ShownPage(), &SyncPage);
    EXPECT_TRUE(IsWindowVisible(SyncPage.m_hWnd));
}

// Esc is the program's hot key (STOP): typed on any page, with the focus on the
// page's first control, it never ends the page.
TEST_F(VelquinOnScreen, EscOnEveryPageLeavesThePageShown) {
    ASSERT_NO_FATAL_FAILURE(StartOffline());
    int hotKeys = 0;
    win32::MessageFilter program = win32::SetMessageFilter({});
    win32::SetMessageFilter([&](MSG& msg) {
        if (msg.message == WM_HOTKEY) ++hotKeys;
        return program && program(msg);
    });
    for (int slot : TreeSlots()) {
        SelectSlot(slot);
        CPage* page = ShownPage();
        if (!page) continue;  // a slot that only groups others
        SCOPED_TRACE(slot);
        HWND first = GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE);
        if (first) SetFocus(first);
        const int before = hotKeys;
        m_user->Key(Shown(), "Escape");
        ASSERT_TRUE(PumpUntil([&] { return hotKeys > before; }));
        EXPECT_EQ(ShownPage(), page);
        EXPECT_TRUE(IsWindowVisible(page->m_hWnd));
    }
    win32::SetMessageFilter(program);
}

// Alt+S, then Alt+B on the Firmware Update page as the display reports them, with the
// controller running its program: no boot loader answers, the box says so, and the
// Connect page is left ready to connect to the program again.
TEST_F(VelquinOnScreen, AFailedAltBEndsOnTheConnectPageReadyToConnect) {
    const HWND connect = PageControl(ConnectPage, IDC_CONNECT_BOX);
    UserClicks(CentreOf(connect));
    ASSERT_TRUE(PumpUntil([&] { return ControllerState.Connected == 1 && ShownPage() == &ManualMovePage; }));
    UserClicks(CentreOfTreeItem(kManualMoveSlot));  // the focus on the tree, as a user's click leaves it
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Tree(); }));
    m_user->Key(Shown(), "s", true);
    ASSERT_TRUE(PumpUntil([&] { return ProgramSettings.ServiceMode == 1; }));
    UserClicks(CentreOfTreeItem(kFirmwareUpdateSlot));
    ASSERT_TRUE(PumpUntil([&] { return ShownPage() == &FirmwareUpdatePage; }));

    std::thread user([name = s_server->Name()] {
        XDisplayUser hand(name);
        if (const unsigned long box = hand.WaitForTitled("Velquin")) hand.Key(box, "Return");
    });
    m_user->Key(Shown(), "b", true);
    const bool back = PumpUntil([&] { return ShownPage() == &ConnectPage; });
    user.join();
    ASSERT_TRUE(back) << "left on the Firmware Update page with the tree greyed";
    ASSERT_EQ(ControllerState.Connected, 0);
    EXPECT_TRUE(IsWindowEnabled(connect));
    EXPECT_FALSE(IsWindowEnabled(PageControl(ConnectPage, IDC_DISCONNECT_BOX)));
    UserClicks(CentreOf(connect));
    EXPECT_TRUE(PumpUntil([&] { return ControllerState.Connected == 1 && ShownPage() == &FirmwareUpdatePage; }))
        << "not connected again, or not back on the page the user left";
}

TEST_F(VelquinOnScreen, AltSpaceOpensTheSystemMenuAndAboutOpensFromIt) {
    std::thread user([name = s_server->Name()] {
        XDisplayUser hand(name);
        RECT menu{};
        const unsigned long popup = hand.WaitForPopup(&menu);
        if (!popup) return;
        hand.Click(popup, POINT{(menu.right - menu.left) / 2, menu.bottom - menu.top - 6});  // the last item
        const unsigned long about = hand.WaitForTitled("Info");
        if (about) hand.Key(about, "Return");
    });
    m_user->Key(Shown(), "space", true);
    const auto aboutShown = [] {
        for (const win32::DialogRecord& d : win32test::Dialogs())
            if (d.request.templateId == IDD_ABOUTBOX) return true;
        return false;
    };
    const bool shown = PumpUntil(aboutShown);
    user.join();
    EXPECT_TRUE(shown) << "no About box";
    ASSERT_EQ(win32test::PopupMenus().size(), 1u);
    POINT corner{0, 0};
    ClientToScreen(MainWindow(), &corner);
    EXPECT_EQ(win32test::PopupMenus()[0].request.point.x, corner.x);
    EXPECT_EQ(win32test::PopupMenus()[0].request.point.y, corner.y);
}

}  // namespace
}  // namespace velquin_present
