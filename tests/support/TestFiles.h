#pragma once
// Files for tests: a folder of a test's own and whole-file reads and writes.

#include <filesystem>
#include <string>

namespace fenlo_test {

// A fresh folder, removed with everything in it at the end. Unique names keep
// tests that run side by side out of each other's files.
class TemporaryFolder {
public:
    // `prefix` names the folder for whoever finds one left behind.
    explicit TemporaryFolder(const std::string& prefix = "fenlo-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace fenlo_test
