// A program of the emulated machine for the system tests. Its first argument says
// what to do:
//   exit <code>                   ends with that code
//   write <windows path> <text>   writes the file, then ends with 0
//   hold <mutex> <windows path>   takes the named mutex, writes the file, then waits
//                                 until it is killed
//   look <mutex> <windows path>   writes the file, then opens the named mutex over and
//                                 over until it is killed; ends with 3 if it is found
//   peek <mutex> <windows path>   writes the file, then opens the named mutex, takes it
//                                 if it is free and lets it go, over and over until it is
//                                 killed
//   show                          ends with the show command its parent chose (100 for
//                                 none)
//   token <windows path> [words]  writes "<user> elevated" or "<user> limited" and the
//                                 words after it, a line each, then ends with 0
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Security.h"
#include "win32/SystemInfo.h"

namespace {

int WriteText(const std::string& path, const std::string& text) {
    const HANDLE file =
        CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string action = argc > 1 ? argv[1] : "";
    if (action == "exit" && argc > 2) ExitProcess(static_cast<UINT>(std::strtoul(argv[2], nullptr, 10)));
    if (action == "write" && argc > 3) ExitProcess(static_cast<UINT>(WriteText(argv[2], argv[3])));
    if (action == "show") {
        STARTUPINFO startup{};
        GetStartupInfo(&startup);
        ExitProcess(startup.dwFlags & STARTF_USESHOWWINDOW ? startup.wShowWindow : 100);
    }
    if (action == "token" && argc > 2) {
        char user[256] = {};
        DWORD size = sizeof user;
        GetUserName(user, &size);
        HANDLE token = nullptr;
        TOKEN_ELEVATION elevation{};
        DWORD needed = 0;
        OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
        GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &needed);
        std::string text = std::string(user) + (elevation.TokenIsElevated ? " elevated" : " limited") + "\n";
        for (int i = 3; i < argc; ++i) text += std::string(argv[i]) + "\n";
        ExitProcess(static_cast<UINT>(WriteText(argv[2], text)));
    }
    if (action == "hold" && argc > 3) {
        const HANDLE mutex = CreateMutex(nullptr, TRUE, argv[2]);
        if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) ExitProcess(2);
        WriteText(argv[3], "held");
        for (;;) pause();
    }
    if (action == "look" && argc > 3) {
        WriteText(argv[3], "looking");
        for (;;) {
            const HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, argv[2]);
            if (mutex) ExitProcess(3);
        }
    }
    if (action == "peek" && argc > 3) {
        WriteText(argv[3], "peeking");
        for (;;) {
            const HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, argv[2]);
            if (!mutex) continue;
            if (WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0) ReleaseMutex(mutex);
            CloseHandle(mutex);
        }
    }
    ExitProcess(99);
}
