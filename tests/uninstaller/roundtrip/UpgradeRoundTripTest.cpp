// Version 1 of a program installed silently by the installer program, its data changed
// and added to by the user, then version 2 installed over it silently: the kept files
// are in version 2's folder with the user's contents, version 1 was removed by its own
// uninstaller, and removing version 2 leaves neither version. Real processes on the real
// clock: the old uninstaller's working copy holds its mutex while it removes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessWaits.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/TestSystem.h"

namespace {

const std::string kSetup1 = "C:\\Setup1";
const std::string kSetup2 = "C:\\Setup2";
// The functions that open entries under this path pass KEY_WOW64_32KEY, so the lookup goes to the
// 32-bit view of the registry, whatever the bitness of the test program.
const std::string kEntries = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// The folder's last part is the program's name and version. kFolder2 is where version 2 goes when
// its definition names no folder.
const std::string kFolder1 = "C:\\Program Files (x86)\\Velquin 1.0";
const std::string kFolder2 = "C:\\Program Files (x86)\\Velquin 2.0";

// Ends each line with CR LF, the last one too: {"a", "b"} becomes "a\r\nb\r\n", and an empty list
// gives empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

const std::vector<std::string> kVersion1 = {"<PROGRAMINFO>",
                                            "NAME:Velquin",
                                            "VERSION:1.0",
                                            "UNINSTALLSUPPORT:1",
                                            "</PROGRAMINFO>",
                                            "<INSTALL>",
                                            "Velquin.exe <TO> <PROGRAMFOLDER>",
                                            "settings.ini <TO> <PROGRAMFOLDER>\\Data\\settings.ini",
                                            "</INSTALL>",
                                            "<REGISTRY>",
                                            "CREATEKEY:HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin",
                                            "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin<VALUE>Axes<TO>4",
                                            "</REGISTRY>"};

// Version 2: the program's own file, the user's data kept; programInfo adds its lines.
std::vector<std::string> Version2(const std::vector<std::string>& programInfo) {
    std::vector<std::string> lines = {"<PROGRAMINFO>",      "NAME:Velquin",        "VERSION:2.0",
                                      "UNINSTALLSUPPORT:1", "TYPE:APPWITHUPGRADE", "UPGRADETHIS:Velquin 1.0"};
    // The caller's lines go in before the closing tag, which is the first line of rest, so they
    // are still part of the PROGRAMINFO section.
    lines.insert(lines.end(), programInfo.begin(), programInfo.end());
    // "</UPGRADEFILES>" has to stay the last line: the patch test inserts its own line just before
    // the end of the list and relies on landing inside this section.
    const std::vector<std::string> rest = {"</PROGRAMINFO>",
                                           "<INSTALL>",
                                           "Velquin.exe <TO> <PROGRAMFOLDER>",
                                           "</INSTALL>",
                                           "<UPGRADEFILES>",
                                           "Data\\settings.ini<TO>Data\\settings.ini",
                                           "Data\\Runs\\*.*<RECURSIVE><TO>Data\\Runs\\*.*",
                                           "</UPGRADEFILES>"};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// Prepares both setup folders, but leaves version 2's Qormset.dat to each test, since its lines
// differ from test to test. A test must write that file before it calls InstallFrom(kSetup2).
class UpgradeRoundTripTest : public ::testing::Test {
protected:
    UpgradeRoundTripTest() {
        for (const std::string& setup : {kSetup1, kSetup2}) {
            machine_.InstallProgram(BRIMTAL2_PROGRAM, setup + "\\Brimtal2.exe");
            machine_.WriteFile(setup + "\\bp-qormsetflag.dat", "");
        }
        machine_.WriteFile(kSetup1 + "\\Qormset.dat", Lines(kVersion1));
        machine_.WriteFile(kSetup1 + "\\Velquin.exe", "version 1");
        machine_.WriteFile(kSetup1 + "\\settings.ini", "defaults");
        // This setup folder gets no settings.ini, so one found in version 2's folder after the
        // upgrade can only have come from version 1's.
        machine_.WriteFile(kSetup2 + "\\Velquin.exe", "version 2");
    }

    DWORD InstallFrom(const std::string& setup) const {
        return fenlo_test::RunAndWait(setup + "\\Brimtal2.exe " + setup + "\\Qormset.dat /SILENT", setup);
    }

    // Version 1 installed and used: its settings changed, runs of the user's own added.
    void InstallAndUseVersion1() const {
        // ASSERT_EQ can be used only in a function that returns void, so this helper reports a
        // failed install through the test framework and not through a result.
        ASSERT_EQ(InstallFrom(kSetup1), 0u);
        // Seeing "defaults" first shows that the install put the file there, so the text checked
        // after the upgrade is known to be the user's change.
        ASSERT_EQ(machine_.ReadFile(kFolder1 + "\\Data\\settings.ini"), "defaults");
        machine_.WriteFile(kFolder1 + "\\Data\\settings.ini", "the user's settings");
        // No line of version 1's definition names the runs. One lies directly in Runs and one in a
        // subfolder, so that the upgrade's "<RECURSIVE>" line is tried at both depths.
        machine_.WriteFile(kFolder1 + "\\Data\\Runs\\run1.csv", "run 1");
        machine_.WriteFile(kFolder1 + "\\Data\\Runs\\2026\\run2.csv", "run 2");
    }

    // A key that can't be opened, for whatever reason, counts as missing. Only a key that was
    // opened is closed.
    static bool EntryExists(const std::string& name) {
        HKEY key = nullptr;
        const LONG result =
            RegOpenKeyEx(HKEY_LOCAL_MACHINE, (kEntries + name).c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key);
        if (result == ERROR_SUCCESS) RegCloseKey(key);
        return result == ERROR_SUCCESS;
    }
    static std::string UninstallString(const std::string& name) {
        HKEY key = nullptr;
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, (kEntries + name).c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key);
        // Zeroed, so the text is terminated even if the stored value has no null of its own, as
        // long as it is shorter than the buffer. If nothing is read, the result is an empty
        // string.
        char command[1024] = {};
        DWORD size = sizeof command;
        RegQueryValueEx(key, "UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(command), &size);
        RegCloseKey(key);
        return command;
    }
    // Looks for the key that version 1's REGISTRY section creates. Version 2's definition has no
    // such section, so the key's presence tells what became of version 1's registry.
    static bool UserKeyExists() {
        HKEY key = nullptr;
        const LONG result = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Fenlo\\Velquin", 0, KEY_READ, &key);
        if (result == ERROR_SUCCESS) RegCloseKey(key);
        return result == ERROR_SUCCESS;
    }
    // True for a folder as well as for a file; the tests ask about both.
    bool Exists(const std::string& path) const { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
    static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // The program folder's uninstall definition file read as text.
    std::string DefinitionIn(const std::string& folder) const { return machine_.ReadFile(folder + "\\Qormun.dat"); }

    win32::TestSystem machine_;
};

// The folder the upgrade goes to: another one (the default for version 2) or the old one.
struct FolderCase {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // Extra PROGRAMINFO lines for Version2; empty leaves the choice of folder to the installer.
    std::vector<std::string> programInfo;
    // Where version 2 is expected to be after the install.
    std::string folder;
};

// Adds the parameter to the plain fixture by a second base, so that the TEST_F tests below can go
// on using UpgradeRoundTripTest without one.
class UpgradeFolderTest : public UpgradeRoundTripTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(UpgradeFolderTest, KeptDataFollowsAndTheOldVersionGoesByItsOwnUninstaller) {
    const FolderCase& c = GetParam();
    InstallAndUseVersion1();
    machine_.WriteFile(kSetup2 + "\\Qormset.dat", Lines(Version2(c.programInfo)));
    ASSERT_EQ(InstallFrom(kSetup2), 0u);
    // Uninstaller processes can outlive the installer that started them. Without this wait the
    // checks below could look at version 1 while it is still being removed.
    fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");

    // In the TheOldFolder case both versions install this same path, so the text also shows that
    // the removal of version 1 did not take the new file.
    EXPECT_EQ(machine_.ReadFile(c.folder + "\\Velquin.exe"), "version 2");
    EXPECT_EQ(machine_.ReadFile(c.folder + "\\Data\\settings.ini"), "the user's settings");
    EXPECT_EQ(machine_.ReadFile(c.folder + "\\Data\\Runs\\run1.csv"), "run 1");
    EXPECT_EQ(machine_.ReadFile(c.folder + "\\Data\\Runs\\2026\\run2.csv"), "run 2");
    EXPECT_FALSE(EntryExists("Velquin 1.0"));
    EXPECT_TRUE(EntryExists("Velquin 2.0"));
    EXPECT_FALSE(UserKeyExists()) << "version 1's uninstaller undid its registry";
    // In the TheOldFolder case this folder is version 2's own and has to be there, so its absence
    // is checked only for the other case.
    if (c.folder != kFolder1) {
        EXPECT_FALSE(Exists(kFolder1)) << "the old uninstaller took its folder";
    }
    EXPECT_FALSE(Exists("C:\\Users\\User\\AppData\\Local\\Temp\\QormUpgradeTemp"));
    // The settings file version 1 installed is version 2's now; the user's runs are not.
    const std::string definition = DefinitionIn(c.folder);
    // The line end is part of the search, so the path must close its line; the same path followed
    // by more text would not match.
    EXPECT_TRUE(Holds(definition, c.folder + "\\Data\\settings.ini\r\n")) << definition;
    // Being absent from this file is what lets run1.csv outlast the removal of version 2, as the
    // last check of this test expects.
    EXPECT_FALSE(Holds(definition, "run1.csv")) << definition;
    // Removing version 2 leaves neither version; the user's own runs stay.
    ASSERT_EQ(fenlo_test::RunAndWait(UninstallString("Velquin 2.0") + " /AUTO", "C:\\Windows\\System32"), 0u);
    fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
    EXPECT_FALSE(EntryExists("Velquin 2.0"));
    EXPECT_FALSE(Exists(c.folder + "\\Velquin.exe"));
    EXPECT_FALSE(Exists(c.folder + "\\Data\\settings.ini"));
    EXPECT_EQ(machine_.ReadFile(c.folder + "\\Data\\Runs\\run1.csv"), "run 1");
}

// The second case's INITIALFOLDER is just a folder name, "Velquin 1.0", and is expected to lead to
// kFolder1 under Program Files (x86). The lambda names the tests after the cases, so a failure
// shows which folder was in use.
INSTANTIATE_TEST_SUITE_P(Folders, UpgradeFolderTest,
                         ::testing::Values(FolderCase{"AnotherFolder", {}, kFolder2},
                                           FolderCase{"TheOldFolder", {"INITIALFOLDER:Velquin 1.0"}, kFolder1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the other upgrades, this one is not followed by a wait for the uninstaller, as version 1
// is to stay installed.
TEST_F(UpgradeRoundTripTest, LeaveOldKeepsVersion1AndCopiesTheData) {
    InstallAndUseVersion1();
    machine_.WriteFile(kSetup2 + "\\Qormset.dat", Lines(Version2({"UPGRADELEAVEOLD:1"})));
    ASSERT_EQ(InstallFrom(kSetup2), 0u);
    EXPECT_TRUE(EntryExists("Velquin 1.0"));
    EXPECT_TRUE(EntryExists("Velquin 2.0"));
    EXPECT_EQ(machine_.ReadFile(kFolder1 + "\\Velquin.exe"), "version 1");
    EXPECT_EQ(machine_.ReadFile(kFolder1 + "\\Data\\settings.ini"), "the user's settings");
    // The same text in both folders shows that the data was copied and not moved.
    EXPECT_EQ(machine_.ReadFile(kFolder2 + "\\Data\\settings.ini"), "the user's settings");
    EXPECT_EQ(machine_.ReadFile(kFolder2 + "\\Data\\Runs\\2026\\run2.csv"), "run 2");
}

TEST_F(UpgradeRoundTripTest, LeaveOldRegistryCarriesVersion1sRegistryLinesToVersion2) {
    InstallAndUseVersion1();
    machine_.WriteFile(kSetup2 + "\\Qormset.dat", Lines(Version2({"UPGRADELEAVEOLDREGISTRY:1"})));
    ASSERT_EQ(InstallFrom(kSetup2), 0u);
    fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
    EXPECT_FALSE(EntryExists("Velquin 1.0"));
    // Version 1's uninstaller left the user's key (/NR); version 2 will remove it.
    EXPECT_TRUE(UserKeyExists());
    const std::string definition = DefinitionIn(kFolder2);
    // Version 2's own definition has no registry lines, so this key can be named here only if it
    // was taken over from version 1.
    EXPECT_TRUE(Holds(definition, "Software\\Fenlo\\Velquin")) << definition;
    // Version 1's uninstall entry went with version 1 and must not travel along with the program's
    // registry lines.
    EXPECT_FALSE(Holds(definition, "Uninstall\\Velquin 1.0")) << definition;

    ASSERT_EQ(fenlo_test::RunAndWait(UninstallString("Velquin 2.0") + " /AUTO", "C:\\Windows\\System32"), 0u);
    fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
    // The counterpart of the check before the removal: the key that outlived version 1 goes by way
    // of the lines carried over to version 2.
    EXPECT_FALSE(UserKeyExists());
}

// Version 1 with a patch: the patch's file is one version 1 installed, so it follows as
// version 2's own; the patch goes with version 1 (its entry too).
TEST_F(UpgradeRoundTripTest, APatchedVersion1GoesWithItsPatchAndThePatchesFileFollows) {
    const std::string fix = "C:\\Fix1";
    machine_.InstallProgram(BRIMTAL2_PROGRAM, fix + "\\Brimtal2.exe");
    machine_.WriteFile(fix + "\\bp-qormsetflag.dat", "");
    machine_.WriteFile(fix + "\\fix.ini", "fixed");
    machine_.WriteFile(
        fix + "\\Qormset.dat",
        Lines({"<PROGRAMINFO>", "NAME:Fix1", "VERSION:1.0", "TYPE:PATCH", "PATCHTHIS:Velquin 1.0", "UNINSTALLSUPPORT:1",
               "</PROGRAMINFO>", "<INSTALL>", "fix.ini <TO> <PROGRAMFOLDER>\\Data\\fix.ini", "</INSTALL>"}));
    // Version 1 has to be there before the patch is installed, because the patch names it in
    // PATCHTHIS and puts its file into that program's folder.
    InstallAndUseVersion1();
    ASSERT_EQ(InstallFrom(fix), 0u);
    ASSERT_EQ(machine_.ReadFile(kFolder1 + "\\Data\\fix.ini"), "fixed");
    std::vector<std::string> version2 = Version2({});
    // The position before the end is just ahead of "</UPGRADEFILES>", so the line joins that
    // section. It is needed because the section's wildcard covers only Data\Runs, not files
    // directly in Data.
    version2.insert(version2.end() - 1, "Data\\fix.ini<TO>Data\\fix.ini");
    machine_.WriteFile(kSetup2 + "\\Qormset.dat", Lines(version2));
    ASSERT_EQ(InstallFrom(kSetup2), 0u);
    fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
    EXPECT_FALSE(EntryExists("Velquin 1.0"));
    EXPECT_FALSE(EntryExists("Fix1 1.0"));
    EXPECT_FALSE(Exists(kFolder1));
    // Version 2's setup folder has no fix.ini, so this text must come from the copy the patch put
    // into version 1's folder.
    EXPECT_EQ(machine_.ReadFile(kFolder2 + "\\Data\\fix.ini"), "fixed");
    EXPECT_EQ(machine_.ReadFile(kFolder2 + "\\Data\\settings.ini"), "the user's settings");
    const std::string definition = DefinitionIn(kFolder2);
    EXPECT_TRUE(Holds(definition, kFolder2 + "\\Data\\fix.ini\r\n")) << definition;
}

}  // namespace
