// The Terminal's protocol list as the user sees it: after the user picks another
// line, the screen shows the new selection and nothing of the old one.

#include <gtest/gtest.h>

#include <string>

#include "VelquinOnScreen.h"
#include "present/Renderer.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/page/TreeSlots.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

class ProtocolOnScreen : public VelquinOnScreen {
protected:
    HWND Protocol() const { return PageControl(TerminalPage, IDC_TERM_PROTOCOL); }
    int Lines() const { return static_cast<int>(SendMessage(Protocol(), LB_GETCOUNT, 0, 0)); }
    int Selected() const { return static_cast<int>(SendMessage(Protocol(), LB_GETCURSEL, 0, 0)); }
    POINT CentreOfLine(int line) const {
        RECT r{};
        SendMessage(Protocol(), LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r));
        return OnDisplay(Protocol(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // The pixels of the protocol list that the screen shows and that a whole new
    // render of the window draws, which differ where something stale stayed.
    int StalePixels() {
        m_presenter->Update();
        const win32::Canvas shown = m_presenter->ShownPixels(MainWindow());
        const win32::Canvas full = present::RenderWindow(MainWindow());
        RECT window{};
        GetWindowRect(MainWindow(), &window);
        POINT client{0, 0};
        ClientToScreen(MainWindow(), &client);
        const RECT list = OnDisplay(Protocol());
        int stale = 0;
        for (int y = list.top; y < list.bottom; ++y)
            for (int x = list.left; x < list.right; ++x)
                if (shown.Pixel(x, y) != full.Pixel(x + client.x - window.left, y + client.y - window.top)) ++stale;
        return stale;
    }
};

TEST_F(ProtocolOnScreen, ALineChosenAfterAnotherLeavesNothingOfTheOldSelection) {
    UserClicks(CentreOf(PageControl(ConnectPage, IDC_CONNECT_BOX)));
    ASSERT_TRUE(PumpUntil([&] { return ControllerState.Connected == 1; }));
    UserClicks(CentreOfTreeItem(kTerminalSlot));
    ASSERT_TRUE(PumpUntil([&] { return ShownPage() == &TerminalPage; }));
    // The user sends commands until the protocol holds a few lines.
    UserClicks(CentreOf(PageControl(TerminalPage, IDC_TERM_COMMAND)));
    while (Lines() < 4) {
        const int before = Lines();
        m_user->Type(Shown(), "?pos");
        m_user->Key(Shown(), "Return");
        ASSERT_TRUE(PumpUntil([&] { return Lines() > before; })) << "no protocol line";
    }
    for (const int line : {0, 2, 1}) {
        SCOPED_TRACE(line);
        UserClicks(CentreOfLine(line));
        ASSERT_TRUE(PumpUntil([&] { return Selected() == line; }));
        ASSERT_TRUE(PumpUntil([] { return HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0; }));
        EXPECT_EQ(StalePixels(), 0);
    }
    ScreenAsRendered("velquin_terminal_protocol_selection.png");
}

}  // namespace
}  // namespace velquin_present
