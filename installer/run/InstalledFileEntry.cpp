/*
 * Reads recorded installed-file entries and does the library work they call for: shared counts,
 * registration and the matching file-system redirection. CutEntryMarkers yields the path and its
 * flags, and the Is64 flag is what the other functions take to choose the registry view, the
 * registration method or the redirection state.
 */
#include "installer/run/InstalledFileEntry.h"

#include "installer/common/FsRedirection.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/ServerRegistration.h"
#include "installer/common/VbText.h"
#include "installer/run/ProgramRuns.h"
#include "installer/run/SharedDllCount.h"

namespace installer {

namespace {

// Cuts text at marker when it holds it; true when it did.
bool CutAt(std::string& text, const char* marker) {
    const std::size_t at = UCase(text).find(marker);
    if (at == std::string::npos) return false;
    text.erase(at);
    return true;
}

}  // namespace

InstalledFileEntry CutEntryMarkers(std::string text, bool defaultIs64) {
    InstalledFileEntry entry;
    entry.Is64 = defaultIs64;
    // CutAt drops everything from the marker on, so the registration markers, which stand last,
    // are cut first. "C:\App\a.dll<64BIT><NOREG>" loses "<NOREG>", then "<64BIT>"; the other way
    // round "<NOREG>" would vanish unread.
    if (CutAt(text, "<YESREG>")) entry.Unregister = true;
    if (CutAt(text, "<NOREG>")) entry.Unregister = false;
    if (CutAt(text, "<32BIT>")) entry.Is64 = false;
    if (CutAt(text, "<64BIT>")) entry.Is64 = true;
    entry.Path = std::move(text);
    return entry;
}

bool IsLibraryPath(const std::string& path) {
    const std::string upper = UCase(path);
    return Holds(upper, ".DLL") || Holds(upper, ".OCX");
}

SharedDllRelease ReleaseSharedDll(const std::string& path, bool is64) {
    if (is64)
        SetRegistryAccess64();
    else
        SetRegistryAccess32();
    // Asked before the count is lowered, because the value goes with the last count and could not
    // be told from a missing one afterwards.
    const bool counted = RegValueExists(HKEY_LOCAL_MACHINE, kSharedDllsKey, path);
    if (AdjustSharedDllCount(path, is64, kCountDecrement, false) != 2) return SharedDllRelease::StillUsed;
    return counted ? SharedDllRelease::Released : SharedDllRelease::NotCounted;
}

std::string SharedCountPath(const std::string& path, bool is64, const std::string& systemFolder,
                            const std::string& sysWow64Folder) {
    if (!OsInfo.Is64BitWindows || sysWow64Folder.empty() || systemFolder.empty()) return path;
    const std::size_t at = UCase(path).find(UCase(systemFolder));
    if (at == std::string::npos) return path;
    // For a 32-bit file "C:\Windows\System32\a.ocx" becomes "C:\Windows\SysWOW64\a.ocx".
    return path.substr(0, at) + (is64 ? systemFolder : sysWow64Folder) + path.substr(at + systemFolder.size());
}

void UnregisterLibrary(const std::string& path, bool is64, const std::string& systemFolder) {
    if (is64)
        RegSvr32Unregister(systemFolder, path);
    else
        UnregisterServer(path);
}

void RegisterLibrary(const std::string& path, bool is64, const std::string& systemFolder) {
    if (is64)
        RegSvr32Register(systemFolder, path);
    else
        RegisterServer(path);
}

BitnessRedirection::BitnessRedirection(bool is64) {
    if (!OsInfo.Is64BitWindows) return;
    // A flag is set only for a switch made here, so the destructor leaves a state that already
    // fitted as it was.
    if (is64 && !RedirectionOff)
        switchedOff_ = DisableFsRedirection() != 0;
    else if (!is64 && RedirectionOff)
        switchedOn_ = RevertFsRedirection() != 0;
}

BitnessRedirection::~BitnessRedirection() {
    if (switchedOff_) RevertFsRedirection();
    if (switchedOn_) DisableFsRedirection();
}

}  // namespace installer
