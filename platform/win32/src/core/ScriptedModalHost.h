#pragma once
// The default ModalHost: answers from queues that tests fill beforehand
// (win32test::AnswerMessageBox ...). Process-wide: any thread takes the next answer.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "win32/ModalHost.h"

namespace win32::core {

class ScriptedModalHost : public ModalHost {
public:
    struct MessageBoxAnswer {
        int result;
        std::function<bool()> until;  // empty: at once
    };
    struct DialogScript {
        std::function<void(HWND)> action;
        std::function<bool()> until;  // empty: run once
    };

    std::optional<int> RunMessageBox(const MessageBoxRequest& request) override;
    bool RunDialog(const DialogRequest& request) override;
    std::optional<UINT> RunPopupMenu(const PopupMenuRequest& request) override;
    std::optional<PathAnswer> RunFileDialog(const FileDialogRequest& request) override;
    std::optional<PathAnswer> RunFolderDialog(const FolderDialogRequest& request) override;

    void Add(MessageBoxAnswer answer);
    void Add(DialogScript script);
    void AddPopupAnswer(UINT id);
    void AddFileAnswer(PathAnswer answer);
    void AddFolderAnswer(PathAnswer answer);
    void Clear();
    std::size_t Pending();

private:
    template <class T>
    std::optional<T> Take(std::deque<T>& queue);

    std::mutex mutex_;  // guards the queues
    std::deque<MessageBoxAnswer> messageBoxes_;
    std::deque<DialogScript> dialogs_;
    std::deque<UINT> popupMenus_;
    std::deque<PathAnswer> fileDialogs_;
    std::deque<PathAnswer> folders_;
};

ScriptedModalHost& ScriptHost();

}  // namespace win32::core
