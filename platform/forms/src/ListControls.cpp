/*
 * Keeps the contents of text, drive, folder and plain list controls and mirrors them into their
 * Win32 windows. Drive, path, rows and items live in members, so they can be set before a window
 * exists; Refresh and Refill then fill the window from them. Setting a drive or a path checks it
 * against the system first and changes nothing if it is not there. The folder list keeps full
 * paths in rows_ while the window shows only indented names, and FolderAt leads from a row back to
 * its path.
 */
#include "forms/ListControls.h"

#include <algorithm>
#include <cctype>

#include "forms/Form.h"
#include "win32/Controls.h"
#include "win32/FileSystem.h"
#include "win32/MessageQueue.h"
#include "win32/Paint.h"
#include "win32/Window.h"

namespace forms {

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // accented letters can have.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool DriveExists(char letter) {
    const int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    // GetLogicalDrives has one bit per drive, from A at bit 0: 'c' gives index 2 and tests bit 2.
    // Characters outside A to Z are refused before the shift.
    return index >= 0 && index < 26 && (GetLogicalDrives() >> index & 1u);
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WithoutTrailingSlash(std::string path) {
    // A drive root such as "C:\" has three characters and must keep its slash; "C:\a\" becomes
    // "C:\a".
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

// The path must not be empty, as its last character is read. A folder that cannot be searched
// gives an empty list, and names are sorted without regard to case.
std::vector<std::string> Subfolders(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATA found{};
    const std::string pattern = path + (path.back() == '\\' ? "*" : "\\*");
    const HANDLE search = FindFirstFile(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") names.push_back(name);
    } while (FindNextFile(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return names;
}

}  // namespace

std::string TextBox::Text() const {
    const HWND hwnd = hWnd();
    if (!hwnd) return Caption();
    const int length = GetWindowTextLength(hwnd);
    // One character more than the text, for the terminating null that GetWindowText writes; the
    // resize below cuts it off again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void TextBox::SetLocked(bool locked) {
    locked_ = locked;
    if (HWND hwnd = hWnd()) SendMessage(hwnd, EM_SETREADONLY, locked, 0);
}

bool DriveListBox::SetDrive(const std::string& pathOrLetter) {
    // Only the first character counts, so "C:\Work" selects "c:".
    if (pathOrLetter.empty() || !DriveExists(pathOrLetter[0])) return false;
    drive_ = Lower(pathOrLetter.substr(0, 1)) + ":";
    Refresh();
    return true;
}

void DriveListBox::Refresh() {
    const HWND hwnd = hWnd();
    if (!hwnd) return;
    SendMessage(hwnd, CB_RESETCONTENT, 0, 0);
    // If the current drive is no longer present this stays -1, which clears the selection.
    int chosen = -1;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (!DriveExists(letter)) continue;
        const std::string item = std::string(1, letter) + ":";
        const auto index = SendMessage(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        if (item == drive_) chosen = static_cast<int>(index);
    }
    SendMessage(hwnd, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

bool DirListBox::SetPath(const std::string& path) {
    // A bare "c:" would mean the current folder of that drive, so it is made the root "c:\", whose
    // letter the next line turns into a capital.
    std::string full = path.size() == 2 && path[1] == ':' ? path + "\\" : WithoutTrailingSlash(path);
    if (full.size() >= 1 && full.size() <= 3 && full[0] != '\\') full[0] = static_cast<char>(std::toupper(full[0]));
    if (!IsFolder(full)) return false;
    path_ = full;
    Refresh();
    return true;
}

void DirListBox::Refresh() {
    rows_.clear();
    // The levels from the drive root down to the path, then its subfolders.
    std::string level;
    std::size_t start = 0;
    // For "C:\a\b" the rows become "C:\", "C:\a" and "C:\a\b". A path that is just "C:\" yields
    // the root twice, once from "C:" and once whole, which is why a row equal to the last is
    // skipped.
    while (start <= path_.size()) {
        const std::size_t end = path_.find('\\', start);
        level = path_.substr(0, end == std::string::npos ? path_.size() : end);
        if (level.size() == 2 && level[1] == ':') level += "\\";
        if (!level.empty() && (rows_.empty() || rows_.back() != level)) rows_.push_back(level);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (const std::string& name : Subfolders(path_))
        rows_.push_back(path_ + (path_.back() == '\\' ? "" : "\\") + name);
    const HWND hwnd = hWnd();
    if (!hwnd) return;
    SendMessage(hwnd, LB_RESETCONTENT, 0, 0);
    int depth = 0;
    int current = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string& row = rows_[i];
        // A row that is a prefix of the path is one of its levels; subfolders are longer than the
        // path and fail the test.
        const bool level = row.size() <= path_.size() && path_.compare(0, row.size(), row) == 0;
        const std::size_t slash = row.find_last_of('\\', row.size() - 2);
        const std::string name = row.size() == 3 ? row : row.substr(slash + 1);
        // The last level is the path itself, so that row ends up selected.
        if (level) current = static_cast<int>(i);
        // Each level is indented two spaces more than the one above, and subfolders share the next
        // step. Under "C:\a\b" they get 6 spaces, after 0, 2 and 4.
        const std::string item = std::string(static_cast<std::size_t>(level ? depth++ : depth) * 2, ' ') + name;
        SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    SendMessage(hwnd, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
}

// A row outside the list, such as -1 for no selection, gives the current path.
std::string DirListBox::FolderAt(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? rows_[static_cast<std::size_t>(row)] : path_;
}

void ListBox::AddItem(const std::string& item) { AddItems({item}); }

void ListBox::AddItems(const std::vector<std::string>& items) {
    items_.insert(items_.end(), items.begin(), items.end());
    const HWND hwnd = hWnd();
    if (!hwnd) return;
    // Drawing is off while the rows go in, so a long list does not repaint for each one. Switching
    // it on again does not repaint by itself, hence the InvalidateRect.
    SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
    SendMessage(hwnd, LB_INITSTORAGE, items.size(), 0);
    for (const std::string& item : items) SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ListBox::Clear() {
    items_.clear();
    if (const HWND hwnd = hWnd()) SendMessage(hwnd, LB_RESETCONTENT, 0, 0);
}

void ListBox::SetHorizontalExtent(int pixels) {
    horizontalExtent_ = pixels;
    if (const HWND hwnd = hWnd()) SendMessage(hwnd, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels), 0);
}

// AddItems appends to items_, so the list is emptied by the swap first or it would double. The
// window's own rows are not cleared, so it should be empty when this runs.
void ListBox::Refill() {
    std::vector<std::string> items;
    items.swap(items_);
    AddItems(items);
    SetHorizontalExtent(horizontalExtent_);
}

}  // namespace forms
