#include "velquin/controller/LinkWait.h"

#include "velquin/controller/WindowRoles.h"
#include "win32/Clock.h"
#include "win32/MessageQueue.h"
#include "win32/ModalHost.h"
#include "win32/Processes.h"
#include "win32/Threads.h"
#include "win32/UserInput.h"
#include "win32/Windows.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

namespace {

constexpr std::int64_t kPauseSliceUs = 10'000;  // how long a pause goes without reading the display

bool IsIn(HWND hwnd, WindowRole role) {
    const HWND window = RoleWindow(role);
    return hwnd && window && (hwnd == window || ::IsChild(window, hwnd));
}

bool IsKeyOrMouse(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// Alt+F4 and the close box, on their way: a key, the system command, WM_CLOSE,
// and the main dialog's cancel that WM_CLOSE posts.
bool IsCloseRequest(const MSG& msg) {
    switch (msg.message) {
        case WM_CLOSE: return true;
        case WM_COMMAND: return LOWORD(msg.wParam) == IDCANCEL && msg.hwnd && msg.hwnd == RoleWindow(WindowRole::Main);
        case WM_SYSCOMMAND: return (msg.wParam & 0xFFF0) == SC_CLOSE;
        case WM_SYSKEYDOWN: return msg.wParam == VK_F4;
        default: return false;
    }
}

// What the wait handles at once rather than keeping.
bool HandledAtOnce(const MSG& msg) {
    if (msg.message == WM_HOTKEY || msg.message == WM_PAINT || IsCloseRequest(msg)) return true;
    if (msg.hwnd && msg.hwnd == win32::DisplayInputWindow()) return true;
    return IsIn(msg.hwnd, WindowRole::Stop) || IsIn(msg.hwnd, WindowRole::Close);
}

std::atomic<void (*)()> g_waitEndHook{nullptr};

// Puts the kept messages back, oldest first, for the thread's own loop: in front of
// the queue, so that an Esc posted as the wait ended still comes after the clicks
// before it. Without the keys and clicks when STOP or Close came after them.
void PutBack(const std::vector<MSG>& kept, bool dropInput) {
    std::vector<MSG> back;
    for (const MSG& msg : kept) {
        if (dropInput && IsKeyOrMouse(msg.message)) continue;
        if (msg.message == WM_QUIT)
            PostQuitMessage(static_cast<int>(msg.wParam));
        else
            back.push_back(msg);
    }
    win32::PutBackMessages(back);
}

// The window thread's side of a wait: what came is handled or kept.
class Answering {
public:
    explicit Answering(const std::atomic<std::uint64_t>& stopCount)
        : m_stopCount(stopCount), m_stopsBefore(stopCount.load()) {}
    ~Answering() {
        if (const auto hook = g_waitEndHook.load()) hook();
        PutBack(m_kept, Interrupted());
    }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

    // Handles or keeps every message in the queue (timers stay where they are: they
    // stay due and come after the wait).
    void Serve() {
        MSG msg{};
        while (!ProgramClosing() && (PeekMessage(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
                                     PeekMessage(&msg, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE))) {
            if (HandledAtOnce(msg))
                win32::ProcessMessage(msg);
            else
                m_kept.push_back(msg);
        }
    }
    [[nodiscard]] bool Interrupted() const { return ProgramClosing() || m_stopCount.load() != m_stopsBefore; }

private:
    const std::atomic<std::uint64_t>& m_stopCount;
    const std::uint64_t m_stopsBefore;
    std::vector<MSG> m_kept;
};

// What a wait on the mutex alone gave; nothing when it has not ended.
std::optional<LinkWaitResult> ResultOf(DWORD wait) {
    switch (wait) {
        case WAIT_OBJECT_0: return LinkWaitResult::Taken;
        case WAIT_ABANDONED_0: return LinkWaitResult::Abandoned;
        case WAIT_FAILED: return LinkWaitResult::Failed;
        default: return std::nullopt;
    }
}

// The window thread's wait for object, answering the user meanwhile; Failed once
// Close has ended the main window.
LinkWaitResult WaitAnswering(HANDLE object, const std::atomic<std::uint64_t>& stopCount) {
    if (ProgramClosing()) return LinkWaitResult::Failed;
    if (const auto result = ResultOf(WaitForSingleObject(object, 0))) return *result;
    Answering answering(stopCount);
    for (;;) {
        // Anything but input (WAIT_OBJECT_0 + 1) ends the wait: a failed one must not spin.
        const auto result = ResultOf(MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_POSTMESSAGE | QS_PAINT));
        if (result) return *result;
        answering.Serve();
        if (ProgramClosing()) return LinkWaitResult::Failed;
    }
}

}  // namespace

void SetWaitEndHook(void (*hook)()) { g_waitEndHook = hook; }

bool ProgramClosing() {
    const HWND main = RoleWindow(WindowRole::Main);
    return main && win32::IsDialogEnded(main);
}

bool OnWindowThread() {
    const HWND stop = RoleWindow(WindowRole::Stop);
    return stop && GetWindowThreadProcessId(stop, nullptr) == GetCurrentThreadId();
}

LinkWaitResult WaitForLink(HANDLE mutex, const std::atomic<std::uint64_t>& stopCount) {
    if (!OnWindowThread())
        return ResultOf(MsgWaitForMultipleObjects(1, &mutex, FALSE, INFINITE, 0)).value_or(LinkWaitResult::Failed);
    return WaitAnswering(mutex, stopCount);
}

bool AwaitAnswering(HANDLE event, const std::atomic<std::uint64_t>& stopCount) {
    return WaitAnswering(event, stopCount) == LinkWaitResult::Taken;
}

bool WaitAnsweringUntil(const std::function<bool()>& done, DWORD timeoutMs,
                        const std::atomic<std::uint64_t>& stopCount) {
    const std::int64_t deadline = win32::NowMicros() + std::int64_t{timeoutMs} * 1000;
    std::optional<Answering> answering;
    if (OnWindowThread()) answering.emplace(stopCount);
    const UINT wakes = answering ? QS_SENDMESSAGE | QS_POSTMESSAGE | QS_PAINT : QS_SENDMESSAGE;
    for (;;) {
        if (done()) return true;
        if (answering) answering->Serve();
        if (ProgramClosing() || win32::NowMicros() >= deadline) return done();
        win32::WaitUntil(deadline, [&] { return done() || HIWORD(GetQueueStatus(wakes)) != 0; });
        MSG msg{};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // serves what was sent
    }
}

bool PauseAnswering(DWORD ms, const std::atomic<std::uint64_t>& stopCount) {
    if (!OnWindowThread()) {
        Sleep(ms);
        return true;
    }
    const std::int64_t end = win32::NowMicros() + std::int64_t{ms} * 1000;
    Answering answering(stopCount);
    for (std::int64_t left = end - win32::NowMicros(); left > 0; left = end - win32::NowMicros()) {
        answering.Serve();
        if (answering.Interrupted()) return false;
        win32::SleepMicros(std::min(left, kPauseSliceUs));
    }
    answering.Serve();
    return !answering.Interrupted();
}
