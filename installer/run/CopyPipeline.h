#pragma once
// Copies of new files overlap. The step stages each such copy, worker threads make the
// files, and the step finishes them later, in its own order: their log lines go to the
// places it kept for them among the held lines, their records follow in turn. A strict
// failure of a copy undoes what the step did after it (the later copies, the folders made
// since, their lines), so a run ends as if every copy had been made in its turn.
//
// While copies are under way the step only stages more, makes folders, looks at names
// no copy under way reads or writes, and tells lines: everything else that reads or
// changes files, shows anything or lets the forms run finishes them first.

#include <string>

#include "installer/run/CopyStep.h"

namespace installer::copystep {

enum class CopyKind {
    Single,    // a one-file record's: checked by size and recorded
    Wildcard,  // a wildcard record's file: recorded
};

// While it lives, copies may overlap (with workers when the machine has cores to
// spare). The step finishes its copies before it ends; copies still under way when it
// ends (an unexpected error) are dropped and leave nothing.
class OverlappingCopies {
public:
    OverlappingCopies();
    ~OverlappingCopies();
    OverlappingCopies(const OverlappingCopies&) = delete;
    OverlappingCopies& operator=(const OverlappingCopies&) = delete;
};

// While it lives, when it applies, no copy starts: a record whose source tree holds its
// destination lists folders the copies write into.
class CopiesInPlace {
public:
    explicit CopiesInPlace(bool applies);
    ~CopiesInPlace();
    CopiesInPlace(const CopiesInPlace&) = delete;
    CopiesInPlace& operator=(const CopiesInPlace&) = delete;

private:
    bool applies_;
};

// Starts the copy of the current record's source to target, a name not there, with line
// as its step line. False: the copy cannot overlap; make it in place after FinishCopies.
bool StartCopy(const std::string& source, const std::string& target, CopyKind kind, const std::string& line);
// Finishes every copy under way, in order. Throws the first strict failure.
void FinishCopies();
// FinishCopies when path or a folder on it is the target of a copy under way.
void FinishCopiesOn(const std::string& path);
// The failure that ends the step: an earlier strict failure of a copy under way comes
// first; else the copies are finished and failure stands.
StrictFailure FirstFailure(const StrictFailure& failure);

// The number of worker threads, for tests (negative: as many as the machine suits).
void SetCopyWorkersForTests(int workers);

}  // namespace installer::copystep
