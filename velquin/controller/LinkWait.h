#pragma once
// How a thread waits for the controller link while another thread holds it, and
// how the window thread lets time pass outside its message loop.
//
// The window thread must never stop answering the user, and the worker may hold
// the link for a whole calibration step (up to 40 s) or hang in a library call.
// So while the window thread waits, it reads the display (win32::DisplayInputWindow)
// and handles at once what STOP and Close need: Esc's hot key, the input of the
// STOP and Close buttons (WindowRole::Stop, WindowRole::Close), Alt+F4, the close
// box and painting. Every other message it keeps, in order, for after the wait;
// when a STOP was handled meanwhile, the kept keys and clicks are dropped, as
// they were asked for before STOP. Once Close has ended the main window, every
// wait gives up at once. Other threads only serve the messages sent to them.

#include <atomic>
#include <cstdint>
#include <functional>

#include "win32/Types.h"

enum class LinkWaitResult {
    Taken,      // held now
    Abandoned,  // held now; the thread that held it ended inside its sequence
    Failed,     // not held: the wait itself failed (no such mutex), or the program closes
};

// Takes the mutex, waiting as above; stopCount counts the STOPs sent (StopAxes).
[[nodiscard]] LinkWaitResult WaitForLink(HANDLE mutex, const std::atomic<std::uint64_t>& stopCount);

// Tests: hook runs on the window thread as one of its waits ends, before what the
// wait kept goes back to the queue; null for none.
void SetWaitEndHook(void (*hook)());

// Close has ended the main window: nothing the window thread waits for matters now.
[[nodiscard]] bool ProgramClosing();

// Whether this thread is the window thread, the one that owns the STOP button.
[[nodiscard]] bool OnWindowThread();

// On the window thread: waits for event (set when a call it handed to another thread
// returned) as WaitForLink waits for the link. False when Close ended the wait first.
[[nodiscard]] bool AwaitAnswering(HANDLE event, const std::atomic<std::uint64_t>& stopCount);

// On the window thread: waits until done() holds or timeoutMs has passed, answering
// the user as above; a STOP handled meanwhile does not end it. Elsewhere it serves
// only the messages sent to the thread. done() runs under the clock's waiters' lock
// (win32::WaitUntil): it only reads flags, and whoever changes them wakes the
// waiters. True when done() held; false at the bound or once Close came.
[[nodiscard]] bool WaitAnsweringUntil(const std::function<bool()>& done, DWORD timeoutMs,
                                      const std::atomic<std::uint64_t>& stopCount);

// On the window thread: lets ms pass answering the user as above (elsewhere a
// plain Sleep). False when STOP or Close came meanwhile: what was to follow the
// pause was asked for before it.
[[nodiscard]] bool PauseAnswering(DWORD ms, const std::atomic<std::uint64_t>& stopCount);
