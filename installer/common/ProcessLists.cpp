/*
 * Lists running processes as parallel vectors of names and ids, then picks those that match a file
 * or folder into ProcessesToClose. ListRunningProcesses and ListProcessesMediumIL choose between
 * the Toolhelp and PSAPI listings by Windows version; names come out as full paths or bare program
 * names accordingly. MarkProcessesToClose takes such a pair of vectors and may be called for
 * several paths, its matches adding up. Starting a new listing empties ProcessesToClose, so marks
 * have to be used before the next listing.
 */
#include "installer/common/ProcessLists.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "installer/common/DebugPrivilege.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "win32/Processes.h"

namespace installer {

std::vector<ProcessToClose> ProcessesToClose;

namespace {

// The installer's own names and the setup engine's updaters: never taken by name.
constexpr const char* kOwnPrograms[] = {"SETUP.EXE",    "SETUPPROGRAM.EXE", "BRIMTAL1.EXE",
                                        "BRIMTAL2.EXE", "TARNOVELD.EXE",    "QORMINTERNETUPDATERX.EXE"};

std::string CutAtNul(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// The image path of a process by query (Windows 6.0 and later); empty when refused.
std::string QueriedImagePath(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    // Protected processes and those of other accounts may refuse the wider access; the limited
    // right is enough for the path query.
    if (process == nullptr) process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) return "";
    char path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    std::string result;
    if (QueryFullProcessImageName(process, 0, path, &size)) result = CutAtNul(path, sizeof path);
    CloseHandle(process);
    return Trim(result).empty() ? "" : result;
}

// The image path from the process's first module (before Windows 6.0).
std::string FirstModulePath(DWORD pid) {
    // With both flags a 64-bit caller also sees the modules of 32-bit processes. The first module
    // is the program file itself.
    const HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, pid);
    if (modules == INVALID_HANDLE_VALUE) return "";
    MODULEENTRY32 module{};
    // Toolhelp refuses the structure unless its size is filled in.
    module.dwSize = sizeof module;
    std::string result;
    if (Module32First(modules, &module)) result = CutAtNul(module.szExePath, sizeof module.szExePath);
    CloseHandle(modules);
    return Trim(result).empty() ? "" : result;
}

bool IsOwnProgram(const std::string& upperName) {
    return std::any_of(std::begin(kOwnPrograms), std::end(kOwnPrograms),
                       [&](const char* own) { return upperName == own; });
}

// Lists with the debug privilege on, so that other accounts' processes open too.
template <typename Lister>
void WithDebugPrivilege(Lister list) {
    // The privilege is on just while the lister runs; the lister reports through the vectors it
    // captured, since nothing is returned here.
    SetPrivilege(true, kDebugPrivilege);
    list();
    SetPrivilege(false, kDebugPrivilege);
}

// The process ids as EnumProcesses gives them, the buffer doubled until it has room
// to spare (a full buffer may have cut the list).
std::vector<DWORD> ProcessIds() {
    std::vector<DWORD> ids;
    // Starts with room for four ids. With five processes the 16 bytes come back full, the next
    // round offers 32, 20 are used, and the result is cut to five ids.
    for (DWORD bytes = 16;; bytes *= 2) {
        ids.assign(bytes / sizeof(DWORD), 0);
        DWORD returned = 0;
        if (!EnumProcesses(ids.data(), bytes, &returned)) return {};
        if (returned < bytes) {
            ids.resize(returned / sizeof(DWORD));
            return ids;
        }
    }
}

// The program file of a process by its first module; empty when it cannot be read.
std::string PsapiImagePath(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (process == nullptr) return "";
    // Just the first entry is used; the call also succeeds when a process has more than 50 modules
    // and fills what fits.
    HMODULE modules[50] = {};
    DWORD needed = 0;
    std::string path;
    if (EnumProcessModules(process, modules, sizeof modules, &needed)) {
        char name[MAX_PATH + 1] = {};
        if (GetModuleFileNameEx(process, modules[0], name, MAX_PATH) > 0) path = CutAtNul(name, sizeof name);
    }
    CloseHandle(process);
    return path;
}

void StartListing(std::vector<std::string>& names, std::vector<std::string>& ids) {
    names.clear();
    ids.clear();
    ProcessesToClose.clear();
}

void AddToClose(DWORD id, const std::string& name) {
    // Compared by id, so a process that matches several paths is listed once under the name found
    // first.
    const bool listed = std::any_of(ProcessesToClose.begin(), ProcessesToClose.end(),
                                    [&](const ProcessToClose& p) { return p.Id == id; });
    if (!listed) ProcessesToClose.push_back({id, name});
}

}  // namespace

// Appends to ids without clearing it, so the caller empties it beforehand, as StartListing does;
// otherwise names[i] and ids[i] would no longer belong together.
std::int16_t ListProcessesToolhelp(std::vector<std::string>& names, std::vector<std::string>& ids, bool fullPath) {
    names.clear();
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    std::int16_t added = 0;
    auto add = [&](const std::string& name, DWORD pid) {
        names.push_back(name);
        ids.push_back(std::to_string(pid));
        ++added;
    };
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        const std::string exeName = CutAtNul(entry.szExeFile, sizeof entry.szExeFile);
        if (!fullPath) {
            add(exeName, entry.th32ProcessID);
        } else if (entry.th32ProcessID != 0) {
            // From 6.0 on a process whose path is refused is left out; on older systems it stays
            // in the list under its bare program name, which MarkProcessesToClose can match by
            // name.
            if (OsInfo.OsMajorVersion >= 6) {
                if (const std::string path = QueriedImagePath(entry.th32ProcessID); !path.empty())
                    add(path, entry.th32ProcessID);
            } else {
                const std::string path = FirstModulePath(entry.th32ProcessID);
                add(path.empty() ? exeName : path, entry.th32ProcessID);
            }
        }
    }
    CloseHandle(snapshot);
    return added;
}

std::int16_t ListProcessesPsapi(std::vector<std::string>& names, std::vector<std::string>& ids) {
    names.clear();
    std::int16_t added = 0;
    for (const DWORD pid : ProcessIds()) {
        const std::string path = PsapiImagePath(pid);
        // Processes that cannot be opened or read are skipped in both vectors, which keeps the
        // indexes equal.
        if (path.empty()) continue;
        names.push_back(path);
        ids.push_back(std::to_string(pid));
        ++added;
    }
    return added;
}

bool ListRunningProcesses(std::vector<std::string>& names, std::vector<std::string>& ids, int platformId,
                          int majorVersion, int minorVersion, bool useToolhelp) {
    StartListing(names, ids);
    // Platform 1 is the Windows 95 family and 2 the NT family. NT 4 has no Toolhelp and takes
    // PSAPI, as does 5.0 whatever useToolhelp says. Another platform value leaves the vectors
    // empty and gives false.
    if (platformId == 1) {
        ListProcessesToolhelp(names, ids, false);
    } else if (platformId == 2 && majorVersion == 4) {
        ListProcessesPsapi(names, ids);
    } else if (platformId == 2) {
        const bool toolhelp = useToolhelp && !(majorVersion == 5 && minorVersion == 0);
        WithDebugPrivilege([&] {
            if (toolhelp)
                ListProcessesToolhelp(names, ids, true);
            else
                ListProcessesPsapi(names, ids);
        });
    }
    return !names.empty();
}

bool ListProcessesMediumIL(std::vector<std::string>& names, std::vector<std::string>& ids, int, int majorVersion,
                           int minorVersion) {
    StartListing(names, ids);
    WithDebugPrivilege([&] {
        // Unlike ListRunningProcesses, this asks Toolhelp for bare program names, so no process
        // has to be opened for its path.
        if (majorVersion == 5 && minorVersion == 0)
            ListProcessesPsapi(names, ids);
        else
            ListProcessesToolhelp(names, ids, false);
    });
    return !names.empty();
}

void MarkProcessesToClose(const std::string& path, std::int16_t mode, const std::vector<std::string>& names,
                          const std::vector<std::string>& ids) {
    std::string target = UCase(path);
    // A folder takes what lies inside it, not "C:\Program Files" for "C:\Prog".
    if (mode == -1 && !target.empty() && target.back() != '\\') target += '\\';
    // True for 64-bit Windows 5.1 and 5.2, where the listing may hold a bare name instead of a
    // path.
    const bool byNameToo = OsInfo.OsMajorVersion == 5 && OsInfo.OsMinorVersion > 0 && OsInfo.Is64BitWindows;
    // For "C:\App\Run.exe" this is "RUN.EXE". Without a backslash rfind gives npos, and adding 1
    // wraps to 0, so the whole text is the name.
    const std::string targetName = Trim(target.substr(target.rfind('\\') + 1));
    for (std::size_t i = 0; i < names.size() && i < ids.size(); ++i) {
        const std::string entry = UCase(names[i]);
        bool matches = mode == -1 ? Holds(entry, target) : entry == target;
        // The whole entry has to equal the file name, so "run.exe" matches but "D:\Other\run.exe"
        // does not. Folder mode and the names in kOwnPrograms are kept out of this looser test.
        if (!matches && mode != -1 && byNameToo) matches = Trim(entry) == targetName && !IsOwnProgram(targetName);
        if (matches) AddToClose(static_cast<DWORD>(std::strtoul(ids[i].c_str(), nullptr, 10)), names[i]);
    }
}

}  // namespace installer
