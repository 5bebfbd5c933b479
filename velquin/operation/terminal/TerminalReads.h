#pragma once
// The Command Terminal page's commands to the worker.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// TM_TERMINAL_COMMAND: the one command of the lines (with its CR), wParam the reply
// time-out in ms; the reply into the page's protocol, UM_TERMINAL_DONE after.
void RunTerminalCommand(CFenloThread& worker, WPARAM timeoutMs, LPARAM lines);
// TM_READ_SERVICE_INFO: the controller's service report into the protocol.
void ReadServiceInfo(CFenloThread& worker, WPARAM, LPARAM);
// TM_READ_REPLIES: a reply that came after its command's time-out (wParam the wait
// in ms) into the protocol.
void ReadTerminalReplies(CFenloThread& worker, WPARAM timeoutMs, LPARAM);

inline constexpr WorkerCommand TerminalWorkerCommands[] = {
    {TM_READ_SERVICE_INFO, ReadServiceInfo},
    {TM_READ_REPLIES, ReadTerminalReplies},
    {TM_TERMINAL_COMMAND, RunTerminalCommand},
};
