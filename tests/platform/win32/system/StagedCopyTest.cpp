// Copies staged in three steps, their data written on other threads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SearchNames.h"
#include "win32/FileSystem.h"
#include "win32/StagedCopy.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"
#include "win32/VersionInfo.h"

namespace {

using Names = std::set<std::string>;

void FillElsewhere(win32::StagedCopy& copy) {
    std::thread([&copy] { copy.Fill(); }).join();
}

// What the layer shows of a file, and its host permissions.
struct Shown {
    std::string content;
    DWORD attributes = 0;
    ULONGLONG lastWrite = 0;
    DWORD fileVersionMS = 0;  // 0: no version description
    mode_t mode = 0;
    bool operator==(const Shown&) const = default;
};

Shown Show(const win32::TestSystem& machine, const char* path) {
    Shown shown;
    shown.content = machine.ReadFile(path);
    shown.attributes = GetFileAttributes(path);
    WIN32_FIND_DATA found{};
    const HANDLE find = FindFirstFile(path, &found);
    EXPECT_NE(find, INVALID_HANDLE_VALUE) << path;
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
    shown.lastWrite = (ULONGLONG{found.ftLastWriteTime.dwHighDateTime} << 32) | found.ftLastWriteTime.dwLowDateTime;
    std::vector<char> block(GetFileVersionInfoSize(path, nullptr));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!block.empty() && GetFileVersionInfo(path, 0, static_cast<DWORD>(block.size()), block.data()) &&
        VerQueryValue(block.data(), "\\", reinterpret_cast<LPVOID*>(&fixed), &length))
        shown.fileVersionMS = fixed->dwFileVersionMS;
    struct stat status {};
    if (stat(machine.Host(path).c_str(), &status) == 0) shown.mode = status.st_mode & 07777;
    return shown;
}

class StagedCopies : public ::testing::Test {
protected:
    win32::TestSystem machine;
};

// Filled on another thread and published here, a copy is what CopyFile makes of the same
// file, and the layer's lookups find it.
TEST_F(StagedCopies, GiveWhatCopyFileGives) {
    machine.WriteFile("C:\\Src\\Lib.dll", std::string(300000, 'l'));
    const std::string source = machine.Host("C:\\Src\\Lib.dll");
    std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) - std::chrono::hours(24 * 400));
    ASSERT_EQ(chmod(source.c_str(), 0750), 0);
    win32::FileVersion version;
    version.file[0] = 3;
    version.file[1] = 1;
    ASSERT_TRUE(win32::SetFileVersion("C:\\Src\\Lib.dll", version));
    ASSERT_TRUE(SetFileAttributes("C:\\Src\\Lib.dll", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(CreateDirectory("C:\\Dst", nullptr));
    ASSERT_TRUE(CopyFile("C:\\Src\\Lib.dll", "C:\\Dst\\ByCopyFile.dll", TRUE));

    auto staged = win32::StageCopyFile("c:\\SRC\\lib.DLL", "C:\\DST\\Staged.dll");
    ASSERT_TRUE(staged);
    FillElsewhere(*staged);
    EXPECT_TRUE(staged->Publish());
    EXPECT_TRUE(staged->SameSize());
    staged.reset();

    const Shown copy = Show(machine, "C:\\Dst\\Staged.dll");
    EXPECT_EQ(copy, Show(machine, "C:\\Dst\\ByCopyFile.dll"));
    EXPECT_EQ(copy.attributes,
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(copy.fileVersionMS, 3u << 16 | 1u);
    EXPECT_EQ(copy.mode, 0750u);
    EXPECT_EQ(fenlo_test::List("C:\\dst\\*"), (Names{".", "..", "ByCopyFile.dll", "Staged.dll"}));
}

// Where the copy is not of a file to a free name, none is staged, and CopyFile on the
// same names does what it always did.
TEST_F(StagedCopies, NoneWhereTheCopyIsNotOfAFileToAFreeName) {
    machine.WriteFile("C:\\Src\\f.txt", "one");
    machine.WriteFile("C:\\Src\\Folder\\inner.txt", "x");
    machine.WriteFile("C:\\Src\\held.txt", "held");
    machine.WriteFile("C:\\Dst\\f.txt", "two");
    machine.WriteFile("C:\\Locked\\old.txt", "x");
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders.insert("C:\\Locked"); });
    const HANDLE held =
        CreateFile("C:\\Src\\held.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const struct {
        const char* what;
        const char* existing;
        const char* newName;
        BOOL copied;        // by CopyFile(existing, newName, FALSE) then
        DWORD error;        // its error when it fails
        const char* after;  // newName's content then
    } cases[] = {
        {"target there in another case", "C:\\Src\\f.txt", "C:\\Dst\\F.TXT", TRUE, 0, "one"},
        {"source missing", "C:\\Src\\none.txt", "C:\\Dst\\none.txt", FALSE, ERROR_FILE_NOT_FOUND, ""},
        {"source a folder", "C:\\Src\\Folder", "C:\\Dst\\Folder", FALSE, ERROR_ACCESS_DENIED, ""},
        {"target's folder missing", "C:\\Src\\f.txt", "C:\\Missing\\f.txt", FALSE, ERROR_PATH_NOT_FOUND, ""},
        {"source held unshared", "C:\\Src\\held.txt", "C:\\Dst\\held.txt", FALSE, ERROR_SHARING_VIOLATION, ""},
        {"target's folder unwritable", "C:\\Src\\f.txt", "C:\\Locked\\f.txt", FALSE, ERROR_ACCESS_DENIED, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(win32::StageCopyFile(c.existing, c.newName));
        EXPECT_EQ(CopyFile(c.existing, c.newName, FALSE), c.copied);
        if (!c.copied) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        EXPECT_EQ(machine.ReadFile(c.newName), c.after);
    }
    CloseHandle(held);
}

// A failing transfer (a full disk) set in the profile when the copy is staged: Publish
// fails with its error and leaves nothing, as CopyFile does.
TEST_F(StagedCopies, AFailingTransferLeavesNothing) {
    machine.WriteFile("C:\\Src\\a.bin", std::string(10000, 'a'));
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["CopyFileData"] = ERROR_DISK_FULL; });
    auto staged = win32::StageCopyFile("C:\\Src\\a.bin", "C:\\Src\\b.bin");
    ASSERT_TRUE(staged);
    FillElsewhere(*staged);
    SetLastError(0);
    EXPECT_FALSE(staged->Publish());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    staged.reset();
    EXPECT_EQ(fenlo_test::List("C:\\Src\\*"), (Names{".", "..", "a.bin"}));
}

// A name taken between Stage and Fill is another process's: Publish refuses it as
// CopyFile(.., TRUE) does and leaves it as it is, and so does a copy dropped instead.
TEST_F(StagedCopies, ANameTakenMeanwhileIsLeftAsItIs) {
    machine.WriteFile("C:\\Src\\new.bin", "new content");
    machine.WriteFile("C:\\Dst\\other.txt", "x");
    const struct {
        const char* what;
        bool publish;
        bool folder;  // the name is taken by a folder, else by a file
        const char* after;
    } cases[] = {
        {"by a file", true, false, "someone else's"},
        {"by a folder", true, true, ""},
        {"by a file, the copy dropped", false, false, "someone else's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto staged = win32::StageCopyFile("C:\\Src\\new.bin", "C:\\Dst\\taken.bin");
        ASSERT_TRUE(staged);
        if (c.folder)
            std::filesystem::create_directory(machine.Host("C:\\Dst") + "/taken.bin");
        else
            machine.WriteFile("C:\\Dst\\taken.bin", "someone else's");
        FillElsewhere(*staged);
        if (c.publish) {
            EXPECT_FALSE(staged->Publish());
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
        }
        staged.reset();
        EXPECT_EQ(machine.ReadFile("C:\\Dst\\taken.bin"), c.after);
        EXPECT_EQ(fenlo_test::List("C:\\Dst\\*"), (Names{".", "..", "other.txt", "taken.bin"}));
        std::filesystem::remove(machine.Host("C:\\Dst") + "/taken.bin");
    }
}

// A copy dropped before Publish leaves nothing, filled or not, and the name stays free
// for the next copy.
TEST_F(StagedCopies, ADroppedCopyLeavesNothing) {
    machine.WriteFile("C:\\Src\\a.bin", "bytes");
    machine.WriteFile("C:\\Dst\\other.txt", "x");
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled" : "not filled");
        auto staged = win32::StageCopyFile("C:\\Src\\a.bin", "C:\\Dst\\a.bin");
        ASSERT_TRUE(staged);
        if (filled) FillElsewhere(*staged);
        staged.reset();
        EXPECT_EQ(GetFileAttributes("C:\\Dst\\a.bin"), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(fenlo_test::List("C:\\Dst\\*"), (Names{".", "..", "other.txt"}));
        EXPECT_TRUE(win32::StageCopyFile("C:\\Src\\a.bin", "C:\\DST\\A.BIN")) << "the name is free again";
    }
}

// A source that changes size after Stage is copied as Fill finds it, whole, as CopyFile
// would copy it then.
TEST_F(StagedCopies, ASourceResizedAfterStageIsCopiedAsFillFindsIt) {
    for (const off_t size : {1000, 9000}) {
        SCOPED_TRACE(size);
        machine.WriteFile("C:\\Src\\log.txt", std::string(5000, 'x'));
        machine.WriteFile("C:\\Dst\\other.txt", "x");
        DeleteFile("C:\\Dst\\log.txt");
        auto staged = win32::StageCopyFile("C:\\Src\\log.txt", "C:\\Dst\\log.txt");
        ASSERT_TRUE(staged);
        ASSERT_EQ(truncate(machine.Host("C:\\Src\\log.txt").c_str(), size), 0);
        FillElsewhere(*staged);
        EXPECT_TRUE(staged->Publish());
        EXPECT_TRUE(staged->SameSize());
        EXPECT_EQ(machine.ReadFile("C:\\Dst\\log.txt").size(), static_cast<std::size_t>(size));
    }
}

// What a source's folder listing showed may be out of date, or tell too little: names
// changed on the host since, links, files held open. Staged or not, such a copy does
// what CopyFile does then.
TEST_F(StagedCopies, SourcesTheirListingAloneWouldMisjudge) {
    namespace fs = std::filesystem;
    using Change = void (*)(const fs::path& src);  // src: C:\Src on the host
    const Change none = [](const fs::path&) {};
    const struct {
        const char* what;
        Change before;        // before the folder is first looked at
        Change after;         // after that
        const char* held;     // then held open, unshared; null: none
        const char* source;   // then copied to C:\Dst\out.txt
        bool staged;          // a copy is staged
        const char* content;  // the copy's; null: it fails
        DWORD error;          // of CopyFile then
    } cases[] = {
        {"a file replaced by a folder", none,
         [](const fs::path& src) {
             fs::remove(src / "f.txt");
             fs::create_directory(src / "f.txt");
         },
         nullptr, "C:\\Src\\f.txt", false, nullptr, ERROR_ACCESS_DENIED},
        {"a file replaced by a link to a folder", none,
         [](const fs::path& src) {
             fs::remove(src / "f.txt");
             fs::create_directory_symlink(src / "Folder", src / "f.txt");
         },
         nullptr, "C:\\Src\\f.txt", false, nullptr, ERROR_ACCESS_DENIED},
        {"a file replaced by a folder moved to its name", none,
         [](const fs::path& src) {
             fs::remove(src / "f.txt");
             fs::rename(src / "Folder", src / "f.txt");
         },
         nullptr, "C:\\Src\\F.TXT", false, nullptr, ERROR_ACCESS_DENIED},
        {"a file replaced by a link to another file, renamed over it", none,
         [](const fs::path& src) {
             fs::create_symlink(src / "g.txt", src / "new link");
             fs::rename(src / "new link", src / "f.txt");
         },
         nullptr, "C:\\Src\\f.txt", true, "gee", 0},
        {"a file removed", none, [](const fs::path& src) { fs::remove(src / "f.txt"); }, nullptr, "C:\\Src\\f.txt",
         false, nullptr, ERROR_FILE_NOT_FOUND},
        {"a link to a folder", [](const fs::path& src) { fs::create_directory_symlink(src / "Folder", src / "link"); },
         none, nullptr, "C:\\Src\\Link", false, nullptr, ERROR_ACCESS_DENIED},
        {"a link to a file", [](const fs::path& src) { fs::create_symlink(src / "g.txt", src / "link"); }, none,
         nullptr, "C:\\Src\\link", true, "gee", 0},
        {"a link to a file held open", [](const fs::path& src) { fs::create_symlink(src / "g.txt", src / "link"); },
         none, "C:\\Src\\g.txt", "C:\\Src\\link", false, nullptr, ERROR_SHARING_VIOLATION},
        {"a file held open", none, none, "C:\\Src\\f.txt", "C:\\SRC\\F.TXT", false, nullptr, ERROR_SHARING_VIOLATION},
        {"a file held open under another name",
         [](const fs::path& src) { fs::create_hard_link(src / "f.txt", src / "h.txt"); }, none, "C:\\Src\\f.txt",
         "C:\\Src\\h.txt", false, nullptr, ERROR_SHARING_VIOLATION},
        {"a file held open, renamed on the host", none,
         [](const fs::path& src) { fs::rename(src / "g.txt", src / "moved.txt"); }, "C:\\Src\\g.txt",
         "C:\\Src\\moved.txt", false, nullptr, ERROR_SHARING_VIOLATION},
        {"a file beside one held open", none, none, "C:\\Src\\g.txt", "C:\\Src\\f.txt", true, "file", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        win32::TestSystem fresh;
        // Made on the host, so that the first look lists all of it.
        const fs::path drive = fresh.Host("C:\\"), src = drive / "Src";
        fs::create_directories(src / "Folder");
        fs::create_directories(drive / "Dst");
        std::ofstream(src / "f.txt") << "file";
        std::ofstream(src / "g.txt") << "gee";
        c.before(src);
        ASSERT_TRUE(CopyFile("C:\\Src\\f.txt", "C:\\Dst\\first.txt", FALSE));
        const HANDLE held = c.held ? CreateFile(c.held, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr)
                                   : INVALID_HANDLE_VALUE;
        ASSERT_EQ(held != INVALID_HANDLE_VALUE, c.held != nullptr);
        c.after(src);
        auto staged = win32::StageCopyFile(c.source, "C:\\Dst\\out.txt");
        EXPECT_EQ(staged != nullptr, c.staged);
        SetLastError(0);
        if (staged) {
            FillElsewhere(*staged);
            EXPECT_TRUE(staged->Publish());
        } else {
            EXPECT_EQ(CopyFile(c.source, "C:\\Dst\\out.txt", FALSE), c.content ? TRUE : FALSE);
            EXPECT_EQ(GetLastError(), c.error);
        }
        EXPECT_EQ(fresh.ReadFile("C:\\Dst\\out.txt"), c.content ? c.content : "");
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    }
}

// Threads that fill the copies handed to them, as a copy pipeline's workers do.
class Fillers {
public:
    explicit Fillers(int count) {
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
    }
    ~Fillers() {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }
    Fillers(const Fillers&) = delete;
    Fillers& operator=(const Fillers&) = delete;

    std::future<void> Hand(win32::StagedCopy& copy) {
        std::promise<void> filled;
        auto future = filled.get_future();
        {
            const std::lock_guard lock(mutex_);
            queue_.emplace_back(&copy, std::move(filled));
        }
        wake_.notify_one();
        return future;
    }

private:
    void Run() {
        for (;;) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closed_ || !queue_.empty(); });
            if (queue_.empty()) return;
            auto [copy, filled] = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            copy->Fill();
            filled.set_value();
        }
    }

    std::mutex mutex_;  // guards queue_ and closed_
    std::condition_variable wake_;
    std::deque<std::pair<win32::StagedCopy*, std::promise<void>>> queue_;
    bool closed_ = false;
    std::vector<std::thread> threads_;
};

// Several copies fill at once while this thread stages, copies, looks names up and
// publishes in order; every copy is whole and found.
TEST_F(StagedCopies, FillAtOnceOnThreadsWhileTheStagingThreadWorks) {
    constexpr int kCopies = 24;
    const auto content = [](int i) { return std::string(static_cast<std::size_t>(i) * 997 + 1, char('a' + i)); };
    for (int i = 0; i < kCopies; ++i) machine.WriteFile("C:\\Src\\file" + std::to_string(i) + ".bin", content(i));
    ASSERT_TRUE(CreateDirectory("C:\\Dst", nullptr));
    Names expected{".", ".."};
    {
        Fillers fillers(3);
        std::vector<std::unique_ptr<win32::StagedCopy>> copies;
        std::vector<std::future<void>> filled;
        for (int i = 0; i < kCopies; ++i) {
            const std::string source = "C:\\Src\\file" + std::to_string(i) + ".bin";
            copies.push_back(win32::StageCopyFile(source.c_str(), ("C:\\Dst\\staged" + std::to_string(i)).c_str()));
            ASSERT_TRUE(copies.back());
            filled.push_back(fillers.Hand(*copies.back()));
            ASSERT_TRUE(CopyFile(source.c_str(), ("C:\\Dst\\plain" + std::to_string(i)).c_str(), TRUE));
            expected.insert({"staged" + std::to_string(i), "plain" + std::to_string(i)});
        }
        for (int i = 0; i < kCopies; ++i) {
            SCOPED_TRACE(i);
            const std::string name = "C:\\Dst\\STAGED" + std::to_string(i);
            filled[static_cast<std::size_t>(i)].wait();
            auto& copy = *copies[static_cast<std::size_t>(i)];
            ASSERT_TRUE(copy.Publish());
            EXPECT_TRUE(copy.SameSize());
            WIN32_FILE_ATTRIBUTE_DATA data{};
            ASSERT_TRUE(GetFileAttributesEx(name.c_str(), GetFileExInfoStandard, &data));
            EXPECT_EQ(data.nFileSizeLow, content(i).size());
            EXPECT_EQ(machine.ReadFile(name), content(i));
        }
    }
    EXPECT_EQ(fenlo_test::List("C:\\Dst\\*"), expected);
}

}  // namespace
