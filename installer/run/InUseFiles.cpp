/*
 * Puts off the replacement of a file in use: the new file is copied into the program folder, the
 * system is asked to put it over the target at the next restart, and Setup.REBOOT is set. For a
 * versioned file InUseProcess then adds a line to the list, picks the program that will work
 * through it and stores that program's command in the registry. Each stage notes what it made in
 * InstallRecords.Restart once it has succeeded, so an error thrown midway leaves the earlier
 * stages on record.
 */
#include "installer/run/InUseFiles.h"

#include "forms/DoEvents.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/ReplaceAtRestart.h"
#include "installer/common/VbError.h"
#include "installer/run/InstallRunHelpers.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

constexpr const char* kRunOnceKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCE";

// Call it directly after the failed operation, since another system call in between could change
// the code read here.
[[noreturn]] void RaiseLastError() { throw FileError(GetLastError()); }

// Rewrites the whole list with the new line at its end. The pending copy must already be in
// Replacements, because its last entry receives the line.
void AppendListLine(const std::string& line) {
    const std::string list = Install.ProgramPath + "\\Qormregisf.dat";
    // Asked before the write, which makes the file exist either way.
    const bool existed = FileExists(list);
    const std::optional<std::string> text = ReadWholeFile(list);
    // A list that cannot be read is not written over.
    if (existed && !text) RaiseLastError();
    if (!WriteWholeFileInPlace(list, text.value_or("") + line + "\r\n")) RaiseLastError();
    // Or-ed in, so a later file that finds the list already there does not clear what the first
    // one noted.
    InstallRecords.Restart.ListCreated |= !existed;
    InstallRecords.Restart.Replacements.back().ListLine = line;
}

// The program that registers the listed files after the restart; empty: an earlier file
// of this install has placed it and set the value.
std::string AfterRestartProgram() {
    // This branch returns a path for every listed file, so the value is simply written again; only
    // the branch below can return empty.
    if (!Setup.UninstallerFileName.empty()) {
        LogStep(
            " - Write RunOnce key to uninstaller prog which will just process the registering of sys files after "
            "restart");
        return Install.ProgramPath + "\\" + Setup.UninstallerFileName;
    }
    // Asked of this run, not of the file: one left by an earlier install may have been
    // run already, its value gone.
    if (InstallRecords.Restart.RegModWritten) return "";
    const std::string extra = Install.ProgramPath + "\\QormExtraProc.exe";
    // A program already there is used as it is, and ExtraProcWritten is then left alone because
    // this run did not place it.
    if (!FileExists(extra)) {
        const std::optional<std::string> bytes = LoadOwnResource(UNINSTALLER_RESOURCE, RT_RCDATA_TYPE);
        if (!bytes) throw VbError{53, "File not found"};
        if (!WriteWholeFileInPlace(extra, *bytes)) RaiseLastError();
        InstallRecords.Restart.ExtraProcWritten = true;
    }
    LogStep(
        " - Write RunOnce key to uninstaller prog (in prog folder) which will just process the registering of sys "
        "files after restart");
    return extra;
}

void SetRegModValue(const std::string& program) {
    RestartWork& work = InstallRecords.Restart;
    // The value found is saved only ahead of this run's first write; later it would be the run's
    // own command and would overwrite the saved one.
    if (!work.RegModWritten && RegValueExists(HKEY_CURRENT_USER, kRunOnceKey, "QormRegMod"))
        work.RegModBefore = RegistryValue.Text;
    if (!RegKeyExists(HKEY_CURRENT_USER, kRunOnceKey)) CreateRegistryKey(kRunOnceKey, HKEY_CURRENT_USER);
    // Quoted: the program folder usually holds blanks.
    SetRegistryValue(HKEY_CURRENT_USER, kRunOnceKey, "QormRegMod",
                     "\"" + program + "\" /PROCREG:" + Install.ProgramPath, 0, REG_SZ);
    // The write reports its result through RegistryStatus.Set, so a refusal has to be turned into
    // an error here, before the value is noted as written.
    if (RegistryStatus.Set != ERROR_SUCCESS) throw FileError(static_cast<unsigned long>(RegistryStatus.Set));
    work.RegModWritten = true;
}

}  // namespace

// Number 3 gives "qormprocren3.dat" in the program folder; two pending files with the same number
// would share one path.
std::string PendingCopyPath(std::int16_t number) {
    return Install.ProgramPath + "\\qormprocren" + std::to_string(number) + ".dat";
}

void InUseProcess(std::int16_t number, const std::string& source, const std::string& target, bool writeList, bool is64,
                  bool noRegistration) {
    LogStep(" - File is IN USE!");
    LogStep(" - Will overwrite on Reboot");
    LogStep(" - Reboot mode will be set");
    LogStep(" - Writing temp file to program path as: qormprocren" + std::to_string(number) + ".dat");
    const std::string copy = PendingCopyPath(number);
    CopyFileWithFallback(source, copy, RunState.CdFlagPresent);
    LogStep(" - Now processing to set file for reboot replace");
    if (!ScheduleReplaceAtRestart(OsInfo.OsPlatformId, Folders.WindowsFolder, copy, target)) {
        // Kept at once, because the logging and clean-up below make system calls that could
        // replace it.
        const DWORD error = GetLastError();
        LogStep(" - ERROR: The file could not be set for replacement at the next restart");
        // DeleteFile refuses a read-only file, so the attributes are reset first.
        SetFileAttributes(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFile(copy.c_str());
        throw FileError(error);
    }
    // Recorded with an empty list line, which AppendListLine fills in for a versioned file.
    InstallRecords.Restart.Replacements.push_back({copy, ""});
    forms::DoEvents();
    Setup.REBOOT = 1;
    if (!writeList) return;
    LogStep(" - Write Qormregisf.dat to program path");
    LogStep(is64 ? " - Write to Qormregisf.dat as 64-bit" : " - Write to Qormregisf.dat as 32-bit");
    // A 64-bit file that is not to be registered is written as its target path followed by
    // "<64BIT><NOREG>".
    AppendListLine(target + (is64 ? "<64BIT>" : "") + (noRegistration ? "<NOREG>" : "<YESREG>"));
    const std::string program = AfterRestartProgram();
    if (!program.empty()) SetRegModValue(program);
}

}  // namespace installer
