// STOP at every library call as a person gives it: Esc, or a click on STOP, through
// the X display (the two take turns) as the Nth call starts. A call on the worker
// waits until the window thread has counted the STOP, so the press comes first;
// on the window thread the press waits in the display for the thread's next read,
// as a person's press during that call would.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "StopOnScreenFixture.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/support/EveryCallWays.h"

namespace velquin_present {
namespace {

using Ways = operation_test::EveryCallWays<StopOnScreenFixture>;

// On the display a box waits for a person: the ways whose boxes are answered by
// script are left to the link's loop.
std::vector<Ways::Way> WaysWithoutBoxes() {
    std::vector<Ways::Way> ways = Ways::AllWays();
    std::erase_if(ways, [](const Ways::Way& way) { return way.answered; });
    return ways;
}

// The person's hand, on a thread of its own: each Press sends the next key or
// click to the display and returns once the display has it.
class Presser {
public:
    Presser(const std::string& display, unsigned long window, POINT stopButton)
        : m_thread([this, display, window, stopButton](std::stop_token stop) {
              XDisplayUser hand(display);
              std::unique_lock lock(m_mutex);
              while (m_changed.wait(lock, stop, [this] { return m_asked > m_sent; })) {
                  const bool esc = m_sent % 2 == 0;
                  lock.unlock();
                  if (esc)
                      hand.Key(window, "Escape");
                  else
                      hand.Click(window, stopButton);
                  lock.lock();
                  ++m_sent;
                  m_changed.notify_all();
              }
          }) {}

    void Press() {
        std::unique_lock lock(m_mutex);
        const std::uint64_t mine = ++m_asked;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_sent >= mine; });
    }

private:
    std::mutex m_mutex;  // guards m_asked and m_sent
    std::condition_variable_any m_changed;
    std::uint64_t m_asked = 0;
    std::uint64_t m_sent = 0;
    std::jthread m_thread;  // last: it uses the members above
};

class StopAtEveryCallOnScreen : public Ways, public ::testing::WithParamInterface<Ways::Way> {
protected:
    void SetUp() override {
        Ways::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_windowThread = GetWindowThreadProcessId(MainWindow(), nullptr);
        m_presser.emplace(s_server->Name(), Shown(), CentreOf(Control(IDC_STOP)));
    }
    void TearDown() override {
        m_presser.reset();
        Ways::TearDown();
    }
    void StopNow() override {
        const CControllerLink* link = Link.load();
        const std::uint64_t before = link->StopCount();
        m_presser->Press();
        if (GetCurrentThreadId() == m_windowThread) return;
        // The call waits until STOP is counted. Real time only when the window thread
        // does not read the display (the fault).
        EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return link->StopCount() > before; }))
            << "the window thread did not take the press while the call waited";
    }

private:
    DWORD m_windowThread = 0;
    std::optional<Presser> m_presser;
};

TEST_P(StopAtEveryCallOnScreen, NothingStartsAfterThePress) { StopAtEachCall(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EachWay, StopAtEveryCallOnScreen, ::testing::ValuesIn(WaysWithoutBoxes()), &Ways::Named);

}  // namespace
}  // namespace velquin_present
