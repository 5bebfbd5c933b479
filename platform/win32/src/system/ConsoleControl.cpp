// Console control handlers over the host's signals.
#include <array>
#include <atomic>
#include <csignal>

#include "win32/Errors.h"
#include "win32/Processes.h"

namespace {

constexpr std::size_t kMostHandlers = 8;
// A null slot is free. Atomics let OnSignal read the slots without a lock, which a signal handler
// could deadlock on.
std::array<std::atomic<PHANDLER_ROUTINE>, kMostHandlers> g_handlers{};
std::atomic<bool> g_installed{false};

struct SignalEvent {
    int signal;
    DWORD event;
};
constexpr SignalEvent kEvents[] = {{SIGINT, CTRL_C_EVENT}, {SIGHUP, CTRL_CLOSE_EVENT}, {SIGTERM, CTRL_SHUTDOWN_EVENT}};

// Asks the handlers from the highest slot down until one returns TRUE. They run inside the signal
// handler, on the interrupted thread.
void OnSignal(int signal) {
    DWORD event = CTRL_C_EVENT;
    for (const SignalEvent& e : kEvents)
        if (e.signal == signal) event = e.event;
    for (std::size_t i = kMostHandlers; i-- > 0;)
        if (const PHANDLER_ROUTINE handler = g_handlers[i].load(); handler && handler(event)) return;
    // No handler took it, so the default action is restored. The raised signal stays blocked until
    // this function returns, and then ends the process.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add) {
    if (!handler) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!add) {
        for (std::size_t i = kMostHandlers; i-- > 0;) {
            PHANDLER_ROUTINE expected = handler;
            // Clears one slot per call, so a handler added twice must be removed twice.
            if (g_handlers[i].compare_exchange_strong(expected, nullptr)) return TRUE;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (auto& slot : g_handlers) {
        PHANDLER_ROUTINE expected = nullptr;
        if (!slot.compare_exchange_strong(expected, handler)) continue;
        // Only the first registration installs the signal actions. They stay after removals, when
        // OnSignal finds no handler and falls back to the default.
        if (!g_installed.exchange(true)) {
            struct sigaction action {};
            action.sa_handler = &OnSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            for (const SignalEvent& e : kEvents) sigaction(e.signal, &action, nullptr);
        }
        return TRUE;
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
}
