/*
 * Gives marked links a scheduled task to start through, in two passes that stand before and after
 * the creation of the tasks. The first pass groups the links and appends one task item for each
 * new group to Setup.TaskItems; the second looks at each item's Done flag and either rewrites its
 * links or logs that they stay. LinkSlots joins the two passes: it holds 1-based positions in
 * Setup.Links, so that list must keep its order between them. RunState.HelperTasksMade tells the
 * second pass whether the first added anything.
 */
#include "installer/run/NoUacLinks.h"

#include <optional>
#include <string>
#include <vector>

#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/ScheduledTasks.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunHelpers.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/Links.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

// Only the text is folded to upper case, so the constant has to be in upper case already.
bool IsUninstallProgram(const std::string& text) { return UCase(text) == kUninstallProgram; }

bool SameText(const std::string& a, const std::string& b) { return UCase(a) == UCase(b); }

// Alike links differ at most in their location.
bool Alike(const LinkItem& a, const LinkItem& b) {
    // Target and arguments decide what the task runs, and the link name goes into its name and
    // description, so links that differ in one of these cannot share a task item.
    return SameText(a.Target, b.Target) && SameText(a.LinkName, b.LinkName) && SameText(a.Arguments, b.Arguments) &&
           SameText(a.IconFile, b.IconFile) && SameText(a.IconIndex, b.IconIndex) &&
           SameText(a.WindowState, b.WindowState);
}

void LogLinkKeepsItsTarget(const LinkItem& link) {
    LogStep(" - Warning: Because a successful task scheduler task could not be created for " + link.LinkName +
            ", the link/shortcut created will be the original one specified (i.e. the <NOUAC> tag has no effect).");
}

// Trimmed and in any case, so "Tool " and "TOOL" count as the same name.
bool NameGiven(const std::string& name) {
    const std::string wanted = UCase(Trim(name));
    for (const std::string& given : RunState.HelperTaskNames)
        if (UCase(Trim(given)) == wanted) return true;
    return false;
}

// The link's name, or with " - 2", " - 3" ... when a helper task of this run has it;
// none when the run's names are used up.
std::optional<std::string> NewHelperTaskName(const std::string& linkName) {
    // Tested before a name is added, so this function never takes the list past the limit.
    if (RunState.HelperTaskNames.size() >= kMaxHelperTaskNames) return std::nullopt;
    std::string name = linkName;
    // With "Tool" and "Tool - 2" given, counter 2 makes a name that is taken too and counter 3
    // ends the loop with "Tool - 3". The number is put on linkName each time, not on the last try,
    // so suffixes do not pile up.
    for (int counter = 2; NameGiven(name); ++counter) name = linkName + " - " + std::to_string(counter);
    RunState.HelperTaskNames.push_back(name);
    return name;
}

std::string HelperTaskText(const std::string& taskName, const LinkItem& link) {
    std::string program = link.Target;
    std::string arguments = link.Arguments;
    // The uninstall keyword is no program path. The task gets the real uninstaller with its data
    // file, and the link's own arguments are dropped, as PointAtIntermediary does for the link.
    if (IsUninstallProgram(link.Target)) {
        program = RunState.UninstallerPath;
        arguments = RunState.UninstallDataFile;
    }
    // TaskName and TaskFolder must agree with the reference that PointAtIntermediary writes into
    // the link, or the link would ask for a task that is not there.
    const std::vector<std::string> lines = {
        "TaskName:" + taskName,
        "TaskDesc:Helper task used to start " + link.LinkName +
            ".  It is only run on demand and is required for proper operation - do not delete.",
        "TaskFolder:" + Setup.NAME + "\\",
        "TaskAuthor:" + Setup.NAME + " Setup",
        "ActionEXE:" + program,
        "ActionEXEArgs:" + arguments,
        "ExecutionTimeLimit:PT0S",
        "MultipleInstances:0",
        "LogonType:TASK_LOGON_INTERACTIVE_TOKEN",
        "Hidden:True",
        "RunElevated:True",
        "NoBatteryStart:False"};
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

// The helper task item whose first link is alike and has a free slot, else a new one.
void AddToHelperTask(std::int16_t number) {
    const LinkItem& link = Setup.Links[number - 1];
    // Items without slots are no helper tasks, and the test for them must come first because
    // front() needs an element. A full item is passed over, so the next alike link opens a second
    // item, whose name then gets " - 2".
    for (TaskItem& item : Setup.TaskItems)
        if (!item.LinkSlots.empty() && item.LinkSlots.size() < kMaxHelperLinkSlots &&
            Alike(Setup.Links[item.LinkSlots.front() - 1], link)) {
            item.LinkSlots.push_back(number);
            return;
        }
    const auto name = NewHelperTaskName(link.LinkName);
    // The link enters no LinkSlots, so PointNoUacLinks never touches it.
    if (!name) {
        LogLinkKeepsItsTarget(link);
        return;
    }
    TaskItem item;
    item.Name = "CREATE";
    item.Text = HelperTaskText(*name, link);
    item.LinkSlots = {number};
    item.HelperTaskName = *name;
    Setup.TaskItems.push_back(std::move(item));
    RunState.HelperTasksMade = true;
}

// The order matters: the uninstall keyword is resolved first because the icon may fall back to the
// target, and the icon is settled before the target is replaced, or the link would show the
// intermediary's icon.
void PointAtIntermediary(LinkItem& link, const std::string& taskName) {
    const bool uninstallerLink = IsUninstallProgram(link.Target);
    if (uninstallerLink) {
        link.Target = RunState.UninstallerPath;
        link.Arguments = RunState.UninstallDataFile;
    }
    if (IsUninstallProgram(link.IconFile)) {
        link.IconFile = RunState.UninstallerPath;
        link.IconIndex = "0";
    } else if (link.IconFile.empty()) {
        link.IconFile = link.Target;
        link.IconIndex = "0";
    }
    const std::string target = link.Target;
    // An argument text that is nothing but this placeholder is passed on as no arguments.
    const std::string arguments = UCase(Trim(link.Arguments)) == "$(ARG0)" ? "" : link.Arguments;
    // For task "Tool" and NAME "Suite" this is "Tool,\Suite". A link to C:\Suite\tool.exe with the
    // argument -x then gets "/R:Tool,\Suite /A:C:\Suite\tool.exe -x".
    const std::string reference = taskName + ",\\" + Setup.NAME;
    link.Target = Install.ProgramPath + "\\QormIntermediary.exe";
    link.Arguments = uninstallerLink ? "/U:" + reference + " /Z:" + RunState.UninstallDataNumber
                                     : "/R:" + reference + " /A:" + target + (arguments.empty() ? "" : " " + arguments);
}

}  // namespace

void BuildNoUacHelperTasks() {
    if (OsInfo.OsMajorVersion <= 5 || !StartChecks.RunningAsAdmin || Globals.ImpersonationInstall ||
        Setup.Links.empty() || !TaskSchedulerAvailable())
        return;
    // Slots count from 1, so link 0 of the vector becomes number 1 and users of a slot subtract 1
    // again.
    for (std::size_t i = 0; i < Setup.Links.size(); ++i)
        if (Setup.Links[i].NoUac) AddToHelperTask(static_cast<std::int16_t>(i + 1));
}

void PointNoUacLinks() {
    if (!RunState.HelperTasksMade) return;
    LogStep(" - BEGIN modifying <NOUAC> links to point to QormIntermediary.exe (to run created tasks)");
    if (!ExtractIntermediary()) return;
    for (const TaskItem& item : Setup.TaskItems)
        for (const std::int16_t slot : item.LinkSlots) {
            LinkItem& link = Setup.Links[slot - 1];
            // Done must be settled by now: an item not done counts as failed, and its links keep
            // their targets.
            if (item.Done)
                PointAtIntermediary(link, item.HelperTaskName);
            else
                LogLinkKeepsItsTarget(link);
        }
    LogStep(" - END modifying <NOUAC> links to point to QormIntermediary.exe (to run created tasks)");
    LogBlankLine();
}

}  // namespace installer
