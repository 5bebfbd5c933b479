/*
 * Finds the test library variants from the running program's own path, so the result does not
 * depend on the working directory, which WorkingDirectory switches and restores; nested guards
 * must end in reverse order.
 */
#include "LinkTestSupport.h"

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

}  // namespace link_test
