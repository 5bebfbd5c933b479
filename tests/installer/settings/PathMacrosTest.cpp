/*
 * Checks how ResolvePathMacros rewrites macros such as <WINDOWSFOLDER>, <%NAME%>, <&H26> and
 * <REGVAL:...> in the settings lines. The tests prepare the simulated machine (registry,
 * environment, shell folders) and the installer's globals, pass lines through Resolve and compare
 * what Lines returns from installer::Setup. Resolve gives no value when the run came to its end,
 * and the exit code when the installer stopped. The globals are shared, so the fixture's
 * constructor sets a known start state before each test.
 */
#include "installer/settings/ResolvePathMacros.h"

#include <gtest/gtest.h>

#include "InstallerFixture.h"
#include "installer/common/AdminTests.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/StartCheckValues.h"
#include "win32/WindowsSystem.h"

namespace {

const std::string kCorrectFoldersError =
    "Setup Error: An error occurred while working with the folders on your computer.  If you are using Win95/98, "
    "please try this program again on a newer version of Windows.  If you are using Win2000, XP, or greater, make "
    "sure you have Administrator rights. Error Code: ";

// Creates the key when it is missing. The return type has to stay void, because ASSERT_EQ leaves
// the function with a plain return.
void SetRegistryValue(HKEY root, const char* key, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyEx(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(opened, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(opened);
}

void SetRegistryText(HKEY root, const char* key, const char* name, const std::string& text, DWORD type = REG_SZ) {
    // The size must count the closing null character: "C:\Default" has 10 characters and is stored
    // as 11 bytes.
    SetRegistryValue(root, key, name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

// A Windows 7 machine of the stand-in's standard profile, as the install form finds it
// before it resolves the macros: an administrator, the Program Files folders known.
class PathMacrosTest : public installertest::InstallerFixture {
protected:
    PathMacrosTest() {
        installer::OsInfo.OsMajorVersion = 6;
        installer::OsInfo.OsMinorVersion = 1;
        installer::OsInfo.Is64BitWindows = true;
        installer::Folders.WindowsFolder = "C:\\Windows";
        installer::Folders.SystemFolder = "C:\\Windows\\System32";
        installer::Folders.SysWow64Folder = "C:\\Windows\\SysWOW64";
        // The reset has to come before the fields below are filled, since it would wipe
        // RunningAsAdmin and the two folders again.
        installer::StartChecks = {};
        installer::GetCurrentUserAccount();  // as the start checks do: "PC\User"
        installer::StartChecks.RunningAsAdmin = true;
        // A folder off the C: drive shows where a result came from: <&H26>\Fenlo must give
        // D:\Apps\Fenlo. ProtectedFolders marks the same folder as unwritable.
        installer::StartChecks.ProgramFilesFolder = "D:\\Apps";
        installer::StartChecks.CommonFilesFolder = "D:\\Apps\\Common Files";
        installer::UsesProtectedFolders = false;
    }
    ~PathMacrosTest() override { installer::StartChecks = {}; }

    static void Environment(const std::string& name, const std::string& value) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.environment[name] = value; });
    }
    static void NoShellFolder(int csidl) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.specialFolders[csidl] = ""; });
    }
    static void StandardUser() {
        installer::Setup.ALLOWNONADMIN = 1;
        installer::StartChecks.RunningAsAdmin = false;
    }

    // The lines after ResolvePathMacros; the exit code when the installer ended.
    std::optional<int> Resolve(const std::vector<std::string>& lines) {
        SetLines(lines);
        return Run(installer::ResolvePathMacros);
    }
    // Settings lines are counted from 1, so element 0 is left out. SetLines has to run first,
    // because begin() + 1 needs a vector that is not empty.
    static std::vector<std::string> Lines() {
        return {installer::Setup.SettingsLines.begin() + 1, installer::Setup.SettingsLines.end()};
    }
};

TEST_F(PathMacrosTest, EveryMacroKindWithItsFallBacks) {
    // The same value stands under both roots, so the text that comes back tells which root was
    // read. A REGVAL macro that names no root gives the machine's value.
    SetRegistryText(HKEY_CURRENT_USER, "Software\\Fenlo", "Path", "C:\\UserFenlo");
    SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Fenlo", "Path", "C:\\MachineFenlo");
    SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Fenlo", "Fonts", "%SystemRoot%\\Fonts", REG_EXPAND_SZ);
    SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Fenlo", "", "C:\\Default");
    SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Fenlo", "Blank", "  ");
    const DWORD port = 7;
    SetRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Fenlo", "Port", REG_DWORD, &port, sizeof port);
    Environment("FENLO_HOME", "E:\\Fenlo");
    NoShellFolder(CSIDL_FONTS);
    machine_.WriteFile("C:\\Windows\\Fonts\\stage.ttf", "");  // the fall-back folder exists
    // These are folder numbers &H19 and &H5. The first falls back to the user's own desktop, while
    // the second has no existing fall-back folder and is reported as not found.
    NoShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
    NoShellFolder(CSIDL_PERSONAL);

    struct Case {
        std::string line;
        std::string resolved;
    };
    const Case cases[] = {
        {"<windowsfolder>\\notepad.exe", "C:\\Windows\\notepad.exe"},
        {"<SYSTEMFOLDER>\\a.dll <TO> <WindowsFolder>\\b.dll", "C:\\Windows\\System32\\a.dll <TO> C:\\Windows\\b.dll"},
        {"Account:<CURRENTUSER>", "Account:PC\\User"},
        {"x.dat <TO> <ROOTDRIVE>", "x.dat <TO> C:\\"},
        {"<ROOTDRIVE>Fenlo", "C:Fenlo"},
        {"<REGVAL:HKEY_CURRENT_USER\\Software\\Fenlo\\Path>\\bin", "C:\\UserFenlo\\bin"},
        {"<REGVAL:Software\\Fenlo\\Path>", "C:\\MachineFenlo"},
        {"<REGVAL:HKEY_CURRENT_USER\\Software\\Fenlo\\Path>;<REGVAL:Software\\Fenlo\\Path>",
         "C:\\UserFenlo;C:\\MachineFenlo"},
        {"<REGVAL: HKEY_LOCAL_MACHINE\\Software\\Fenlo\\Fonts>\\a.ttf", "C:\\Windows\\Fonts\\a.ttf"},
        {"<REGVAL:HKEY_LOCAL_MACHINE\\Software\\Fenlo\\Port>", "7"},
        {"<REGVAL:HKEY_LOCAL_MACHINE\\Software\\Fenlo\\>", "C:\\Default"},
        {"<REGVAL:HKEY_LOCAL_MACHINE\\Software\\Fenlo\\Missing>", "<FOLDERNOTFOUND>"},
        {"<REGVAL:HKEY_LOCAL_MACHINE\\Software\\Fenlo\\Blank>", "<FOLDERNOTFOUND>"},
        {"<%FENLO_HOME%>\\bin", "E:\\Fenlo\\bin"},
        {"<&H%fenlo_home%>", "E:\\Fenlo"},
        {"<%NO_SUCH_VARIABLE%>", "<FOLDERNOTFOUND>"},
        {"<&H26>\\Fenlo", "D:\\Apps\\Fenlo"},  // the folder found at start-up, not the shell's
        {"<&H2B>", "D:\\Apps\\Common Files"},
        {"<&H1a>\\Fenlo", "C:\\Users\\User\\AppData\\Roaming\\Fenlo"},
        {"<&H14>", "C:\\Windows\\Fonts"},        // fall-back under the Windows folder
        {"<&H19>", "C:\\Users\\User\\Desktop"},  // fall-back: the user's desktop
        {"<&H5>", "<FOLDERNOTFOUND>"},           // fall-back folder does not exist
        {"<&H99>", "<FOLDERNOTFOUND>"},          // no such folder at all
        {"<&H29>", "C:\\Windows\\SysWOW64"},
    };
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    ASSERT_EQ(Resolve(lines), std::nullopt);
    const auto resolved = Lines();
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(resolved[i], cases[i].resolved) << cases[i].line;
    // A folder or value that cannot be found is no error: <FOLDERNOTFOUND> goes into the line and
    // no message appears.
    EXPECT_TRUE(Notices().empty());
}

// Values are data: text that looks like a macro, the value's own macro included, is
// kept as it is and the run ends.
TEST_F(PathMacrosTest, ValuesHoldingMacroTextAreNotResolvedAgain) {
    installer::Folders.WindowsFolder = "C:\\<WINDOWSFOLDER>";
    Environment("FENLO_LOOP", "<%FENLO_LOOP%>");
    Environment("FENLO_LATER", "<&H26>");
    SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Fenlo", "Loop", "<REGVAL:Software\\Fenlo\\Loop>");
    // The type is plain REG_SZ, yet the percent name is still expanded once. That gives
    // <%FENLO_LOOP%>, and this text then stays as it is.
    SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Fenlo", "Twice", "%FENLO_LOOP%");
    ASSERT_EQ(Resolve({"<WINDOWSFOLDER>\\x", "<%FENLO_LOOP%>", "<%FENLO_LATER%>", "<REGVAL:Software\\Fenlo\\Loop>",
                       "<REGVAL:Software\\Fenlo\\Twice>"}),
              std::nullopt);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\<WINDOWSFOLDER>\\x", "<%FENLO_LOOP%>", "<&H26>",
                                                 "<REGVAL:Software\\Fenlo\\Loop>", "<%FENLO_LOOP%>"}));
}

// With PUBLIC blank, major version 5 takes ALLUSERSPROFILE in its place and version 6 does not,
// although the environment is the same in both runs.
TEST_F(PathMacrosTest, PublicFolderOnWindowsBeforeVista) {
    Environment("PUBLIC", "");
    Environment("ALLUSERSPROFILE", "C:\\Documents and Settings\\All Users");
    installer::OsInfo.OsMajorVersion = 5;
    ASSERT_EQ(Resolve({"<%PUBLIC%>"}), std::nullopt);
    EXPECT_EQ(Lines()[0], "C:\\Documents and Settings\\All Users");
    installer::OsInfo.OsMajorVersion = 6;
    ASSERT_EQ(Resolve({"<%PUBLIC%>"}), std::nullopt);
    EXPECT_EQ(Lines()[0], "<FOLDERNOTFOUND>");
}

TEST_F(PathMacrosTest, ImpersonationInstallTakesTheUsersEnvironment) {
    Environment("FENLO_HOME", "C:\\MachineHome");
    SetRegistryText(HKEY_CURRENT_USER, "Environment", "FENLO_HOME", "C:\\UserHome");
    ASSERT_EQ(Resolve({"<%FENLO_HOME%>", "<%WINDIR%>"}), std::nullopt);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\MachineHome", "C:\\Windows"}));
    // With the flag set, the user's registry value wins. WINDIR is not set there by the test and
    // still resolves, so the ordinary environment remains the second source.
    installer::Globals.ImpersonationInstall = true;
    ASSERT_EQ(Resolve({"<%FENLO_HOME%>", "<%WINDIR%>", "<%NO_SUCH_VARIABLE%>"}), std::nullopt);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\UserHome", "C:\\Windows", "<FOLDERNOTFOUND>"}));
}

// The same folder macro is resolved by the kind of line it stands in. For a standard user, a line
// with <LOCATION> and <NAME> goes to that user's desktop, while the plain file line keeps the
// public one.
TEST_F(PathMacrosTest, LinkItemsOfAStandardUserGoToThatUsersFolders) {
    const std::vector<std::string> lines = {"a.exe<LOCATION><&H19><NAME>A", "<&H19>\\a.txt"};
    ASSERT_EQ(Resolve(lines), std::nullopt);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a.exe<LOCATION>C:\\Users\\Public\\Desktop<NAME>A",
                                                 "C:\\Users\\Public\\Desktop\\a.txt"}));
    StandardUser();
    ASSERT_EQ(Resolve(lines), std::nullopt);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a.exe<LOCATION>C:\\Users\\User\\Desktop<NAME>A",
                                                 "C:\\Users\\Public\\Desktop\\a.txt"}));
}

TEST_F(PathMacrosTest, ProtectedFolders) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders.insert("D:\\Apps"); });
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool standardUser;
        bool uses;
    };
    // The Windows and system folder macros in install lines set the flag for administrators too. A
    // special folder sets it for a standard user only, when it is missing or cannot be written.
    // Prerequisite and miscellaneous lines leave it clear, and a row with no section tag counts as
    // an install line.
    const Case cases[] = {
        {"Windows folder in an install line", {"<INSTALL>", "a<TO><WINDOWSFOLDER>", "</INSTALL>"}, false, true},
        {"system folder in an install line", {"a<TO><SYSTEMFOLDER>"}, false, true},
        {"Windows folder in a prerequisite",
         {"<PREREQUISITES>", "FILE:<WINDOWSFOLDER>\\x.dll", "</PREREQUISITES>", "<INSTALL>"},
         false,
         false},
        {"Windows folder in a miscellaneous item",
         {"<MISCELLANEOUS>", "OPENREADME:<WINDOWSFOLDER>\\r.txt"},
         false,
         false},
        {"after the prerequisites end", {"<PREREQUISITES>", "</PREREQUISITES>", "a<TO><WINDOWSFOLDER>"}, false, true},
        {"unwritable special folder, administrator", {"a<TO><&H26>"}, false, false},
        {"unwritable special folder, standard user", {"a<TO><&H26>"}, true, true},
        {"writable special folder, standard user", {"a<TO><&H1A>"}, true, false},
        {"missing special folder, standard user", {"a<TO><&H99>"}, true, true},
        {"unwritable special folder in a prerequisite, standard user",
         {"<PREREQUISITES>", "FILE:<&H26>\\x.dll"},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        installer::Setup.ALLOWNONADMIN = c.standardUser ? 1 : 0;
        installer::StartChecks.RunningAsAdmin = !c.standardUser;
        // Starting from the opposite value proves that the run sets the flag as well as clearing
        // it.
        installer::UsesProtectedFolders = !c.uses;  // cleared by the run
        ASSERT_EQ(Resolve(c.lines), std::nullopt);
        EXPECT_EQ(installer::UsesProtectedFolders, c.uses);
    }
    // The write test leaves nothing behind.
    EXPECT_FALSE(installer::FolderExists("C:\\Users\\User\\AppData\\Roaming\\qormwritetest"));
}

TEST_F(PathMacrosTest, MacrosWithoutTheirEndStopTheInstaller) {
    struct Case {
        const char* line;
        int errorCode;
    };
    // A missing > or closing percent sign gives error code 5; a closed macro whose text is not
    // hexadecimal gives 13.
    const Case cases[] = {
        {"<REGVAL:HKEY_CURRENT_USER\\Software\\Fenlo\\Path", 5},
        {"<%FENLO_HOME>", 5},
        {"<&H%FENLO_HOME", 5},
        {"<&H26\\Fenlo", 5},
        {"<&HZZ>", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ForgetNotices();
        EXPECT_EQ(Resolve({"<WINDOWSFOLDER>\\before", c.line, "<WINDOWSFOLDER>\\after"}), 4);
        EXPECT_EQ(Notices(), std::vector<std::string>{kCorrectFoldersError + std::to_string(c.errorCode)});
        // Lines are rewritten in place and in order, so the line before the fault is already
        // resolved and the one after it is untouched.
        EXPECT_EQ(Lines(), (std::vector<std::string>{"C:\\Windows\\before", c.line, "<WINDOWSFOLDER>\\after"}));
    }
}

TEST_F(PathMacrosTest, SilentInstallWritesTheShortTextInstead) {
    // The error text is written to a file below this folder, so it has to be set before the run.
    installer::Folders.TempFolder = "C:\\Users\\User\\AppData\\Local\\Temp";
    installer::Globals.SilentMode = 2;
    EXPECT_EQ(Resolve({"<REGVAL:Software"}), 4);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(machine_.ReadFile("C:\\Users\\User\\AppData\\Local\\Temp\\qormreturnerror.dat"),
              "An error occurred while working with the folders on your computer (correctfolders error).\r\n");
}

}  // namespace
