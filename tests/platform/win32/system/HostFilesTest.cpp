#include "win32/HostFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "TestFiles.h"

namespace {

// A read that fails gives nothing instead of throwing: a /proc entry whose process
// ended between its open and its read fails the same way as a folder does.
TEST(HostFiles, WholeFilesAndWhatCannotBeRead) {
    const fenlo_test::TemporaryFolder folder("host-files");
    std::ofstream(folder / "text.txt", std::ios::binary) << std::string("line\r\n\0end", 11);
    std::ofstream(folder / "empty.txt", std::ios::binary);
    // Larger than any block: read at its size, the end found after it.
    const std::string large(300'001, 'x');
    std::ofstream(folder / "large.txt", std::ios::binary) << large;
    std::filesystem::create_directory(folder / "a folder");
    const struct {
        std::filesystem::path path;
        std::optional<std::string> content;
    } cases[] = {
        {folder / "text.txt", std::string("line\r\n\0end", 11)},
        {folder / "empty.txt", std::string()},
        {folder / "large.txt", large},
        {folder / "missing.txt", std::nullopt},
        {folder / "a folder", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(win32::ReadHostFile(c.path.string()), c.content) << c.path;
}

TEST(HostFiles, AFileThatTellsNoSizeIsReadToItsEnd) {
    const auto stat = win32::ReadHostFile("/proc/self/stat");
    ASSERT_TRUE(stat.has_value());
    EXPECT_EQ(stat->back(), '\n');
    EXPECT_EQ(stat->find(std::to_string(getpid()) + " ("), 0U);
}

}  // namespace
