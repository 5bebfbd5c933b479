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
    // For use inside Call: whether the abort flag is up for this call. The flag
    // stays up from SetAbortFlag until a call returns, so it also ends a call that
    // starts after it; a call that would wait gives up before it sends anything.
    bool Aborted() const { return abort_epoch_.load() != call_epoch_; }

    // The library's last failure and the controller's last error, both cleared;
    // the controller's GetError failure instead while a test sets one.
    int GetError(int* controller_code);

    void SetAbortFlag();
    int StopAxes();

private:
    std::shared_ptr<sim::Controller> Current() const;

    std::mutex line_;                      // the serial line: held for a whole exchange
    std::uint64_t call_epoch_ = 0;         // guarded by line_: abort epoch when the last call returned
    int library_error_ = 0;                // guarded by line_
    mutable std::mutex controller_mutex_;  // guards controller_
    std::shared_ptr<sim::Controller> controller_;
    std::optional<win32::SerialPortHold> port_;  // guarded by line_: the port open while connected
    std::atomic<std::uint64_t> abort_epoch_{0};
};

}  // namespace fenlo::dll
