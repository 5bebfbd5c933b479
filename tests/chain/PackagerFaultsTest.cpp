// The Velquin setup as a packager varies it, every program a process of a fresh
// machine started as a shell or the installer starts it: what the machine holds after
// the install and after the removal, what the log and standard error say.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ChainMachine.h"
#include "win32/Clock.h"
#include "win32/FileSystem.h"
#include "win32/Shell.h"

namespace {

using namespace chaintest;

const std::string kLog = std::string(kSetup) + "\\Install Log-Velquin.txt";

class PackagerFaultsTest : public ::testing::Test {
protected:
    PackagerFaultsTest() {
        FillSetup(machine_, kSetup);
        OnVirtualTime(true);
    }

    // Programs started from now on run on virtual time (none: on the real clock, which
    // an upgrade needs: the installer waits for the old version's uninstaller by the
    // second).
    void OnVirtualTime(bool on) {
        clock_.reset();
        if (!on) return;
        clock_.emplace();
        clock_->SetAutoAdvance(true);
    }

    // The setup's definition with the text replaced (it must be there).
    void Edit(const std::string& from, const std::string& to) const {
        const std::string path = std::string(kSetup) + "\\Qormset.dat";
        std::string definition = machine_.ReadFile(path);
        const std::size_t at = definition.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        machine_.WriteFile(path, definition.replace(at, from.size(), to));
    }

    // A host program of the machine started by a shell in the folder; its exit code and
    // what it wrote on standard error and standard output.
    struct Ended {
        int code = -1;
        std::string errors;
        std::string output;
    };
    Ended FromAShell(const std::string& folder, const std::vector<std::string>& words) const {
        const std::string errorFile = machine_.Root() + "/errors.txt";
        const std::string outputFile = machine_.Root() + "/output.txt";
        std::filesystem::current_path(machine_.Host(folder));
        Ended ended;
        ended.code = fenlo_test::RunHostProgram(words, errorFile, outputFile);
        std::filesystem::current_path(machine_.Root());
        for (const auto& [file, text] : {std::pair{errorFile, &ended.errors}, std::pair{outputFile, &ended.output}}) {
            std::ifstream in(file);
            text->assign(std::istreambuf_iterator<char>(in), {});
        }
        return ended;
    }

    static DWORD Attributes(const std::string& path) { return GetFileAttributes(path.c_str()); }

    win32::TestSystem machine_;
    std::optional<win32::VirtualClock> clock_;
};

// Today's date as the machine's regional settings write it ("12/17/2026").
std::string HostDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_year + 1900);
}

// Ambrel started from a shell runs on the machine's own clock, and so does the
// installer it starts: the log is stamped with today's date.
TEST_F(PackagerFaultsTest, AnInstallStartedThroughAmbrelStampsItsLogWithTheMachinesDate) {
    Edit("</MISCELLANEOUS>", "KEEPLOGFILE:1\n</MISCELLANEOUS>");
    const std::string before = HostDate();
    ASSERT_EQ(FromAShell(kSetup, {machine_.Host(std::string(kSetup) + "\\Ambrel.exe"), "/SILENT"}).code, 0);
    const std::string after = HostDate();
    const std::string log = machine_.ReadFile(kLog);
    const std::string label = "Date and time log file started: ";
    const std::size_t at = log.find(label);
    ASSERT_NE(at, std::string::npos) << log;
    const std::string stamp = log.substr(at + label.size(), log.find("\r\n", at) - at - label.size());
    EXPECT_TRUE(stamp.rfind(before + " ", 0) == 0 || stamp.rfind(after + " ", 0) == 0) << stamp;
}

// An upgrade of 1.61 by 1.62, both in Fenlo\Velquin, which 1.61 made with its parent:
// the removal of 1.62 takes both folders.
TEST_F(PackagerFaultsTest, TheRemovalAfterAnUpgradeTakesTheProgramFolderAndItsParent) {
    const std::string oldSetup = "C:\\Setup161";
    FillSetup(machine_, oldSetup);
    const std::string path = oldSetup + "\\Qormset.dat";
    std::string definition = machine_.ReadFile(path);
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"VERSION:1.62", "VERSION:1.61"}, {"UPGRADETHIS:Velquin 1.61\n", ""}}) {
        const std::size_t at = definition.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        definition.replace(at, from.size(), to);
    }
    machine_.WriteFile(path, definition);
    const MachineState before;
    ASSERT_EQ(RunLauncher(oldSetup, "/SILENT"), 0u);
    OnVirtualTime(false);
    ASSERT_EQ(RunLauncher(kSetup, "/SILENT"), 0u);
    fenlo_test::AwaitProcessesNamed(kUninstaller);  // the old version's working copy
    OnVirtualTime(true);
    EXPECT_EQ(RunUninstallEntry("Velquin 1.62"), 0u);
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

// A link location that is no keyword and no full folder ("DESKTOPEVERYONE" for
// "DESKTOPALL") makes no link anywhere; the rest installs and goes again.
TEST_F(PackagerFaultsTest, AMisspeltLinkLocationMakesNoLinkAndTheRemovalLeavesNothing) {
    Edit("<LOCATION>DESKTOPALL", "<LOCATION>DESKTOPEVERYONE");
    const MachineState before;
    ASSERT_EQ(RunLauncher(kSetup, "/SILENT"), 0u);
    EXPECT_FALSE(std::filesystem::exists(machine_.Host(std::string(kSetup) + "\\DESKTOPEVERYONE")));
    EXPECT_TRUE(std::filesystem::exists(machine_.Host(std::string(kProgramFolder) + "\\Velquin.exe")));
    EXPECT_EQ(RunUninstallEntry("Velquin 1.62"), 0u);
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

// Files the user keeps in the program folder keep their attributes through the removal.
TEST_F(PackagerFaultsTest, TheRemovalKeepsTheAttributesOfTheUsersFiles) {
    ASSERT_EQ(RunLauncher(kSetup, "/SILENT"), 0u);
    const std::string notes = std::string(kProgramFolder) + "\\Notes.txt";
    const std::string data = std::string(kProgramFolder) + "\\Data\\Scan.fpl";
    const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    for (const std::string& file : {notes, data}) {
        machine_.WriteFile(file, "the user's");
        ASSERT_TRUE(SetFileAttributes(file.c_str(), kept));
    }
    machine_.WriteFile(std::string(kProgramFolder) + "\\Data\\Thumbs.db", "");  // junk beside it
    EXPECT_EQ(RunUninstallEntry("Velquin 1.62"), 0u);
    for (const std::string& file : {notes, data}) EXPECT_EQ(Attributes(file) & kept, kept) << file;
}

// The files need more than "HD:" declares: the drive's free space is held against what
// they hold, and the install ends before it copies anything.
TEST_F(PackagerFaultsTest, TheDiskCheckHoldsTheFilesAgainstTheFreeSpace) {
    Edit("Readme.txt <TO> <PROGRAMFOLDER>", "Readme.txt <TO> <PROGRAMFOLDER>\nSamples.dat <TO> <PROGRAMFOLDER>");
    machine_.WriteFile(std::string(kSetup) + "\\Samples.dat", "");
    std::filesystem::resize_file(machine_.Host(std::string(kSetup) + "\\Samples.dat"), 30ull << 20);
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.drives['C'] = win32::Drive{3, 80ull << 30, 25ull << 20};
    });
    const MachineState before;
    EXPECT_EQ(RunLauncher(kSetup, "/SILENT"), 14u);
    EXPECT_EQ(ChangedSince(before, std::vector<const char*>{"qormreturnerror.dat"}), std::vector<std::string>{});
}

// The program folder's parent is a small volume of its own: its free space counts, not
// drive C's.
TEST_F(PackagerFaultsTest, AProgramFolderOnItsOwnVolumeIsCheckedThere) {
    const std::string mount = machine_.Host("C:\\Program Files (x86)\\Fenlo");
    std::filesystem::create_directories(mount);
    if (std::system(("mount -t tmpfs -o size=2m tmpfs '" + mount + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const MachineState before;
    const DWORD code = RunLauncher(kSetup, "/SILENT");
    const std::vector<std::string> changed = ChangedSince(before, std::vector<const char*>{"qormreturnerror.dat"});
    std::filesystem::current_path(machine_.Root());
    EXPECT_EQ(std::system(("umount '" + mount + "'").c_str()), 0);
    EXPECT_EQ(code, 14u);
    EXPECT_EQ(changed, std::vector<std::string>{});
}

// Without a display and without a switch the wizard cannot be answered: the installer
// says so on standard error (and what to start instead) and ends as cancelled.
TEST_F(PackagerFaultsTest, WithoutADisplayTheInstallerSaysWhyItEnded) {
    const Ended ended = FromAShell(kSetup, {machine_.Host(std::string(kSetup) + "\\Brimtal2.exe")});
    EXPECT_EQ(ended.code, 22);
    EXPECT_NE(ended.errors.find("/SILENT"), std::string::npos) << ended.errors;
}

// The wizard's buttons speak the setup's language; without a display the program prints
// the wizard as it would have shown it.
TEST_F(PackagerFaultsTest, TheWizardsCancelButtonSpeaksTheSetupsLanguage) {
    Edit("GUITYPE:WIZARD3", "GUITYPE:WIZARD3\nUSELANGUAGE:GERMAN");
    const Ended ended = FromAShell(kSetup, {machine_.Host(std::string(kSetup) + "\\Brimtal2.exe")});
    EXPECT_EQ(ended.code, 22);
    const std::string& tree = ended.output;
    EXPECT_NE(tree.find("\"Weiter\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("\"Abbrechen\""), std::string::npos) << tree;
    EXPECT_EQ(tree.find("\"Cancel\""), std::string::npos) << tree;
}

// "/DIAG" of the wizard's setup names the folder the wizard offers, as its disk lines do.
TEST_F(PackagerFaultsTest, TheDiagnosticLogNamesTheFolderTheWizardOffers) {
    ASSERT_EQ(FromAShell(kSetup, {machine_.Host(std::string(kSetup) + "\\Brimtal2.exe"), "/DIAG"}).code, 0);
    const std::string log = machine_.ReadFile(kLog);
    EXPECT_NE(log.find("Installation Destination: " + std::string(kProgramFolder) + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Disk space free (C): "), std::string::npos) << log;
}

// A script's "/AUTO" removal whose definition file is missing ends 2 and says which.
TEST_F(PackagerFaultsTest, AnAutomaticRemovalWithoutItsDefinitionSaysWhichFileIsMissing) {
    const std::string missing = std::string(kProgramFolder) + "\\Qormun.dat";
    const Ended ended = FromAShell("C:\\Windows", {QORM_UNINSTALLER_PROGRAM, missing, "/AUTO"});
    EXPECT_EQ(ended.code, 2);
    EXPECT_NE(ended.errors.find(missing), std::string::npos) << ended.errors;
}

// The program folder deleted by hand loses the uninstall record; a "/CLEAR" reinstall
// takes over what the lost install left exactly as this setup makes it, so that the
// removal afterwards leaves the machine as it was before the first install.
TEST_F(PackagerFaultsTest, AClearReinstallAfterAHandDeletedFolderIsRemovedWhole) {
    const MachineState before;
    ASSERT_EQ(RunLauncher(kSetup, "/SILENT"), 0u);
    std::filesystem::remove_all(machine_.Host(kProgramFolder));
    ASSERT_EQ(fenlo_test::RunAndWait(std::string(kSetup) + "\\Brimtal2.exe /SILENT /CLEAR", kSetup), 0u);
    EXPECT_EQ(RunUninstallEntry("Velquin 1.62"), 0u);
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

// What the user changed after deleting the folder stays the user's through the "/CLEAR"
// reinstall and its removal: a value with other data, a link of the same name to
// another program, a value the setup does not make (and so the keys that hold it).
// Only what is exactly as the setup makes it goes.
TEST_F(PackagerFaultsTest, AClearReinstallLeavesWhatTheUserChangedAfterTheLostInstall) {
    ASSERT_EQ(RunLauncher(kSetup, "/SILENT"), 0u);
    std::filesystem::remove_all(machine_.Host(kProgramFolder));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo\\Velquin", 0, KEY_WRITE | KEY_WOW64_32KEY, &key),
              ERROR_SUCCESS);
    for (const auto& [name, data] : {std::pair<std::string, std::string>{"Version", "1.62 (mine)"}, {"Notes", "kept"}})
        RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                      static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
    win32::ShellLink own;
    own.target = "C:\\Windows\\notepad.exe";
    ASSERT_TRUE(win32::SaveShellLink("C:\\Users\\Public\\Desktop\\Velquin.lnk", own));
    const MachineState users;
    ASSERT_EQ(fenlo_test::RunAndWait(std::string(kSetup) + "\\Brimtal2.exe /SILENT /CLEAR", kSetup), 0u);
    EXPECT_EQ(RunUninstallEntry("Velquin 1.62"), 0u);
    const char* usersOwn[] = {":Version:", ":Notes:", "Fenlo\\Velquin: key", "Fenlo: key", "Desktop"};
    for (const std::string& line : ChangedSince(users)) {
        EXPECT_EQ(line.rfind("- ", 0), 0u) << line;  // the lost install's remains go, nothing comes
        for (const char* part : usersOwn) EXPECT_EQ(line.find(part), std::string::npos) << line;
    }
}

}  // namespace
