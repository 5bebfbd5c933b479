#pragma once
// Ends the soak when its driver makes no progress for a minute of real time: a
// deadlock, named by the action that was under way.

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace stop_soak {

class Watchdog {
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              long seen = -1;
              while (!m_done) {
                  m_wake.wait_for(lock, std::chrono::seconds(60));
                  if (m_done) return;
                  if (m_beat == seen) {
                      std::fprintf(stderr, "DEADLOCK: no progress for 60 s in \"%s\"\n", m_action.c_str());
                      std::fflush(stderr);
                      std::abort();
                  }
                  seen = m_beat;
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Beat(std::string action) {
        std::lock_guard lock(m_mutex);
        ++m_beat;
        m_action = std::move(action);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    long m_beat = 0;
    std::string m_action;
    bool m_done = false;
    std::thread m_thread;
};

}  // namespace stop_soak
