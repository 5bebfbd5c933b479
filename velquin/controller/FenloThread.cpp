// CFenloThread: life cycle, the command dispatcher and the command-file lines.
#include "velquin/controller/FenloThread.h"

#include "velquin/controller/BusyScope.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/WindowRoles.h"
#include "win32/Clock.h"
#include "win32/Timers.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

IMPLEMENT_DYNCREATE(CFenloThread, CWinThread)

namespace {

// The lines a command carries (the worker owns them), null for none.
std::vector<std::string>* LinesOf(UINT code, LPARAM lParam) {
    return code >= kLinesCodeFirst && code <= kLinesCodeLast ? reinterpret_cast<std::vector<std::string>*>(lParam)
                                                             : nullptr;
}

}  // namespace

CFenloThread::CFenloThread() = default;

CFenloThread::~CFenloThread() {
    // Commands the thread did not live to run.
    for (const PostedCommand& command : m_Queue) delete LinesOf(command.code, command.lParam);
    CloseHandle(m_RunWake);
}

void CFenloThread::AbortPostedCommands() {
    m_AbortedUpTo = m_Posted.load();
    RequestAbort();
}

void CFenloThread::RequestAbort() {
    AbortRequest = 1;
    WakeRun();
}

void CFenloThread::RequestExit() {
    ExitRequest = 1;
    RequestAbort();
}

void CFenloThread::WakeRun() { SetEvent(m_RunWake); }

void CFenloThread::WaitForRunWake(DWORD timeoutMs) {
    // Nothing but the event or the time-out ends it; a failed wait has nothing to wait for.
    static_cast<void>(MsgWaitForMultipleObjects(1, &m_RunWake, FALSE, timeoutMs, 0));
}

BOOL CFenloThread::PostCommand(UINT code, WPARAM wParam, LPARAM lParam) {
    const CControllerLink* link = Link.load();
    // Held while posting, so that the commands kept and the messages keep one order.
    const std::lock_guard lock(m_QueueMutex);
    m_Queue.push_back({code, wParam, lParam, link ? link->StopsWhenDecided() : 0});
    m_Posted.fetch_add(1);
    if (PostThreadMessage(code, wParam, lParam)) return TRUE;
    m_Queue.pop_back();
    m_Finished.fetch_add(1);
    return FALSE;
}

CFenloThread::PostedCommand CFenloThread::TakeCommandFor(const MSG& msg, bool* own) {
    const std::lock_guard lock(m_QueueMutex);
    const auto mine = std::find_if(m_Queue.begin(), m_Queue.end(), [&](const PostedCommand& c) {
        return c.code == msg.message && c.wParam == msg.wParam && c.lParam == msg.lParam;
    });
    *own = mine == m_Queue.begin() || mine == m_Queue.end();
    if (mine == m_Queue.end()) {
        const CControllerLink* link = Link.load();
        return {msg.message, msg.wParam, msg.lParam, link ? link->StopCount() : 0, false};
    }
    // Those before it lost their messages in a modal loop: they were posted first.
    const PostedCommand oldest = m_Queue.front();
    m_Queue.pop_front();
    return oldest;
}

std::optional<CFenloThread::PostedCommand> CFenloThread::TakeDroppedCommand() {
    const std::lock_guard lock(m_QueueMutex);
    MSG queued{};
    // Posting holds the lock: with no command's message queued, every one kept lost its message.
    if (m_Queue.empty() || PeekMessage(&queued, nullptr, kWorkerCodeFirst, kWorkerCodeLast, PM_NOREMOVE))
        return std::nullopt;
    const PostedCommand oldest = m_Queue.front();
    m_Queue.pop_front();
    return oldest;
}

bool CFenloThread::StoppedSinceAsked() const {
    const CControllerLink* link = Link.load();
    return !link || link->StopCount() != m_CommandStops;
}

BOOL CFenloThread::PostCommandLines(UINT code, WPARAM wParam, std::vector<std::string> lines) {
    auto owned = std::make_unique<std::vector<std::string>>(std::move(lines));
    if (!PostCommand(code, wParam, reinterpret_cast<LPARAM>(owned.get()))) return FALSE;
    static_cast<void>(owned.release());  // the dispatcher deletes them
    return TRUE;
}

BOOL CFenloThread::InitInstance() { return TRUE; }

int CFenloThread::Run() {
    AbortRequest = 0;
    ExitRequest = 0;
    CurrentCommand = 0;
    return CWinThread::Run();
}

BOOL CFenloThread::OnIdle(LONG count) {
    if (ExitRequest || !MainWindow()) EndThread();
    if (const std::optional<PostedCommand> dropped = TakeDroppedCommand()) {
        Dispatch(*dropped);
        return TRUE;  // idle only once none is left
    }
    CurrentCommand = 0;
    if (Idle.exchange(1) == 0) win32::WakeWaiters();  // a test may wait for the idle worker
    return CWinThread::OnIdle(count);
}

BOOL CFenloThread::PreTranslateMessage(MSG* msg) {
    if (ExitRequest) EndThread();
    if (msg->hwnd || msg->message < kWorkerCodeFirst || msg->message > kWorkerCodeLast)
        return CWinThread::PreTranslateMessage(msg);
    bool own = false;
    while (!own) Dispatch(TakeCommandFor(*msg, &own));
    return TRUE;
}

void CFenloThread::Dispatch(const PostedCommand& command) {
    // Taken also when the command is dropped.
    const std::unique_ptr<std::vector<std::string>> lines(LinesOf(command.code, command.lParam));
    if (ExitRequest) EndThread();
    if (const CControllerLink* link = Link.load(); ControllerState.Connected && link) {
        CurrentCommand = static_cast<int>(command.code);
        Idle = 0;
        // Commands run in posting order, each finished once: this one is number
        // m_Finished + 1.
        AbortRequest = m_Finished.load() < m_AbortedUpTo.load() ? 1 : 0;
        const std::uint64_t outer = std::exchange(m_CommandStops, command.stops);
        {
            const MotionDecided decided(*link, command.stops);
            RunCommand(command.code, command.wParam, command.lParam);
        }
        m_CommandStops = outer;
    }
    if (command.posted) m_Finished.fetch_add(1);
    win32::WakeWaiters();
}

void CFenloThread::RunCommand(UINT code, WPARAM wParam, LPARAM lParam) {
    switch (code) {
        case TM_POLL_POSITIONS: PollPositions(wParam, lParam); break;
        case TM_POLL_STATUS: PollStatus(wParam, lParam); break;
        case TM_POLL_SWITCHES: PollSwitches(static_cast<int>(wParam)); break;
        case TM_POLL_JOYSTICK: PollJoystick(); break;
        // The stops the UI thread must not interleave with its own exchanges.
        case TM_SET_ABORT_FLAG: {
            const BusyScope busy;
            if (CControllerLink* link = Link.load()) static_cast<void>(link->SetAbortFlag());  // as STOP
            break;
        }
        case TM_STOP_AXES: {
            const BusyScope busy;
            if (CControllerLink* link = Link.load()) static_cast<void>(link->StopAxes());  // as STOP
            break;
        }
        case TM_SET_JOYSTICK: SetJoystick(static_cast<int>(wParam), 0); break;
        case TM_SEND_COMMAND_LINES:
            if (lParam) SendCommandLines(*reinterpret_cast<const std::vector<std::string>*>(lParam));
            break;
        default:
            // 0x8000, 0x8001, 0x8011 and the codes no page registers are consumed without effect.
            for (const WorkerCommand& command : PageCommands) {
                if (command.code != code) continue;
                command.run(*this, wParam, lParam);
                break;
            }
            break;
    }
}

void CFenloThread::EndThread() {
    Idle = 0;
    CurrentCommand = 0;
    // The owner deletes the object after joining the thread (auto-delete is off).
    AfxEndThread(0, FALSE);
}

HWND CFenloThread::MainWindow() { return RoleWindow(WindowRole::Main); }

bool CFenloThread::PollMayGoOn() const {
    return !ExitRequest && !AbortRequest && ControllerState.Connected && Link.load();
}

void CFenloThread::SendCommandLines(const std::vector<std::string>& lines) {
    CControllerLink* link = Link.load();
    if (!link) return;
    // The file was decided when its key was pressed: a STOP since then, even one
    // handled before this command began, cuts it, and a moving line in flight is dropped.
    for (const std::string& line : lines) {
        if (AbortRequest || ExitRequest || StoppedSinceAsked()) return;
        // A refused line is skipped; its error is fetched only to clear it.
        static_cast<void>(link->Exchange(line + "\r", kNoReply, std::chrono::milliseconds(0)));
        int error = 0;
        static_cast<void>(link->GetError(&error));
    }
}
