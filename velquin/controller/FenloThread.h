#pragma once
// CFenloThread: the program's one worker thread. It runs the periodic controller
// polls and the long controller sequences, so that the window stays responsive.
//
// Commands arrive as thread messages (the TM_ codes below, arguments in wParam and
// lParam), posted with PostCommand. Nothing waits for a command: the poster learns
// about its end from Idle or from a UM_ message the worker posts to the window
// concerned. The worker runs its own polls and services; every other command is a
// page's (a WorkerCommand in PageCommands), run by the page's routine.
//
// Rules both threads keep:
//   - A command posted while not connected (or without a link) is dropped.
//   - Every command posted runs once, in posting order, also one posted while the
//     worker showed a box: the box's modal loop drops thread messages, so the worker
//     keeps the commands itself and the message only brings them.
//   - Idle is 1 only while the queue is empty; the poll timer and the pages' timers
//     post only then, so at most one round of polls waits at a time.
//   - A command carries the link's stop count of the moment it was posted (or of
//     the mark the posting thread held); the dispatcher holds that mark through
//     the whole routine, so no motion of a command asked for before a STOP goes
//     out after it, whatever the routine did first.
//   - AbortRequest asks the running command to stop at its next check; the
//     dispatcher clears it when a command starts. ExitRequest ends the thread at its
//     next check; every routine returns at once when it sees it.
//   - The worker writes texts into controls of the UI thread's windows; those are
//     sent messages, so the UI thread must keep serving them (it does whenever it
//     pumps or waits in the window layer).
//
// Lifetime: the main dialog starts the thread suspended, sets the settings hooks, keeps the
// object (auto-delete off) and resumes it. At shut-down it sets ExitRequest, waits
// for the thread to end and only then deletes the object.
//
// Contents
//   TM_ codes          the worker's own commands (a page's are in its folder)
//   UM_ codes          the messages of the worker's own polls
//   CFenloThread       life cycle, dispatch, shared flags, polls

#include "mfc/Afx.h"
#include "velquin/controller/WorkerCommand.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

// --- Commands to the worker (wParam, lParam) ------------------------------------------
// Only the worker's own services are here; a page's commands and the messages its
// routines post are declared beside the routines, in the page's folder.
inline constexpr UINT TM_READ_INFO = 0x8003;       // the poll schedule's; 0 identification, 1 diagnosis; 0
inline constexpr UINT TM_POLL_POSITIONS = 0x8004;  // 0; 0
inline constexpr UINT TM_POLL_STATUS = 0x8005;     // 0; 0
inline constexpr UINT TM_POLL_SWITCHES = 0x8006;   // 0 Manual Move page, 1 Info page; 0
inline constexpr UINT TM_POLL_JOYSTICK = 0x8007;   // 0; 0
inline constexpr UINT TM_SET_ABORT_FLAG = 0x8008;  // 0; 0
inline constexpr UINT TM_STOP_AXES = 0x8009;       // 0; 0
inline constexpr UINT TM_SET_JOYSTICK = 0x800A;    // 1 on, 0 off; 0
// 0x8011 is consumed without effect.
// Commands that carry text lines in lParam (std::vector<std::string>*, the worker
// deletes them, also when it drops the command) take codes of this range; post them
// with PostCommandLines.
inline constexpr UINT kLinesCodeFirst = 0x8070;
inline constexpr UINT kLinesCodeLast = 0x807F;
inline constexpr UINT TM_SEND_COMMAND_LINES = 0x8070;  // 0; the lines of a command file

// --- Messages from the worker to windows (receiver: wParam, lParam) ---------------------
inline constexpr UINT UM_SWITCH_STATE = 0x8038;    // Manual Move or Info page: switch word; 0
inline constexpr UINT UM_AXIS_STATE = 0x8044;      // main dialog: axis-state word; limit word
inline constexpr UINT UM_ENCODER_STATE = 0x8045;   // main dialog: encoder-state word; 0
inline constexpr UINT UM_JOYSTICK_STATE = 0x8055;  // main dialog: 1 joystick on, 0 off; 0

// The first and last code the worker's dispatcher takes; other codes go to the
// framework. 0x8019..0x8037 serve as pop-up menu command ids.
inline constexpr UINT kWorkerCodeFirst = 0x8000;
inline constexpr UINT kWorkerCodeLast = 0xBFFF;

// PollSwitches targets.
inline constexpr int kSwitchesToManualMove = 0;
inline constexpr int kSwitchesToInfo = 1;

class CFenloThread : public CWinThread {
    DECLARE_DYNCREATE(CFenloThread)

public:
    CFenloThread();
    ~CFenloThread() override;

    // --- Giving work ---------------------------------------------------------------------
    // Posts a TM_ command to the thread; FALSE when the thread is gone. Post every
    // command this way (not with PostThreadMessage), so that PendingCommands holds
    // and the command carries its stop mark (CControllerLink::StopsWhenDecided).
    BOOL PostCommand(UINT code, WPARAM wParam = 0, LPARAM lParam = 0);
    // Posts a command that carries lines (a code of kLinesCodeFirst..kLinesCodeLast);
    // FALSE when the thread is gone.
    BOOL PostCommandLines(UINT code, WPARAM wParam, std::vector<std::string> lines);
    // Commands posted and not yet run or dropped; with Idle, tells that the worker
    // has caught up with everything it was given.
    [[nodiscard]] int PendingCommands() const { return m_Posted.load() - m_Finished.load(); }
    // STOP: the command running and every command posted so far run with AbortRequest
    // set, so a run asked for before STOP ends without moving after it.
    void AbortPostedCommands();
    // On the worker: whether STOP came since the running command was asked for.
    [[nodiscard]] bool StoppedSinceAsked() const;
    // Asks the running command to stop early (AbortRequest), or the thread to end
    // (ExitRequest and AbortRequest); both wake a run's wait. Any thread.
    void RequestAbort();
    void RequestExit();

    // --- A run's waits ----------------------------------------------------------------
    // Wakes the run's wait (WaitForRunWake) to look at its flags again: its page's
    // boxes or step request changed, or a request above came. Any thread.
    void WakeRun();
    // On the worker: returns at the next WakeRun (one that came before counts) or
    // after timeoutMs (INFINITE: none); serves the messages sent to the thread.
    void WaitForRunWake(DWORD timeoutMs);

    // --- Life cycle (the framework calls these on the worker) ------------------------
    BOOL InitInstance() override;
    int Run() override;
    BOOL PreTranslateMessage(MSG* msg) override;  // the command dispatcher
    BOOL OnIdle(LONG count) override;

    // --- Polls ------------------------------------------------------------------------------
    void PollPositions(WPARAM wParam, LPARAM lParam);
    // Shows one axis's position (axis 0..3) with its unit's decimals; an axis beyond
    // AxisCount gets an empty field. Unchanged texts are not written again.
    void ShowAxisPosition(int axis, double value);
    void PollStatus(WPARAM wParam, LPARAM lParam);
    void PollSwitches(int target);  // kSwitchesToManualMove or kSwitchesToInfo
    void PollJoystick();
    void SetJoystick(int on, int mode);

    // --- The controller's own command ----------------------------------------------
    // Sends each line without waiting for a reply and fetches the error it left
    // (only to clear it); stops before the next line at STOP or the end. So STOP
    // cuts a command file between lines, and the window goes on answering.
    void SendCommandLines(const std::vector<std::string>& lines);

    // --- State of page routines ------------------------------------------------------
    // What a page's routines keep on the worker from one command to the next (one
    // object of their own type, made at first use, gone with the worker). Worker only.
    template <class State>
    State& RoutineState() {
        std::shared_ptr<void>& slot = m_RoutineStates[std::type_index(typeid(State))];
        if (!slot) slot = std::make_shared<State>();
        return *static_cast<State*>(slot.get());
    }

    // Shared with the UI thread.
    std::atomic<int> CurrentCommand{0};  // TM_ code being run; 0 while idle (worker writes)
    std::atomic<int> AbortRequest{0};    // 1: the running command stops early
    std::atomic<int> ExitRequest{0};     // 1: the thread ends
    std::atomic<int> Idle{0};            // 1 while the thread waits for commands (worker writes)

    // What the position poll takes from the settings, called on the worker; the
    // owner sets them before the thread is resumed.
    std::function<int()> ShowEncoderPositions = [] { return 0; };   // 1: encoder positions
    std::function<int(int axis)> AxisUnit = [](int) { return 2; };  // display unit code
    // The pages' commands (every code the dispatcher does not run itself); the owner
    // sets them before the thread is resumed.
    std::span<const WorkerCommand> PageCommands;
    // The main window's handle, null when it is gone; the owner of the run's boxes.
    static HWND MainWindow();

private:
    HANDLE m_RunWake = CreateEvent(nullptr, FALSE, FALSE, nullptr);  // auto-reset

    // Ends the thread now (never returns); the object stays for its owner.
    [[noreturn]] void EndThread();
    // Runs the routine of one command code.
    void RunCommand(UINT code, WPARAM wParam, LPARAM lParam);
    // What every poll checks before its next exchange: no exit or abort request,
    // connected and a link.
    [[nodiscard]] bool PollMayGoOn() const;

    // A command posted and not yet run, with its stop mark. The worker keeps them
    // itself: a modal loop on this thread (a box the worker shows) drops the thread
    // messages that bring them, as Win32's loops do.
    struct PostedCommand {
        UINT code = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        std::uint64_t stops = 0;
        bool posted = true;  // false: not posted through PostCommand, so not counted
    };
    // The oldest command to run for msg: one dropped before it, or its own (*own
    // set); one not posted through PostCommand is decided now.
    PostedCommand TakeCommandFor(const MSG& msg, bool* own);
    // When idle: the oldest command whose message a modal loop dropped; none when a
    // command's message is still queued (it brings them).
    std::optional<PostedCommand> TakeDroppedCommand();
    // Runs one command with its mark held, and counts it finished.
    void Dispatch(const PostedCommand& command);

    std::mutex m_QueueMutex;            // guards m_Queue
    std::deque<PostedCommand> m_Queue;  // in posting order
    std::uint64_t m_CommandStops = 0;   // the running command's mark, worker only
    std::atomic<int> m_Posted{0};
    std::atomic<int> m_Finished{0};
    std::atomic<int> m_AbortedUpTo{0};  // commands 1..n (in posting order) start aborted

    // Position poll state, worker only.
    int LastEncoderState = 0xFFFF;   // the word last posted with UM_ENCODER_STATE
    int LastEncoderMarker = 0xFFFF;  // the last show state of the Encoder box
    int NextEncoderRefresh = 0;      // clock() ms when the two above are reset
    bool m_EncoderRefreshStarted = false;

    std::unordered_map<std::type_index, std::shared_ptr<void>> m_RoutineStates;
};
