// The folders and registry keys that every Windows machine has, made from the profile.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ChangeLimit.h"
#include "RegistryStore.h"
#include "RegistryViews.h"
#include "PathMapping.h"
#include "SpecialFolders.h"
#include "SystemInternal.h"
#include "win32/Registry.h"
#include "win32/Shell.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;

namespace win32::system {
namespace {

// Whether the entry a path on a drive names is there under the very names the set-up
// gives it: what an earlier start made is found with one look, where a lookup through
// the kept folders would open, list and watch each level of it for the whole run.
bool MadeBefore(const std::string& windowsPath, bool folder) {
    const auto parsed = ParseWindowsPath(windowsPath);
    if (!parsed || parsed->drive.size() != 2 || parsed->drive[1] != ':') return false;
    std::string host =
        SystemRoot() + "/" + static_cast<char>(std::tolower(static_cast<unsigned char>(parsed->drive[0])));
    for (const std::string& part : parsed->parts) host += "/" + part;
    struct stat status {};
    return ::stat(host.c_str(), &status) == 0 && (S_ISDIR(status.st_mode) != 0) == folder;
}

void MakeFolder(const std::string& windowsPath) {
    if (MadeBefore(windowsPath, true)) return;
    const std::string host = HostPath(windowsPath);
    std::error_code error;
    if (!host.empty()) fs::create_directories(host, error);
}

// A system library that programs look for by its file; its content is no code.
void PlaceSystemLibrary(const std::string& windowsPath) {
    if (MadeBefore(windowsPath, false)) return;
    const std::string host = HostPath(windowsPath);
    std::error_code error;
    if (host.empty() || fs::exists(host, error)) return;
    std::ofstream(host, std::ios::binary) << "system library stand-in\n";
}

std::string Text(const std::string& s) { return s + std::string(1, '\0'); }

std::string Dword(DWORD v) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return bytes;
}

// Every start sets the machine's values again. One that holds the value already is not
// written: replacing its key's file makes the file system write the new one out at once.
void Set(const KeyPath& key, const std::string& name, DWORD type, const std::string& data) {
    bool existed = false;
    if (!CreateKeyFolders(key, &existed)) return;
    const auto same = [&](const RegistryValue& v) { return v.name == name && v.type == type && v.data == data; };
    if (existed && std::ranges::any_of(ReadValues(key), same)) return;
    WriteValue(key, RegistryValue{name, type, data});
}

// The process's user and the logged-on user, once when they are the same account.
std::vector<const Account*> Users(const SystemProfile& p) {
    std::vector<const Account*> users{&p.processUser};
    if (p.loggedOnUser.sid != p.processUser.sid || p.loggedOnUser.profileFolder != p.processUser.profileFolder)
        users.push_back(&p.loggedOnUser);
    return users;
}

KeyPath Machine(const std::string& subKey) {
    KeyPath key{"HKLM"};
    for (auto& name : KeyNames(subKey)) key.push_back(name);
    return key;
}

void WriteMachineKeys(const SystemProfile& p) {
    const char* currentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    for (const auto view : {RegistryView::Native, RegistryView::Wow32}) {
        if (view == RegistryView::Wow32 && !p.windows64) break;
        const KeyPath key = ApplyView(Machine(currentVersion), view);
        const bool x86 = view == RegistryView::Wow32;
        Set(key, "ProgramFilesDir", REG_SZ, Text(ProgramFilesFolder(p, x86)));
        Set(key, "CommonFilesDir", REG_SZ, Text(ProgramFilesFolder(p, x86) + "\\Common Files"));
        if (p.windows64) Set(key, "ProgramW6432Dir", REG_SZ, Text(ProgramFilesFolder(p, false)));
    }
    if (p.version) {
        const KeyPath nt = Machine("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
        Set(nt, "CurrentVersion", REG_SZ,
            Text(std::to_string(p.version->major) + "." + std::to_string(p.version->minor)));
        Set(nt, "CurrentBuildNumber", REG_SZ, Text(std::to_string(p.version->build)));
        Set(nt, "CSDVersion", REG_SZ, Text(p.version->servicePack));
    }
    for (DWORD n = 0; n < p.processorCount && n < 64; ++n)
        Set(Machine("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\" + std::to_string(n)), "~MHz", REG_DWORD,
            Dword(p.processorMhz));
    char locale[16];
    std::snprintf(locale, sizeof locale, "%08X", p.systemLanguage);
    Set(KeyPath{"HKU", ".DEFAULT", "Control Panel", "International"}, "Locale", REG_SZ, Text(locale));
    // Keys every Windows has, in both views: no program's own change makes them.
    bool existed = false;
    for (const char* standard : {"Uninstall", "SharedDLLs", "RunOnce", "Run"})
        for (const auto view : {RegistryView::Native, RegistryView::Wow32})
            if (view == RegistryView::Native || p.windows64)
                CreateKeyFolders(ApplyView(Machine(std::string(currentVersion) + "\\" + standard), view), &existed);
    CreateKeyFolders(Machine("SYSTEM\\CurrentControlSet\\Control\\Session Manager"), &existed);
    CreateKeyFolders(Machine("SOFTWARE\\Classes"), &existed);
    for (const Account* user : Users(p)) {
        if (user->sid.empty()) continue;
        KeyPath userKey{"HKU", user->sid};
        for (auto& name : KeyNames(std::string(currentVersion) + "\\RunOnce")) userKey.push_back(name);
        CreateKeyFolders(userKey, &existed);
    }
}

}  // namespace

void SetUpMachine(const SystemProfile& p) {
    const UncountedChanges layersOwn;
    std::error_code error;
    for (const auto& [letter, drive] : p.drives)
        if (drive.type == 3)
            fs::create_directories(SystemRoot() + "/" + std::string(1, static_cast<char>(std::tolower(letter))), error);
    // The real System32 is made with redirection off, so a 32-bit view does not hide it.
    PVOID old = nullptr;
    const bool off = Wow64DisableWow64FsRedirection(&old) != FALSE;
    // Many special folders are one folder (the common ones, a user's twice-named ones),
    // and making a folder makes its parents: each is made once, by its deepest folder.
    std::vector<std::string> folders;
    for (const Account* user : Users(p)) {
        for (const int csidl : FolderCsidls())
            if (auto folder = SpecialFolderPath(csidl, *user, p)) folders.push_back(std::move(*folder));
        if (const auto local = SpecialFolderPath(CSIDL_LOCAL_APPDATA, *user, p)) folders.push_back(*local + "\\Temp");
    }
    folders.push_back(ProgramFilesFolder(p, false) + "\\Common Files");
    folders.push_back(p.windowsFolder + "\\System32");
    if (p.windows64) folders.push_back(p.windowsFolder + "\\SysWOW64");
    std::ranges::sort(folders);
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders) {
        const std::string below = folder + "\\";
        if (std::ranges::none_of(folders, [&](const std::string& other) { return other.starts_with(below); }))
            MakeFolder(folder);
    }
    PlaceSystemLibrary(p.windowsFolder + "\\System32\\psapi.dll");
    if (p.windows64) PlaceSystemLibrary(p.windowsFolder + "\\SysWOW64\\psapi.dll");
    if (off) Wow64RevertWow64FsRedirection(old);
    WriteMachineKeys(p);
}

}  // namespace win32::system
