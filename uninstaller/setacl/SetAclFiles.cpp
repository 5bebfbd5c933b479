/*
 * Reads and writes whole files in one call, byte for byte without converting line ends.
 */
#include "uninstaller/setacl/SetAclFiles.h"

#include "win32/FileSystem.h"

namespace setacl {

std::optional<std::string> ReadTextFile(const std::string& path) {
    const HANDLE file =
        CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0) text.append(buffer, read);
    CloseHandle(file);
    // A read error drops what was read so far, so a caller does not take part of a file for all of
    // it.
    if (!ok) return std::nullopt;
    return text;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    const HANDLE file =
        CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE &&
                    written == text.size();
    // CloseHandle stands first so that it runs even after a failed write.
    return CloseHandle(file) != FALSE && ok;
}

}  // namespace setacl
