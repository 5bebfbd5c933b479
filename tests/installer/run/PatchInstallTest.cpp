// A patch's own steps of the install run: its uninstall command in the patched
// program's uninstall definition file (the file rewritten beside and renamed, never lost),
// the patch list "qormpatch.dat", and the rollback of a patch run that fails after the
// hook. Patch runs go through DoInstall over an installed Velquin.
#include "installer/run/PatchInstall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "InstallRunFixture.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/VbError.h"
#include "installer/run/PreviousVersion.h"
#include "installer/run/Rollback.h"
#include "win32/FileSystem.h"
#include "win32/SystemProfile.h"

namespace {

using runtest::Holds;
using runtest::kProgram;
using runtest::kSetup;

// The installed program's definition file. Patches applied afterwards get numbered ones beside it,
// Qormun1.dat and then Qormun2.dat.
const std::string kPatched = kProgram + "\\Qormun.dat";
const std::string kUninstaller = kProgram + "\\Uninstall-Velquin.exe";
const std::string kList = kProgram + "\\qormpatch.dat";
// Both the patched definition file and the patch list must carry exactly these attributes after
// being rewritten, so the code has to get past read-only and then restore it.
const DWORD kHiddenReadOnly = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;

class PatchInstallTest : public runtest::InstallRunFixture {
protected:
    void SetUp() override {
        machine_.WriteFile(kSetup + "\\Velquin.exe", "program");
        machine_.WriteFile(kSetup + "\\fix.txt", "fixed");
        // Several tests call the hook or the list functions directly, without an install that
        // would have made the program folder first.
        std::filesystem::create_directories(machine_.Host(kProgram));
        installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE, "uninstaller");
    }

    // The hook's view of this patch run: its uninstaller and definition file.
    void AsPatchRun(const std::string& dataFile) {
        // The hook joins these two into the line it inserts: the uninstaller's path, a space, the
        // definition file and " /AUTO".
        installer::RunState.UninstallerPath = kUninstaller;
        installer::RunState.UninstallDataFile = dataFile;
    }

    std::string Patched() const { return machine_.ReadFile(kPatched); }
    // For a missing file GetFileAttributes returns INVALID_FILE_ATTRIBUTES, so comparing with
    // kHiddenReadOnly also fails when the file is gone.
    static DWORD Attributes(const std::string& path) { return GetFileAttributes(path.c_str()); }

    // Velquin 1.62 with its uninstaller, as an application install leaves it.
    void InstallVelquin() {
        // A failing ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(
            Prepare({runtest::ProgramInfo({"UNINSTALLSUPPORT:1"}), {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}}}),
            std::nullopt);
        ASSERT_EQ(Install(), std::nullopt);
        // Pins the file name the later patch has to find and change; the patch tests compare
        // against kPatched.
        ASSERT_EQ(installer::RunState.UninstallDataFile, kPatched);
    }

    // A patch of Velquin 1.62 as its form starts the run: the program found, its folder.
    std::optional<int> ApplyPatch(const std::string& name, const std::string& version,
                                  const std::vector<std::string>& misc = {}) {
        // Clears the state and records of the previous run, so the patch starts as a fresh process
        // would, while the files already installed on the machine stay.
        installer::ResetInstallRunState();
        installer::InstallRecords = {};
        Reload();
        const auto prepared = Prepare(
            {{"PROGRAMINFO",
              {"NAME:" + name, "VERSION:" + version, "TYPE:PATCH", "UNINSTALLSUPPORT:1", "PATCHTHIS:Velquin 1.62"}},
             {"MISCELLANEOUS", misc},
             {"INSTALL", {"OVERWRITE:1", "fix.txt <TO> <PROGRAMFOLDER>\\" + name + ".txt"}}});
        // EXPECT and not ASSERT, because gtest's fatal checks can't be used in a function that
        // returns a value.
        EXPECT_EQ(prepared, std::nullopt);
        // Must come before the program path is set below, since it fills in OldVersionFolder from
        // the installed Velquin that PATCHTHIS names.
        installer::FindPreviousVersion(false);
        EXPECT_EQ(installer::RunState.OldVersionFolder, kProgram);
        installer::RunState.EffectiveType = "Patch";
        installer::Install.ProgramPath = installer::RunState.OldVersionFolder;
        return Install();
    }
};

// ---- The hook ---------------------------------------------------------------------------

struct HookCase {
    const char* name;
    std::string before;
    std::string after;  // "@" stands for the run line
};

const std::string kProgramInfo = "<PROGRAMINFO>\r\nNAME:Velquin\r\n</PROGRAMINFO>\r\n";
// The closing line of a definition file. A section the hook has to create goes right in front of
// it.
const std::string kEnd = "*****END OF UNINSTALL DEFINITION FILE FOR Velquin 1.62*****\r\n";

// The run line goes directly under the opening tag, ahead of commands already there. With no such
// section, a new one followed by a blank line is put before the end line. Where several sections
// match, in any case of the tag, each gets the line, even an empty one.
const HookCase kHookCases[] = {
    {"HeadOfTheSection", kProgramInfo + "<RUNPROGRAMS>\r\nC:\\Fix1\\tidy.exe\r\n</RUNPROGRAMS>\r\n\r\n" + kEnd,
     kProgramInfo + "<RUNPROGRAMS>\r\n@\r\nC:\\Fix1\\tidy.exe\r\n</RUNPROGRAMS>\r\n\r\n" + kEnd},
    {"NewSectionBeforeTheEnd", kProgramInfo + "<REGISTRY>\r\n</REGISTRY>\r\n\r\n" + kEnd,
     kProgramInfo + "<REGISTRY>\r\n</REGISTRY>\r\n\r\n<RUNPROGRAMS>\r\n@\r\n</RUNPROGRAMS>\r\n\r\n" + kEnd},
    {"EverySection", "<RUNPROGRAMS>\r\na.exe\r\n</RUNPROGRAMS>\r\n<runprograms>\r\n</runprograms>\r\n" + kEnd,
     "<RUNPROGRAMS>\r\n@\r\na.exe\r\n</RUNPROGRAMS>\r\n<runprograms>\r\n@\r\n</runprograms>\r\n" + kEnd},
};

class Hook : public PatchInstallTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(Hook, PutsTheRunLineInPlaceAndKeepsTheAttributes) {
    const HookCase& c = GetParam();
    machine_.WriteFile(kPatched, c.before);
    // Set before the hook runs, so the test covers replacing a file that is read-only, not just a
    // plain one.
    SetFileAttributes(kPatched.c_str(), kHiddenReadOnly);
    AsPatchRun(kProgram + "\\Qormun1.dat");
    EXPECT_EQ(Run([] { installer::PatchOtherUninstallFile(kPatched); }), std::nullopt);
    std::string expected = c.after;
    const std::string runLine = kUninstaller + " " + kProgram + "\\Qormun1.dat /AUTO";
    // Replaces every "@", since a case may expect the line in more than one section. The loop ends
    // only as long as the run line itself holds no "@".
    for (std::size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
        expected.replace(at, 1, runLine);
    EXPECT_EQ(Patched(), expected);
    EXPECT_EQ(Attributes(kPatched), kHiddenReadOnly);
    // The new content is written to this file beside the original and then renamed over it, so
    // none may be left behind.
    EXPECT_FALSE(Exists(kProgram + "\\untemp.dat"));
    // The hook notes which file it changed; the rollback test below checks for the same record
    // before undoing the change.
    EXPECT_EQ(installer::InstallRecords.PatchedUninstallFile, kPatched);
}

INSTANTIATE_TEST_SUITE_P(Cases, Hook, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatchInstallTest, WithoutItsOwnUninstallerThePatchRunsThePatchedOne) {
    machine_.WriteFile(kPatched, kEnd);
    AsPatchRun(kProgram + "\\Qormun1.dat");
    // With no uninstaller path of its own, the run line falls back to the old version's
    // uninstaller but still names this patch's definition file.
    installer::RunState.UninstallerPath.clear();
    installer::RunState.OldUninstallerPath = "C:\\Old\\Uninstall-Velquin.exe";
    EXPECT_EQ(Run([] { installer::PatchOtherUninstallFile(kPatched); }), std::nullopt);
    EXPECT_TRUE(
        Holds(Patched(), "<RUNPROGRAMS>\r\nC:\\Old\\Uninstall-Velquin.exe " + kProgram + "\\Qormun1.dat /AUTO\r\n"));
}

TEST_F(PatchInstallTest, AFileThatCannotBeReplacedStaysWholeAndTheRunEndsWith11) {
    const std::string original = kProgramInfo + "<RUNPROGRAMS>\r\nC:\\Fix1\\tidy.exe\r\n</RUNPROGRAMS>\r\n" + kEnd;
    struct Fault {
        const char* name;
        std::function<void()> make;
    };
    // Three ways the replacement can fail: the original is held open, a folder already has the
    // work file's name, or there is no original. The last one resets the attributes first because
    // DeleteFile refuses a read-only file.
    const Fault faults[] = {
        {"in use", [] { win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse = {kPatched}; }); }},
        {"no room beside it",
         [this] { std::filesystem::create_directories(machine_.Host(kProgram + "\\untemp.dat")); }},
        {"missing",
         [] {
             SetFileAttributes(kPatched.c_str(), FILE_ATTRIBUTE_NORMAL);
             DeleteFile(kPatched.c_str());
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Written afresh each round, so that no fault builds on what the previous one left.
        machine_.WriteFile(kPatched, original);
        SetFileAttributes(kPatched.c_str(), kHiddenReadOnly);
        AsPatchRun(kProgram + "\\Qormun1.dat");
        installer::Globals.SilentMode = 2;
        fault.make();
        EXPECT_EQ(Run([] { installer::PatchOtherUninstallFile(kPatched); }), installer::EXIT_PATCHED_DATA_UNCHANGEABLE);
        // Both faults are lifted whichever one was made; remove_all does nothing when the folder
        // isn't there.
        win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse.clear(); });
        std::filesystem::remove_all(machine_.Host(kProgram + "\\untemp.dat"));
        // False only for the "missing" fault, where there is no content left to compare.
        if (Exists(kPatched)) {
            EXPECT_EQ(Patched(), original);
            EXPECT_EQ(Attributes(kPatched), kHiddenReadOnly);
        }
        EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat"),
                  "Could not modify the uninstall settings file for the program to patch.\r\n");
        // A file that was not changed must not be recorded as patched.
        EXPECT_TRUE(installer::InstallRecords.PatchedUninstallFile.empty());
    }
}

// ---- The patch list ---------------------------------------------------------------------

TEST_F(PatchInstallTest, TheListFindsNamesTrimmedInAnyCaseAndStaysHiddenAndReadOnly) {
    EXPECT_FALSE(installer::FindPatchListLine(kList, "Fix1"));
    EXPECT_FALSE(Exists(kList)) << "looking makes no list";
    installer::AppendPatchListLine(kList, "Fix1", " 1.0");
    installer::AppendPatchListLine(kList, " Fix 2 ", "");
    EXPECT_EQ(machine_.ReadFile(kList), "Fix1/*\\ 1.0\r\n Fix 2 /*\\\r\n");
    // The second line was added to a list that was already read-only, so appending has to lift the
    // attributes and put them back.
    EXPECT_EQ(Attributes(kList), kHiddenReadOnly);
    // " FIX 2" matches the stored " Fix 2 " once both are trimmed and case is ignored. "Fix" fails
    // because the whole name must match, and "1.0" because the version is not searched.
    const std::pair<const char*, bool> lookups[] = {{"fix1", true}, {" FIX 2", true}, {"Fix", false}, {"1.0", false}};
    for (const auto& [name, found] : lookups) EXPECT_EQ(installer::FindPatchListLine(kList, name), found) << name;
    EXPECT_EQ(Attributes(kList), kHiddenReadOnly);
}

TEST_F(PatchInstallTest, AListThatCannotBeReadIsNotReplaced) {
    installer::AppendPatchListLine(kList, "Fix1", " 1.0");
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse = {kList}; });
    // This line is lost on purpose. Treating an unreadable list as an empty one would write a new
    // list holding only Fix2 and drop Fix1.
    installer::AppendPatchListLine(kList, "Fix2", "");
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse.clear(); });
    EXPECT_EQ(machine_.ReadFile(kList), "Fix1/*\\ 1.0\r\n");
}

TEST_F(PatchInstallTest, SetInstalledPatchAddsOnlyTheNamesNotListedWithAnEmptyVersion) {
    installer::AppendPatchListLine(kList, "Fix1", " 1.0");
    installer::Install.ProgramPath = kProgram;
    // Fix1 is already listed and keeps its version. Fix2 is new, so it is added without the space
    // after the comma and with nothing behind the separator.
    installer::Setup.SETINSTALLEDPATCH = "Fix1, Fix2";
    installer::UpdatePatchList();
    EXPECT_EQ(machine_.ReadFile(kList), "Fix1/*\\ 1.0\r\nFix2/*\\\r\n");
}

TEST_F(PatchInstallTest, AnUpgradeCarriesTheNamesTheOldListHolds) {
    installer::RunState.OldVersionFolder = "C:\\Old";
    std::filesystem::create_directories(machine_.Host("C:\\Old"));
    installer::AppendPatchListLine("C:\\Old\\qormpatch.dat", "Fix1", " 1.0");
    installer::AppendPatchListLine("C:\\Old\\qormpatch.dat", "Fix3", "");
    // Of " fix1 , Fix2,Fix3", Fix2 is dropped because the old list lacks it. The others are
    // carried trimmed and in the setting's own spelling, hence "fix1" and not "Fix1". They follow
    // "Own" after a comma, but an empty setting gets no leading comma.
    const std::pair<std::string, std::string> cases[] = {{"", "fix1,Fix3"}, {"Own", "Own,fix1,Fix3"}};
    for (const auto& [before, after] : cases) {
        installer::Setup.SETINSTALLEDPATCH = before;
        installer::Setup.SETINSTALLEDPATCHIFEXIST = " fix1 , Fix2,Fix3";
        installer::CarryInstalledPatchNames();
        EXPECT_EQ(installer::Setup.SETINSTALLEDPATCH, after);
    }
}

// ---- Patch runs ---------------------------------------------------------------------------

TEST_F(PatchInstallTest, TwoPatchesEachHeadTheListAndListThemselves) {
    InstallVelquin();
    ASSERT_EQ(ApplyPatch("Fix1", "1.0"), std::nullopt);
    EXPECT_TRUE(Holds(Log(), " - BEGIN Special Patch Processing\r\n"));
    EXPECT_TRUE(Holds(Log(), " - END Modifying uninstall settings file for program we are patching\r\n"));
    ASSERT_EQ(ApplyPatch("Fix2", "2.0", {"SETINSTALLEDPATCH:Fix1, Fix0"}), std::nullopt);
    const std::string patched = Patched();
    // The later patch stands first because each run line is put at the head of the section, so
    // Qormun2.dat comes before Qormun1.dat.
    EXPECT_TRUE(Holds(patched, "<RUNPROGRAMS>\r\n" + kUninstaller + " " + kProgram + "\\Qormun2.dat /AUTO\r\n" +
                                   kUninstaller + " " + kProgram + "\\Qormun1.dat /AUTO\r\n</RUNPROGRAMS>\r\n"))
        << patched;
    EXPECT_EQ(Attributes(kPatched), kHiddenReadOnly);
    // Each patch lists itself with its version. The second then adds the names from its setting:
    // Fix1 is already there, so only Fix0 follows, with no version.
    EXPECT_EQ(machine_.ReadFile(kList), "Fix1/*\\ 1.0\r\nFix2/*\\ 2.0\r\nFix0/*\\\r\n");
    EXPECT_EQ(Attributes(kList), kHiddenReadOnly);
    EXPECT_TRUE(Exists(kProgram + "\\Fix2.txt"));
}

TEST_F(PatchInstallTest, APatchRunFailingAfterTheHookTakesItsLineOutAgain) {
    InstallVelquin();
    const std::string before = Patched();
    // The observer sees each step line as it is logged, so throwing on this one stops the run at a
    // chosen point after the hook has done its work.
    installer::SetStepLineObserver([](const std::string& line) {
        if (Holds(line, " - BEGIN Processing Links")) throw installer::VbError(5, "Invalid procedure call");
    });
    EXPECT_THROW(ApplyPatch("Fix1", "1.0"), installer::VbError);
    // Removed before the rollback, so that the observer can't interfere with it.
    installer::SetStepLineObserver(nullptr);
    ASSERT_EQ(installer::InstallRecords.PatchedUninstallFile, kPatched);
    // Proves the hook had really changed the file; otherwise the comparison after the rollback
    // could pass without anything having been undone.
    EXPECT_NE(Patched(), before);
    installer::RollbackInstall();
    // The section the hook made stays, empty.
    std::string expected = before;
    // Only the inserted run line is taken out. The file therefore differs from its earlier content
    // by an empty section, which the hook had placed before the end line.
    expected.insert(expected.find("*****END"), "<RUNPROGRAMS>\r\n</RUNPROGRAMS>\r\n\r\n");
    EXPECT_EQ(Patched(), expected);
    EXPECT_EQ(Attributes(kPatched), kHiddenReadOnly);
    EXPECT_FALSE(Exists(kProgram + "\\Fix1.txt"));
    EXPECT_FALSE(Exists(kList));
}

}  // namespace
