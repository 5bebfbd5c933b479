// The emulated Windows environment: standard values from the profile, the profile's
// own entries, then this process's changes.
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "ProcessStart.h"
#include "SpecialFolders.h"
#include "SystemInternal.h"
#include "win32/Shell.h"
#include "win32/SystemInfo.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

std::mutex g_envMutex;  // guards g_changes
// Upper-case name -> (name as set, value; empty optional: removed).
std::map<std::string, std::pair<std::string, std::optional<std::string>>> g_changes;

using Block = std::map<std::string, std::pair<std::string, std::string>>;  // upper name -> (name, value)

// Names that differ only in case share one entry, and the later one replaces spelling and value:
// Path followed by PATH leaves a single entry spelled PATH.
void Put(Block& block, const std::string& name, const std::string& value) {
    block[win32::UpperCase(name)] = {name, value};
}

Block CurrentBlock() {
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    Block block;
    // The order of the layers is their precedence. Each later one overrides the one before:
    // standard values, those the process was started with, the profile's own, then the changes
    // made through SetEnvironmentVariable.
    for (const auto& [name, value] : StandardEnvironment(p)) Put(block, name, value);
    if (const auto& start = ProcessStartInfo())
        for (const auto& [name, value] : start->environment) Put(block, name, value);
    for (const auto& [name, value] : p.environment) Put(block, name, value);
    std::lock_guard lock(g_envMutex);
    for (const auto& [upper, change] : g_changes) {
        // A removal is kept as a change of its own, because the block is built anew on each call
        // and a standard value would otherwise come back.
        if (change.second)
            block[upper] = {change.first, *change.second};
        else
            block.erase(upper);
    }
    return block;
}

// Builds the whole block for each lookup, so changes to any layer count at once. A variable set to
// an empty value is found; nullopt means there is no such name.
std::optional<std::string> Lookup(const std::string& name) {
    const auto block = CurrentBlock();
    const auto it = block.find(win32::UpperCase(name));
    if (it == block.end()) return std::nullopt;
    return it->second.second;
}

}  // namespace

namespace win32::system {

std::vector<std::pair<std::string, std::string>> StandardEnvironment(const SystemProfile& p) {
    const Account& user = p.processUser;
    auto folder = [&](int csidl) { return SpecialFolderPath(csidl, user, p).value_or(""); };
    const std::string drive = SystemDrive(p);
    // True for a 32-bit process on 64-bit Windows, which sees its own Program Files folder and
    // processor name.
    const bool wow = p.windows64 && !p.process64;
    // HOMEPATH is the profile folder without its first two characters: C:\Users\x gives \Users\x,
    // and the drive stands in HOMEDRIVE.
    std::vector<std::pair<std::string, std::string>> env = {
        {"ALLUSERSPROFILE", folder(CSIDL_COMMON_APPDATA)},
        {"APPDATA", folder(CSIDL_APPDATA)},
        {"CommonProgramFiles", ProgramFilesFolder(p, wow) + "\\Common Files"},
        {"COMPUTERNAME", p.computerName},
        {"ComSpec", p.windowsFolder + "\\system32\\cmd.exe"},
        {"HOMEDRIVE", drive},
        {"HOMEPATH", user.profileFolder.size() > 2 ? user.profileFolder.substr(2) : "\\"},
        {"LOCALAPPDATA", folder(CSIDL_LOCAL_APPDATA)},
        {"NUMBER_OF_PROCESSORS", std::to_string(p.processorCount)},
        {"OS", "Windows_NT"},
        {"Path", p.windowsFolder + "\\system32;" + p.windowsFolder + ";" + p.windowsFolder + "\\System32\\Wbem"},
        {"PATHEXT", ".COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC"},
        {"ProgramData", folder(CSIDL_COMMON_APPDATA)},
        {"ProgramFiles", ProgramFilesFolder(p, wow)},
        {"PUBLIC", drive + "\\Users\\Public"},
        {"SystemDrive", drive},
        {"SystemRoot", p.windowsFolder},
        {"TEMP", folder(CSIDL_LOCAL_APPDATA) + "\\Temp"},
        {"TMP", folder(CSIDL_LOCAL_APPDATA) + "\\Temp"},
        {"USERDOMAIN", user.domain},
        {"USERNAME", user.name},
        {"USERPROFILE", user.profileFolder},
        {"windir", p.windowsFolder},
    };
    const char* arch = p.processorArchitecture == PROCESSOR_ARCHITECTURE_AMD64  ? "AMD64"
                       : p.processorArchitecture == PROCESSOR_ARCHITECTURE_IA64 ? "IA64"
                                                                                : "x86";
    // Such a 32-bit process is told x86, and the machine's real architecture goes into
    // PROCESSOR_ARCHITEW6432.
    env.emplace_back("PROCESSOR_ARCHITECTURE", wow ? "x86" : arch);
    if (wow) env.emplace_back("PROCESSOR_ARCHITEW6432", arch);
    // These names tell the two folders apart whatever the process is, while ProgramFiles follows
    // the process's own width.
    if (p.windows64) {
        env.emplace_back("ProgramFiles(x86)", ProgramFilesFolder(p, true));
        env.emplace_back("ProgramW6432", ProgramFilesFolder(p, false));
        env.emplace_back("CommonProgramFiles(x86)", ProgramFilesFolder(p, true) + "\\Common Files");
        env.emplace_back("CommonProgramW6432", ProgramFilesFolder(p, false) + "\\Common Files");
    }
    return env;
}

}  // namespace win32::system

namespace win32 {

// Lines come in the order of the upper-case names, each with the name spelled as last set.
std::string EnvironmentBlock() {
    std::string out;
    for (const auto& [upper, entry] : CurrentBlock()) out += entry.first + "=" + entry.second + "\n";
    return out;
}

}  // namespace win32

DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size) {
    const auto value = name ? Lookup(name) : std::nullopt;
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    return CopyOut(*value, buffer, size);
}

BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value) {
    // An equals sign in a name would make the name=value lines of EnvironmentBlock ambiguous.
    if (!name || !*name || std::strchr(name, '=')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(g_envMutex);
    // A null value records a removal, while an empty string sets an empty value.
    g_changes[win32::UpperCase(name)] = {name, value ? std::optional<std::string>(value) : std::nullopt};
    return TRUE;
}

// Returns the size needed with its terminator, whether or not it was copied. A result above size
// tells the caller that the destination was left untouched.
DWORD ExpandEnvironmentStrings(LPCSTR source, LPSTR destination, DWORD size) {
    const std::string in = source ? source : "";
    std::string out;
    for (std::size_t i = 0; i < in.size();) {
        // A percent sign with no partner after it is copied as plain text.
        const auto close = in[i] == '%' ? in.find('%', i + 1) : std::string::npos;
        if (close == std::string::npos) {
            out += in[i++];
            continue;
        }
        // An unknown name stays as written. With no unset, %no%Path% first yields %no, then the
        // second sign opens %Path%, which expands. An empty name is not looked up, so %% stays %%.
        const auto value = close > i + 1 ? Lookup(in.substr(i + 1, close - i - 1)) : std::nullopt;
        if (value) {
            out += *value;
            i = close + 1;
        } else {
            out += in.substr(i, close - i);  // the second '%' may open the next name
            i = close;
        }
    }
    const DWORD needed = static_cast<DWORD>(out.size() + 1);
    if (destination && size >= needed) std::memcpy(destination, out.c_str(), needed);
    return needed;
}
