#pragma once
// The modal host while a display is attached: the user answers. Message boxes and
// the file and folder choosers become real dialogs, pop-up menus real menus, and
// modal dialogs run their loop until they end.
//
// The display belongs to the presenter's thread. A message box, chooser or menu of
// another thread (a worker's question) is handed over and shown there while the
// asking thread waits, serving its own messages, for the user's answer; if the
// presenter goes away first, the asker takes the layer's default. A modal dialog
// of another thread cannot be drawn from here: it is closed as by Esc.

#include <functional>

#include "ModalHandOff.h"
#include "win32/ModalHost.h"

namespace present {

class ScreenModalHost final : public win32::ModalHost {
public:
    // wake: a window of the presenter's thread whose procedure passes the posted
    // handOffMessage to Serve. onShow runs whenever a modal window has been shown
    // or changed (a menu opened a sub-menu), so the display catches up.
    ScreenModalHost(HWND wake, UINT handOffMessage, std::function<void()> onShow);

    // For the wake window's procedure: false if msg is not the hand-off message.
    bool Serve(UINT msg) { return handOff_.Serve(msg); }

    std::optional<int> RunMessageBox(const win32::MessageBoxRequest& request) override;
    bool RunDialog(const win32::DialogRequest& request) override;
    std::optional<UINT> RunPopupMenu(const win32::PopupMenuRequest& request) override;
    std::optional<win32::PathAnswer> RunFileDialog(const win32::FileDialogRequest& request) override;
    std::optional<win32::PathAnswer> RunFolderDialog(const win32::FolderDialogRequest& request) override;

private:
    // A request of another thread as this thread shows it: an owner of another
    // thread is not ours to disable.
    template <class Request>
    Request Adopted(Request request) const;

    DWORD thread_;  // the thread whose windows are shown
    std::function<void()> onShow_;
    ModalHandOff handOff_;
};

}  // namespace present
