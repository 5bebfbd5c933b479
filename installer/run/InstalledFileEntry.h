#pragma once
// The installed-files entries as the install records them and the uninstaller and the
// rollback take them back: a path, and for a DLL or OCX file "<64BIT>" or "<32BIT>" and
// "<YESREG>" or "<NOREG>" after it. A shared library goes only with its last SharedDLLs
// count, unregistered first.

#include <cstdint>
#include <string>

namespace installer {

struct InstalledFileEntry {
    std::string Path;  // the markers cut off
    bool Unregister = true;
    bool Is64 = false;
};

// Cuts the markers off the entry; without a bitness marker the file is a 64-bit one
// when defaultIs64.
InstalledFileEntry CutEntryMarkers(std::string text, bool defaultIs64);

// A DLL or OCX path (".DLL" or ".OCX" anywhere, upper-cased).
bool IsLibraryPath(const std::string& path);

enum class SharedDllRelease : std::int16_t {
    StillUsed,   // the count was lowered: other programs use the file
    Released,    // the last count went: the file may go
    NotCounted,  // there was no count
};

// Lowers the file's SharedDLLs count in the 64-bit view (is64) or the default one, which
// stays selected; the value goes with the last count.
SharedDllRelease ReleaseSharedDll(const std::string& path, bool is64);

// The path the install counted a system-folder library under on 64-bit Windows: the
// system folder in path replaced by itself for a 64-bit file and by the SysWOW64 folder
// for a 32-bit one. Elsewhere (32-bit Windows, a path outside the system folder) path.
std::string SharedCountPath(const std::string& path, bool is64, const std::string& systemFolder,
                            const std::string& sysWow64Folder);

// A 64-bit file through regsvr32 of the system folder, a 32-bit one in-process.
void UnregisterLibrary(const std::string& path, bool is64, const std::string& systemFolder);
void RegisterLibrary(const std::string& path, bool is64, const std::string& systemFolder);

// For its lifetime, the file-system redirection a file of that bitness needs on 64-bit
// Windows: off for a 64-bit file, on for a 32-bit one; switched back at its end.
class BitnessRedirection {
public:
    explicit BitnessRedirection(bool is64);
    ~BitnessRedirection();
    BitnessRedirection(const BitnessRedirection&) = delete;
    BitnessRedirection& operator=(const BitnessRedirection&) = delete;

private:
    bool switchedOff_ = false;
    bool switchedOn_ = false;
};

}  // namespace installer
