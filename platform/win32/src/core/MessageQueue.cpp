// Sending, posting and retrieving messages.
#include "win32/MessageQueue.h"

#include <algorithm>

#include "Core.h"
#include "win32/Clock.h"
#include "win32/Dialogs.h"
#include "win32/Errors.h"
#include "win32/Input.h"
#include "win32/Paint.h"
#include "win32/Timers.h"

namespace win32::core {
namespace {

// Messages from other threads that this thread is handling now, innermost last.
thread_local std::vector<std::shared_ptr<SentMessage>> t_handlingSent;
// Copied by GetMessage and PeekMessage after each successful retrieval, also when a peek leaves
// the message queued. GetMessageTime and GetMessagePos read it, and both return 0 before the first
// retrieval.
thread_local MSG t_lastMessage{};
// Belongs to one thread, so a filter set here does not affect messages processed by another.
thread_local win32::MessageFilter t_filter;

bool InRange(UINT message, const MessageFilterRange& range) {
    // Only a pair of zeros means "no filter". A range of 0 to 5 is an ordinary one, and a minimum
    // above the maximum matches nothing.
    if (range.min == 0 && range.max == 0) return true;
    return message >= range.min && message <= range.max;
}

// Must be called with the core mutex held.
bool WindowMatchesLocked(HWND hwnd, const MessageFilterRange& range) {
    if (!range.hwnd) return true;
    // The handle -1 asks for messages without a window, such as those queued by PostThreadMessage.
    if (range.hwnd == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;
    return hwnd == range.hwnd || IsDescendantLocked(range.hwnd, hwnd);
}

bool MatchesLocked(const MSG& msg, const MessageFilterRange& range) {
    return InRange(msg.message, range) && WindowMatchesLocked(msg.hwnd, range);
}

// Must be called with the core mutex held. The due timer with the earliest deadline.
Timer* DueTimerLocked(ThreadQueue& q, std::int64_t now, const MessageFilterRange& range) {
    if (!InRange(WM_TIMER, range)) return nullptr;
    Timer* best = nullptr;
    // The comparison is strict, so of two timers with the same deadline the one earlier in the
    // list wins.
    for (Timer& t : q.timers)
        if (t.due_us <= now && WindowMatchesLocked(t.hwnd, range) && (!best || t.due_us < best->due_us)) best = &t;
    return best;
}

// Must be called with the core mutex held. Drops windows that are gone or valid again.
HWND PaintWindowLocked(ThreadQueue& q, const MessageFilterRange& range) {
    std::erase_if(q.invalid, [](HWND h) {
        const WindowObject* w = FindLocked(h);
        return !w || !w->updatePending;
    });
    if (!InRange(WM_PAINT, range)) return nullptr;
    for (HWND h : q.invalid)
        if (WindowMatchesLocked(h, range)) return h;
    return nullptr;
}

// Must be called with the core mutex held. The damage watcher, when a top-level
// window left the screen since it last painted: it comes before everything queued.
HWND LeftScreenWatcherLocked(ThreadQueue& q, const MessageFilterRange& range) {
    if (!q.topLevelLeft) return nullptr;
    const WindowObject* watcher = FindLocked(q.damageWatcher);
    // With no watcher, or nothing left for it to paint, the flag has served its purpose and is
    // cleared.
    if (!watcher || !watcher->updatePending) {
        q.topLevelLeft = false;
        return nullptr;
    }
    // When only the filter stands in the way, the flag stays set and a later retrieval with a
    // wider range can still deliver the paint.
    return InRange(WM_PAINT, range) && WindowMatchesLocked(q.damageWatcher, range) ? q.damageWatcher : nullptr;
}

// Stamps the time and the cursor position at the moment of posting. The paint, timer and quit
// messages built in Retrieve carry an empty position instead.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m{hwnd, message, wParam, lParam, GetTickCount(), {}};
    GetCursorPos(&m.pt);
    return m;
}

// Takes the next message through range: posted, WM_QUIT, WM_PAINT, WM_TIMER.
bool Retrieve(MSG* out, const MessageFilterRange& range, bool remove) {
    // Comes before the mutex is taken, because serving locks it itself and runs window procedures.
    // Even a peek that finds nothing therefore handles the messages sent from other threads.
    ServeSentMessages();
    const DWORD me = CurrentThread();
    std::lock_guard lock(TheCore().mutex);
    ThreadQueue* q = QueueLocked(me);
    if (!q) return false;
    if (HWND h = LeftScreenWatcherLocked(*q, range)) {
        // Clearing the flag lets the watcher jump the queue once per departure. Its further paints
        // wait their turn behind posted messages.
        if (remove) q->topLevelLeft = false;
        *out = MSG{h, WM_PAINT, 0, 0, GetTickCount(), {}};
        return true;
    }
    // Takes the oldest match. Messages that the range rejects are skipped and keep their places.
    for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
        if (!MatchesLocked(*it, range)) continue;
        *out = *it;
        if (remove) q->posted.erase(it);
        return true;
    }
    // Reached only when no posted message matches, so matching messages posted before or after
    // PostQuitMessage are still handled first.
    if (q->quit) {  // always retrieved, whatever the filter
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q->quitCode), 0, GetTickCount(), {}};
        if (remove) q->quit = false;
        return true;
    }
    if (HWND h = PaintWindowLocked(*q, range)) {
        *out = MSG{h, WM_PAINT, 0, 0, GetTickCount(), {}};
        return true;  // stays until the window is validated
    }
    const std::int64_t now = NowMicros();
    if (Timer* t = DueTimerLocked(*q, now, range)) {
        *out = MSG{t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), GetTickCount(), {}};
        // The next deadline counts from now, not from the missed one: a 10 ms timer that is 35 ms
        // late fires once and is next due 10 ms from now. A peek without removal leaves the timer
        // due.
        if (remove) t->due_us = now + t->interval_us;  // one that fell behind fires once
        return true;
    }
    return false;
}

// The handling of one message sent from another thread. Its end answers the
// sender, also when it ends by unwinding: a handler that ends its thread
// (ExitThread) must not leave the sender waiting for ever. The answer is then 0.
class SentMessageHandling {
public:
    // Pushes onto a stack because a handler can itself serve another sent message. InSendMessageEx
    // and ReplyMessage look at the innermost entry.
    explicit SentMessageHandling(std::shared_ptr<SentMessage> sm) : sm_(std::move(sm)) {
        t_handlingSent.push_back(sm_);
    }
    ~SentMessageHandling() {
        t_handlingSent.pop_back();
        {
            std::lock_guard lock(TheCore().mutex);
            // If ReplyMessage has already answered, that answer stands and the handler's return
            // value is dropped.
            if (!sm_->done) {
                sm_->result = result;
                sm_->done = true;
            }
        }
        // The waiting sender's condition locks the core mutex, so the wake-up comes after the
        // inner scope has released it.
        WakeWaiters();
    }
    SentMessageHandling(const SentMessageHandling&) = delete;
    SentMessageHandling& operator=(const SentMessageHandling&) = delete;

    LRESULT result = 0;

private:
    std::shared_ptr<SentMessage> sm_;
};

// How a sent message ended, and the target's answer.
enum class Sending { Answered, NoWindow, TimedOut };
struct SendResult {
    Sending outcome = Sending::NoWindow;
    LRESULT value = 0;  // the answer; 0 unless Answered
};

// Sends to a window of another thread and waits, serving our own incoming sent
// messages meanwhile.
SendResult SendToThread(DWORD target, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, std::int64_t deadline_us) {
    // Shared by both threads: a sender that times out can return while the target is still
    // handling the message.
    auto sm = std::make_shared<SentMessage>();
    sm->hwnd = hwnd;
    sm->msg = msg;
    sm->wParam = wParam;
    sm->lParam = lParam;
    {
        std::lock_guard lock(TheCore().mutex);
        ThreadQueue* q = QueueLocked(target);
        if (!q) return {};
        q->sent.push_back(sm);
    }
    win32::WakeWaiters();
    const DWORD me = CurrentThread();
    for (;;) {
        // The wait also ends when a message is sent to this thread. If two threads send to each
        // other, each must serve the other's message, or both would wait for ever.
        const bool inTime = WaitUntil(deadline_us, [&] {
            std::lock_guard lock(TheCore().mutex);
            const ThreadQueue* mine = QueueLocked(me);
            return sm->done || (mine && !mine->sent.empty());
        });
        {
            std::lock_guard lock(TheCore().mutex);
            // Checked before the time-out, so an answer that arrives just at the deadline still
            // counts.
            if (sm->done) return {Sending::Answered, sm->result};
            if (!inTime) {
                // Not taken yet: withdraw it. Being handled: the answer goes nowhere.
                if (ThreadQueue* q = QueueLocked(target)) std::erase(q->sent, sm);
                // From here on InSendMessageEx in the handler reports ISMEX_NOTIFY instead of
                // ISMEX_SEND.
                sm->replyWanted = false;
                return {Sending::TimedOut};
            }
        }
        ServeSentMessages();
    }
}

SendResult Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, std::int64_t deadline_us) {
    // Nearly all messages go to the thread's own windows.
    if (const WindowObject* own = CallersWindow(hwnd)) {
        const WNDPROC proc = own->proc.load(std::memory_order_acquire);
        return {Sending::Answered, proc ? proc(hwnd, msg, wParam, lParam) : 0};
    }
    const DeliveryTarget target = TargetOf(hwnd);
    if (!target.keep) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return {};
    }
    return SendToThread(target.thread, hwnd, msg, wParam, lParam, deadline_us);
}

// The layer's dialog for a message: the top-level dialog that hwnd lies in.
HWND DialogOf(HWND hwnd) {
    // Climbs to the topmost parent and tests only that one. A dialog that is a child of an
    // ordinary top-level window therefore gives null.
    const LockedWindow found(hwnd);
    const WindowObject* w = found.get();
    while (w && w->parent) w = FindLocked(w->parent);
    return w && w->Rare().isDialog ? w->handle : nullptr;
}

// Returns 0 when the key has no character, and TranslateMessage then posts nothing.
char CharForKey(UINT vk, bool shift, bool control) {
    if (vk >= 'A' && vk <= 'Z') {
        // Control with a letter gives its place in the alphabet: Ctrl+A is 1, Ctrl+Z is 26.
        if (control) return static_cast<char>(vk - 'A' + 1);
        // The low bit of the key state is the Caps Lock toggle. Shift and Caps Lock cancel each
        // other: with both on, the A key gives 'a'.
        const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        return static_cast<char>((shift != caps) ? vk : vk - 'A' + 'a');
    }
    if (control) return 0;
    // The string is indexed by the digit, so Shift+2 picks the entry at index 2, '@'.
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + vk - VK_NUMPAD0);
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\r';
        case VK_BACK: return '\b';
        case VK_TAB: return '\t';
        case VK_ESCAPE: return 0x1B;
        case VK_MULTIPLY: return '*';
        case VK_ADD: return '+';
        case VK_SUBTRACT: return '-';
        case VK_DECIMAL: return '.';
        case VK_DIVIDE: return '/';
        case VK_OEM_1: return shift ? ':' : ';';
        case VK_OEM_PLUS: return shift ? '+' : '=';
        case VK_OEM_COMMA: return shift ? '<' : ',';
        case VK_OEM_MINUS: return shift ? '_' : '-';
        case VK_OEM_PERIOD: return shift ? '>' : '.';
        case VK_OEM_2: return shift ? '?' : '/';
        case VK_OEM_3: return shift ? '~' : '`';
        default: return 0;
    }
}

}  // namespace

// Takes one message at a time under the mutex and delivers it with the mutex released. The message
// leaves the queue before delivery, so a handler that comes back here through its own send or peek
// goes on with the rest and does not handle the same message twice.
void ServeSentMessages() {
    const DWORD me = CurrentThread();
    for (;;) {
        std::shared_ptr<SentMessage> sm;
        {
            std::lock_guard lock(TheCore().mutex);
            ThreadQueue* q = QueueLocked(me);
            if (!q || q->sent.empty()) return;
            sm = q->sent.front();
            q->sent.pop_front();
        }
        SentMessageHandling handling(sm);
        // The value goes through the handling object, whose destructor publishes it to the sender
        // at the end of each round.
        handling.result = Deliver(sm->hwnd, sm->msg, sm->wParam, sm->lParam);
    }
}

// With next set, the message goes ahead of everything already posted. The result is false only
// when the thread has no queue.
bool PostToThread(DWORD threadId, const MSG& msg, bool next) {
    {
        std::lock_guard lock(TheCore().mutex);
        ThreadQueue* q = QueueLocked(threadId);
        if (!q) return false;
        if (next)
            q->posted.push_front(msg);
        else
            q->posted.push_back(msg);
    }
    win32::WakeWaiters();
    return true;
}

bool PostCharacter(HWND hwnd, UINT msg, char c, LPARAM lParam) {
    DWORD target = 0;
    {
        const LockedWindow w(hwnd);
        if (!w) return false;
        target = w->thread;
    }
    // Placed at the front so the character is retrieved before keys that were already queued. The
    // cast to unsigned char keeps a code such as 0xE9 at 233 where char is signed, instead of
    // extending its sign through WPARAM.
    return PostToThread(target, MakeMessage(hwnd, msg, static_cast<unsigned char>(c), lParam), true);
}

bool HasInputLocked(const ThreadQueue& q, std::int64_t now_us, const MessageFilterRange& range) {
    // These two ignore the range because Retrieve does as well: it serves sent messages first and
    // returns WM_QUIT under any filter.
    if (!q.sent.empty() || q.quit) return true;
    for (const MSG& m : q.posted)
        if (MatchesLocked(m, range)) return true;
    if (InRange(WM_PAINT, range))
        for (HWND h : q.invalid) {
            // The queue is const here, so stale entries cannot be pruned as PaintWindowLocked
            // does. They are skipped instead.
            const WindowObject* w = FindLocked(h);
            if (w && w->updatePending && WindowMatchesLocked(h, range)) return true;
        }
    if (InRange(WM_TIMER, range))
        for (const Timer& t : q.timers)
            if (t.due_us <= now_us && WindowMatchesLocked(t.hwnd, range)) return true;
    return false;
}

DWORD QueueStatusLocked(const ThreadQueue& q, std::int64_t now_us) {
    DWORD bits = 0;
    if (!q.sent.empty()) bits |= QS_SENDMESSAGE;
    if (!q.posted.empty() || q.quit) bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    if (HasInputLocked(q, now_us, {nullptr, WM_PAINT, WM_PAINT})) bits |= QS_PAINT;
    if (HasInputLocked(q, now_us, {nullptr, WM_TIMER, WM_TIMER})) bits |= QS_TIMER;
    return bits;
}

// Without timers the result is kForever, which puts no limit on the caller's wait.
std::int64_t NextTimerDueLocked(const ThreadQueue& q) {
    std::int64_t due = kForever;
    for (const Timer& t : q.timers) due = std::min(due, t.due_us);
    return due;
}

std::int64_t NextTimerDue() {
    const DWORD me = CurrentThread();
    std::lock_guard lock(TheCore().mutex);
    const ThreadQueue* q = QueueLocked(me);
    return q ? NextTimerDueLocked(*q) : kForever;
}

// Returns on input, on a true ready, at the deadline or when a timer falls due, and does not say
// which. Callers must look again, as the loops in GetMessage and RunModalLoop do.
void WaitForInput(std::int64_t deadline_us, const std::function<bool()>& ready, const MessageFilterRange& range) {
    const DWORD me = CurrentThread();
    std::int64_t due = kForever;
    {
        std::lock_guard lock(TheCore().mutex);
        const ThreadQueue* q = QueueLocked(me);
        if (!q) return;
        due = NextTimerDueLocked(*q);
    }
    // A timer falling due wakes nobody by itself, so the earliest due time caps the wait.
    WaitUntil(std::min(deadline_us, due), [&] {
        // Called before the mutex is locked, so the condition may look up windows or lock the core
        // itself.
        if (ready && ready()) return true;
        std::lock_guard lock(TheCore().mutex);
        const ThreadQueue* q = QueueLocked(me);
        return !q || HasInputLocked(*q, NowMicros(), range);
    });
}

}  // namespace win32::core

using namespace win32::core;

// A failed send also returns 0, the same as a window that answered 0. SendMessageTimeout tells the
// two apart.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Send(hwnd, msg, wParam, lParam, win32::kForever).value;
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT /*flags*/, UINT timeoutMs,
                           DWORD_PTR* result) {
    const SendResult sent =
        Send(hwnd, msg, wParam, lParam, win32::NowMicros() + static_cast<std::int64_t>(timeoutMs) * 1000);
    // Written on failure too, where the value is 0.
    if (result) *result = static_cast<DWORD_PTR>(sent.value);
    if (sent.outcome == Sending::Answered) return 1;
    // A window destroyed during the wait is no time-out either.
    if (sent.outcome == Sending::TimedOut && IsWindow(hwnd)) SetLastError(ERROR_TIMEOUT);
    return 0;
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DWORD target = 0;
    {
        const LockedWindow w(hwnd, IfGone::SetError);
        if (!w) return FALSE;
        target = w->thread;
    }
    // The caller's own window gets the message at once, before this function returns. For another
    // thread it is only queued, and nobody waits for the answer.
    if (target == CurrentThread()) {
        Deliver(hwnd, msg, wParam, lParam);
        return TRUE;
    }
    // Both flags start false: the message is unanswered and no reply is wanted, so its handler
    // sees ISMEX_NOTIFY.
    auto sm = std::make_shared<SentMessage>();
    *sm = SentMessage{hwnd, msg, wParam, lParam, false, false, 0};
    {
        std::lock_guard lock(TheCore().mutex);
        ThreadQueue* q = QueueLocked(target);
        if (!q) return FALSE;
        q->sent.push_back(sm);
    }
    win32::WakeWaiters();
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const MSG m = MakeMessage(hwnd, msg, wParam, lParam);
    // Without a window the message goes to the calling thread's own queue.
    if (!hwnd) return PostToThread(CurrentThread(), m) ? TRUE : FALSE;
    if (hwnd == HWND_BROADCAST) {
        // Works on a copy of the list, because each nested PostMessage locks the core mutex again.
        // The result is TRUE even if a window has gone by the time its turn comes.
        std::vector<HWND> tops;
        {
            std::lock_guard lock(TheCore().mutex);
            tops = TheCore().topLevel;
        }
        for (HWND h : tops) PostMessage(h, msg, wParam, lParam);
        return TRUE;
    }
    DWORD target = 0;
    {
        const LockedWindow w(hwnd, IfGone::SetError);
        if (!w) return FALSE;
        target = w->thread;
    }
    return PostToThread(target, m) ? TRUE : FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!PostToThread(threadId, MakeMessage(nullptr, msg, wParam, lParam))) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return TRUE;
}

// Sets a flag instead of queueing a message, which is how Retrieve can hold WM_QUIT back behind
// posted messages. A second call before the retrieval replaces the exit code.
void PostQuitMessage(int exitCode) {
    const DWORD me = CurrentThread();
    {
        std::lock_guard lock(TheCore().mutex);
        ThreadQueue* q = QueueLocked(me);
        if (!q) return;
        q->quit = true;
        q->quitCode = exitCode;
    }
    win32::WakeWaiters();
}

// Has three results: 0 for WM_QUIT, -1 for a bad window handle and 1 otherwise. A caller that
// tests only for non-zero takes the -1 for a message, although msg was not filled.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    const MessageFilterRange range{hwnd, filterMin, filterMax};
    while (!Retrieve(msg, range, true)) WaitForInput(win32::kForever, nullptr, range);
    t_lastMessage = *msg;
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

// Does not wait, and returns TRUE for WM_QUIT too, so callers must check the message themselves.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!Retrieve(msg, MessageFilterRange{hwnd, filterMin, filterMax}, (removeFlags & PM_REMOVE) != 0)) return FALSE;
    t_lastMessage = *msg;
    return TRUE;
}

BOOL WaitMessage() {
    WaitForInput(win32::kForever, nullptr);
    return TRUE;
}

// TRUE means that the message was a key press, not that a character was posted.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // Control counts only for WM_KEYDOWN. With WM_SYSKEYDOWN a letter keeps its plain character
    // and is posted as WM_SYSCHAR.
    const bool control = GetKeyState(VK_CONTROL) < 0 && msg->message == WM_KEYDOWN;
    const char c = CharForKey(static_cast<UINT>(msg->wParam), shift, control);
    if (c == 0) return TRUE;
    PostCharacter(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, c, msg->lParam);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    // A timer message with a procedure goes to that procedure and not to the window. If the timer
    // was removed after the message was retrieved, nothing is called.
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a procedure that a live timer names is called: a forged lParam is ignored.
        const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        bool known = false;
        const DWORD me = CurrentThread();
        {
            std::lock_guard lock(TheCore().mutex);
            if (const ThreadQueue* q = QueueLocked(me))
                known = std::any_of(q->timers.begin(), q->timers.end(), [&](const Timer& t) {
                    return t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc;
                });
        }
        // Runs after the mutex is released, so the procedure can use functions that lock the core.
        if (known) proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd) return 0;
    const DWORD me = CurrentThread();
    {
        const LockedWindow w(msg->hwnd);
        // Only the thread that owns the window may dispatch to it. The error code separates a
        // foreign window from a missing one.
        if (!w || w->thread != me) {
            SetLastError(w ? ERROR_WINDOW_OF_OTHER_THREAD : ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
    }
    const LRESULT r = Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A procedure that did not validate would get WM_PAINT forever.
    if (msg->message == WM_PAINT) ValidateRect(msg->hwnd, nullptr);
    return r;
}

DWORD GetQueueStatus(UINT flags) {
    const DWORD me = CurrentThread();
    DWORD bits = 0;
    {
        std::lock_guard lock(TheCore().mutex);
        const ThreadQueue* q = QueueLocked(me);
        if (!q) return 0;
        bits = QueueStatusLocked(*q, win32::NowMicros());
    }
    bits &= flags;
    // Both words carry the same bits, as new arrivals are not tracked apart from waiting ones:
    // QS_TIMER alone (0x10) gives 0x00100010.
    return MAKELONG(bits, bits);
}

// True only while handling a message from another thread, since sends within a thread do not reach
// this stack.
BOOL InSendMessage() { return t_handlingSent.empty() ? FALSE : TRUE; }

DWORD InSendMessageEx(LPVOID) {
    if (t_handlingSent.empty()) return ISMEX_NOSEND;
    // The lock is needed because a sender that times out changes replyWanted from its own thread.
    std::lock_guard lock(TheCore().mutex);
    const SentMessage& sm = *t_handlingSent.back();
    DWORD r = sm.replyWanted ? ISMEX_SEND : ISMEX_NOTIFY;
    if (sm.done) r |= ISMEX_REPLIED;
    return r;
}

// Releases the sender while the handler is still running. It works once per message: a second call
// finds done set and returns FALSE.
BOOL ReplyMessage(LRESULT result) {
    if (t_handlingSent.empty()) return FALSE;
    {
        std::lock_guard lock(TheCore().mutex);
        SentMessage& sm = *t_handlingSent.back();
        if (sm.done) return FALSE;
        sm.result = result;
        sm.done = true;
    }
    win32::WakeWaiters();
    return TRUE;
}

DWORD GetMessageTime() { return t_lastMessage.time; }
DWORD GetMessagePos() {
    // Each coordinate is cut to 16 bits, so an x of -5 is stored as 0xFFFB and must be read back
    // as a signed value.
    return static_cast<DWORD>(MAKELONG(static_cast<SHORT>(t_lastMessage.pt.x), static_cast<SHORT>(t_lastMessage.pt.y)));
}
LPARAM GetMessageExtraInfo() { return 0; }

namespace win32 {

// Returns the old filter so that the caller can put it back afterwards.
MessageFilter SetMessageFilter(MessageFilter filter) {
    MessageFilter previous = std::move(t_filter);
    t_filter = std::move(filter);
    return previous;
}

void PutBackMessages(const std::vector<MSG>& messages) {
    if (messages.empty()) return;
    {
        std::lock_guard lock(TheCore().mutex);
        ThreadQueue* q = QueueLocked(CurrentThread());
        if (!q) return;
        // Inserted as one block, which keeps their order: putting back A and B before a waiting C
        // gives A, B, C.
        q->posted.insert(q->posted.begin(), messages.begin(), messages.end());
    }
    WakeWaiters();
}

// Each stage can end the handling: first the thread's filter, then the dialog's keyboard handling,
// then ordinary translation and dispatch.
void ProcessMessage(MSG& msg) {
    if (t_filter && t_filter(msg)) return;
    // The window under the mouse chooses the pointer before it sees the move.
    if (msg.message == WM_MOUSEMOVE && msg.hwnd && GetCapture() != msg.hwnd)
        SendMessage(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The dialog is asked before TranslateMessage, so a key it takes does not also post a
    // character from here.
    if (HWND dlg = DialogOf(msg.hwnd); dlg && IsDialogMessage(dlg, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

}  // namespace win32
