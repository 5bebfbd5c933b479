// The file list removed: shared libraries by their counts and bitness, registration,
// created folders, files in use on both Windows families, the VirtualStore twin, and
// entries that name folders no uninstall may touch.
#include <algorithm>

#include "RemovalFixture.h"
#include "uninstaller/removal/FileRemoval.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "win32/Restart.h"

namespace {

using namespace removaltest;

// Feeds file lists to RemoveInstalledFiles and checks what is left on the simulated machine. An
// entry is a path, possibly with a wildcard or with markers for bitness and registration; entries
// after kCreatedFoldersMarker are folders the install made. Shared libraries depend on their usage
// count, and protected folders are left untouched. What cannot go at once is handed to the
// restart, by pending operations on Windows NT or by WinInit.ini and the uninstaller's own list on
// Windows 98. Remove takes the list by value, since the removal empties Definition.Files.
class FileRemovalTest : public RemovalFixture {
protected:
    void Remove(std::vector<std::string> files) {
        Definition.Files = std::move(files);
        uninstaller::RemoveInstalledFiles();
    }
};

// ---- Shared libraries in the system folder ---------------------------------------------

struct CountCase {
    const char* name;
    long long count;  // -1: no value
    bool removed;
    // Again -1 means that no value is left, which differs from a stored count of 0.
    long long countAfter;
};

class SystemLibraryCount : public FileRemovalTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SystemLibraryCount, DecidesWhetherTheLibraryGoes) {
    const CountCase& c = GetParam();
    const std::string library = kSystem + "\\fenlo.dll";  // a 32-bit file: SysWOW64 here
    WriteLibrary(library);
    // The count is stored under the SysWOW64 path although the entry names System32, because that
    // is where a 32-bit file really lies. Without a count no value is written at all.
    if (c.count >= 0) SetSharedCount(kWow64 + "\\fenlo.dll", static_cast<DWORD>(c.count));
    Remove({library + "<32BIT><YESREG>"});
    EXPECT_EQ(Exists(kWow64 + "\\fenlo.dll"), !c.removed);
    // A library that stays must also stay registered, since other programs still use it.
    EXPECT_EQ(win32::TestDllRegistered(kWow64 + "\\fenlo.dll"), !c.removed);
    EXPECT_EQ(SharedCount(kWow64 + "\\fenlo.dll"), c.countAfter);
}

// A count of 3 drops to 2 and the file stays. A count of 1 means this install was the last user,
// so the file goes and its value with it.
const CountCase kCountCases[] = {
    {"UsedByOthers", 3, false, 2},
    {"LastUser", 1, true, -1},
    // The installer lists a system library only after counting it: one without a count
    // is another program's.
    {"NeverCounted", -1, false, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, SystemLibraryCount, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileRemovalTest, ASixtyFourBitLibraryOfAThirtyTwoBitInstallGoesFromTheRealSystemFolder) {
    WriteLibrary(kRealSystem + "\\fenlo64.dll");
    WriteLibrary(kWow64 + "\\fenlo64.dll");
    // The last argument picks the 64-bit count, which is kept under the plain System32 path.
    SetSharedCount(kSystem + "\\fenlo64.dll", 1, true);
    // The same path without <64BIT> would mean the SysWOW64 file, which is why a namesake is
    // placed there.
    Remove({kSystem + "\\fenlo64.dll<64BIT><YESREG>"});
    EXPECT_FALSE(Exists(kRealSystem + "\\fenlo64.dll"));
    EXPECT_FALSE(win32::TestDllRegistered(kRealSystem + "\\fenlo64.dll")) << "regsvr32 of the system folder";
    EXPECT_EQ(SharedCount(kSystem + "\\fenlo64.dll", true), -1);
    EXPECT_TRUE(Exists(kWow64 + "\\fenlo64.dll")) << "the 32-bit namesake stays";
    EXPECT_FALSE(installer::RedirectionOff) << "switched back after the entry";
}

TEST_F(FileRemovalTest, AThirtyTwoBitLibraryOfASixtyFourBitInstallGoesFromSysWow64) {
    Definition.SixtyFourBitMode = 1;
    WriteLibrary(kWow64 + "\\fenlo.dll");
    WriteLibrary(kRealSystem + "\\fenlo.dll");
    SetSharedCount(kWow64 + "\\fenlo.dll", 1);
    // Sets the state a 64-bit install works in. The entry for the 32-bit file may change it for a
    // while but has to hand it back as it was.
    installer::DisableFsRedirection();
    Remove({kSystem + "\\fenlo.dll<32BIT><YESREG>"});
    EXPECT_TRUE(installer::RedirectionOff) << "back off after the entry";
    // Switched back before the files are checked, so that the fixture is left as it was found.
    installer::RevertFsRedirection();
    EXPECT_FALSE(Exists(kWow64 + "\\fenlo.dll"));
    EXPECT_TRUE(Exists(kRealSystem + "\\fenlo.dll"));
}

TEST_F(FileRemovalTest, ProgramFolderLibrariesAreUnregisteredUnlessMarkedNoReg) {
    WriteLibrary(kProgram + "\\a.dll");
    WriteLibrary(kProgram + "\\b.ocx");
    // Neither library has a usage count, yet both go: inside the program folder a missing count
    // does not protect a file as it does in the system folder.
    Remove({kProgram + "\\a.dll<32BIT><YESREG>", kProgram + "\\b.ocx<32BIT><NOREG>"});
    EXPECT_FALSE(Exists(kProgram + "\\a.dll"));
    EXPECT_FALSE(Exists(kProgram + "\\b.ocx"));
    EXPECT_FALSE(win32::TestDllRegistered(kProgram + "\\a.dll"));
    EXPECT_TRUE(win32::TestDllRegistered(kProgram + "\\b.ocx")) << "<NOREG>: never unregistered";
}

TEST_F(FileRemovalTest, ASharedLibraryOutsideTheProgramFolderGoesWithItsLastCount) {
    const std::string common = "C:\\Program Files (x86)\\Common Files\\Fenlo\\";
    WriteLibrary(common + "kept.dll");
    WriteLibrary(common + "gone.dll");
    // One removal takes one from each count: 2 becomes 1 and the file stays, 1 reaches the end and
    // the file goes.
    SetSharedCount(common + "kept.dll", 2);
    SetSharedCount(common + "gone.dll", 1);
    Remove({common + "kept.dll<32BIT><YESREG>", common + "gone.dll<32BIT><YESREG>"});
    EXPECT_TRUE(Exists(common + "kept.dll"));
    EXPECT_EQ(SharedCount(common + "kept.dll"), 1);
    EXPECT_FALSE(Exists(common + "gone.dll"));
}

// ---- Files, wildcards, folders -----------------------------------------------------------

TEST_F(FileRemovalTest, FilesWildcardsAndTheBookkeepingGo) {
    for (const char* file : {"\\Velquin.exe", "\\Help\\a.chm", "\\Help\\b.chm", "\\Help\\keep.txt", "\\Qormregisf.dat",
                             "\\qormprocren3.dat", "\\QormExtraProc.exe"})
        machine_.WriteFile(kProgram + file, "x");
    // Read-only and hidden must not keep a listed file from being deleted.
    SetFileAttributes((kProgram + "\\Velquin.exe").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    // The list names just the program and the .chm files. The three bookkeeping files go without
    // being listed, and keep.txt stays because the wildcard does not match it.
    Remove({kProgram + "\\Velquin.exe", kProgram + "\\Help\\*.chm"});
    for (const char* file : {"\\Velquin.exe", "\\Help\\a.chm", "\\Help\\b.chm", "\\Qormregisf.dat",
                             "\\qormprocren3.dat", "\\QormExtraProc.exe"})
        EXPECT_FALSE(Exists(kProgram + file)) << file;
    EXPECT_TRUE(Exists(kProgram + "\\Qormun.dat")) << "the way back in goes last";
    // A separate, later step: until it runs, Qormun.dat is still there, so an interrupted removal
    // can be started again.
    uninstaller::RemoveEntryFiles(uninstaller::ListedEntryProgram());
    EXPECT_FALSE(Exists(kProgram + "\\Qormun.dat"));
    EXPECT_TRUE(Exists(kProgram + "\\Help\\keep.txt"));
    EXPECT_EQ(State.RestartState, 0);
    EXPECT_TRUE(Definition.Files.empty());
}

TEST_F(FileRemovalTest, CreatedFoldersInsideGoOutsideOnesWaitInListTwo) {
    const std::string outer = "C:\\FenloData";
    // Folders inside and outside the program folder are created, and the outer one comes last in
    // the list, after its own subfolder.
    for (const std::string& folder : {kProgram + "\\Data", outer + "\\Logs", outer})
        std::filesystem::create_directories(machine_.Host(folder));
    machine_.WriteFile(outer + "\\Logs\\run.log", "x");
    Remove(
        {kProgram + "\\Velquin.exe", uninstaller::kCreatedFoldersMarker, outer + "\\Logs", kProgram + "\\Data", outer});
    EXPECT_FALSE(Exists(kProgram + "\\Data"));
    // Logs was listed first but lies within the outer folder, so a single entry is enough for
    // both.
    EXPECT_EQ(Question.List2, std::vector<std::string>{outer}) << "its inner folder is covered by it";
    // A folder outside the program folder is just noted for later, so its contents are still
    // untouched.
    EXPECT_TRUE(Exists(outer + "\\Logs\\run.log"));
}

// What a wrong or edited file list names outside the install is never emptied.
struct ProtectedCase {
    // The entry is what the list says; the victim is a file that the entry would reach if it were
    // followed.
    const char* name;
    std::string entry;
    std::string victim;
};

class ProtectedEntry : public FileRemovalTest, public ::testing::WithParamInterface<ProtectedCase> {};

TEST_P(ProtectedEntry, DeletesNothing) {
    const ProtectedCase& c = GetParam();
    machine_.WriteFile(c.victim, "keep");
    // Removal clears attributes before deleting, so a lost hidden flag would betray an entry that
    // was refused too late.
    SetFileAttributes(c.victim.c_str(), FILE_ATTRIBUTE_HIDDEN);
    Remove({c.entry});
    EXPECT_TRUE(Exists(c.victim));
    EXPECT_EQ(GetFileAttributes(c.victim.c_str()) & FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN)
        << "not even its attributes change";
}

// The SystemFolder row names System32, but its victim lies in SysWOW64, where redirection takes a
// 32-bit program. DotDotRoute starts inside the program folder, so the path has to be resolved
// before it is judged.
const ProtectedCase kProtectedCases[] = {
    {"DriveRoot", "C:\\*.*", "C:\\boot.ini"},
    {"WindowsFolder", "C:\\Windows\\*.*", "C:\\Windows\\win.ini"},
    {"SystemFolder", "C:\\Windows\\System32\\*.dll", "C:\\Windows\\SysWOW64\\user32.dll"},
    {"ProgramFilesRoot", "C:\\Program Files (x86)\\*.*", "C:\\Program Files (x86)\\desktop.ini"},
    {"DotDotRoute", kProgram + "\\..\\..\\..\\Windows\\*.*", "C:\\Windows\\win.ini"},
    {"ProfileRoot", "C:\\Users\\User\\*.*", "C:\\Users\\User\\ntuser.dat"},
    {"Documents", "C:\\Users\\User\\Documents\\*.*", "C:\\Users\\User\\Documents\\letter.doc"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProtectedEntry, ::testing::ValuesIn(kProtectedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileRemovalTest, AProtectedCreatedFolderIsNeitherRemovedNorListed) {
    std::filesystem::create_directories(machine_.Host("C:\\Users\\User\\Music"));
    // Both folders follow the marker, as if the install had created them, and are still refused.
    // An empty List2 shows that they are not kept for a later step either.
    Remove({uninstaller::kCreatedFoldersMarker, "C:\\Users\\User\\Music", "C:\\Users\\User"});
    EXPECT_TRUE(Exists("C:\\Users\\User\\Music"));
    EXPECT_TRUE(Question.List2.empty());
}

TEST_F(FileRemovalTest, TheVirtualStoreCopyGoesToo) {
    const std::string twinBase = "C:\\Users\\User\\AppData\\Local\\VirtualStore\\Program Files (x86)";
    machine_.WriteFile(kProgram + "\\settings.ini", "x");
    machine_.WriteFile(twinBase + "\\Velquin\\settings.ini", "user's copy");
    machine_.WriteFile(twinBase + "\\Velquin\\other.ini", "x");
    // These three values tie the two places together: the part of a path after the Program Files
    // folder is looked up again under the VirtualStore base.
    State.VirtualStoreBase = twinBase;
    State.ProgramFolderName = "Velquin";
    State.ProgramFilesFolder = "C:\\Program Files (x86)";
    Remove({kProgram + "\\settings.ini"});
    EXPECT_FALSE(Exists(twinBase + "\\Velquin\\settings.ini"));
    // Just the twin of a listed file goes; another file in the same twin folder stays.
    EXPECT_TRUE(Exists(twinBase + "\\Velquin\\other.ini"));
    EXPECT_TRUE(State.TwinUsed);
}

// ---- In use ---------------------------------------------------------------------------------

TEST_F(FileRemovalTest, AFileInUseOnWindowsNtIsDeletedAtTheRestart) {
    machine_.WriteFile(kProgram + "\\Velquin.exe", "x");
    MarkInUse(kProgram + "\\Velquin.exe");
    Remove({kProgram + "\\Velquin.exe"});
    EXPECT_TRUE(Exists(kProgram + "\\Velquin.exe"));
    EXPECT_EQ(State.RestartState, 1);
    // List3 holds what is left to the restart, in step with the pending operation checked below.
    EXPECT_EQ(Question.List3, std::vector<std::string>{kProgram + "\\Velquin.exe"});
    const auto pending = win32::PendingFileOperations();
    // Stops here on any other count, since the next lines read the first entry.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].source, kProgram + "\\Velquin.exe");
    // An empty target means that the restart deletes the source instead of moving it.
    EXPECT_TRUE(pending[0].target.empty());
    win32::SimulateRestart();
    EXPECT_FALSE(Exists(kProgram + "\\Velquin.exe"));
}

TEST_F(FileRemovalTest, AFileInUseOnWindows98GoesIntoWinInitAndTheRestartDeletesIt) {
    MakeWindows98();
    // An entry of another program and a second section are already there, and both must survive.
    machine_.WriteFile("C:\\Windows\\WinInit.ini", "[Rename]\r\nC:\\a.txt=C:\\b.txt\r\n[Other]\r\nx=1\r\n");
    machine_.WriteFile(kProgram + "\\Velquin.exe", "x");
    MarkInUse(kProgram + "\\Velquin.exe");
    Remove({kProgram + "\\Velquin.exe"});
    // The new line goes to the end of [Rename] and not to the end of the file, where it would
    // belong to [Other]. NUL as the target name means deletion.
    EXPECT_EQ(machine_.ReadFile("C:\\Windows\\WinInit.ini"),
              "[Rename]\r\nC:\\a.txt=C:\\b.txt\r\nNUL=" + kProgram + "\\Velquin.exe\r\n[Other]\r\nx=1\r\n");
    // Windows 98 has no list of pending operations, so WinInit.ini must carry the deletion alone.
    EXPECT_TRUE(win32::PendingFileOperations().empty());
    win32::SimulateRestart();
    EXPECT_FALSE(Exists(kProgram + "\\Velquin.exe"));
    EXPECT_FALSE(Exists("C:\\Windows\\WinInit.ini"));
    // Once its lines are carried out, the file is renamed to .bak, so they are not run again at
    // the next start.
    EXPECT_TRUE(Exists("C:\\Windows\\WinInit.bak"));
}

TEST_F(FileRemovalTest, AFolderInUseOnWindows98BecomesADeleteLineOfTheOwnList) {
    MakeWindows98();
    // The folder still holds a file when its turn comes.
    machine_.WriteFile(kProgram + "\\Data\\held.txt", "x");
    Remove({uninstaller::kCreatedFoldersMarker, kProgram + "\\Data"});
    // At first the folder is just remembered; the call below turns what was collected into lines
    // of the list.
    EXPECT_EQ(State.DeleteLaterFolders, std::vector<std::string>{kProgram + "\\Data"});
    uninstaller::ScheduleDeleteLaterFolders();
    EXPECT_EQ(machine_.ReadFile(kTemp + "\\Qormregisf-QormUninstaller.dat"), "DELETE:" + kProgram + "\\Data\r\n");
    installer::SetRegistryAccess32();
    // The next check reads RegistryValue, which this call fills, so the test must stop if the
    // value is missing.
    ASSERT_TRUE(installer::RegValueExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                                          "QormRegMod"));
    // The quotes keep a program path with spaces in one piece, and the folder after /PROCREG:
    // tells the later pass where the list lies.
    EXPECT_EQ(installer::RegistryValue.Text, "\"" + kOwnProgram + "\" /PROCUN /PROCREG:" + kTemp);
    EXPECT_EQ(State.RestartState, 1);
}

}  // namespace
