// A throw-away machine for tests.
#include "win32/TestSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Internal.h"
#include "ProcessTable.h"
#include "SystemInternal.h"
#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;

namespace win32 {

// The current root and profile are saved in the initializers, before the body replaces them, so
// that the destructor can put them back.
TestSystem::TestSystem() : previousRoot_(SystemRoot()), previousProfile_(system::SavedProfileState()) {
    std::string pattern = (fs::temp_directory_path() / "fenlo-win32-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so pattern holds the real folder
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary root");
    root_ = pattern;
    SetSystemRoot(root_);
    SetSystemProfile(StandardProfile());
    ClearShellActions();
    detail::ResetSystemPalette();
}

TestSystem::~TestSystem() {
    // Children go first, so that none still runs from the root or writes to it while it is
    // deleted.
    system::KillChildren();
    SetSystemRoot(previousRoot_);
    system::RestoreProfileState(previousProfile_);
    std::error_code error;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root_, error);
}

std::string TestSystem::Host(const std::string& windowsPath) const { return HostPath(windowsPath); }

void TestSystem::WriteFile(const std::string& windowsPath, const std::string& content) const {
    const fs::path host = Host(windowsPath);
    std::error_code error;
    fs::create_directories(host.parent_path(), error);
    std::ofstream(host, std::ios::binary | std::ios::trunc) << content;
}

std::string TestSystem::ReadFile(const std::string& windowsPath) const {
    // A missing file and an empty one both read as "".
    return system::ReadHostFile(Host(windowsPath)).value_or("");
}

void TestSystem::InstallProgram(const std::string& hostFile, const std::string& windowsPath) const {
    const fs::path host = Host(windowsPath);
    std::error_code error;
    fs::create_directories(host.parent_path(), error);
    fs::copy_file(hostFile, host, fs::copy_options::overwrite_existing, error);
    // Adds the owner's rights to those the copy already has, so the program can be executed even
    // if the source file could not.
    fs::permissions(host, fs::perms::owner_all, fs::perm_options::add, error);
}

}  // namespace win32
