#pragma once
// Modal things that other threads show (a worker's message box) run on the
// presenter's thread, where the display is: the asking thread hands the request
// over and waits, serving its own messages as a modal loop does, until the
// presenter's thread has answered it. Nothing is shared but the job, and the job
// outlives whichever side gives up first.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "win32/Windows.h"

namespace present {

class ModalHandOff {
public:
    // Jobs arrive as message posted to target (a window of the presenter's thread),
    // whose procedure passes it to Serve.
    ModalHandOff(HWND target, UINT message) : target_(target), message_(message) {}
    // On the presenter's thread: every job not yet started is dropped, and its
    // asker gets no answer.
    ~ModalHandOff();
    ModalHandOff(const ModalHandOff&) = delete;
    ModalHandOff& operator=(const ModalHandOff&) = delete;

    // On the asking thread: ask's answer, run on the presenter's thread; nullopt
    // when the presenter went away first or the asker's thread got WM_QUIT.
    template <class T>
    std::optional<T> Ask(std::function<std::optional<T>()> ask) {
        auto answer = std::make_shared<std::optional<T>>();
        if (!Run([answer, ask = std::move(ask)] { *answer = ask(); })) return std::nullopt;
        return *answer;
    }

    // On the presenter's thread, for a posted message: runs the oldest job if msg is
    // the hand-off message; false if it is not.
    bool Serve(UINT msg);

private:
    enum class State { Waiting, Running, Done, Dropped };
    struct Job;

    bool Run(std::function<void()> work);

    HWND target_;
    UINT message_;
    std::mutex mutex_;  // guards jobs_ and closed_
    std::deque<std::shared_ptr<Job>> jobs_;
    bool closed_ = false;
};

}  // namespace present
