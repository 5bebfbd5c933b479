// The open-file table and the sharing checks.
#include "OpenFiles.h"

#include <atomic>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ProcessTable.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

namespace win32::system {
namespace {

// Tracks the files this process has open and tells whether a new open, a delete or an overwrite
// would clash with them, with the profile's in-use files or with the image of a running program.
// AddOpenFile records the device and inode behind a valid fd, and SharingConflict, which
// DeleteConflict builds on, compares a target's status with those numbers. The list holds weak
// references, so it keeps no file open. It has its own mutex, apart from the kernel mutex that
// FindFile takes.
std::atomic<bool> g_restartInProgress{false};
std::mutex g_openMutex;  // guards g_open
std::vector<std::weak_ptr<FileObject>> g_open;

// An inode number is unique only within its file system, so the device must match too. Two names
// of one file, such as hard links, compare equal here.
bool SameFile(const FileObject& f, const struct stat& st) {
    return f.device == static_cast<unsigned long long>(st.st_dev) &&
           f.inode == static_cast<unsigned long long>(st.st_ino);
}

// By the name given or by the file it leads to (a System32 name that WOW64 redirects).
bool InUseByOtherProgram(const ParsedPath& path, const std::string& hostPath) {
    for (const auto& file : win32::system::CurrentProfile()->filesInUse) {
        const auto other = ParseWindowsPath(file);
        if (other && EqualsNoCase(other->Text(), path.Text())) return true;
        // An empty host path names no host file and is left out, so that two names without a host
        // side do not count as one file.
        if (!hostPath.empty() && HostPath(file) == hostPath) return true;
    }
    return false;
}

}  // namespace

bool UnreadableFile(const std::string& hostPath) {
    const auto profile = CurrentProfile();
    for (const auto& file : profile->unreadableFiles)
        if (HostPath(file) == hostPath) return true;
    return false;
}

namespace {

// Must be called with g_openMutex held.
template <class Conflicts>
bool AnyOpenLocked(const FileTarget& target, Conflicts conflicts) {
    struct stat st {};
    bool looked = false, exists = false;
    for (auto it = g_open.begin(); it != g_open.end();) {
        const auto f = it->lock();
        if (!f) {
            // The file object is gone. erase gives the next entry, so the iterator must not be
            // advanced as well.
            it = g_open.erase(it);
            continue;
        }
        // The inode its listing shows tells most entries apart from an open file.
        const bool maySame = target.entry.inode == 0 || target.entry.inode == f->inode;
        if (maySame && conflicts(*f)) {
            if (!looked) {
                looked = true;
                exists = EntryStatus(target.host, target.entry, st);
            }
            // A target that is not there cannot be any open file, so the other entries need no
            // look.
            if (!exists) return false;
            if (SameFile(*f, st)) return true;
        }
        ++it;
    }
    return false;
}

bool Wants(DWORD access, DWORD kind) { return (access & kind) != 0; }

}  // namespace

// May run inside AnyOpenLocked, when its temporary reference turns out to be the last one, so it
// must not take g_openMutex.
FileObject::~FileObject() {
    if (fd >= 0) close(fd);
    if (deleteOnClose) unlink(host.c_str());
}

void AddOpenFile(const std::shared_ptr<FileObject>& file) {
    struct stat st {};
    if (fstat(file->fd, &st) == 0) {
        file->device = static_cast<unsigned long long>(st.st_dev);
        file->inode = static_cast<unsigned long long>(st.st_ino);
    }
    // Device and inode are set before the object joins the list, because other threads may compare
    // them from then on.
    std::lock_guard lock(g_openMutex);
    g_open.push_back(file);
}

bool SharingConflict(const FileTarget& target, DWORD access, DWORD share) {
    // Another program reads it and lets others read it (as a program holds its image
    // and libraries).
    bool conflict = InUseByOtherProgram(target.path, target.host) &&
                    (Wants(access, GENERIC_WRITE) || Wants(access, DELETE) || !(share & FILE_SHARE_READ));
    if (!conflict) {
        std::lock_guard lock(g_openMutex);
        // Sharing is tested both ways. A handle that shares only reading blocks a new
        // GENERIC_WRITE open, and a handle that writes blocks a new open that does not share
        // writing.
        conflict = AnyOpenLocked(target, [&](const FileObject& f) {
            return (Wants(access, GENERIC_READ) && !(f.share & FILE_SHARE_READ)) ||
                   (Wants(access, GENERIC_WRITE) && !(f.share & FILE_SHARE_WRITE)) ||
                   (Wants(access, DELETE) && !(f.share & FILE_SHARE_DELETE)) ||
                   (Wants(f.access, GENERIC_READ) && !(share & FILE_SHARE_READ)) ||
                   (Wants(f.access, GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) ||
                   (Wants(f.access, DELETE) && !(share & FILE_SHARE_DELETE));
        });
    }
    if (conflict) SetLastError(ERROR_SHARING_VIOLATION);
    return conflict;
}

bool DeleteConflict(const FileTarget& target) {
    return SharingConflict(target, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

bool RunningImageConflict(const ParsedPath& path) {
    // A drive root has no parts, and back() needs at least one.
    if (g_restartInProgress || path.parts.empty()) return false;
    const std::string& name = path.parts.back();
    for (const auto& process : RunningProcesses()) {
        // Only an image of the same name can be the file: the others are not parsed.
        const std::string& imagePath = process.imagePath;
        // The size test keeps the subtraction from wrapping. A matching tail is not enough: for
        // "a.exe", "C:\X\ba.exe" passes here and fails the full comparison below.
        if (imagePath.size() < name.size() || !EqualsNoCase(imagePath.substr(imagePath.size() - name.size()), name))
            continue;
        const auto image = ParseWindowsPath(imagePath);
        if (image && EqualsNoCase(image->Text(), path.Text())) {
            SetLastError(ERROR_ACCESS_DENIED);
            return true;
        }
    }
    return false;
}

void SetRestartInProgress(bool inProgress) { g_restartInProgress = inProgress; }

std::shared_ptr<FileObject> FindFile(HANDLE handle) {
    std::lock_guard lock(core::KernelMutex());
    return std::dynamic_pointer_cast<FileObject>(core::FindKernelObjectLocked(handle));
}

}  // namespace win32::system
