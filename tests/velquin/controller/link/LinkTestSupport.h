#pragma once
// Working folders for loading "Fenlo_DLL.dll" by its bare name: LoadLibrary
// looks in the working directory first, then in the test program's folder.

#include <filesystem>
#include <string>

#include "TestFiles.h"

namespace link_test {

// The test program's folder (where the built library lies).
std::filesystem::path ProgramFolder();

// The folder of a test library variant built beside the program.
std::filesystem::path TestLibraryFolder(const std::string& variant);

// Makes a folder the working directory for its lifetime.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

using fenlo_test::TemporaryFolder;

}  // namespace link_test
