#include "installer/common/cVersion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "win32/VersionInfo.h"

namespace installer {

namespace {

std::vector<char> VersionBlock(const std::string& file) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(file.c_str(), &handle);
    if (size == 0) return {};
    std::vector<char> block(size);
    if (!GetFileVersionInfo(file.c_str(), handle, size, block.data())) return {};
    return block;
}

}  // namespace

void cVersion::SetFileName(const std::string& fileName) {
    *this = cVersion{};
    fileName_ = fileName;
    const auto block = VersionBlock(fileName);
    if (block.empty()) return;
    VersionInfoSuccess = true;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!VerQueryValue(block.data(), "\\", reinterpret_cast<LPVOID*>(&info), &length) || length < sizeof *info) return;
    FileMajor = static_cast<std::int32_t>(info->dwFileVersionMS >> 16);
    FileMinor = static_cast<std::int32_t>(info->dwFileVersionMS & 0xFFFF);
    FileRevision = static_cast<std::int32_t>(info->dwFileVersionLS >> 16);
    FileBuild = static_cast<std::int32_t>(info->dwFileVersionLS & 0xFFFF);
    ProductMajor = static_cast<std::int32_t>(info->dwProductVersionMS >> 16);
    ProductMinor = static_cast<std::int32_t>(info->dwProductVersionMS & 0xFFFF);
    ProductRevision = static_cast<std::int32_t>(info->dwProductVersionLS >> 16);
    ProductBuild = static_cast<std::int32_t>(info->dwProductVersionLS & 0xFFFF);
    FileFlags = info->dwFileFlags;
    static const std::pair<std::uint32_t, const char*> kFlagNames[] = {{0x01, "Debug "},   {0x02, "PreRelease "},
                                                                       {0x04, "Patched "}, {0x08, "Private "},
                                                                       {0x10, "Info "},    {0x20, "Special "}};
    for (const auto& [bit, name] : kFlagNames)
        if (FileFlags & bit) FileFlagsString += name;
}

std::string VersionText(const cVersion& version) {
    return std::to_string(version.FileMajor) + "." + std::to_string(version.FileMinor) + "." +
           std::to_string(version.FileRevision) + "." + std::to_string(version.FileBuild);
}

std::string GetVersionString(const std::string& file, const std::string& valueName) {
    const auto block = VersionBlock(file);
    if (block.empty()) return "";
    WORD* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValue(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translation), &length) ||
        length < 4)
        return "";
    char code[9];
    std::snprintf(code, sizeof code, "%04X%04X", translation[0], translation[1]);
    char* text = nullptr;
    const std::string query = std::string("\\StringFileInfo\\") + code + "\\" + valueName;
    if (!VerQueryValue(block.data(), query.c_str(), reinterpret_cast<LPVOID*>(&text), &length) || !text) return "";
    return std::string(text, strnlen(text, std::min<UINT>(length, 255)));
}

}  // namespace installer
