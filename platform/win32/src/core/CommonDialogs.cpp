// File dialogs and the folder browser, answered by the modal host.
#include "win32/CommonDialogs.h"

#include <cstdlib>
#include <cstring>

#include "Core.h"
#include "FolderBrowserDialog.h"
#include "ItemLists.h"
#include "ModalLog.h"
#include "OwnerDisabler.h"
#include "win32/FileSystem.h"
#include "win32/MessageQueue.h"

using namespace win32::core;

namespace {

thread_local DWORD t_commDlgError = 0;

// "desc\0pattern\0desc\0pattern\0\0" into pairs.
std::vector<std::pair<std::string, std::string>> ParseFilter(LPCSTR filter) {
    // Walks the strings in place until an empty description, so "Text\0*.txt\0\0" yields one pair.
    // A null filter yields none. The list must end with a double null, since no length is known.
    std::vector<std::pair<std::string, std::string>> pairs;
    while (filter && *filter) {
        std::string description = filter;
        filter += description.size() + 1;
        std::string pattern = filter;
        if (pattern.empty()) {  // a description without pattern ends the list
            pairs.emplace_back(std::move(description), std::move(pattern));
            break;
        }
        filter += pattern.size() + 1;
        pairs.emplace_back(std::move(description), std::move(pattern));
    }
    return pairs;
}

// Index of the first character after the last slash of either kind, or 0 for a bare name. A path
// ending in a slash gives its size, so the name is empty.
std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Shared by the open and save dialogs. The error is reset first, so a FALSE with error 0 means
// that nothing was chosen, while a nonzero error means that the call failed.
BOOL RunFileDialog(LPOPENFILENAME ofn, bool save) {
    t_commDlgError = 0;
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) {
        t_commDlgError = 0xFFFF;  // CDERR_DIALOGFAILURE
        return FALSE;
    }
    win32::FileDialogRequest request;
    request.thread = CurrentThread();
    request.owner = ofn->hwndOwner;
    request.save = save;
    request.filters = ParseFilter(ofn->lpstrFilter);
    request.filterIndex = static_cast<int>(ofn->nFilterIndex);
    request.title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
    // The buffer is input as well as output; strnlen keeps the read within nMaxFile when it holds
    // no terminator.
    request.defaultName = std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    request.defaultExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    request.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    request.flags = ofn->Flags;
    std::optional<win32::PathAnswer> answer;
    {
        // This scope re-enables the owner and leaves the system loop as soon as the host returns,
        // before the result is recorded.
        OwnerDisabler disabler(ofn->hwndOwner);
        win32::SystemLoopScope systemLoop;
        answer = CurrentHost().RunFileDialog(request);
    }
    // Two levels of optional: the outer one is empty if the host gave no answer, the inner one if
    // no path was chosen. Both end as "nothing chosen" here, but the log record keeps them apart.
    const win32::PathAnswer chosen = answer.value_or(std::nullopt);
    Append(&ModalLog::fileDialogs, win32::FileDialogRecord{request, chosen, answer.has_value()});
    if (!chosen) return FALSE;

    std::string path = *chosen;
    const std::size_t nameStart = NameStart(path);
    // The dot is searched from the name on, so one in a folder does not count: "C:\my.dir\notes"
    // with "txt" becomes "C:\my.dir\notes.txt".
    if (path.find('.', nameStart) == std::string::npos && !request.defaultExt.empty()) path += "." + request.defaultExt;
    // Checked after the extension is added and with room for the terminator; on failure the
    // caller's buffer stays untouched.
    if (path.size() + 1 > ofn->nMaxFile) {
        t_commDlgError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    const std::size_t dot = path.find_last_of('.');
    ofn->nFileOffset = static_cast<WORD>(nameStart);
    // Index just past the last dot, 16 for "C:\my.dir\notes.txt"; without a dot in the name, the
    // index of the terminator.
    ofn->nFileExtension = static_cast<WORD>(dot == std::string::npos || dot < nameStart ? path.size() : dot + 1);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        const std::string title = path.substr(nameStart);
        // Unlike the full path, a title that is too long is cut to fit rather than failing the
        // call.
        const std::size_t n = std::min<std::size_t>(title.size(), ofn->nMaxFileTitle - 1);
        std::memcpy(ofn->lpstrFileTitle, title.data(), n);
        ofn->lpstrFileTitle[n] = '\0';
    }
    return TRUE;
}

}  // namespace

BOOL GetOpenFileName(LPOPENFILENAME ofn) { return RunFileDialog(ofn, false); }
BOOL GetSaveFileName(LPOPENFILENAME ofn) { return RunFileDialog(ofn, true); }
DWORD CommDlgExtendedError() { return t_commDlgError; }

namespace {

win32::PathAnswer AskHostForFolder(const BROWSEINFO& info) {
    const win32::FolderDialogRequest request = FolderRequestOf(info);
    std::optional<win32::PathAnswer> answer;
    {
        OwnerDisabler disabler(info.hwndOwner);
        win32::SystemLoopScope systemLoop;
        answer = CurrentHost().RunFolderDialog(request);
    }
    const win32::PathAnswer chosen = answer.value_or(std::nullopt);
    Append(&ModalLog::folderDialogs, win32::FolderDialogRecord{request, chosen, answer.has_value()});
    return chosen;
}

}  // namespace

PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO info) {
    if (!info) return nullptr;
    // A caller with a callback gets the dialog that BrowseInDialog runs; only the other branch
    // asks the host and logs a folder record.
    const win32::PathAnswer chosen = info->lpfn ? BrowseInDialog(*info) : AskHostForFolder(*info);
    if (!chosen) return nullptr;
    if (info->pszDisplayName) {
        std::string name = chosen->substr(NameStart(*chosen));
        if (name.size() >= MAX_PATH) name.resize(MAX_PATH - 1);
        std::memcpy(info->pszDisplayName, name.c_str(), name.size() + 1);
    }
    return NewItemList(*chosen);
}

BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPSTR path) {
    if (!path) return FALSE;
    const std::optional<std::string> stored = ItemListPath(pidl);
    // The caller's buffer is taken to hold MAX_PATH characters, terminator included, so a longer
    // path is refused, not cut.
    if (!stored || stored->size() >= MAX_PATH) return FALSE;
    std::memcpy(path, stored->c_str(), stored->size() + 1);
    return TRUE;
}

PIDLIST_ABSOLUTE ILCreateFromPath(LPCSTR path) {
    if (!path) return nullptr;
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathName(path, MAX_PATH, full, nullptr);
    // GetFullPathName returns 0 on failure and the needed size when the buffer is too small, so
    // both cases stop here.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    if (GetFileAttributes(full) == INVALID_FILE_ATTRIBUTES) return nullptr;
    return NewItemList(full);
}

// An item list is released with free in the end, so whatever is passed here must come from the
// same heap as CoTaskMemAlloc.
void ILFree(PIDLIST_ABSOLUTE pidl) { CoTaskMemFree(pidl); }
LPVOID CoTaskMemAlloc(SIZE_T size) { return std::malloc(size); }
void CoTaskMemFree(LPVOID p) { std::free(p); }
