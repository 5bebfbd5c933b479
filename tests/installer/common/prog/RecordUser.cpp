// A program of the emulated machine for the user-token tests: writes the account it
// runs as and its command line to C:\started-user.txt and ends with 7.
#include <string>

#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/SystemInfo.h"

int main() {
    char user[256] = {};
    DWORD size = sizeof user;
    GetUserName(user, &size);
    const std::string text = std::string(user) + ";" + GetCommandLine();
    const HANDLE file =
        CreateFile("C:\\started-user.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
    ExitProcess(7);
}
