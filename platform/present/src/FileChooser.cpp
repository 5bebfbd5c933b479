/*
 * Builds the file and folder dialogs as templates in memory and runs them modally over one
 * Chooser, which holds the request, the current folder and the answer. Commands from the controls
 * change that state, and Refill then lists the folder again from it. A file name, typed or
 * double-clicked, goes through AcceptName, which enters a folder, lists a wildcard or checks and
 * accepts a file. The answer counts only when the dialog ends with IDOK.
 */
#include "FileChooser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "FolderListing.h"
#include "win32/Windows.h"

namespace present {

namespace {

// The state of one dialog run. It lives on the stack of the function that starts the run, and the
// dialog keeps a plain pointer to it, which holds because the call returns only after the dialog
// has ended.
struct Chooser {
    bool folders = false;  // a folder browser: no files, no name, no filter
    bool save = false;
    DWORD flags = 0;
    std::string title;   // the caption
    std::string prompt;  // a folder browser's text above the list
    std::string defaultExt;
    PathStyle style = PathStyle::Native;
    std::string folder;
    std::vector<std::vector<std::string>> filters;  // patterns per combo entry
    std::vector<std::string> filterNames;
    // Index from 0 into both filters and filterNames, which must stay in step; -1 when the request
    // brings no filters.
    int filter = 0;
    std::vector<std::string> typedPatterns;  // a wildcard typed as the name; empty: the filter's
    std::string startName;
    win32::PathAnswer chosen;
};

// Null until WM_INITDIALOG has stored the pointer.
Chooser* Of(HWND dlg) { return reinterpret_cast<Chooser*>(GetWindowLongPtr(dlg, DWLP_USER)); }

std::string ItemText(HWND dlg, int id) {
    char text[MAX_PATH * 2] = {};
    GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

std::string ListText(HWND list, int index) {
    // The length leaves out the terminator that LB_GETTEXT writes, hence the extra byte below,
    // which is cut off again afterwards. LB_ERR is negative and gives an empty string like an
    // empty item.
    const auto length = static_cast<int>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void AddStrings(HWND list, UINT msg, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) SendMessage(list, msg, 0, reinterpret_cast<LPARAM>(t.c_str()));
}

void Refill(HWND dlg, Chooser& c) {
    // A typed wildcard goes before the chosen filter, and "*.*" stands in when there is neither.
    // The wildcard stays in force while the user moves between folders.
    std::vector<std::string> patterns = c.typedPatterns;
    if (patterns.empty() && c.filter >= 0 && c.filter < static_cast<int>(c.filters.size()))
        patterns = c.filters[static_cast<std::size_t>(c.filter)];
    if (patterns.empty()) patterns = {"*.*"};
    const FolderContents contents = ListFolder(c.folder, c.style, patterns);
    SetDlgItemText(dlg, kChooserFolder, c.folder.c_str());
    HWND folders = GetDlgItem(dlg, kChooserFolders);
    SendMessage(folders, LB_RESETCONTENT, 0, 0);
    // Added before the sub-folders, and the list has no LBS_SORT, so it stays on top.
    if (!IsRoot(c.folder, c.style)) SendMessage(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(".."));
    AddStrings(folders, LB_ADDSTRING, contents.folders);
    // The folder browser has no file list, so this is null there.
    if (HWND files = GetDlgItem(dlg, kChooserFiles)) {
        SendMessage(files, LB_RESETCONTENT, 0, 0);
        AddStrings(files, LB_ADDSTRING, contents.files);
    }
}

void Enter(HWND dlg, Chooser& c, const std::string& name) {
    c.folder = name == ".." ? ParentOf(c.folder, c.style) : Join(c.folder, name, c.style);
    Refill(dlg, c);
}

bool Ask(HWND dlg, const Chooser& c, const std::string& text, UINT type, int want) {
    return MessageBox(dlg, text.c_str(), c.title.c_str(), type) == want;
}

// The typed name with the default extension, as the layer will hand it back.
std::string WithDefaultExt(const Chooser& c, const std::string& path) {
    // Only the last part is searched for a dot: with "txt" as default, "C:\a.b\run" becomes
    // "C:\a.b\run.txt", while "run.dat" stays as it is.
    const std::string name = SplitPath(path, c.style).second;
    return name.find('.') == std::string::npos && !c.defaultExt.empty() ? path + "." + c.defaultExt : path;
}

// OK with a name typed or picked: a folder is entered, a wildcard lists, a file
// is checked as the flags ask and chosen.
void AcceptName(HWND dlg, Chooser& c, const std::string& typed) {
    // Tested before anything touches the file system. SplitPatterns lets the user type several at
    // once, such as "*.txt;*.dat".
    if (typed.find_first_of("*?") != std::string::npos) {
        c.typedPatterns = SplitPatterns(typed);
        Refill(dlg, c);
        return;
    }
    // A relative name counts from the folder on show, not from the process's working folder.
    const std::string path = IsAbsolute(typed, c.style) ? typed : Join(c.folder, typed, c.style);
    // Tested before the default extension is added, or typing the folder "Data" would look for
    // "Data.txt".
    if (IsFolder(path, c.style)) {
        c.folder = path;
        SetDlgItemText(dlg, kChooserName, "");
        Refill(dlg, c);
        return;
    }
    const std::string file = WithDefaultExt(c, path);
    const std::string parent = SplitPath(file, c.style).first;
    // OFN_FILEMUSTEXIST implies the path check, so a wrong folder is reported as such and not as a
    // missing file.
    if ((c.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !parent.empty() && !IsFolder(parent, c.style)) {
        MessageBox(dlg, (file + "\nPath does not exist.\nCheck the path and try again.").c_str(), c.title.c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const bool exists = Exists(file, c.style);
    if (!c.save && (c.flags & OFN_FILEMUSTEXIST) && !exists) {
        MessageBox(dlg, (file + "\nFile not found.\nCheck the file name and try again.").c_str(), c.title.c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Any answer but Yes returns with the dialog still open and the name in place, so the user can
    // change it.
    if (c.save && (c.flags & OFN_OVERWRITEPROMPT) && exists &&
        !Ask(dlg, c, file + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION, IDYES))
        return;
    c.chosen = file;
    EndDialog(dlg, IDOK);
}

void OnOk(HWND dlg, Chooser& c) {
    HWND folders = GetDlgItem(dlg, kChooserFolders);
    const int picked = static_cast<int>(SendMessage(folders, LB_GETCURSEL, 0, 0));
    if (c.folders) {
        const std::string name = picked >= 0 ? ListText(folders, picked) : std::string();
        // With nothing picked, or "..", the answer is the folder on show itself; otherwise it is
        // the picked sub-folder, which need not be entered first.
        c.chosen = name.empty() || name == ".." ? c.folder : Join(c.folder, name, c.style);
        EndDialog(dlg, IDOK);
        return;
    }
    // A typed name wins. With the name empty, OK enters the picked folder only while the folder
    // list has the focus, so Enter works there like a double-click.
    const std::string typed = ItemText(dlg, kChooserName);
    if (!typed.empty())
        AcceptName(dlg, c, typed);
    else if (picked >= 0 && GetFocus() == folders)
        Enter(dlg, c, ListText(folders, picked));
}

void OnInit(HWND dlg, Chooser& c) {
    // The folder browser has no filter combo. Where there is one, a filter of -1 leaves it without
    // a selection.
    if (HWND filter = GetDlgItem(dlg, kChooserFilter)) {
        AddStrings(filter, CB_ADDSTRING, c.filterNames);
        SendMessage(filter, CB_SETCURSEL, static_cast<WPARAM>(c.filter), 0);
    }
    SetDlgItemText(dlg, kChooserName, c.startName.c_str());
    Refill(dlg, c);
    SetFocus(GetDlgItem(dlg, c.folders ? kChooserFolders : kChooserName));
    // The offered name is selected: a name typed replaces it.
    if (!c.folders) SendDlgItemMessage(dlg, kChooserName, EM_SETSEL, 0, -1);
}

void OnCommand(HWND dlg, Chooser& c, int id, UINT code) {
    switch (id) {
        case IDOK: OnOk(dlg, c); break;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); break;
        case kChooserFiles: {
            HWND files = GetDlgItem(dlg, kChooserFiles);
            const int picked = static_cast<int>(SendMessage(files, LB_GETCURSEL, 0, 0));
            if (picked < 0) break;
            // A single click only offers the name in the edit; a double-click takes the same path
            // as a typed name, with the same checks.
            if (code == LBN_SELCHANGE)
                SetDlgItemText(dlg, kChooserName, ListText(files, picked).c_str());
            else if (code == LBN_DBLCLK)
                AcceptName(dlg, c, ListText(files, picked));
            break;
        }
        case kChooserFolders: {
            HWND folders = GetDlgItem(dlg, kChooserFolders);
            const int picked = static_cast<int>(SendMessage(folders, LB_GETCURSEL, 0, 0));
            if (code == LBN_DBLCLK && picked >= 0) Enter(dlg, c, ListText(folders, picked));
            break;
        }
        case kChooserFilter:
            if (code == CBN_SELCHANGE) {
                c.filter = static_cast<int>(SendDlgItemMessage(dlg, kChooserFilter, CB_GETCURSEL, 0, 0));
                // Without this the wildcard typed earlier would still win in Refill and the new
                // filter would have no effect.
                c.typedPatterns.clear();
                Refill(dlg, c);
            }
            break;
        default: break;
    }
}

INT_PTR CALLBACK ChooserProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        // Must come before other commands are handled, since they find their Chooser through this
        // slot.
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        OnInit(dlg, *reinterpret_cast<Chooser*>(lParam));
        return FALSE;  // the focus is set
    }
    Chooser* c = Of(dlg);
    if (!c) return FALSE;
    if (msg == WM_COMMAND) {
        OnCommand(dlg, *c, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

win32::PathAnswer Run(Chooser& c, HWND owner) {
    const win32::DialogTemplate t = FileChooserTemplate(c.title, c.prompt, c.folders);
    const INT_PTR result = DialogBoxIndirectParam(nullptr, &t, owner, ChooserProc, reinterpret_cast<LPARAM>(&c));
    // Cancel and a dialog that could not be created both give no path.
    return result == IDOK ? c.chosen : std::nullopt;
}

}  // namespace

win32::DialogTemplate FileChooserTemplate(const std::string& title, const std::string& prompt, bool folders) {
    // No LBS_SORT: the lists show the strings in the order Refill adds them.
    constexpr DWORD kList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    win32::DialogTemplate t;
    t.caption = title;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    if (folders) {
        t.cx = 200;
        t.cy = 130;
        t.items = {win32::ChildItem("Static", prompt, -1, SS_LEFT | SS_NOPREFIX, 7, 6, 186, 18),
                   win32::ChildItem("Static", "", kChooserFolder, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_PATHELLIPSIS, 7,
                                    28, 130, 9),
                   win32::ChildItem("ListBox", "", kChooserFolders, kList, 7, 40, 130, 83)};
    } else {
        t.cx = 280;
        t.cy = 150;
        t.items = {win32::ChildItem("Static", "File &name:", -1, SS_LEFT, 7, 6, 100, 9),
                   win32::ChildItem("Edit", "", kChooserName, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 16, 100, 12),
                   win32::ChildItem("ListBox", "", kChooserFiles, kList, 7, 31, 100, 80),
                   win32::ChildItem("Static", "&Folders:", -1, SS_LEFT, 115, 6, 100, 9),
                   win32::ChildItem("Static", "", kChooserFolder, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_PATHELLIPSIS,
                                    115, 18, 100, 9),
                   win32::ChildItem("ListBox", "", kChooserFolders, kList, 115, 31, 100, 80),
                   win32::ChildItem("Static", "List files of &type:", -1, SS_LEFT, 7, 116, 100, 9),
                   // Under both lists: the file types' descriptions are longer than a name.
                   win32::ChildItem("ComboBox", "", kChooserFilter, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 126,
                                    208, 60)};
    }
    t.items.push_back(
        win32::ChildItem("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, t.cx - 57, 16, 50, 14));
    t.items.push_back(
        win32::ChildItem("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, t.cx - 57, 33, 50, 14));
    return t;
}

win32::PathAnswer RunFileChooser(const win32::FileDialogRequest& request) {
    Chooser c;
    c.save = request.save;
    c.flags = request.flags;
    c.title = request.title;
    c.defaultExt = request.defaultExt;
    // The initial folder decides the style, then the default name; with both empty StyleOf goes by
    // the working folder.
    c.style = StyleOf(!request.initialDir.empty() ? request.initialDir : request.defaultName);
    for (const auto& [description, patterns] : request.filters) {
        c.filterNames.push_back(description);
        c.filters.push_back(SplitPatterns(patterns));
    }
    // The request counts filters from 1. With three filters, 2 gives index 1, 0 gives 0 and 9
    // gives 2. Without filters the result is -1, which Refill treats as "*.*".
    c.filter = c.filters.empty() ? -1 : std::clamp(request.filterIndex - 1, 0, static_cast<int>(c.filters.size()) - 1);
    const auto [nameFolder, name] = SplitPath(request.defaultName, c.style);
    c.startName = name;
    // The first of these that is an existing folder wins, so a stale initial folder falls back to
    // that of the default name and then to the working folder.
    for (const std::string& start : {request.initialDir, nameFolder, CurrentFolder(c.style)})
        if (IsFolder(start, c.style)) {
            c.folder = start;
            break;
        }
    return Run(c, request.owner);
}

win32::PathAnswer RunFolderChooser(const win32::FolderDialogRequest& request) {
    Chooser c;
    c.folders = true;
    c.title = "Browse for Folder";
    c.prompt = request.title;
    c.style = StyleOf({});
    c.folder = CurrentFolder(c.style);
    return Run(c, request.owner);
}

}  // namespace present
