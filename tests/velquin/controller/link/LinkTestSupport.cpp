#include "LinkTestSupport.h"

#include <stdlib.h>

#include <stdexcept>

#include "win32/Modules.h"

namespace link_test {

std::filesystem::path ProgramFolder() {
    char path[4096] = "";
    GetModuleFileName(nullptr, path, sizeof path);
    return std::filesystem::path(path).parent_path();
}

std::filesystem::path TestLibraryFolder(const std::string& variant) {
    return ProgramFolder() / "link-test-libraries" / variant;
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() { std::filesystem::current_path(previous_); }

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velquin-link-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace link_test
