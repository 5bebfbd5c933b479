/*
 * Runs the shell's folder dialog and turns its callback messages into event calls. BrowseForFolder
 * translates the root and start paths into item lists, hands the shell a pointer to this object
 * and blocks until the dialog ends. Meanwhile the static callback casts that pointer back and
 * passes each message to OnMessage. The shown flag brackets the blocking call, and the window
 * handle is known only from the initialised message on, so hWnd is meant for use from inside the
 * events.
 */
#include "installer/ui/cBrowseForFolder.h"

#include "installer/common/VbError.h"
#include "installer/settings/DefinitionErrors.h"
#include "win32/Errors.h"
#include "win32/FileSystem.h"
#include "win32/MessageQueue.h"
#include "win32/Window.h"

namespace installer {

namespace {

constexpr long kObjectErrorBase = -2147221504;  // vbObjectError
constexpr long kPathErrorOffset = 29000;
constexpr long kNotDisplayed = 26002;

std::string Source() { return std::string(kInstallerTitle) + ".cBrowseForFolder"; }

// The item of a path made full; none when the shell cannot parse it.
PIDLIST_ABSOLUTE ItemOf(const std::string& path) {
    char full[MAX_PATH] = {};
    // A result of MAX_PATH or more is the size needed and not a length written, so it counts as a
    // failure just like 0.
    const DWORD length = GetFullPathName(path.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        const DWORD error = GetLastError();
        // The system error is added to the base: error 3 gives -2147221504 + 29000 + 3 =
        // -2147192501.
        throw VbError(
            kObjectErrorBase + kPathErrorOffset + static_cast<long>(error),
            "The path \"" + path + "\" cannot be made a full path (system error " + std::to_string(error) + ").",
            Source());
    }
    // The caller owns the returned list and has to release it with ILFree.
    return ILCreateFromPath(full);
}

}  // namespace

cBrowseForFolder::~cBrowseForFolder() { FreeItems(); }

// Clearing the pointers lets this run repeatedly: before a browse, after it and in the destructor,
// which also covers a browse that ItemOf ended with an exception.
void cBrowseForFolder::FreeItems() {
    ILFree(rootItem_);
    ILFree(initialItem_);
    rootItem_ = nullptr;
    initialItem_ = nullptr;
}

std::string cBrowseForFolder::BrowseForFolder() {
    FreeItems();
    char displayName[MAX_PATH] = {};
    BROWSEINFO info{};
    info.hwndOwner = hwndOwner;
    info.pszDisplayName = displayName;
    info.lpszTitle = Title.c_str();
    info.ulFlags = (EditBox ? BIF_EDITBOX : 0u) | (StatusText ? BIF_STATUSTEXT : 0u) |
                   (FileSystemOnly ? BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS : 0u) |
                   (ValidateEditBox ? BIF_VALIDATE : 0u) | (UseNewUI ? BIF_NEWDIALOGSTYLE : 0u);
    if (!RootDir.empty()) rootItem_ = ItemOf(RootDir);
    info.pidlRoot = rootItem_;
    info.lpfn = &cBrowseForFolder::Callback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    if (!InitialDir.empty()) initialItem_ = ItemOf(InitialDir);

    shown_ = true;
    const PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
    dialog_ = nullptr;
    shown_ = false;

    char path[MAX_PATH] = {};
    const bool named = chosen && SHGetPathFromIDList(chosen, path);
    // The shell leaves the returned list to its caller, so it is freed once the path has been
    // copied out.
    ILFree(chosen);
    FreeItems();
    return named ? std::string(path) : std::string();
}

// Between the start of a browse and the initialised message this returns null instead of raising,
// so callers test the handle.
HWND cBrowseForFolder::hWnd() const {
    if (!shown_) throw VbError(kNotDisplayed, "Operation invalid unless dialog is displayed.", Source());
    return dialog_;
}

int cBrowseForFolder::Callback(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
    return reinterpret_cast<cBrowseForFolder*>(data)->OnMessage(dialog, message, lParam);
}

int cBrowseForFolder::OnMessage(HWND dialog, UINT message, LPARAM lParam) {
    // With no listener set, the calls land on this do-nothing object and the cases below need no
    // null test.
    cBrowseForFolderEvents none;
    cBrowseForFolderEvents& events = events_ ? *events_ : none;
    switch (message) {
        case BFFM_INITIALIZED:
            // FALSE tells the dialog that the parameter is an item list and not a path string.
            if (initialItem_) SendMessage(dialog, BFFM_SETSELECTION, FALSE, reinterpret_cast<LPARAM>(initialItem_));
            // Set before the event is raised, because a listener may call hWnd from Initialized.
            dialog_ = dialog;
            events.Initialized();
            return 0;
        case BFFM_SELCHANGED: {
            char path[MAX_PATH] = {};
            // An item without a file-system path is reported with an empty path.
            if (!SHGetPathFromIDList(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path)) path[0] = '\0';
            SendMessage(dialog, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(path));
            bool allowOk = true;
            events.SelectionChanged(path, allowOk);
            if (!allowOk) SendMessage(dialog, BFFM_ENABLEOK, 0, 0);
            return 0;
        }
        case BFFM_VALIDATEFAILED: {
            const std::string typed = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            SendMessage(dialog, BFFM_ENABLEOK, 0, 0);
            const std::string status = "Path invalid: " + typed;
            SendMessage(dialog, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(status.c_str()));
            bool keepOpen = false;
            events.ValidationFailed(status, keepOpen);
            // A non-zero answer keeps the dialog open, 0 lets it close.
            return keepOpen ? 1 : 0;
        }
        default: return 0;
    }
}

}  // namespace installer
