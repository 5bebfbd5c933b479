// Windows paths on the host: normalization, case-insensitive lookup, redirection.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "win32/FileSystem.h"
#include "win32/TestSystem.h"
#include "win32/WindowsPaths.h"

namespace {

// Checks how Windows paths are cleaned up and mapped to files under the machine's host folder.
// NormalizeWindowsPath works on the text alone, HostPath finds the host file in any case and
// applies the System32 redirection, and WindowsPathOf goes the other way. Several tests repeat or
// vary paths within one folder, so that the result for one path cannot leak into the next. Names
// pass between Windows-1252 and UTF-8 on the way.
TEST(WindowsPaths, NormalizesAsWindowsDoes) {
    win32::TestSystem machine;
    // An empty out means the path is refused. Going up stops at the root, so C:\..\..\x is C:\x,
    // and on a network path it stops at the share. Trailing dots and spaces of a name are dropped.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\A\\..\\B\\.\\c.txt", "C:\\B\\c.txt"},
        {"c:/x/y/", "C:\\x\\y"},
        {"C:\\", "C:\\"},
        {"C:\\dir\\name. ", "C:\\dir\\name"},
        {"\\\\server\\share\\f", "\\\\server\\share\\f"},
        {"rel\\f.txt", "C:\\rel\\f.txt"},
        {"\\top", "C:\\top"},
        {"C:\\a|b", ""},
        {"\\\\..\\..\\etc", ""},
        {"\\/../../etc", ""},
        {"\\\\server\\..\\etc", ""},
        {"\\\\?\\UNC\\.\\share\\f", ""},
        {"\\\\server\\share\\..\\..\\f", "\\\\server\\share\\f"},
        {"\\\\?\\C:\\x\\..\\y", "C:\\y"},
        {"\\\\?\\UNC\\srv\\sh\\f", "\\\\srv\\sh\\f"},
        {"C:\\a\\...\\.. \\b", "C:\\a\\b"},
        {"C:\\..\\..\\x", "C:\\x"},
        {"C:x\\y", "C:\\x\\y"},
        {"D:\\a\\b. .", "D:\\a\\b"},
        {"\\\\server", ""},
        {"C:\\a\\b:c", ""},
        {"C:\\a\\*.txt", "C:\\a\\*.txt"},
        // One folder's paths in turn, its own parts the same each time.
        {"C:\\one\\two\\x.txt", "C:\\one\\two\\x.txt"},
        {"C:\\one\\two\\..", "C:\\one"},
        {"C:\\one\\two\\y|z", ""},
        {"C:\\one\\two\\", "C:\\one\\two"},
        {"C:\\one\\two\\z. ", "C:\\one\\two\\z"},
        {"c:\\one\\two\\x.txt", "C:\\one\\two\\x.txt"},
        {"C:\\o|ne\\two\\x.txt", ""},
        {"C:\\o|ne\\two\\y.txt", ""},
    };
    // The order of the table matters: its last rows visit the same folder one after another, and a
    // refused name such as y|z must not spoil the path after it.
    for (const auto& c : cases) EXPECT_EQ(win32::NormalizeWindowsPath(c.in), c.out) << c.in;
}

// Wildcards are names only where the caller allows them, also in a folder whose
// paths were just taken apart where it did.
TEST(WindowsPaths, WildcardsInFoldersOnlyWhereAllowed) {
    win32::TestSystem machine;
    // In the second round the path is normalized right after GetFileAttributes refused it, so both
    // orders are covered.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(win32::NormalizeWindowsPath("C:\\w*\\f.txt"), "C:\\w*\\f.txt");
        // Clears the code left by the round before, which would otherwise satisfy the check by
        // itself.
        SetLastError(0);
        EXPECT_EQ(GetFileAttributes("C:\\w*\\f.txt"), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
    }
}

TEST(WindowsPaths, FindsExistingNamesWhateverTheirCase) {
    win32::TestSystem machine;
    machine.WriteFile("C:\\Program Files\\Vendor\\App.EXE", "x");
    EXPECT_EQ(win32::HostPath("c:\\PROGRAM FILES\\vendor\\app.exe"),
              machine.Root() + "/c/Program Files/Vendor/App.EXE");
    // What does not exist keeps the case given.
    EXPECT_EQ(win32::HostPath("C:\\program files\\New\\F.txt"), machine.Root() + "/c/Program Files/New/F.txt");
    // Network paths live under unc, with server and share as folders; drives live under their
    // small letter.
    EXPECT_EQ(win32::HostPath("\\\\Srv\\Share\\x"), machine.Root() + "/unc/Srv/Share/x");
    EXPECT_EQ(win32::WindowsPathOf(machine.Root() + "/c/Program Files/Vendor"), "C:\\Program Files\\Vendor");
    EXPECT_EQ(win32::HostPath("Q:\\x"), "") << "a drive the machine does not have";
}

// The programs' names are Windows-1252, the host's UTF-8; a host name in another
// encoding (not valid UTF-8) reads by its bytes and opens by them.
TEST(WindowsPaths, NamesAre1252ForTheProgramsAndUtf8OnTheHost) {
    win32::TestSystem machine;
    // The literal is split before the e, which is a hex digit and would otherwise be read as part
    // of the \xDF escape.
    const std::string ansi =
        "C:\\Gr\xF6\xDF"
        "e\\M\xFCller.txt";
    machine.WriteFile(ansi, "utf-8");
    const std::string host = machine.Root() +
                             "/c/Gr\xC3\xB6\xC3\x9F"
                             "e/M\xC3\xBCller.txt";
    // One byte in 1252 becomes two in UTF-8: F6 turns into C3 B6.
    EXPECT_EQ(win32::HostPath(ansi), host);
    EXPECT_EQ(win32::HostPath("C:\\GR\xD6\xDF"
                              "E\\m\xDCller.TXT"),
              host)
        << "any case, umlauts too";
    EXPECT_EQ(win32::WindowsPathOf(host), ansi);
    // Written straight to the host, past the emulated file calls, with a lone E4 that is not valid
    // UTF-8. The temporary stream closes at the end of the statement, so the text is on disk
    // before it is read.
    std::ofstream(machine.Root() +
                  "/c/Gr\xC3\xB6\xC3\x9F"
                  "e/Kr\xE4mer.txt")
        << "latin-1";
    const std::string latin1 =
        "C:\\Gr\xF6\xDF"
        "e\\Kr\xE4mer.txt";
    EXPECT_EQ(machine.ReadFile(latin1), "latin-1");
    std::vector<std::string> listed;
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(
        "C:\\Gr\xF6\xDF"
        "e\\*.txt",
        &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // FindFirstFile has already filled data with the first match, so it is recorded before
    // FindNextFile is asked.
    do listed.emplace_back(data.cFileName);
    while (FindNextFile(find, &data));
    FindClose(find);
    // Both names arrive in 1252, whichever encoding the host name has.
    EXPECT_EQ(listed, (std::vector<std::string>{"Kr\xE4mer.txt", "M\xFCller.txt"}));
}

TEST(WindowsPaths, ThirtyTwoBitProgramSeesSysWow64) {
    win32::TestSystem machine;
    const std::string wow = machine.Root() + "/c/Windows/SysWOW64/x.dll";
    const std::string native = machine.Root() + "/c/Windows/System32/x.dll";
    // System32 leads a 32-bit program to SysWOW64, and Sysnative is its way to the real folder.
    // drivers\etc is exempt from the redirection.
    EXPECT_EQ(win32::HostPath("C:\\Windows\\System32\\x.dll"), wow);
    EXPECT_EQ(win32::HostPath("C:\\Windows\\Sysnative\\x.dll"), native);
    EXPECT_EQ(win32::HostPath("C:\\Windows\\System32\\drivers\\etc\\hosts"),
              machine.Root() + "/c/Windows/System32/drivers/etc/hosts");
    PVOID old = nullptr;
    ASSERT_TRUE(Wow64DisableWow64FsRedirection(&old));
    EXPECT_EQ(win32::HostPath("C:\\Windows\\System32\\x.dll"), native);
    // Takes back the value the disabling call stored in old; System32 is redirected again
    // afterwards.
    ASSERT_TRUE(Wow64RevertWow64FsRedirection(old));
    EXPECT_EQ(win32::HostPath("C:\\Windows\\System32\\x.dll"), wow);

    // A 32-bit Windows has no second system folder, so nothing is redirected.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.windows64 = false; });
    EXPECT_EQ(win32::HostPath("C:\\Windows\\System32\\x.dll"), native);
}

}  // namespace
