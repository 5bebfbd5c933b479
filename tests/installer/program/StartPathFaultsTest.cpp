// Faults found by packaging and installing Velquin, each through the installer's own
// start: the account the installer names, the diagnostic log's disk figures, the
// classic form's way back when the folder holds the package's files, and "/CLEAR"
// on a run that does not install.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ClassicStartFixture.h"
#include "DefinitionBuilder.h"
#include "ProcessWaits.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/OwnResources.h"
#include "installer/run/InstallRunHelpers.h"
#include "installer/ui/CreateDir.h"
#include "installer/ui/InstSuccess.h"
#include "installer/ui/InstallForm.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/SystemProfile.h"

namespace {

using installertest::SectionLines;

const SectionLines kInstallVelquin{"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}};
const std::string kLog = "C:\\Setup\\Install Log-Velquin.txt";
const std::string kEntry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velquin 1.62";

SectionLines Program(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> lines = {"NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:0"};
    lines.insert(lines.end(), extra.begin(), extra.end());
    return {"PROGRAMINFO", lines};
}

class StartPathFaultsTest : public installertest::ClassicStartFixture {
protected:
    std::string Log() const { return machine_.ReadFile(kLog); }

    static std::string ReadText(HKEY root, const std::string& key, const char* name) {
        char text[512] = {};
        DWORD size = sizeof text;
        HKEY opened = nullptr;
        if (RegOpenKeyEx(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return "<no key>";
        const LSTATUS status = RegQueryValueEx(opened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
        RegCloseKey(opened);
        return status == ERROR_SUCCESS ? std::string(text) : "<no value>";
    }
};

// The account the installer runs as fills "<CURRENTUSER>" and the log's user lines.
TEST_F(StartPathFaultsTest, TheCurrentUserMacroAndTheLogNameTheInstallersAccount) {
    WriteDefinition({Program(),
                     {"GUI", {"GUITYPE:CLASSIC"}},
                     {"MISCELLANEOUS", {"KEEPLOGFILE:1"}},
                     kInstallVelquin,
                     {"REGISTRY",
                      {"CREATEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo",
                       "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>Owner<TO>[<CURRENTUSER>]"}}});
    EXPECT_EQ(Start("/SILENT"), 0);
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Owner"), "[PC\\User]");
    EXPECT_NE(Log().find("Running under account: PC\\User (Admin)\r\n"), std::string::npos) << Log();
}

// "/DIAG" writes the whole diagnostic header, of the folder the form offers and its
// drive, and the account the installer runs as.
TEST_F(StartPathFaultsTest, TheDiagnosticHeaderIsWrittenWholeWithTheDllBlock) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.drives['C'] = win32::Drive{3, 80ull << 30, 20ull << 30};
        p.localTimeAtClockStart = 1'765'800'000;
    });
    WriteDefinition({Program({"TYPE:APPLICATION"}), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    machine_.WriteFile("C:\\Windows\\SysWOW64\\psapi.dll", "12345");
    EXPECT_EQ(Start("/diag"), 0);
    std::string log = Log();
    // The stamp is the clock's when the header was written.
    const std::string stamp = "Date and time log file started: ";
    const std::size_t at = log.find(stamp);
    ASSERT_NE(at, std::string::npos) << log;
    log.erase(at + stamp.size(), log.find("\r\n", at) - at - stamp.size());
    EXPECT_EQ(log,
              "INSTALLATION LOG FILE FOR Velquin 1.62\r\n"
              "(Created by Qorm Setup v2.0)\r\n"
              "***DIAGNOSTIC MODE***\r\n"
              "\r\n"
              "Date and time log file started: \r\n"
              "Using MSVBVM version: Unknown\r\n"
              "\r\n"
              "**PRELIMINARY INFO**\r\n"
              "\r\n"
              "Uninstall Support: DISABLED\r\n"
              "Installation Type: Application\r\n"
              "GUI Type: CLASSIC\r\n"
              "Installation Source: C:\\Setup\r\n"
              "Installation Destination: C:\\Program Files (x86)\\Velquin 1.62\r\n"  // the folder offered
              "\r\n"
              "**WINDOWS INFO**\r\n"
              "\r\n"
              "OS Version: Windows 7 SP1 (6.1.7601 Service Pack 1)\r\n"
              "Running Under 64-Bit Windows: Yes\r\n"
              "Windows folder detected: C:\\Windows\r\n"
              "System folder detected (64-bit): C:\\Windows\\System32\r\n"
              "System folder detected (32-bit): C:\\Windows\\SysWOW64\r\n"
              "Program Files folder detected: C:\\Program Files (x86)\r\n"
              "\r\n"
              "**USER INFO**\r\n"
              "\r\n"
              "Running under account: PC\\User (Admin)\r\n"
              "Install started by: PC\\User (Admin)\r\n"
              "Impersonation Mode: Disabled\r\n"
              "Installation Mode: Admin/Normal install\r\n"
              "\r\n"
              "**HARDWARE INFO**\r\n"
              "\r\n"
              "Video resolution: 1280x1024\r\n"
              "Video bit depth: 32\r\n"
              "CPU # of processors/cores: 2\r\n"
              "CPU speed (first processor/core): 2400 Mhz\r\n"
              "CPU speed (all combined): 4800 Mhz\r\n"
              "Disk space total (C): 80G\r\n"
              "Disk space free (C): 20G\r\n"
              "Physical memory total: 4G\r\n"
              "Physical memory free: 2G\r\n"
              "\r\n"
              "*DLL INFORMATION*\r\n"
              "GIF89.DLL in System Folder: False/0\r\n"
              "psapi.dll in System Folder: True/5\r\n"
              "psapi.dll in Source Folder: False/0\r\n"
              "\r\n"
              "END DIAGNOSTIC MODE LOG FILE\r\n");
}

// The folder already holds the package's files: the message, then the form again.
TEST_F(StartPathFaultsTest, InstallNowIntoAFolderWithThePackagesFilesReturnsToTheForm) {
    WriteDefinition({Program(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    machine_.WriteFile("C:\\Apps\\Velquin\\Velquin.exe", "someone's program");
    ASSERT_EQ(Start(""), std::nullopt);
    installer::InstallFormObject().Text1.SetText("C:\\Apps\\Velquin");
    EXPECT_EQ(Run([] { installer::InstallFormObject().Command1.Press(); }), std::nullopt);
    installer::InstallForm& form = installer::InstallFormObject();
    ASSERT_TRUE(form.Loaded());
    EXPECT_TRUE(IsWindowVisible(form.hWnd())) << "the user chooses another folder";
    EXPECT_EQ(machine_.ReadFile("C:\\Apps\\Velquin\\Velquin.exe"), "someone's program");

    form.Text1.SetText("C:\\Apps\\Velquin2");
    win32test::RunDialog([](HWND) { installer::CreateDir().Command1.Press(); });
    win32test::RunDialog([](HWND) { installer::InstSuccess().cmdOK.Press(); });
    EXPECT_EQ(Run([] { installer::InstallFormObject().Command1.Press(); }), 0);
    EXPECT_TRUE(Exists("C:\\Apps\\Velquin2\\Velquin.exe"));
}

// The folder form's write test fails on the offered folder and on the other drive. An
// administrator has the rights, so the message names the folder; a standard user (his
// install goes into his application data when Program Files cannot be written) is told
// he lacks the rights.
struct WriteTestCase {
    const char* name;
    bool administrator;
    const char* caption;
};

class WriteTestFailure : public StartPathFaultsTest, public ::testing::WithParamInterface<WriteTestCase> {};

TEST_P(WriteTestFailure, EndsTheInstallerWithTheAccountsMessage) {
    const WriteTestCase& c = GetParam();
    win32::EditSystemProfile([&](win32::SystemProfile& p) {
        p.unwritableFolders.insert("C:\\Program Files (x86)");
        if (c.administrator) return;
        p.processUser.administrator = false;
        p.loggedOnUser.administrator = false;
        p.elevated = false;
        p.unwritableFolders.insert(p.loggedOnUser.profileFolder + "\\AppData\\Roaming");
    });
    WriteDefinition({Program(), {"PREREQUISITES", {"ALLOWNONADMIN:1"}}, {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    EXPECT_EQ(Start(""), 30);
    EXPECT_EQ(installer::Install.TheCaptionLine, c.caption);
    EXPECT_EQ(installer::Globals.InstallMode, c.administrator ? 1 : 2);
}

const WriteTestCase kWriteTests[] = {
    {"Administrator", true,
     "Error: Setup cannot write to the folder C:\\Program Files (x86) (a test folder cannot be made in it), nor to "
     "drive D:. The program cannot be installed."},
    {"StandardUser", false,
     "Error: Insufficient user rights.  This program can only be installed through an Administrator account."},
};

INSTANTIATE_TEST_SUITE_P(Accounts, WriteTestFailure, ::testing::ValuesIn(kWriteTests),
                         [](const auto& info) { return std::string(info.param.name); });

// "/CLEAR" lets the check pass; a run that then installs nothing leaves the entry of
// the installed program as it was.
TEST_F(StartPathFaultsTest, ClearOnARunThatDoesNotInstallKeepsTheUninstallEntry) {
    WriteDefinition({Program(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    machine_.WriteFile("C:\\Apps\\Velquin\\Velquin.exe", "installed");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kEntry.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string command = "\"C:\\Apps\\Velquin\\Uninstall-Velquin.exe\" C:\\Apps\\Velquin\\Qormun.dat";
    RegSetValueEx(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                  static_cast<DWORD>(command.size() + 1));
    RegCloseKey(key);
    EXPECT_EQ(Start("/SILENT /CLEAR /D=C:\\Apps\\Velquin"), 35);
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kEntry, "UninstallString"), command);
    EXPECT_EQ(Start("/SILENT /D=C:\\Apps\\Other"), 12) << "the entry still says the program is installed";
}

// A file of the package already in the program folder ends a first install with 35,
// whatever OVERWRITE: says: the log names the file and ends as a failed install's does,
// and no journal of the run is left for a later run to take back.
TEST_F(StartPathFaultsTest, AFileAlreadyInTheProgramFolderIsNamedAndLeavesNoJournal) {
    WriteDefinition(
        {Program(), {"GUI", {"GUITYPE:CLASSIC"}}, {"INSTALL", {"OVERWRITE:1", "Velquin.exe <TO> <PROGRAMFOLDER>"}}});
    machine_.WriteFile("C:\\Apps\\Velquin\\Velquin.exe", "the user's");
    EXPECT_EQ(Start("/SILENT /D=C:\\Apps\\Velquin"), 35);
    EXPECT_NE(Log().find(" - File: C:\\Apps\\Velquin\\Velquin.exe already exists in program folder"), std::string::npos)
        << Log();
    EXPECT_NE(Log().find("\r\n**CRITICAL ERROR ENCOUNTERED!**\r\nERROR NUMBER: 58\r\n"), std::string::npos) << Log();
    EXPECT_TRUE(Log().ends_with("\r\n**INSTALL FAILED!**\r\n")) << Log();
    WIN32_FIND_DATA found{};
    const HANDLE journals = FindFirstFile("C:\\Users\\User\\AppData\\Local\\Temp\\QormRunJournal-*.dat", &found);
    EXPECT_EQ(journals, INVALID_HANDLE_VALUE) << found.cFileName;
    if (journals != INVALID_HANDLE_VALUE) FindClose(journals);
    EXPECT_EQ(machine_.ReadFile("C:\\Apps\\Velquin\\Velquin.exe"), "the user's");
}

// INSTALLINTERMEDIARY: and a link without the elevation prompt each extract the helper:
// the uninstall definition lists it once.
TEST_F(StartPathFaultsTest, TheIntermediaryBothAskForIsListedOnce) {
    installer::RegisterOwnResource(installer::UNINSTALLER_RESOURCE, installer::RT_RCDATA_TYPE, "uninstaller");
    installer::RegisterOwnResource(installer::INTERMEDIARY_RESOURCE, installer::INTERMEDIARY_RESOURCE_TYPE,
                                   "intermediary");
    WriteDefinition({Program({"UNINSTALLSUPPORT:1"}),
                     {"MISCELLANEOUS", {"INSTALLINTERMEDIARY:1"}},
                     {"GUI", {"GUITYPE:CLASSIC"}},
                     kInstallVelquin,
                     {"LINKS", {"<PROGRAMFOLDER>\\Velquin.exe<LOCATION>DESKTOPALL<NAME>Velquin<NOUAC>"}}});
    EXPECT_EQ(Start("/SILENT"), 0);
    const std::string definition = machine_.ReadFile("C:\\Program Files (x86)\\Velquin 1.62\\Qormun.dat");
    const std::string line = "\\QormIntermediary.exe\r\n";
    std::size_t listed = 0;
    for (std::size_t at = definition.find(line); at != std::string::npos; at = definition.find(line, at + 1)) ++listed;
    EXPECT_EQ(listed, 1u) << definition;
}

// Headless and silent, a definition that cannot be loaded: its message on standard
// error, and in the silent error file that a calling program reads.
TEST_F(StartPathFaultsTest, HeadlessASilentRunThatCannotLoadItsDefinitionSaysWhy) {
    win32::SetSystemProfile(win32::MachineProfile());  // the host program's own machine
    machine_.WriteFile("C:\\Setup\\Velquin.exe", "program");
    const std::string errors = machine_.Root() + "/errors.txt";
    EXPECT_EQ(fenlo_test::RunHostProgram({BRIMTAL2_PROGRAM, "C:\\Setup\\Qormset.dat", "/SILENT"}, errors), 1);
    char temp[MAX_PATH] = {};
    GetTempPath(sizeof temp, temp);
    std::string silent = machine_.ReadFile(std::string(temp) + "qormreturnerror.dat");
    ASSERT_GT(silent.size(), 2u) << "the silent error file";
    silent.resize(silent.size() - 2);  // its line end
    std::ifstream said(errors);
    const std::string told((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    EXPECT_NE(told.find(silent), std::string::npos) << told;
}

}  // namespace
