// libFuzzer target: the uninstaller's reader of the uninstall definition file.
// Input: any bytes as the file's text. Checks: no crash, no hang; a file that is
// accepted has at least one file entry, each trimmed and not blank, no entry ending in
// a backslash, and each value statement comes from a line holding its key and "<TO>"; the same
// text read twice gives the same file list and fault.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AllocatorDefaults.h"
#include "uninstaller/definition/UninstallDefinitionText.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "uninstall definition: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    uninstaller::UninstallDefinition first;
    uninstaller::UninstallDefinition second;
    const auto fault = uninstaller::ParseUninstallDefinition(text, first);
    Check(uninstaller::ParseUninstallDefinition(text, second) == fault, "a second read differs");
    Check(first.Files == second.Files, "a second read lists other files");
    if (fault != uninstaller::DefinitionFault::None) return 0;
    Check(!first.Files.empty(), "accepted without a file entry");
    for (const std::string& entry : first.Files) {
        Check(!entry.empty() && entry.front() != ' ' && entry.back() != ' ', "an entry is not trimmed");
        Check(entry.back() != '\\', "a folder entry without its files");
    }
    for (const auto& item : first.SetKeyValues) {
        std::string upper = item.SourceLine;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::size_t key = upper.find("SETKEYVALUE:");
        Check(key != std::string::npos && upper.find("<TO>", key) != std::string::npos,
              "a value statement from a line that names none");
    }
    Check(first.TYPE == "Application" || first.TYPE == "Patch", "a type of its own");
    return 0;
}
