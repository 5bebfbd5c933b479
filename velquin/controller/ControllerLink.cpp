/*
 * Calls the controller library through a table of entry points. A wrapper goes through Call or
 * CallMotion, which hold a LinkSequence so that one thread at a time talks to the controller, then
 * through CallHeld and CallHere to the library. StopAxes and SetAbortFlag take the short way,
 * CallAtOnce, and so get through while another call holds the link. m_StopCount ties the two ways
 * together: a sequence notes the count when it is asked for, and a motion is not sent once the
 * count has moved on.
 */
#include "velquin/controller/ControllerLink.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "velquin/controller/ControllerState.h"
#include "velquin/controller/KeptArguments.h"
#include "velquin/controller/LinkWait.h"
#include "velquin/controller/MotionCommands.h"
#include "win32/MessageQueue.h"
#include "win32/Modules.h"
#include "win32/Processes.h"
#include "win32/Threads.h"
#include "win32/Timers.h"

// Takes no mutex, runs no hook and does not hand the call over on the window thread. The function
// type is built from the argument types alone, and the cast checks nothing: an int passed where
// the library takes a double would call it with the wrong signature.
template <class... Args>
int CControllerLink::CallAtOnce(std::size_t slot, Args... args) const {
    const FARPROC entry = ControllerApiTable[slot];
    if (!entry) return kEntryNotBound;
    using Function = int (*)(VXID, Args...);
    return reinterpret_cast<Function>(entry)(ControllerHandle, args...);
}

namespace {
// Atomic, because calls on several threads read them; null means no hook. The first runs before
// each call that CallHere makes to a bound entry, the second only between a run's passed check and
// its call.
std::atomic<CControllerLink::CallHook> g_callHook{nullptr};
std::atomic<CControllerLink::CallHook> g_checkedHook{nullptr};
}  // namespace

void CControllerLink::SetCallHook(CallHook hook) { g_callHook = hook; }
void CControllerLink::SetCheckedHook(CallHook hook) { g_checkedHook = hook; }

// Runs a motion only if no STOP came since it was asked for; a call without a MotionCheck runs at
// once. For a prompt send the gate covers both the check and the call, so a STOP that gets the
// gate counts either before the check, and nothing is sent, or after the send is out, and its own
// stop follows.
int CControllerLink::Gated(const std::optional<MotionCheck>& motion, const std::function<int()>& call) const {
    if (!motion) return call();
    // A motion that returns at its end cannot hold STOP that long: only its check
    // comes right before it.
    const bool gated = motion->returns == MotionReturns::OnceSent;
    if (gated)
        m_SendGate.Lock();
    else
        m_RunsOut.fetch_add(1);  // before the check: a STOP after it sees the run and raises the flag
    // Asked for at count 7, a motion is refused once a STOP has made it 8.
    const bool stopped = m_StopCount.load() != motion->stopsWhenAsked;
    if (const CallHook hook = g_checkedHook.load(); hook && !stopped && !gated) hook();
    const int result = stopped ? kStoppedBeforeSent : call();
    if (gated)
        m_SendGate.Unlock();
    else
        m_RunsOut.fetch_sub(1);
    // A STOP that came while the call was in the library (one that waits, or a send
    // that hung past the gate's wait) may have reached the controller first: the
    // axes stop once more as soon as the call is back.
    if (!stopped && m_StopCount.load() != motion->stopsWhenAsked)
        static_cast<void>(CallAtOnce(ControllerApiSlot("VXX_StopAxes")));
    // The caller gets the motion's own result even when the axes were stopped once more; the
    // result of that extra stop is dropped.
    return result;
}

template <class... Args>
int CControllerLink::CallHere(const std::optional<MotionCheck>& motion, std::size_t slot, Args... args) const {
    const FARPROC entry = ControllerApiTable[slot];
    if (!entry) return kEntryNotBound;
    if (const CallHook hook = g_callHook.load()) hook();
    using Function = int (*)(VXID, Args...);
    // A thread without a window may simply block in the library, with the caller's own pointers.
    if (!OnWindowThread())
        return Gated(motion, [&] { return reinterpret_cast<Function>(entry)(ControllerHandle, args...); });
    // On the window thread the call is handed to m_WindowCalls, which can return before the
    // library does. The call then outlives this function and its caller, so it works on kept
    // copies of the arguments and not on the caller's pointers.
    auto kept = std::make_shared<KeptArguments>();
    // The lambda holds kept to keep the copies alive for as long as the call runs. Entry and
    // handle are captured by value, so a call left behind goes on with those it started with.
    auto call = [this, motion, kept, entry, handle = ControllerHandle, copies = kept->Keep(args...)] {
        return Gated(motion, [&] {
            return std::apply([&](Args... passed) { return reinterpret_cast<Function>(entry)(handle, passed...); },
                              copies);
        });
    };
    const WindowCallResult result = m_WindowCalls.Run(std::move(call), m_StopCount);
    if (result.refused) return kEntryNotBound;
    // No value means that the wait ended before the call did. Nothing is copied back, so the
    // caller's output variables stay as they were.
    if (!result.value) return kLeftAtClose;
    // Output values reach the caller's variables here, on the caller's thread and after the
    // library has finished with the copies.
    kept->CopyBack();
    return *result.value;
}

template <class... Args>
int CControllerLink::CallHeld(const std::optional<MotionCheck>& motion, std::size_t slot, Args... args) const {
    // Read before the call, so that an interruption while it runs shows as a difference
    // afterwards.
    const std::uint64_t interruptions = Interruptions();
    const int result = CallHere(motion, slot, args...);
    // A call that STOP or an abort cut short leaves its failure in the library,
    // where the next GetError, asked about something else, would find it.
    if (result != 0 && result != kStoppedBeforeSent && Interruptions() != interruptions) {
        int ignored = 0;
        // Goes straight to CallHere because the sequence is already held, and without a
        // MotionCheck, so that it is sent after a STOP too. The error number is read only to take
        // it out of the library.
        static_cast<void>(CallHere(std::nullopt, ControllerApiSlot("VXX_GetError"), &ignored));
    }
    return result;
}

// One call under the link's mutex. Inside a caller's own LinkSequence this one nests, since a
// Windows mutex lets its owning thread take it again. There is no STOP check: settings and queries
// still go out after one.
template <class... Args>
int CControllerLink::Call(std::size_t slot, Args... args) const {
    const LinkSequence sequence(*this);
    if (!sequence.Held()) return kEntryNotBound;
    return CallHeld(std::nullopt, slot, args...);
}

template <class... Args>
int CControllerLink::CallMotion(MotionReturns returns, std::size_t slot, Args... args) const {
    const LinkSequence sequence(*this);
    // Asked before Held, so that a caller whose wait for the link failed after a STOP hears of the
    // stop and not of an unbound entry. Gated checks once more just before the call, for a STOP
    // that comes after this line.
    if (sequence.StoppedSinceAsked()) return kStoppedBeforeSent;
    if (!sequence.Held()) return kEntryNotBound;
    return CallHeld(MotionCheck{sequence.StopsWhenAsked(), returns}, slot, args...);
}

namespace {

// This thread's sequences and decided motions: how deep they nest and the stop
// count when the outermost was asked for; the inner ones belong to it.
struct ThreadSequences {
    // With an outer sequence asked for at count 5 and a STOP since then, an inner sequence still
    // compares with 5, so its motion is refused. If it took the new count of 6, the rest of a
    // stopped sequence would move again.
    int depth = 0;
    std::uint64_t stopsWhenAsked = 0;
};
// One per thread, so it needs no lock; a sequence has to end on the thread that began it.
thread_local ThreadSequences t_sequences;

void NoteAsked(std::uint64_t stopCount) {
    if (t_sequences.depth++ == 0) t_sequences.stopsWhenAsked = stopCount;
}

}  // namespace

// Brings a stop count noted earlier, perhaps on another thread, to the thread that carries the
// motion out. It takes no mutex; the sequences inside it compare with that count, so a STOP
// between decision and execution still holds the motion back. Inside an outer sequence or decision
// the count given here is ignored.
MotionDecided::MotionDecided(const CControllerLink&, std::uint64_t stopsWhenDecided) { NoteAsked(stopsWhenDecided); }

MotionDecided::~MotionDecided() { --t_sequences.depth; }

LinkSequence::LinkSequence(const CControllerLink& link) : m_Link(link) {
    // Before the wait: a STOP pressed while this thread waits for the link has to count as one
    // since it was asked.
    NoteAsked(link.m_StopCount.load());
    const LinkWaitResult wait = WaitForLink(link.m_SequenceMutex, link.m_StopCount);
    // A failed wait still leaves an object behind, without the mutex. Call and CallMotion
    // therefore ask Held before they use the link.
    m_Held = wait != LinkWaitResult::Failed;
    // The thread that held it ended inside its sequence: a reply it asked for may
    // still come, and would be read as ours. Tidying only, as DiscardReplies.
    if (wait == LinkWaitResult::Abandoned)
        static_cast<void>(link.CallHere(std::nullopt, ControllerApiSlot("VXX_FlushBuffer"), 0));
}

LinkSequence::~LinkSequence() {
    // Only for a wait that got the mutex. Windows lets only the owning thread release it, and each
    // nested sequence releases its own hold once.
    if (m_Held) ReleaseMutex(m_Link.m_SequenceMutex);
    --t_sequences.depth;
}

bool CControllerLink::AwaitWindowCall(DWORD ms) const { return m_WindowCalls.AwaitLeftCall(ms); }

bool CControllerLink::Pause(DWORD ms) const { return PauseAnswering(ms, m_StopCount); }

bool CControllerLink::WaitAnswering(const std::function<bool()>& done, DWORD ms) const {
    return WaitAnsweringUntil(done, ms, m_StopCount);
}

// Without a link there is no stop count to wait with, so this is a plain Sleep and the thread
// answers nothing meanwhile.
void PauseAnsweringUser(DWORD ms) {
    if (const CControllerLink* link = Link.load())
        static_cast<void>(link->Pause(ms));
    else
        Sleep(ms);
}

// Compares with the calling thread's own record, so it has a meaning only on the thread that holds
// the sequence.
bool LinkSequence::StoppedSinceAsked() const { return m_Link.m_StopCount.load() != t_sequences.stopsWhenAsked; }

std::uint64_t LinkSequence::StopsWhenAsked() const { return t_sequences.stopsWhenAsked; }

// Inside a sequence or a decided motion this gives the outermost one's count, so a motion decided
// there after a STOP does not pass as new.
std::uint64_t CControllerLink::StopsWhenDecided() const {
    return t_sequences.depth > 0 ? t_sequences.stopsWhenAsked : m_StopCount.load();
}

// Does not throw when the library is missing or incomplete: Status tells the outcome, and a call
// through an entry that was not found returns kEntryNotBound.
CControllerLink::CControllerLink() : m_SequenceMutex(CreateMutex(nullptr, FALSE, nullptr)) {
    LibraryHandle = LoadLibrary(kControllerLibraryName);
    if (!LibraryHandle) {
        Status = kLinkLibraryMissing;
        return;
    }
    // Every name is looked up, even after a miss: entries that were found still
    // work with handle 0.
    for (std::size_t slot = 0; slot < kControllerApiCount; ++slot) {
        const ControllerApiEntry& entry = kControllerApiEntries[slot];
        ControllerApiTable[slot] = GetProcAddress(LibraryHandle, entry.name);
        // A missing entry that is not required leaves Status alone; its wrapper then returns
        // kEntryNotBound while the others work.
        if (!ControllerApiTable[slot] && entry.use == ApiUse::Required) Status = kLinkLibraryInvalid;
    }
    // An incomplete library gets no handle but stays loaded, and Unload frees it later.
    if (Status != kLinkLoaded) return;
    // The one entry that takes no handle: it makes it. Its result is not needed.
    using CreateFunction = int (*)(VXID*);
    reinterpret_cast<CreateFunction>(ControllerApiTable[ControllerApiSlot("VXX_CreateVXID")])(&ControllerHandle);
}

// The mutex goes last. No other thread may still be inside a call or a sequence here.
CControllerLink::~CControllerLink() {
    Unload();
    CloseHandle(m_SequenceMutex);
}

// Runs once: a second call, such as the destructor's after an explicit Unload, finds LibraryHandle
// null and returns. VXX_FreeVXID has to come before FreeLibrary, since its code lies in the
// library.
void CControllerLink::Unload() {
    if (!LibraryHandle) return;
    // The handle goes whatever the library says.
    static_cast<void>(CallAtOnce(ControllerApiSlot("VXX_FreeVXID")));
    FreeLibrary(LibraryHandle);
    // The code behind the entries is gone: a late call must find them unbound.
    LibraryHandle = nullptr;
    ControllerApiTable.fill(nullptr);
}

// ---- Wrappers -----------------------------------------------------------------

int CControllerLink::Disconnect() { return Call(ControllerApiSlot("VXX_Disconnect")); }
int CControllerLink::SetJoystickOff() { return Call(ControllerApiSlot("VXX_SetJoystickOff")); }
// Takes no LinkSequence: waiting for the link would hold the stop back until the call now running
// is done. The result is that of VXX_StopAxes alone.
int CControllerLink::StopAxes() {
    {
        // Counted first: a move that gets the link after this must not go out. A
        // prompt send already past its check goes out before the stop; one that
        // hangs holds STOP no longer than kSendGateWait.
        const bool gated = m_SendGate.LockFor(kSendGateWait);
        // Counts even when the gate was not obtained. The send that still holds the gate then sees
        // the changed count on its return, and Gated stops the axes once more.
        m_StopCount.fetch_add(1);
        if (gated) m_SendGate.Unlock();
    }
    // A run past its check may not have reached the library yet. The flag, raised
    // after the count, stays up until a library call returns, and the run's last
    // one returned before its check: the run gives up as it starts, or at once.
    if (m_RunsOut.load() > 0) static_cast<void>(CallAtOnce(ControllerApiSlot("VXX_SetAbortFlag")));
    return CallAtOnce(ControllerApiSlot("VXX_StopAxes"));
}
// Counted before the flag goes up, so that a call it cuts short finds the change on its return. It
// leaves m_StopCount alone: unlike after STOP, later motions of the same sequence are still sent.
int CControllerLink::SetAbortFlag() {
    m_AbortCount.fetch_add(1);
    return CallAtOnce(ControllerApiSlot("VXX_SetAbortFlag"));
}
// An entry that starts motion has to go through CallMotion. Through Call, it would still be sent
// after a STOP pressed while it waited for the link. AtItsEnd marks a call that returns when the
// movement is over.
int CControllerLink::MoveRelShort() {
    return CallMotion(MotionReturns::AtItsEnd, ControllerApiSlot("VXX_MoveRelShort"));
}
int CControllerLink::SetDelay(int value) { return Call(ControllerApiSlot("VXX_SetDelay"), value); }
int CControllerLink::SetAutoStatus(int value) { return Call(ControllerApiSlot("VXX_SetAutoStatus"), value); }
int CControllerLink::SetControllerCall(int value) { return Call(ControllerApiSlot("VXX_SetControllerCall"), value); }
int CControllerLink::SetControllerTWDelay(int value) {
    return Call(ControllerApiSlot("VXX_SetControllerTWDelay"), value);
}
int CControllerLink::SetControllerTimeout(int value) {
    return Call(ControllerApiSlot("VXX_SetControllerTimeout"), value);
}
int CControllerLink::SetEncoderActive(int value) { return Call(ControllerApiSlot("VXX_SetEncoderActive"), value); }
int CControllerLink::SetTrigger(int value) { return Call(ControllerApiSlot("VXX_SetTrigger"), value); }
int CControllerLink::SetJoystickWindow(int value) { return Call(ControllerApiSlot("VXX_SetJoystickWindow"), value); }
int CControllerLink::SetCalibBackSpeed(int value) { return Call(ControllerApiSlot("VXX_SetCalibBackSpeed"), value); }
int CControllerLink::SetRefSpeed(int value) { return Call(ControllerApiSlot("VXX_SetRefSpeed"), value); }
int CControllerLink::SetTrigCount(int value) { return Call(ControllerApiSlot("VXX_SetTrigCount"), value); }
int CControllerLink::JoyChangeAxis(int value) { return Call(ControllerApiSlot("VXX_JoyChangeAxis"), value); }
int CControllerLink::SetShowProt(int flag) { return Call(ControllerApiSlot("VXX_SetShowProt"), flag); }
// The call lasts as long as the run, so it is counted in m_RunsOut instead of holding the send
// gate; that count is what makes StopAxes raise the abort flag.
int CControllerLink::CalibrateEx(int axisMask) {
    return CallMotion(MotionReturns::AtItsEnd, ControllerApiSlot("VXX_CalibrateEx"), axisMask);
}
int CControllerLink::RMeasureEx(int axisMask) {
    return CallMotion(MotionReturns::AtItsEnd, ControllerApiSlot("VXX_RMeasureEx"), axisMask);
}
int CControllerLink::FlushBuffer(int value) { return Call(ControllerApiSlot("VXX_FlushBuffer"), value); }
// For tidying between exchanges, where a failure changes nothing for the caller.
void CControllerLink::DiscardReplies() { static_cast<void>(FlushBuffer(0)); }
// Like the other getters, this may return without writing its output, for instance with
// kEntryNotBound or kLeftAtClose. Callers should set the variable beforehand or test the result.
int CControllerLink::GetEncoderMask(int* value) { return Call(ControllerApiSlot("VXX_GetEncoderMask"), value); }
int CControllerLink::GetError(int* value) { return Call(ControllerApiSlot("VXX_GetError"), value); }
int CControllerLink::GetSnapshotCount(int* value) { return Call(ControllerApiSlot("VXX_GetSnapshotCount"), value); }
int CControllerLink::GetSwitches(int* value) { return Call(ControllerApiSlot("VXX_GetSwitches"), value); }
int CControllerLink::GetCalibBackSpeed(int* value) { return Call(ControllerApiSlot("VXX_GetCalibBackSpeed"), value); }
int CControllerLink::GetRefSpeed(int* value) { return Call(ControllerApiSlot("VXX_GetRefSpeed"), value); }
int CControllerLink::GetPowerAmplifier(int* value) { return Call(ControllerApiSlot("VXX_GetPowerAmplifier"), value); }
int CControllerLink::GetDelay(int* value) { return Call(ControllerApiSlot("VXX_GetDelay"), value); }
int CControllerLink::GetJoystickWindow(int* value) { return Call(ControllerApiSlot("VXX_GetJoystickWindow"), value); }
int CControllerLink::GetEncoderPosition(int* value) { return Call(ControllerApiSlot("VXX_GetEncoderPosition"), value); }
int CControllerLink::GetEncoderActive(int* value) { return Call(ControllerApiSlot("VXX_GetEncoderActive"), value); }
int CControllerLink::GetControllerCall(int* value) { return Call(ControllerApiSlot("VXX_GetControllerCall"), value); }
int CControllerLink::GetControllerTWDelay(int* value) {
    return Call(ControllerApiSlot("VXX_GetControllerTWDelay"), value);
}
int CControllerLink::GetControllerTimeout(int* value) {
    return Call(ControllerApiSlot("VXX_GetControllerTimeout"), value);
}
int CControllerLink::GetTrigger(int* value) { return Call(ControllerApiSlot("VXX_GetTrigger"), value); }
int CControllerLink::GetTrigCount(int* value) { return Call(ControllerApiSlot("VXX_GetTrigCount"), value); }
int CControllerLink::GetJoyChangeAxis(int* value) { return Call(ControllerApiSlot("VXX_GetJoyChangeAxis"), value); }
int CControllerLink::SetPitch(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetPitch"), x, y, z, a);
}
int CControllerLink::SetPos(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetPos"), x, y, z, a);
}
int CControllerLink::SetVel(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetVel"), x, y, z, a);
}
int CControllerLink::SetReduction(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetReduction"), x, y, z, a);
}
int CControllerLink::SetMotorCurrent(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetMotorCurrent"), x, y, z, a);
}
int CControllerLink::SetGear(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetGear"), x, y, z, a);
}
int CControllerLink::SetTargetWindow(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetTargetWindow"), x, y, z, a);
}
int CControllerLink::SetDistance(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetDistance"), x, y, z, a);
}
int CControllerLink::SetCalibOffset(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetCalibOffset"), x, y, z, a);
}
int CControllerLink::SetRMOffset(double x, double y, double z, double a) {
    return Call(ControllerApiSlot("VXX_SetRMOffset"), x, y, z, a);
}
// Treated as a motion although it sets speeds. It returns once sent, so the send gate covers it,
// and after a STOP it is refused.
int CControllerLink::SetDigJoySpeed(double x, double y, double z, double a) {
    return CallMotion(MotionReturns::OnceSent, ControllerApiSlot("VXX_SetDigJoySpeed"), x, y, z, a);
}
int CControllerLink::SetJoystickDir(int x, int y, int z, int a) {
    return Call(ControllerApiSlot("VXX_SetJoystickDir"), x, y, z, a);
}
int CControllerLink::SetController(int x, int y, int z, int a) {
    return Call(ControllerApiSlot("VXX_SetController"), x, y, z, a);
}
int CControllerLink::SetEncoderRefSignal(int x, int y, int z, int a) {
    return Call(ControllerApiSlot("VXX_SetEncoderRefSignal"), x, y, z, a);
}
int CControllerLink::SetAxisDirection(int x, int y, int z, int a) {
    return Call(ControllerApiSlot("VXX_SetAxisDirection"), x, y, z, a);
}
int CControllerLink::SetCalibrateDir(int x, int y, int z, int a) {
    return Call(ControllerApiSlot("VXX_SetCalibrateDir"), x, y, z, a);
}
int CControllerLink::SetCurrentDelay(int x, int y, int z, int a) {
    return Call(ControllerApiSlot("VXX_SetCurrentDelay"), x, y, z, a);
}
int CControllerLink::SetDimensions(int x, int y, int z, int a) {
    return Call(ControllerApiSlot("VXX_SetDimensions"), x, y, z, a);
}
int CControllerLink::GetPos(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetPos"), x, y, z, a);
}
int CControllerLink::GetPitch(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetPitch"), x, y, z, a);
}
int CControllerLink::GetGear(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetGear"), x, y, z, a);
}
int CControllerLink::GetVel(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetVel"), x, y, z, a);
}
int CControllerLink::GetMotorCurrent(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetMotorCurrent"), x, y, z, a);
}
int CControllerLink::GetReduction(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetReduction"), x, y, z, a);
}
int CControllerLink::GetCalibOffset(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetCalibOffset"), x, y, z, a);
}
int CControllerLink::GetRMOffset(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetRMOffset"), x, y, z, a);
}
int CControllerLink::GetTargetWindow(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetTargetWindow"), x, y, z, a);
}
int CControllerLink::GetEncoderPeriod(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetEncoderPeriod"), x, y, z, a);
}
int CControllerLink::GetControllerSteps(double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetControllerSteps"), x, y, z, a);
}
int CControllerLink::GetCurrentDelay(int* x, int* y, int* z, int* a) {
    return Call(ControllerApiSlot("VXX_GetCurrentDelay"), x, y, z, a);
}
int CControllerLink::GetAxisDirection(int* x, int* y, int* z, int* a) {
    return Call(ControllerApiSlot("VXX_GetAxisDirection"), x, y, z, a);
}
int CControllerLink::GetCalibrateDir(int* x, int* y, int* z, int* a) {
    return Call(ControllerApiSlot("VXX_GetCalibrateDir"), x, y, z, a);
}
int CControllerLink::GetJoystickDir(int* x, int* y, int* z, int* a) {
    return Call(ControllerApiSlot("VXX_GetJoystickDir"), x, y, z, a);
}
int CControllerLink::GetEncoderRefSignal(int* x, int* y, int* z, int* a) {
    return Call(ControllerApiSlot("VXX_GetEncoderRefSignal"), x, y, z, a);
}
int CControllerLink::GetController(int* x, int* y, int* z, int* a) {
    return Call(ControllerApiSlot("VXX_GetController"), x, y, z, a);
}
int CControllerLink::GetJoystick(int* on, int* mode, int* a, int* b) {
    return Call(ControllerApiSlot("VXX_GetJoystick"), on, mode, a, b);
}
// A connection that hangs keeps the link's mutex for as long as it lasts, and other wrappers wait
// behind it.
int CControllerLink::ConnectSimple(int type, const char* portName, int baudRate, int showProtocol) {
    return Call(ControllerApiSlot("VXX_ConnectSimple"), type, portName, baudRate, showProtocol);
}
int CControllerLink::GetDLLVersionString(char* buffer, int length) {
    return Call(ControllerApiSlot("VXX_GetDLLVersionString"), buffer, length);
}
int CControllerLink::GetStatus(char* buffer, int length) {
    return Call(ControllerApiSlot("VXX_GetStatus"), buffer, length);
}
int CControllerLink::GetStatusLimit(char* buffer, int length) {
    return Call(ControllerApiSlot("VXX_GetStatusLimit"), buffer, length);
}
// Sends in one library call unless the command starts motion; such a command is split into a send
// and a read. A null command counts as one without motion and is passed on as it is.
int CControllerLink::SendString(const char* command, char* reply, int length, int read, int timeoutMs) {
    constexpr std::size_t kSlot = ControllerApiSlot("VXX_SendString");
    if (!command || !StartsMotion(command)) return Call(kSlot, command, reply, length, read, timeoutMs);
    // A moving command goes out as one that reads nothing (whole before STOP, or not
    // at all); its reply is read after it.
    const LinkSequence sequence(*this);
    // The sequence above spans both halves, so that no other thread can take the reply in between.
    // A failed or refused send returns here, as does a caller that wants no reply.
    if (const int sent =
            CallMotion(MotionReturns::OnceSent, kSlot, command, static_cast<char*>(nullptr), 0, 0, timeoutMs);
        sent || !read)
        return sent;
    // A STOP since it went out ends the wait for its reply, as one during the wait
    // would: the library's abort flag ends only a wait under way.
    if (sequence.StoppedSinceAsked()) return kStoppedBeforeSent;
    // An empty command, so that this half only reads. The timeout applies to each half, so a
    // moving command can take up to twice timeoutMs.
    return Call(kSlot, "", reply, length, read, timeoutMs);
}
LinkReply CControllerLink::Exchange(std::string_view command, int replyLength, std::chrono::milliseconds timeout) {
    // A string_view need not end with a zero, which the library's char pointer needs; hence the
    // copy.
    const std::string text(command);
    const bool read = replyLength > kNoReply;
    // One byte more than the library is told of, filled with zeros: for a length of 128 there are
    // 129, so the text ends even if the library fills all 128.
    std::vector<char> reply(read ? static_cast<std::size_t>(replyLength) + 1 : 0, '\0');
    LinkReply result;
    result.result = SendString(text.c_str(), read ? reply.data() : nullptr, read ? replyLength : 0, read ? 1 : 0,
                               static_cast<int>(timeout.count()));
    // Takes the text up to the first zero byte. After a failure it stays empty, which
    // DetectBootLoader's length test relies on.
    if (result.Ok() && read) result.text = reply.data();
    return result;
}
// Splits a waiting move into a send and a wait. If the library did both in one call, that call
// would hold the send gate until the axes stand still and STOP would have to wait for it; so the
// callers pass the library a wait of 0.
int CControllerLink::SendMove(int wait, int axisMask, const std::function<int()>& send) const {
    if (!wait) return send();
    // Opened before the send, so that the last line knows of a STOP during either half; the
    // sequences inside CallMotion and Call nest in this one.
    const LinkSequence sequence(*this);
    if (const int result = send()) return result;
    // Through Call, not CallMotion: waiting moves nothing and has to go on after a STOP too, until
    // the axes stand still.
    const int result = Call(ControllerApiSlot("VXX_WaitForAxisStop"), axisMask);
    // Axes that STOP halted did not end the move: the caller hears of the stop.
    return result == 0 && sequence.StoppedSinceAsked() ? kStoppedBeforeSent : result;
}

namespace {
// Axis 1 gives 1, axis 3 gives 4 and axis 4 gives 8. A number outside 1 to 4 gives 0, the same
// mask that MoveRel passes.
int SingleAxisMask(int axis) { return axis >= 1 && axis <= 4 ? 1 << (axis - 1) : 0; }
}  // namespace

int CControllerLink::MoveRel(double x, double y, double z, double a, int wait) {
    return SendMove(
        wait, 0, [&] { return CallMotion(MotionReturns::OnceSent, ControllerApiSlot("VXX_MoveRel"), x, y, z, a, 0); });
}
int CControllerLink::MoveEx(double x, double y, double z, double a, int relative, int wait, int axisCount) {
    // The lowest axisCount bits: 3 axes give 8 - 1 = 7. The clamp bounds only this mask, so 6
    // gives 15 here while the library still receives 6.
    const int mask = (1 << std::clamp(axisCount, 1, 4)) - 1;
    return SendMove(wait, mask, [&] {
        return CallMotion(MotionReturns::OnceSent, ControllerApiSlot("VXX_MoveEx"), x, y, z, a, relative, 0, axisCount);
    });
}
int CControllerLink::MoveRelSingleAxis(int axis, double value, int wait) {
    return SendMove(wait, SingleAxisMask(axis), [&] {
        // The last 0 is the library's own wait argument; SendMove does the waiting.
        return CallMotion(MotionReturns::OnceSent, ControllerApiSlot("VXX_MoveRelSingleAxis"), axis, value, 0);
    });
}
int CControllerLink::MoveAbsSingleAxis(int axis, double value, int wait) {
    return SendMove(wait, SingleAxisMask(axis), [&] {
        return CallMotion(MotionReturns::OnceSent, ControllerApiSlot("VXX_MoveAbsSingleAxis"), axis, value, 0);
    });
}
// Treated as a setting and not as a motion, so it goes through Call and is still sent after a
// STOP.
int CControllerLink::SetVelSingleAxis(int axis, double value) {
    return Call(ControllerApiSlot("VXX_SetVelSingleAxis"), axis, value);
}
int CControllerLink::SetAccelSingleAxis(int axis, double value) {
    return Call(ControllerApiSlot("VXX_SetAccelSingleAxis"), axis, value);
}
int CControllerLink::GetPosSingleAxis(int axis, double* value) {
    return Call(ControllerApiSlot("VXX_GetPosSingleAxis"), axis, value);
}
int CControllerLink::GetHVNJoyspeed(int axis, double* value) {
    return Call(ControllerApiSlot("VXX_GetHVNJoyspeed"), axis, value);
}
int CControllerLink::SetLimitControl(int axis, int value) {
    return Call(ControllerApiSlot("VXX_SetLimitControl"), axis, value);
}
int CControllerLink::GetLimitControl(int axis, int* value) {
    return Call(ControllerApiSlot("VXX_GetLimitControl"), axis, value);
}
int CControllerLink::SetLimit(int axis, double minimum, double maximum) {
    return Call(ControllerApiSlot("VXX_SetLimit"), axis, minimum, maximum);
}
int CControllerLink::GetLimit(int axis, double* minimum, double* maximum) {
    return Call(ControllerApiSlot("VXX_GetLimit"), axis, minimum, maximum);
}
int CControllerLink::GetPosEx(double* x, double* y, double* z, double* a, int encoderPositions) {
    return Call(ControllerApiSlot("VXX_GetPosEx"), x, y, z, a, encoderPositions);
}
int CControllerLink::GetSnapshotPosArray(int entry, double* x, double* y, double* z, double* a) {
    return Call(ControllerApiSlot("VXX_GetSnapshotPosArray"), entry, x, y, z, a);
}
int CControllerLink::GetAnalogInput(int channel, int* value) {
    return Call(ControllerApiSlot("VXX_GetAnalogInput"), channel, value);
}
int CControllerLink::SetJoystickOn(int a, int b) { return Call(ControllerApiSlot("VXX_SetJoystickOn"), a, b); }
// The types of these parameters decide the signature the library is called with: three int
// pointers, then a double pointer. Changing one here changes the call without any error from the
// compiler.
int CControllerLink::GetTriggerPar(int* axis, int* mode, int* signal, double* distance) {
    return Call(ControllerApiSlot("VXX_GetTriggerPar"), axis, mode, signal, distance);
}
