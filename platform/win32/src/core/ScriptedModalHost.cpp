/*
 * Stands in for the user in modal calls: answers queued beforehand are handed out first in, first
 * out, with a separate queue for each kind of modal. Each Run method removes one entry through
 * Take and reports an empty result, or false for a dialog, when its queue has none. The mutex is
 * held only while a queue is touched, so script callbacks and message pumping run unlocked and may
 * themselves queue answers or open further modals.
 */
#include "ScriptedModalHost.h"

#include "Core.h"
#include "win32/Clock.h"
#include "win32/MessageQueue.h"
#include "win32/TestDriver.h"
#include "NeverDestroyed.h"

namespace win32::core {

ScriptedModalHost& ScriptHost() {
    static auto& host = win32::NeverDestroyed<ScriptedModalHost>();
    return host;
}

template <class T>
std::optional<T> ScriptedModalHost::Take(std::deque<T>& queue) {
    std::lock_guard lock(mutex_);
    if (queue.empty()) return std::nullopt;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

std::optional<int> ScriptedModalHost::RunMessageBox(const MessageBoxRequest&) {
    auto answer = Take(messageBoxes_);
    if (!answer) return std::nullopt;
    // The entry is already off the queue, so a message box opened while this loop runs takes the
    // next answer, not this one.
    if (answer->until) RunModalLoop(answer->until);
    return answer->result;
}

bool ScriptedModalHost::RunDialog(const DialogRequest& request) {
    auto script = Take(dialogs_);
    const HWND dlg = request.dialog;
    win32test::Pump();  // what the dialog posted to itself while starting
    if (!script) return false;
    // A dialog that ended itself during the pump above counts as handled: its script is used up,
    // but the action never runs.
    if (IsDialogEnded(dlg)) return true;
    for (;;) {
        script->action(dlg);
        win32test::Pump();
        // The test for an empty until comes first because calling an empty std::function throws.
        // Without until the action runs once and the result is true, even if the dialog is still
        // open.
        if (!script->until || IsDialogEnded(dlg) || script->until()) break;
        // Again after the next thing that happens.
        WaitForInput(kForever, [&] { return IsDialogEnded(dlg) || script->until(); });
        win32test::Pump();
        // The wait can also end on mere input, so both conditions are tested again; if neither
        // holds, the action runs once more.
        if (IsDialogEnded(dlg) || script->until()) break;
    }
    return true;
}

std::optional<UINT> ScriptedModalHost::RunPopupMenu(const PopupMenuRequest&) { return Take(popupMenus_); }

std::optional<PathAnswer> ScriptedModalHost::RunFileDialog(const FileDialogRequest&) { return Take(fileDialogs_); }

std::optional<PathAnswer> ScriptedModalHost::RunFolderDialog(const FolderDialogRequest&) { return Take(folders_); }

void ScriptedModalHost::Add(MessageBoxAnswer answer) {
    std::lock_guard lock(mutex_);
    messageBoxes_.push_back(std::move(answer));
}

void ScriptedModalHost::Add(DialogScript script) {
    std::lock_guard lock(mutex_);
    dialogs_.push_back(std::move(script));
}

void ScriptedModalHost::AddPopupAnswer(UINT id) {
    std::lock_guard lock(mutex_);
    popupMenus_.push_back(id);
}

void ScriptedModalHost::AddFileAnswer(PathAnswer answer) {
    std::lock_guard lock(mutex_);
    fileDialogs_.push_back(std::move(answer));
}

void ScriptedModalHost::AddFolderAnswer(PathAnswer answer) {
    std::lock_guard lock(mutex_);
    folders_.push_back(std::move(answer));
}

void ScriptedModalHost::Clear() {
    std::lock_guard lock(mutex_);
    messageBoxes_.clear();
    dialogs_.clear();
    popupMenus_.clear();
    fileDialogs_.clear();
    folders_.clear();
}

std::size_t ScriptedModalHost::Pending() {
    std::lock_guard lock(mutex_);
    return messageBoxes_.size() + dialogs_.size() + popupMenus_.size() + fileDialogs_.size() + folders_.size();
}

}  // namespace win32::core
