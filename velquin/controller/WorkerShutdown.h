#pragma once
// Ending a message-loop thread for good from the UI thread. The worker talks to the
// UI thread with sent messages (texts into controls, check-box reads), so a plain
// wait for it could deadlock: the wait here serves the messages sent to the waiting
// thread meanwhile.

#include "mfc/Afx.h"

#include <memory>

class CControllerLink;

// How long Close may take from the click to the program's end, waits for a call
// that hangs included; the worker's join takes at most kWorkerEndTimeoutMs of it.
// The abort flag ends a waiting call at once, so a worker that is not out by then
// is in a call that ignores it.
inline constexpr DWORD kCloseBoundMs = 2000;
inline constexpr DWORD kWorkerEndTimeoutMs = 1000;

// Posts WM_QUIT to the thread, tells the controller library to give up a waiting
// call (when a link exists) and waits, serving sent messages and painting (a window
// hidden meanwhile leaves the screen), until the thread has ended or timeoutMs has
// passed. True when it ended; only then may its object be deleted.
[[nodiscard]] bool JoinWorkerThread(CWinThread& worker, DWORD timeoutMs);

// Keeps a worker that did not end, and the link it may still be calling, alive and
// untouched until the process ends: never disconnected, never unloaded.
void LeaveToTheProcess(std::unique_ptr<CControllerLink> link, std::unique_ptr<CWinThread> worker);
