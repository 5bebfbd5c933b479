// The task scheduler's calls: rules over the task store.
#include "win32/TaskScheduler.h"

#include <filesystem>
#include <mutex>

#include "ProcessLaunch.h"
#include "SystemInternal.h"
#include "TaskStore.h"
#include "win32/Processes.h"
#include "win32/Security.h"
#include "win32/Sids.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;
using namespace win32::system;

namespace {

// Keeps scheduled tasks as files in host folders and applies the scheduler's rules to them: who
// may create, change, run or delete what, and which HRESULT a refusal gives. A call resolves the
// task folder, then the task's file, and reads or rewrites that file as a whole. Changes to a
// stored task go through UpdateTask, which holds this mutex from read to write. Running a task
// records the run, starts its programs without the mutex, then records the result. The mutex is
// not recursive, so code holding it must not call GetTask, UpdateTask or another function that
// locks it.
std::mutex g_tasksMutex;  // serialises this process's read-modify-write of task files

// Turns a Win32 code into a failing HRESULT: ERROR_FILE_NOT_FOUND, 2, becomes 0x80070002.
HRESULT FromError(DWORD error) { return HRESULT_FROM_WIN32(error); }

// Reports the failure the profile lists for api, or S_OK when it lists none, so callers go on
// unless FAILED. It is an overload beside the Fail that takes an error code and answers FALSE; the
// argument's type picks between them.
HRESULT Fail(const char* api) {
    if (!Failing(api)) return S_OK;
    return FromError(GetLastError());
}

bool Administrator() { return ThreadIsAdmin(); }

std::string ThreadAccountName() {
    const win32::Account account = CurrentAccount();
    return account.domain + "\\" + account.name;
}

// The folder's host path, or the error for a malformed or missing folder.
HRESULT Folder(const std::string& path, std::string* host) {
    // A path that cannot be split is an invalid argument, while a well-formed path to a folder
    // that does not exist is a path not found. host is written only on success.
    const auto parts = TaskFolderParts(path);
    if (!parts) return E_INVALIDARG;
    const auto found = FindTaskFolder(*parts);
    if (!found) return FromError(ERROR_PATH_NOT_FOUND);
    *host = *found;
    return S_OK;
}

// Finds the file of a stored task. A missing folder and a missing task give different errors, and
// file is written only on success. Callers that go on to change the file hold g_tasksMutex across
// both steps.
HRESULT TaskFile(const std::string& folder, const std::string& name, std::string* file) {
    std::string host;
    if (const HRESULT hr = Folder(folder, &host); FAILED(hr)) return hr;
    const auto found = FindTaskFile(host, name);
    if (!found) return FromError(ERROR_FILE_NOT_FOUND);
    *file = *found;
    return S_OK;
}

bool Truthy(const std::string& value) { return !value.empty() && value != "0" && !win32::EqualsNoCase(value, "false"); }

// Changes the stored task under the store's lock.
template <typename Change>
HRESULT UpdateTask(const std::string& folder, const std::string& name, Change change) {
    // Held over the read, the change and the write, so two threads cannot both start from the same
    // old text and lose one update. The change runs under the lock and must not take it again.
    std::lock_guard lock(g_tasksMutex);
    std::string file;
    if (const HRESULT hr = TaskFile(folder, name, &file); FAILED(hr)) return hr;
    auto task = ParseTask(ReadHostFile(file).value_or(""));
    // A change that refuses, for example with E_ACCESSDENIED, ends here before the write, so the
    // stored task stays as it was whatever the change did to its copy.
    if (const HRESULT hr = change(task); FAILED(hr)) return hr;
    return WriteWholeFile(file, SerializeTask(task)) ? S_OK : E_FAIL;
}

// The machine's account of a task's "domain\name"; empty when it knows none.
std::optional<win32::Account> KnownAccount(const std::string& user) {
    const auto p = CurrentProfile();
    // The first match wins, so the process's own user comes before the logged-on user, the
    // elevation account and the further accounts.
    std::vector<win32::Account> known = {p->processUser, p->loggedOnUser};
    if (p->elevationAccount) known.push_back(*p->elevationAccount);
    known.insert(known.end(), p->accounts.begin(), p->accounts.end());
    for (const auto& account : known)
        if (win32::EqualsNoCase(account.domain + "\\" + account.name, user)) return account;
    return std::nullopt;
}

// The machine a task's programs see: they run as the task's account, with its full
// token at the highest run level (no prompt: the administrator agreed when registering
// it), else with the filtered one while UAC is on.
win32::SystemProfile RunProfile(const win32::RegisteredTask& task) {
    // A copy, so the task's account and elevation reach only the programs it starts and not this
    // process. A user the machine does not know leaves the process's user in place.
    win32::SystemProfile profile = *CurrentProfile();
    if (const auto account = KnownAccount(task.user)) profile.processUser = *account;
    const auto level = task.definition.properties.find("Principal.RunLevel");
    const bool highest = level != task.definition.properties.end() && level->second == "1";
    profile.elevated = highest || !profile.uacEnabled;
    return profile;
}

void ReplaceArg0(std::string& arguments, const std::string& parameters) {
    static const std::string kArg0 = "$(ARG0)";
    // The search runs on an upper-case copy, so $(Arg0) is found too, while the replacement goes
    // into the original text. Moving past the inserted text matters: parameters that contain
    // $(ARG0) themselves would otherwise be replaced without end.
    for (std::size_t at = 0; (at = win32::UpperCase(arguments).find(kArg0, at)) != std::string::npos;) {
        arguments.replace(at, kArg0.size(), parameters);
        at += parameters.size();
    }
}

// S_OK once the program started; else why not (a program that is not there ...).
HRESULT StartProgramAction(const win32::TaskPart& action, const std::string& parameters,
                           const win32::SystemProfile& profile) {
    const auto get = [&](const char* key) {
        const auto it = action.properties.find(key);
        return it == action.properties.end() ? std::string() : it->second;
    };
    std::string arguments = get("Arguments");
    ReplaceArg0(arguments, parameters);
    // The path is quoted so that spaces in it do not end the program's name: C:\My Tools\a.exe
    // with the arguments /q becomes "C:\My Tools\a.exe" /q. Without arguments no trailing space is
    // added.
    const std::string command = "\"" + get("Path") + "\"" + (arguments.empty() ? "" : " " + arguments);
    const auto program = FindProgram("", command);
    if (program && StartProgram(*program, command, get("WorkingDirectory"), profile, std::nullopt)) return S_OK;
    return FromError(GetLastError());
}

}  // namespace

namespace win32 {

HRESULT ConnectTaskService() {
    const auto version = CurrentProfile()->version;
    // The Schedule.Service class came with Windows 6.0, so on 5.1, or with no version in the
    // profile, it answers as a class that is not registered.
    if (!version || version->major < 6) return REGDB_E_CLASSNOTREG;
    return Fail("Schedule.Service");
}

HRESULT SetTaskProperty(std::map<std::string, std::string>& properties, const std::string& name,
                        const std::string& value) {
    // The profile can refuse a single property by listing it under its name, such as
    // TaskProperty:Settings.Hidden. The map is then left alone.
    if (Failing(("TaskProperty:" + name).c_str())) {
        const DWORD code = GetLastError();
        // A listed code of 0 needs its own answer, since HRESULT_FROM_WIN32 turns 0 into S_OK and
        // the refusal would look like success.
        return code == 0 ? E_INVALIDARG : FromError(code);
    }
    properties[name] = value;
    return S_OK;
}

bool TaskFolderExists(const std::string& path) {
    std::string host;
    return SUCCEEDED(Folder(path, &host));
}

HRESULT CreateTaskFolder(const std::string& path) {
    auto parts = TaskFolderParts(path);
    // No parts means the root folder, which is already there; a path that cannot be split is an
    // invalid argument.
    if (!parts || parts->empty()) return parts ? FromError(ERROR_ALREADY_EXISTS) : E_INVALIDARG;
    if (!Administrator()) return E_ACCESSDENIED;
    std::lock_guard lock(g_tasksMutex);
    if (FindTaskFolder(*parts)) return FromError(ERROR_ALREADY_EXISTS);
    const std::string leaf = parts->back();
    parts->pop_back();
    // Only the last folder is made. For a path with the parts A and B, A must exist already, or
    // the call fails with path not found.
    const auto parent = FindTaskFolder(*parts);
    if (!parent) return FromError(ERROR_PATH_NOT_FOUND);
    std::error_code error;
    // The slash is escaped as well, so a name containing one stays a single host folder instead of
    // becoming a nested path.
    fs::create_directory(fs::path(*parent) / Escape(leaf, "/"), error);
    return error ? E_FAIL : S_OK;
}

HRESULT DeleteTaskFolder(const std::string& path) {
    const auto parts = TaskFolderParts(path);
    if (!parts || parts->empty()) return E_INVALIDARG;
    if (!Administrator()) return E_ACCESSDENIED;
    std::lock_guard lock(g_tasksMutex);
    const auto host = FindTaskFolder(*parts);
    if (!host) return FromError(ERROR_FILE_NOT_FOUND);
    // A folder goes only when it holds neither subfolders nor tasks. The lock keeps this process
    // from registering a task between this check and the removal.
    if (!SubFolderNames(*host).empty() || !TaskFileNames(*host).empty()) return FromError(ERROR_DIR_NOT_EMPTY);
    std::error_code error;
    fs::remove(*host, error);
    return error ? E_FAIL : S_OK;
}

HRESULT GetTaskFolders(const std::string& path, std::vector<std::string>* names) {
    std::string host;
    if (const HRESULT hr = Folder(path, &host); FAILED(hr)) return hr;
    *names = SubFolderNames(host);
    return S_OK;
}

HRESULT GetTasks(const std::string& path, bool includeHidden, std::vector<std::string>* names) {
    std::string host;
    if (const HRESULT hr = Folder(path, &host); FAILED(hr)) return hr;
    names->clear();
    for (const auto& name : TaskFileNames(host)) {
        // GetTask locks for each task, so this loop must not hold the mutex itself. A task deleted
        // after the names were listed comes back empty and is skipped.
        const auto task = GetTask(path, name);
        if (!task) continue;
        const auto hidden = task->definition.properties.find("Settings.Hidden");
        if (includeHidden || hidden == task->definition.properties.end() || !Truthy(hidden->second))
            names->push_back(name);
    }
    return S_OK;
}

HRESULT RegisterTaskDefinition(const std::string& folder, const std::string& name, const TaskDefinition& definition,
                               LONG flags, const std::string& user, const std::string& password, int logonType) {
    // A backslash would make the name a path, and at least one of the create and update flags must
    // be set.
    if (name.empty() || name.find('\\') != std::string::npos || (flags & TASK_CREATE_OR_UPDATE) == 0)
        return E_INVALIDARG;
    if (const HRESULT hr = Fail("RegisterTaskDefinition"); FAILED(hr)) return hr;
    std::string account = ThreadAccountName();
    if (!user.empty()) {
        const auto known = AccountByName(user);
        if (!known) return FromError(ERROR_NONE_MAPPED);
        account = known->domain.empty() ? known->name : known->domain + "\\" + known->name;
    }
    const auto level = definition.properties.find("Principal.RunLevel");
    const bool highest = level != definition.properties.end() && level->second == "1";
    // Asking for the highest run level, or for an account other than the caller's own, takes an
    // administrator. Both names have the form domain\name and are compared without regard to case.
    if ((highest || !EqualsNoCase(account, ThreadAccountName())) && !Administrator()) return E_ACCESSDENIED;
    if (logonType == TASK_LOGON_PASSWORD && password.empty()) return FromError(ERROR_INVALID_PASSWORD);

    std::lock_guard lock(g_tasksMutex);
    std::string host;
    if (const HRESULT hr = Folder(folder, &host); FAILED(hr)) return hr;
    const auto existing = FindTaskFile(host, name);
    // The flags decide what an existing task means: create alone fails if it exists, update alone
    // fails if it does not, and both together accept either case.
    if (existing && !(flags & TASK_UPDATE)) return FromError(ERROR_ALREADY_EXISTS);
    if (!existing && !(flags & TASK_CREATE)) return FromError(ERROR_FILE_NOT_FOUND);
    // Validation stops only here, after the account, folder and existence checks, so it reports
    // the same errors as a real registration but writes nothing.
    if (flags & TASK_VALIDATE_ONLY) return S_OK;
    // An update builds a new record and takes nothing from the old file, so counts and results of
    // earlier runs are not carried over.
    RegisteredTask task;
    task.folder = TaskFolderText(*TaskFolderParts(folder));
    task.name = name;
    task.definition = definition;
    task.user = account;
    task.logonType = logonType;
    return WriteWholeFile(existing ? *existing : NewTaskFile(host, name), SerializeTask(task)) ? S_OK : E_FAIL;
}

std::optional<RegisteredTask> GetTask(const std::string& folder, const std::string& name) {
    std::lock_guard lock(g_tasksMutex);
    std::string file;
    if (FAILED(TaskFile(folder, name, &file))) return std::nullopt;
    const auto text = ReadHostFile(file);
    if (!text) return std::nullopt;
    RegisteredTask task = ParseTask(*text);
    task.folder = TaskFolderText(*TaskFolderParts(folder));
    // The name comes from the file, not from the argument, so the caller sees it as it was stored.
    // Folder and name replace whatever the parsed text held.
    task.name = Unescape(fs::path(file).stem().string());
    return task;
}

HRESULT StopTask(const std::string& folder, const std::string& name) {
    if (const HRESULT hr = Fail("StopTask"); FAILED(hr)) return hr;
    return UpdateTask(folder, name, [](RegisteredTask& task) {
        // Stopping only counts the request; no process is ended here.
        ++task.stopCount;
        return S_OK;
    });
}

HRESULT DeleteTask(const std::string& folder, const std::string& name) {
    if (const HRESULT hr = Fail("DeleteTask"); FAILED(hr)) return hr;
    std::lock_guard lock(g_tasksMutex);
    std::string file;
    if (const HRESULT hr = TaskFile(folder, name, &file); FAILED(hr)) return hr;
    const RegisteredTask task = ParseTask(ReadHostFile(file).value_or(""));
    // A task may be deleted by the account it runs as or by an administrator. The file must be
    // read first, since only it tells the account.
    if (!EqualsNoCase(task.user, ThreadAccountName()) && !Administrator()) return E_ACCESSDENIED;
    std::error_code error;
    fs::remove(file, error);
    return error ? E_FAIL : S_OK;
}

HRESULT RunTask(const std::string& folder, const std::string& name, const std::string& parameters, LONG flags,
                LONG sessionId, const std::string&) {
    if ((flags & TASK_RUN_USE_SESSION_ID) && sessionId != static_cast<LONG>(WTSGetActiveConsoleSessionId()))
        return FromError(ERROR_INVALID_PARAMETER);
    if (const HRESULT hr = Fail("RunTask"); FAILED(hr)) return hr;
    RegisteredTask ran;
    const HRESULT hr = UpdateTask(folder, name, [&](RegisteredTask& task) {
        // Checked inside the change, so the account tested is the one stored at that moment, and a
        // refused run is not counted.
        if (!EqualsNoCase(task.user, ThreadAccountName()) && !Administrator()) return E_ACCESSDENIED;
        ++task.runCount;
        task.lastRunParameters = parameters;
        // The copy lets the programs start after the lock is released, from the same definition
        // that was counted.
        ran = task;
        return S_OK;
    });
    if (FAILED(hr)) return hr;
    const SystemProfile profile = RunProfile(ran);
    // A later failure replaces an earlier one, but a later success does not clear it: if the first
    // of three programs is not found and the others start, the result is still that error.
    HRESULT result = S_OK;
    for (const auto& action : ran.definition.actions)
        if (action.type == TASK_ACTION_EXEC)
            if (const HRESULT started = StartProgramAction(action, parameters, profile); FAILED(started))
                result = started;
    // The run was asked for, so it succeeds; a program that did not start is the task's result.
    return UpdateTask(folder, name, [&](RegisteredTask& task) {
        // The file is read again for this, so a StopTask made while the programs were starting
        // keeps its count. If the task was deleted meanwhile, the caller gets the not-found error.
        task.lastTaskResult = result;
        return S_OK;
    });
}

}  // namespace win32
