#pragma once
// The layer's own split of CopyFile (Windows has none), for a caller that copies many
// files to new names: the data of several copies can move on other threads at once,
// while the names still appear one by one, in the caller's order, on its thread.
//
// StageCopyFile checks the two names as CopyFile(existing, newName, FALSE) does. When
// the copy is of a file to a name that is not there, it returns a staged copy;
// otherwise none, and the caller makes the copy with CopyFile, which reports what is
// wrong. Fill makes the new file under newName while that is still free (it never
// writes into a file made there meanwhile) and writes the data into it; it reads no
// state of the layer, so it may run on any thread, once. While it runs the name stands
// for part of the copy, as under CopyFile on Windows: a process that ends then leaves
// that part, so a caller that must leave nothing names the file first where its
// clean-up finds it. A copy Fill cannot make whole it removes again. Publish, on the
// staging thread after Fill, gives the copy what CopyFile gives one besides its data
// (attributes, descriptions); where Fill could not make it (a read or write failure,
// the name taken meanwhile) it makes the copy with CopyFile(existing, newName, TRUE)
// then, and returns what that returns, with the same error: a copy never replaces a
// file that another process made under the name after staging (ERROR_FILE_EXISTS), so
// the caller decides what becomes of that file. A staged copy dropped unpublished
// leaves nothing behind: a name Fill gave is taken away again. The name is taken when
// Fill runs, so until Publish the caller neither stages nor copies to the same name
// again, in any case: the copies would not land in the caller's order (on the host's
// files, names differing in case only are two names).

#include <memory>
#include <string>

#include "win32/Types.h"

namespace win32 {

class StagedCopy {
public:
    struct Work;  // what Fill needs, owned by the copy
    explicit StagedCopy(std::unique_ptr<Work> work);
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    void Fill();
    BOOL Publish();
    // After a Publish that returned TRUE: whether the new file is as long as its
    // source was when its copy began (a source shrinking while it is copied makes it
    // shorter).
    [[nodiscard]] bool SameSize() const;
    // The two names as the caller gave them.
    [[nodiscard]] const std::string& Existing() const;
    [[nodiscard]] const std::string& NewName() const;

private:
    std::unique_ptr<Work> work_;
};

std::unique_ptr<StagedCopy> StageCopyFile(LPCSTR existing, LPCSTR newName);

}  // namespace win32
