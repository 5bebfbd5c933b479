// What the upgrade reads of the old version: its uninstall definition files (its own and
// those of its patches), the folders its setups created, its registry undo lines, its
// remove-folder flag and its installed files.
#include <set>
#include <vector>

#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/UninstallDataFileReader.h"
#include "installer/run/Upgrade.h"
#include "installer/run/UpgradeFailures.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

// Numbers start at 1, so the copy of OldFileList[i] has the number i + 1. The functions that
// write, read and delete the copies all rely on this.
std::string OldFileCopy(std::size_t number) {
    return Folders.TempFolder + "\\qormun-aff-" + std::to_string(number) + ".dat";
}
std::string CreatedFoldersList() { return Folders.TempFolder + "\\qormun-cf.dat"; }

// The trimmed lines strictly between the first line equal to begin and the next equal
// to end (upper case); all lines after begin when end never comes.
std::vector<std::string> SectionLines(const std::vector<std::string>& lines, const std::string& begin,
                                      const std::string& end) {
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string& line : lines) {
        const std::string trimmed = Trim(line);
        const std::string upper = UCase(trimmed);
        if (!inside) {
            inside = upper == begin;
            continue;
        }
        if (upper == end) break;
        section.push_back(trimmed);
    }
    return section;
}

// The uninstall definition files the RUNPROGRAMS lines of file start (its patches'
// uninstallers): "...QORMUN<up to 4>.DAT" after the program's ".EXE".
std::vector<std::string> PatchDataFiles(const std::string& file) {
    std::vector<std::string> found;
    const auto lines = FileLines(file);
    if (!lines) return found;
    for (const std::string& line : SectionLines(*lines, "<RUNPROGRAMS>", "</RUNPROGRAMS>")) {
        const std::string upper = UCase(line);
        const std::size_t name = upper.find("QORMUN");
        const std::size_t exe = upper.find(".EXE");
        if (name == std::string::npos || exe == std::string::npos) continue;
        const std::size_t dat = upper.find(".DAT", name + 6);
        // At most four characters may stand between QORMUN and ".DAT", and the ".EXE" must end
        // before it. In "UN.EXE C:\App\qormun2.dat" only "2" stands between them, so the line
        // passes.
        if (dat == std::string::npos || dat - (name + 6) > 4 || exe + 4 > dat) continue;
        // Takes the text from behind ".EXE" up to and including ".DAT"; in the example above that
        // is C:\App\qormun2.dat.
        std::string data = Trim(line.substr(exe + 4, dat + 4 - (exe + 4)));
        while (!data.empty() && data.front() == '"') data.erase(0, 1);
        found.push_back(Trim(data));
    }
    return found;
}

// Ignores case as Windows paths do, so a data file named by several uninstallers is listed once.
bool Listed(const std::vector<std::string>& list, const std::string& path) {
    for (const std::string& entry : list)
        if (UCase(entry) == UCase(path)) return true;
    return false;
}

// The installed files of the old version's lists, read once per CollectOldUninstallFiles:
// a save asks for every file it keeps.
std::set<std::string> g_oldInstalled;
// Reset by CollectOldUninstallFiles and set by the first IsOldInstalledFile after it, so that a
// set read from an earlier list is not used for a new one.
bool g_oldInstalledRead = false;

void DeleteCopy(const std::string& path) {
    SetFileAttrib(path, 0);
    DeleteFile(path.c_str());
}

}  // namespace

void CollectOldUninstallFiles() {
    std::vector<std::string>& list = RunState.OldFileList;
    // The old version's own file always comes first; its patches follow.
    list.assign(1, RunState.OldUninstallDataFile);
    g_oldInstalledRead = false;
    const auto addFrom = [&](const std::string& file) {
        for (const std::string& data : PatchDataFiles(file))
            if (!Listed(list, data)) list.push_back(data);
    };
    addFrom(list.front());
    // The count is fixed before the second pass, so files named by the patches are added but not
    // searched themselves. If the main file names P1 and P2 and P1 names P3, the count is 3 and P3
    // becomes the fourth entry.
    const std::size_t patches = list.size();
    for (std::size_t i = 1; i < patches; ++i) addFrom(list[i]);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string copy = OldFileCopy(i + 1);
        // Removes a copy left by an earlier run, even a read-only one, which CopyFile could not
        // overwrite.
        if (FileExists(copy)) DeleteCopy(copy);
        CopyFile(list[i].c_str(), copy.c_str(), FALSE);
    }
}

// Reads the copies because the old uninstaller may have removed the originals. It has to run after
// that removal, since only folders that still exist are listed.
void CollectOldCreatedFolders() {
    std::string folders;
    for (std::size_t n = 1; n <= RunState.OldFileList.size(); ++n) {
        const std::string copy = OldFileCopy(n);
        if (const auto lines = FileLines(copy)) {
            bool after = false;
            for (const std::string& line : *lines) {
                const std::string trimmed = Trim(line);
                // The created folders stand between the flag line and the end of the section. The
                // flag is tested last, so that its own line is not taken as a folder.
                if (UCase(trimmed) == "</UNINSTALLFILES>") break;
                if (after && !trimmed.empty() && FolderExists(trimmed)) folders += trimmed + "\r\n";
                if (trimmed == "--SETUPCREATEDFOLDERSFLAG--") after = true;
            }
        }
        DeleteCopy(copy);
    }
    WriteWholeFile(CreatedFoldersList(), folders);
    // The copies are gone, so their list is emptied too. After this only the folder list is left
    // for DeleteOldVersionCopies to remove.
    RunState.OldFileList.clear();
}

void AdoptOldCreatedFolders(const std::string& folder) {
    const std::string list = CreatedFoldersList();
    if (!FileExists(list)) return;
    // For C:\App\Data the old folders C:\App and C:\App\Data match, but C:\App\Data\Sub does not:
    // the old folder must be the target itself or lie above it.
    const std::string within = UCase(Trim(folder)) + "\\";
    for (const std::string& line : FileLines(list).value_or(std::vector<std::string>{})) {
        const std::string old = Trim(line);
        // By whole names: C:\App holds C:\App\Data, not C:\App 2.
        if (old.empty() || !StartsWith(within, UCase(old) + "\\")) continue;
        // A folder this run already recorded must not be entered twice.
        bool known = false;
        for (const std::string& created : InstallRecords.CreatedFolders)
            known = known || UCase(Trim(created)) == UCase(old);
        if (known) continue;
        LogStep(" - Adding a folder to created folder list because it was a created folder of the old version: " +
                line);
        InstallRecords.CreatedFolders.push_back(old);
    }
    DeleteCopy(list);
}

void ForgetOldCreatedFolders() { DeleteCopy(CreatedFoldersList()); }
void DeleteOldVersionCopies(bool everyOne) {
    // Relies on OldFileList still having its entries, as their count gives the numbers of the
    // copies. It is cleared only afterwards.
    for (std::size_t n = 1; n <= RunState.OldFileList.size(); ++n) DeleteCopy(OldFileCopy(n));
    RunState.OldFileList.clear();
    DeleteCopy(CreatedFoldersList());
    if (!everyOne) return;
    WIN32_FIND_DATA data{};
    // Finds copies by name instead of by count, because this run has no list for those of a killed
    // run.
    const HANDLE find = FindFirstFile((Folders.TempFolder + "\\qormun-aff-*.dat").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        DeleteCopy(Folders.TempFolder + "\\" + data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
}

void CarryOldRegistryLines(const std::string& oldFile) {
    const auto lines = FileLines(oldFile);
    // EndOldRegistryUnreadable does not return, so lines holds a value from here on. The error
    // number only tells whether the file is there but unreadable (75) or missing (53).
    if (!lines)
        EndOldRegistryUnreadable(FileExists(oldFile) ? VbError(75, "Path/File access error")
                                                     : VbError(53, "File not found"));
    bool inside = false;
    for (const std::string& line : *lines) {
        const std::string upper = UCase(line);
        // The line with the opening tag only switches the section on and is not carried itself.
        if (!inside) {
            inside = Holds(upper, "<REGISTRY>");
            continue;
        }
        if (Holds(upper, "</REGISTRY>")) break;
        // These lines would delete uninstall entries, so they are left out. The test looks for the
        // key path anywhere in the line, so keys below Uninstall are covered as well.
        if (Holds(upper, "DELETEKEY:HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL") ||
            Holds(upper, "DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL"))
            continue;
        // Carried as read, neither trimmed nor in upper case; the upper-case copy serves only the
        // comparisons.
        InstallRecords.CarriedRegistryLines.push_back(line);
    }
}

OldRemoveFolder ReadOldRemoveFolderFlag() {
    // Reads the original file, not a copy, so it has to be called while the old version is still
    // installed.
    const auto lines = FileLines(RunState.OldUninstallDataFile);
    if (!lines) return OldRemoveFolder::Unreadable;
    for (const std::string& line : *lines) {
        const std::string upper = UCase(line);
        if (Holds(upper, "</PROGRAMINFO>")) break;
        const std::size_t at = upper.find("REMPROGFOLDER:");
        // 14 is the length of "REMPROGFOLDER:". "RemProgFolder: 1" leaves " 1", which Val reads as
        // 1, so the answer is Remove; another number gives Keep. The first such line decides.
        if (at != std::string::npos)
            return Val(Trim(line.substr(at + 14))) == 1 ? OldRemoveFolder::Remove : OldRemoveFolder::Keep;
    }
    // A readable file without the entry means Keep, so the folder is removed only on an explicit
    // 1.
    return OldRemoveFolder::Keep;
}

bool IsOldInstalledFile(const std::string& path) {
    // The first call after CollectOldUninstallFiles reads the lists from their original places, so
    // it must come before the old version is removed. A file that cannot be read adds nothing.
    if (!g_oldInstalledRead) {
        g_oldInstalled.clear();
        for (const std::string& file : RunState.OldFileList)
            if (const auto lines = FileLines(file))
                for (const std::string& line : SectionLines(*lines, "<UNINSTALLFILES>", "</UNINSTALLFILES>"))
                    g_oldInstalled.insert(line);
        g_oldInstalledRead = true;
    }
    return g_oldInstalled.count(Trim(path)) > 0;
}

}  // namespace installer
