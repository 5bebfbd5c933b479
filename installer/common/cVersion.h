#pragma once
// A file's fixed version information. Setting FileName reads it at once; the numbers
// are 0 and VersionInfoSuccess false when the file has no version resource.

#include <cstdint>
#include <string>

namespace installer {

class cVersion {
public:
    [[nodiscard]] const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName);

    bool VersionInfoSuccess = false;
    std::int32_t FileMajor = 0;  // high and low word of the high double word, then of the low
    std::int32_t FileMinor = 0;
    std::int32_t FileRevision = 0;
    std::int32_t FileBuild = 0;
    std::int32_t ProductMajor = 0;
    std::int32_t ProductMinor = 0;
    std::int32_t ProductRevision = 0;
    std::int32_t ProductBuild = 0;
    std::uint32_t FileFlags = 0;
    std::string FileFlagsString;  // "Debug PreRelease " ... each name followed by a blank

private:
    std::string fileName_;
};

// "major.minor.revision.build" of the file version (as the copy step logs it).
std::string VersionText(const cVersion& version);

// The string value (for example "FileDescription") of the first translation of the
// file's version resource; "" when anything fails.
std::string GetVersionString(const std::string& file, const std::string& valueName);

}  // namespace installer
