#include "Link.h"

#include <algorithm>
#include <utility>

#include "LibraryErrors.h"
#include "fenlo/Bench.h"
#include "win32/Clock.h"
#include "win32/SerialPorts.h"

namespace fenlo::dll {

namespace {

// Windows opens COM1 to COM9 by their bare names; from COM10 on only the device
// path "\\.\COM10" names the port.
bool OpensAsNamed(std::string_view port) { return win32::SerialPortNumber(port) < 10 || port.starts_with("\\\\.\\"); }

}  // namespace

std::shared_ptr<sim::Controller> Link::Current() const {
    std::lock_guard lock(controller_mutex_);
    return controller_;
}

int Link::Connect(int type, std::string_view port, int baud) {
    std::lock_guard line(line_);
    {
        std::lock_guard lock(controller_mutex_);
        controller_.reset();
    }
    port_.reset();
    library_error_ = 0;
    if (type != static_cast<int>(sim::LinkType::Normal) && type != static_cast<int>(sim::LinkType::BootLoader))
        return kNotSupported;
    if (!win32::SerialPortExists(port) || !OpensAsNamed(port)) return kPortNotFound;
    // Another program has the port open: it does not open here.
    port_ = win32::SerialPortHold::Take(win32::SerialPortNumber(port));
    if (!port_) return kPortNotFound;
    auto controller = sim::Bench::Instance().At(win32::SerialPortNumber(port));
    if (!controller || !controller->Answers(static_cast<sim::LinkType>(type), baud)) {
        port_.reset();
        return kNoController;
    }
    controller->FlushReplies();  // opening the port drops what waited on the line
    std::lock_guard lock(controller_mutex_);
    controller_ = std::move(controller);
    return kOk;
}

void Link::Disconnect() {
    std::lock_guard line(line_);
    {
        std::lock_guard lock(controller_mutex_);
        controller_.reset();
    }
    port_.reset();
}

int Link::Call(const std::function<int(sim::Controller&)>& f) {
    std::lock_guard line(line_);
    start_epoch_ = abort_epoch_.load();
    const auto controller = Current();
    int result = kNotConnected;
    if (controller && controller->Fault() == sim::LineFault::Unplugged) {
        result = kPortNotFound;
    } else if (controller) {
        std::lock_guard exchange(controller->ExchangeMutex());
        controller->NoteLibraryCall();
        if (controller->Hung()) win32::WaitUntil(win32::kForever, [&] { return !controller->Hung(); });
        result = f(*controller);
    }
    if (result >= kInvalidHandle) library_error_ = result;
    call_epoch_ = abort_epoch_.load();  // a call that returns takes the flag down
    return result;
}

int Link::ReadLine(sim::Controller& controller, int timeout_ms, std::string& line) {
    const std::int64_t deadline = win32::NowMicros() + std::max(timeout_ms, 0) * std::int64_t{1000};
    for (;;) {
        // Every reply due by the time looked is taken, so time that passed on another
        // thread meanwhile never turns a reply that came in time into a time-out.
        const std::int64_t looked = win32::NowMicros();
        if (auto reply = controller.TakeReply()) {
            line = std::move(*reply);
            return kOk;
        }
        if (AbortedDuringCall()) return kAborted;
        if (looked >= deadline) return kTimeout;
        const std::int64_t now = win32::NowMicros();
        if (const std::int64_t due = controller.ReplyDueTime(); due < deadline && win32::IsVirtualTime()) {
            // A reply on its way comes for sure: its time passes without blocking.
            win32::SleepMicros(due - now);
            continue;
        }
        const std::int64_t next = controller.NextEventTime();
        if (next >= deadline && win32::IsVirtualTime()) {
            // Nothing will come in time: the time-out passes without blocking.
            win32::SleepMicros(deadline - now);
            continue;
        }
        win32::WaitUntil(std::min(next, deadline), [&] { return AbortedDuringCall() || controller.HasReply(); });
    }
}

int Link::WaitIdle(sim::Controller& controller, unsigned mask) {
    // A motion has just started: whoever waits for the axes to move looks again.
    win32::WakeWaiters();
    while (!controller.Idle(mask)) {
        if (AbortedDuringCall()) return kAborted;
        win32::WaitUntil(controller.EndTime(mask), [&] { return AbortedDuringCall() || controller.Idle(mask); });
    }
    return AbortedDuringCall() ? kAborted : kOk;
}

int Link::GetError(int* controller_code) {
    std::lock_guard line(line_);
    call_epoch_ = abort_epoch_.load();  // it waits for nothing: the flag goes down with it
    const auto controller = Current();
    // A controller the library cannot ask leaves the code as the caller set it.
    if (!controller) return kNotConnected;
    if (controller->Fault() == sim::LineFault::Unplugged) return kPortNotFound;
    if (controller->Silent()) return kTimeout;
    if (const int failure = controller->GetErrorFailure()) return failure;
    const int code = controller->TakeError();
    if (controller_code) *controller_code = code;
    return std::exchange(library_error_, 0);
}

void Link::SetAbortFlag() {
    abort_epoch_.fetch_add(1);
    win32::WakeWaiters();
}

int Link::StopAxes() {
    const auto controller = Current();
    if (!controller) return kNotConnected;
    if (controller->Fault() == sim::LineFault::Unplugged) return kPortNotFound;
    controller->StopAll();
    win32::WakeWaiters();
    return kOk;
}

}  // namespace fenlo::dll
