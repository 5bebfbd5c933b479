/*
 * Follows the folder chosen for the program into the parsed definition, where it takes the place
 * of the program folder macro. The fixture sets the folders, the start checks and the chosen path
 * in globals; a test then fills installer::Setup by a parse or by hand, runs the step through Run
 * and reads the same Setup back. Run gives the exit code when the installer ended and nullopt when
 * the step returned. The whole way depends on its order: sections, first pass, path macros, second
 * pass, program folder.
 */
#include "installer/settings/ApplyProgramPath.h"

#include <gtest/gtest.h>

#include "DefinitionBuilder.h"
#include "DefinitionFiles.h"
#include "installer/common/StartCheckValues.h"
#include "installer/settings/ResolvePathMacros.h"
#include "installer/settings/SettingsText.h"

namespace {

// Holds blanks and parentheses but no angle brackets, because a folder with those is refused. The
// expected values below are built from it.
const std::string kProgramFolder = "C:\\Program Files (x86)\\Fenlo\\Velquin";
const std::string kProgramPathsError =
    "Setup error: An error occurred while working with the folders on your computer (programpaths error). Setup has "
    "been aborted.";

class ApplyProgramPathTest : public installertest::ParseFixture {
protected:
    ApplyProgramPathTest() {
        installer::Folders.WindowsFolder = "C:\\Windows";
        installer::Folders.SystemFolder = "C:\\Windows\\System32";
        installer::Folders.TempFolder = "C:\\Users\\User\\AppData\\Local\\Temp";
        // The reset has to come before the flag below, or it would clear RunningAsAdmin again.
        installer::StartChecks = {};
        installer::StartChecks.RunningAsAdmin = true;
        installer::Install.ProgramPath = kProgramFolder;
    }
    // StartChecks is global, so the admin flag would otherwise reach the next test in the same
    // process.
    ~ApplyProgramPathTest() override { installer::StartChecks = {}; }

    // Runs the last step alone, so tests that use it put their records into Setup themselves and
    // no parse is involved.
    static std::optional<int> Apply() { return Run(installer::ApplyProgramPath); }
};

// The whole way of the definition: first pass, macros when the install form loads,
// second pass, the chosen folder when the install run starts.
TEST_F(ApplyProgramPathTest, FullSetupDefinitionEndsWithResolvedPaths) {
    SetLines(
        installer::SplitLines(fenlo_test::ReadFileBytes(std::filesystem::path(INSTALLER_TEST_DATA) / "FullSetup.dat")));
    // An assertion that stops the test: if a step ended the installer early, the lists would be
    // short and the indexing below would read past their ends.
    ASSERT_EQ(Run([] {
                  installer::FindSections();
                  installer::ReadSetupSettings(false);
                  installer::ResolvePathMacros();
                  installer::ReadSetupSettings(true);
                  installer::ApplyProgramPath();
              }),
              std::nullopt);
    const std::string& P = kProgramFolder;
    const auto& s = installer::Setup;
    EXPECT_FALSE(installer::UsesProtectedFolders);
    // Just the folder macro is replaced; the version condition behind the file name stays attached
    // to the path.
    EXPECT_EQ(s.CustomPrerequisites[0].FILE[0], "C:\\Windows\\System32\\drivers\\fenlousb.sys>=3.1");
    EXPECT_EQ(s.CustomPrerequisites[0].RUNCHECKEXE[0], "C:\\Windows\\fenlocheck.exe /usb");
    EXPECT_EQ(s.InstallFiles[1].Target, P + "\\*.*");
    EXPECT_EQ(s.InstallFiles[2].Target, P + "\\Fenlo_DLL.dll");
    EXPECT_EQ(s.InstallFiles[4].Target, "<SYSTEMFOLDER64BIT>\\FenloScope.ocx");  // the copy step's business
    // InstallListsTest shows this target after the parse passes alone as <&H2E>\Velquin
    // Samples\*.*; the numbered macro has become a real folder by the time all steps are done.
    EXPECT_EQ(s.InstallFiles[5].Target, "C:\\Users\\Public\\Documents\\Velquin Samples\\*.*");
    EXPECT_EQ(s.UpgradeFiles[0].FromPath, P + "\\Velquin.ini");
    EXPECT_EQ(s.UpgradeFiles[1].ToPath, P + "\\Settings\\Profiles");
    EXPECT_EQ(s.Links[0].Target, P + "\\Velquin.exe");
    EXPECT_EQ(s.Links[0].IconFile, P + "\\Velquin.exe");
    EXPECT_EQ(s.Links[0].Location, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Fenlo");
    EXPECT_EQ(s.Links[1].Location, "C:\\Users\\Public\\Desktop");
    EXPECT_EQ(s.SetKeyValues[0].Data, P);
    EXPECT_EQ(s.SetKeyValues[2].Key, "HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin");
    EXPECT_EQ(s.SetKeyValues[2].Condition, P + "\\Velquin.exe");
    EXPECT_EQ(s.SetKeyValues[2].UsingFile, P + "\\ports.txt");
    // For files to uninstall the 64-bit macro becomes the plain system folder and a <64BIT> tag is
    // put at the end, so the entry still tells which system folder was meant. The copy target
    // above keeps its macro instead.
    EXPECT_EQ(s.UninstallFiles,
              (std::vector<std::string>{P + "\\Logs\\*.log", "C:\\Windows\\System32\\FenloScope.ocx<64BIT>"}));
    EXPECT_EQ(s.RunPrograms[0].CommandLine, P + "\\Velquin.exe /register");
    EXPECT_EQ(s.RunPrograms[1].CommandLine, P + "\\Docs\\Readme.txt");
    EXPECT_EQ(s.UninstallRunPrograms[0], P + "\\Velquin.exe /unregister");
    EXPECT_EQ(s.TaskItems[0].Text, "\r\nAPPLIESTO:ALL\r\nPROGRAM:" + P + "\\Velquin.exe /cleanlogs");
    EXPECT_EQ(s.AclItems[0].ACLOBJECT, P + "\\Data");
    EXPECT_EQ(s.OPENPROGRAM, P + "\\Velquin.exe");
    EXPECT_EQ(s.ARPICON, P + "\\Velquin.exe");
}

// Fills each listed field with the macro and tells apart those that are replaced from those that
// must stay. A key path in CreateKeys, DeleteKeys, DeleteValues or SetKeyValues keeps the text,
// while value names, data, conditions and file names change.
TEST_F(ApplyProgramPathTest, EveryPathFieldButKeyPaths) {
    auto& s = installer::Setup;
    // The macro stands here twice and in two spellings, so the test fails if the search minds case
    // or stops after the first hit.
    s.InstallFiles = {{"D:\\Setup\\a.exe", "<PROGRAMFOLDER>\\a\\<programfolder>.exe"}};
    s.CreateKeys = {"HKEY_CURRENT_USER\\<PROGRAMFOLDER>"};
    s.DeleteKeys = {"HKEY_CURRENT_USER\\<PROGRAMFOLDER>"};
    s.DeleteValues = {{"HKEY_CURRENT_USER\\<PROGRAMFOLDER>", "<PROGRAMFOLDER>"}};
    s.SetKeyValues = {{"HKEY_CURRENT_USER\\<PROGRAMFOLDER>", "<PROGRAMFOLDER>", "<PROGRAMFOLDER>", "STRING",
                       "<PROGRAMFOLDER>", "<PROGRAMFOLDER>", 1, "SETKEYVALUE:<PROGRAMFOLDER>"}};
    s.UninstallRegistryLines = {"DELETEKEY:HKEY_CURRENT_USER\\<PROGRAMFOLDER>"};
    // The second entry names both system folders. Its tags are gathered at the end of the whole
    // entry, <64BIT> before <32BIT>, and not placed behind each path.
    s.UninstallFiles = {"<SYSTEMFOLDER32BIT>\\a.ocx", "<SystemFolder64Bit>\\b.ocx;<SYSTEMFOLDER32BIT>\\c.ocx"};
    s.OPENREADME = "<PROGRAMFOLDER>\\Readme.txt";
    ASSERT_EQ(Apply(), std::nullopt);
    const std::string& P = kProgramFolder;
    EXPECT_EQ(s.InstallFiles[0].Target, P + "\\a\\" + P + ".exe");
    EXPECT_EQ(s.InstallFiles[0].Source, "D:\\Setup\\a.exe");
    EXPECT_EQ(s.CreateKeys[0], "HKEY_CURRENT_USER\\<PROGRAMFOLDER>");
    EXPECT_EQ(s.DeleteKeys[0], "HKEY_CURRENT_USER\\<PROGRAMFOLDER>");
    EXPECT_EQ(s.DeleteValues[0].Key, "HKEY_CURRENT_USER\\<PROGRAMFOLDER>");
    EXPECT_EQ(s.DeleteValues[0].ValueName, P);
    const auto& set = s.SetKeyValues[0];
    EXPECT_EQ(set.Key, "HKEY_CURRENT_USER\\<PROGRAMFOLDER>");
    EXPECT_EQ(set.ValueName + "|" + set.Data + "|" + set.Condition + "|" + set.UsingFile,
              P + "|" + P + "|" + P + "|" + P);
    // The source line keeps the wording of the definition even though the fields taken from it
    // have changed.
    EXPECT_EQ(set.SourceLine, "SETKEYVALUE:<PROGRAMFOLDER>");
    // These entries are whole statements, not split into key and value, so here the macro is
    // replaced inside the key path too.
    EXPECT_EQ(s.UninstallRegistryLines[0], "DELETEKEY:HKEY_CURRENT_USER\\" + P);
    EXPECT_EQ(s.UninstallFiles, (std::vector<std::string>{
                                    "C:\\Windows\\System32\\a.ocx<32BIT>",
                                    "C:\\Windows\\System32\\b.ocx;C:\\Windows\\System32\\c.ocx<64BIT><32BIT>",
                                }));
    EXPECT_EQ(s.OPENREADME, P + "\\Readme.txt");
}

// The folder is data: text in it that looks like a macro is refused, percent signs
// are kept as they are.
TEST_F(ApplyProgramPathTest, ChosenFolderWithMacroText) {
    installer::Setup.RunPrograms = {{"<PROGRAMFOLDER>\\a.exe", true}};
    // TempFolder is set in the fixture, yet %TEMP% has to come out as written and not as that
    // folder.
    installer::Install.ProgramPath = "C:\\Fenlo\\%TEMP%";
    ASSERT_EQ(Apply(), std::nullopt);
    EXPECT_EQ(installer::Setup.RunPrograms[0].CommandLine, "C:\\Fenlo\\%TEMP%\\a.exe");

    // One folder holds the macro itself, one a numbered macro, and the last a lone closing
    // bracket, which is enough for a refusal.
    for (const char* folder : {"C:\\Fenlo\\<PROGRAMFOLDER>", "C:\\<&H26>", "C:\\a>b"}) {
        SCOPED_TRACE(folder);
        // Clears what the round before reported, so the comparison below sees one message and not
        // a growing list.
        ForgetNotices();
        installer::Setup.RunPrograms = {{"<PROGRAMFOLDER>\\a.exe", true}};
        installer::Install.ProgramPath = folder;
        EXPECT_EQ(Apply(), 5);
        EXPECT_EQ(Notices(), std::vector<std::string>{kProgramPathsError});
        // The folder is checked before anything is replaced: after a refusal the command line
        // still holds its macro.
        EXPECT_EQ(installer::Setup.RunPrograms[0].CommandLine, "<PROGRAMFOLDER>\\a.exe");
    }

    ForgetNotices();
    // ProgramPath is still the refused C:\a>b of the last round. With SilentMode at 2 the exit
    // code stays 5, but no notice appears; the message goes to a file in the temp folder without
    // its "Setup error:" start and its closing sentence.
    installer::Globals.SilentMode = 2;
    EXPECT_EQ(Apply(), 5);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat"),
              "An error occurred while working with the folders on your computer (programpaths error).\r\n");
}

// A bare file name gets no folder put in front of it, and an empty list is no error.
TEST_F(ApplyProgramPathTest, DefinitionWithoutPathsPassesUnchanged) {
    installer::Setup.OPENPROGRAM = "notepad.exe";
    ASSERT_EQ(Apply(), std::nullopt);
    EXPECT_EQ(installer::Setup.OPENPROGRAM, "notepad.exe");
    EXPECT_TRUE(installer::Setup.Links.empty());
}

}  // namespace
