#pragma once
// One controller handle's connection: the serial line to the simulated
// controller on a port.
//
// Exchanges are serialised as on one serial line: Call holds the line, and the
// controller's exchange lock, for the whole exchange, waits included; links of
// several handles to one controller take turns. SetAbortFlag and StopAxes take no part in that
// lock, so they act at once and end a blocking call in another thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "fenlo/Controller.h"
#include "win32/SerialPorts.h"

namespace fenlo::dll {

class Link {
public:
    int Connect(int type, std::string_view port, int baud);
    void Disconnect();

    // Runs f on the connected controller with the line held; kNotConnected
    // without a controller. A library code that f returns is kept for GetError.
    int Call(const std::function<int(sim::Controller&)>& f);

    // For use inside Call: the next reply line within timeout_ms (kTimeout,
    // kAborted), and the end of the axes' moves (kAborted).
    int ReadLine(sim::Controller& controller, int timeout_ms, std::string& line);
    int WaitIdle(sim::Controller& controller, unsigned mask);
    // For use inside Call. The abort flag goes up with SetAbortFlag and down when a
    // call returns. A wait inside a call (a reply, the axes' stop) ends when the flag
    // goes up while the call runs: one raised before the call began was for what ran
    // before it, and a call made after a stop runs as asked. A call that starts a
    // motion and waits for its end gives up before it moves while the flag is up: the
    // stop may have come between its caller's last look and the call.
    bool AbortedDuringCall() const { return abort_epoch_.load() != start_epoch_; }
    bool AbortUp() const { return abort_epoch_.load() != call_epoch_; }

    // The library's last failure and the controller's last error, both cleared.
    // When the controller cannot be asked (no link, the port gone, no reply, or the
    // failure a test sets) that failure instead, and the code is not written.
    int GetError(int* controller_code);

    void SetAbortFlag();
    int StopAxes();

private:
    std::shared_ptr<sim::Controller> Current() const;

    std::mutex line_;                      // the serial line: held for a whole exchange
    std::uint64_t call_epoch_ = 0;         // guarded by line_: abort epoch when the last call returned
    std::uint64_t start_epoch_ = 0;        // guarded by line_: abort epoch when the running call began
    int library_error_ = 0;                // guarded by line_
    mutable std::mutex controller_mutex_;  // guards controller_
    std::shared_ptr<sim::Controller> controller_;
    std::optional<win32::SerialPortHold> port_;  // guarded by line_: the port open while connected
    std::atomic<std::uint64_t> abort_epoch_{0};
};

}  // namespace fenlo::dll
