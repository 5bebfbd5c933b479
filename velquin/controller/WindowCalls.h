#pragma once
// The window thread's library calls, each made on a thread of its own while the
// window thread waits for it answering the user (AwaitAnswering, LinkWait.h), so
// that a call that hangs never holds Esc, STOP or Close.
//
// One call at a time: a call asked for while the last one has not returned (from
// inside that wait, or after Close gave up on it) is refused. A call given up on is
// left to its thread, which ends with it or with the process.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "win32/Types.h"

// How a window call went: refused (another has not returned), or its result;
// no value when Close ended the wait first.
struct WindowCallResult {
    bool refused = false;
    std::optional<int> value;
};

class WindowCalls {
public:
    WindowCalls() = default;
    ~WindowCalls();  // ends an idle thread; one still in a call goes on alone
    WindowCalls(const WindowCalls&) = delete;
    WindowCalls& operator=(const WindowCalls&) = delete;

    // Runs call on the calls' thread and waits for it, answering the user; stopCount
    // counts the STOPs sent.
    [[nodiscard]] WindowCallResult Run(std::function<int()> call, const std::atomic<std::uint64_t>& stopCount);

    // Waits up to ms for a call the window gave up on; true when none is running.
    [[nodiscard]] bool AwaitLeftCall(DWORD ms) const;

private:
    struct Shared;
    void Start();
    static void Serve(const std::shared_ptr<Shared>& shared);  // the calls' thread

    std::shared_ptr<Shared> m_shared;  // the thread's share may outlive this object
};
