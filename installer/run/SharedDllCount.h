#pragma once
// The SharedDLLs reference counts: one REG_DWORD per file under HKEY_LOCAL_MACHINE,
// named by the file's full path.

#include <cstdint>
#include <string>

namespace installer {

inline constexpr const char* kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

constexpr std::int16_t kCountIncrement = 0;
constexpr std::int16_t kCountDecrement = -1;

// mode kCountIncrement adds 1 (2 for a file that existed before without a count: one
// for the earlier installation too); kCountDecrement takes 1 off and deletes the value
// at 0. Result 1 written, 0 failed (or an unknown mode), 2 the count reached 0. The
// 64-bit view (is64) or the default view stays selected.
std::int16_t AdjustSharedDllCount(const std::string& path, bool is64, std::int16_t mode, bool existed);

}  // namespace installer
