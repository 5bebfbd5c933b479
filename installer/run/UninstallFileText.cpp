// The uninstall definition file's lines, section by section.
#include <cstddef>
#include <string>
#include <vector>

#include "installer/common/Impersonation.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/TaskPassword.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/common/EngineInfo.h"
#include "installer/run/UninstallDataFile.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

// Width of the header's star lines, and of the program's line when its name fits.
constexpr std::size_t kHeaderWidth = 64;

class Lines {
public:
    void Add(const std::string& line) { text_.append(line).append("\r\n"); }
    // The caller builds the line before the condition is tested, so its parts must be valid to
    // read even when it is not added.
    void AddIf(bool condition, const std::string& line) {
        if (condition) Add(line);
    }
    void Blank() { Add(""); }
    // Room for lines of these texts, so that a run of thousands of files grows the text once.
    void MakeRoomFor(const std::vector<std::string>& lines) {
        std::size_t size = text_.size();
        // The 2 is for the CR LF that Add puts after each line.
        for (const std::string& line : lines) size += line.size() + 2;
        text_.reserve(size);
    }
    [[nodiscard]] const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Goes by the uninstaller's file name, whereas WriteUninstallEntry goes by Setup.UNINSTALLSUPPORT.
bool UninstallSupport() { return !Setup.UninstallerFileName.empty(); }

// True for a full install that runs as a patch over the old version's own folder. The folders are
// compared as text without regard to case.
bool UpgradeIntoOldFolder() {
    return RunState.EffectiveType == "Patch" && Setup.InstallType != "Patch" &&
           UCase(Install.ProgramPath) == UCase(RunState.OldVersionFolder);
}

std::string Flag(bool on) { return on ? "1" : "0"; }

void Header(Lines& out) {
    const std::string stars(kHeaderWidth, '*');
    out.Add(stars);
    out.Add("*UNINSTALL DEFINITION FILE                                     *");
    std::string forLine = "*For " + Setup.NAME + Setup.VERSION;
    // Pads to 63 characters so that the closing star is the 64th: "*For " with an 8-character name
    // and version is 13 long and gets 50 blanks. A text of 64 or more is not cut; it gets one
    // blank before the star.
    if (forLine.size() < kHeaderWidth - 1)
        forLine.append(kHeaderWidth - 1 - forLine.size(), ' ');
    else if (forLine.size() >= kHeaderWidth)
        forLine += ' ';
    out.Add(forLine + "*");
    out.Add(std::string("*(Created with Qorm Setup ") + QormVersion + " - " + QormWebAddress + ")" +
            std::string(15, ' ') + "*");
    out.Add(stars);
    out.Blank();
}

void UninstallerLines(Lines& out) {
    if (UninstallSupport()) {
        out.Add("CORRESPONDING_UNINSTALLER_FILENAME:" + Setup.UninstallerFileName);
        // The full path is left out while it is not known; the file name alone still stands.
        out.AddIf(!RunState.UninstallerPath.empty(), "CORRESPONDING_UNINSTALLER_FULLPATH:" + RunState.UninstallerPath);
    }
    out.Blank();
}

// "0" means no 64-bit install, because it was not asked for or Windows is not 64-bit. "1" is a
// 64-bit install that also treats the registry as 64-bit, and "2" one that does not.
std::string SixtyFourBitMode() {
    if (!Setup.INSTALLAS64BIT || !OsInfo.Is64BitWindows) return "0";
    return Setup.PROCESSREGISTRYAS64BIT ? "1" : "2";
}

void ProgramInfo(Lines& out) {
    // Besides install mode 1, an administrator treated as a non-administrator counts when the
    // non-admin base folder is the Program Files folder itself.
    const bool adminRequired =
        Globals.InstallMode == 1 ||
        (StartChecks.AdminTreatedAsNonAdmin && StartChecks.NonAdminBaseFolder == StartChecks.ProgramFilesFolder);
    out.Add("<PROGRAMINFO>");
    out.Add("NAME:" + Setup.NAME);
    // Trimmed here, while the uninstall entry's key and the header use VERSION as it stands.
    out.Add("VERSION:" + Trim(Setup.VERSION));
    out.Add("TYPE:" + Setup.InstallType);
    out.Add(std::string("MANUALUNINSTALLSUPPORT:") + (UninstallSupport() ? "YES" : "NO"));
    // An upgrade into the old version's folder finds that folder already there, so ProgramPathMade
    // alone would not mark it for removal.
    out.Add("REMPROGFOLDER:" + Flag(Install.ProgramPathMade || UpgradeIntoOldFolder()));
    out.AddIf(UpgradeIntoOldFolder(), "OLDREMOVEDSAMEFOLDER:1");
    out.Add("ADMINREQ:" + Flag(adminRequired));
    out.Add("USEDINSTALLMODE:" + std::to_string(StartChecks.UsedInstallMode));
    out.Add("INSTALLED_UNDER_USER:" + Trim(Impersonation.ProcessUser));
    out.Add("LOGGEDON_USER_ACCOUNT:" + Trim(Impersonation.LoggedOnUser));
    out.Add("64BITMODE:" + SixtyFourBitMode());
    out.Add("</PROGRAMINFO>");
    out.Blank();
}

// Picks the items meant for the uninstall. Other items are not copied; tasks the run created get
// their own delete blocks in TaskBlocks.
bool UninstallTaskAction(const std::string& action) {
    const std::string upper = UCase(action);
    return upper == "UNINSTALLCREATE" || upper == "UNINSTALLRUN" || upper == "UNINSTALLDELETE";
}

void TaskBlocks(Lines& out) {
    // Below Windows version 6 neither the definition's items nor the created tasks are written.
    if (OsInfo.OsMajorVersion < 6) return;
    for (std::size_t i = 0; i < Setup.TaskItems.size(); ++i) {
        const TaskItem& item = Setup.TaskItems[i];
        if (!UninstallTaskAction(item.Name)) continue;
        out.Blank();
        // The item's text holds its lines, each preceded by CR LF.
        std::string text = item.Text;
        // Works on a copy, so the passwords in Setup.TaskItems stay as they were. A failure is
        // logged and the block is still written. The number logged counts from 1 over all items,
        // including those skipped above.
        if (!ProtectTaskItemPasswords(text))
            LogStep(
                " - WARNING: A task password could not be protected and is not kept for the uninstall "
                "(TaskSchedulerBlock:" +
                std::to_string(i + 1) + ")");
        // No line end is needed after the name, since the item's text starts with CR LF.
        out.Add("TASKSCHEDULERITEM:" + UCase(item.Name) + text);
        out.Add("/TASKSCHEDULERITEM");
    }
    // Each task the run created becomes a delete item, marked with the audience it was created for
    // so that the uninstall looks for it there.
    for (const CreatedTask& task : InstallRecords.CreatedTasks) {
        out.Blank();
        out.Add("TASKSCHEDULERITEM:UNINSTALLDELETE");
        out.Add(task.AsLoggedOnUser ? "NADoWhere:NON-ADMIN" : "NADoWhere:ADMIN");
        out.Add("TaskName:" + task.Name);
        out.Add("TaskFolder:" + task.Folder);
        out.Add("/TASKSCHEDULERITEM");
    }
}

void PermissionLines(Lines& out) {
    const auto& records = InstallRecords.PermissionRecords;
    // Restore lines come first and last recorded first, so that changes are taken back in the
    // opposite order; the others follow in recorded order. Records R1, G2, R3, with the R ones to
    // restore, are written R3, R1, G2.
    for (auto it = records.rbegin(); it != records.rend(); ++it) out.AddIf(it->Restore, "ACLCUSTOMLINE:" + it->Text);
    for (const PermissionRecord& record : records) out.AddIf(!record.Restore, "ACLCUSTOMLINE:" + record.Text);
}

void Miscellaneous(Lines& out) {
    out.Add("<MISCELLANEOUS>");
    // The base that UiText adds its text numbers to, not a language name.
    out.Add("LANGUAGE:" + std::to_string(Globals.LanguageBase));
    out.AddIf(!Setup.UNINSTDIAG.empty(), "UNINSTDIAG:" + Setup.UNINSTDIAG);
    // The backup folder's number is written only if something was backed up, so a missing line
    // means there is no backup. The same holds for the system files below.
    out.AddIf(RunState.OverwrittenCount > 0, "OVFOLDERNUM:" + std::to_string(RunState.OverwriteBackupNumber));
    out.AddIf(RunState.SystemBackupCount > 0, "SFBFOLDERNUM:" + std::to_string(RunState.SystemBackupNumber));
    // A patch names the old version's uninstall data file here; the condition is the one that
    // gives its registry entry the "Update" name.
    out.AddIf(RunState.EffectiveType == "Patch" && Setup.InstallType == "Patch",
              "ADDEDAUTORUNUNINSTALLTO:" + RunState.OldUninstallDataFile);
    out.AddIf(Setup.AUTOKEEPEXTRAFILES == 1, "AUTOKEEPEXTRAFILES:1");
    out.AddIf(!Setup.OPENPROGRAM.empty(), "MAINPROG:" + Setup.OPENPROGRAM);
    out.Add("REQUIRESELEVATEDADMIN:" + Flag(Setup.REQUIRESELEVATEDADMIN));
    out.Add("UNINSTALLSHELLREFRESH:" + std::to_string(Setup.UNINSTALLSHELLREFRESH));
    out.AddIf(Setup.NOVIRTUALSTOREPROCESS, "NOVIRTUALSTOREPROCESS:1");
    out.AddIf(!Setup.OPENURLUNINSTALL.empty(), "OPENURLUNINSTALL:" + Setup.OPENURLUNINSTALL);
    // The line holds the opposite of what was done: a right the install added is written as
    // REMOVE, one it took away as ADD.
    for (const RightChange& change : InstallRecords.RightChanges)
        out.AddIf(!change.NoUninstall, "MODIFYRIGHTS:" + change.Account + "<TYPE>" + (change.Added ? "REMOVE" : "ADD") +
                                           "<RIGHT>" + change.Right);
    TaskBlocks(out);
    PermissionLines(out);
    out.Add("</MISCELLANEOUS>");
    out.Blank();
}

void UninstallFiles(Lines& out) {
    const auto& records = InstallRecords;
    out.Add("<UNINSTALLFILES>");
    out.MakeRoomFor(records.InstalledFiles);
    // Last installed, first listed.
    for (auto it = records.InstalledFiles.rbegin(); it != records.InstalledFiles.rend(); ++it) out.Add(*it);
    // The uninstaller lists itself too, except for a patch.
    out.AddIf(UninstallSupport() && Setup.InstallType != "Patch", RunState.UninstallerPath);
    // The definition's own UNINSTALLFILES lines head the extra files. They are written
    // here rather than kept among the run's made files, which a rollback deletes: they
    // name files the program makes, which may be there from before.
    for (const std::string& line : Setup.UninstallFiles) out.Add(line);
    for (const std::string& line : records.ExtraUninstallFiles) out.Add(line);
    for (const std::string& line : records.TakenOverFiles) out.Add(line);
    if (!records.CreatedFolders.empty() || !records.TakenOverFolders.empty()) {
        // Marks where files end and folders begin, so it must come before the first folder. It is
        // left out when there are no folders.
        out.Add("--SETUPCREATEDFOLDERSFLAG--");
        // Reversed so that a folder made inside an earlier one comes before it: with C:\A recorded
        // and then C:\A\B, C:\A\B is written first. A parent could not be removed while it still
        // holds the child.
        for (auto it = records.CreatedFolders.rbegin(); it != records.CreatedFolders.rend(); ++it) out.Add(*it);
        for (const std::string& folder : records.TakenOverFolders) out.Add(folder);
    }
    out.Add("</UNINSTALLFILES>");
    out.Blank();
}

// An empty section is dropped with its tags unless always is set, as it is for REGISTRY.
void Section(Lines& out, const char* name, const std::vector<std::string>& lines, bool always) {
    if (lines.empty() && !always) return;
    out.Add(std::string("<") + name + ">");
    for (const std::string& line : lines) out.Add(line);
    out.Add(std::string("</") + name + ">");
    out.Blank();
}

}  // namespace

// Builds the whole text in memory from Setup, RunState, InstallRecords and the other shared state,
// and changes none of it. Whatever is recorded after the call is missing from the file, so it
// belongs after the steps that add records.
std::string UninstallFileText() {
    Lines out;
    Header(out);
    UninstallerLines(out);
    ProgramInfo(out);
    Miscellaneous(out);
    UninstallFiles(out);
    // Registry lines carried over come before this run's own. They are joined in a copy, so a
    // second call does not add them twice.
    std::vector<std::string> registry = InstallRecords.CarriedRegistryLines;
    registry.insert(registry.end(), Setup.UninstallRegistryLines.begin(), Setup.UninstallRegistryLines.end());
    Section(out, "REGISTRY", registry, true);
    Section(out, "RUNPROGRAMS", Setup.UninstallRunPrograms, false);
    std::vector<std::string> programFolders = InstallRecords.CreatedProgramFolders;
    programFolders.insert(programFolders.end(), InstallRecords.TakenOverProgramFolders.begin(),
                          InstallRecords.TakenOverProgramFolders.end());
    Section(out, "REMOVEPROGRAMFOLDERS", programFolders, false);
    out.Add("*****END OF UNINSTALL DEFINITION FILE FOR " + Setup.NAME + Setup.VERSION + "*****");
    return out.Text();
}

}  // namespace installer
