#pragma once
// CControllerLink: the program's only way to the controller. It loads the
// controller library "Fenlo_DLL.dll" by its bare file name, binds the library's
// entry points (ControllerApiTable.h) and makes the controller handle, all in the
// constructor, which never shows a message: the Connect page reports a bad
// `Status` when the user connects.
//
// Each wrapper is named after its library function without the "VXX_" prefix,
// takes the function's arguments after the handle unchanged and returns the
// library's result (0 = success), or kEntryNotBound (-1) when the entry is not
// bound. Wrappers never look at `Status`.
//
// Text commands go through Exchange (command in; result and reply line out).
// Every result is [[nodiscard]]: a caller handles it, or says why it may go.
//
// The UI thread and the worker thread share the one object; the fields are
// written only by the constructor and by Unload, which runs when the worker no
// longer calls the link. Calls are serialised by LinkSequence (below), except
// STOP's StopAxes and SetAbortFlag, which reach a waiting call at once. The UI
// thread's calls run on a thread of their own (WindowCalls.h) while it keeps
// answering the user: a call that hangs holds neither STOP nor Close.
//
// STOP wins over what was asked before it: a call that starts the axes (a move, a
// run, a jog speed, a moving text command) and was asked for before StopAxes ran
// but had not gone out is dropped and returns kStoppedBeforeSent; nothing of it
// goes out. "Asked for" is where the motion was decided: for a worker command
// where it was posted (the click, the key, the run's step; the worker holds that
// mark through its whole routine), else where the outermost sequence began.
//
// Contents
//   status values           kLinkLoaded, kLinkLibraryMissing, kLinkLibraryInvalid
//   construction, Unload
//   wrappers                grouped by the arguments after the handle
//   Exchange                the text channel: LinkReply, kNoReply
//   LinkSequence            one thread's commands kept together
//   fields                  Status, LibraryHandle, ControllerHandle, ControllerApiTable

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "velquin/controller/ControllerApiTable.h"
#include "velquin/controller/SendGate.h"
#include "velquin/controller/WindowCalls.h"
#include "win32/Types.h"

using VXID = std::uint32_t;  // the library's controller handle

constexpr const char* kControllerLibraryName = "Fenlo_DLL.dll";

// `Status` values.
constexpr int kLinkLoaded = 0;           // library loaded, every required entry bound
constexpr int kLinkLibraryMissing = -1;  // the library could not be loaded
constexpr int kLinkLibraryInvalid = -2;  // loaded, but a required entry is missing

constexpr int kEntryNotBound = -1;  // what a wrapper of an unbound entry returns, or one that cannot get the link

constexpr int kNoReply = 0;  // Exchange's reply length for a command that is only sent

// What a motion call returns that STOP overtook before it went out, or a move that
// waited for its end and that STOP halted. Not a failure to show: the user asked for
// the stop.
constexpr int kStoppedBeforeSent = -2;
// What a call of the window thread returns that Close left without an answer: the
// program ends, and nothing failed that the user should be told.
constexpr int kLeftAtClose = -3;

// What one Exchange brought back.
struct [[nodiscard]] LinkReply {
    int result = kEntryNotBound;  // the library's result, 0 = success
    std::string text;             // the reply line; empty: no answer (always so after a failure)
    [[nodiscard]] bool Ok() const { return result == 0; }
};

class CControllerLink {
public:
    // The longest STOP waits for a send already past its stop check (one that hangs).
    static constexpr std::chrono::milliseconds kSendGateWait{100};

    // Loads and binds; makes the handle only when every required entry is bound.
    CControllerLink();
    ~CControllerLink();  // Unload, when the owner has not
    CControllerLink(const CControllerLink&) = delete;
    CControllerLink& operator=(const CControllerLink&) = delete;

    // Frees the handle (when VXX_FreeVXID is bound) and the library. Afterwards
    // every wrapper returns -1 and a second Unload does nothing.
    void Unload();

    // --- No arguments ---------------------------------------------------------
    [[nodiscard]] int Disconnect();
    [[nodiscard]] int SetJoystickOff();
    // Stops every axis at once and drops the motion calls still waiting for the link.
    [[nodiscard]] int StopAxes();
    [[nodiscard]] int SetAbortFlag();  // a waiting library call in another thread gives up
    [[nodiscard]] int MoveRelShort();  // the distances of SetDistance

    // --- One int ----------------------------------------------------------------
    [[nodiscard]] int SetDelay(int value);
    [[nodiscard]] int SetAutoStatus(int value);
    [[nodiscard]] int SetControllerCall(int value);
    [[nodiscard]] int SetControllerTWDelay(int value);
    [[nodiscard]] int SetControllerTimeout(int value);
    [[nodiscard]] int SetEncoderActive(int value);
    [[nodiscard]] int SetTrigger(int value);
    [[nodiscard]] int SetJoystickWindow(int value);
    [[nodiscard]] int SetCalibBackSpeed(int value);
    [[nodiscard]] int SetRefSpeed(int value);
    [[nodiscard]] int SetTrigCount(int value);
    [[nodiscard]] int JoyChangeAxis(int value);
    [[nodiscard]] int SetShowProt(int flag);
    [[nodiscard]] int CalibrateEx(int axisMask);  // bit 0 X .. bit 3 A; returns when the run ended
    [[nodiscard]] int RMeasureEx(int axisMask);
    [[nodiscard]] int FlushBuffer(int value);  // 0 from nearly every caller
    // FlushBuffer(0) for callers that only tidy up: a failed flush leaves old lines
    // that the next reads take as stray replies, which every reader copes with.
    void DiscardReplies();

    // --- One int out --------------------------------------------------------------
    [[nodiscard]] int GetEncoderMask(int* value);
    [[nodiscard]] int GetError(int* value);  // the last error code, 0 for none
    [[nodiscard]] int GetSnapshotCount(int* value);
    [[nodiscard]] int GetSwitches(int* value);
    [[nodiscard]] int GetCalibBackSpeed(int* value);
    [[nodiscard]] int GetRefSpeed(int* value);
    [[nodiscard]] int GetPowerAmplifier(int* value);
    [[nodiscard]] int GetDelay(int* value);
    [[nodiscard]] int GetJoystickWindow(int* value);
    [[nodiscard]] int GetEncoderPosition(int* value);
    [[nodiscard]] int GetEncoderActive(int* value);
    [[nodiscard]] int GetControllerCall(int* value);
    [[nodiscard]] int GetControllerTWDelay(int* value);
    [[nodiscard]] int GetControllerTimeout(int* value);
    [[nodiscard]] int GetTrigger(int* value);
    [[nodiscard]] int GetTrigCount(int* value);
    [[nodiscard]] int GetJoyChangeAxis(int* value);

    // --- Four doubles X, Y, Z, A --------------------------------------------------
    [[nodiscard]] int SetPitch(double x, double y, double z, double a);
    [[nodiscard]] int SetPos(double x, double y, double z, double a);
    [[nodiscard]] int SetVel(double x, double y, double z, double a);
    [[nodiscard]] int SetReduction(double x, double y, double z, double a);
    [[nodiscard]] int SetMotorCurrent(double x, double y, double z, double a);
    [[nodiscard]] int SetGear(double x, double y, double z, double a);
    [[nodiscard]] int SetTargetWindow(double x, double y, double z, double a);
    [[nodiscard]] int SetDistance(double x, double y, double z, double a);
    [[nodiscard]] int SetCalibOffset(double x, double y, double z, double a);
    [[nodiscard]] int SetRMOffset(double x, double y, double z, double a);
    [[nodiscard]] int SetDigJoySpeed(double x, double y, double z, double a);

    // --- Four ints X, Y, Z, A -----------------------------------------------------
    [[nodiscard]] int SetJoystickDir(int x, int y, int z, int a);
    [[nodiscard]] int SetController(int x, int y, int z, int a);
    [[nodiscard]] int SetEncoderRefSignal(int x, int y, int z, int a);
    [[nodiscard]] int SetAxisDirection(int x, int y, int z, int a);
    [[nodiscard]] int SetCalibrateDir(int x, int y, int z, int a);
    [[nodiscard]] int SetCurrentDelay(int x, int y, int z, int a);
    [[nodiscard]] int SetDimensions(int x, int y, int z, int a);

    // --- Four double outs X, Y, Z, A ----------------------------------------------
    [[nodiscard]] int GetPos(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetPitch(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetGear(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetVel(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetMotorCurrent(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetReduction(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetCalibOffset(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetRMOffset(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetTargetWindow(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetEncoderPeriod(double* x, double* y, double* z, double* a);
    [[nodiscard]] int GetControllerSteps(double* x, double* y, double* z, double* a);

    // --- Four int outs X, Y, Z, A -------------------------------------------------
    [[nodiscard]] int GetCurrentDelay(int* x, int* y, int* z, int* a);
    [[nodiscard]] int GetAxisDirection(int* x, int* y, int* z, int* a);
    [[nodiscard]] int GetCalibrateDir(int* x, int* y, int* z, int* a);
    [[nodiscard]] int GetJoystickDir(int* x, int* y, int* z, int* a);
    [[nodiscard]] int GetEncoderRefSignal(int* x, int* y, int* z, int* a);
    [[nodiscard]] int GetController(int* x, int* y, int* z, int* a);
    [[nodiscard]] int GetJoystick(int* on, int* mode, int* a, int* b);

    // --- Link and text commands ---------------------------------------------------
    // type 1 the application, 5 the boot loader; portName from PortName (PortName.h).
    [[nodiscard]] int ConnectSimple(int type, const char* portName, int baudRate, int showProtocol);
    [[nodiscard]] int GetDLLVersionString(char* buffer, int length);  // optional entry: -1 when absent
    [[nodiscard]] int GetStatus(char* buffer, int length);
    [[nodiscard]] int GetStatusLimit(char* buffer, int length);
    // The text channel: see Exchange below.

    // --- Moves --------------------------------------------------------------------
    [[nodiscard]] int MoveRel(double x, double y, double z, double a, int wait);
    [[nodiscard]] int MoveEx(double x, double y, double z, double a, int relative, int wait, int axisCount);
    [[nodiscard]] int MoveRelSingleAxis(int axis, double value, int wait);  // axis 1..4
    [[nodiscard]] int MoveAbsSingleAxis(int axis, double value, int wait);

    // --- One axis -----------------------------------------------------------------
    [[nodiscard]] int SetVelSingleAxis(int axis, double value);
    [[nodiscard]] int SetAccelSingleAxis(int axis, double value);
    [[nodiscard]] int GetPosSingleAxis(int axis, double* value);
    [[nodiscard]] int GetHVNJoyspeed(int axis, double* value);
    [[nodiscard]] int SetLimitControl(int axis, int value);
    [[nodiscard]] int GetLimitControl(int axis, int* value);
    [[nodiscard]] int SetLimit(int axis, double minimum, double maximum);
    [[nodiscard]] int GetLimit(int axis, double* minimum, double* maximum);

    // --- Others -------------------------------------------------------------------
    [[nodiscard]] int GetPosEx(double* x, double* y, double* z, double* a, int encoderPositions);
    [[nodiscard]] int GetSnapshotPosArray(int entry, double* x, double* y, double* z, double* a);  // entry from 1
    [[nodiscard]] int GetAnalogInput(int channel, int* value);
    [[nodiscard]] int SetJoystickOn(int a, int b);
    [[nodiscard]] int GetTriggerPar(int* axis, int* mode, int* signal, double* distance);

    // --- Fields (settled by the constructor) ---------------------------------------
    int Status = kLinkLoaded;
    HMODULE LibraryHandle = nullptr;  // null when loading failed, and after Unload
    VXID ControllerHandle = 0;        // written by VXX_CreateVXID; 0 until then
    // One entry point per slot of kControllerApiEntries; null where not bound.
    std::array<FARPROC, kControllerApiCount> ControllerApiTable{};

    // --- The exchange helper: the one way to send text commands ------------------
    // Sends command (an empty one sends nothing) and, when replyLength is above
    // kNoReply, waits up to timeout for the next reply line, whoever caused it,
    // with a reply buffer of replyLength as the library entry takes it.
    [[nodiscard]] LinkReply Exchange(std::string_view command, int replyLength, std::chrono::milliseconds timeout);

    // On the window thread, lets ms pass while answering STOP and Close
    // (PauseAnswering in LinkWait.h); elsewhere it sleeps. False when STOP or Close
    // came meanwhile.
    [[nodiscard]] bool Pause(DWORD ms) const;
    // On the window thread, waits up to ms for done() while answering STOP and Close
    // (WaitAnsweringUntil in LinkWait.h); elsewhere it serves sent messages only.
    [[nodiscard]] bool WaitAnswering(const std::function<bool()>& done, DWORD ms) const;

    // Waits up to ms for a call of the window thread that Close gave up on; true when
    // none runs. A link with one still running must be left as it is to the process's end.
    [[nodiscard]] bool AwaitWindowCall(DWORD ms) const;

    // Tests: hook runs on the calling thread as each library call starts, before
    // the call's stop check (STOP's own calls and the handle's release aside);
    // null for none.
    using CallHook = void (*)();
    static void SetCallHook(CallHook hook);
    // Tests: hook runs on the calling thread once a motion that returns at its end
    // (a calibration, a range run) has passed its stop check, right before it goes
    // to the library: the gap no send gate covers. Null for none.
    static void SetCheckedHook(CallHook hook);

    // STOPs so far: taken where a motion is decided and carried to where it is sent.
    [[nodiscard]] std::uint64_t StopCount() const { return m_StopCount.load(); }
    // The stop count this thread's motions are checked against: that of its
    // outermost mark or sequence while it holds one, else StopCount().
    [[nodiscard]] std::uint64_t StopsWhenDecided() const;

private:
    friend class LinkSequence;
    friend class MotionDecided;

    // The library's text entry. A null or empty command with read 1 only reads
    // the next reply line; without read, pass no buffer and length 0.
    int SendString(const char* command, char* reply, int length, int read, int timeoutMs);
    // When a motion call returns: once its command is out (it is sent under
    // m_SendGate), or at the end of the motion it started.
    enum class MotionReturns { OnceSent, AtItsEnd };
    // What a motion call checks right before it goes out: the stop count when it
    // was asked for.
    struct MotionCheck {
        std::uint64_t stopsWhenAsked;
        MotionReturns returns;
    };

    // The entry at slot called with the handle and args, inside a LinkSequence;
    // -1 when it is not bound.
    template <class... Args>
    int Call(std::size_t slot, Args... args) const;
    // The same without waiting for a sequence: STOP and abort pass at once, and
    // freeing the handle must not wait either.
    template <class... Args>
    int CallAtOnce(std::size_t slot, Args... args) const;
    // The entry called by this thread, or for the window thread by m_WindowCalls
    // while the window keeps answering the user: kEntryNotBound when that refused
    // the call, kLeftAtClose when Close ended the wait. A motion is Gated.
    template <class... Args>
    int CallHere(const std::optional<MotionCheck>& motion, std::size_t slot, Args... args) const;
    // Call for an entry that starts the axes: dropped when STOP came after it was asked.
    template <class... Args>
    int CallMotion(MotionReturns returns, std::size_t slot, Args... args) const;
    // The call itself, the sequence held; a motion checked as above.
    template <class... Args>
    int CallHeld(const std::optional<MotionCheck>& motion, std::size_t slot, Args... args) const;
    // call, for a motion checked against STOP right before it goes out.
    int Gated(const std::optional<MotionCheck>& motion, const std::function<int()>& call) const;
    // A move that waits for its end goes out as one that does not (sent whole before
    // STOP, or not at all), then waits with WaitForAxisStop for the axes of axisMask
    // (0: all), which the abort flag ends; send makes the move without waiting.
    int SendMove(int wait, int axisMask, const std::function<int()>& send) const;
    // STOPs and aborts so far.
    [[nodiscard]] std::uint64_t Interruptions() const { return m_StopCount.load() + m_AbortCount.load(); }

    HANDLE m_SequenceMutex = nullptr;  // owned by the LinkSequence that holds the link
    // Counts StopAxes calls; a sequence notes it when it is asked for.
    mutable std::atomic<std::uint64_t> m_StopCount{0};
    mutable std::atomic<std::uint64_t> m_AbortCount{0};  // SetAbortFlag calls
    mutable WindowCalls m_WindowCalls;                   // where the window thread's calls run
    mutable SendGate m_SendGate;                         // for the motions that return once sent
    mutable std::atomic<int> m_RunsOut{0};               // motions that return at their end, from check to return
};

// On the window thread, lets ms pass answering the user (CControllerLink::Pause,
// or a plain sleep without a link); for pauses whose follow-up stays the same
// whether or not STOP came.
void PauseAnsweringUser(DWORD ms);

// Marks that this thread acts on what was decided when StopCount() was
// stopsWhenDecided (the worker's dispatcher, for the routine of a command posted
// then): every motion call the thread makes until the mark ends is dropped when
// StopAxes ran since, even when the calls start later (after reading a row,
// waiting for the link, or a pause). Nests with LinkSequence; the outermost mark
// or sequence counts.
class [[nodiscard]] MotionDecided {
public:
    MotionDecided(const CControllerLink& link, std::uint64_t stopsWhenDecided);
    ~MotionDecided();
    MotionDecided(const MotionDecided&) = delete;
    MotionDecided& operator=(const MotionDecided&) = delete;
};

// Keeps the link for one thread through a sequence of commands that belong
// together (a flush and the exchange after it, a command whose reply a later
// call reads, the boot loader's lines), so that the UI thread and the worker
// never interleave theirs. Every wrapper holds it for its own call, so another
// thread waits at most for one sequence; a thread may nest sequences.
// StopAxes and SetAbortFlag never wait for it.
//
// A thread that ended holding it leaves it to the next waiter, which drops the
// replies that thread may have left unread.
//
// Waiting for it is WaitForLink (LinkWait.h): the window thread keeps reading the
// display and handling STOP, Esc, Close and painting meanwhile, and every thread
// serves the messages sent to it, so a worker holding the link may still write
// into the window thread's windows. Never wait for another thread, nor show a window, while holding one:
// that thread may be waiting for the link.
class [[nodiscard]] LinkSequence {
public:
    explicit LinkSequence(const CControllerLink& link);
    ~LinkSequence();
    LinkSequence(const LinkSequence&) = delete;
    LinkSequence& operator=(const LinkSequence&) = delete;

    // Whether StopAxes ran since this thread's outermost sequence was asked for.
    [[nodiscard]] bool StoppedSinceAsked() const;
    // The stop count then.
    [[nodiscard]] std::uint64_t StopsWhenAsked() const;
    // Whether it holds the link; false only when the wait for it failed, and then
    // the wrappers inside return kEntryNotBound without calling the library.
    [[nodiscard]] bool Held() const { return m_Held; }

private:
    const CControllerLink& m_Link;
    bool m_Held = false;
};
