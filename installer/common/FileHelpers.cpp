/*
 * Wraps the Win32 file calls so that failure comes back as false, -1, an empty list or no value.
 * FileExists, FileLength and DeleteFiles run a search only for a path holding "*" or "?", and
 * otherwise address the entry directly. WriteWholeFileInPlace builds on WriteWholeFile and adds
 * the rename that makes the change appear at once.
 */
#include "installer/common/FileHelpers.h"

#include <algorithm>

#include "win32/FileSystem.h"
#include "win32/Modules.h"
#include "win32/Threads.h"

namespace installer {

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    // Without a wildcard the search could only find the entry that the attributes show.
    if (path.find_first_of("*?") == std::string::npos)
        return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile(path.c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        // Matching folders are passed over until a file turns up; when only folders match, the
        // attribute query below decides.
        bool normalFile = false;
        do {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) normalFile = true;
        } while (!normalFile && FindNextFile(find, &data));
        FindClose(find);
        if (normalFile) return true;
    }
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::string> FolderEntryNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATA found{};
    const HANDLE find = FindFirstFile((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        // The entries for the folder itself and its parent are left out, or a caller descending by
        // these names would go round in circles.
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFile(find, &found));
    FindClose(find);
    return names;
}

// Depth is the number of backslashes: "C:\a\b" has two and comes before "C:\a" with one. A
// trailing backslash counts as a level, so the paths should agree on having one. Folders of equal
// depth keep their order.
void SortDeepestFirst(std::vector<std::string>& folders) {
    const auto depth = [](const std::string& folder) { return std::count(folder.begin(), folder.end(), '\\'); };
    std::stable_sort(folders.begin(), folders.end(),
                     [&](const std::string& a, const std::string& b) { return depth(a) > depth(b); });
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const HANDLE file =
        CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != 0) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);
    // A successful read of zero bytes is the end of the file; a failed one discards what was
    // gathered, so no caller gets a partial file.
    if (!ok) return std::nullopt;
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    const HANDLE file =
        CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // CREATE_ALWAYS has already left an empty file, so empty bytes need no write. The length is
    // cut to 32 bits for the call but compared in full: 4294967297 bytes would write one byte and
    // return false.
    const bool ok =
        bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
                          written == bytes.size());
    CloseHandle(file);
    return ok;
}

bool WriteWholeFileInPlace(const std::string& path, const std::string& bytes) {
    const std::string part = path + ".part";
    if (WriteWholeFile(part, bytes) && MoveFileEx(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    // DeleteFile can set an error of its own, so the earlier one is saved and put back for the
    // caller.
    const DWORD error = GetLastError();
    DeleteFile(part.c_str());
    SetLastError(error);
    return false;
}

long long FileLength(const std::string& path) {
    const auto size = [](const auto& data) {
        // Widened before the shift, since shifting a 32-bit value by 32 is undefined. A high part
        // of 1 and a low part of 5 give 4294967301.
        return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    };
    // Without a wildcard a search could only find the entry itself.
    if (path.find_first_of("*?") == std::string::npos) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        return GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data) ? size(data) : -1;
    }
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return -1;
    FindClose(find);
    // For a pattern this is the length of the first match only.
    return size(data);
}

void DeleteFiles(const std::string& path) {
    if (path.find_first_of("*?") == std::string::npos) {
        DeleteFile(path.c_str());
        return;
    }
    // The search returns bare names, so the folder is put back in front: "C:\t\*.tmp" gives
    // "C:\t\". Without a backslash rfind gives npos, which plus one is 0, and the names stay
    // relative.
    const std::string folder = path.substr(0, path.rfind('\\') + 1);
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) DeleteFile((folder + data.cFileName).c_str());
    } while (FindNextFile(find, &data));
    FindClose(find);
}

void ChangeToFolder(const std::string& folder) {
    if (!folder.empty()) SetCurrentDirectory(folder.c_str());
}

std::string OwnProgramBaseName() {
    // Zeroed so that a failed call leaves an empty name. Only the last extension is cut below:
    // "setup.v2.exe" becomes "setup.v2".
    char path[MAX_PATH] = {};
    GetModuleFileName(nullptr, path, MAX_PATH);
    std::string name = path;
    name = name.substr(name.find_last_of("\\/") + 1);
    return name.substr(0, name.rfind('.'));
}

std::string WithoutTrailingBackslash(std::string folder) {
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

}  // namespace installer
