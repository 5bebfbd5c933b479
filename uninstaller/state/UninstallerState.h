#pragma once
// The uninstaller-wide state that every step of the uninstaller shares, and the start
// form's public variables (the question form holds them, the run and the forms read
// them). One thread reads and writes them. The user context (logged-on user, token,
// impersonation) is the installer's shared installer::Impersonation.

#include <cstdint>
#include <string>
#include <vector>

#include "win32/Types.h"

namespace uninstaller {

struct UninstallerState {
    std::string CommandText;       // the relaunch phase: the working copy's command line; else the whole line
    bool RelaunchPhase = false;    // the first copy runs: the start form stops after reading the file
    HANDLE MutexHandle = nullptr;  // "QORMUNINSTALL", held by the working copy
    // Folders without a trailing backslash (DetectUninstallerFolders).
    std::string TempFolder;
    std::string WindowsFolder;
    std::string SystemFolder;
    std::string SysWow64Folder;
    std::string ProgramFilesFolder;  // of the installed program's bitness
    bool InAdminGroup = false;
    bool ActForUser = false;        // act for the logged-on user (his token, his hive)
    int LanguageBase = 0;           // 100 English ... 1200 Russian; 0 until chosen
    int RestartState = 0;           // 0 nothing pending, 1 a restart is offered, 2 required; never lowered
    bool ClosingProcesses = false;  // the question form's close box is ignored meanwhile
    // The VirtualStore twin of the program folder: VirtualStoreBase + "\" + ProgramFolderName;
    // both empty without a twin. TwinUsed: the file removal used a twin path.
    std::string VirtualStoreBase;
    std::string ProgramFolderName;
    bool TwinUsed = false;
    std::vector<std::string> DeleteLaterFolders;  // in use at removal; scheduled at the run's end
    bool ClassesRootTouched = false;              // a registry item of HKEY_CLASSES_ROOT was undone: the shell is told
};

struct QuestionState {
    std::string UninstallSettingsFile;  // the uninstall definition file's path
    bool AutoUninstallMode = false;     // "/AUTO"
    bool NOSYSRESTMODE = false;         // "/NS"
    bool PROMPTREMAINING = false;       // "/PR"
    bool NOREGISTRYPROCESS = false;     // "/NR"
    std::string ActualCurDir;           // the definition file's folder: the program folder
    std::string SFBFolder;              // the system-file backup folder in use
    std::string TheCaptionLine;         // the text of the next Notice2
    std::vector<std::string> List2;     // created folders outside the program folder
    std::vector<std::string> List3;     // entries already scheduled for deletion at restart
    std::vector<std::string> List4;     // running processes: names
    std::vector<std::string> List5;     // running processes: ids
};

extern UninstallerState State;
extern QuestionState Question;

// Raises RestartState to at least level.
void RaiseRestartState(int level);

// Tests: the state and the question back to their program-start values (the
// definition is reset apart: Definition = {}).
void ResetUninstallerState();

}  // namespace uninstaller
