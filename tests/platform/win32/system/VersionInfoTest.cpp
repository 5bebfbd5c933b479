// Version descriptions and shell links kept beside files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "win32/FileSystem.h"
#include "win32/Shell.h"
#include "win32/TestSystem.h"
#include "win32/VersionInfo.h"

namespace {

// Checks the data kept beside files, which are version descriptions, attributes and shell links,
// through the Win32 calls and the helpers that store it. A description is set on one file, has to
// travel with CopyFile and has to vanish when the file is deleted. The folder test sets
// modification times back, so that a copy made before any side data existed cannot hide data
// stored later. Links are saved, loaded again and compared.
TEST(VersionInfo, DescriptionReadsBackAndFollowsCopies) {
    win32::TestSystem machine;
    machine.WriteFile("C:\\Windows\\System32\\x.dll", "MZ");
    EXPECT_EQ(GetFileVersionInfoSize("C:\\Windows\\SysWOW64\\x.dll", nullptr), 0u);
    machine.WriteFile("C:\\App\\x.dll", "MZ");
    win32::FileVersion version;
    version.file[0] = 1;
    version.file[1] = 2;
    version.file[2] = 30;
    version.file[3] = 4;
    version.strings["FileDescription"] = "Test library";
    ASSERT_TRUE(win32::SetFileVersion("C:\\App\\x.dll", version));
    ASSERT_TRUE(CopyFile("C:\\App\\x.dll", "C:\\App\\y.dll", FALSE));

    // The copy is asked for in another case than it was made in, and is still found.
    const DWORD size = GetFileVersionInfoSize("C:\\app\\Y.DLL", nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfo("C:\\App\\y.dll", 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", reinterpret_cast<LPVOID*>(&fixed), &length));
    // Each half packs two parts, the first in the high word: 1.2 gives 0x00010002, and 30.4 gives
    // 0x001E0004.
    EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 2u);
    EXPECT_EQ(fixed->dwFileVersionLS, (30u << 16) | 4u);
    char* text = nullptr;
    // The block names language and code page in hex: 0409 is US English, 04E4 is 1252. The query
    // below asks for 0407, German, which the block does not have.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\FileDescription",
                              reinterpret_cast<LPVOID*>(&text), &length));
    EXPECT_EQ(std::string(text), "Test library");
    EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040704E4\\FileDescription",
                               reinterpret_cast<LPVOID*>(&text), &length));
    // Deleting must take the description along, or the new file of the same name would inherit it.
    ASSERT_TRUE(DeleteFile("C:\\App\\x.dll"));
    machine.WriteFile("C:\\App\\x.dll", "MZ");
    EXPECT_EQ(GetFileVersionInfoSize("C:\\App\\x.dll", nullptr), 0u) << "a new file has no old description";
}

// Sets a host folder's modification time an hour back, as a setup folder made long ago.
void Age(const std::string& hostFolder) {
    // UTIME_OMIT leaves the access time alone; only the second entry, the modification time, is
    // set.
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    clock_gettime(CLOCK_REALTIME, &times[1]);
    times[1].tv_sec -= 3600;
    ASSERT_EQ(utimensat(AT_FDCWD, hostFolder.c_str(), times, 0), 0);
}

// Copies from an old folder that held no side data learn of what is stored in it later.
TEST(VersionInfo, CopiesFromAnOldFolderFollowItsLaterSideData) {
    win32::TestSystem machine;
    for (const char* name : {"a.dll", "b.dll", "c.dat"}) machine.WriteFile(std::string("C:\\Setup\\") + name, "MZ");
    machine.WriteFile("C:\\App\\keep.txt", "");
    Age(machine.Host("C:\\Setup"));
    // This copy looks at the folder while it holds no side data. Were that result kept too long,
    // the later copies would lose theirs.
    ASSERT_TRUE(CopyFile("C:\\Setup\\a.dll", "C:\\App\\a.dll", FALSE));
    EXPECT_EQ(GetFileVersionInfoSize("C:\\App\\a.dll", nullptr), 0u);

    win32::FileVersion version;
    version.file[0] = 5;
    ASSERT_TRUE(win32::SetFileVersion("C:\\Setup\\b.dll", version));
    ASSERT_TRUE(CopyFile("C:\\Setup\\b.dll", "C:\\App\\b.dll", FALSE));
    EXPECT_GT(GetFileVersionInfoSize("C:\\App\\b.dll", nullptr), 0u);

    // Storing the version may have renewed the folder's time, so it is aged again before the same
    // sequence is tried with attributes.
    Age(machine.Host("C:\\Setup"));
    ASSERT_TRUE(CopyFile("C:\\Setup\\a.dll", "C:\\App\\a2.dll", FALSE));
    ASSERT_TRUE(SetFileAttributes("C:\\Setup\\c.dat", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(CopyFile("C:\\Setup\\c.dat", "C:\\App\\c.dat", FALSE));
    // The copy has the two attributes set on the source and the archive bit as well.
    EXPECT_EQ(GetFileAttributes("C:\\App\\c.dat"),
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
}

TEST(ShellLinks, RoundTripAndRefuseOtherFiles) {
    win32::TestSystem machine;
    win32::ShellLink link;
    link.target = "C:\\Program Files\\Velquin\\Velquin.exe";
    // Quotes and spaces here, and the equals sign in the description, have to survive being
    // stored.
    link.arguments = "/a \"b c\"";
    link.workingDirectory = "C:\\Program Files\\Velquin";
    link.description = "Velquin = stages";
    link.iconPath = link.target;
    link.iconIndex = 2;
    link.showCommand = 3;
    const std::string path = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Velquin.lnk";
    ASSERT_TRUE(win32::SaveShellLink(path, link));
    const auto back = win32::LoadShellLink(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->target, link.target);
    EXPECT_EQ(back->arguments, link.arguments);
    EXPECT_EQ(back->description, link.description);
    EXPECT_EQ(back->iconIndex, 2);
    EXPECT_EQ(back->showCommand, 3);
    // This file exists but is no link; the next one does not exist at all, and the last error
    // checked belongs to that one.
    machine.WriteFile("C:\\other.lnk", "not a link");
    EXPECT_FALSE(win32::LoadShellLink("C:\\other.lnk"));
    EXPECT_FALSE(win32::LoadShellLink("C:\\none.lnk"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
