#pragma once
// Sending, posting and retrieving messages; each thread's message queue.
//
// Rules, as in Win32:
// - Every thread has a queue: threads made by CreateThread from their start, any
//   other thread from its first call into the layer.
// - A window belongs to the thread that created it. SendMessage to a window of
//   another thread blocks until that thread takes the message; the owner takes sent
//   messages whenever it pumps or waits in the layer (GetMessage, PeekMessage,
//   WaitMessage, MsgWaitForMultipleObjects, Sleep, modal loops, message boxes, and
//   while its own SendMessage waits). A sender whose target is destroyed or whose
//   target thread ends gets 0 and never hangs.
// - Retrieval order: sent messages (handled, never returned), posted messages in
//   FIFO order, WM_QUIT, WM_PAINT, WM_TIMER.

#include <functional>
#include <vector>

#include "win32/Messages.h"

// PeekMessage flags
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Queue status bits (GetQueueStatus, MsgWaitForMultipleObjects)
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_ALLPOSTMESSAGE 0x0100
#define QS_RAWINPUT 0x0400
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY | QS_RAWINPUT)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)

// SendMessageTimeout flags
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
#define SMTO_NOTIMEOUTIFNOTHUNG 0x0008
#define SMTO_ERRORONEXIT 0x0020

// InSendMessageEx results
#define ISMEX_NOSEND 0x00000000
#define ISMEX_SEND 0x00000001
#define ISMEX_NOTIFY 0x00000002
#define ISMEX_CALLBACK 0x00000004
#define ISMEX_REPLIED 0x00000008

#define HWND_BROADCAST (reinterpret_cast<HWND>(0xffff))

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Like SendMessage, but gives up after timeoutMs (0 and sets ERROR_TIMEOUT).
LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           DWORD_PTR* result);
// Same thread: a SendMessage. Other thread: queued as sent, no wait.
BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);  // hwnd 0 = thread message
BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// 0 on WM_QUIT, -1 on a bad window handle, else non-zero. hwnd (HWND)-1: thread messages only.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL WaitMessage();                     // blocks until something new is in the queue
BOOL TranslateMessage(const MSG* msg);  // WM_KEYDOWN of a printable key posts WM_CHAR
LRESULT DispatchMessage(const MSG* msg);
DWORD GetQueueStatus(UINT flags);  // HIWORD: what is there now
BOOL InSendMessage();              // handling a message sent from another thread?
DWORD InSendMessageEx(LPVOID reserved);
BOOL ReplyMessage(LRESULT result);  // the sender resumes now with result
DWORD GetMessageTime();
DWORD GetMessagePos();
LPARAM GetMessageExtraInfo();

namespace win32 {

// A per-thread hook that the layer's own message loops (modal dialogs, message boxes,
// the test driver's Pump) call for every retrieved message before IsDialogMessage,
// TranslateMessage and DispatchMessage; returning true swallows the message. The MFC
// layer routes PreTranslateMessage through it. Returns the previous filter.
using MessageFilter = std::function<bool(MSG&)>;
MessageFilter SetMessageFilter(MessageFilter filter);

// While a dialog of the system's own (a message box, a file or folder chooser) runs
// its loop on this thread, the program's filter is set aside: Windows' loops for them
// never call the program's PreTranslateMessage, so its key handling cannot take keys
// typed into the dialog's fields.
class SystemLoopScope {
public:
    SystemLoopScope() : saved_(SetMessageFilter({})) {}
    ~SystemLoopScope() { SetMessageFilter(std::move(saved_)); }
    SystemLoopScope(const SystemLoopScope&) = delete;
    SystemLoopScope& operator=(const SystemLoopScope&) = delete;

private:
    MessageFilter saved_;
};

// Processes one retrieved message as the layer's loops do: filter, IsDialogMessage for
// the dialog it belongs to (if any), TranslateMessage, DispatchMessage.
void ProcessMessage(MSG& msg);

// Puts messages this thread took from its queue back in front of it, oldest first,
// as if never taken: ahead of whatever other threads posted meanwhile. For a loop
// that takes messages only to look at them, keeping their order with what comes
// later. WM_QUIT is not a queued message: post it again with PostQuitMessage.
void PutBackMessages(const std::vector<MSG>& messages);

}  // namespace win32
