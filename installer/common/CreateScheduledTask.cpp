// Building and registering a task from a parsed CREATE text.
#include <cstdio>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/ScheduledTasks.h"
#include "installer/common/TaskFolders.h"
#include "installer/common/VbText.h"
#include "win32/DateTime.h"
#include "win32/TaskScheduler.h"

namespace installer {

namespace {

// Partial comes from a property refused while the task is built, Failed from a registration that
// did not succeed. CreateScheduledTask turns the final state into its return code.
enum class State { Ok, Partial, Failed };

// Local time as eight date digits, a hyphen and four time digits, 13 characters in all. It stops
// at the minute, so two tasks built within the same minute share a stamp.
std::string Stamp() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u%02u%02u-%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
    return text;
}

// Property values travel as text; -1 is the number COM uses for a true VARIANT_BOOL.
std::string Flag(bool value) { return value ? "-1" : "0"; }

// Sets the properties one by one; a refused one makes the task partial and the next
// is set all the same.
class Builder {
public:
    explicit Builder(State& state) : state_(state) {}
    void Set(std::map<std::string, std::string>& properties, const std::string& name, const std::string& value) {
        if (FAILED(win32::SetTaskProperty(properties, name, value))) state_ = State::Partial;
    }

private:
    // Refers to the caller's variable, so refusals deep inside BuildTask reach CreateScheduledTask
    // without a return value. The variable has to outlive the builder.
    State& state_;
};

// The list has gaps: 0, 7 and 10 are turned down, like anything below 1 or above 11.
bool TriggerTypeKnown(std::int32_t type) {
    for (const std::int32_t known : {1, 2, 3, 4, 5, 6, 8, 9, 11})
        if (type == known) return true;
    return false;
}

// Adds at most one trigger. An unlisted type adds none and leaves the state alone, so the task is
// then built with its action only. A trigger with refused properties is still added, and the state
// tells of it.
void AddTrigger(const TaskDefinitionValues& d, const std::string& stamp, win32::TaskDefinition& task, Builder& b) {
    if (!TriggerTypeKnown(d.TRIGGERTYPE)) return;
    win32::TaskPart trigger;
    trigger.type = d.TRIGGERTYPE;
    auto& p = trigger.properties;
    const std::int32_t type = d.TRIGGERTYPE;
    // An interval of 0 counts as not given and becomes 1; 3 stays 3. The weekly interval below
    // follows the same rule.
    if (type == 2) b.Set(p, "DaysInterval", std::to_string(d.TRIGGERDAYSINTERVAL == 0 ? 1 : d.TRIGGERDAYSINTERVAL));
    if (type == 3) {
        b.Set(p, "WeeksInterval", std::to_string(d.TRIGGERWEEKSINTERVAL == 0 ? 1 : d.TRIGGERWEEKSINTERVAL));
        b.Set(p, "DaysOfWeek", std::to_string(d.TRIGGERDAYSOFWEEK));
    }
    if (type == 4) {
        b.Set(p, "DaysOfMonth", std::to_string(d.TRIGGERDAYSOFMONTH));
        b.Set(p, "MonthsOfYear", std::to_string(d.TRIGGERMONTHSOFYEAR));
        b.Set(p, "RunOnLastDayOfMonth", Flag(d.TRIGGERRUNONLASTDAYOFMONTH));
    }
    if (type == 5) {
        b.Set(p, "DaysOfWeek", std::to_string(d.TRIGGERDAYSOFWEEK));
        b.Set(p, "MonthsOfYear", std::to_string(d.TRIGGERMONTHSOFYEAR));
        b.Set(p, "WeeksOfMonth", std::to_string(d.TRIGGERWEEKSOFMONTH));
        b.Set(p, "RunOnLastWeekOfMonth", Flag(d.TRIGGERRUNONLASTWEEKOFMONTH));
    }
    // Type 1 gets its start time even when the text is empty; the other types leave the property
    // unset then.
    if (type == 1 || !d.TRIGGERSTARTTIME.empty()) b.Set(p, "StartBoundary", d.TRIGGERSTARTTIME);
    if (!d.TRIGGERSTOPTIME.empty()) b.Set(p, "EndBoundary", d.TRIGGERSTOPTIME);
    if (!d.EXECUTIONTIMELIMIT.empty()) b.Set(p, "ExecutionTimeLimit", d.EXECUTIONTIMELIMIT);
    // The interval decides: without it, a given duration and stop flag are ignored.
    if (!d.TRIGGERREPEATINTERVAL.empty()) {
        b.Set(p, "Repetition.Duration", d.TRIGGERREPEATDURATION);
        b.Set(p, "Repetition.Interval", d.TRIGGERREPEATINTERVAL);
        b.Set(p, "Repetition.StopAtDurationEnd", Flag(d.TRIGGERREPEATSTOPATDURATIONEND));
    }
    // One delay value goes to a property that depends on the type: 1 to 5 take RandomDelay, while
    // 8, 9 and 11 take Delay. Type 6 takes neither, so its delay is dropped.
    if (!d.TRIGGERDELAY.empty()) {
        if (type >= 1 && type <= 5) b.Set(p, "RandomDelay", d.TRIGGERDELAY);
        if (type == 8 || type == 9 || type == 11) b.Set(p, "Delay", d.TRIGGERDELAY);
    }
    if ((type == 9 || type == 11) && !d.TRIGGERUSERID.empty()) b.Set(p, "UserId", d.TRIGGERUSERID);
    if (type == 11) b.Set(p, "StateChange", std::to_string(d.TRIGGERSTATECHANGE));
    b.Set(p, "Id", "T" + stamp);
    b.Set(p, "Enabled", Flag(true));
    task.triggers.push_back(std::move(trigger));
}

// Adds at most one action, reading only the fields that belong to its type. A type other than 0, 6
// or 7 returns before the push, so the task gets no action.
void AddAction(const TaskDefinitionValues& d, win32::TaskDefinition& task, Builder& b) {
    win32::TaskPart action;
    action.type = d.ACTIONTYPE;
    auto& p = action.properties;
    if (d.ACTIONTYPE == 0) {
        b.Set(p, "Path", d.ACTIONEXE);
        // Three cases: an empty text takes the folder of the program, "NODEFINE" in any case
        // leaves the property unset, and other text is used as it stands.
        if (d.ACTIONEXEWORKINGDIRECTORY.empty())
            b.Set(p, "WorkingDirectory", GetCommandFolder(d.ACTIONEXE));
        else if (UCase(d.ACTIONEXEWORKINGDIRECTORY) != "NODEFINE")
            b.Set(p, "WorkingDirectory", d.ACTIONEXEWORKINGDIRECTORY);
        if (!d.ACTIONEXEARGS.empty()) b.Set(p, "Arguments", d.ACTIONEXEARGS);
    } else if (d.ACTIONTYPE == 7) {
        b.Set(p, "MessageBody", d.ACTIONSHOWMSGTEXT);
        b.Set(p, "Title", d.ACTIONSHOWMSGTITLE.empty() ? d.TASKNAME : d.ACTIONSHOWMSGTITLE);
    } else if (d.ACTIONTYPE == 6) {
        b.Set(p, "Server", d.ACTIONEMAILSERVER);
        b.Set(p, "From", d.ACTIONEMAILFROM);
        b.Set(p, "ReplyTo", d.ACTIONEMAILREPLYTO);
        b.Set(p, "To", d.ACTIONEMAILTO);
        b.Set(p, "Subject", d.ACTIONEMAILSUBJECT);
        b.Set(p, "Body", d.ACTIONEMAILBODY);
        b.Set(p, "Attachments", d.ACTIONEMAILATTACHMENT);  // an array of the one attachment
    } else {
        return;
    }
    task.actions.push_back(std::move(action));
}

// Fills the whole definition in memory; nothing is registered here. Dotted names such as
// "Settings.Hidden" address the nested objects of the task. Principal and trigger ids are built
// from the same stamp.
win32::TaskDefinition BuildTask(const TaskDefinitionValues& d, const std::string& stamp, Builder& b) {
    win32::TaskDefinition task;
    auto& p = task.properties;
    b.Set(p, "RegistrationInfo.Description", d.TASKDESC);
    b.Set(p, "RegistrationInfo.Author", d.TASKAUTHOR.empty() ? OwnProgramBaseName() : d.TASKAUTHOR);
    b.Set(p, "Principal.Id", "P" + stamp);
    b.Set(p, "Principal.DisplayName", d.TASKNAME);
    if (!d.GROUPID.empty()) b.Set(p, "Principal.GroupId", d.GROUPID);
    // A group wins over a user: when both are given only GroupId is set. Register picks its
    // account by the same rule, and the two have to agree.
    if (!d.USERID.empty() && d.GROUPID.empty()) b.Set(p, "Principal.UserId", d.USERID);
    b.Set(p, "Principal.LogonType", std::to_string(d.LOGONTYPE));
    // Written only for elevated tasks. CreateScheduledTask overwrites this same key with "0" when
    // it tries again without elevation.
    if (d.RUNELEVATED) b.Set(p, "Principal.RunLevel", "1");
    b.Set(p, "Settings.Enabled", Flag(true));
    b.Set(p, "Settings.StartWhenAvailable", Flag(d.STARTWHENAVAILABLE));
    b.Set(p, "Settings.AllowDemandStart", Flag(true));
    if (!d.EXECUTIONTIMELIMIT.empty()) b.Set(p, "Settings.ExecutionTimeLimit", d.EXECUTIONTIMELIMIT);
    b.Set(p, "Settings.WakeToRun", Flag(d.WAKETORUN));
    // 0 is read as not given and becomes 7, so priority 0 cannot be asked for.
    b.Set(p, "Settings.Priority", std::to_string(d.PRIORITY == 0 ? 7 : d.PRIORITY));
    b.Set(p, "Settings.DisallowStartIfOnBatteries", Flag(d.NOBATTERYSTART));
    b.Set(p, "Settings.StopIfGoingOnBatteries", Flag(d.STOPIFGOINGONBATTERY));
    // The value is turned round: BLOCKHARDTERMINATE set gives "0", not set gives "-1".
    b.Set(p, "Settings.AllowHardTerminate", Flag(!d.BLOCKHARDTERMINATE));
    b.Set(p, "Settings.Hidden", Flag(d.HIDDEN));
    b.Set(p, "Settings.Compatibility", "2");
    b.Set(p, "Settings.RunOnlyIfIdle", Flag(d.RUNONLYIFIDLE));
    b.Set(p, "Settings.IdleSettings.IdleDuration", d.IDLEDURATION);
    b.Set(p, "Settings.IdleSettings.WaitTimeout", d.IDLEWAITTIMEOUT);
    b.Set(p, "Settings.IdleSettings.StopOnIdleEnd", Flag(d.STOPONIDLEEND));
    b.Set(p, "Settings.IdleSettings.RestartOnIdle", Flag(d.RESTARTONIDLE));
    b.Set(p, "Settings.MultipleInstances", std::to_string(d.MULTIPLEINSTANCES));
    b.Set(p, "Settings.RestartCount", std::to_string(d.RESTARTCOUNT));
    b.Set(p, "Settings.RestartInterval", d.RESTARTINTERVAL);
    b.Set(p, "Settings.RunOnlyIfNetworkAvailable", Flag(d.RUNONLYIFNETWORKAVAIL));
    if (d.RUNONLYIFNETWORKAVAIL) {
        if (!d.NETWORKID.empty()) b.Set(p, "Settings.NetworkSettings.Id", d.NETWORKID);
        if (!d.NETWORKNAME.empty()) b.Set(p, "Settings.NetworkSettings.Name", d.NETWORKNAME);
    }
    AddTrigger(d, stamp, task, b);
    AddAction(d, task, b);
    return task;
}

// One registration attempt, confirmed by finding the task.
bool Register(const TaskDefinitionValues& d, const std::string& folder, const win32::TaskDefinition& task) {
    // MakeTaskFolders has to run first for a folder other than the root. If making it failed, the
    // failure shows up here.
    if (!win32::TaskFolderExists(folder)) return false;
    const std::string user = !d.GROUPID.empty() ? d.GROUPID : d.USERID;
    HRESULT hr = E_FAIL;
    // The logon type decides which credentials go along: 0, 1, 4 and 6 pass account and password,
    // 5 the account with an empty password, 2 and 3 neither. Other types keep E_FAIL and so count
    // as failed.
    switch (d.LOGONTYPE) {
        case 0:
        case 1:
        case 4:
        case 6:
            hr =
                win32::RegisterTaskDefinition(folder, d.TASKNAME, task, TASK_CREATE_OR_UPDATE, user, d.PW, d.LOGONTYPE);
            break;
        case 2:
        case 3:
            hr = win32::RegisterTaskDefinition(folder, d.TASKNAME, task, TASK_CREATE_OR_UPDATE, "", "", d.LOGONTYPE);
            break;
        case 5:
            hr = win32::RegisterTaskDefinition(folder, d.TASKNAME, task, TASK_CREATE_OR_UPDATE, user, "", d.LOGONTYPE);
            break;
        default: break;
    }
    // A success code alone is not enough; the task must also be found under its name.
    return SUCCEEDED(hr) && win32::GetTask(folder, d.TASKNAME).has_value();
}

}  // namespace

bool TaskSchedulerAvailable() { return SUCCEEDED(win32::ConnectTaskService()); }

// Connects, builds the definition, makes the folders, then registers, with one more try for
// elevated tasks. Without a connection it returns before anything is built or any folder is made.
std::int16_t CreateScheduledTask(const TaskDefinitionValues& d) {
    State state = State::Ok;
    const std::string stamp = Stamp();
    if (FAILED(win32::ConnectTaskService())) return kTaskNotCreated;
    Builder builder(state);
    win32::TaskDefinition task = BuildTask(d, stamp, builder);
    // An empty folder means the root, which is neither made here nor cleaned up below.
    const std::string folder = d.TASKFOLDER.empty() ? "\\" : d.TASKFOLDER;
    if (folder != "\\") MakeTaskFolders(folder);
    // Kept because a failed registration overwrites state, and the second try depends on how the
    // building went.
    const State before = state;
    if (!Register(d, folder, task)) {
        state = State::Failed;
        // The second try needs a definition with no refused property, a task that asked for
        // elevation and the caller's consent to go without it. A partial build that fails to
        // register stays failed.
        if (before == State::Ok && d.RUNELEVATED && d.RUNELEVATEDCREATEANYWAY) {
            task.properties["Principal.RunLevel"] = "0";
            // Success here reports kTaskCreated although the task runs without elevation; the
            // return code does not tell the two apart.
            state = Register(d, folder, task) ? State::Ok : State::Failed;
        }
    }
    // Runs after the second try, as that one still needs the folder.
    if (state == State::Failed && folder != "\\") RemoveEmptyTaskFolders(folder);
    return state == State::Ok ? kTaskCreated : state == State::Partial ? kTaskPartlyCreated : kTaskNotCreated;
}

}  // namespace installer
