/*
 * Wraps Windows queries for folders and WOW64 so that a failure comes back as an empty string or
 * false. SetSpecialFolderOwner stores one window per form, and GetSpecialFolder later passes the
 * matching one to the shell as owner.
 */
#include "installer/common/SystemQueries.h"

#include <vector>

#include "win32/FileSystem.h"
#include "win32/Threads.h"
#include "win32/Shell.h"
#include "win32/SystemInfo.h"

namespace installer {

namespace {
HWND startFormWindow = nullptr;
HWND installFormWindow = nullptr;

}  // namespace

void SetSpecialFolderOwner(std::int16_t owner, HWND window) {
    (owner == 1 ? startFormWindow : installFormWindow) = window;
}

std::string GetSpecialFolder(int csidl, std::int16_t owner) {
    char path[MAX_PATH + 1] = {};
    const HWND window = owner == 1 ? startFormWindow : installFormWindow;
    if (FAILED(SHGetFolderPath(window, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return std::string(path);
}

std::string GetTempFolder() {
    std::vector<char> buffer(512);
    DWORD length = GetTempPath(static_cast<DWORD>(buffer.size()), buffer.data());
    // A length above the buffer size is the size needed, so the call is repeated once with a
    // larger buffer; 600 gives 601 bytes.
    if (length > buffer.size()) {
        buffer.resize(length + 1);
        length = GetTempPath(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    if (length == 0 || length > buffer.size()) return {};
    return std::string(buffer.data(), length);
}

std::string GetSystemWow64Folder() {
    char buffer[256] = {};
    const UINT length = GetSystemWow64Directory(buffer, sizeof buffer);
    // 0 means failure, as on 32-bit Windows; a length of 256 or more means the buffer was too
    // small.
    if (length == 0 || length >= sizeof buffer) return {};
    return std::string(buffer);
}

bool IsWow64() {
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64)) return false;
    return wow64 != FALSE;
}

}  // namespace installer
