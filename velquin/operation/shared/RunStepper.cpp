/*
 * Paces a run on the worker thread, move by move. WaitForStep is the gate before a move: it holds
 * for Halt, then waits for the input or the step request if such a mode is set. Moved takes the
 * move's result and, on a failure, stops the axes and keeps what ReportFailedMove shows later;
 * after a good move, AfterMove sends the pulse, polls and pauses. The waiting loops sleep in
 * WaitForRunWake and look at the boxes again after each wake.
 */
#include "velquin/operation/shared/RunStepper.h"

#include <cmath>
#include <cstdio>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/shared/SharedField.h"
#include "velquin/page/MoveErrorBox.h"
#include "win32/MessageBox.h"
#include "win32/Timers.h"

namespace {

constexpr int kInputReplyLength = 15;
constexpr int kInputTimeoutMs = 250;
constexpr int kTriggerTimeoutMs = 50;
constexpr DWORD kInputPollMs = 1;  // between two reads of the awaited input

}  // namespace

RunStepper::RunStepper(CFenloThread& worker, CControllerLink& link, RunPage page, RunOptions options)
    : m_worker(worker), m_link(link), m_page(page), m_options(options) {}

bool RunStepper::Alive() const { return !m_worker.ExitRequest && Link.load() && ::IsWindow(m_page.window); }

bool RunStepper::Checked(int id) const { return ::IsDlgButtonChecked(m_page.window, id) == BST_CHECKED; }

// Alive comes first, so the boxes of a page whose window is gone are not asked.
bool RunStepper::Ends() const { return !Alive() || !StartChecked() || CancelChecked(); }

bool RunStepper::WaitForStep() {
    if (!Alive()) return false;
    // Halt is looked at only here: checked during the input or step wait below, it holds the next
    // gate, not this one.
    while (Checked(m_page.haltId)) {
        if (Ends()) return false;
        m_worker.WaitForRunWake(INFINITE);
    }
    if (ReadShared(m_options.AttachIO)) {
        if (!WaitForInput()) return false;
    } else if (ReadShared(m_options.WaitForKey)) {
        if (!WaitForStepRequest()) return false;
    }
    // In pause mode neither wait above runs, so without this a Cancel or STOP made before the gate
    // would go unseen.
    if (CancelChecked() || m_worker.StoppedSinceAsked()) return false;
    return StartChecked();
}

// The step button's request; its direction does not matter.
bool RunStepper::WaitForStepRequest() {
    while (ReadShared(m_options.StepRequest) == 0) {
        if (Ends()) return false;
        m_worker.WaitForRunWake(INFINITE);
    }
    // The request is used up here; left set, it would open the next gate too. Requests made before
    // this store count as one step.
    WriteShared(m_options.StepRequest, 0);
    return true;
}

bool RunStepper::WaitForInput() {
    // The longest command, "adigin 3" with its carriage return, takes 9 characters and the
    // terminator, so 16 are enough.
    char command[16] = "";
    char active = '1';
    const int input = m_options.OptionInput;
    if (input == 2 && m_options.HdiKey >= 1 && m_options.HdiKey <= 4) {
        std::snprintf(command, sizeof command, "key %d\r", m_options.HdiKey);
    } else if (input == 3 && (m_options.AuxIoIn == 1 || m_options.AuxIoIn == 2)) {
        // With AuxIoIn 2 and IoInPol 0 the command asks for "adigin 3" and the reply '0' counts as
        // active.
        std::snprintf(command, sizeof command, "adigin %d\r", m_options.AuxIoIn == 1 ? 1 : 3);
        if (m_options.IoInPol == 0) active = '0';
    } else {
        return true;  // nothing to wait for
    }
    // With Edge set, an input that is active from the start does not pass: the readings 1, 1, 0, 1
    // open the gate at the fourth, without Edge at the first.
    bool inactiveSeen = false;
    for (;;) {
        if (Ends()) return false;
        const int level = PollInput(command, active);
        if (level < 0) return false;
        if (level == 0) inactiveSeen = true;
        if (level == 1 && (!m_options.Edge || inactiveSeen)) return true;
        m_worker.WaitForRunWake(kInputPollMs);
    }
}

int RunStepper::PollInput(const char* command, char activeLevel) {
    const LinkReply reply = m_link.Exchange(command, kInputReplyLength, std::chrono::milliseconds(kInputTimeoutMs));
    if (!reply.Ok()) {
        m_link.DiscardReplies();
        return -1;
    }
    // An empty reply becomes '\0', which matches neither level, so it ends the run like any other
    // unexpected character.
    const char first = reply.text.empty() ? '\0' : reply.text[0];
    const char inactiveLevel = activeLevel == '1' ? '0' : '1';
    if (first == activeLevel) return 1;
    if (first == inactiveLevel) return 0;
    return -1;
}

void RunStepper::RunPause(double seconds) {
    if (!(seconds > 0)) return;  // also NaN
    // Fractions of a millisecond are dropped: 0.25 s adds 250, but 0.0005 s adds 0 and the pause
    // is over at once.
    const double end = static_cast<double>(win32::ClockMillis()) + std::floor(seconds * 1000.0);
    for (double now = static_cast<double>(win32::ClockMillis()); now < end;
         now = static_cast<double>(win32::ClockMillis())) {
        if (!Alive() || m_worker.AbortRequest || !StartChecked() || CancelChecked()) return;
        // The rest is worked out anew after each wake, so an early wake does not shorten the
        // pause: of 250 ms, a wake after 100 leaves a wait of 150.
        m_worker.WaitForRunWake(static_cast<DWORD>(std::ceil(end - now)));
    }
}

void RunStepper::SignalAndShow(bool showPositions) {
    // No reply comes to a pulse; a lost one shows at the device it drives.
    if (ReadShared(m_options.AttachIO) && m_options.OptionOutput == 1)
        static_cast<void>(m_link.Exchange("!trigger\r", kNoReply, std::chrono::milliseconds(kTriggerTimeoutMs)));
    if (showPositions) ShowPositions();
}

void RunStepper::ShowPositions() {
    if (!Alive()) return;
    m_worker.PollStatus(0, 0);
    m_worker.PollPositions(0, 0);
}

void RunStepper::PauseIfPauseMode() {
    if (!ReadShared(m_options.WaitForKey) && !ReadShared(m_options.AttachIO)) RunPause(ReadShared(m_options.Pause));
}

void RunStepper::AfterMove(bool showPositions) {
    SignalAndShow(showPositions);
    PauseIfPauseMode();
}

bool RunStepper::MayMove() {
    return Alive() && !m_worker.AbortRequest && !m_worker.StoppedSinceAsked() && !CancelChecked() && StartChecked();
}

// Result 0 is the only success. Whether the user ended the move is judged here and not in
// ReportFailedMove, because the boxes may have changed by then.
bool RunStepper::Moved(int result, const std::string& place) {
    if (result == 0) return true;
    // A move that STOP cut short or overtook is the user's stop, not a fault.
    m_stoppedByUser = result == kStoppedBeforeSent || m_worker.AbortRequest || m_worker.ExitRequest || !Alive() ||
                      CancelChecked() || !StartChecked();
    m_failedResult = result;
    m_failedPlace = place;
    static_cast<void>(m_link.StopAxes());  // whatever the controller still does for it ends here
    return false;
}

void WakeWorkerRun() {
    // The pointer is loaded once, so the one tested is the one used; with no worker there is no
    // run to wake.
    if (CFenloThread* worker = WorkerThread.load()) worker->WakeRun();
}

void RunStepper::ReportFailedMove(const char* caption) const {
    if (m_failedResult == 0 || m_stoppedByUser || m_worker.ExitRequest) return;
    const std::string text = m_failedPlace + ": the move failed.\n\n" + MoveErrorText(m_failedResult).text +
                             "\n\nThe run stopped there; nothing was triggered at that place.";
    ::MessageBox(::GetParent(m_page.window), text.c_str(), caption, MB_OK | MB_ICONERROR);
}
