#pragma once
// The person's hand that gives STOP as a library call starts, on a thread of its
// own: each Press sends the next key or click to the display and returns once the
// display has it. Esc and a click on STOP take turns, or every press is a click.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "XDisplayUser.h"

namespace velquin_present {

class StopPresser {
public:
    enum class Hand { EscAndClickByTurns, ClickOnly };

    StopPresser(const std::string& display, unsigned long window, POINT stopButton, Hand by)
        : m_thread([this, display, window, stopButton, by](std::stop_token stop) {
              present_test::XDisplayUser hand(display);
              std::unique_lock lock(m_mutex);
              while (m_changed.wait(lock, stop, [this] { return m_asked > m_sent; })) {
                  const bool esc = by == Hand::EscAndClickByTurns && m_sent % 2 == 0;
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

}  // namespace velquin_present
