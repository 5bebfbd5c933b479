/*
 * Hands the window thread's calls one by one to a detached thread and waits for the result through
 * an event. Both sides hold the shared block, so it lives until the last of them lets go. The
 * mutex guards the call, the flags and the result.
 */
#include "velquin/controller/WindowCalls.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "velquin/controller/LinkWait.h"
#include "win32/Threads.h"

struct WindowCalls::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<int()> call;  // the call asked for, until the thread takes it
    bool running = false;       // asked for and not yet returned
    bool exit = false;
    int result = 0;
    // Manual reset: it stays set after a return, so a later AwaitLeftCall still sees it.
    HANDLE returned = CreateEvent(nullptr, TRUE, FALSE, nullptr);

    ~Shared() { CloseHandle(returned); }
};

void WindowCalls::Serve(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] { return shared->exit || shared->call; });
        if (shared->exit) return;
        const std::function<int()> call = std::exchange(shared->call, nullptr);
        // The call runs unlocked, so Run can refuse and the destructor can ask for the exit while
        // it hangs.
        lock.unlock();
        const int result = call();
        lock.lock();
        shared->result = result;
        shared->running = false;
        SetEvent(shared->returned);
    }
}

WindowCalls::~WindowCalls() {
    if (!m_shared) return;
    std::unique_lock lock(m_shared->mutex);
    m_shared->exit = true;
    m_shared->changed.notify_all();
}

void WindowCalls::Start() {
    m_shared = std::make_shared<Shared>();
    std::thread(Serve, m_shared).detach();
}

WindowCallResult WindowCalls::Run(std::function<int()> call, const std::atomic<std::uint64_t>& stopCount) {
    if (!m_shared) Start();
    {
        std::unique_lock lock(m_shared->mutex);
        if (m_shared->running) return {.refused = true, .value = std::nullopt};
        m_shared->running = true;
        m_shared->call = std::move(call);
        // Reset before the thread can take the call; a signal left from the last one would end the
        // wait at once.
        ResetEvent(m_shared->returned);
        m_shared->changed.notify_all();
    }
    // running stays true here, so further calls are refused until this one returns.
    if (!AwaitAnswering(m_shared->returned, stopCount)) return {.value = std::nullopt};
    std::lock_guard lock(m_shared->mutex);
    return {.value = m_shared->result};
}

bool WindowCalls::AwaitLeftCall(DWORD ms) const {
    if (!m_shared) return true;
    {
        std::lock_guard lock(m_shared->mutex);
        if (!m_shared->running) return true;
    }
    return WaitForSingleObject(m_shared->returned, ms) == WAIT_OBJECT_0;
}
