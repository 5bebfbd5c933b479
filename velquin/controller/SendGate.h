#pragma once
// The gate a motion that returns once sent holds from its stop check to its return,
// and that StopAxes takes while it counts: such a motion goes out before the stop or
// not at all. A flag under a mutex rather than a timed mutex, whose timed lock the
// thread checkers cannot see.

#include <chrono>
#include <condition_variable>
#include <mutex>

class SendGate {
public:
    void Lock() {
        std::unique_lock lock(m_mutex);
        m_free.wait(lock, [this] { return !m_held; });
        m_held = true;
    }
    // False when it stayed held for wait (a send that hangs).
    [[nodiscard]] bool LockFor(std::chrono::milliseconds wait) {
        std::unique_lock lock(m_mutex);
        if (!m_free.wait_for(lock, wait, [this] { return !m_held; })) return false;
        m_held = true;
        return true;
    }
    void Unlock() {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_free.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_free;
    bool m_held = false;
};
