/*
 * Runs a thread that blocks in poll, calls back when the descriptor is readable or hung up, then
 * sleeps until Rearm. The destructor sets stop_ and wakes the thread from whichever wait it is in
 * before joining it.
 */
#include "FdWatcher.h"

#include <poll.h>
#include <unistd.h>

namespace present {

FdWatcher::FdWatcher(int fd, std::function<void()> onReadable) : fd_(fd), onReadable_(std::move(onReadable)) {
    if (pipe(stopPipe_) != 0) stopPipe_[0] = stopPipe_[1] = -1;
    thread_ = std::thread([this] { Run(); });
}

FdWatcher::~FdWatcher() {
    stop_ = true;
    // Ends a poll that has no timeout; the notify below reaches only the condition variable.
    if (stopPipe_[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = write(stopPipe_[1], &byte, 1);
    }
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    wakeup_.notify_all();
    thread_.join();
    for (int fd : stopPipe_)
        if (fd >= 0) close(fd);
}

void FdWatcher::Rearm() {
    {
        // Changing armed_ under the mutex keeps the wakeup from falling between Run's test and its
        // sleep.
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    wakeup_.notify_all();
}

void FdWatcher::Run() {
    while (!stop_) {
        {
            std::unique_lock lock(mutex_);
            wakeup_.wait(lock, [this] { return armed_ || stop_; });
            if (stop_) return;
        }
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, stopPipe_[0] >= 0 ? 2 : 1, -1) < 0) continue;
        if (stop_) return;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            {
                std::lock_guard lock(mutex_);
                armed_ = false;
            }
            onReadable_();
            if (fds[0].revents & (POLLHUP | POLLERR)) return;  // the other end is gone
        }
    }
}

}  // namespace present
