#pragma once
// Writes a file through a temporary file beside it that replaces the target only
// when everything was written: a failed write (full disk, removed folder) leaves
// the old file intact and is reported.

#include <cstdio>
#include <filesystem>
#include <string_view>

class SafeFileWriter {
public:
    explicit SafeFileWriter(std::filesystem::path target);
    ~SafeFileWriter();  // removes the temporary file unless committed
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // The temporary file to write into; null when it could not be created.
    [[nodiscard]] std::FILE* File() const { return m_file; }

    // Flushes, closes and renames onto the target. False when any write failed or
    // the file could not be created; the target is then unchanged.
    [[nodiscard]] bool Commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    std::FILE* m_file = nullptr;
};

// What the disk does to every SafeFileWriter's write, so that tests show a
// failed write losing nothing: nothing (the real disk), no file can be created,
// the disk fills after bytesBeforeFull bytes of the file, or the finished file
// may not replace the old one. Any thread; stays until set back to None.
enum class DiskFault { None, CannotCreate, DiskFull, RenameRefused };
void InjectDiskFault(DiskFault fault, std::size_t bytesBeforeFull = 0);

enum class SaveResult {
    Saved,
    CannotCreate,    // nothing written, the old file kept
    WriteProtected,  // as CannotCreate, the medium or folder is read-only
    WriteFailed,     // written only in part: the old file kept
};

// Writes text to path through a SafeFileWriter. An existing file that may not be
// written stays as it is (CannotCreate, or WriteProtected on a read-only medium).
[[nodiscard]] SaveResult SaveTextFile(const std::filesystem::path& path, std::string_view text);
