#include "installer/ui/InstallFolders.h"

#include "forms/Form.h"
#include "installer/common/ClearedEntries.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbError.h"
#include "installer/run/RunJournal.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/CreateDir.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

constexpr const char* kWriteTestFolder = "1928283Test";

}  // namespace

std::optional<std::string> FolderSwitchValue(const std::string& switches) {
    const std::size_t p = UCase(switches).find("/D=");
    if (p == std::string::npos) return std::nullopt;
    if (p + 3 < switches.size() && switches[p + 3] == '"') {
        const std::size_t close = switches.find('"', p + 4);
        if (close != std::string::npos) return Trim(switches.substr(p + 4, close - p - 4));
    }
    const std::size_t slash = switches.find('/', p + 1);
    return Trim(switches.substr(p + 3, slash == std::string::npos ? std::string::npos : slash - p - 3));
}

std::vector<std::string> FolderLevels(const std::string& path) {
    std::vector<std::string> levels;
    for (std::size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1))
        if (slash > 0) levels.push_back(path.substr(0, slash));
    if (levels.empty() || levels.back() != path) levels.push_back(path);
    return levels;
}

std::string DefaultFolderBelow(const std::string& base) {
    return base + "\\" + (!Setup.INITIALFOLDER.empty() ? Setup.INITIALFOLDER : Setup.NAME + Setup.VERSION);
}

bool FolderTakesTestFolder(const std::string& folder) {
    const std::string probe = folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + kWriteTestFolder;
    // An installer cut short between making and removing its probe left it behind, empty.
    RemoveDirectory(probe.c_str());
    if (!CreateDirectory(probe.c_str(), nullptr)) return false;
    RemoveDirectory(probe.c_str());
    return true;
}

// Never made to see: one cut short between making and removing it would leave a folder
// of the program's own name that no one takes back.
bool FolderCanBeMade(const std::string& folder) {
    const std::size_t slash = folder.rfind('\\');
    return slash != std::string::npos && GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES &&
           FolderTakesTestFolder(folder.substr(0, slash));
}

namespace {

// Creates the folder or raises the run-time error of the failure. Named in the run's
// journal first: a run cut short right after leaves no folder that no one removes.
void MakeFolder(const std::string& folder) {
    // A new folder's line lost costs a stray folder after a crash, never the user's.
    if (!FolderExists(folder)) (void)JournalAhead("folder", folder, Flush::No);
    if (!CreateDirectory(folder.c_str(), nullptr)) throw FileError(GetLastError());
}

// The first of the existing levels above firstMissing that an earlier install of this
// program made and left empty when its folder was deleted by hand: after "/CLEAR" found
// its record lost, each level up that holds nothing but the next one (never a drive nor
// a base folder of programs).
std::size_t FirstLostInstallLevel(const std::vector<std::string>& levels, std::size_t firstMissing) {
    if (!ClearedAnEntry()) return firstMissing;
    std::size_t first = firstMissing;
    while (first > 1 && first < levels.size()) {
        const std::string& level = levels[first - 1];
        if (UCase(level) == UCase(Install.progpath) || UCase(level) == UCase(StartChecks.ProgramFilesFolder)) break;
        const std::vector<std::string> names = FolderEntryNames(level);
        const std::string next = levels[first].substr(level.size() + 1);
        if (!FolderExists(level) || names.size() > 1 || (names.size() == 1 && UCase(names[0]) != UCase(next))) break;
        --first;
    }
    return first;
}

void RecordLevel(std::vector<std::string>& records, const std::string& level) {
    records.insert(records.begin(), level);
}

}  // namespace

bool MakeProgramFolder(CreatedLevels recorded, bool ask) {
    Install.ProgramPathMade = false;
    // The run's journal opens before the first folder the run makes.
    OpenRunJournal();
    std::string& path = Install.ProgramPath;
    const std::string standard = DefaultFolderBelow(Install.progpath);
    const std::string programFiles = StartChecks.ProgramFilesFolder;
    if (path == standard && Install.dlpath == "false") {
        const std::vector<std::string> levels = FolderLevels(path);
        for (std::size_t i = FirstLostInstallLevel(levels, levels.size() - 1); i + 1 < levels.size(); ++i)
            RecordLevel(InstallRecords.TakenOverProgramFolders, levels[i]);
        MakeFolder(path);
        Install.ProgramPathMade = true;
        return true;
    }
    if (UCase(path) == UCase(Install.progpath) || UCase(path) == UCase(programFiles)) {
        path = UCase(path) == UCase(programFiles) ? DefaultFolderBelow(programFiles) : standard;
        MakeFolder(path);
        Install.ProgramPathMade = true;
        return true;
    }
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    // The first missing level: from the whole path upwards, the first level that can be made.
    const std::vector<std::string> levels = FolderLevels(path);
    std::size_t firstMissing = levels.size();
    for (std::size_t i = levels.size(); i-- > 0;)
        if (FolderCanBeMade(levels[i])) {
            firstMissing = i;
            break;
        }
    if (ask && path != standard) {
        CreateDirForm& question = CreateDir();
        question.Show(forms::ShowMode::Modal);
        if (!question.Create) return false;
    }
    // A drive that does not exist has no level that can be made: the whole path fails.
    if (firstMissing == levels.size()) firstMissing = levels.size() - 1;
    const std::size_t lastRecorded = recorded == CreatedLevels::Every ? levels.size() : levels.size() - 1;
    for (std::size_t i = FirstLostInstallLevel(levels, firstMissing); i < levels.size(); ++i) {
        if (i >= firstMissing) MakeFolder(levels[i]);
        if (i < lastRecorded)
            RecordLevel(
                i < firstMissing ? InstallRecords.TakenOverProgramFolders : InstallRecords.CreatedProgramFolders,
                levels[i]);
    }
    Install.ProgramPathMade = true;
    return true;
}

bool OldVersionFolderRefused() {
    if (Setup.TYPE != "Patch" || Setup.InstallType == "Patch" || !Setup.UPGRADELEAVEOLD ||
        UCase(RunState.OldVersionFolder) != UCase(Install.ProgramPath))
        return false;
    const std::string text = Setup.UPGRADEFOLDERMODE == 1
                                 ? UiText(UI_TEXT_FOLDER_HOLDS_OLD_VERSION)
                                 : "ERROR: A version already resides in this folder location and is not set to be "
                                   "removed.  You must either allow the folder to be changed via the "
                                   "UPGRADEFOLDERMODE setting or allow the old version to be removed via the "
                                   "UPGRADELEAVEOLD setting.";
    ShowNoticeOrSilentError(
        text, "A version already resides in this folder location. Folder location is: " + Install.ProgramPath);
    if (Globals.SilentMode > 0) {
        Globals.ExitCode = EXIT_VERSION_IN_FOLDER;
        ExitInstaller();
    }
    return true;
}

}  // namespace installer
