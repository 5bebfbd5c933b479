#pragma once
// The record of every modal thing shown, and the host that answers them.

#include <mutex>
#include <vector>

#include "win32/ModalHost.h"

namespace win32::core {

struct ModalLog {
    std::mutex mutex;  // guards every member
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<DialogRecord> dialogs;
    std::vector<FileDialogRecord> fileDialogs;
    std::vector<FolderDialogRecord> folderDialogs;
    std::vector<PopupMenuRecord> popupMenus;
};

ModalLog& Log();
ModalHost& CurrentHost();

template <class Record>
void Append(std::vector<Record> ModalLog::*list, Record record) {
    std::lock_guard lock(Log().mutex);
    (Log().*list).push_back(std::move(record));
}

}  // namespace win32::core
