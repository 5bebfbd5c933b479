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
#include <iterator>
#include <memory>
#include <utility>

IMPLEMENT_DYNCREATE(CFenloThread, CWinThread)

CFenloThread::CFenloThread() = default;

CFenloThread::~CFenloThread() { CloseHandle(m_RunWake); }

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
    // Held while posting, so that the marks keep the queue's order.
    const std::lock_guard lock(m_MarksMutex);
    m_Marks.push_back({code, wParam, lParam, link ? link->StopsWhenDecided() : 0});
    m_Posted.fetch_add(1);
    if (PostThreadMessage(code, wParam, lParam)) return TRUE;
    m_Marks.pop_back();
    m_Finished.fetch_add(1);
    return FALSE;
}

std::uint64_t CFenloThread::TakeMark(const MSG& msg) {
    const std::lock_guard lock(m_MarksMutex);
    // A command that a modal loop on this thread dropped leaves its mark before this one's.
    const auto mine = std::find_if(m_Marks.begin(), m_Marks.end(), [&](const PostedMark& m) {
        return m.code == msg.message && m.wParam == msg.wParam && m.lParam == msg.lParam;
    });
    if (mine == m_Marks.end()) {
        const CControllerLink* link = Link.load();
        return link ? link->StopCount() : 0;
    }
    const std::uint64_t stops = mine->stops;
    // Those dropped are over: left pending, the worker would never be caught up.
    m_Finished.fetch_add(static_cast<int>(std::distance(m_Marks.begin(), mine)));
    m_Marks.erase(m_Marks.begin(), std::next(mine));
    return stops;
}

void CFenloThread::ForgetDroppedCommands() {
    const std::lock_guard lock(m_MarksMutex);
    MSG queued{};
    // Posting holds the lock: with no command queued, every mark left is of one dropped.
    if (m_Marks.empty() || PeekMessage(&queued, nullptr, kWorkerCodeFirst, kWorkerCodeLast, PM_NOREMOVE)) return;
    m_Finished.fetch_add(static_cast<int>(m_Marks.size()));
    m_Marks.clear();
}

bool CFenloThread::StoppedSinceAsked() const {
    const CControllerLink* link = Link.load();
    return !link || link->StopCount() != m_CommandStops;
}

namespace {

bool CarriesLines(const MSG& msg) {
    return !msg.hwnd && msg.message >= kLinesCodeFirst && msg.message <= kLinesCodeLast;
}

}  // namespace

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
    CurrentCommand = 0;
    ForgetDroppedCommands();
    if (Idle.exchange(1) == 0) win32::WakeWaiters();  // a test may wait for the idle worker
    return CWinThread::OnIdle(count);
}

BOOL CFenloThread::PreTranslateMessage(MSG* msg) {
    // Taken also when the command is dropped.
    const std::unique_ptr<std::vector<std::string>> lines(
        CarriesLines(*msg) ? reinterpret_cast<std::vector<std::string>*>(msg->lParam) : nullptr);
    if (ExitRequest) EndThread();
    if (msg->hwnd || msg->message < kWorkerCodeFirst || msg->message > kWorkerCodeLast)
        return CWinThread::PreTranslateMessage(msg);

    const std::uint64_t mark = TakeMark(*msg);
    if (const CControllerLink* link = Link.load(); ControllerState.Connected && link) {
        CurrentCommand = static_cast<int>(msg->message);
        Idle = 0;
        // Commands run in posting order, each finished once: this one is number
        // m_Finished + 1.
        AbortRequest = m_Finished.load() < m_AbortedUpTo.load() ? 1 : 0;
        const std::uint64_t outer = std::exchange(m_CommandStops, mark);
        {
            const MotionDecided decided(*link, mark);
            RunCommand(msg->message, msg->wParam, msg->lParam);
        }
        m_CommandStops = outer;
    }
    m_Finished.fetch_add(1);
    win32::WakeWaiters();
    return TRUE;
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
