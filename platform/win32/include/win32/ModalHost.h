#pragma once
// Who answers modal things. Message boxes, modal dialogs, pop-up menus, file dialogs
// and the folder browser ask the current ModalHost for their answer on the thread
// that shows them (the owner is disabled meanwhile). The default host is the test
// script (win32/TestDriver.h); a presenter with a real display installs its own
// host, which runs the real modal loop (RunModalLoop) until the user answers.
//
// The layer records every request and its outcome (ModalLog), whoever answers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win32/Types.h"

namespace win32 {

struct MessageBoxRequest {
    DWORD thread = 0;
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;  // MB_ flags
};

struct DialogRequest {
    DWORD thread = 0;
    HWND dialog = nullptr;  // created, initialised and shown
    HWND owner = nullptr;
    int templateId = 0;  // 0 for an in-memory template without a number
    std::string caption;
};

struct FileDialogRequest {
    DWORD thread = 0;
    HWND owner = nullptr;
    bool save = false;
    std::vector<std::pair<std::string, std::string>> filters;  // (description, pattern)
    int filterIndex = 0;                                       // 1-based as in OPENFILENAME
    std::string title;
    std::string defaultName;
    std::string defaultExt;
    std::string initialDir;
    DWORD flags = 0;  // OFN_ flags
};

struct FolderDialogRequest {
    DWORD thread = 0;
    HWND owner = nullptr;
    std::string title;
    UINT flags = 0;  // BIF_ flags
};

struct PopupMenuRequest {
    DWORD thread = 0;
    HWND owner = nullptr;
    HMENU menu = nullptr;
    POINT point{};   // screen
    UINT flags = 0;  // TPM_ flags
};

// A chosen path, or nothing for Cancel.
using PathAnswer = std::optional<std::string>;

// Each Run* returns nullopt when nobody answered (headless, no script); the layer then
// takes the default: the default button, Cancel, no menu item.
class ModalHost {
public:
    virtual ~ModalHost() = default;
    virtual std::optional<int> RunMessageBox(const MessageBoxRequest& request) = 0;
    // Returns once the dialog has ended (IsDialogEnded) or the host gives up; a dialog
    // still open afterwards is closed as by Esc.
    virtual bool RunDialog(const DialogRequest& request) = 0;
    virtual std::optional<UINT> RunPopupMenu(const PopupMenuRequest& request) = 0;
    virtual std::optional<PathAnswer> RunFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<PathAnswer> RunFolderDialog(const FolderDialogRequest& request) = 0;
};

// Installs host (not owned; it must outlive its use); null restores the script host.
void SetModalHost(ModalHost* host);

// Pumps the calling thread's messages, serving sent ones and routing each retrieved
// message through win32::ProcessMessage (IsDialogMessage for dlg), until done() holds.
// Blocks while nothing happens. done() is also checked on every wake-up, so it may
// read state that another thread changes. Returns false if WM_QUIT came (it is posted
// again for the outer loop).
bool RunModalLoop(const std::function<bool()>& done);
// EndDialog was called for dlg, or dlg is gone.
bool IsDialogEnded(HWND dlg);

// ---- The record of what was shown ------------------------------------------------------
struct MessageBoxRecord {
    MessageBoxRequest request;
    int result = 0;
    bool answered = false;  // false: nobody answered, the default button was taken
};
struct DialogRecord {
    DialogRequest request;
    INT_PTR result = 0;
    bool answered = false;
};
struct FileDialogRecord {
    FileDialogRequest request;
    PathAnswer result;
    bool answered = false;
};
struct FolderDialogRecord {
    FolderDialogRequest request;
    PathAnswer result;
    bool answered = false;
};
struct PopupMenuRecord {
    PopupMenuRequest request;
    std::vector<std::string> items;  // texts of the menu's items, "" for separators
    UINT result = 0;
    bool answered = false;
};

}  // namespace win32
