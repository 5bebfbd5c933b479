// The test driver: acting as a user, pumping, time, modal scripts and logs.
#include "win32/TestDriver.h"

#include "Core.h"
#include "DropTable.h"
#include "InputState.h"
#include "ModalLog.h"
#include "ScriptedModalHost.h"
#include "win32/Clock.h"
#include "win32/Controls.h"
#include "win32/Input.h"
#include "win32/MessageQueue.h"
#include "win32/Threads.h"
#include "win32/UserInput.h"
#include "win32/Window.h"

using namespace win32::core;

namespace win32test {
namespace {

// Must be called with the core mutex held. The first window below parent with that id.
HWND FindByIdLocked(HWND parent, int id) {
    // An unknown parent gives null. Direct children are all tried before any deeper level, so if
    // the first child contains a control with the id and the second child has that id itself, the
    // second child wins. The lookup of each child is used unchecked, which relies on children
    // listing only windows still in the table.
    const WindowObject* p = FindLocked(parent);
    if (!p) return nullptr;
    for (HWND h : p->children)
        if (static_cast<int>(FindLocked(h)->id) == id) return h;
    for (HWND h : p->children)
        if (HWND inner = FindByIdLocked(h, id)) return inner;
    return nullptr;
}

bool IsClass(HWND hwnd, const char* name) {
    char buffer[64] = {};
    GetClassName(hwnd, buffer, sizeof(buffer));
    // Both names are lowered because window class names do not depend on case.
    return Lower(buffer) == Lower(name);
}

// Holds the modifier keys down for the length of a key press.
class HeldModifiers {
public:
    // The keys go down here and up in the destructor, so they are released even when a handler
    // throws during the key press. Copying is deleted because each copy would release the keys
    // when it ends.
    explicit HeldModifiers(UINT modifiers) : modifiers_(modifiers) { Set(true); }
    ~HeldModifiers() { Set(false); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    void Set(bool down) const {
        if (modifiers_ & MOD_ALT) SetKeyDown(VK_MENU, down);
        if (modifiers_ & MOD_CONTROL) SetKeyDown(VK_CONTROL, down);
        if (modifiers_ & MOD_SHIFT) SetKeyDown(VK_SHIFT, down);
    }
    UINT modifiers_;
};

template <class Record>
std::vector<Record> Snapshot(std::vector<Record> ModalLog::*list) {
    // The list is copied while the lock is held, so records logged later do not change what the
    // caller got.
    std::lock_guard lock(Log().mutex);
    return Log().*list;
}

}  // namespace

HWND Control(HWND dlg, int id) {
    HWND found = nullptr;
    {
        std::lock_guard lock(TheCore().mutex);
        found = FindByIdLocked(dlg, id);
    }
    // Throws instead of returning null, so callers can use the result unchecked; the message
    // carries a dump of the window tree. The core mutex is already released when Dump is called.
    if (!found) throw std::runtime_error("no control " + std::to_string(id) + " in:\n" + Dump(dlg));
    return found;
}

std::string Text(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    // One extra character makes room for the terminator GetWindowText writes; the resize then cuts
    // to the number of characters copied. For "OK" the buffer has 3 characters and the result 2.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), length + 1)));
    return text;
}

void Click(HWND hwnd) {
    // A user could not click a hidden or disabled window, so nothing is sent and no error is
    // raised.
    if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return;
    if (IsClass(hwnd, WC_BUTTON)) {
        const DWORD type = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)) & BS_TYPEMASK;
        // SetFocus acts on the calling thread's own windows, so a button of another thread is
        // clicked without a focus change. A group box does not take the focus.
        if (type != BS_GROUPBOX && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) SetFocus(hwnd);
        SendMessage(hwnd, BM_CLICK, 0, 0);
        return;
    }
    RECT r{};
    GetClientRect(hwnd, &r);
    // A client rectangle starts at 0,0, so half of right and bottom is the centre: a 100 by 20
    // window is clicked at 50,10.
    const LPARAM centre = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessage(hwnd, WM_LBUTTONUP, 0, centre);
}

void RightClick(HWND hwnd, POINT client) {
    if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return;
    const LPARAM at = MAKELPARAM(client.x, client.y);
    SendMessage(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, at);
    SendMessage(hwnd, WM_RBUTTONUP, 0, at);
}

void TypeText(HWND hwnd, const std::string& text) {
    if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return;
    // The text goes in by message and not by keystrokes, so the read-only style is checked here as
    // it would stop a user.
    if (IsClass(hwnd, WC_EDIT) && (GetWindowLongPtr(hwnd, GWL_STYLE) & ES_READONLY)) return;
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) SetFocus(hwnd);
    // The range 0 to -1 selects the whole text, so the new text replaces the old contents instead
    // of being added to them.
    SendMessage(hwnd, EM_SETSEL, 0, -1);
    SendMessage(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void PressKey(HWND hwnd, UINT vk, UINT modifiers) {
    // Lives until the function returns, so the modifiers are still down while both messages are
    // handled.
    const HeldModifiers held(modifiers);
    const bool alt = (modifiers & MOD_ALT) != 0;
    // The low bits hold a repeat count of 1, bit 29 says that Alt is down, and a release also sets
    // bit 30 (the key was down) and bit 31 (it is going up). With Alt the low 32 bits are
    // 0x20000001 for the press and 0xE0000001 for the release.
    const LPARAM down = 1 | (alt ? (1L << 29) : 0);
    const LPARAM up = down | (1L << 30) | (1L << 31);
    // The key state changes before each message is posted, and the press is pumped before the
    // release begins, so a handler that asks for the key state finds it matching its message.
    SetKeyDown(static_cast<int>(vk), true);
    PostMessage(hwnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down);
    Pump();
    SetKeyDown(static_cast<int>(vk), false);
    PostMessage(hwnd, alt ? WM_SYSKEYUP : WM_KEYUP, vk, up);
    Pump();
}

bool PressHotKey(UINT vk, UINT modifiers) {
    if (!win32::ReportHotKey(vk, modifiers)) return false;
    Pump();
    return true;
}

void DropFiles(HWND hwnd, const std::vector<std::string>& paths, POINT client) {
    HWND target = hwnd;
    // Climbs from the given window to the nearest one that accepts files, itself included. The
    // drop point is then converted to that window's client coordinates, because the receiver reads
    // it relative to itself.
    while (target && !(GetWindowLongPtr(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        target = GetAncestor(target, GA_PARENT);
    if (!target) throw std::runtime_error("no window accepts dropped files at:\n" + Dump(hwnd));
    MapWindowPoints(hwnd, target, &client, 1);
    RECT area{};
    GetClientRect(target, &area);
    const bool inside = client.x >= 0 && client.y >= 0 && client.x < area.right && client.y < area.bottom;
    const HDROP drop = NewDrop(paths, client, inside);
    SendMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
}

void MoveCursor(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    // With no window under the point only the cursor position changes. Otherwise WM_SETCURSOR goes
    // out before WM_MOUSEMOVE, the order in which Windows sends them.
    if (const HWND under = WindowFromPoint(screen)) {
        POINT client = screen;
        ScreenToClient(under, &client);
        SendMessage(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        SendMessage(under, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    }
}

// The qualified name is needed: an unqualified call would find this function and recurse.
void SetKeyDown(int vk, bool down) { win32::core::SetKeyDown(vk, down); }

void Pump() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage has already removed the quit message, so it is posted again with its
            // exit code. The return must follow at once, or the loop would keep fetching the quit
            // it just posted.
            PostQuitMessage(static_cast<int>(msg.wParam));  // left for the program's loop
            return;
        }
        win32::ProcessMessage(msg);
    }
}

bool PumpUntil(const std::function<bool()>& cond) { return win32::RunModalLoop(cond); }

void Advance(std::int64_t ms) {
    // The end time is fixed before anything is pumped, in microseconds, so time that handlers let
    // pass counts towards it.
    const std::int64_t target = win32::NowMicros() + ms * 1000;
    Pump();
    for (;;) {
        const std::int64_t now = win32::NowMicros();
        // Time moves from one due timer to the next, so each handler sees the clock at its own due
        // time. For 100 ms with a timer due at 40, the clock goes to 40, pumps, goes to 100 and
        // pumps again. A timer already overdue moves no time and is just pumped.
        const std::int64_t step = std::min(NextTimerDue(), target);
        if (step > now) win32::detail::AdvanceVirtualClock(step - now);
        Pump();
        if (win32::NowMicros() >= target) return;
    }
}

void AnswerMessageBox(int result) { ScriptHost().Add(ScriptedModalHost::MessageBoxAnswer{result, {}}); }

void AnswerMessageBoxWhen(int result, std::function<bool()> cond) {
    ScriptHost().Add(ScriptedModalHost::MessageBoxAnswer{result, std::move(cond)});
}

void RunDialog(std::function<void(HWND)> action, std::function<bool()> until) {
    ScriptHost().Add(ScriptedModalHost::DialogScript{std::move(action), std::move(until)});
}

void AnswerFileDialog(const std::string& path) { ScriptHost().AddFileAnswer(path); }
// Queues an entry that holds no path. Take still returns an entry for it, so a cancelled dialog
// differs from one with no answer queued.
void CancelFileDialog() { ScriptHost().AddFileAnswer(std::nullopt); }
void AnswerFolder(const std::string& path) { ScriptHost().AddFolderAnswer(path); }
void CancelFolder() { ScriptHost().AddFolderAnswer(std::nullopt); }
void AnswerPopupMenu(UINT commandId) { ScriptHost().AddPopupAnswer(commandId); }

void ResetModals() {
    // Unused answers are dropped along with the logs, so scripts left over from one test cannot
    // answer the modals of the next.
    ScriptHost().Clear();
    TakeBeeps(true);
    std::lock_guard lock(Log().mutex);
    Log().messageBoxes.clear();
    Log().dialogs.clear();
    Log().fileDialogs.clear();
    Log().folderDialogs.clear();
    Log().popupMenus.clear();
}

std::size_t PendingAnswers() { return ScriptHost().Pending(); }

std::vector<win32::MessageBoxRecord> MessageBoxes() { return Snapshot(&ModalLog::messageBoxes); }
std::vector<win32::DialogRecord> Dialogs() { return Snapshot(&ModalLog::dialogs); }
std::vector<win32::FileDialogRecord> FileDialogs() { return Snapshot(&ModalLog::fileDialogs); }
std::vector<win32::FolderDialogRecord> FolderDialogs() { return Snapshot(&ModalLog::folderDialogs); }
std::vector<win32::PopupMenuRecord> PopupMenus() { return Snapshot(&ModalLog::popupMenus); }
std::vector<UINT> Beeps() { return TakeBeeps(false); }

void ResetThread() {
    const DWORD me = GetCurrentThreadId();
    // Windows go first, because their handlers may still post messages or a quit while being
    // destroyed; the clearing below then removes those too. The queue itself is kept, as the
    // thread goes on running with the same id.
    DestroyThreadWindows(me);
    ForgetThreadHotKeys(me);
    ClearKeyState();
    {
        std::lock_guard lock(TheCore().mutex);
        if (ThreadQueue* q = QueueLocked(me)) {
            q->posted.clear();
            q->timers.clear();
            q->invalid.clear();
            q->quit = false;
            q->focus = q->active = q->capture = nullptr;
        }
    }
    win32::SetMessageFilter({});
}

}  // namespace win32test
