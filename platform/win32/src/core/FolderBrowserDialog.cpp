/*
 * Runs a folder picker as a modal dialog built from an in-memory template, with a tree of drives
 * and folders that is filled as it opens. BrowseInDialog puts a Browser on its stack and hands it
 * to BrowseProc through the init parameter; later messages find it again in DWLP_USER. Tree
 * notifications fill items and track the selection, and the caller's callback hears of the start,
 * of selection changes and of typed folders that fail validation. The callback can steer the
 * dialog with BFFM messages. The answer is stored by Browser::Ok alone, so cancelling leaves it at
 * its initial value.
 */
#include "FolderBrowserDialog.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Core.h"
#include "ItemLists.h"
#include "ModalLog.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/FileSystem.h"
#include "win32/MessageQueue.h"
#include "win32/Resources.h"
#include "win32/Window.h"

namespace win32::core {

// Named: this file shares a unity batch with the area's others.
namespace folder_browser {

// The shell dialog's own control ids.
constexpr int kTreeId = 0x3741;
// The status and edit controls exist only with their BIF flags, so code that uses them has to cope
// with their absence.
constexpr int kTitleId = 0x3742;
constexpr int kStatusId = 0x3743;
constexpr int kEditId = 0x3744;

// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A drive root already ends in a backslash: "C:\" and "Users" give "C:\Users", with no second
// separator. The folder must not be empty, since its last character is read.
std::string Joined(const std::string& folder, const std::string& name) {
    return folder + (folder.back() == '\\' ? "" : "\\") + name;
}

// The subfolders of a folder by name, sorted as Explorer does (case ignored); none
// when the folder cannot be read (a drive that is not ready).
std::vector<std::string> Subfolders(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATA found{};
    const HANDLE search = FindFirstFile(Joined(folder, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        // The "." and ".." entries must be left out, or the tree could be opened without end.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") names.push_back(name);
    } while (FindNextFile(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
    return names;
}

// One dialog's state; lives on BrowseInDialog's stack while the dialog runs.
struct Browser {
    // Belongs to the caller of BrowseInDialog and has to stay valid while the dialog runs.
    const BROWSEINFO* info = nullptr;
    HWND dialog = nullptr;
    HWND tree = nullptr;
    std::map<HTREEITEM, std::string> paths;  // every item's folder
    std::set<HTREEITEM> filled;              // items whose subfolders are inserted
    std::string selected;                    // the selection's folder; empty: none
    win32::PathAnswer result;

    // Only BFFM_VALIDATEFAILED's answer means something.
    int Notify(UINT message, LPARAM lParam) const {  // NOLINT(modernize-use-nodiscard)
        // Needs a callback in info, as it is called without a check.
        return info->lpfn(dialog, message, lParam, info->lParam);
    }

    // Adds an item at the end of its parent and remembers its folder in paths, which the other
    // methods rely on to get from an item to a path.
    HTREEITEM Insert(HTREEITEM parent, const std::string& text, const std::string& path) {
        TVINSERTSTRUCT insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
        insert.item.pszText = const_cast<LPSTR>(text.c_str());
        // Claims children without looking, so that the item gets an expand button and no disk is
        // read for folders that are never opened.
        insert.item.cChildren = 1;  // found out when it opens
        const auto item =
            reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
        if (item) paths[item] = path;
        return item;
    }

    void Fill(HTREEITEM item) {
        // An item is read from disk once at most. It may be filled by Select and then reported as
        // expanding; the second call stops here instead of inserting the names twice.
        if (!filled.insert(item).second) return;
        const std::vector<std::string> names = Subfolders(paths[item]);
        for (const std::string& name : names) Insert(item, name, Joined(paths[item], name));
        // Nothing was found after all, so the expand button claimed by Insert is taken back.
        if (names.empty()) {
            TVITEM none{};
            none.mask = TVIF_CHILDREN;
            none.hItem = item;
            none.cChildren = 0;
            SendMessage(tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&none));
        }
    }

    void FillDrives() {
        const DWORD drives = GetLogicalDrives();
        // Bit 0 stands for drive A: a mask with bits 2 and 3 set gives C: and D:. The item shows
        // "C:" while its path is "C:\".
        for (int index = 0; index < 26; ++index)
            if (drives >> index & 1u) {
                const std::string drive{static_cast<char>('A' + index), ':'};
                Insert(TVI_ROOT, drive, drive + "\\");
            }
    }

    // Looks among the direct children, or among the drives when parent is null, ignoring case.
    // Only items already inserted can be found, so the parent must be filled first.
    HTREEITEM ChildNamed(HTREEITEM parent, const std::string& name) const {
        const UINT first = parent ? TVGN_CHILD : TVGN_ROOT;
        for (auto item = reinterpret_cast<HTREEITEM>(
                 SendMessage(tree, TVM_GETNEXTITEM, first, reinterpret_cast<LPARAM>(parent)));
             item; item = reinterpret_cast<HTREEITEM>(
                       SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
            const auto found = paths.find(item);
            if (found != paths.end() && Upper(DisplayNameOf(found->second)) == Upper(name)) return item;
        }
        return nullptr;
    }

    // Opens the tree down to the folder and selects it; false when it is not there.
    bool Select(const std::string& path) {
        char full[MAX_PATH] = {};
        const DWORD length = GetFullPathName(path.c_str(), MAX_PATH, full, nullptr);
        // GetFullPathName returns 0 on failure, and the size it needs when the buffer is too
        // small; neither leaves a usable path.
        if (length == 0 || length >= MAX_PATH) return false;
        std::vector<std::string> names;
        std::string rest = full;
        // Splits at the backslashes and drops empty parts: "C:\Work\Docs\" gives "C:", "Work" and
        // "Docs".
        for (std::size_t start = 0; start <= rest.size();) {
            const std::size_t slash = rest.find('\\', start);
            const std::string name = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (!name.empty()) names.push_back(name);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        HTREEITEM item = nullptr;
        for (const std::string& name : names) {
            // Each parent is filled and opened just before its child is looked up. The final
            // folder is therefore selected but not opened. When a name is missing, the levels
            // opened so far stay open and the selection stays as it was.
            if (item) {
                Fill(item);
                SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
            }
            item = ChildNamed(item, name);
            if (!item) return false;
        }
        return item && SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0;
    }

    // Keeps the stored path, the OK button and the edit box in step, then tells the callback. The
    // callback comes last, so a BFFM_ENABLEOK it sends overrides the state set here.
    void SelectionChanged(HTREEITEM item) {
        const auto found = paths.find(item);
        selected = found == paths.end() ? std::string() : found->second;
        EnableWindow(GetDlgItem(dialog, IDOK), !selected.empty());
        if (const HWND edit = GetDlgItem(dialog, kEditId)) SetWindowText(edit, DisplayNameOf(selected).c_str());
        const PIDLIST_ABSOLUTE pidl = selected.empty() ? nullptr : NewItemList(selected);
        Notify(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl));
        // The item list is freed right after the call, so a callback that wants to keep it has to
        // make a copy.
        ILFree(pidl);
    }

    // OK: the selection, or with the edit box the typed folder; a typed folder that does
    // not exist asks the callback (BIF_VALIDATE), which may keep the dialog open.
    void Ok() {
        std::string chosen = selected;
        if (const HWND edit = GetDlgItem(dialog, kEditId)) {
            char typed[MAX_PATH] = {};
            GetWindowText(edit, typed, MAX_PATH);
            const std::string text = typed;
            // The box was filled with the selection's display name, so a different text means that
            // the user typed something.
            if (text != DisplayNameOf(selected)) {
                // A drive letter or a leading double backslash marks a full path; other text is
                // taken relative to the selection. With "C:\Work" selected, "New" becomes
                // "C:\Work\New" while "D:\X" stays as typed.
                const bool absolute = text.size() >= 2 && (text[1] == ':' || text.rfind("\\\\", 0) == 0);
                chosen = absolute || selected.empty() ? text : Joined(selected, text);
                const DWORD attributes = GetFileAttributes(chosen.c_str());
                const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
                // Without BIF_VALIDATE, a typed folder that doesn't exist is returned like any
                // other.
                if (!folder && (info->ulFlags & BIF_VALIDATE)) {
                    // The callback gets the text as typed, not the joined path. A nonzero answer
                    // keeps the dialog open; zero closes it as cancelled, with no result stored.
                    if (Notify(BFFM_VALIDATEFAILED, reinterpret_cast<LPARAM>(text.c_str())) != 0) return;
                    EndDialog(dialog, IDCANCEL);
                    return;
                }
            }
        }
        // With nothing selected or typed there is no answer to give, so the dialog stays open.
        if (chosen.empty()) return;
        result = chosen;
        EndDialog(dialog, IDOK);
    }
};

// Null until WM_INITDIALOG has stored the pointer; BrowseProc leaves earlier messages to the
// default handling.
Browser* BrowserOf(HWND dialog) { return reinterpret_cast<Browser*>(GetWindowLongPtr(dialog, DWLP_USER)); }

INT_PTR CALLBACK BrowseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* browser = reinterpret_cast<Browser*>(lParam);
        // The order matters here: the callback may send BFFM_SETSELECTION while it handles
        // BFFM_INITIALIZED, which needs the stored pointer, the tree and the drives. OK is
        // disabled before that too, or a selection made by the callback would lose its enabled
        // button.
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        browser->dialog = dialog;
        browser->tree = GetDlgItem(dialog, kTreeId);
        browser->FillDrives();
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        browser->Notify(BFFM_INITIALIZED, 0);
        return TRUE;
    }
    Browser* browser = BrowserOf(dialog);
    if (!browser) return FALSE;
    switch (message) {
        case BFFM_SETSELECTION: {
            std::optional<std::string> path;
            // A nonzero wParam means that lParam is a path string, zero that it is an item list.
            if (wParam)
                path = lParam ? std::optional<std::string>(reinterpret_cast<LPCSTR>(lParam)) : std::nullopt;
            else
                path = ItemListPath(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam));
            // A dialog procedure's return value only says whether the message was handled; the
            // sender gets its answer through DWLP_MSGRESULT.
            SetWindowLongPtr(dialog, DWLP_MSGRESULT, path && browser->Select(*path));
            return TRUE;
        }
        case BFFM_SETSTATUSTEXT:
            SetDlgItemText(dialog, kStatusId, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
            return TRUE;
        case BFFM_ENABLEOK: EnableWindow(GetDlgItem(dialog, IDOK), lParam != 0); return TRUE;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // Checked before the cast below, because only the tree's notifications carry an
            // NMTREEVIEW.
            if (header->idFrom != static_cast<UINT_PTR>(kTreeId)) return FALSE;
            const auto* tree = reinterpret_cast<const NMTREEVIEW*>(lParam);
            // Fills the folder before it opens, so that its children are there to be shown.
            // Returning FALSE afterwards lets the expansion go ahead.
            if (header->code == TVN_ITEMEXPANDING && (tree->action & TVE_ACTIONMASK) != TVE_COLLAPSE)
                browser->Fill(tree->itemNew.hItem);
            if (header->code == TVN_SELCHANGED) browser->SelectionChanged(tree->itemNew.hItem);
            return FALSE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                browser->Ok();
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

win32::DialogTemplate BrowseTemplate(const BROWSEINFO& info) {
    win32::DialogTemplate t;
    t.caption = "Browse For Folder";
    t.cx = 200;
    t.cy = 220;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER;
    t.exStyle = WS_EX_DLGMODALFRAME;
    const bool status = (info.ulFlags & BIF_STATUSTEXT) != 0;
    const bool edit = (info.ulFlags & BIF_EDITBOX) != 0;
    // The tree gives up room to the optional controls: the status line takes units 28 to 38 above
    // it, the edit box 176 to 188 below. With both, the tree runs from 40 to 172 and is 132 high.
    // The buttons start at 198 in either case.
    const int treeTop = status ? 40 : 28;
    const int treeBottom = edit ? 172 : 190;
    // The tree first: above its siblings, so that a caller who stretches it over the
    // dialog sees only the tree.
    t.items.push_back(
        {WC_TREEVIEW, "", kTreeId,
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0,
         8, treeTop, 184, treeBottom - treeTop});
    t.items.push_back({"Static", info.lpszTitle ? info.lpszTitle : "", kTitleId, WS_VISIBLE, 0, 8, 8, 184, 18});
    if (status) t.items.push_back({"Static", "", kStatusId, WS_VISIBLE, 0, 8, 28, 184, 10});
    if (edit) t.items.push_back({"Edit", "", kEditId, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 8, 176, 184, 12});
    t.items.push_back({"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 88, 198, 50, 14});
    t.items.push_back({"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 142, 198, 50, 14});
    return t;
}

}  // namespace folder_browser

// A null title becomes an empty string, since a std::string can't be made from a null pointer.
win32::FolderDialogRequest FolderRequestOf(const BROWSEINFO& info) {
    win32::FolderDialogRequest request;
    request.thread = CurrentThread();
    request.owner = info.hwndOwner;
    request.title = info.lpszTitle ? info.lpszTitle : "";
    request.flags = info.ulFlags;
    return request;
}

// The Browser and the template can live on the stack because the modal call returns only after the
// dialog is over. Its return value isn't needed: the answer is in browser.result, which is also
// written to the modal log.
win32::PathAnswer BrowseInDialog(const BROWSEINFO& info) {
    folder_browser::Browser browser;
    browser.info = &info;
    const win32::DialogTemplate dialog = folder_browser::BrowseTemplate(info);
    {
        win32::SystemLoopScope systemLoop;
        DialogBoxIndirectParam(nullptr, &dialog, info.hwndOwner, &folder_browser::BrowseProc,
                               reinterpret_cast<LPARAM>(&browser));
    }
    Append(&ModalLog::folderDialogs, win32::FolderDialogRecord{FolderRequestOf(info), browser.result, true});
    return browser.result;
}

}  // namespace win32::core
