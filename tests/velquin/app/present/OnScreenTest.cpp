// Velquin in a real X11 window (an Xvfb of the test's own; skipped without Xvfb): the
// user's clicks arrive as X events on the window the presenter shows, reach the tree
// and the Connect page's controls, and what the screen shows follows.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <map>
#include <string>
#include <thread>

#include "velquin/page/TreeSlots.h"
#include "MainWindowLamp.h"
#include "VelquinOnScreen.h"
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

    ASSERT_TRUE(UserSavesThrough(PageControl(SyncPage, IDC_SAVE_INI), "Save Velquin Setup INI File: ", "my-setup.ini",
                                 "my-setup.ini"))
        << "no my-setup.ini";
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

// Counts what the combo boxes of the hidden pages are asked whether their lists are open.
class HiddenCombosWatch {
public:
    explicit HiddenCombosWatch(HWND main) {
        EnumChildWindows(main, &Watch, 0);
        EXPECT_FALSE(s_procedures.empty()) << "no hidden page holds a combo box";
    }
    ~HiddenCombosWatch() {
        for (const auto& [combo, procedure] : s_procedures)
            SetWindowLongPtr(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
        s_procedures.clear();
        s_asked = 0;
    }
    static int Asked() { return s_asked; }

private:
    static BOOL CALLBACK Watch(HWND window, LPARAM) {
        char name[32] = {};
        GetClassName(window, name, sizeof name);
        if (std::string(name) != "ComboBox" || IsWindowVisible(window)) return TRUE;
        s_procedures[window] =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
        return TRUE;
    }
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == CB_GETDROPPEDSTATE) ++s_asked;
        return CallWindowProc(s_procedures.at(window), window, message, wParam, lParam);
    }
    static inline std::map<HWND, WNDPROC> s_procedures;
    static inline int s_asked = 0;
};

// The Encoder page shown at rest: each read's noise changes a few values, so each read
// brings a frame. A frame asks only the windows on screen: the hidden pages hold most of
// the program's windows, and asking each of them made the idle page cost several times
// what a page without changing values costs.
TEST_F(VelquinOnScreen, FramesOfTheIdleEncoderPageAskNothingOfTheHiddenPages) {
    UserClicks(CentreOf(PageControl(ConnectPage, IDC_CONNECT_BOX)));
    ASSERT_TRUE(PumpUntil([&] { return ControllerState.Connected == 1 && ShownPage() == &ManualMovePage; }));
    UserClicks(CentreOfTreeItem(kEncoderScopeSlot));
    ASSERT_TRUE(PumpUntil([&] { return ShownPage() == &EncoderScopePage; }));

    const HiddenCombosWatch watch(MainWindow());
    const std::uint64_t framesBefore = m_presenter->Stats().frames;
    for (int read = 0; read < 5; ++read) {
        Clock.AdvanceMillis(200);  // the page's timer: one read
        AwaitWorker();
        m_presenter->Update();
    }
    EXPECT_GT(m_presenter->Stats().frames, framesBefore) << "the reads changed nothing on screen";
    EXPECT_EQ(HiddenCombosWatch::Asked(), 0);
}

}  // namespace
}  // namespace velquin_present
