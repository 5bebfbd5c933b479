// The classic form's folder controls, through the installer's own start: the
// folder-change messages, Restore Defaults, and what an upgrade's folder mode lets the
// user do with the old version's folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicStartFixture.h"
#include "DefinitionBuilder.h"
#include "forms/ListControls.h"
#include "installer/ui/InstallForm.h"
#include "win32/SystemProfile.h"

// Named: the test programs compile their sources together.
namespace folder_form_test {

using installertest::SectionLines;

// The INSTALL section shared by the cases: one file, copied to whatever folder the form or the
// upgrade mode settles on.
const SectionLines kInstallVelquin{"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}};
// The folder offered when nothing else decides: Program Files (x86) plus the NAME and VERSION that
// Program() writes. A change to either line there has to be made here too.
const std::string kDefault = "C:\\Program Files (x86)\\Velquin 1.62";

// The standard PROGRAMINFO lines come first and the case's own lines follow, so a case states only
// what it adds.
SectionLines Program(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> lines = {"NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:0"};
    lines.insert(lines.end(), extra.begin(), extra.end());
    return {"PROGRAMINFO", lines};
}

using FolderFormTest = installertest::ClassicStartFixture;

// Looked up at each use instead of being kept, because Start() resets the form object before it
// loads the next one.
installer::InstallForm& Form() { return installer::InstallFormObject(); }

TEST_F(FolderFormTest, AnotherFolderShowsTheFolderMessageAndRestoreDefaultsTakesItBack) {
    WriteDefinition(
        {Program(),
         {"GUI", {"GUITYPE:CLASSIC", "MSGONFOLDERCHANGE:", "Keep Velquin with its data.", "/ENDMSGONFOLDERCHANGE"}},
         kInstallVelquin});
    // An empty result means the installer has not ended: the form is up and waiting for the user.
    // An exit code here would leave no form to test.
    ASSERT_EQ(Start(""), std::nullopt);
    EXPECT_EQ(Form().Text1.Text(), kDefault);
    EXPECT_FALSE(Form().cmdRestoreDefaults.Visible());
    // Counted before the change, so that a dialog from the start isn't taken for the folder
    // message.
    const std::size_t shown = win32test::Dialogs().size();
    // The change goes through Run() because the message opens while the text is being set. The
    // empty result shows that the message didn't end the installer.
    EXPECT_EQ(Run([] { Form().Text1.SetText("C:\\Tools\\Velquin"); }), std::nullopt);
    EXPECT_EQ(win32test::Dialogs().size(), shown + 1) << "the folder message";
    EXPECT_NE(installer::Install.TheCaptionLine.find("Keep Velquin with its data."), std::string::npos);
    EXPECT_TRUE(Form().cmdRestoreDefaults.Visible());

    EXPECT_EQ(Run([] { Form().cmdRestoreDefaults.Press(); }), std::nullopt);
    EXPECT_EQ(Form().Text1.Text(), kDefault);
    // Text1 names the full target, but nothing has been installed yet, so the directory list
    // stands on the parent folder.
    EXPECT_EQ(Form().Dir1.Path(), "C:\\Program Files (x86)");
    EXPECT_FALSE(Form().cmdRestoreDefaults.Visible());
}

// A standard user installing for himself is warned off other folders.
TEST_F(FolderFormTest, AStandardUserIsWarnedOffAnotherFolder) {
    // Neither the process's user nor the logged-on one is an administrator, and the default's
    // parent folder is not writable. This has to be set before Start(), whose checks lead to
    // InstallMode 2.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.processUser.administrator = false;
        p.loggedOnUser.administrator = false;
        p.elevated = false;
        p.unwritableFolders.insert("C:\\Program Files (x86)");
    });
    WriteDefinition({Program(), {"PREREQUISITES", {"ALLOWNONADMIN:1"}}, {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    ASSERT_EQ(Start(""), std::nullopt);
    EXPECT_EQ(installer::Globals.InstallMode, 2);
    EXPECT_EQ(Run([] { Form().Text1.SetText("C:\\Tools\\Velquin"); }), std::nullopt);
    EXPECT_EQ(installer::Install.TheCaptionLine,
              "Because you are not an Administrator user, it is highly suggested that you install to the default "
              "folder.  If you choose a different folder, the installation may fail.");
}

// One value of UPGRADEFOLDERMODE and the state it must give the drive and directory lists and the
// folder text.
struct ModeCase {
    const char* name;
    int mode;
    bool listsEnabled;
    bool textLocked;
    std::string folder;  // the folder text the form offers
};

// Takes WithParamInterface instead of TestWithParam, since the fixture already brings its own Test
// base.
class UpgradeFolderMode : public FolderFormTest, public ::testing::WithParamInterface<ModeCase> {};

// The old version the fixture installs is upgraded.
TEST_P(UpgradeFolderMode, DecidesWhatTheUserMayChoose) {
    const ModeCase& c = GetParam();
    WriteDefinition(
        {Program({"TYPE:APPWITHUPGRADE", "UPGRADETHIS:Velquin 1.5", "UPGRADEFOLDERMODE:" + std::to_string(c.mode)}),
         {"GUI", {"GUITYPE:CLASSIC"}},
         kInstallVelquin});
    // Must come before Start(): the entry "Velquin 1.5" it registers is the one the UPGRADETHIS
    // line names, and mode 3 takes its folder from that old version.
    InstallOldVersion();
    ASSERT_EQ(Start(""), std::nullopt);
    EXPECT_EQ(Form().Drive1.Enabled(), c.listsEnabled);
    EXPECT_EQ(Form().Dir1.Enabled(), c.listsEnabled);
    EXPECT_EQ(Form().Text1.Locked(), c.textLocked);
    EXPECT_EQ(Form().Text1.Text(), c.folder);
}

// Mode 1 leaves all controls usable. Modes 2 and 3 both lock them and differ in the folder: 2
// keeps the new default, 3 offers C:\Apps\Velquin, where the fixture put the old version.
const ModeCase kModes[] = {
    {"ChangeAllowed", 1, true, false, kDefault},
    {"FolderFixed", 2, false, true, kDefault},
    {"OldVersionsFolder", 3, false, true, "C:\\Apps\\Velquin"},
};

INSTANTIATE_TEST_SUITE_P(Modes, UpgradeFolderMode, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// Silent, mode 3 installs into the old version's folder: the user could not choose any other.
TEST_F(FolderFormTest, ASilentUpgradeInModeThreeInstallsIntoTheOldVersionsFolder) {
    WriteDefinition(
        {Program({"TYPE:APPWITHUPGRADE", "UPGRADETHIS:Velquin 1.5", "UPGRADEFOLDERMODE:3", "UPGRADELEAVEOLD:0"}),
         {"GUI", {"GUITYPE:CLASSIC"}},
         kInstallVelquin});
    InstallOldVersion();
    // Only the end of the run is asked for, not a certain exit code. The folder checks below carry
    // the case.
    EXPECT_NE(Start("/SILENT"), std::nullopt) << "the run ends";
    EXPECT_EQ(installer::Install.ProgramPath, "C:\\Apps\\Velquin");
    // The default folder must not even be created, which would show that the run had begun there
    // before turning to the old folder.
    EXPECT_FALSE(Exists(kDefault));
}

}  // namespace folder_form_test
