// The saved upgrade files and what the upgrade reads of the old version, called as the
// run calls them: nothing the user keeps is lost when a copy fails, and a list is only
// trusted in a folder of this account.
#include <gtest/gtest.h>

#include "StepLog.h"
#include "UpgradeFixture.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/StartCheckValues.h"
#include "win32/FileSystem.h"
#include "win32/Permissions.h"
#include "win32/SystemProfile.h"

namespace {

using runtest::Holds;
using runtest::kNew;
using runtest::kOld;
using runtest::kOldData;
using runtest::kSetup;

// Saves files of an old version to a temporary folder, restores them, and checks what remains in
// each place. The shared state is the list file in that folder: its first line is the version
// marker, and each further line joins a numbered copy, its new destination and its original place.
// Saving writes the list and restoring consumes it, so most tests call SaveAll(), disturb
// something, restore, and then read the list, the files and the log. The last tests cover what is
// read from the old version's own data file and how item paths are completed.
class UpgradeFilesTest : public runtest::UpgradeFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(Prepare({runtest::ProgramInfo({"VERSION:2.0"})}), std::nullopt);
        FoundOldVersion();
        installer::OpenInstallLog(installer::LogPlace{"Velquin", kSetup, kNew});
        // The tests call SaveUpgradeFiles() directly, so the folder it saves into is made here.
        CreateDirectory(Temp().c_str(), nullptr);
    }

    static std::string Temp() { return installer::UpgradeTempFolder(); }
    static std::string List() { return Temp() + "\\upgfilelist.dat"; }

    // Replaces the items and keeps UpgradeFileCount equal to the size of the list, since the
    // installer holds the two separately.
    static void Items(const std::vector<std::pair<std::string, std::string>>& items) {
        installer::Setup.UpgradeFiles.clear();
        for (const auto& [from, to] : items) installer::Setup.UpgradeFiles.push_back({from, to});
        installer::Setup.UpgradeFileCount = static_cast<std::int16_t>(items.size());
    }
    // One single file and one recursive pattern. The pattern finds run1.csv and 2026\run2.csv, so
    // three files are saved, as 1.dat to 3.dat.
    static void SaveAll() {
        Items({{kOld + "\\Data\\settings.ini", kNew + "\\Data\\settings.ini"},
               {kOld + "\\Data\\Runs\\*.*<RECURSIVE>", kNew + "\\Data\\Runs\\*.*"}});
        installer::SaveUpgradeFiles(Temp());
    }
    std::vector<std::string> ListLines() const {
        std::vector<std::string> lines;
        std::istringstream in(machine_.ReadFile(List()));
        // getline() stops at the LF, so the last character cut off here is the CR of the CR LF
        // ending.
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
        return lines;
    }
};

TEST_F(UpgradeFilesTest, SavedFilesAreListedWithTheirDestinationsAndOrigins) {
    SaveAll();
    const std::vector<std::string> lines = ListLines();
    // The marker line and one line for each of the three saved files.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Velquin 2.0");
    EXPECT_EQ(lines[1], Temp() + "\\1.dat<TO>" + kNew + "\\Data\\settings.ini<ORIGSOURCE>" + kOld +
                            "\\Data\\settings.ini<ORIGREM>");
    // The user's own files carry no <ORIGREM>; the tree below the source folder follows.
    for (const std::string& line : {lines[2], lines[3]}) {
        EXPECT_FALSE(Holds(line, "<ORIGREM>")) << line;
        EXPECT_TRUE(Holds(line, "<TO>" + kNew + "\\Data\\Runs\\")) << line;
    }
    EXPECT_EQ(installer::ReadUpgradeMarker(Temp()), "Velquin 2.0");
}

// An original may be removed just after its own copy has succeeded. The settings file is saved and
// leaves its place, while the two run files, whose copies fail, must stay readable where they
// were.
TEST_F(UpgradeFilesTest, AFileThatCannotBeSavedStaysInItsPlace) {
    // The second and third saved names are taken by folders: those copies fail.
    CreateDirectory((Temp() + "\\2.dat").c_str(), nullptr);
    CreateDirectory((Temp() + "\\3.dat").c_str(), nullptr);
    SaveAll();
    EXPECT_EQ(ListLines().size(), 2u) << "only the saved file is listed";
    EXPECT_FALSE(Exists(kOld + "\\Data\\settings.ini"));
    EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\Runs\\run1.csv"), "run 1");
    EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\Runs\\2026\\run2.csv"), "run 2");
    const std::string log = LogText();
    EXPECT_TRUE(Holds(log,
                      " - ERROR: The file could not be saved in the temporary location - the original stays in "
                      "place: " +
                          kOld + "\\Data\\Runs\\run1.csv"))
        << log;
}

// An optional item the old version never made: nothing to save, and no error.
TEST_F(UpgradeFilesTest, AnItemTheOldVersionNeverMadeIsNoError) {
    Items({{kOld + "\\Data\\absent.ini", kNew + "\\Data\\absent.ini"}});
    installer::SaveUpgradeFiles(Temp());
    EXPECT_EQ(ListLines().size(), 1u) << "the list's first line only";
    EXPECT_FALSE(Holds(LogText(), " - ERROR")) << LogText();
}

// All three files are copied and listed as usual; the setting changes just whether the originals
// are removed.
TEST_F(UpgradeFilesTest, LeaveOldKeepsTheOriginals) {
    installer::Setup.UPGRADELEAVEOLD = true;
    SaveAll();
    EXPECT_EQ(ListLines().size(), 4u);
    EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\settings.ini"), "the user's settings");
    EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\Runs\\2026\\run2.csv"), "run 2");
}

// A restore that fails for one file must not cost the user the saved copy. The finished lines
// leave the list, while the failed one stays together with 1.dat, so that a later call can try
// again.
TEST_F(UpgradeFilesTest, ADestinationInUseKeepsItsLineAndSavedFileUntilALaterRestore) {
    SaveAll();
    // Puts a newer file in the original place and marks it as in use, so the saved copy cannot
    // replace it. It must not be left half overwritten either.
    machine_.WriteFile(kOld + "\\Data\\settings.ini", "made since");
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse = {kOld + "\\Data\\settings.ini"}; });
    installer::RestoreUpgradeFiles(Temp(), installer::RestoreTo::OriginalPlaces);
    EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\settings.ini"), "made since") << "whole, as it was";
    EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\Runs\\run1.csv"), "run 1");
    const std::vector<std::string> lines = ListLines();
    // The marker and the failed line remain. Keeping the marker lets the folder still be
    // recognised as saved data of this version.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Holds(lines[1], "\\1.dat<TO>"));
    EXPECT_EQ(machine_.ReadFile(Temp() + "\\1.dat"), "the user's settings");
    EXPECT_EQ(installer::ReadUpgradeMarker(Temp()), "Velquin 2.0");
    EXPECT_TRUE(Holds(LogText(),
                      " - ERROR: Error relating to line: " + Temp() + "\\1.dat<TO>" + kOld + "\\Data\\settings.ini"));

    win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse.clear(); });
    installer::RestoreUpgradeFiles(Temp(), installer::RestoreTo::OriginalPlaces);
    EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\settings.ini"), "the user's settings");
    // The second call restores the last file, and with nothing left to keep the whole folder is
    // removed.
    EXPECT_FALSE(Exists(Temp()));
}

TEST_F(UpgradeFilesTest, OnlyNumberedFilesOfTheFolderAreCopiedAndMissingOnesAreDropped) {
    machine_.WriteFile("C:\\Users\\Public\\payload.dll", "not ours");
    // Three lines that must not be restored: a file outside the folder, a path that starts with
    // the folder but climbs out through "..", and a proper numbered name whose file does not
    // exist.
    machine_.WriteFile(List(), "Velquin 2.0\r\nC:\\Users\\Public\\payload.dll<TO>x<ORIGSOURCE>C:\\Windows\\a.dll\r\n" +
                                   Temp() + "\\..\\1.dat<TO>x<ORIGSOURCE>C:\\Windows\\b.dll\r\n" + Temp() +
                                   "\\7.dat<TO>x<ORIGSOURCE>" + kOld + "\\gone.txt\r\n");
    installer::RestoreUpgradeFiles(Temp(), installer::RestoreTo::OriginalPlaces);
    EXPECT_FALSE(Exists("C:\\Windows\\a.dll"));
    EXPECT_FALSE(Exists("C:\\Windows\\b.dll"));
    const std::vector<std::string> lines = ListLines();
    // The marker and the two refused lines. Refused lines stay in the list, while the line of the
    // missing file is dropped, as there is nothing left to restore for it.
    ASSERT_EQ(lines.size(), 3u) << "the missing saved file's line goes";
    EXPECT_TRUE(Holds(lines[1], "payload.dll"));
    EXPECT_TRUE(Holds(lines[2], "\\..\\1.dat"));
    EXPECT_TRUE(Holds(LogText(), " - Removing temp file (errors ignored): " + Temp() + "\\7.dat"));
}

TEST_F(UpgradeFilesTest, AFolderOfAnotherAccountIsNeitherReadNorRestored) {
    SaveAll();
    // Changes just the owner of the folder; its content stays complete, so the refusals below can
    // come from nothing but the ownership.
    ASSERT_EQ(win32::SetObjectSecurity(Temp(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, "O:S-1-5-21-7-7-7-1005"),
              ERROR_SUCCESS);
    EXPECT_EQ(installer::ReadUpgradeMarker(Temp()), "");
    EXPECT_FALSE(installer::OwnedByThisAccount(Temp()));
    installer::RestoreLeftoverUpgradeData();
    installer::RestoreSavedUpgradeFiles();
    installer::RestoreUpgradeFiles(Temp(), installer::RestoreTo::OriginalPlaces);
    // SaveAll() moved this file away, so it would be back if one of the three restore calls had
    // accepted the folder.
    EXPECT_FALSE(Exists(kOld + "\\Data\\settings.ini"));
    EXPECT_EQ(ListLines().size(), 4u);
    EXPECT_TRUE(Notices().empty());
}

// Restores into the new installation instead of the old places. The settings file, whose line
// carries the ORIGREM mark, counts as installed from then on; the user's run files are restored
// but not recorded.
TEST_F(UpgradeFilesTest, RestoredInstalledFilesJoinTheNewInstallationAndAdoptTheOldFolders) {
    SaveAll();
    installer::CollectOldCreatedFolders();  // kOld and kOld\Data still exist
    // Adds the new folder to the collected list as if an old setup had created it, which gives the
    // restore one folder that it should adopt.
    machine_.WriteFile(installer::Folders.TempFolder + "\\qormun-cf.dat",
                       machine_.ReadFile(installer::Folders.TempFolder + "\\qormun-cf.dat") + kNew + "\r\n");
    // The folder exists before the restore, so its place in CreatedFolders must come from the
    // collected list and not from being made here.
    CreateDirectory(kNew.c_str(), nullptr);
    installer::RestoreUpgradeFiles(Temp(), installer::RestoreTo::NewInstallation);
    EXPECT_EQ(Installed(), std::vector<std::string>{kNew + "\\Data\\settings.ini"});
    // The folders made for the restored files, and of the old setups' folders only those
    // on the first restored file's path (kOld is no part of "...\\Velquin 2").
    EXPECT_EQ(installer::InstallRecords.CreatedFolders,
              (std::vector<std::string>{kNew + "\\Data", kNew, kNew + "\\Data\\Runs\\2026", kNew + "\\Data\\Runs"}));
    EXPECT_FALSE(Exists(installer::Folders.TempFolder + "\\qormun-cf.dat"));
    EXPECT_FALSE(Exists(Temp()));
}

// Builds a chain in which each data file names the next one in its RUNPROGRAMS section. Reading
// starts at the old version's file and must stop at a fixed depth.
TEST_F(UpgradeFilesTest, PatchesOfTheOldVersionAddTheirUninstallFiles) {
    // The number at the very end marks each text, so a copy can later be traced to its source by
    // its last character.
    const auto patchFile = [](int n, const std::string& runLine, const std::string& installed) {
        return "<UNINSTALLFILES>\r\n" + installed + "\r\n</UNINSTALLFILES>\r\n<RUNPROGRAMS>\r\n" + runLine +
               "\r\n</RUNPROGRAMS>\r\n" + std::to_string(n);
    };
    const std::string fix = kOld + "\\Uninstall-Fix.exe ";
    machine_.WriteFile(kOldData, patchFile(0, fix + kOld + "\\Qormun1.dat /AUTO", kOld + "\\Velquin.exe"));
    machine_.WriteFile(kOld + "\\Qormun1.dat", patchFile(1, fix + kOld + "\\qormun2.dat", kOld + "\\Fix1.dll"));
    machine_.WriteFile(kOld + "\\qormun2.dat", patchFile(2, fix + kOld + "\\Qormun3.dat", kOld + "\\Fix2.dll"));
    // This file does exist, so its absence from the result comes from the depth limit and not from
    // a failed read.
    machine_.WriteFile(kOld + "\\Qormun3.dat", patchFile(3, fix + kOld + "\\Qormun4.dat", kOld + "\\Fix3.dll"));
    installer::CollectOldUninstallFiles();
    // The old file's patch and that patch's patches; theirs are not read again.
    EXPECT_EQ(installer::RunState.OldFileList,
              (std::vector<std::string>{kOldData, kOld + "\\Qormun1.dat", kOld + "\\qormun2.dat"}));
    // The copies are numbered from 1 and the texts from 0: qormun-aff-1.dat holds the old
    // version's own file, which ends in '0'.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(
            machine_.ReadFile(installer::Folders.TempFolder + "\\qormun-aff-" + std::to_string(n) + ".dat").back(),
            '0' + n - 1);
    EXPECT_TRUE(installer::IsOldInstalledFile(kOld + "\\Fix1.dll"));
    // Blanks around the path are ignored in the comparison.
    EXPECT_TRUE(installer::IsOldInstalledFile(" " + kOld + "\\Velquin.exe "));
    EXPECT_TRUE(installer::IsOldInstalledFile(kOld + "\\Fix2.dll"));
    // Fix3.dll is named just in Qormun3.dat, the file beyond the limit.
    EXPECT_FALSE(installer::IsOldInstalledFile(kOld + "\\Fix3.dll"));
}

TEST_F(UpgradeFilesTest, TheRemoveFolderFlagComesFromTheProgramInfo) {
    // The key is found in lower case and with a blank before the value. In the third text it
    // stands behind the closing line of the section, so it does not count and the result is Keep.
    const std::pair<const char*, installer::OldRemoveFolder> cases[] = {
        {"<PROGRAMINFO>\r\nREMPROGFOLDER:1\r\n</PROGRAMINFO>", installer::OldRemoveFolder::Remove},
        {"<PROGRAMINFO>\r\nremprogfolder: 0\r\n</PROGRAMINFO>", installer::OldRemoveFolder::Keep},
        {"<PROGRAMINFO>\r\n</PROGRAMINFO>\r\nREMPROGFOLDER:1", installer::OldRemoveFolder::Keep},
    };
    for (const auto& [text, flag] : cases) {
        machine_.WriteFile(kOldData, text);
        EXPECT_EQ(installer::ReadOldRemoveFolderFlag(), flag) << text;
    }
    Remove(kOldData);
    // A missing file has its own result, so the caller can tell it from a file that says to keep
    // the folder.
    EXPECT_EQ(installer::ReadOldRemoveFolderFlag(), installer::OldRemoveFolder::Unreadable);
}

// Relative items are completed with the old and the new folder; a source in Program
// Files that Windows kept in the user's VirtualStore is taken from there.
TEST_F(UpgradeFilesTest, ItemPathsAreCompletedAndTakeTheirVirtualStoreTwins) {
    installer::StartChecks.ProgramFilesFolder = "C:\\Program Files (x86)";
    const std::string store = "C:\\Users\\User\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Velquin";
    // Just these two files have twins in the store, so the first and third rows below expect the
    // store path and the others do not.
    machine_.WriteFile(store + "\\Data\\settings.ini", "virtualised");
    machine_.WriteFile(store + "\\Logs\\a.log", "log");
    struct Case {
        std::string from, to, expectedFrom, expectedTo;
    };
    // A leading backslash is not doubled, and paths that are already complete, such as the network
    // source and the destination on D:, stay as they are.
    const Case cases[] = {
        {"Data\\settings.ini", "Data\\settings.ini", store + "\\Data\\settings.ini", kNew + "\\Data\\settings.ini"},
        {"\\Velquin.exe", "\\Velquin.exe", kOld + "\\Velquin.exe", kNew + "\\Velquin.exe"},
        {"Logs\\*.*", "Logs\\*.*", store + "\\Logs\\*.*", kNew + "\\Logs\\*.*"},
        {"Other\\*.*", "D:\\Other\\*.*", kOld + "\\Other\\*.*", "D:\\Other\\*.*"},
        {"\\\\server\\share\\a.txt", "a.txt", "\\\\server\\share\\a.txt", kNew + "\\a.txt"},
    };
    for (const bool noVirtualStore : {false, true}) {
        installer::Setup.NOVIRTUALSTOREPROCESS = noVirtualStore;
        for (const Case& c : cases) {
            // PrepareUpgradeItems() changes the items in place, so each case starts again from the
            // unprepared paths.
            Items({{c.from, c.to}});
            installer::PrepareUpgradeItems();
            // With the store switched off, the rows that expected a twin fall back to the old
            // folder plus the relative source. Neither of them starts with a backslash, so the
            // joined path is right.
            const std::string expected =
                noVirtualStore && Holds(c.expectedFrom, "VirtualStore") ? kOld + "\\" + c.from : c.expectedFrom;
            EXPECT_EQ(installer::Setup.UpgradeFiles[0].FromPath, expected) << c.from << noVirtualStore;
            EXPECT_EQ(installer::Setup.UpgradeFiles[0].ToPath, c.expectedTo) << c.to;
        }
    }
}

}  // namespace
