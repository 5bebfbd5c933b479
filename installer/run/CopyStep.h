#pragma once
// The file copy step's own state and error handling, shared by its files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "installer/common/FileAttributes.h"
#include "installer/common/VbError.h"
#include "installer/common/cVersion.h"
#include "win32/Types.h"

namespace installer::copystep {

// What an operation is doing when it fails decides how the failure is handled.
enum class Operation {
    Other,
    DeleteVersioned,  // deleting an existing versioned file: taken as in use
    DeleteSingle,     // removing an existing plain file of a single record: in use
    DeleteWildcard,   // removing an existing plain file of a wildcard record: in use
    SetAttributes,    // setting attributes: passed over even under strict handling
};

// A strict failure: the step ends through its failure path.
struct StrictFailure {
    VbError Error;
    bool Logged = true;  // false: from the rollback on (a current-user install's file in use)
};

// The record's processing ends here (a file handed to the restart replacement).
struct RecordEnded {};

struct Step {
    cVersion VersionReader;
    bool RedirectionChanged = false;
    bool Is64 = false;
    std::string RegMark;
    std::size_t Record = 0;  // 1-based
    int RemainingTicks = 0;  // progress steps the record checkpoints left (the first wildcard record spends them)
    int LeftoverTicks = 0;   // steps that record could not spend on its folders
    bool Strict = false;
    std::string Source, Target, SourceFolder, SourceName, TargetFolder, TargetName;
};

extern Step Current;

// Runs an operation of the current record under its error handling: true when it
// worked; false when it failed and was passed over (lenient handling, attributes).
// Throws StrictFailure or RecordEnded as the handling decides.
template <typename Op>
bool Attempt(Operation operation, Op op);

// Raises error number as the record's error (always strict for 250 and 255).
[[noreturn]] void Raise(long number, const std::string& description, bool alwaysStrict);

// The record's copy to target, named ahead as installed; raises the copy's error. Kept:
// target is a name found free (see CopyToFreeName); Replaced: the copy goes over it.
void CopyRecordFile(const std::string& source, const std::string& target, OverTarget over = OverTarget::Kept);
// Runs copy, which makes target, a name found free and named ahead as installed, and
// never replaces a file made there since (it raises error 58 then). Such a file is
// another program's and stays as it is: before the error goes on to the record's
// handling, the journal says that the run did not install it.
void CopyToFreeName(const std::string& target, const std::function<void()>& copy);
// The record's step line on its copy: whole when the two files are as long.
void VerifyCopy(bool sameSize);

void ProcessSystemRecord();
void ProcessPlainRecord();
// A record whose source name holds "*.": one copy per matching file, of the whole
// folder tree with "<RECURSIVE>" (WildcardRecords.cpp).
void ProcessWildcardRecord();

// Creates a target folder the caller has just found missing, as the record's folders are
// made: with the source folder's attributes unless "cdflag.dat" says not; a failure
// always fails the install.
void CreateTargetFolder(const std::string& folder, const std::string& sourceFolder);

// Before an existing plain file is replaced: its attributes kept, a backup made, the
// file removed under removal's handling. False when no backup could be made: the file
// stays as it was and is not replaced.
bool SetAsideExisting(const std::string& target, const std::string& name, Operation removal, DWORD& kept,
                      bool logAttributes);
// A patch gives the replacing file the replaced one's attributes.
void GiveKeptAttributes(const std::string& target, DWORD kept);

// The redirection switch of a record: back to the step's default (from the record's
// start and the step's end), or away from it for a system-folder macro.
void RestoreDefaultRedirection(const char* previouslyText);

// Lets the forms handle what waits, the held log lines written first when anything does
// (a click may open a box).
void LetFormsRun();
// The log line naming a file the package installs that the program folder holds already.
void LogAlreadyInProgramFolder(const std::string& file);

bool Contains(std::string_view text, std::string_view part);  // upper-cased search
// Whether path holds ".DLL" or ".OCX" anywhere, in any case: a versioned file's copy.
bool NamesVersionedFile(std::string_view path);

// Handles an operation's failure (see Attempt).
bool Failed(Operation operation, const VbError& error);

template <typename Op>
bool Attempt(Operation operation, Op op) {
    try {
        op();
        return true;
    } catch (const VbError& error) {
        return Failed(operation, error);
    }
}

}  // namespace installer::copystep
