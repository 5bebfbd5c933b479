#include "ScreenModalHost.h"

#include "MessageBoxDialog.h"

namespace present {

std::optional<int> ScreenModalHost::RunMessageBox(const win32::MessageBoxRequest& request) {
    if (request.thread != thread_) return std::nullopt;
    return RunMessageBoxDialog(request);
}

bool ScreenModalHost::RunDialog(const win32::DialogRequest& request) {
    if (request.thread != thread_) return false;
    if (onShow_) onShow_();
    win32::RunModalLoop([dialog = request.dialog] { return win32::IsDialogEnded(dialog); });
    return true;
}

std::optional<UINT> ScreenModalHost::RunPopupMenu(const win32::PopupMenuRequest&) { return std::nullopt; }

std::optional<win32::PathAnswer> ScreenModalHost::RunFileDialog(const win32::FileDialogRequest&) { return std::nullopt; }

std::optional<win32::PathAnswer> ScreenModalHost::RunFolderDialog(const win32::FolderDialogRequest&) { return std::nullopt; }

}  // namespace present
