// libFuzzer target: the permissions helper's backup reader. Input: any bytes as the
// backup file. Checks: no crash; every entry read names an object; the entries
// written again read back the same, with no bad line; the lines read and the bad ones
// never outnumber the file's non-empty lines.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "uninstaller/setacl/SetAclBackup.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "setacl backup: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const setacl::BackupContent read = setacl::ReadBackup(text);
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines += line.empty() ? 0 : 1;
        start = end + 1;
    }
    Check(read.entries.size() + read.badLines == lines, "lines lost or invented");
    std::string written;
    for (const auto& entry : read.entries) {
        Check(!entry.object.empty(), "entry without an object");
        written += setacl::BackupLine(entry);
    }
    const setacl::BackupContent again = setacl::ReadBackup(written);
    Check(again.badLines == 0, "a written line is not readable");
    Check(again.entries == read.entries, "round trip changed the entries");
    return 0;
}
