// regsvr32.exe of the test machine: "[/u] [/s] library" calls the library's
// DllRegisterServer (DllUnregisterServer with /u) and ends with 0 on success, 3 when
// the library does not load, 4 without the entry and 5 when it fails. Placed in the
// real system folder it is the 64-bit regsvr32 and sees that folder unredirected.
#include <string>

#include "win32/Modules.h"
#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/WindowsPaths.h"

int main(int argc, char** argv) {
    bool unregister = false;
    std::string library;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (win32::EqualsNoCase(argument, "/u"))
            unregister = true;
        else if (argument[0] != '/')
            library = argument;
    }
    const std::string own = win32::ProgramWindowsPath();
    if (win32::UpperCase(own).find("\\SYSTEM32\\") != std::string::npos) {
        PVOID old = nullptr;
        Wow64DisableWow64FsRedirection(&old);
    }
    const HMODULE module = LoadLibrary(library.c_str());
    if (module == nullptr) ExitProcess(3);
    using Entry = HRESULT (*)();
    const auto entry =
        reinterpret_cast<Entry>(GetProcAddress(module, unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    if (entry == nullptr) ExitProcess(4);
    ExitProcess(entry() == S_OK ? 0 : 5);
}
