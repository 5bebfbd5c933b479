// Shared libraries over dlopen, the program's module, the current directory.
#include "win32/Modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "Core.h"
#include "ModuleResources.h"
#include "TestDllTable.h"
#include "win32/Errors.h"
#include "win32/HostNames.h"
#include "win32/Shell.h"
#include "win32/WindowsPaths.h"
#include "NeverDestroyed.h"

using namespace win32::core;
namespace fs = std::filesystem;

namespace {

// One entry per loaded module, of one of three kinds: a dlopen'ed library has library set, a test
// or system library has only testEntries, and a data file has dataFile set and neither of the
// others.
struct Module {
    void* library = nullptr;  // dlopen handle; null for a test DLL
    std::string path;
    // Starts at 1, grows by one for each repeated load, and the entry is erased when FreeLibrary
    // brings it to 0.
    int references = 0;
    std::map<std::string, FARPROC> testEntries;                             // a test DLL's entry points
    bool dataFile = false;                                                  // mapped for its resources only
    // ModuleResource hands out pointers to these strings, so a stored one must not be replaced or
    // moved while the module is in the table.
    std::map<std::pair<int, int>, std::unique_ptr<std::string>> resources;  // (type, id), read on first use
};

struct Modules {
    std::mutex mutex;  // guards table
    std::unordered_map<HMODULE, Module> table;
};

// The local static is set up on first use, once even with several threads, so a call during
// another file's static initialisation finds it ready.
Modules& M() {
    static auto& modules = win32::NeverDestroyed<Modules>();
    return modules;
}

// The program itself: a fixed value no table hands out.
const HMODULE kProgram = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x400000));

// Empty when the link cannot be read; callers then work with an empty path instead of an
// exception.
std::string ProgramPath() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.string();
}

// Where a library name leads: a path as given, a bare name in the working directory
// and then the program's own folder. Empty if there is no such file.
// A Windows path (C:\... or \\server\...) names a file of the emulated machine.
std::string HostForm(const std::string& name) {
    // "C:\x" and "C:/x" count as drive paths, "C:x" does not and takes the other branch.
    const bool drivePath = name.size() > 2 && name[1] == ':' && (name[2] == '\\' || name[2] == '/');
    return drivePath || name.rfind("\\\\", 0) == 0 ? win32::HostPath(name) : win32::NativeHostPath(name);
}

// The system's own libraries that the programs load by bare name and ask for an entry
// point: the common controls report version 6, as with a manifest asking for them.
HRESULT WINAPI CommonControlsVersion(DLLVERSIONINFO* info) {
    // The caller must fill in cbSize first; a smaller structure is refused before anything is
    // written to it.
    if (!info || info->cbSize < sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 10;
    info->dwBuildNumber = 7601;
    info->dwPlatformID = DLLVER_PLATFORM_NT;
    return S_OK;
}

// Entry points for a library that has no file. The name is compared in lower case, with or without
// its extension; nullopt means it is not one of these.
std::optional<std::map<std::string, FARPROC>> SystemLibrary(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "comctl32.dll" || name == "comctl32")
        return std::map<std::string, FARPROC>{{"DllGetVersion", reinterpret_cast<FARPROC>(&CommonControlsVersion)}};
    return std::nullopt;
}

// HostForm has to run before the backslashes are replaced, because it recognises Windows paths by
// them.
std::string Locate(std::string name) {
    name = HostForm(name);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::error_code error;
    // A name with a folder in it is tried at that one place only. The absolute form keeps the
    // stored path meaningful after a later SetCurrentDirectory.
    if (name.find('/') != std::string::npos)
        return fs::is_regular_file(name, error) ? fs::absolute(name, error).string() : std::string();
    // With the working directory /a and the program at /b/app, "x.dll" is tried as /a/x.dll and
    // then as /b/x.dll.
    const fs::path candidates[] = {fs::current_path(error) / name, fs::path(ProgramPath()).parent_path() / name};
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    return {};
}

}  // namespace

HMODULE LoadLibrary(LPCSTR fileName) { return LoadLibraryEx(fileName, nullptr, 0); }

// Resolves the name to a path, looks for that path in the table, and only then adds a module: as a
// data file, from a table of entry points, or through dlopen. The mutex is taken just around the
// table, not while a library loads, since its initialisers may call these functions and std::mutex
// cannot be locked twice by one thread.
HMODULE LoadLibraryEx(LPCSTR fileName, HANDLE, DWORD flags) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string path = Locate(fileName);
    const bool dataFile = (flags & LOAD_LIBRARY_AS_DATAFILE) != 0;
    // A file that was found wins over the built-in entries. A data request never gets those, so
    // without a file it ends in ERROR_MOD_NOT_FOUND.
    auto system = path.empty() && !dataFile ? SystemLibrary(fileName) : std::nullopt;
    // Gives the file-less library a non-empty key, which passes the check below and lets a second
    // load with the same spelling find the entry.
    if (system) path = std::string("system:") + fileName;
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    {
        std::lock_guard lock(M().mutex);
        // A loaded library serves a data request too, never the other way round.
        for (auto& [h, m] : M().table)
            if (m.path == path && (dataFile || !m.dataFile)) {
                // The same handle is returned for each load, so every successful load needs its
                // own FreeLibrary.
                ++m.references;
                return h;
            }
    }
    // No code of the file is run. With neither a library nor entries, GetProcAddress finds nothing
    // in such a module.
    if (dataFile) {
        const auto h = reinterpret_cast<HMODULE>(NewHandleValue());
        std::lock_guard lock(M().mutex);
        M().table.emplace(h, Module{nullptr, path, 1, {}, true, {}});
        return h;
    }
    if (auto entries = system ? system : win32::core::TestDllEntries(path)) {
        const auto h = reinterpret_cast<HMODULE>(NewHandleValue());
        std::lock_guard lock(M().mutex);
        M().table.emplace(h, Module{nullptr, path, 1, std::move(*entries), false, {}});
        return h;
    }
    // RTLD_NOW makes unresolved symbols fail here, where they can be reported, instead of at a
    // later call; RTLD_LOCAL keeps the library's symbols from serving others loaded later.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    const auto h = reinterpret_cast<HMODULE>(NewHandleValue());
    std::lock_guard lock(M().mutex);
    M().table.emplace(h, Module{library, path, 1, {}, false, {}});
    return h;
}

// Works only for modules in the table: null and the program's own handle end in
// ERROR_INVALID_HANDLE.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    void* library = nullptr;
    {
        std::lock_guard lock(M().mutex);
        const auto it = M().table.find(module);
        if (it == M().table.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // An ordinal is a small number stored in the pointer, so it must be turned away before
        // procName is read as text.
        if (!procName || IS_INTRESOURCE(procName)) {  // ordinals do not exist here
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
        library = it->second.library;
        if (!library) {
            const auto entry = it->second.testEntries.find(procName);
            if (entry != it->second.testEntries.end()) return entry->second;
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
    }
    dlerror();
    void* symbol = dlsym(library, procName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

// After two loads the count is 2: the first call lowers it to 1 and returns, the second reaches 0
// and removes the module. The program's own handle is not in the table and fails.
BOOL FreeLibrary(HMODULE module) {
    void* library = nullptr;
    {
        std::lock_guard lock(M().mutex);
        const auto it = M().table.find(module);
        if (it == M().table.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (--it->second.references > 0) return TRUE;
        library = it->second.library;
        // Frees the module's resource strings too, so pointers from ModuleResource end here. The
        // library handle was copied out before this.
        M().table.erase(it);
    }
    // Outside the lock, because the library's destructors may call back into these functions.
    if (library) dlclose(library);
    return TRUE;
}

// Compares only the last part of the path, ignoring case, and adds no extension: "x" does not find
// "x.dll". The reference count stays as it is, so the result must not be passed to FreeLibrary on
// its own account.
HMODULE GetModuleHandle(LPCSTR moduleName) {
    if (!moduleName) return kProgram;
    std::string wanted = moduleName;
    std::replace(wanted.begin(), wanted.end(), '\\', '/');
    wanted = Lower(fs::path(wanted).filename().string());
    if (wanted == Lower(fs::path(ProgramPath()).filename().string())) return kProgram;
    std::lock_guard lock(M().mutex);
    for (const auto& [h, m] : M().table)
        if (Lower(win32::AnsiName(fs::path(m.path).filename().string())) == wanted) return h;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

// Returns the length without the terminator if the path fits. A 10-character path with size 5
// gives 4 characters and a terminator, returns 5 and sets ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
    std::string path;
    if (!module || module == kProgram) {
        path = win32::AnsiName(ProgramPath());
    } else {
        std::lock_guard lock(M().mutex);
        const auto it = M().table.find(module);
        if (it == M().table.end()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        path = win32::AnsiName(it->second.path);
    }
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    if (n < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return static_cast<DWORD>(n);
}

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) {
    std::error_code error;
    const std::string cwd = win32::AnsiName(fs::current_path(error).string());
    if (error) return 0;
    // The needed size counts the terminator, the length returned on success does not: for a
    // 10-character directory, size 10 writes nothing and returns 11, size 11 returns 10.
    if (!buffer || size < cwd.size() + 1) return static_cast<DWORD>(cwd.size() + 1);
    std::memcpy(buffer, cwd.c_str(), cwd.size() + 1);
    return static_cast<DWORD>(cwd.size());
}

// The directory belongs to the whole process, so this also changes where Locate looks for bare
// names.
BOOL SetCurrentDirectory(LPCSTR path) {
    std::error_code error;
    if (!path) return FALSE;
    fs::current_path(HostForm(path), error);
    if (error) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

// Shows nothing and reports success.
BOOL WinHelp(HWND, LPCSTR, UINT, ULONG_PTR) { return TRUE; }

namespace win32::core {

// Looks for a kept copy, reads the file without the lock if there is none, then locks again to
// store the bytes. The module is looked up a second time because another thread may have freed it
// during the read.
const std::string* ModuleResource(HMODULE module, int type, int id, const ResourceReader& read) {
    std::string path;
    {
        std::lock_guard lock(M().mutex);
        const auto it = M().table.find(module);
        if (it == M().table.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        const auto kept = it->second.resources.find({type, id});
        if (kept != it->second.resources.end()) return kept->second.get();
        path = win32::AnsiName(it->second.path);
    }
    auto bytes = read(path);
    // A failed read is not remembered, so the next request reads again.
    if (!bytes) return nullptr;
    std::lock_guard lock(M().mutex);
    const auto it = M().table.find(module);
    if (it == M().table.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto& slot = it->second.resources[{type, id}];
    // If another thread stored the resource during the read, its string stays and these bytes are
    // dropped, since its pointer may already be in use.
    if (!slot) slot = std::make_unique<std::string>(std::move(*bytes));
    return slot.get();
}

// Compares addresses, not contents: a pointer into the middle of a resource or to an equal copy
// does not count.
bool ModuleKeeps(HMODULE module, const void* resource) {
    std::lock_guard lock(M().mutex);
    const auto it = M().table.find(module);
    if (it == M().table.end()) return false;
    for (const auto& [key, bytes] : it->second.resources)
        if (bytes.get() == resource) return true;
    return false;
}

}  // namespace win32::core
