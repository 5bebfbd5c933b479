#pragma once
// Ending a message-loop thread for good from the UI thread. The worker talks to the
// UI thread with sent messages (texts into controls, check-box reads), so a plain
// wait for it could deadlock: the wait here serves the messages sent to the waiting
// thread meanwhile.

#include "mfc/Afx.h"

#include <memory>

class CControllerLink;

inline constexpr DWORD kWorkerEndTimeoutMs = 5000;

// Posts WM_QUIT to the thread, tells the controller library to give up a waiting
// call (when a link exists) and waits, serving sent messages, until the thread has
// ended or timeoutMs has passed. True when it ended; only then may its object be
// deleted.
[[nodiscard]] bool JoinWorkerThread(CWinThread& worker, DWORD timeoutMs);

// Keeps a worker that did not end, and the link it may still be calling, alive and
// untouched until the process ends: never disconnected, never unloaded.
void LeaveToTheProcess(std::unique_ptr<CControllerLink> link, std::unique_ptr<CWinThread> worker);
