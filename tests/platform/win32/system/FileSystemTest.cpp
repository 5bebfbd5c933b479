// Files and folders of the emulated machine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "SearchNames.h"
#include "win32/FileSystem.h"
#include "win32/FolderListing.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

namespace {

using fenlo_test::List;

// Passes no security attributes and no template file, and opens just what exists unless a
// disposition is given. The caller owns the handle and closes it. GetLastError still holds
// CreateFile's error right after a failure, which the tests rely on.
HANDLE Open(const char* path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) {
    return CreateFile(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

class FileSystem : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each test has its own TestSystem. Tests
    // reach the same files two ways: by Win32 calls on emulated paths, and by machine.Host, which
    // gives the host path behind an emulated one.
    win32::TestSystem machine;
};

TEST_F(FileSystem, CreatesWritesAndReadsThroughHandles) {
    // The path is reduced before anything is looked up: no Data folder was made, yet
    // `C:\Data\..\new.txt` names `C:\new.txt`, because `..` takes away the part before it.
    const HANDLE out = Open("C:\\Data\\..\\new.txt", GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(out, "hello", 5, &n, nullptr));
    // This handle shares nothing, so it has to be closed before the file is opened again below;
    // otherwise the later open would be refused for sharing.
    CloseHandle(out);
    EXPECT_EQ(machine.ReadFile("C:\\new.txt"), "hello");
    // CREATE_NEW refuses a name that exists in any case, so NEW.TXT collides with new.txt.
    EXPECT_EQ(Open("C:\\NEW.TXT", GENERIC_WRITE, 0, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    const HANDLE in = Open("c:\\new.TXT", GENERIC_READ, FILE_SHARE_READ);
    ASSERT_NE(in, INVALID_HANDLE_VALUE);
    char buffer[8] = {};
    // Asking for 8 bytes of a 5-byte file is a success with n = 5. The string is therefore built
    // from n and not from a terminator.
    ASSERT_TRUE(ReadFile(in, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(std::string(buffer, n), "hello");
    EXPECT_EQ(GetFileSize(in, nullptr), 5u);
    CloseHandle(in);
    // The error tells which part is missing: a missing folder gives ERROR_PATH_NOT_FOUND, while a
    // missing last name in an existing folder gives ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(Open("C:\\missing\\x.txt", GENERIC_READ, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(Open("C:\\x.txt", GENERIC_READ, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileSystem, AttributesAreKeptAndHonoured) {
    machine.WriteFile("C:\\App\\data.dat", "x");
    // A file whose attributes were never set reads as ARCHIVE and a folder as DIRECTORY. Setting
    // attributes replaces the whole set, so ARCHIVE is gone after the call below.
    EXPECT_EQ(GetFileAttributes("C:\\App\\data.dat"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributes("C:\\APP"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    ASSERT_TRUE(SetFileAttributes("c:\\app\\DATA.DAT", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetFileAttributes("C:\\App\\data.dat"),
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));

    // Each act returns true when the operation went through, so a refusal is false. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    struct Refusal {
        const char* what;
        bool (*act)();
    } refusals[] = {
        {"delete", [] { return DeleteFile("C:\\App\\data.dat") != FALSE; }},
        {"open for writing", [] { return Open("C:\\App\\data.dat", GENERIC_WRITE, 0) != INVALID_HANDLE_VALUE; }},
        {"copy over",
         [] {
             // The first copy has to succeed for the second to be tried: `&&` stops at the first
             // failure. The second is refused because its target, data.dat, is read-only. The
             // copy.dat left here is what the attribute check after the loop reads, so that check
             // depends on this case having run.
             return CopyFile("C:\\App\\data.dat", "C:\\App\\copy.dat", FALSE) &&
                    CopyFile("C:\\App\\copy.dat", "C:\\App\\data.dat", FALSE);
         }},
    };
    for (const auto& r : refusals) {
        EXPECT_FALSE(r.act()) << r.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << r.what;
    }
    // Copies carry the attributes along; moves keep them.
    EXPECT_EQ(GetFileAttributes("C:\\App\\copy.dat"),
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    // Read-only stops a delete, a write and a copy over the file, but not a move. The move also
    // adds no ARCHIVE bit, unlike the copy above.
    ASSERT_TRUE(MoveFile("C:\\App\\data.dat", "C:\\App\\moved.dat"));
    EXPECT_EQ(GetFileAttributes("C:\\App\\moved.dat"),
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    // NORMAL clears the stored bits and reads back as NORMAL, not as the ARCHIVE of a file never
    // set. With READONLY gone the delete below goes through.
    ASSERT_TRUE(SetFileAttributes("C:\\App\\moved.dat", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes("C:\\App\\moved.dat"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile("C:\\App\\moved.dat"));
}

// An entry's data without a search is what a search for its name finds.
TEST_F(FileSystem, AnEntrysDataIsWhatASearchFinds) {
    machine.WriteFile("C:\\App\\data.dat", "12345");
    ASSERT_TRUE(SetFileAttributes("C:\\App\\data.dat", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    // One path is a file and the other a folder, both spelled in another case than they were made
    // in.
    for (const char* path : {"c:\\APP\\Data.dat", "C:\\app"}) {
        SCOPED_TRACE(path);
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(GetFileAttributesEx(path, GetFileExInfoStandard, &data));
        WIN32_FIND_DATA found{};
        // A pattern without wildcards finds the one entry of that name. FindFirstFile has filled
        // the data by the time it returns, so the handle can be closed before the comparison.
        const HANDLE find = FindFirstFile(path, &found);
        ASSERT_NE(find, INVALID_HANDLE_VALUE);
        FindClose(find);
        EXPECT_EQ(data.dwFileAttributes, found.dwFileAttributes);
        EXPECT_EQ(data.nFileSizeLow, found.nFileSizeLow);
        EXPECT_EQ(data.nFileSizeHigh, found.nFileSizeHigh);
        EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, found.ftLastWriteTime.dwLowDateTime);
        EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, found.ftLastWriteTime.dwHighDateTime);
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesEx("C:\\App\\data.dat", GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 5u);

    // The level is a plain int so that the last case can hold 1, a value other than
    // GetFileExInfoStandard; it is cast at the call. The wildcard case shows that a pattern is an
    // invalid name here, though a search would accept it.
    struct Refusal {
        const char* path;
        int level;
        DWORD error;
    } refusals[] = {
        {"C:\\App\\missing.dat", GetFileExInfoStandard, ERROR_FILE_NOT_FOUND},
        {"C:\\Missing\\data.dat", GetFileExInfoStandard, ERROR_PATH_NOT_FOUND},
        {"C:\\App\\*.dat", GetFileExInfoStandard, ERROR_INVALID_NAME},
        {"C:\\App\\data.dat", 1, ERROR_INVALID_PARAMETER},
    };
    for (const auto& r : refusals) {
        EXPECT_FALSE(GetFileAttributesEx(r.path, static_cast<GET_FILEEX_INFO_LEVELS>(r.level), &data)) << r.path;
        EXPECT_EQ(GetLastError(), r.error) << r.path;
    }
}

TEST_F(FileSystem, ListingsMatchWildcardsAndShowHiddenAndSystemFiles) {
    // Writing `sub\x.txt` also makes the folder sub. The listings below show sub but not x.txt,
    // since a search stays in its own folder.
    for (const char* name : {"C:\\D\\a.txt", "C:\\D\\B.TXT", "C:\\D\\c.dat", "C:\\D\\noext", "C:\\D\\sub\\x.txt"})
        machine.WriteFile(name, "x");
    SetFileAttributes("C:\\D\\a.txt", FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributes("C:\\D\\c.dat", FILE_ATTRIBUTE_SYSTEM);
    using Names = std::set<std::string>;
    // Names come back as they were stored, whatever the case of the pattern: b.txt finds B.TXT.
    // `*.*` also matches names without a dot, such as noext. The entries `.` and `..` appear for a
    // folder below the root, but not in the root itself.
    struct Case {
        const char* pattern;
        Names names;
    } cases[] = {
        {"C:\\D\\*", {".", "..", "a.txt", "B.TXT", "c.dat", "noext", "sub"}},
        {"C:\\D\\*.*", {".", "..", "a.txt", "B.TXT", "c.dat", "noext", "sub"}},
        {"c:\\d\\*.TXT", {"a.txt", "B.TXT"}},
        {"C:\\D\\?.dat", {"c.dat"}},
        {"C:\\D\\b.txt", {"B.TXT"}},
        {"C:\\*", {"D", "Program Files", "Program Files (x86)", "ProgramData", "Users", "Windows"}},
        {"C:\\D\\*.exe", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(List(c.pattern), c.names) << c.pattern;
    EXPECT_EQ(FindFirstFile("C:\\nowhere\\*", nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(FileSystem, FileInUseRefusesWhatItsSharingForbids) {
    machine.WriteFile("C:\\App\\lib.dll", "x");
    // This handle lets others read and nothing more. A second reader that also shares reading gets
    // in, while a writer, a delete and a move are refused until the handle is closed.
    const HANDLE held = Open("C:\\App\\lib.dll", GENERIC_READ, FILE_SHARE_READ);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The second open names the file in another case and must still meet the first one's sharing,
    // so files in use are matched without regard to case.
    HANDLE reader = Open("C:\\APP\\LIB.DLL", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE) << "readers share";
    CloseHandle(reader);
    EXPECT_EQ(Open("C:\\App\\lib.dll", GENERIC_WRITE, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(DeleteFile("C:\\App\\lib.dll"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(MoveFile("C:\\App\\lib.dll", "C:\\App\\old.dll"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(held);
    // The same delete that failed above now succeeds, which ties the refusal to the open handle
    // and not to the file.
    EXPECT_TRUE(DeleteFile("C:\\App\\lib.dll"));

    // A file another program holds.
    machine.WriteFile("C:\\App\\busy.exe", "x");
    // An entry in filesInUse acts like a handle held elsewhere, and its path matches in any case.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse.insert("c:\\app\\BUSY.exe"); });
    EXPECT_FALSE(CopyFile("C:\\App\\lib2.dll", "C:\\App\\busy.exe", FALSE));
    EXPECT_FALSE(DeleteFile("C:\\App\\busy.exe"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(CopyFile("C:\\App\\busy.exe", "C:\\App\\copy.exe", FALSE)) << "it may still be read";
    // A share mode of 0 demands that nobody else has the file open, so even a read is refused
    // here, while the copy above, which reads it as its source, goes through.
    EXPECT_EQ(CreateFile("C:\\App\\busy.exe", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE)
        << "but not alone";
}

TEST_F(FileSystem, UnwritableFolderRefusesChanges) {
    machine.WriteFile("C:\\Locked\\in.txt", "x");
    // The restriction covers the folder's entries: creating, deleting, copying in and moving out
    // would each add or remove one. The file in.txt has no read-only bit, so the refusals below
    // come from the folder.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders.insert("C:\\Locked"); });
    struct Case {
        const char* what;
        bool (*act)();
    } cases[] = {
        {"create a file",
         [] { return Open("C:\\Locked\\new.txt", GENERIC_WRITE, 0, CREATE_NEW) != INVALID_HANDLE_VALUE; }},
        {"make a folder", [] { return CreateDirectory("C:\\Locked\\Sub", nullptr) != FALSE; }},
        {"delete", [] { return DeleteFile("C:\\Locked\\in.txt") != FALSE; }},
        {"copy into", [] { return CopyFile("C:\\Locked\\in.txt", "C:\\Locked\\2.txt", FALSE) != FALSE; }},
        {"move out", [] { return MoveFile("C:\\Locked\\in.txt", "C:\\out.txt") != FALSE; }},
    };
    for (const auto& c : cases) {
        // The act runs first and its error is read straight after, before another Win32 call can
        // replace it.
        EXPECT_FALSE(c.act()) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.what;
    }
    EXPECT_NE(Open("C:\\Locked\\in.txt", GENERIC_READ, FILE_SHARE_READ), INVALID_HANDLE_VALUE)
        << "reading stays allowed";
    // Copying out only reads from Locked; the new entry goes into the root, which is writable.
    EXPECT_TRUE(CopyFile("C:\\Locked\\in.txt", "C:\\copy.txt", TRUE));
}

TEST_F(FileSystem, CopyMoveAndFolders) {
    machine.WriteFile("C:\\Src\\f.txt", "one");
    machine.WriteFile("C:\\Dst\\f.txt", "two");
    // TRUE asks the copy to fail when the target exists, and F.TXT counts as f.txt. A copy reports
    // ERROR_FILE_EXISTS for this, but the move below reports ERROR_ALREADY_EXISTS, so callers
    // can't test for one code.
    EXPECT_FALSE(CopyFile("C:\\Src\\f.txt", "C:\\Dst\\F.TXT", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_FALSE(MoveFileEx("C:\\Src\\f.txt", "C:\\Dst\\f.txt", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // With the replace flag the target takes the source's content, and the source name is gone
    // afterwards.
    ASSERT_TRUE(MoveFileEx("C:\\Src\\f.txt", "C:\\Dst\\f.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(machine.ReadFile("C:\\Dst\\f.txt"), "one");
    EXPECT_EQ(GetFileAttributes("C:\\Src\\f.txt"), INVALID_FILE_ATTRIBUTES);

    // CreateDirectory makes one level at a time: with A missing, making `A\B` fails on the path.
    // Once A exists, making it again as a fails because the names differ only in case.
    EXPECT_FALSE(CreateDirectory("C:\\A\\B", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    ASSERT_TRUE(CreateDirectory("C:\\A", nullptr));
    EXPECT_FALSE(CreateDirectory("c:\\a", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // A folder has to be empty to be removed, so f.txt is deleted before the second try.
    EXPECT_FALSE(RemoveDirectory("C:\\Dst"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(DeleteFile("C:\\Dst\\f.txt"));
    EXPECT_TRUE(RemoveDirectory("C:\\DST"));
    ASSERT_TRUE(MoveFile("C:\\A", "C:\\Renamed"));
    // The `*` can match nothing, so `Renamed*` finds Renamed itself. The result also shows that
    // moving a folder renames it.
    EXPECT_EQ(List("C:\\Renamed*"), (std::set<std::string>{"Renamed"}));
}

TEST_F(FileSystem, TempNamesAndDisks) {
    char temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPath(MAX_PATH, temp), 0u);
    EXPECT_EQ(std::string(temp), "C:\\Users\\User\\AppData\\Local\\Temp\\");
    char name[MAX_PATH] = {};
    // Just the first three characters of the prefix are used: qormxyz gives a name starting with
    // qor. The 0 asks for a number to be chosen, and in that case the file is created too, which
    // the attribute check below confirms.
    ASSERT_NE(GetTempFileName(temp, "qormxyz", 0, name), 0u);
    EXPECT_EQ(std::string(name).rfind("C:\\Users\\User\\AppData\\Local\\Temp\\qor", 0), 0u);
    EXPECT_NE(GetFileAttributes(name), INVALID_FILE_ATTRIBUTES) << "made empty";

    // The drive has 1000 bytes in total and 400 free. The query below names a folder, and gets the
    // figures of the drive it lies on.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.drives['C'] = win32::Drive{DRIVE_FIXED, 1000, 400}; });
    ULARGE_INTEGER free{}, total{}, totalFree{};
    ASSERT_TRUE(GetDiskFreeSpaceEx("C:\\Windows", &free, &total, &totalFree));
    EXPECT_EQ(total.QuadPart, 1000u);
    EXPECT_EQ(free.QuadPart, 400u);
    EXPECT_EQ(GetDriveType("C:\\"), static_cast<UINT>(DRIVE_FIXED));
    // A letter with no entry among the profile's drives has no root folder.
    EXPECT_EQ(GetDriveType("D:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
    // An entry in failingCalls makes the named call fail with the given error, though the drive's
    // figures are still in the profile.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["GetDiskFreeSpaceEx"] = ERROR_NOT_READY; });
    EXPECT_FALSE(GetDiskFreeSpaceEx("C:\\", &free, &total, &totalFree));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_READY));
}
}  // namespace

namespace {

// Names are found whatever their case, also among thousands kept in a listing, and
// also when another program (here: the host itself) added them after the listing.
TEST_F(FileSystem, NamesAreFoundInAnyCaseInLargeFolders) {
    ASSERT_TRUE(CreateDirectory("C:\\Many", nullptr));
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "C:\\Many\\File" + std::to_string(i) + ".TXT";
        const HANDLE file = Open(name.c_str(), GENERIC_WRITE, 0, CREATE_NEW);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
        CloseHandle(file);
        // Each file is looked up in another case right after it is made, so a listing kept since
        // the previous round has to take in one new name every time, up to 2000 of them.
        ASSERT_NE(GetFileAttributes(("C:\\many\\file" + std::to_string(i) + ".txt").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    ASSERT_TRUE(CopyFile("C:\\Many\\File1.TXT", "C:\\Many\\Copy.Dat", TRUE));
    // List returns the stored spelling, so this checks both that the lower-case name is found and
    // that Copy.Dat kept its case.
    EXPECT_EQ(List("c:\\many\\copy.dat"), std::set<std::string>{"Copy.Dat"});
    machine.WriteFile("C:\\Many\\Outside.Bin", "x");  // straight on the host
    EXPECT_EQ(List("C:\\MANY\\OUTSIDE.BIN"), std::set<std::string>{"Outside.Bin"});
    EXPECT_EQ(List("C:\\Many\\missing.txt"), std::set<std::string>{});
}

// Another program's changes come faster than the layer looks: more between two looks
// than the layer's change signal holds. Every one is seen, and so is one after them.
TEST_F(FileSystem, ABurstOfOutsideChangesIsSeenWhole) {
    machine.WriteFile("C:\\Burst\\first.txt", "x");
    ASSERT_NE(GetFileAttributes("C:\\Burst\\first.txt"), INVALID_FILE_ATTRIBUTES);  // kept from here on
    // Straight on the host, with no look of the layer in between.
    const std::string folder = machine.Host("C:\\Burst");
    constexpr int kFiles = 1000;
    // Each stream is a temporary, closed at the end of its statement, so every file is complete
    // before the next one is made.
    for (int i = 0; i < kFiles; ++i) std::ofstream(folder + "/f" + std::to_string(i) + ".txt") << "x";
    // The first of these lookups meets the whole burst at once. The upper-case names are not
    // spelled as on the host, so on a case-sensitive file system opening the path as given would
    // not find them.
    for (int i = 0; i < kFiles; ++i)
        ASSERT_NE(GetFileAttributes(("C:\\BURST\\F" + std::to_string(i) + ".TXT").c_str()), INVALID_FILE_ATTRIBUTES)
            << i;
    // One more change after the burst shows that changes are still noticed once the signal has
    // overflowed.
    machine.WriteFile("C:\\Burst\\last.txt", "x");
    EXPECT_EQ(List("c:\\burst\\LAST.TXT"), std::set<std::string>{"last.txt"});
}

// Attribute changes of many files of one folder, kept and read back, and surviving a
// rewrite of the folder's store.
TEST_F(FileSystem, AttributesOfManyFilesInOneFolder) {
    ASSERT_TRUE(CreateDirectory("C:\\Attr", nullptr));
    for (int i = 0; i < 300; ++i) {
        const std::string name = "C:\\Attr\\f" + std::to_string(i);
        machine.WriteFile(name, "x");
        ASSERT_TRUE(SetFileAttributes(name.c_str(), FILE_ATTRIBUTE_HIDDEN));
        // The later setting wins and replaces the earlier one whole: f3 goes from HIDDEN to
        // READONLY and f4 from HIDDEN to NORMAL. That makes 600 settings for 300 files in one
        // folder.
        ASSERT_TRUE(SetFileAttributes(name.c_str(), i % 2 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
    }
    for (int i = 0; i < 300; ++i) {
        const std::string name = "C:\\Attr\\f" + std::to_string(i);
        EXPECT_EQ(GetFileAttributes(name.c_str()),
                  static_cast<DWORD>(i % 2 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL))
            << name;
    }
    // f0 can be deleted because even numbers ended as NORMAL; a read-only file would refuse. After
    // this delete and the change to f1, the untouched f3 must still have its stored bits.
    ASSERT_TRUE(DeleteFile("C:\\Attr\\f0"));
    ASSERT_TRUE(SetFileAttributes("C:\\Attr\\f1", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes("C:\\Attr\\f1"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes("C:\\Attr\\f3"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

// Another process appends to a folder's attribute store while this one reads it: the read
// may end inside that line, where a page of the file ends. The line counts once whole.
TEST_F(FileSystem, AnAttributeLineAnotherProcessIsAppendingCountsOnceWhole) {
    machine.WriteFile("C:\\Attr\\a.txt", "x");
    machine.WriteFile("C:\\Attr\\b.txt", "x");
    ASSERT_TRUE(SetFileAttributes("C:\\Attr\\a.txt", FILE_ATTRIBUTE_HIDDEN));
    // A folder's attributes lie in a host file inside that folder. A line holds the name, a tab
    // and the value in hexadecimal, as the 100 below reads back as FILE_ATTRIBUTE_TEMPORARY,
    // 0x100.
    const std::string store = machine.Host("C:\\Attr") + "/:attributes";
    // After the second part the store ends in b.txt, a tab and 1. Taken as a line, that would make
    // the file read-only (0x1) instead of temporary (0x100). So a line without its newline must
    // not count, and b.txt stays at ARCHIVE until the third part.
    for (const char* part : {"b.txt\t", "1", "00\n"}) {
        std::ofstream(store, std::ios::app) << part;
        const bool whole = std::string(part).ends_with('\n');
        SCOPED_TRACE(whole ? "whole" : "cut");
        EXPECT_EQ(GetFileAttributes("C:\\Attr\\b.txt"),
                  static_cast<DWORD>(whole ? FILE_ATTRIBUTE_TEMPORARY : FILE_ATTRIBUTE_ARCHIVE));
        // The complete line of a.txt stands before the cut one and has to count throughout.
        EXPECT_EQ(GetFileAttributes("C:\\Attr\\a.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    }
}

// Every kind of path finds what is there, whichever of its parts are given in another
// case or are missing, and tells a missing file from a missing folder.
TEST_F(FileSystem, LookupsOfPresentAndMissingPartsInAnyCase) {
    machine.WriteFile("C:\\Data\\Sub\\File.Txt", "x");
    // The first four cases find an entry under its stored spelling, so `C:\data` reports Data. A
    // file used as a folder, as in `File.Txt\x.txt`, counts as a missing folder and not as a
    // missing file.
    const struct {
        const char* path;
        const char* found;  // the name FindFirstFile reports; null: none
        DWORD error;        // of GetFileAttributes when nothing is found
    } cases[] = {
        {"C:\\Data\\Sub\\File.Txt", "File.Txt", 0},
        {"C:\\Data\\Sub\\FILE.TXT", "File.Txt", 0},
        {"c:\\DATA\\sub\\File.Txt", "File.Txt", 0},
        {"C:\\data", "Data", 0},
        {"C:\\Data\\Sub\\New.txt", nullptr, ERROR_FILE_NOT_FOUND},
        {"C:\\data\\SUB\\New.txt", nullptr, ERROR_FILE_NOT_FOUND},
        {"C:\\Top.txt", nullptr, ERROR_FILE_NOT_FOUND},
        {"C:\\Data\\Gone\\x.txt", nullptr, ERROR_PATH_NOT_FOUND},
        {"C:\\DATA\\Gone\\Deeper\\x.txt", nullptr, ERROR_PATH_NOT_FOUND},
        {"C:\\Data\\Sub\\File.Txt\\x.txt", nullptr, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(List(c.path), c.found ? std::set<std::string>{c.found} : std::set<std::string>{});
        // List may just have failed and left an error behind; clearing it makes sure that the
        // error checked below comes from GetFileAttributes.
        SetLastError(0);
        const DWORD attributes = GetFileAttributes(c.path);
        if (c.found) {
            EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        } else {
            EXPECT_EQ(attributes, INVALID_FILE_ATTRIBUTES);
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
}

// A copy takes the bytes and the last write time, whatever the case of the names given.
TEST_F(FileSystem, CopyKeepsBytesAndLastWriteTime) {
    machine.WriteFile("C:\\Src\\Big.bin", std::string(300000, 'b'));
    // Moving the source's time back 400 days makes it differ clearly from the moment of the copy.
    // A copy that simply got the current time would fail the comparison below.
    std::filesystem::last_write_time(
        machine.Host("C:\\Src\\Big.bin"),
        std::filesystem::last_write_time(machine.Host("C:\\Src\\Big.bin")) - std::chrono::hours(24 * 400));
    ASSERT_TRUE(CreateDirectory("C:\\Dst", nullptr));
    ASSERT_TRUE(CopyFile("c:\\src\\BIG.BIN", "C:\\DST\\Copy.bin", TRUE));
    EXPECT_EQ(machine.ReadFile("C:\\Dst\\Copy.bin"), std::string(300000, 'b'));
    WIN32_FIND_DATA source{}, copy{};
    // The search data stays in the local structures, so each handle is closed at once.
    FindClose(FindFirstFile("C:\\Src\\Big.bin", &source));
    FindClose(FindFirstFile("C:\\Dst\\Copy.bin", &copy));
    EXPECT_EQ(copy.ftLastWriteTime.dwLowDateTime, source.ftLastWriteTime.dwLowDateTime);
    EXPECT_EQ(copy.ftLastWriteTime.dwHighDateTime, source.ftLastWriteTime.dwHighDateTime);
    EXPECT_EQ(copy.nFileSizeLow, 300000u);
    // The target is the one file in the folder: the copy leaves no working file beside it.
    EXPECT_EQ(List("C:\\Dst\\*"), (std::set<std::string>{".", "..", "Copy.bin"}));
}

TEST_F(FileSystem, ACopyIsTheOldTargetOrTheWholeNewFile) {
    machine.WriteFile("C:\\new.bin", std::string(10000, 'n'));
    machine.WriteFile("C:\\old.bin", "old");
    // Makes the copy fail while it transfers the data. An existing target must then keep its old
    // bytes, and a target that did not exist must not appear.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["CopyFileData"] = 112; });
    EXPECT_FALSE(CopyFile("C:\\new.bin", "C:\\old.bin", FALSE));
    EXPECT_FALSE(CopyFile("C:\\new.bin", "C:\\none.bin", FALSE));
    EXPECT_EQ(machine.ReadFile("C:\\old.bin"), "old");
    EXPECT_EQ(List("C:\\*.*").count("none.bin"), 0u);
    // With the failure removed, the same copy replaces the old target with all 10000 bytes.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls.clear(); });
    EXPECT_TRUE(CopyFile("C:\\new.bin", "C:\\old.bin", FALSE));
    EXPECT_EQ(machine.ReadFile("C:\\old.bin"), std::string(10000, 'n'));
}

// A file on a damaged medium opens, but its data cannot be read: not by ReadFile, not by
// a copy, which leaves no target; its neighbours read as ever.
TEST_F(FileSystem, AnUnreadableFileFailsReadsAndCopiesWithACrcError) {
    machine.WriteFile("C:\\Cd\\bad.bin", "bad");
    machine.WriteFile("C:\\Cd\\good.bin", "good");
    // The assignment replaces the whole set, and its path matches in any case. Just the data is
    // affected: the open below succeeds and the first ReadFile fails.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unreadableFiles = {"c:\\cd\\BAD.bin"}; });
    const HANDLE bad = CreateFile("C:\\Cd\\bad.bin", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(bad, INVALID_HANDLE_VALUE);
    char buffer[8] = {};
    DWORD read = 0;
    EXPECT_FALSE(ReadFile(bad, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CRC));
    CloseHandle(bad);
    EXPECT_FALSE(CopyFile("C:\\Cd\\bad.bin", "C:\\Cd\\copy.bin", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CRC));
    EXPECT_EQ(List("C:\\Cd\\*.*").count("copy.bin"), 0u);
    EXPECT_TRUE(CopyFile("C:\\Cd\\good.bin", "C:\\Cd\\copy.bin", FALSE));
    EXPECT_EQ(machine.ReadFile("C:\\Cd\\copy.bin"), "good");
}

// A copy gets its source's permissions whatever the process's creation mask takes away,
// to a new name and over an old file alike.
TEST_F(FileSystem, CopyKeepsPermissions) {
    // A usual mask of 022 would cut 0666 to 0644 and 0777 to 0755, so these modes show whether the
    // copy sets its permissions explicitly. With 0444 the target ends without a write bit, though
    // the copy had to write its bytes.
    for (const mode_t mode : {0444, 0600, 0644, 0666, 0755, 0777}) {
        SCOPED_TRACE(mode);
        machine.WriteFile("C:\\Modes\\source.bin", "bytes");
        ASSERT_EQ(chmod(machine.Host("C:\\Modes\\source.bin").c_str(), mode), 0);
        for (const char* target : {"C:\\Modes\\NEW.bin", "C:\\Modes\\old.bin"}) {
            SCOPED_TRACE(target);
            // Written anew in both passes, because the pass that copies over old.bin deletes it at
            // the end. That also leaves source.bin alone in the folder after the last round.
            machine.WriteFile("C:\\Modes\\old.bin", "old");
            ASSERT_TRUE(CopyFile("C:\\Modes\\source.bin", target, FALSE));
            struct stat copied {};
            ASSERT_EQ(stat(machine.Host(target).c_str(), &copied), 0);
            // The mask drops the file type bits from st_mode and keeps the permission and special
            // bits.
            EXPECT_EQ(copied.st_mode & 07777, mode);
            EXPECT_EQ(machine.ReadFile(target), "bytes");
            ASSERT_EQ(chmod(machine.Host(target).c_str(), 0644), 0);
            ASSERT_TRUE(DeleteFile(target));
        }
        // After the 0444 round the owner has no write permission, so the mode is put back before
        // the next round writes source.bin again.
        ASSERT_EQ(chmod(machine.Host("C:\\Modes\\source.bin").c_str(), 0644), 0);
    }
    EXPECT_EQ(List("C:\\Modes\\*"), (std::set<std::string>{".", "..", "source.bin"})) << "nothing left beside";
}

// A search limited to folders finds the folders a full search finds, links to folders
// among them, and nothing else.
TEST_F(FileSystem, SearchLimitedToFolders) {
    machine.WriteFile("C:\\Mixed\\file.txt", "x");
    machine.WriteFile("C:\\Mixed\\Sub\\inner.txt", "x");
    machine.WriteFile("C:\\Mixed\\Other.dir\\inner.txt", "x");
    // Linked leads to a folder and counts as one; link.txt leads to a file and must stay out of
    // the results.
    std::filesystem::create_directory_symlink(machine.Host("C:\\Mixed\\Sub"), machine.Host("C:\\Mixed\\Linked"));
    std::filesystem::create_symlink(machine.Host("C:\\Mixed\\file.txt"), machine.Host("C:\\Mixed\\link.txt"));
    // A failed search gives an empty set, so a pattern that matches no folder and a pattern in a
    // missing folder look the same to the cases below. The handle is closed here on the path where
    // the search succeeded.
    const auto folders = [](const char* pattern) {
        std::set<std::string> names;
        WIN32_FIND_DATA data{};
        const HANDLE find =
            FindFirstFileEx(pattern, FindExInfoBasic, &data, FindExSearchLimitToDirectories, nullptr, 0);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) << data.cFileName;
            names.insert(data.cFileName);
        } while (FindNextFile(find, &data));
        FindClose(find);
        return names;
    };
    // A name has to match the pattern and be a folder as well: `*.txt` matches just a file and a
    // link to one, and FILE.TXT names a file, so both find nothing.
    const struct {
        const char* pattern;
        std::set<std::string> found;
    } cases[] = {
        {"C:\\Mixed\\*", {".", "..", "Sub", "Other.dir", "Linked"}},
        {"C:\\Mixed\\*.*", {".", "..", "Sub", "Other.dir", "Linked"}},
        {"C:\\mixed\\*.txt", {}},
        {"C:\\Mixed\\sub", {"Sub"}},
        {"C:\\Mixed\\FILE.TXT", {}},
        {"C:\\Mixed\\Missing\\*", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(folders(c.pattern), c.found);
    }
    WIN32_FIND_DATA data{};
    // A search limited to devices is refused as an invalid parameter; it does not fall back to a
    // full search.
    EXPECT_EQ(FindFirstFileEx("C:\\Mixed\\*", FindExInfoBasic, &data, FindExSearchLimitToDevices, nullptr, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// A folder the layer keeps open is known to be a folder without a look at it; its bits
// still come from what was stored, and one replaced behind the layer's back is what
// it is now. A walk for folders, which keeps none, shows their stored bits too.
TEST_F(FileSystem, KeptFoldersShowTheirStoredBitsAndWhatTheyAreNow) {
    machine.WriteFile("C:\\Kept\\Sub\\File.Txt", "x");
    ASSERT_TRUE(SetFileAttributes("C:\\Kept\\Sub", FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(List("C:\\Kept\\Sub\\*"), (std::set<std::string>{".", "..", "File.Txt"}));
    // The result joins the DIRECTORY bit, which comes from what the entry is, with the HIDDEN bit
    // stored for it.
    EXPECT_EQ(GetFileAttributes("C:\\KEPT\\sub"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
    WIN32_FIND_DATA data{};
    const HANDLE find =
        FindFirstFileEx("C:\\Kept\\*", FindExInfoBasic, &data, FindExSearchLimitToDirectories, nullptr, 0);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    std::map<std::string, DWORD> found;
    // FindFirstFileEx has already delivered the first entry, so the body runs before FindNextFile
    // is asked for another.
    do found[data.cFileName] = data.dwFileAttributes;
    while (FindNextFile(find, &data));
    FindClose(find);
    EXPECT_EQ(found["Sub"], static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
    // The folder becomes a file of the same name on the host, with no Win32 call involved. The
    // next lookup must drop the DIRECTORY bit, and RemoveDirectory must report that the name is no
    // folder, not that it is missing.
    std::filesystem::remove_all(machine.Host("C:\\Kept\\Sub"));
    std::ofstream(machine.Host("C:\\Kept\\Sub")) << "now a file";
    EXPECT_EQ(GetFileAttributes("C:\\Kept\\Sub") & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_FALSE(RemoveDirectory("C:\\Kept\\Sub"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

// A folder its kept folder's listing shows, or one a change showed being made, is known
// to be a folder without a look at it until a change on the host says otherwise.
TEST_F(FileSystem, FoldersTheirListingShowsAreWhatTheyAreNow) {
    namespace fs = std::filesystem;
    using Change = void (*)(const fs::path& folder);  // on the host
    const struct {
        const char* what;
        Change change;
        bool folder;  // then
    } changes[] = {
        {"none", [](const fs::path&) {}, true},
        {"replaced by a file",
         [](const fs::path& folder) {
             fs::remove_all(folder);
             std::ofstream(folder) << "file";
         },
         false},
        {"replaced by a link to a file",
         [](const fs::path& folder) {
             fs::remove_all(folder);
             fs::create_symlink(folder.parent_path() / "f.txt", folder);
         },
         false},
        {"replaced by a link to a folder",
         [](const fs::path& folder) {
             fs::remove_all(folder);
             fs::create_directory_symlink(folder.parent_path() / "Other", folder);
         },
         true},
    };
    // Listed exists on the host before the first lookup, so the folder's listing shows it. Made is
    // created after that lookup, so the layer learns of it through a change. Both go through the
    // same four changes.
    for (const char* name : {"C:\\Src\\Listed", "C:\\Src\\Made"})
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            // Each change spoils the folder, so every round builds its own system. The calls below
            // act on it and not on the fixture's machine, as they find the files made through
            // fresh.Host.
            win32::TestSystem fresh;
            const fs::path src = fs::path(fresh.Host("C:\\")) / "Src";
            fs::create_directories(src / "Listed");
            fs::create_directories(src / "Other");
            std::ofstream(src / "f.txt") << "file";
            // The order matters: the host folders are set up first, this lookup makes the layer
            // see Src, and Made follows after it. The lookup of the name itself then gives an
            // answer that the change makes outdated.
            ASSERT_EQ(GetFileAttributes("C:\\Src\\f.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
            ASSERT_TRUE(CreateDirectory("C:\\Src\\Made", nullptr));
            ASSERT_EQ(GetFileAttributes(name), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
            c.change(fresh.Host(name));
            EXPECT_EQ((GetFileAttributes(name) & FILE_ATTRIBUTE_DIRECTORY) != 0, c.folder);
            SetLastError(0);
            // The copy shows what the layer takes the name for: a folder is refused as a source
            // with ERROR_ACCESS_DENIED, while a file or a link to one is copied and leaves the
            // cleared error at 0.
            EXPECT_EQ(CopyFile(name, "C:\\Out.txt", FALSE), c.folder ? FALSE : TRUE);
            EXPECT_EQ(GetLastError(), c.folder ? static_cast<DWORD>(ERROR_ACCESS_DENIED) : 0u);
            // A folder that holds nothing lists nothing; no folder cannot be listed.
            SetLastError(0);
            // The list is empty in both outcomes, so the last error has to tell an empty folder
            // from a name that is no folder. The empty result also means that `.` and `..` are not
            // among the entries ListFolder returns here.
            EXPECT_TRUE(win32::ListFolder((std::string(name) + "\\*").c_str(), FindExSearchNameMatch).empty());
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.folder ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND));
        }
}

// A change made on another thread, which tells of it through memory alone (no call
// of this thread enters the kernel in between), is seen by the next lookup here.
TEST_F(FileSystem, ChangesOfAnotherThreadAreSeenWithoutACallInBetween) {
    machine.WriteFile("C:\\Watched\\Old.txt", "x");
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const std::string name = "New" + std::to_string(round) + ".txt";
        // Looking for the name before it exists gives the layer a "missing" answer, which must not
        // be repeated after the other thread has made the file.
        ASSERT_EQ(GetFileAttributes(("C:\\Watched\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
        std::atomic<bool> made{false};
        std::thread maker([&] {
            std::ofstream(machine.Host("C:\\Watched") + "/" + name) << "new";
            // The stream above is a temporary and has closed the file by now. The release store
            // pairs with the acquire load below, so once the loop sees true, the file is there and
            // complete.
            made.store(true, std::memory_order_release);
        });
        // Spins instead of joining first, because a join may enter the kernel, and that is just
        // what must not happen between the change and the lookup.
        while (!made.load(std::memory_order_acquire)) {
        }
        // An EXPECT, not an ASSERT: returning early with the thread still joinable would end the
        // process when its object is destroyed.
        EXPECT_NE(GetFileAttributes(("C:\\WATCHED\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
        maker.join();
    }
}

// Changes made behind the layer's back (by another process; here straight on the host)
// after a lookup in the same folders: what the next lookup or search finds is the
// folder as it is now, also when the change left the folder's modification time as it
// was (the file system's clock ticks coarsely) and when a folder above was renamed or
// replaced.
TEST_F(FileSystem, LookupsSeeChangesMadeByOthersSinceTheLastLookup) {
    namespace fs = std::filesystem;
    // The folder's time as it was, as if the change fell in the same tick.
    const auto sameTick = [](const fs::path& folder, const std::function<void()>& change) {
        struct stat before {};
        ASSERT_EQ(stat(folder.c_str(), &before), 0);
        change();
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    };
    // Each case changes the host after a first lookup and then states what one copy and two
    // searches of `C:\Kept\Sub` must give. An empty content is a successful copy of an empty file;
    // null means that the copy fails with the given error.
    const struct {
        const char* what;
        std::function<void(const fs::path& kept)> change;  // kept: C:\Kept on the host
        const char* source;                                // then copied to C:\Out.txt
        const char* content;                               // the copy's; null: the copy fails
        DWORD error;                                       // of the copy when it fails
        std::set<std::string> listed;                      // then by C:\Kept\Sub\*
        std::set<std::string> folders;                     // then by that search for folders only
    } cases[] = {
        {"a new file in the same tick, named in another case",
         [&](const fs::path& kept) {
             sameTick(kept / "Sub", [&] { std::ofstream(kept / "Sub" / "New.Txt") << "new"; });
         },
         "C:\\kept\\SUB\\NEW.TXT",
         "new",
         0,
         {".", "..", "File.Txt", "New.Txt"},
         {".", ".."}},
        {"the file removed in the same tick",
         [&](const fs::path& kept) { sameTick(kept / "Sub", [&] { fs::remove(kept / "Sub" / "File.Txt"); }); },
         "C:\\kept\\sub\\FILE.TXT",
         nullptr,
         ERROR_FILE_NOT_FOUND,
         {".", ".."},
         {".", ".."}},
        {"the file removed in the same tick, after more folders were looked up than the layer keeps",
         [&](const fs::path& kept) {
             for (int i = 0; i < 600; ++i) {
                 fs::create_directories(kept / ("Many" + std::to_string(i)));
                 EXPECT_EQ(GetFileAttributes(("C:\\KEPT\\many" + std::to_string(i)).c_str()),
                           static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
             }
             // Looks into Sub again after the 600 other folders, so that the layer has a fresh
             // answer for it, whatever it dropped before. The removal then comes after that
             // lookup.
             EXPECT_EQ(GetFileAttributes("C:\\Kept\\Sub\\missing.txt"), INVALID_FILE_ATTRIBUTES);
             sameTick(kept / "Sub", [&] { fs::remove(kept / "Sub" / "File.Txt"); });
         },
         "C:\\kept\\sub\\FILE.TXT",
         nullptr,
         ERROR_FILE_NOT_FOUND,
         {".", ".."},
         {".", ".."}},
        {"a folder above renamed, after more folders were kept below its child than the layer keeps",
         [&](const fs::path& kept) {
             for (int i = 0; i < 600; ++i) {
                 const fs::path inner = kept / "Sub" / ("In" + std::to_string(i));
                 fs::create_directories(inner);
                 std::ofstream(inner / "File.Txt") << "old";
                 EXPECT_NE(GetFileAttributes(("C:\\Kept\\Sub\\In" + std::to_string(i) + "\\File.Txt").c_str()),
                           INVALID_FILE_ATTRIBUTES);
             }
             // The rename happens two levels above the inner folders, which do not change
             // themselves. Anything still kept for them now belongs to the tree under Old, while
             // the same paths name the new tree built below.
             fs::rename(kept, kept.parent_path() / "Old");
             for (int i = 0; i < 600; ++i) {
                 const fs::path inner = kept / "Sub" / ("In" + std::to_string(i));
                 fs::create_directories(inner);
                 std::ofstream(inner / "File.Txt") << "other";
             }
             // The ones kept last first, while they may still be kept.
             int stale = 0;
             for (int i = 599; i >= 0; --i) {
                 WIN32_FILE_ATTRIBUTE_DATA data{};
                 const std::string path = "C:\\Kept\\Sub\\In" + std::to_string(i) + "\\File.Txt";
                 // The size tells the trees apart: "old" has 3 bytes and "other" has 5. A lookup
                 // that still answers from the renamed tree gives 3 and counts as stale, as does
                 // one that fails.
                 if (!GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data) || data.nFileSizeLow != 5)
                     ++stale;
             }
             EXPECT_EQ(stale, 0);
             fs::remove_all(kept / "Sub");
             fs::create_directories(kept / "Sub");
             std::ofstream(kept / "Sub" / "File.Txt") << "other";
         },
         "C:\\Kept\\Sub\\File.Txt",
         "other",
         0,
         {".", "..", "File.Txt"},
         {".", ".."}},
        {"more changes than the change queue holds",
         [](const fs::path& kept) {
             // The queue's limit is read from the host; 16384 is kept when that file cannot be
             // opened.
             int queued = 16384;
             std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
             // The loop includes i == queued, so it makes one file more than the queue holds
             // entries: 16385 for a limit of 16384. The last file is then renamed to Last.Txt, at
             // a point where its change may no longer fit, yet it must be found.
             for (int i = 0; i <= queued; ++i) std::ofstream(kept / "Sub" / ("x" + std::to_string(i)));
             for (int i = 0; i < queued; ++i) fs::remove(kept / "Sub" / ("x" + std::to_string(i)));
             fs::rename(kept / "Sub" / ("x" + std::to_string(queued)), kept / "Sub" / "Last.Txt");
         },
         "C:\\kept\\sub\\LAST.TXT",
         "",
         0,
         {".", "..", "File.Txt", "Last.Txt"},
         {".", ".."}},
        {"the folder renamed away",
         [](const fs::path& kept) { fs::rename(kept / "Sub", kept / "Away"); },
         "C:\\Kept\\Sub\\File.Txt",
         nullptr,
         ERROR_PATH_NOT_FOUND,
         {},
         {}},
        {"the parent renamed and another put in its place",
         [](const fs::path& kept) {
             // The old File.Txt still exists under Old with the content "old", so a lookup that
             // follows the kept folder instead of the path would copy the wrong bytes.
             fs::rename(kept, kept.parent_path() / "Old");
             fs::create_directories(kept / "Sub");
             std::ofstream(kept / "Sub" / "File.Txt") << "other";
         },
         "C:\\Kept\\Sub\\File.Txt",
         "other",
         0,
         {".", "..", "File.Txt"},
         {".", ".."}},
        {"the folder removed and made again in another case",
         [](const fs::path& kept) {
             // Both the folder and the file come back in another case. The old spelling in the
             // path must still find them, and the search must report the new spelling, file.txt.
             fs::remove_all(kept / "Sub");
             fs::create_directories(kept / "SUB");
             std::ofstream(kept / "SUB" / "file.txt") << "again";
         },
         "C:\\Kept\\Sub\\File.Txt",
         "again",
         0,
         {".", "..", "file.txt"},
         {".", ".."}},
        {"the file rewritten longer in the same tick",
         [&](const fs::path& kept) {
             // Rewriting a file leaves the folder's entries alone, so a kept listing stays right
             // while a kept size does not: the copy must take 16 bytes and not the 3 of "old".
             sameTick(kept / "Sub", [&] { std::ofstream(kept / "Sub" / "File.Txt") << "rewritten longer"; });
         },
         "C:\\Kept\\Sub\\FILE.txt",
         "rewritten longer",
         0,
         {".", "..", "File.Txt"},
         {".", ".."}},
        {"the file replaced by a folder of its name in the same tick",
         [&](const fs::path& kept) {
             // The name stays but its kind changes: the copy is refused as for any folder, and the
             // search for folders now has to include File.Txt.
             sameTick(kept / "Sub", [&] {
                 fs::remove(kept / "Sub" / "File.Txt");
                 fs::create_directory(kept / "Sub" / "File.Txt");
             });
         },
         "C:\\Kept\\Sub\\File.Txt",
         nullptr,
         ERROR_ACCESS_DENIED,
         {".", "..", "File.Txt"},
         {".", "..", "File.Txt"}},
        {"a new folder and a link to one in the same tick",
         [&](const fs::path& kept) {
             sameTick(kept / "Sub", [&] {
                 fs::create_directory(kept / "Sub" / "Inner");
                 fs::create_directory_symlink(kept / "Sub" / "Inner", kept / "Sub" / "Linked");
             });
         },
         "C:\\Kept\\Sub\\File.Txt",
         "old",
         0,
         {".", "..", "File.Txt", "Inner", "Linked"},
         {".", "..", "Inner", "Linked"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own system, because the changes rename or remove the folders the next
        // one needs.
        win32::TestSystem fresh;
        fresh.WriteFile("C:\\Kept\\Sub\\File.Txt", "old");
        // Looked up once, a missing name too, so that the layer knows the folders.
        ASSERT_TRUE(CopyFile("C:\\Kept\\Sub\\File.Txt", "C:\\Out.txt", FALSE));
        ASSERT_EQ(GetFileAttributes("C:\\KEPT\\sub\\new.txt"), INVALID_FILE_ATTRIBUTES);
        c.change(fresh.Host("C:\\Kept"));
        // Cleared so that a failed copy is judged by its own error and not by the one the lookup
        // of new.txt left.
        SetLastError(0);
        // Out.txt exists from the first copy, with the content "old", so overwriting has to be
        // allowed. Its content is compared just when this copy succeeds.
        const bool copied = CopyFile(c.source, "C:\\Out.txt", FALSE) != 0;
        EXPECT_EQ(copied, c.content != nullptr);
        if (copied)
            EXPECT_EQ(fresh.ReadFile("C:\\Out.txt"), c.content);
        else
            EXPECT_EQ(GetLastError(), c.error);
        // When Sub is gone the search fails and List gives an empty set, without even `.` and
        // `..`; that is how the case of the folder renamed away differs from an empty folder.
        EXPECT_EQ(List("C:\\Kept\\Sub\\*"), c.listed);
        EXPECT_EQ(List("C:\\Kept\\Sub\\*", FindExSearchLimitToDirectories), c.folders);
    }
}

}  // namespace
