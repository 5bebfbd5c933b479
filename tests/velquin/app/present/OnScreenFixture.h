#pragma once
// Velquin shown on an X display of the test's own (an Xvfb; skipped without one),
// over any Velquin fixture (Base): the presenter shows the program's windows, and
// XDisplayUser is the person whose clicks and keys arrive as X events.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "XDisplayUser.h"
#include "XvfbServer.h"
#include "present/Presenter.h"
#include "win32/TestDriver.h"

namespace velquin_present {

using present_test::XDisplayUser;

template <class Base>
class OnScreen : public Base {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<present_test::XvfbServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        if (s_server->Name().empty()) GTEST_SKIP() << "Xvfb is not available";
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        m_presenter->Update();
        ASSERT_NE(Shown(), 0u) << "the main window has no display window";
    }
    void BeforeStart() override {
        Base::BeforeStart();
        // Before the first window: the presenter brings the fonts the layout uses.
        m_presenter = present::Presenter::Connect(s_server->Name());
        ASSERT_TRUE(m_presenter);
        m_user = std::make_unique<XDisplayUser>(s_server->Name());
        ASSERT_TRUE(m_user->Connected());
    }
    void TearDown() override {
        if (this->IsSkipped()) return;
        // The presenter's own hidden windows go first: the program's end checks
        // that no window of this thread is left.
        m_presenter.reset();
        m_user.reset();
        Base::TearDown();
    }

    unsigned long Shown() const { return m_presenter->DisplayWindowOf(this->MainWindow()); }

    // Where a window's point, or a control, lies in the main window's display window.
    POINT OnDisplay(HWND window, POINT client) const {
        return present_test::OnDisplay(this->MainWindow(), window, client);
    }
    RECT OnDisplay(HWND control) const { return present_test::OnDisplay(this->MainWindow(), control); }
    POINT CentreOf(HWND control) const { return present_test::CentreOnDisplay(this->MainWindow(), control); }
    POINT CentreOfTreeItem(int slot) const {
        // The message takes the item's handle in the rectangle it fills.
        RECT item{};
        const HTREEITEM handle = this->TreeItem(slot);
        std::memcpy(&item, &handle, sizeof handle);
        EXPECT_TRUE(SendMessage(this->Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item)));
        RECT visible{};
        GetClientRect(this->Tree(), &visible);
        EXPECT_GE(item.top, visible.top) << "slot " << slot << " is scrolled out of sight";
        EXPECT_LE(item.bottom, visible.bottom) << "slot " << slot << " is scrolled out of sight";
        return OnDisplay(this->Tree(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    }

    // Serves the program's loop (and so the display) until cond holds. A program
    // that never gets there hangs the test until ctest's time-out ends it: any bound
    // of real time here would fail a slow but sound run on a busy machine.
    bool PumpUntil(const std::function<bool()>& cond) { return win32test::PumpUntil(cond); }

    void UserClicks(POINT at) { m_user->Click(Shown(), at); }

    // The user clicks button, types typed into the file chooser titled title and
    // presses Enter (from a thread of its own: the chooser's modal loop runs on this
    // one); whether done then holds.
    bool UserAnswersChooser(HWND button, const std::string& title, const std::string& typed,
                            const std::function<bool()>& done) {
        std::thread user([display = s_server->Name(), title, typed] {
            XDisplayUser typist(display);
            const unsigned long chooser = typist.WaitForTitled(title);
            if (!chooser) return;
            typist.Type(chooser, typed);
            typist.Key(chooser, "Return");
        });
        UserClicks(CentreOf(button));
        const bool answered = PumpUntil(done);
        user.join();
        return answered;
    }

    static inline std::unique_ptr<present_test::XvfbServer> s_server;
    std::unique_ptr<present::Presenter> m_presenter;
    std::unique_ptr<XDisplayUser> m_user;
};

}  // namespace velquin_present
