// The file copy step's two branches: files for the system folder and all others.
#include "installer/common/CreateFolder.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/run/CopyPipeline.h"
#include "installer/run/CopyStep.h"
#include "installer/run/FileBackups.h"
#include "installer/run/VersionedFiles.h"
#include "installer/common/CompareVersions.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/RunJournal.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"

namespace installer::copystep {

namespace {

// Current.Record counts from 1, so record 1 is element 0. The result is a reference: a write
// through it changes the setup definition itself.
InstallFileItem& Record() { return Setup.InstallFiles[Current.Record - 1]; }

// The macro must be in Current.Target, which the callers test first; otherwise at would be npos
// and the offset behind it would wrap. 19 is the length of either macro, brackets included:
// "<SYSTEMFOLDER32BIT>\a.dll" gives at 0 and becomes the system folder followed by "\a.dll". Both
// macros become the same folder; the redirection state decides which real folder that is.
void ReplaceMacro(const char* macro) {
    const std::size_t at = UCase(Current.Target).find(macro);
    Current.Target = Current.Target.substr(0, at) + Folders.SystemFolder + Current.Target.substr(at + 19);
    // Kept in the record too, so whoever reads the record afterwards gets the resolved path
    // instead of the macro.
    Record().Target = Current.Target;
}

// Away from the step's default redirection for one system-folder file.
void SwitchRedirection(bool off) {
    LogStep(off ? " - Turning off 64-bit filesystem redirection" : " - Turning on 64-bit filesystem redirection");
    const bool switched = (off ? DisableFsRedirection() : RevertFsRedirection()) != 0;
    const std::string what = off ? "disabled" : "enabled";
    if (!switched) {
        LogStep(" - ERROR: 64-bit redirection could not be " + what +
                ".  Install MUST be cancelled as the installation otherwise will not be correct!");
        Raise(250, "64-bit redirection could not be " + what, true);
    }
    LogStep(off ? " - 64-bit filesystem redirection turned off successfully"
                : " - 64-bit filesystem redirection turned on successfully");
    Current.Is64 = off;
    Current.RedirectionChanged = true;
}

// Turns DeleteFile's false into an exception, so that Attempt can treat it like the other file
// errors and code behind the call in the same lambda is skipped.
void DeleteRaising(const std::string& path) {
    if (!DeleteFile(path.c_str())) throw FileError(GetLastError());
}

// A missing target has no size to compare: one look at each file.
bool SizesMatch() { return CompareFileSizes(Current.Source, Current.Target) == 1; }

// Looks at, deletes and copies files itself, so the copies under way are finished first. An
// existing uninstaller gives way only to a source whose version is neither equal nor older.
void ProcessUninstallerRecord() {
    FinishCopies();
    LogStep(" - This is the uninstall file");
    LogStep(" - Check to see if uninstall file already exists");
    if (FileExists(Current.Target)) {
        LogStep(" - Uninstall file already exists");
        LogStep(" - Getting version info of the SOURCE Uninstall file");
        Current.VersionReader.SetFileName(Current.Source);
        if (Current.VersionReader.VersionInfoSuccess) {
            // The text is taken now because the same VersionReader is pointed at the target next,
            // which replaces what it read from the source.
            const std::string source = VersionText(Current.VersionReader);
            LogStep(" - Source version: " + source);
            LogStep(" - Getting version info of the already existing Uninstall file");
            Current.VersionReader.SetFileName(Current.Target);
            if (Current.VersionReader.VersionInfoSuccess) {
                const std::string target = VersionText(Current.VersionReader);
                LogStep(" - Target version: " + target);
                // The source is the first argument, so kFirstOlder means the source is the older
                // one: source 1.2 against target 1.3 leaves the target alone.
                const std::int16_t order = CompareVersions(source, target, false);
                if (order == kVersionsEqual) {
                    LogStep(" - They are the same versions - don't copy this file");
                } else if (order == kFirstOlder) {
                    LogStep(" - The source is older than the already existing file - don't copy");
                } else {
                    LogStep(" - The source Uninstall file is a greater version than the already existing one");
                    LogStep(" - Set file attributes of already existing Uninstall file to normal");
                    Attempt(Operation::SetAttributes, [] { SetFileAttrib(Current.Target, FILE_ATTRIBUTE_NORMAL); });
                    LogStep(" - Delete the already existing Uninstall file");
                    // After a successful delete the name is free, and Kept protects a file that
                    // another program puts there in between. After a failed delete the old file
                    // still stands, so the copy has to be allowed to go over it.
                    const OverTarget over = Attempt(Operation::Other, [] { DeleteRaising(Current.Target); })
                                                ? OverTarget::Kept
                                                : OverTarget::Replaced;
                    LogStep(" - Copy the source Uninstall file to the target");
                    if (Attempt(Operation::Other, [&] { CopyRecordFile(Current.Source, Current.Target, over); }))
                        LogStep(" - Uninstall file copied successfully");
                }
            }
        }
    } else {
        LogStep(" - Uninstall file does not already exist");
        LogStep(" - Copy the source file to target");
        if (Attempt(Operation::Other, [] { CopyRecordFile(Current.Source, Current.Target); })) {
            LogStep(" - Uninstall file copied successfully");
            RunState.UninstallerCopied = true;
        }
    }
    LogStep(" - Removing source uninstall file");
    // The result is not looked at: a source that cannot be deleted does not fail the record.
    DeleteFile(Current.Source.c_str());
}

void ProcessVersionedSingle() {
    // Comes before the log lines are unheld, because copies under way still have places kept for
    // their lines among the held ones.
    FinishCopies();
    // Registration may start a program.
    const UnheldLogLines unheld;
    LogStep(" - File is a DLL/OCX that's not going to system folder");
    if (FileExists(Current.Target)) {
        LogStep(" - File already exists");
        ExistingVersionedFile({VersionedCaller::Single, Current.Source, Current.Target, Current.TargetName});
        return;
    }
    LogStep(" - File does not already exist");
    LogStep(" - Copying file");
    Attempt(Operation::Other, [] { CopyRecordFile(Current.Source, Current.Target); });
    VerifyCopy(SizesMatch());
    NewVersionedFile({VersionedCaller::Single, Current.Source, Current.Target, Current.TargetName});
}

// Tries the overlapping copy first. When StartCopy takes it, FinishOldest later records and
// verifies the file, so nothing more may be done here. When it declines, the copy is made in its
// turn below, after those already under way.
void ProcessPlainSingle() {
    if (StartCopy(Current.Source, Current.Target, CopyKind::Single, " - Copying file")) return;
    FinishCopies();
    const bool patch = Setup.TYPE == "Patch";
    // A patch behaves as mode 1 whatever the record says: a record with mode 0 is skipped in a
    // normal install but replaced in a patch. Mode 0 leaves an existing file, mode 1 sets it aside
    // first.
    const int overwriteMode = patch ? 1 : Record().OverwriteMode;
    const bool exists = FileExists(Current.Target);
    bool replaced = false;
    DWORD kept = 0;
    if (exists && overwriteMode == 0) {
        LogStep(
            " - File already exists. Overwrite mode is not enabled, so this file will not be overwritten. This "
            "may possibly lead to unpredictable results for the user.");
        // Leaves before InstalledFiles is touched, so a file the install did not write is not
        // listed as its own.
        return;
    }
    if (exists && overwriteMode == 1) {
        LogStep(patch ? " - The file already exists but this is a patch install so we'll overwrite it"
                      : " - The file already exists but Overwrite mode is enabled so we'll overwrite it");
        ++RunState.OverwrittenCount;
        // False means there is no backup or no journal line; the original is then still in place
        // and must not be copied over.
        if (!SetAsideExisting(Current.Target, Current.TargetName, Operation::DeleteSingle, kept, true)) return;
        replaced = true;
    }
    LogStep(" - Copying file");
    // Overwrite mode 2 copies over an existing file.
    const OverTarget over = exists && !replaced ? OverTarget::Replaced : OverTarget::Kept;
    // Recorded only when copied: a failed copy leaves the old file or none.
    if (Attempt(Operation::Other, [&] { CopyRecordFile(Current.Source, Current.Target, over); }))
        InstallRecords.InstalledFiles.push_back(Current.Target);
    VerifyCopy(SizesMatch());
    // kept holds real attributes only after SetAsideExisting ran, hence the test of replaced.
    if (replaced && patch) GiveKeptAttributes(Current.Target, kept);
}

}  // namespace

// Only logs; it neither raises nor changes records. The error mode comes from Current.Record,
// which is why FinishOldest switches Current to the finished copy's record around this call.
void VerifyCopy(bool sameSize) {
    if (sameSize)
        LogStep(" - File copied successfully");
    else if (Record().ErrorMode == 0)
        LogStep(" - WARNING: Seemingly unsuccessful file copy - error mode is 0");
    else
        LogStep(" - WARNING: Possibly unsuccessful file copy");
}

// Prepares an existing file for replacement in a fixed order: read attributes, back up, journal,
// make normal, delete. True says that the backup and the journal line exist; the outcome of the
// removal is left to Attempt's handling. kept keeps the caller's value when the attributes cannot
// be read.
bool SetAsideExisting(const std::string& target, const std::string& name, Operation removal, DWORD& kept,
                      bool logAttributes) {
    LogStep(" - Change original file attribute to normal");
    Attempt(Operation::Other, [&] { kept = GetFileAttrib(target); });
    if (logAttributes) LogStep(" - Original file attributes: " + std::to_string(kept));
    // No backup, no replacement. The backup keeps the original's attributes; the
    // original's own change only once the backup exists.
    if (!Attempt(Operation::Other, [&] { BackupOverwrittenFile(target, name); })) {
        LogStep(" - ERROR: The original file could not be backed up - it is NOT replaced");
        return false;
    }
    // Flushed, unlike the line for a new file: the user's original is about to go, and a crash
    // after that must still find the replacement on record.
    if (!JournalAhead("replaced", target, Flush::Yes)) {
        LogStep(" - ERROR: The replacement could not be recorded - the original file is NOT replaced");
        return false;
    }
    // Win32 refuses to delete a read-only file, so the attributes are cleared before the removal.
    Attempt(Operation::SetAttributes, [&] { SetFileAttrib(target, FILE_ATTRIBUTE_NORMAL); });
    LogStep(" - Remove original file");
    Attempt(removal, [&] {
        DeleteRaising(target);
        // Reached only when the delete did not throw, so the list names only files really removed.
        InstallRecords.ReplacedFiles.push_back(target);
    });
    return true;
}

// Belongs after the copy, since the attributes go on the new file. They are read back and
// compared, and set stays false when either call throws.
void GiveKeptAttributes(const std::string& target, DWORD kept) {
    LogStep(" - Since this is a patch install, we're going to set the file attributes to match the overwritten file");
    LogStep(" - File attributes to set: " + std::to_string(kept));
    bool set = false;
    Attempt(Operation::SetAttributes, [&] {
        SetFileAttrib(target, kept);
        set = GetFileAttrib(target) == kept;
    });
    LogStep(set ? " - Attributes set" : " - Attributes NOT set");
}

// The folder must have been looked for and found missing, as FolderSeen::Missing tells
// CreateFolder. Without the CD flag the new folder takes the source folder's attributes less the
// directory bit: 0x11 (directory and read-only) is passed as 0x01. If they cannot be read, 0 is
// passed.
void CreateTargetFolder(const std::string& folder, const std::string& sourceFolder) {
    DWORD attributes = 0;
    if (!RunState.CdFlagPresent) Attempt(Operation::Other, [&] { attributes = GetFileAttrib(sourceFolder); });
    CreateFolder(folder, Current.Strict ? FolderFor::StrictFileRecord : FolderFor::Other, false,
                 !RunState.CdFlagPresent, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY),
                 FolderSeen::Missing);
    // CreateFolder reports through the shared FolderCreation, the same state StartCopy saves with
    // each copy and UndoAfter puts back.
    if (FolderCreation.CreateFolderFailed)
        Raise(FolderCreation.CreateFolderErrorNumber, FolderCreation.CreateFolderErrorText, true);
}

// Writes the journal line before the copy begins, so a partly written file is already named there.
// Pass Replaced only when a file is expected at the target; Kept adds the handling of a name taken
// meanwhile.
void CopyRecordFile(const std::string& source, const std::string& target, OverTarget over) {
    // A new file's line needs no flush: lost with the journal's last block, the file
    // was never whole on the disk either. Not written, it costs a stray file after a
    // crash, never the user's.
    (void)JournalAhead("installed", target, Flush::No);
    const auto copy = [&] { CopyFileWithFallback(source, target, RunState.CdFlagPresent, over); };
    if (over == OverTarget::Kept)
        CopyToFreeName(target, copy);
    else
        copy();
}

// Expects the "installed" line for target to be in the journal already. If the name turns out to
// be taken, that line would make a rollback delete another program's file, so it is taken back.
// The error is rethrown in every case, leaving the caller's Attempt to deal with it. FinishOldest
// uses this for its overlapping copies too.
void CopyToFreeName(const std::string& target, const std::function<void()>& copy) {
    try {
        copy();
    } catch (const VbError& error) {
        if (error.Number != kFileAlreadyExists) throw;
        LogStep(" - Another program made the file " + target + " meanwhile: it is left as it is");
        if (!JournalNotInstalled(target)) LogStep(" - ERROR: That the file was not installed could not be recorded");
        throw;
    }
}

void ProcessSystemRecord() {
    FinishCopies();
    // Registration may start a program.
    const UnheldLogLines unheld;
    LogStep(" - File is a system file");
    const std::int16_t flag = Record().RegisterMode;
    // Registration is off when either the whole setup (mode 4) or this record (flag 1) says so.
    Current.RegMark = Setup.REGISTRATIONMODE == 4 || flag == 1 ? "<NOREG>" : "<YESREG>";
    if (Contains(Current.Target, "<SYSTEMFOLDER32BIT>")) {
        LogStep(" - This system file needs to go in 32-bit system folder");
        ReplaceMacro("<SYSTEMFOLDER32BIT>");
        // With redirection on, Windows sends a 32-bit process's access to System32 to SysWOW64. A
        // 64-bit install on 64-bit Windows therefore needs it turned on for this file; the 64-bit
        // folder below needs the reverse in a 32-bit install.
        if (Setup.INSTALLAS64BIT && OsInfo.Is64BitWindows) SwitchRedirection(false);
    }
    if (Contains(Current.Target, "<SYSTEMFOLDER64BIT>")) {
        LogStep(" - This system file needs to go in 64-bit system folder");
        if (!OsInfo.Is64BitWindows) {
            LogStep(
                " - This OS is only 32-bit and thus this file cannot go to the 64-bit system folder as it doesn't "
                "exist!");
            throw RecordEnded{};
        }
        ReplaceMacro("<SYSTEMFOLDER64BIT>");
        if (!Setup.INSTALLAS64BIT) SwitchRedirection(true);
    }
    // Must follow the redirection switch: the same path can name a different file before and after
    // it.
    if (FileExists(Current.Target)) {
        ExistingVersionedFile({VersionedCaller::System, Current.Source, Current.Target, Current.TargetName});
        return;
    }
    LogStep(" - File does not already exist in system folder");
    LogStep(" - Copying file");
    Attempt(Operation::Other, [] { CopyRecordFile(Current.Source, Current.Target); });
    NewVersionedFile({VersionedCaller::System, Current.Source, Current.Target, Current.TargetName});
}

// Makes the target folder, then picks the handling by the first test that fits: wildcard, reserved
// uninstaller, versioned file, plain file.
void ProcessPlainRecord() {
    LogStep(" - File is not a system file");
    const std::int16_t flag = Record().RegisterMode;
    // Flags 2 and 3 force the 32-bit or 64-bit setting for this record; other values leave
    // Current.Is64 as it was.
    if (flag == 2) Current.Is64 = false;
    if (flag == 3) Current.Is64 = true;
    // Finishes the copies only if one of them writes a name on this path. With C:\App\x being
    // copied, the folder C:\App\x\sub is matched at its parent, and FolderExists then sees the
    // finished state. Other folders let the copies go on overlapping.
    FinishCopiesOn(Current.TargetFolder);
    if (!FolderExists(Current.TargetFolder)) {
        LogStep(" - The target folder does not exist");
        LogStep(" - Creating target folder: " + Current.TargetFolder);
        CreateTargetFolder(Current.TargetFolder, Current.SourceFolder);
    }
    if (Contains(Current.SourceName, "*.")) {
        ProcessWildcardRecord();
        return;
    }
    // The uninstaller is known by its position alone, the first record, and only when the setup
    // reserved that entry.
    if (Setup.UninstallerEntryReserved == 1 && Current.Record == 1) {
        ProcessUninstallerRecord();
        return;
    }
    if (NamesVersionedFile(Current.Target))
        ProcessVersionedSingle();
    else
        ProcessPlainSingle();
}

}  // namespace installer::copystep
