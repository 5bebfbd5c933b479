#pragma once
// A person at the display who, while answering, answers every message box as it shows
// up, with Return (its default button), and closes it with the close box if it is
// still there half a second later.

#include <atomic>
#include <string>
#include <thread>

namespace stop_soak {

class BoxAnswerer {
public:
    // Boxes are the shown top-level windows other than mainWindow.
    BoxAnswerer(const std::string& displayName, unsigned long mainWindow);
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    long Answered() const { return m_answered.load(); }
    // The soak leaves boxes open from a step's start until its STOP had its chance.
    void SetAnswering(bool on) { m_answering = on; }

private:
    std::atomic<bool> m_answering{true};
    std::atomic<long> m_answered{0};
    std::jthread m_thread;
};

}  // namespace stop_soak
