#pragma once
// How a thread waits for the controller link while another thread holds it.
//
// The window thread must never stop answering STOP, and the worker may hold the
// link for a whole calibration step (up to 40 s). So while the window thread
// waits, it handles at once what STOP needs: Esc's hot key, the input of the STOP
// button (WindowRole::Stop) and painting; every other message it keeps, in order,
// for after the wait. Other threads only serve the messages sent to them.

#include "win32/Types.h"

enum class LinkWaitResult {
    Taken,      // held now
    Abandoned,  // held now; the thread that held it ended inside its sequence
    Failed,     // not held: the wait itself failed (no such mutex)
};

// Takes the mutex, waiting as above.
[[nodiscard]] LinkWaitResult WaitForLink(HANDLE mutex);
