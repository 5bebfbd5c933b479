#pragma once
// What the STOP tests on screen share: a person at the display on a thread of their
// own, and a connected Velquin whose window thread the test serves while that
// person acts. No wait here has a bound of real time (WaitNote.h): a window thread
// that stops reading the display (the fault these tests catch) hangs the test,
// which fails at its time-out with a note of what it waited for.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Await.h"
#include "OnScreenFixture.h"
#include "WaitNote.h"
#include "velquin/support/OperationFixture.h"
#include "win32/Clock.h"
#include "win32/TestDriver.h"

namespace velquin_present {

enum class StopBy { Esc, StopButton };

// Waits off the window thread until what the program's threads do shows (what: a
// note of it); true then.
inline bool Eventually(const std::string& what, const std::function<bool()>& cond) {
    return fenlo_test::Await(what, cond, {});
}

// The person at the display, on a thread of their own: the window thread may be
// inside a wait when the next key or click comes. An act is over once the
// presenter has handled its events (two each). Acts go to the main window unless
// another display window is named.
class Person {
public:
    Person(const std::string& display, const present::Presenter& presenter, unsigned long window)
        : m_user(display), m_presenter(presenter), m_window(window), m_sent(presenter.EventsHandled()) {}

    void Click(POINT at, unsigned long window = 0) {
        m_user.Click(window ? window : m_window, at);
        Handled();
    }
    void Key(const std::string& name, bool alt = false, unsigned long window = 0) {
        m_user.Key(window ? window : m_window, name, alt);
        Handled();
    }
    // A key that closes the display window it goes to: its release may find no
    // window any more, so only its press is waited for.
    void KeyThatCloses(const std::string& name, unsigned long window) {
        m_user.Key(window, name, false);
        Handled(1);
    }
    // The window manager's close box of a display window.
    void Close(unsigned long window) {
        m_user.Close(window);
        Handled(1);
    }
    // Whether the display window is no longer shown.
    bool Gone(unsigned long window) {
        const std::vector<unsigned long> shown = m_user.ShownTopLevels();
        return std::ranges::find(shown, window) == shown.end();
    }
    // The display window titled title once it shows.
    unsigned long Titled(const std::string& title) { return m_user.WaitForTitled(title); }

private:
    // Until the window thread has read them from the display.
    void Handled(int events = 2) {
        m_sent += events;
        static_cast<void>(Eventually("the window thread to read the person's key or click from the display",
                                     [this] { return m_presenter.EventsHandled() >= m_sent; }));
    }

    XDisplayUser m_user;
    const present::Presenter& m_presenter;
    unsigned long m_window;
    std::uint64_t m_sent;
};

class StopOnScreenFixture : public OnScreen<operation_test::OperationFixture> {
protected:
    // Serves the window thread until cond holds, for conditions that no message
    // announces (the controller's state; what: a note of it); true then.
    static bool ServeUntil(const std::string& what, const std::function<bool()>& cond) {
        const fenlo_test::WaitNote note(what);
        while (!cond()) {
            win32test::Pump();
            std::this_thread::yield();
        }
        return true;
    }
    bool XMoves() {
        return ServeUntil("X to move", [this] { return !controller->Idle(0b0001); });
    }

    // The person acts on a thread of their own while this thread serves the program
    // until the acts are over and until holds (asked at the loop's top, outside any
    // window's modal loop); true then.
    bool WhileThePersonActs(const std::function<void(Person&)>& acts, const std::function<bool()>& until) {
        std::atomic<bool> done{false};
        std::jthread person([&, display = s_server->Name(), window = Shown()] {
            Person hand(display, *m_presenter, window);
            acts(hand);
            done = true;
            win32::WakeWaiters();
        });
        const fenlo_test::WaitNote note("the person's acts to end and the program to get where the test expects");
        return win32test::PumpUntil([&] {
            const bool held = until();  // asked each round, also while the person acts
            return done && held;
        });
    }
    bool WorkerCaughtUp() const {
        const CFenloThread* worker = WorkerThread.load();
        return worker && worker->PendingCommands() == 0 && worker->Idle;
    }
};

}  // namespace velquin_present
