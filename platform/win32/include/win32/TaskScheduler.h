#pragma once
// Task Scheduler 2.0 of the emulated machine, the service behind "Schedule.Service",
// kept under the root: a task folder is a folder below <root>/system/tasks, a
// registered task a text file in it with its definition, account and run count.
// The object model's calls are plain functions on folder paths ("\" the root folder,
// "\Vendor\Tools" below it; names compare case-insensitively).
//
// - The service exists from Windows 6 on (the profile's version); before, Connect
//   fails with REGDB_E_CLASSNOTREG.
// - Creating and deleting folders, registering a task at the highest run level or for
//   another account, and deleting another account's task need an elevated
//   administrator (the thread's token): else E_ACCESSDENIED.
// - Running a task starts its program actions as CreateProcess does (not waited for);
//   message and e-mail actions are only counted. Stop only counts. The programs run as
//   the task's account: at the highest run level with its full token, even when the
//   caller's is filtered, and no elevation prompt shows; else filtered while UAC is on.
//   Only the task's own account or an elevated administrator may run it (else
//   E_ACCESSDENIED). A program that cannot start fails not the run but the task's
//   last result (lastTaskResult), as the service reports it.
// - Failures: the profile's failingCalls names "Schedule.Service" (Connect),
//   "RegisterTaskDefinition", "DeleteTask", "RunTask", "StopTask", and
//   "TaskProperty:<name>" for setting one property of a definition (E_INVALIDARG, or the
//   listed code as HRESULT).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "win32/Shell.h"

#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154L))
#define E_ACCESSDENIED (static_cast<HRESULT>(0x80070005L))
#define ERROR_INVALID_PASSWORD 86L

#define TASK_VALIDATE_ONLY 0x1
#define TASK_CREATE 0x2
#define TASK_UPDATE 0x4
#define TASK_CREATE_OR_UPDATE 0x6

#define TASK_LOGON_NONE 0
#define TASK_LOGON_PASSWORD 1
#define TASK_LOGON_S4U 2
#define TASK_LOGON_INTERACTIVE_TOKEN 3
#define TASK_LOGON_GROUP 4
#define TASK_LOGON_SERVICE_ACCOUNT 5
#define TASK_LOGON_INTERACTIVE_TOKEN_OR_PASSWORD 6

#define TASK_ACTION_EXEC 0
#define TASK_ACTION_COM_HANDLER 5
#define TASK_ACTION_SEND_EMAIL 6
#define TASK_ACTION_SHOW_MESSAGE 7

#define TASK_RUN_NO_FLAGS 0
#define TASK_RUN_AS_SELF 1
#define TASK_RUN_IGNORE_CONSTRAINTS 2
#define TASK_RUN_USE_SESSION_ID 4
#define TASK_RUN_USER_SID 8

namespace win32 {

// A trigger or an action: its type and its properties ("DaysInterval", "Path" ...).
struct TaskPart {
    int type = 0;
    std::map<std::string, std::string> properties;
};

// A definition as the object model builds it: properties by their path
// ("RegistrationInfo.Author", "Principal.RunLevel", "Settings.IdleSettings.IdleDuration"),
// values as text ("-1"/"0" for booleans as the object model's automation gives them).
struct TaskDefinition {
    std::map<std::string, std::string> properties;
    std::vector<TaskPart> triggers;
    std::vector<TaskPart> actions;
};

struct RegisteredTask {
    std::string folder;  // "\" or "\Vendor"
    std::string name;
    TaskDefinition definition;
    std::string user;  // the account it runs as, "domain\name"; empty: the registering one
    int logonType = TASK_LOGON_NONE;
    int runCount = 0;
    int stopCount = 0;
    std::string lastRunParameters;
    HRESULT lastTaskResult = S_OK;  // of the last run: a program action that did not start
};

HRESULT ConnectTaskService();

// Sets properties[name] = value, unless the profile fails "TaskProperty:<name>".
HRESULT SetTaskProperty(std::map<std::string, std::string>& properties, const std::string& name,
                        const std::string& value);

// ERROR_ALREADY_EXISTS (as HRESULT) when the folder is there; parents must exist.
HRESULT CreateTaskFolder(const std::string& path);
// ERROR_DIR_NOT_EMPTY while it holds tasks or folders; the root cannot go.
HRESULT DeleteTaskFolder(const std::string& path);
bool TaskFolderExists(const std::string& path);
// Names of the folder's sub-folders and of its tasks (hidden ones with includeHidden:
// a task is hidden when its "Settings.Hidden" is true). ERROR_PATH_NOT_FOUND for a
// missing folder.
HRESULT GetTaskFolders(const std::string& path, std::vector<std::string>* names);
HRESULT GetTasks(const std::string& path, bool includeHidden, std::vector<std::string>* names);

// flags: TASK_CREATE (fails when it exists), TASK_UPDATE (fails when missing) or both.
// user: empty for the calling account; logon type TASK_LOGON_PASSWORD needs a password.
HRESULT RegisterTaskDefinition(const std::string& folder, const std::string& name, const TaskDefinition& definition,
                               LONG flags, const std::string& user, const std::string& password, int logonType);
std::optional<RegisteredTask> GetTask(const std::string& folder, const std::string& name);
HRESULT StopTask(const std::string& folder, const std::string& name);
HRESULT DeleteTask(const std::string& folder, const std::string& name);
// Run (flags 0) or RunEx. parameters replace "$(Arg0)" (any case) in the arguments; a session id
// other than the console's (with TASK_RUN_USE_SESSION_ID) is refused; the program runs
// as this process (the user argument is accepted and not used).
HRESULT RunTask(const std::string& folder, const std::string& name, const std::string& parameters, LONG flags = 0,
                LONG sessionId = 0, const std::string& user = {});

}  // namespace win32
