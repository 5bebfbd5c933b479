#pragma once
// Whether a descriptor (the change queue) may have become readable, told without a
// system call where the kernel can: a standing poll on a ring shared with the kernel
// (io_uring) posts a completion for each wake-up, or flags the wake-up it has still to
// post. Both are written before the waking call returns, to the thread that armed the
// poll, so that thread alone may take an empty ring for an empty queue; any other
// thread, a forked child, or a kernel without rings reads the queue in any case.

#include <cstdint>

namespace win32::system {

class ReadableSignal {
public:
    explicit ReadableSignal(int fd);
    ~ReadableSignal();
    ReadableSignal(const ReadableSignal&) = delete;
    ReadableSignal& operator=(const ReadableSignal&) = delete;

    // False only when nothing can have been queued on the descriptor since the last
    // Emptied. Not thread-safe: the caller serialises all calls.
    bool MayBeReadable();
    // The caller has just read the descriptor empty: the poll is armed from this thread
    // if it is not armed.
    void Emptied();

private:
    struct Ring;
    int fd_;
    Ring* ring_ = nullptr;  // none: no rings to be had
    bool armed_ = false;
    bool mustRead_ = true;      // said readable, not emptied since
    std::uint64_t arming_ = 0;  // the process-wide number of the arming
};

}  // namespace win32::system
