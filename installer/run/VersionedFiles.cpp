/*
 * Decides whether a DLL, OCX or system file is replaced, kept or newly taken in, and does the
 * registration, reference counting and recording that go with it. An existing target goes through
 * a version comparison to ReplaceExisting or KeepExisting; a new one goes straight to marking,
 * counting and registering. The functions share copystep::Current, whose Record and Is64 must be
 * set beforehand. ComputeMark has to run before anything reads RegMark, because both registration
 * and the installed-file entry depend on it. Steps that can fail run inside Attempt, and its
 * result decides whether a replacement goes on or is undone.
 */
#include "installer/run/VersionedFiles.h"

#include "forms/DoEvents.h"
#include "installer/common/CompareVersions.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/ServerRegistration.h"
#include "installer/common/VbText.h"
#include "installer/run/CopyStep.h"
#include "installer/run/FileBackups.h"
#include "installer/run/ProgramRuns.h"
#include "installer/run/RunJournal.h"
#include "installer/run/SharedDllCount.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"

namespace installer {

using copystep::Attempt;
using copystep::Current;
using copystep::Operation;

namespace {

const char* const kRegistrationMayFail =
    " - File registration failed (the file may not be self-registration capable in which case this is OK)";

bool System(const VersionedFile& file) { return file.Caller == VersionedCaller::System; }

// Case is ignored. With an empty program path every target counts as outside.
bool InsideProgramFolder(const std::string& target) {
    return !Install.ProgramPath.empty() && Holds(UCase(target), UCase(Install.ProgramPath));
}

bool Versioned(const std::string& target) {
    const std::string upper = UCase(target);
    return Holds(upper, ".DLL") || Holds(upper, ".OCX");
}

// Single and wildcard files take their mark from where they go; the system branch has
// set the system file's.
void ComputeMark(const VersionedFile& file) {
    // The mark of a system file must not be overwritten here.
    if (System(file)) return;
    // Record counts from 1, hence the minus one on the index. A record of 0 or past the end leaves
    // the flag false, which under mode 2 gives "<YESREG>".
    const bool flag = Current.Record > 0 && Current.Record <= Setup.InstallFiles.size() &&
                      Setup.InstallFiles[Current.Record - 1].RegisterMode == 1;
    Current.RegMark = RegistrationMark(Setup.REGISTRATIONMODE, InsideProgramFolder(file.Target), flag);
}

// System records hand over files of every kind, so only DLL and OCX names among them are counted.
// For the other callers the place decides: a file in the program folder is the program's own and
// gets no shared count.
bool Counted(const VersionedFile& file) {
    return System(file) ? Versioned(file.Target) : !InsideProgramFolder(file.Target);
}

// Where a system file really lies: a 32-bit process writing into the system folder
// with redirection on reaches the 32-bit system folder.
std::string CountedPath(const VersionedFile& file) {
    if (!System(file) || !OsInfo.Is64BitWindows) return file.Target;
    // The position found in the upper-cased text is used on the original, which relies on both
    // having the same length. With C:\Windows\System32 as SystemFolder, C:\Windows\SysWOW64 as
    // SysWow64Folder and redirection on, C:\Windows\System32\x.dll becomes
    // C:\Windows\SysWOW64\x.dll.
    const std::size_t at = UCase(file.Target).find(UCase(Folders.SystemFolder));
    if (at == std::string::npos) return file.Target;
    return file.Target.substr(0, at) + (RedirectionOff ? Folders.SystemFolder : Folders.SysWow64Folder) +
           file.Target.substr(at + Folders.SystemFolder.size());
}

// The line kept in InstalledFiles, such as C:\App\a.dll<32BIT><YESREG>. RegMark must be computed
// before this is called.
std::string Entry(const VersionedFile& file) {
    return file.Target + (Current.Is64 ? "<64BIT>" : "<32BIT>") + Current.RegMark;
}

// existed tells the counter whether the file was there before this install: KeepExisting and
// ReplaceExisting pass true, NewVersionedFile false. Only a return of 1 counts as success.
void CountReference(const VersionedFile& file, bool existed) {
    LogStep(" - Creating/Modifying DLL reference counter");
    if (AdjustSharedDllCount(CountedPath(file), Current.Is64, kCountIncrement, existed) == 1) {
        // Recorded the moment the count changed: a rollback takes it back.
        InstallRecords.InstalledFiles.push_back(Entry(file));
        LogStep(" - Success in creating/modifying DLL reference counter");
    } else {
        LogStep(" - Failure in creating/modifying DLL reference counter");
    }
}

// The record's Is64 picks the way, not the file itself. The result matters to ReplaceExisting,
// which brings the old file back when a formerly registered one fails here.
bool Register(const std::string& target) {
    LogStep(Current.Is64 ? " - Register the file (64-bit)" : " - Register the file (32-bit)");
    return Current.Is64 ? RegSvr32Register(Folders.SystemFolder, target) : RegisterServer(target);
}

bool Unregister(const std::string& target) {
    LogStep(Current.Is64 ? " - Unregister existing file (64-bit)" : " - Unregister existing file (32-bit)");
    return Current.Is64 ? RegSvr32Unregister(Folders.SystemFolder, target) : UnregisterServer(target);
}

// A failure is logged as possibly harmless because a DLL without a registration entry point cannot
// register itself.
void LogRegistration(bool registered) { LogStep(registered ? " - File registration succeeded" : kRegistrationMayFail); }

struct KindTexts {
    const char* SourceUnreadable;
    const char* TargetUnreadable;
    const char* CorruptLog;
    // A string of its own, unlike the literals above, because it is put together with the target
    // path.
    std::string CorruptMessage;
};

KindTexts Texts(const VersionedFile& file) {
    if (System(file))
        return {" - Cannot get version info for the source file...file NOT copied!!!",
                " - Cannot get version info for the target file...file NOT copied!!!",
                " - Original file may be corrupt. Display message to user and then continue installation",
                "ERROR: A serious problem occurred!  The SYSTEM file: " + file.Target +
                    " may be corrupted! Installation will now continue!"};
    return {" Error: Could not get source file version info", " Error: Could not get target file version info",
            " - Original file may be corrupt. Display message to user (if non-silent mode) and then continue "
            "installation",
            "ERROR: A serious problem occurred!  The file: " + file.Target +
                " may be corrupted! Installation will now continue."};
}

std::string CopyLine(const VersionedFile& file) {
    // One wildcard record covers many files, so its line names both paths.
    if (file.Caller == VersionedCaller::Wildcard)
        return " - Copy file: " + file.Source + "<TO>" + file.Target + " (DLL/OCX file)";
    return " - Copy the source file to target";
}

// The version text of a file; empty when it has none.
std::string ReadVersion(const std::string& path) {
    // The reader is shared and loaded anew by each call, so the version is handed back as text;
    // the source's text then outlives the reading of the target.
    Current.VersionReader.SetFileName(path);
    return Current.VersionReader.VersionInfoSuccess ? VersionText(Current.VersionReader) : "";
}

void SetAttributes(const std::string& path, DWORD attributes) {
    // The result of Attempt is not passed on, so callers carry on after a failure that Attempt has
    // handled.
    Attempt(Operation::SetAttributes, [&] { SetFileAttrib(path, attributes); });
}

// The file that stays (same or older source) is registered again just in case.
void KeepExisting(const VersionedFile& file) {
    ComputeMark(file);
    // Both are needed: the mark must allow registration and ALWAYSREGISTER must be set. The count
    // below is adjusted either way.
    if (Current.RegMark == "<YESREG>" && Setup.ALWAYSREGISTER) {
        LogStep(" - Attempt to register existing file just in case it is not currently registered");
        LogRegistration(Register(file.Target));
    }
    if (Counted(file)) CountReference(file, true);
}

// The new file did not register although the old one had: the old one comes back.
void PutOriginalBack(const VersionedFile& file, DWORD kept) {
    LogStep(
        " - Registration failed but the original file WAS originally registered - there is a problem so we'll try "
        "to restore the original file from the backup");
    LogStep(" - Set the target file attribute to normal");
    // DeleteFile refuses a read-only file, so the attributes are cleared first; the kept ones
    // return after the restore.
    SetAttributes(file.Target, FILE_ATTRIBUTE_NORMAL);
    LogStep(" - Delete the target file");
    Attempt(Operation::Other, [&] {
        if (!DeleteFile(file.Target.c_str())) throw FileError(GetLastError());
    });
    // The last argument turns the call round: true brings the backup back, false in
    // ReplaceExisting makes it.
    Attempt(Operation::Other, [&] { BackupSystemFile(file.Target, file.TargetName, Current.Is64, true); });
    forms::DoEvents();
    LogStep(" - Set the file attributes back to the original attributes");
    SetAttributes(file.Target, kept);
    LogStep(" - Try to register the restored file");
    if (Register(file.Target)) return;
    const KindTexts texts = Texts(file);
    LogStep(
        " - Registration failed again - this means that the file which was originally registered on the system is "
        "no longer registered...this isn't good");
    LogStep(texts.CorruptLog);
    Install.TheCaptionLine = texts.CorruptMessage;
    if (Globals.SilentMode == 0) ShowNotice(Install.TheCaptionLine);
}

// Replaces the target in an order that keeps a way back: unregister, back up, journal, delete,
// copy, count, register. Until the delete, giving up only means registering the old file again;
// after it, the backup has to be restored as well.
void ReplaceExisting(const VersionedFile& file) {
    LogStep(" - The source version is greater than the one already existing");
    ComputeMark(file);
    const bool registering = Current.RegMark == "<YESREG>";
    bool wasRegistered = false;
    // Has to come while the old file is still in place, since it is that file that gets
    // unregistered. The result is kept to tell whether a later failure must register it again.
    if (registering)
        wasRegistered = Unregister(file.Target);
    else
        LogStep(" - Skipping Unregister of existing file since Registration Mode is not enabled");
    if (wasRegistered) InstallRecords.UnregisteredFiles.push_back(file.Target);
    LogStep(" - Get existing file attributes");
    DWORD kept = 0;
    // Read before the attributes are set to normal below; afterwards the original ones could no
    // longer be found out.
    Attempt(Operation::Other, [&] { kept = GetFileAttrib(file.Target); });
    // No backup, no replacement: the original stays as it was. The backup keeps its
    // attributes; the original's own change only once the backup exists.
    if (!Attempt(Operation::Other, [&] { BackupSystemFile(file.Target, file.TargetName, Current.Is64, false); })) {
        LogStep(" - ERROR: The existing file could not be backed up - it is NOT replaced");
        if (wasRegistered) Register(file.Target);
        return;
    }
    // Written and flushed before the delete, so that a run cut off in between has already noted
    // the replacement.
    if (!JournalAhead("replaced", file.Target, Flush::Yes)) {
        LogStep(" - ERROR: The replacement could not be recorded - the existing file is NOT replaced");
        if (wasRegistered) Register(file.Target);
        return;
    }
    LogStep(" - Set existing file attribute to normal");
    SetAttributes(file.Target, FILE_ATTRIBUTE_NORMAL);
    forms::DoEvents();
    LogStep(" - Delete the existing file");
    Attempt(Operation::DeleteVersioned, [&] {
        if (!DeleteFile(file.Target.c_str())) throw FileError(GetLastError());
        // Stands after the delete inside the same Attempt, so a delete that throws adds no entry.
        InstallRecords.ReplacedFiles.push_back(file.Target);
    });
    LogStep(CopyLine(file));
    // A failed copy leaves before the count is touched, so only the file, its attributes and its
    // registration have to be put back.
    if (!Attempt(Operation::Other, [&] { copystep::CopyRecordFile(file.Source, file.Target); })) {
        LogStep(" - ERROR: The file could not be copied - the original file is restored");
        Attempt(Operation::Other, [&] { BackupSystemFile(file.Target, file.TargetName, Current.Is64, true); });
        SetAttributes(file.Target, kept);
        if (wasRegistered) Register(file.Target);
        return;
    }
    forms::DoEvents();
    LogStep(" - Set the file attributes of the target to match the file that already existed");
    SetAttributes(file.Target, kept);
    // Counted before registration is tried. The count stays when PutOriginalBack follows, just as
    // KeepExisting counts a file that stays.
    if (Counted(file)) CountReference(file, true);
    if (!registering) {
        LogStep(" - Skipping registration of file since Registration Mode is not enabled");
        return;
    }
    const bool registered = Register(file.Target);
    // Only a file whose predecessor was successfully unregistered is expected to register;
    // otherwise a failure is merely logged and the new file stays.
    if (!registered && wasRegistered) {
        PutOriginalBack(file, kept);
        return;
    }
    LogRegistration(registered);
    LogStep(" - Done processing this file");
}

}  // namespace

// Mode 0 registers outside the program folder only, mode 3 inside it only, mode 2 in both places;
// the flag can still veto each of them. Other modes never register. For example, mode 3 with a
// target outside gives "<NOREG>" whatever the flag, while mode 2 without the flag gives
// "<YESREG>".
std::string RegistrationMark(int registrationMode, bool insideProgramFolder, bool noRegistrationFlag) {
    const std::string byFlag = noRegistrationFlag ? "<NOREG>" : "<YESREG>";
    switch (registrationMode) {
        case 0: return insideProgramFolder ? "<NOREG>" : byFlag;
        case 2: return byFlag;
        case 3: return insideProgramFolder ? byFlag : "<NOREG>";
        default: return "<NOREG>";
    }
}

void ExistingVersionedFile(const VersionedFile& file) {
    const KindTexts texts = Texts(file);
    if (System(file)) LogStep(" - The system file already exists");
    if (file.Caller != VersionedCaller::Wildcard) LogStep(" - Getting source file version info");
    const std::string source = ReadVersion(file.Source);
    // Without both versions nothing can be compared, so an unreadable one leaves the target as it
    // is, neither registered nor counted.
    if (source.empty()) {
        LogStep(texts.SourceUnreadable);
        return;
    }
    LogStep(" - Source version: " + source);
    LogStep(" - Getting file version info on already existing file");
    const std::string target = ReadVersion(file.Target);
    if (target.empty()) {
        LogStep(texts.TargetUnreadable);
        return;
    }
    LogStep(" - Target version: " + target);
    // The source goes first, so kFirstNewer means a newer source: 2.0 over 1.0 replaces, while 1.0
    // over 1.0 or over 2.0 keeps the target.
    const std::int16_t order = CompareVersions(source, target, false);
    if (order == kFirstNewer) {
        ReplaceExisting(file);
        return;
    }
    LogStep(order == kVersionsEqual ? " - The file versions are the same so don't copy"
                                    : " - The source is older than the already existing file - don't copy");
    KeepExisting(file);
}

void NewVersionedFile(const VersionedFile& file) {
    if (file.Caller == VersionedCaller::Wildcard) {
        LogStep(CopyLine(file));
        // A failed copy ends here, so no count, entry or registration is made for a file that did
        // not arrive.
        if (!Attempt(Operation::Other, [&] { copystep::CopyRecordFile(file.Source, file.Target); })) return;
    }
    ComputeMark(file);
    // CountReference adds the InstalledFiles entry itself, so the second branch serves only files
    // that are not counted, such as C:\App\a.ocx in the program folder; otherwise a file would be
    // listed twice.
    if (Counted(file))
        CountReference(file, false);
    else if (!System(file))
        InstallRecords.InstalledFiles.push_back(Entry(file));
    if (Current.RegMark == "<YESREG>")
        LogRegistration(Register(file.Target));
    else
        LogStep(" - Skipping registration of file since Registration Mode is not enabled");
    if (file.Caller == VersionedCaller::Single) LogStep(" - Done processing this file");
}

}  // namespace installer
