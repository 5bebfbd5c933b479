#pragma once
// For tests: an emulated machine in a fresh temporary root with StandardProfile() and
// its display's system palette as at the start, removed again (with the processes it
// started) when the object goes. Not included by Windows.h.

#include <memory>
#include <string>

#include "win32/SystemProfile.h"

namespace win32 {

class TestSystem {
public:
    TestSystem();   // new root under the host's temp folder, standard profile
    ~TestSystem();  // previous root and profile back, the temporary root deleted
    TestSystem(const TestSystem&) = delete;
    TestSystem& operator=(const TestSystem&) = delete;

    [[nodiscard]] const std::string& Root() const { return root_; }
    // Host path of a Windows path (see HostPath in WindowsPaths.h).
    [[nodiscard]] std::string Host(const std::string& windowsPath) const;
    // Writes a file with the given content, making its folders.
    void WriteFile(const std::string& windowsPath, const std::string& content) const;
    // The file's content; empty when it does not exist.
    [[nodiscard]] std::string ReadFile(const std::string& windowsPath) const;
    // Copies a host file (a test program built here) into the machine, executable.
    void InstallProgram(const std::string& hostFile, const std::string& windowsPath) const;

private:
    std::string root_;
    std::string previousRoot_;
    std::shared_ptr<const SystemProfile> previousProfile_;  // null: none was loaded
};

}  // namespace win32
