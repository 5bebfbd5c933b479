// A copy in three steps: checked here, its data written anywhere, made known here.
#include "win32/StagedCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "ChangeLimit.h"
#include "CopySteps.h"
#include "OpenFiles.h"
#include "SideData.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"

namespace win32 {

namespace {

// Whether the two files are as long as each other now.
bool SameSizeNow(const std::string& existing, const std::string& newName) {
    WIN32_FILE_ATTRIBUTE_DATA source{}, copy{};
    return GetFileAttributesEx(existing.c_str(), GetFileExInfoStandard, &source) &&
           GetFileAttributesEx(newName.c_str(), GetFileExInfoStandard, &copy) &&
           source.nFileSizeHigh == copy.nFileSizeHigh && source.nFileSizeLow == copy.nFileSizeLow;
}

}  // namespace

struct StagedCopy::Work {
    enum class Filled {
        No,       // not yet, or not this way: Publish copies with CopyFile to the free name
        Named,    // the new file is whole under its name
        Stopped,  // by the profile's failing "CopyFileData", with nothing left
    };
    Filled FillUnderName(int in, const struct stat& status);

    std::string existing, newName;  // as the caller gave them, for CopyFile
    system::CopyNames names;        // their kept folders stay open while the copy lives
    std::optional<DWORD> stopWith;  // the profile's failing "CopyFileData", or unreadable data
    Filled filled = Filled::No;
    bool published = false;
    bool sameSize = false;
};

// Made under its name at once, exclusively: where a file was made under the name since
// the copy was staged, Fill writes nothing and Publish finds the name taken. Until the
// data is in, the name stands for part of the copy, and a process that ends meanwhile
// leaves that part: the caller names the file first where its clean-up finds it. A copy
// that fails or stops is removed.
StagedCopy::Work::Filled StagedCopy::Work::FillUnderName(int in, const struct stat& status) {
    const system::Place to = system::PlaceOf(names.dest);
    const std::string& host = names.dest.host;
    const int out = openat(to.folder, to.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777);
    if (out < 0) return Filled::No;
    system::CountChange(host);
    const auto written = system::FillCopy(in, status, out, true);
    sameSize = written == status.st_size;
    const bool closed = close(out) == 0;
    if (written && closed && !stopWith) {
        system::CountChange(host);
        return Filled::Named;
    }
    system::Changed(unlinkat(to.folder, to.name.c_str(), 0) == 0, host);
    return written && closed ? Filled::Stopped : Filled::No;
}

StagedCopy::StagedCopy(std::unique_ptr<Work> work) : work_(std::move(work)) {}

StagedCopy::~StagedCopy() {
    if (work_->filled != Work::Filled::Named || work_->published) return;
    const system::Place to = system::PlaceOf(work_->names.dest);
    unlinkat(to.folder, to.name.c_str(), 0);
}

void StagedCopy::Fill() {
    Work& work = *work_;
    const system::Place from = system::PlaceOf(work.names.source);
    const int in = openat(from.folder, from.name.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return;
    // What it is now: a copy moves the data there is when it starts, as CopyFile would.
    struct stat status {};
    if (fstat(in, &status) == 0 && S_ISREG(status.st_mode)) work.filled = work.FillUnderName(in, status);
    close(in);
}

BOOL StagedCopy::Publish() {
    Work& work = *work_;
    work.published = true;
    switch (work.filled) {
        case Work::Filled::Named:
            system::CopySideData(work.names.source.host, work.names.dest.host, false);
            return TRUE;
        case Work::Filled::Stopped: return system::Fail(*work.stopWith);
        case Work::Filled::No: break;
    }
    // Staged for a free name, the copy never replaces a file made there since.
    const BOOL copied = CopyFile(work.existing.c_str(), work.newName.c_str(), TRUE);
    work.sameSize = copied && SameSizeNow(work.existing, work.newName);
    return copied;
}

bool StagedCopy::SameSize() const { return work_->sameSize; }

const std::string& StagedCopy::Existing() const { return work_->existing; }

const std::string& StagedCopy::NewName() const { return work_->newName; }

std::unique_ptr<StagedCopy> StageCopyFile(LPCSTR existing, LPCSTR newName) {
    auto work = std::make_unique<StagedCopy::Work>();
    system::CopyNames& names = work->names;
    // A disk that fills up counts each copy in its turn.
    if (system::DiskFullSet() || !system::CheckCopy(existing, newName, FALSE, names) || !names.dest.entry.absent)
        return nullptr;
    // Only a regular file's data moves on another thread.
    const struct stat* status = system::KnownStatus(names.source);
    if ((status && !S_ISREG(status->st_mode)) || names.source.entry.type == system::EntryType::Other) return nullptr;
    work->existing = existing;
    work->newName = newName;
    // Unreadable data stops a copy as a full disk does: nothing is left of it.
    work->stopWith = system::UnreadableFile(work->names.source.host) ? std::optional<DWORD>(ERROR_CRC)
                                                                     : system::FailingError("CopyFileData");
    return std::make_unique<StagedCopy>(std::move(work));
}

}  // namespace win32
