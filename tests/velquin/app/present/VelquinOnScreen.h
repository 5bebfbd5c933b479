#pragma once
// Velquin in a real X11 window on an Xvfb of the suite's own (skipped without Xvfb),
// and a user's side of that display: clicks and keys arrive as X events on the
// window the presenter shows.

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

#include "XDisplayUser.h"
#include "XvfbServer.h"
#include "present/Png.h"
#include "present/Presenter.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/Canvas.h"
#include "win32/TestDriver.h"
#include "TestImages.h"

namespace velquin_present {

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

    // The user clicks button, types typed into the file chooser titled title and
    // presses Enter (from a thread of its own: the chooser's modal loop runs on this
    // one); whether file then exists in the working folder.
    bool UserSavesThrough(HWND button, const std::string& title, const std::string& typed, const std::string& file) {
        std::thread user([display = s_server->Name(), title, typed] {
            XDisplayUser typist(display);
            const unsigned long chooser = typist.WaitForTitled(title);
            if (!chooser) return;
            typist.Type(chooser, typed);
            typist.Key(chooser, "Return");
        });
        UserClicks(CentreOf(button));
        const bool written = PumpUntil([&] { return std::filesystem::exists(WorkDir() / file); });
        user.join();
        return written;
    }

    // Offline mode (a click on the Connect page's lamp) enables the tree without a
    // controller, so that every page can be shown.
    void StartOffline() {
        UserClicks(CentreOf(PageControl(ConnectPage, IDC_CONNECT_LAMP)));
        ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(Tree()) != FALSE; })) << "offline mode did not start";
    }

    static inline std::unique_ptr<present_test::XvfbServer> s_server;
    std::unique_ptr<present::Presenter> m_presenter;
    std::unique_ptr<XDisplayUser> m_user;
};

}  // namespace velquin_present
