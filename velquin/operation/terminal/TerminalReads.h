#pragma once
// The Command Terminal page's commands to the worker.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT TM_READ_SERVICE_INFO = 0x8014;  // 0; 0
inline constexpr UINT TM_READ_REPLIES = 0x8015;       // time-out in ms (50); 0
inline constexpr UINT TM_TERMINAL_COMMAND = 0x8071;   // reply time-out ms; the one command, with its CR
inline constexpr UINT UM_TERMINAL_DONE = 0x8057;      // Terminal page: 1 answered, 0 not; 0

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
