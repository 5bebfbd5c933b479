/*
 * Shows modal requests on the presenter's thread and returns the user's answers. Each Run method
 * compares the request's thread with thread_: its own requests run at once, while those of another
 * thread, dialogs excepted, go through handOff_ as a lambda that calls the same method again.
 * Adopted rewrites the request so that this second call takes the direct path.
 */
#include "ScreenModalHost.h"

#include "FileChooser.h"
#include "MenuTracker.h"
#include "MessageBoxDialog.h"
#include "win32/MessageQueue.h"

namespace present {

ScreenModalHost::ScreenModalHost(HWND wake, UINT handOffMessage, std::function<void()> onShow)
    : thread_(GetWindowThreadProcessId(wake, nullptr)), onShow_(std::move(onShow)), handOff_(wake, handOffMessage) {}

template <class Request>
Request ScreenModalHost::Adopted(Request request) const {
    if (request.owner && GetWindowThreadProcessId(request.owner, nullptr) != thread_) request.owner = nullptr;
    // Without this the repeated call would see a foreign thread and hand the request over again.
    request.thread = thread_;
    return request;
}

std::optional<int> ScreenModalHost::RunMessageBox(const win32::MessageBoxRequest& request) {
    if (request.thread != thread_)
        return handOff_.Ask<int>([this, mine = Adopted(request)] {
            win32::SystemLoopScope systemLoop;
            return RunMessageBox(mine);
        });
    return RunMessageBoxDialog(request);
}

bool ScreenModalHost::RunDialog(const win32::DialogRequest& request) {
    if (request.thread != thread_) return false;
    // The display is told before the loop starts, since the loop does not return until the dialog
    // has ended. An empty onShow_ is allowed.
    if (onShow_) onShow_();
    win32::RunModalLoop([dialog = request.dialog] { return win32::IsDialogEnded(dialog); });
    return true;
}

std::optional<UINT> ScreenModalHost::RunPopupMenu(const win32::PopupMenuRequest& request) {
    if (request.thread != thread_)
        return handOff_.Ask<UINT>([this, mine = Adopted(request)] { return RunPopupMenu(mine); });
    return MenuTracker(request, onShow_).Run();
}

std::optional<win32::PathAnswer> ScreenModalHost::RunFileDialog(const win32::FileDialogRequest& request) {
    if (request.thread != thread_)
        return handOff_.Ask<win32::PathAnswer>([this, mine = Adopted(request)] {
            win32::SystemLoopScope systemLoop;
            return RunFileDialog(mine);
        });
    return RunFileChooser(request);
}

std::optional<win32::PathAnswer> ScreenModalHost::RunFolderDialog(const win32::FolderDialogRequest& request) {
    if (request.thread != thread_)
        return handOff_.Ask<win32::PathAnswer>([this, mine = Adopted(request)] {
            win32::SystemLoopScope systemLoop;
            return RunFolderDialog(mine);
        });
    return RunFolderChooser(request);
}

}  // namespace present
