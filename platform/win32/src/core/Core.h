#pragma once
// The window manager's shared state: classes, windows and the threads' message
// queues. One mutex guards all of it; window procedures are never called with it
// held, and nobody holding it calls WakeWaiters.

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Internal.h"
#include "NeverDestroyed.h"
#include "win32/Errors.h"
#include "win32/Messages.h"
#include "win32/Window.h"

namespace win32::core {

struct WindowClass {
    std::string name;  // as registered
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;  // a brush, or COLOR_ index + 1
};

struct Timer {
    HWND hwnd = nullptr;  // null: a thread timer
    UINT_PTR id = 0;
    std::int64_t interval_us = 0;
    std::int64_t due_us = 0;
    TIMERPROC proc = nullptr;
};

// A message sent from another thread, waiting for its owner to take it.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool replyWanted = true;  // false for SendNotifyMessage
    bool done = false;        // the result is in; the sender may go
    LRESULT result = 0;
};

struct ThreadQueue {
    DWORD threadId = 0;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    bool quit = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    std::vector<HWND> invalid;     // windows waiting for WM_PAINT, oldest first
    HWND damageWatcher = nullptr;  // gets WM_PAINT when the thread's windows change on screen
    bool topLevelLeft = false;     // a top-level window left the screen: the watcher paints first
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    UINT_PTR nextThreadTimerId = 1;
};

enum class Life { Alive, Destroying, Dead };

// What only some windows use: top-level windows (placement, icons, system menu, flashing,
// keyboard cues), dialogs, parents asked for their controls by id, and windows given
// properties, extra bytes or a tab order. A dialog has hundreds of controls that use
// none of it; kept apart and made on first write, each control costs half as much
// memory, and a start touches that many fewer new pages.
struct WindowRare {
    // The stand-in's own: the children in tab order where it is not the z-order (a VB
    // form's, win32::SetTabOrder); empty: the z-order is the tab order, as on Windows.
    std::vector<HWND> tabOrder;
    // GetDlgItem's copy of the children's ids, ordered by id (equal ids in z-order):
    // a dialog's controls are looked up by id again and again. Emptied by every change
    // of the children or of a child's id (ChildrenChangedLocked), so it is good while
    // it holds as many entries as there are children.
    struct ChildIds {
        std::vector<HWND> children;
        std::vector<int> ids;  // as GetDlgItem compares them
    };
    ChildIds childIds;
    // The restored rectangle while minimized or maximized; unset: the window's rect.
    std::optional<RECT> normalRect;

    WORD uiState = 0x1 | 0x2;  // UISF_HIDEFOCUS | UISF_HIDEACCEL, kept on top-level windows
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    HMENU systemMenu = nullptr;
    bool flashed = false;                      // FlashWindow inverted the caption; activation ends it
    int flashes = 0;                           // how often FlashWindow inverted it
    std::map<std::string, HANDLE> properties;  // SetProp, by upper-cased name
    bool exemptFromModal = false;              // win32::SetExemptFromModal
    std::vector<unsigned char> extraBytes;     // the class's cbWndExtra

    // Dialog state (isDialog set by the dialog manager).
    bool isDialog = false;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HFONT dialogFont = nullptr;  // owned: deleted with the dialog
    UINT defId = 0;
    HWND savedFocus = nullptr;
};

struct WindowObject {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> cls;
    std::atomic<WNDPROC> proc{nullptr};  // atomic: the owner calls it without the lock
    std::atomic<DWORD> style{0};         // atomic: the owner's controls read it without the lock
    DWORD exStyle = 0;
    LONG_PTR id = 0;  // control id of a child; the menu handle of a top-level window
    HINSTANCE instance = nullptr;
    DWORD thread = 0;
    Life life = Life::Alive;

    HWND parent = nullptr;       // WS_CHILD windows only
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // z-order, top first
    RECT rect{};                 // parent client coordinates; screen for top-level

    std::string text;
    HFONT font = nullptr;
    HMENU menu = nullptr;
    LONG_PTR userData = 0;
    std::unique_ptr<detail::WindowExtra> extra;

    bool updatePending = false;
    bool updateErase = false;
    RECT updateRect{};       // client coordinates
    bool redrawOff = false;  // WM_SETREDRAW FALSE: invalidating adds nothing until it is on again

    std::unique_ptr<WindowRare> rare;

    [[nodiscard]] bool Visible() const { return (style & 0x10000000L) != 0; }
    [[nodiscard]] bool Enabled() const { return (style & 0x08000000L) == 0; }
    [[nodiscard]] bool IsChildWindow() const { return (style & 0x40000000L) != 0; }
    // GetParent's answer: a child's parent, a pop-up's owner, else null.
    [[nodiscard]] HWND ParentOrOwner() const { return IsChildWindow() ? parent : (style & WS_POPUP) ? owner : nullptr; }

    // The rarely used fields, for reading: their defaults while none was written.
    [[nodiscard]] const WindowRare& Rare() const {
        static const WindowRare none;
        return rare ? *rare : none;
    }
    // The rarely used fields, for writing: made on first use.
    WindowRare& RareToWrite() {
        if (!rare) rare = std::make_unique<WindowRare>();
        return *rare;
    }
    // The restored rectangle while minimized or maximized, else the window's own.
    [[nodiscard]] RECT NormalRect() const { return Rare().normalRect.value_or(rect); }
};

// Names with ASCII letters' case ignored, looked up by any text: a class is found
// by the name a caller gives without a lower-case copy of it.
struct CaseBlindHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct CaseBlindEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

struct Core {
    std::mutex mutex;  // guards every member below and all fields of windows and queues
    std::unordered_map<HWND, std::shared_ptr<WindowObject>> windows;
    std::vector<HWND> topLevel;  // z-order, top first
    std::unordered_map<std::string, std::shared_ptr<const WindowClass>, CaseBlindHash, CaseBlindEqual>
        classes;  // by name, any case
    std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
    // Replaced whole when a hook is added, so that each destroyed window takes the
    // list without copying it.
    std::shared_ptr<const std::vector<std::function<void(HWND)>>> destroyHooks;
    HWND foreground = nullptr;
    std::unordered_map<HWND, RECT> damage;  // per top-level window, screen coordinates
    ATOM nextAtom = 0xC000;
    // Counts windows taken out of `windows`; changed with the mutex held, read without
    // it by CallersWindow to tell whether a window it found is still there.
    std::atomic<std::uint64_t> removals{0};
};

// Made on first use and never destroyed: threads may still end (and clean up) during
// static destruction. Inline, as nearly every call of the layer asks for it; the
// making stays out of line, so that what is inlined is only the check.
Core& MakeCore();
[[gnu::always_inline]] inline Core& TheCore() {
    static Core& core = MakeCore();
    return core;
}

// A fresh value for any of the layer's handle tables; never reused.
std::uintptr_t NewHandleValue();

// The calling thread's id; makes its queue on first use, so never call it with
// the core mutex held.
DWORD CurrentThread();

// Must be called with TheCore().mutex held. Inline: the layer's most frequent calls.
// The table's entry of a window alive or being destroyed, else null.
inline const std::shared_ptr<WindowObject>* EntryLocked(HWND hwnd) {
    if (!hwnd) return nullptr;
    const auto& windows = TheCore().windows;
    const auto it = windows.find(hwnd);
    return it == windows.end() || it->second->life == Life::Dead ? nullptr : &it->second;
}
inline WindowObject* FindLocked(HWND hwnd) {  // null unless alive or being destroyed
    const auto* entry = EntryLocked(hwnd);
    return entry ? entry->get() : nullptr;
}
ThreadQueue* QueueLocked(DWORD threadId);                  // null if the thread has none
bool IsDescendantLocked(HWND ancestor, HWND hwnd);         // strictly below ancestor
std::vector<HWND>* SiblingsLocked(const WindowObject& w);  // the z-order list w is in
// Where index lives in w's extra bytes (the class's cbWndExtra), null outside them.
unsigned char* ExtraSlotLocked(WindowObject& w, int index, std::size_t size);
// Called by every change of parent's children (added, removed, reordered) or of a
// child's id (GWLP_ID): drops GetDlgItem's copy of them. A null parent (the
// top-level windows) has none.
void ChildrenChangedLocked(HWND parent);

// The window object, kept alive for the caller (null if gone).
std::shared_ptr<WindowObject> Find(HWND hwnd);

// The calling thread's windows found last, by handle. A control is sent a run of
// messages, each asking for its window (its state, its procedure): the lock and the
// table lookup are taken once for the run.
struct FoundWindow {
    HWND hwnd = nullptr;
    WindowObject* window = nullptr;
    std::uint64_t removals = 0;  // the core's count when it was found
};
// Room for a whole page's controls: a page relabelled control by control found none
// again with 16.
inline thread_local std::array<FoundWindow, 256> t_foundWindows;
// Looks hwnd up under the lock and keeps the answer in found.
WindowObject* FindCallersWindow(HWND hwnd, FoundWindow& found);

// The window if it is alive (or being destroyed) and belongs to the calling thread,
// else null. A window found before is found again without the lock, so through it
// read only what no other thread writes: the controls' state, the thread, and the
// procedure (atomic). Never call it with the mutex held.
inline WindowObject* CallersWindow(HWND hwnd) {
    // Handles step by 4.
    FoundWindow& found = t_foundWindows[(reinterpret_cast<std::uintptr_t>(hwnd) >> 2) % t_foundWindows.size()];
    // No window has left the table since: the one found is still there.
    if (hwnd && found.hwnd == hwnd && found.removals == TheCore().removals.load(std::memory_order_acquire))
        return found.window;
    return FindCallersWindow(hwnd, found);
}

// What a message for a window is delivered with: its procedure and owner thread, and
// the window kept alive for the call (the procedure may destroy its own window). All
// empty if the window is gone.
struct DeliveryTarget {
    std::shared_ptr<WindowObject> keep;
    WNDPROC proc = nullptr;
    DWORD thread = 0;
};
DeliveryTarget TargetOf(HWND hwnd);

// What a lookup does about a handle that names no live window.
enum class IfGone {
    Quiet,
    SetError,  // ERROR_INVALID_WINDOW_HANDLE, as the Win32 call that looked would
};

// The core mutex held for one window's lookup and what the caller does with it: the
// shape of every call that reads or changes one window. Empty when hwnd names no
// window alive or being destroyed. Never made with the mutex already held (use
// FindLocked there).
class LockedWindow {
public:
    explicit LockedWindow(HWND hwnd, IfGone ifGone = IfGone::Quiet)
        : lock_(TheCore().mutex), window_(FindLocked(hwnd)) {
        if (!window_ && ifGone == IfGone::SetError) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    LockedWindow(const LockedWindow&) = delete;
    LockedWindow& operator=(const LockedWindow&) = delete;

    explicit operator bool() const { return window_ != nullptr; }
    WindowObject* operator->() const { return window_; }
    WindowObject& operator*() const { return *window_; }
    [[nodiscard]] WindowObject* get() const { return window_; }

private:
    std::lock_guard<std::mutex> lock_;
    WindowObject* window_;
};

// Calls the window's procedure on the calling thread (no owner check); 0 if the
// window is gone.
LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Takes and handles every message sent to the calling thread from other threads.
void ServeSentMessages();

// Adds a posted message to a thread's queue (next: before everything posted so
// far); false if the thread has none.
bool PostToThread(DWORD threadId, const MSG& msg, bool next = false);
// A typed character (WM_CHAR, WM_SYSCHAR) for hwnd, taken before anything posted
// so far, as Windows delivers a key's character before later input; false if hwnd
// is gone.
bool PostCharacter(HWND hwnd, UINT msg, char c, LPARAM lParam);

// Which posted, paint and timer messages a retrieval takes (GetMessage's filters).
struct MessageFilterRange {
    HWND hwnd = nullptr;  // null: any; (HWND)-1: thread messages only
    UINT min = 0;
    UINT max = 0;  // min and max 0: any message
};

// Whether the queue has something to retrieve through range, or a sent message.
bool HasInputLocked(const ThreadQueue& queue, std::int64_t now_us, const MessageFilterRange& range = {});
// What the queue holds now, as GetQueueStatus's QS_ bits (sent, posted, paint, due timers).
DWORD QueueStatusLocked(const ThreadQueue& queue, std::int64_t now_us);
// The earliest timer deadline of the queue, kForever if none.
std::int64_t NextTimerDueLocked(const ThreadQueue& queue);
// The calling thread's earliest timer deadline, kForever if none.
std::int64_t NextTimerDue();

// Blocks until the calling thread has input (through range) or ready() holds (checked
// on every wake-up) or deadline_us passes; timers due earlier end the wait too.
void WaitForInput(std::int64_t deadline_us, const std::function<bool()>& ready, const MessageFilterRange& range = {});

// Destroys every window of the thread (children go with their parents).
void DestroyThreadWindows(DWORD threadId);
// Drops the thread's hot keys (at its end).
void ForgetThreadHotKeys(DWORD threadId);
// Drops the timers of a window being destroyed.
void KillWindowTimers(HWND hwnd);

// Ends the thread's part in the window manager: destroys its windows, drops its
// timers and hot keys, answers 0 to everybody still sending to it, removes its queue.
void EndThread(DWORD threadId);

// Classes by name or atom (null if unknown); registering with a fixed atom (0: next).
std::shared_ptr<const WindowClass> FindClass(LPCSTR name);
ATOM RegisterClassWithAtom(const WNDCLASSEX& wc, ATOM atom);

// Lower-case copy (class names, file names compare case-insensitively).
std::string Lower(std::string_view s);

}  // namespace win32::core
