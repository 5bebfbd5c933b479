#pragma once
// Files this process holds open through CreateFile, and the sharing rules between
// them, plus the profile's files "in use by another program" and running programs' images.

#include <sys/stat.h>

#include <memory>
#include <string>

#include "core/KernelObjects.h"
#include "FileTargets.h"

namespace win32::system {

struct FileObject : core::KernelObject {
    ~FileObject() override;
    int fd = -1;
    DWORD access = 0;  // GENERIC_READ / GENERIC_WRITE / DELETE as asked
    DWORD share = 0;   // FILE_SHARE_*
    std::string host;
    unsigned long long device = 0, inode = 0;
    bool deleteOnClose = false;
    bool unreadable = false;  // its data cannot be read (UnreadableFile)
    [[nodiscard]] bool SignaledLocked() const override { return true; }
};

// Registers a new open file (after its fd is valid).
void AddOpenFile(const std::shared_ptr<FileObject>& file);
// Whether opening the target with access and share conflicts with an open handle or an
// injected in-use file; sets ERROR_SHARING_VIOLATION if so. Its status is read only
// when an open handle could conflict with it.
bool SharingConflict(const FileTarget& target, DWORD access, DWORD share);
// Whether the target may be deleted or renamed now (every handle shares delete).
bool DeleteConflict(const FileTarget& target);
// Whether the file is the image of a running program, which Windows lets no one delete
// or overwrite (renaming it is allowed); sets ERROR_ACCESS_DENIED if so. Not while a
// simulated restart carries out its pending operations: nothing runs then.
bool RunningImageConflict(const ParsedPath& path);
// Set while a simulated restart carries out its pending operations.
void SetRestartInProgress(bool inProgress);
std::shared_ptr<FileObject> FindFile(HANDLE handle);
// Whether the profile says the file's data cannot be read (reads fail with ERROR_CRC).
bool UnreadableFile(const std::string& hostPath);

}  // namespace win32::system
