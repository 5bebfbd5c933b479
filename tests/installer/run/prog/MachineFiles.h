#pragma once
// Reading a small file of the emulated machine, for the test programs placed in it.
#include <string>

#include "win32/FileSystem.h"

namespace testprog {

// The file's first 511 bytes; empty when it cannot be read.
inline std::string ReadMachineFile(const char* path) {
    const HANDLE file = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    char buffer[512] = {};
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer - 1, &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

// Writes text at the file's end (OPEN_ALWAYS) or as its whole content (CREATE_ALWAYS);
// nothing when it cannot be opened.
inline void WriteMachineFile(const std::string& path, const std::string& text, DWORD disposition) {
    const HANDLE file =
        CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    SetFilePointer(file, 0, nullptr, FILE_END);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace testprog
