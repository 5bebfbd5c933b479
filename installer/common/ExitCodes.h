#pragma once
// The installer's exit codes: the process's exit code, one per way the installer can
// end. Callers set Globals.ExitCode to one of these before ExitInstaller.

#include <cstdint>

namespace installer {

constexpr std::int32_t EXIT_SUCCESS_CODE = 0;                 // success, or ended without failure
constexpr std::int32_t EXIT_DEFINITION_NOT_LOADED = 1;        // the setup definition could not be loaded
constexpr std::int32_t EXIT_DEFINITION_ERRORS = 2;            // errors or contradicting settings
constexpr std::int32_t EXIT_FILE_COPY_FAILED = 3;             // the file copy step failed
constexpr std::int32_t EXIT_PATH_MACROS_FAILED = 4;           // the path macros could not be resolved
constexpr std::int32_t EXIT_PROGRAM_PATHS_FAILED = 5;         // the program paths could not be applied
constexpr std::int32_t EXIT_LOG_NOT_CREATED = 6;              // the install log cannot be created
constexpr std::int32_t EXIT_PROCESSES_STAY_OPEN = 7;          // processes that had to be closed stay open
constexpr std::int32_t EXIT_OLD_UNINSTALL_UNREADABLE = 8;     // the old version's uninstall data
constexpr std::int32_t EXIT_OLD_VERSION_NOT_REMOVED = 9;      // the old version could not be removed
constexpr std::int32_t EXIT_OLD_UNINSTALLER_TIMEOUT = 10;     // the old uninstaller did not finish in time
constexpr std::int32_t EXIT_PATCHED_DATA_UNCHANGEABLE = 11;   // the patched program's uninstall file
constexpr std::int32_t EXIT_ALREADY_INSTALLED = 12;           // the program is already installed
constexpr std::int32_t EXIT_OLD_REGISTRY_UNREADABLE = 13;     // the old version's registry lines
constexpr std::int32_t EXIT_DISK_SPACE = 14;                  // not enough disk space
constexpr std::int32_t EXIT_REDIRECTION_FAILED = 15;          // 64-bit file-system redirection does not work
constexpr std::int32_t EXIT_PREREQUISITE_UNEVALUATED = 16;    // a custom prerequisite could not be evaluated
constexpr std::int32_t EXIT_COMPONENT_MISSING = 17;           // a required component is missing
constexpr std::int32_t EXIT_COMPONENT_STILL_MISSING = 18;     // still missing after its installer ran
constexpr std::int32_t EXIT_COMPONENT_INSTALLER_FAILED = 19;  // its installer could not be run
constexpr std::int32_t EXIT_NOTHING_TO_UPGRADE = 20;          // an upgrade-only install found no version
constexpr std::int32_t EXIT_UNKNOWN_START_ERROR = 21;         // an unknown error prevents the start
constexpr std::int32_t EXIT_USER_CANCELLED = 22;              // the user cancelled
constexpr std::int32_t EXIT_PATCH_FAILED = 23;                // the patch install failed
constexpr std::int32_t EXIT_PATCH_ALREADY_INSTALLED = 24;     // passive or silent mode
constexpr std::int32_t EXIT_NOTHING_TO_PATCH = 25;            // passive or silent mode
constexpr std::int32_t EXIT_DISCLAIMER_MISSING = 26;          // the language's disclaimer text is missing
constexpr std::int32_t EXIT_VERSION_IN_FOLDER = 27;           // a version already resides in the folder
constexpr std::int32_t EXIT_CRITICAL_ERROR = 28;              // a critical error stops the install
constexpr std::int32_t EXIT_WINDOWS_UNSUPPORTED = 29;         // this Windows version is not supported
constexpr std::int32_t EXIT_ADMIN_REQUIRED = 30;              // administrator rights are required
constexpr std::int32_t EXIT_MEMORY = 31;                      // not enough memory
constexpr std::int32_t EXIT_PROCESSORS = 32;                  // not enough processors or speed
constexpr std::int32_t EXIT_RESOLUTION = 33;                  // display resolution too low
constexpr std::int32_t EXIT_COLOUR_DEPTH = 34;                // display colour depth too low
constexpr std::int32_t EXIT_FILES_EXIST = 35;                 // files to install already exist in the folder
constexpr std::int32_t EXIT_INSTALL_RUNNING = 36;             // another install runs on the machine
constexpr std::int32_t EXIT_RUN_JOURNAL_UNUSABLE = 37;        // a cut-short run's journal failed its check
constexpr std::int32_t EXIT_RESTART_NEEDED = 3010;            // installed; a restart is needed but was not made

}  // namespace installer
