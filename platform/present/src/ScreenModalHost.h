#pragma once
// The modal host while a display is attached: the user answers. Message boxes
// become real dialogs; modal dialogs run their loop until they end. Pop-up menus
// and the file and folder choosers are not drawn yet: they take the layer's
// default (no item, Cancel). Only the presenter's own thread is on screen: a modal
// thing of another thread takes the layer's default answer at once rather than
// wait for a user who cannot see it.

#include <functional>

#include "win32/ModalHost.h"

namespace present {

class ScreenModalHost final : public win32::ModalHost {
public:
    // onShow runs when a modal window has been shown, so the display catches up.
    ScreenModalHost(DWORD thread, std::function<void()> onShow) : thread_(thread), onShow_(std::move(onShow)) {}

    std::optional<int> RunMessageBox(const win32::MessageBoxRequest& request) override;
    bool RunDialog(const win32::DialogRequest& request) override;
    std::optional<UINT> RunPopupMenu(const win32::PopupMenuRequest& request) override;
    std::optional<win32::PathAnswer> RunFileDialog(const win32::FileDialogRequest& request) override;
    std::optional<win32::PathAnswer> RunFolderDialog(const win32::FolderDialogRequest& request) override;

private:
    DWORD thread_;  // the thread whose windows are shown
    std::function<void()> onShow_;
};

}  // namespace present
