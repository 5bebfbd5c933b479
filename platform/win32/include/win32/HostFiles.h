#pragma once
// Whole files on host paths, read without streams: a read that fails (a folder, a
// /proc entry whose process has just ended, an I/O error) gives nothing, never an
// exception, which a stream's buffer iterator would throw.

#include <optional>
#include <string>

namespace win32 {

std::optional<std::string> ReadHostFile(const std::string& hostPath);

}  // namespace win32
