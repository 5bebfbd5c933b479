/*
 * Backs temporary folders and whole-file reads and writes: the constructor makes a unique folder
 * and keeps its path, which the destructor deletes recursively.
 */
#include "TestFiles.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fenlo_test {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    // mkdtemp overwrites the X's in this buffer, so pattern afterwards holds the real folder.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder from " + pattern);
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error-code overload keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace fenlo_test
