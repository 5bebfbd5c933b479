#pragma once
// Watches a file descriptor from a thread of its own and calls back (on that
// thread) once it becomes readable, then waits for Rearm before watching again, so
// the owner reads the descriptor alone and is told once per batch of data.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace present {

class FdWatcher {
public:
    FdWatcher(int fd, std::function<void()> onReadable);
    ~FdWatcher();  // stops and joins the thread
    FdWatcher(const FdWatcher&) = delete;
    FdWatcher& operator=(const FdWatcher&) = delete;

    // The owner has read what was there: watch again.
    void Rearm();

private:
    void Run();

    int fd_;
    int stopPipe_[2] = {-1, -1};
    std::function<void()> onReadable_;
    std::mutex mutex_;  // guards armed_
    std::condition_variable wakeup_;
    bool armed_ = true;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace present
