#pragma once
// The install run's own installer-wide state (besides the settings, the install
// form's members and the record lists). One thread reads and writes it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace installer {

struct InstallRunValues {
    bool CancelAllowed = false;         // the wizard's Cancel acts (cleared during rights to file)
    bool UninstallDataWritten = false;  // from now on a cancel runs the uninstaller
    bool CopyAborted = false;           // target files already existed (exit code 35 set)
    bool WizardPresent = false;         // the wizard was loaded: it shows the run's progress
    std::string WizardPictureNote;  // why the wizard's left picture was not enlarged (empty: it was, or need not be)
    bool ShowProgressBar = true;    // SHOWPROGRESSBAR: as the run uses it
    bool NoRestorePoint = false;
    bool ForceRestorePoint = false;  // the forms' hidden key asked for a restore point
    bool CdFlagPresent = false;      // "cdflag.dat" lies in the setup folder
    std::string EffectiveType;       // "Patch" when an old version to upgrade or patch was found
    // What FindPreviousVersion found of an older installation (empty: none).
    std::string OldVersionName;  // its uninstall entry's key name
    std::string OldVersionFolder;
    std::string OldUninstallCommand;  // its UninstallString
    std::string OldUninstallerPath;
    std::string OldUninstallDataFile;
    std::string OldVersionUpgrader;      // the candidate's external upgrade program
    std::int16_t FoundVersionCount = 0;  // installed candidates
    std::vector<int> FoundVersions;      // their 1-based numbers in the candidate list
    std::string UninstallDataFile;       // this run's uninstall definition file; empty: none free
    std::string UninstallDataNumber;     // "0" for Qormun.dat, else n of Qormun<n>.dat
    std::string UninstallerPath;         // ProgramPath\UninstallerFileName
    std::string UninstallerTempCopy;     // TempFolder\S-UninstallerFileName
    std::string OpenProgramLevel;        // the OPENPROGRAM: program's manifest level
    // Links without an elevation prompt: a helper task item was made; the names given.
    bool HelperTasksMade = false;
    std::vector<std::string> HelperTaskNames;
    std::int16_t UpgradeProgressTick = 0;
    std::vector<std::string> OldFileList;  // the old version's uninstall definition files (its own first)
    bool UpgradeFilesSaved = false;        // the files to keep lie in the temporary upgrade folder
    // Saved files put into the new installation: (new place, original place).
    std::vector<std::pair<std::string, std::string>> RestoredUpgradeFiles;
    std::int16_t OverwrittenCount = 0;       // plain files replaced (and backed up) in this run
    std::int16_t OverwriteBackupNumber = 0;  // n of this run's OverwriteFileBackups folder; 0: none yet
    std::int16_t SystemBackupCount = 0;      // versioned files backed up and not restored in this run
    std::int16_t SystemBackupNumber = 0;     // n of this run's SystemFileBackups folder
    std::int16_t InUseCount = 0;             // files handed to the replacement at the next restart
    std::int16_t AclBackupCount = 0;         // permission backups (qormaclrest<n>.dat) made in this run
    bool UninstallerCopied = false;          // the copy step made UninstallerPath (it did not exist)
    // Where this run's own entries begin in the lists the setup definition starts (the
    // undo lines, the extra uninstall files); none before the run starts. The rollback
    // takes back only the run's own.
    std::optional<std::size_t> RunUndoLinesFrom;
    std::optional<std::size_t> RunExtraFilesFrom;
};

extern InstallRunValues RunState;

// A patch install over the version it patches; an application install over an older
// version (an upgrade).
bool PatchRun();
bool UpgradeRun();

// Everything back to the program-start value (tests).
void ResetInstallRunState();

}  // namespace installer
