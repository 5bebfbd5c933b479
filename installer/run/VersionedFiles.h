#pragma once
// Versioned files of the copy step (system-folder files, DLL and OCX files): the newer
// version is kept, COM servers are registered, SharedDLLs counts kept, a replaced file
// backed up and put back when its replacement will not register. They run inside the
// copy step for its current record (copystep::Current: Is64, RegMark, error handling).

#include <string>

namespace installer {

// Who hands the file over: every file of a system-folder record, a single record's
// DLL/OCX file, or a file of a wildcard record.
enum class VersionedCaller { System, Single, Wildcard };

struct VersionedFile {
    VersionedCaller Caller = VersionedCaller::Single;
    std::string Source;
    std::string Target;
    std::string TargetName;
};

// "<YESREG>" or "<NOREG>" for a single or wildcard file by REGISTRATIONMODE, whether
// the target lies in the program folder, and the record's no-registration flag.
std::string RegistrationMark(int registrationMode, bool insideProgramFolder, bool noRegistrationFlag);

// The target exists: compare versions and keep, re-register or replace it.
void ExistingVersionedFile(const VersionedFile& file);
// The target is new (the system and single callers have copied it already).
void NewVersionedFile(const VersionedFile& file);

}  // namespace installer
