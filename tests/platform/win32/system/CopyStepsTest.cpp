// The data of copies: every byte in its place at any length, by each way a copy is made
// (to a new name, over an old file, staged and filled on another thread), and a copy
// that the file system refuses half-way leaves nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "SearchNames.h"
#include "win32/FileSystem.h"
#include "win32/StagedCopy.h"
#include "win32/TestSystem.h"

namespace {

using Names = std::set<std::string>;
constexpr std::size_t kMiB = 1 << 20;

// Bytes that repeat every 251: a piece of the data moved by any power of two shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

enum class Way { ToNewName, OverOldFile, Staged };

const char* const kSource = "C:\\Src\\data.bin";
const char* const kTarget = "C:\\Dst\\data.bin";

// Copies kSource to kTarget the given way; what the copy returned.
BOOL CopyTheWay(win32::TestSystem& machine, Way way) {
    switch (way) {
        case Way::ToNewName: return CopyFile(kSource, kTarget, TRUE);
        case Way::OverOldFile: machine.WriteFile(kTarget, "old"); return CopyFile(kSource, kTarget, FALSE);
        case Way::Staged: {
            auto staged = win32::StageCopyFile(kSource, kTarget);
            if (!staged) return FALSE;
            std::thread([&staged] { staged->Fill(); }).join();
            const BOOL published = staged->Publish();
            EXPECT_TRUE(!published || staged->SameSize()) << "a whole copy reported short";
            return published;
        }
    }
    return FALSE;
}

const char* NameOf(Way way) {
    switch (way) {
        case Way::ToNewName: return "to a new name";
        case Way::OverOldFile: return "over an old file";
        case Way::Staged: return "staged";
    }
    return "";
}

class CopyData : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateDirectory("C:\\Dst", nullptr)); }

    win32::TestSystem machine;
};

// Lengths about the pieces the data moves in: none, less than one, one, just over one,
// several with a part piece at the end.
TEST_F(CopyData, EveryByteInItsPlaceWithItsTimeAndPermissions) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{4096}, kMiB - 1, kMiB, kMiB + 1, 3 * kMiB + 12345}) {
        const std::string data = Pattern(size);
        machine.WriteFile(kSource, data);
        const std::string source = machine.Host(kSource);
        std::filesystem::last_write_time(source,
                                         std::filesystem::last_write_time(source) - std::chrono::hours(24 * 400));
        ASSERT_EQ(chmod(source.c_str(), 0640), 0);
        for (const Way way : {Way::ToNewName, Way::OverOldFile, Way::Staged}) {
            SCOPED_TRACE(std::to_string(size) + " bytes, " + NameOf(way));
            ASSERT_TRUE(CopyTheWay(machine, way));
            EXPECT_TRUE(machine.ReadFile(kTarget) == data) << "the copy's bytes differ";
            struct stat from {
            }, to{};
            ASSERT_EQ(stat(source.c_str(), &from), 0);
            ASSERT_EQ(stat(machine.Host(kTarget).c_str(), &to), 0);
            EXPECT_EQ(to.st_size, from.st_size);
            EXPECT_EQ(to.st_mtim.tv_sec, from.st_mtim.tv_sec);
            EXPECT_EQ(to.st_mtim.tv_nsec, from.st_mtim.tv_nsec);
            EXPECT_EQ(to.st_mode & 07777, 0640u);
            EXPECT_EQ(fenlo_test::List("C:\\Dst\\*"), (Names{".", "..", "data.bin"})) << "nothing beside it";
            ASSERT_TRUE(DeleteFile(kTarget));
        }
    }
}

// The host's limit on a file's length stops the copy's writes half-way, as a full disk
// does: the copy fails and leaves the old file or no file, and the next copy is whole.
TEST_F(CopyData, ACopyRefusedHalfWayLeavesNothing) {
    const std::string data = Pattern(3 * kMiB);
    machine.WriteFile(kSource, data);
    for (const Way way : {Way::ToNewName, Way::OverOldFile, Way::Staged}) {
        SCOPED_TRACE(NameOf(way));
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit limited = before;
        limited.rlim_cur = 2 * kMiB;
        const auto previous = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const BOOL copied = CopyTheWay(machine, way);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        signal(SIGXFSZ, previous);
        EXPECT_FALSE(copied);
        if (way == Way::OverOldFile) {
            EXPECT_TRUE(machine.ReadFile(kTarget) == "old") << "the old file changed";
            EXPECT_EQ(fenlo_test::List("C:\\Dst\\*"), (Names{".", "..", "data.bin"})) << "nothing beside it";
        } else {
            EXPECT_EQ(fenlo_test::List("C:\\Dst\\*"), (Names{".", ".."}));
        }
        ASSERT_TRUE(CopyFile(kSource, kTarget, FALSE));
        EXPECT_TRUE(machine.ReadFile(kTarget) == data) << "the next copy's bytes differ";
        ASSERT_TRUE(DeleteFile(kTarget));
    }
}

}  // namespace
