// The removal run on the test machine: leftovers, the patch list and the patched
// program's definition, the error path, and the folders no definition file can make it
// touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "StartFixture.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/settings/SystemFacts.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/UninstallWalker.h"
#include "uninstaller/run/PatchRemoval.h"
#include "uninstaller/run/RunUninstall.h"
#include "uninstaller/start/UninstallStart.h"
#include "uninstaller/state/UninstallerFolders.h"
#include "win32/Restart.h"
#include "win32/Shell.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"

namespace {

using namespace uninstalltest;
using uninstaller::Definition;
using uninstaller::Question;

// Runs the removal against the files, registry and settings of a test machine and checks what is
// left. The fixture writes a definition file and fills the globals Question and Definition by
// hand, so a test can change one value and call Uninstall() at once; a few tests go through Main
// with real switches instead. The leftover question is answered by a form that records what it was
// shown in shown_ and returns confirm_, so both must be arranged before the run. Later groups call
// CanRemovePatch directly, or check the notices, shell messages and pending restart operations a
// run leaves behind.
class RunUninstallTest : public StartFixture {
protected:
    RunUninstallTest() {
        installer::GetOsVersionInfo("");
        uninstaller::DetectUninstallerFolders();
        machine_.WriteFile(kDefinition, DefinitionText({}));
        Question.UninstallSettingsFile = kDefinition;
        Definition.NAME = "Velquin";
        // The blank in front belongs to the value. NAME and VERSION joined give "Velquin 1.62",
        // the name of the uninstall key used further down, while the patch list writes the same
        // version without it.
        Definition.VERSION = " 1.62";
        // The form captures this fixture, so it must not be called once the fixture is gone. It
        // overwrites shown_ at each call, so a test sees the entries of the last question.
        uninstaller::SetUninstallerForms({.ConfirmRemoveFiles = [this](const std::vector<std::string>& entries) {
            shown_ = entries;
            return confirm_;
        }});
    }

    // Takes a path of the test machine and maps it to the real one through Host. The error_code
    // overload does not throw: a path that cannot be examined counts as absent.
    bool Exists(const std::string& path) const {
        std::error_code error;
        return std::filesystem::exists(machine_.Host(path), error);
    }
    // Gives nullopt for a run that gets to its end and an exit code for one that takes the error
    // path, so a test must compare with nullopt and not with 0 to see a normal end.
    std::optional<int> Uninstall() { return Run(uninstaller::RunUninstall); }

    // Stays empty as long as the form is not called; the tests read an empty list as "not asked".
    std::vector<std::string> shown_;
    // Declining is the default, so a test that wants leftovers deleted has to say so before the
    // run.
    bool confirm_ = false;
};

TEST_F(RunUninstallTest, JunkGoesUnaskedTheRestIsShownAndKeptWhenDeclined) {
    // Two plain files and two junk files. Help holds nothing but junk, Data holds a file worth
    // asking about, so one folder must go and the other must stay.
    for (const char* file : {"\\notes.txt", "\\Data\\run.log", "\\Thumbs.db", "\\Help\\velquin.GID"})
        machine_.WriteFile(kProgram + file, "x");
    EXPECT_EQ(Uninstall(), std::nullopt);
    EXPECT_FALSE(Exists(kProgram + "\\Thumbs.db"));
    EXPECT_FALSE(Exists(kProgram + "\\Help")) << "emptied by its junk, removed";
    // Sorted so that the check does not depend on the order in which the folders are walked.
    // Capitals sort before small letters, which puts Data in front of notes.txt.
    std::sort(shown_.begin(), shown_.end());
    // A folder is an entry of its own beside the files in it: Data and Data\run.log are both
    // listed.
    EXPECT_EQ(shown_,
              (std::vector<std::string>{kProgram + "\\Data", kProgram + "\\Data\\run.log", kProgram + "\\notes.txt"}))
        << "the definition file went with the listed files";
    EXPECT_TRUE(Exists(kProgram + "\\notes.txt"));
    EXPECT_TRUE(Exists(kProgram + "\\Data\\run.log"));
}

// A program folder where nothing can be written (a share the user may only read):
// the mark that the files are gone cannot be written either; the removal goes on, and
// says that a cut from here on would remove the files again.
TEST_F(RunUninstallTest, AMarkOfTheRemovedFilesThatCannotBeWrittenIsTold) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders = {kProgram}; });
    // Capturing has to begin before the run, and GetCapturedStderr ends it, so the text is fetched
    // once and kept for the check and its failure message.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run([] { uninstaller::Main(kDefinition + " /AUTO /PP"); }), 0);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("QormUninstaller: the mark of the removed files could not be written (" + kProgram +
                        "\\QormRemoving.dat)"),
              std::string::npos)
        << told;
    EXPECT_FALSE(Exists(kProgram + "\\QormRemoving.dat"));
}

// Through the uninstaller's own start ("/PR" shows the leftovers in automatic mode):
// junk is told by a file's own name, never by a word elsewhere in its path.
TEST_F(RunUninstallTest, JunkIsToldByTheFilesOwnNameAndDeclinedLeftoversStay) {
    const std::vector<std::string> junk = {"\\Thumbs.db", "\\Help\\velquin.GID", "\\Help\\velquin.fts",
                                           "\\Notes\\desktop.ini"};
    // Near misses: an extension that merely begins with .fts, a folder name containing ".Gid", a
    // junk name followed by .txt, and a folder that itself ends in .gid. A search for the junk
    // words in the whole path would delete these.
    const std::vector<std::string> kept = {"\\Scans\\sample.ftsx", "\\My.Gideon Data\\a.txt",
                                           "\\Notes\\desktop.ini.txt", "\\Help.gid\\index.txt"};
    for (const auto& file : junk) machine_.WriteFile(kProgram + file, "x");
    for (const auto& file : kept) machine_.WriteFile(kProgram + file, "keep");
    WriteDefinition(DefinitionText({"REMPROGFOLDER:1"}));
    EXPECT_EQ(Run([] { uninstaller::Main(kDefinition + " /AUTO /PR /PP"); }), 0);
    for (const auto& file : junk) EXPECT_FALSE(Exists(kProgram + file)) << file;
    // The content is compared, not just the presence, so a file that was emptied or rewritten
    // fails too.
    for (const auto& file : kept) EXPECT_EQ(machine_.ReadFile(kProgram + file), "keep") << file;
    EXPECT_FALSE(Exists(kProgram + "\\Help")) << "emptied by its junk, removed";
    // Shows that the file stayed because the question was declined, and not because the scan
    // overlooked it.
    EXPECT_TRUE(std::find(shown_.begin(), shown_.end(), kProgram + "\\Scans\\sample.ftsx") != shown_.end());
}

TEST_F(RunUninstallTest, ConfirmedLeftoversGoWithTheProgramFolder) {
    machine_.WriteFile(kProgram + "\\Data\\run.log", "x");
    confirm_ = true;
    EXPECT_EQ(Uninstall(), std::nullopt);
    EXPECT_FALSE(Exists(kProgram));
    // Removal stops at the program's own folder; the Fenlo folder under Program Files is kept even
    // though the user confirmed.
    EXPECT_TRUE(Exists("C:\\Program Files (x86)\\Fenlo"));
}

// One combination of the settings that decide whether leftovers are shown, with the expected
// answer in asked.
struct AskCase {
    const char* name;
    bool automatic, promptRemaining;
    int autoKeep;
    bool asked;
};

class LeftoverQuestion : public RunUninstallTest, public ::testing::WithParamInterface<AskCase> {};

// confirm_ stays false, so notes.txt survives whether or not the question comes; shown_ alone
// tells the two apart.
TEST_P(LeftoverQuestion, IsAskedOnlyWhenTheModeSaysSo) {
    const AskCase& c = GetParam();
    machine_.WriteFile(kProgram + "\\notes.txt", "x");
    Question.AutoUninstallMode = c.automatic;
    Question.PROMPTREMAINING = c.promptRemaining;
    Definition.AUTOKEEPEXTRAFILES = static_cast<std::int16_t>(c.autoKeep);
    EXPECT_EQ(Uninstall(), std::nullopt);
    EXPECT_EQ(!shown_.empty(), c.asked);
    EXPECT_TRUE(Exists(kProgram + "\\notes.txt"));
}

// Interactive runs ask unless AUTOKEEPEXTRAFILES is 1; automatic runs stay silent unless
// PROMPTREMAINING is set. So (false, false, 1) is not asked, while (true, true, 0) is.
const AskCase kAskCases[] = {
    {"Interactive", false, false, 0, true},
    {"InteractiveAutoKeep", false, false, 1, false},
    {"Automatic", true, false, 0, false},
    {"AutomaticPromptRemaining", true, true, 0, true},
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within the suite, which binds the name column of the table.
INSTANTIATE_TEST_SUITE_P(Cases, LeftoverQuestion, ::testing::ValuesIn(kAskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Of 40,000 leftovers the form shows 32,001; only those are removed.
TEST_F(RunUninstallTest, OnlyTheShownLeftoversAreRemoved) {
    const std::filesystem::path folder = machine_.Host(kProgram);
    std::filesystem::create_directories(folder / "many");
    // Starting at 100000 gives all names the same length, f100000 to f139999. Each stream is a
    // temporary that closes at once, so no handles pile up.
    for (int i = 0; i < 40000; ++i) std::ofstream(folder / "many" / ("f" + std::to_string(100000 + i)));
    confirm_ = true;
    EXPECT_EQ(Uninstall(), std::nullopt);
    EXPECT_EQ(shown_.size(), uninstaller::kShownLeftovers);
    std::size_t shownFiles = 0;
    // rfind with position 0 is a "starts with" check whose result adds 0 or 1. The folder "many"
    // may be an entry itself, but it lacks the closing backslash and is not counted as a file.
    for (const auto& entry : shown_) shownFiles += entry.rfind(kProgram + "\\many\\", 0) == 0;
    std::size_t left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "many")) left += entry.is_regular_file();
    // If the folder takes one of the 32,001 entries, 32,000 files were shown and 8,000 must be
    // left. The iterator throws when the folder is gone, so deleting the whole tree fails here as
    // well.
    EXPECT_EQ(left, 40000u - shownFiles);
    // Guards the equation above: it would also hold if all files had been shown and none were
    // left.
    EXPECT_GT(left, 7000u);
}

// ---- Folders no definition makes the run scan or empty --------------------------------

struct SafetyCase {
    const char* name;
    std::string definitionFile;
    std::vector<std::string> createdOuterFolders;
    const char* patchedFile;
};

class Safety : public RunUninstallTest, public ::testing::WithParamInterface<SafetyCase> {};

TEST_P(Safety, NothingOutsideTheProgramFolderChanges) {
    const SafetyCase& c = GetParam();
    // A mixture on purpose: Thumbs.db and desktop.ini would go unasked if their folder were
    // scanned, the others would go through the confirmed question.
    const std::vector<std::string> files = {"C:\\Windows\\Thumbs.db",
                                            "C:\\Windows\\win.ini",
                                            "C:\\Users\\User\\Documents\\letter.doc",
                                            "C:\\Users\\User\\Thumbs.db",
                                            "C:\\Users\\User\\notes.txt",
                                            "C:\\Program Files (x86)\\Other\\a.exe",
                                            "C:\\Program Files (x86)\\desktop.ini"};
    for (const auto& file : files) machine_.WriteFile(file, "keep");
    machine_.WriteFile(c.definitionFile, "definition");
    Question.UninstallSettingsFile = c.definitionFile;
    Question.List2 = c.createdOuterFolders;
    if (c.patchedFile) Definition.ADDEDAUTORUNUNINSTALLTO = c.patchedFile;
    // The user agrees to whatever is shown, so the files can survive only if the run never offers
    // or touches them.
    confirm_ = true;
    EXPECT_EQ(Uninstall(), std::nullopt);
    // Comparing the content also catches a file that was edited in place, which is the danger in
    // the PatchedFileIsATextFile case.
    for (const auto& file : files) EXPECT_EQ(machine_.ReadFile(file), "keep") << file;
    EXPECT_TRUE(Exists("C:\\Windows")) << "and every folder stays";
}

// The dotted paths look as if they lay below the program folder but resolve elsewhere: two steps
// up from kProgram is C:\Program Files (x86), three steps up and then Windows is C:\Windows. A
// check on the unresolved text would let them pass.
const SafetyCase kSafetyCases[] = {
    {"DefinitionInDocuments", "C:\\Users\\User\\Documents\\Qormun.dat", {}, nullptr},
    {"DefinitionInWindows", "C:\\Windows\\Qormun.dat", {}, nullptr},
    {"DefinitionInAProfile", "C:\\Users\\User\\Qormun.dat", {}, nullptr},
    {"DotsToProgramFiles", kProgram + "\\..\\..\\Qormun.dat", {}, nullptr},
    {"DotsToTheDriveRoot", "C:\\Program Files (x86)\\..\\Qormun.dat", {}, nullptr},
    {"CreatedFolderIsAProfile", kDefinition, {"C:\\Users\\User"}, nullptr},
    {"CreatedFolderIsTheWindowsFolderByDots", kDefinition, {kProgram + "\\..\\..\\..\\Windows"}, nullptr},
    {"PatchedFileIsATextFile", kDefinition, {}, "C:\\Users\\User\\notes.txt"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Safety, ::testing::ValuesIn(kSafetyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Patches ------------------------------------------------------------------------------

TEST_F(RunUninstallTest, APatchDropsOnlyItsLinesFromThePatchListAndLeavesTheFolder) {
    Definition.TYPE = "Patch";
    machine_.WriteFile(kProgram + "\\notes.txt", "x");
    const std::string list = kProgram + "\\qormpatch.dat";
    // The line differs from NAME and VERSION in case and in the blanks around its parts, and still
    // has to be recognised as this patch's line.
    machine_.WriteFile(list, " velquin /*\\1.62 \r\nFix/*\\ 2\r\n");
    EXPECT_EQ(Uninstall(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile(list), "Fix/*\\ 2\r\n");
    // A patch lives in another program's folder, so its removal asks about no leftovers; notes.txt
    // is not even listed.
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(Exists(kProgram + "\\notes.txt"));
    // Second run with a list holding this patch alone. An empty list file must not stay behind.
    machine_.WriteFile(list, "Velquin/*\\1.62\r\n");
    EXPECT_EQ(Uninstall(), std::nullopt);
    EXPECT_FALSE(Exists(list)) << "its last line gone, the list goes";
}

const std::string kPatched = "C:\\Program Files (x86)\\Fenlo\\Base\\Qormun.dat";
const std::string kLaterPatch = "C:\\Program Files (x86)\\Fenlo\\Base\\Qormun2.dat";

// Builds the patched program's definition. The second run line names this patch in every case, so
// a result that changes between cases comes from the first line, and the blank line above it must
// not be taken for that first line.
std::string PatchedFile(const std::string& firstRunLine) {
    return "<PROGRAMINFO>\r\nNAME:Base\r\n</PROGRAMINFO>\r\n<RUNPROGRAMS>\r\n\r\n" + firstRunLine +
           "\r\nC:\\B\\Uninstall-Base.exe " + kDefinition + " /AUTO\r\n</RUNPROGRAMS>\r\n*****END\r\n";
}

// What the patched program's file says first, what the later patch's definition holds, and the two
// answers expected from them.
struct PatchCase {
    const char* name;
    std::string firstRunLine;
    std::string laterPatch;  // its definition's lines; empty: none written
    bool removable;
    const char* blocking;
};

class PatchOrder : public RunUninstallTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(PatchOrder, OnlyTheNewestPatchMayGo) {
    const PatchCase& c = GetParam();
    machine_.WriteFile(kPatched, PatchedFile(c.firstRunLine));
    if (!c.laterPatch.empty()) machine_.WriteFile(kLaterPatch, c.laterPatch);
    // Must come before BlockingPatchName(), which takes no argument and reports on the check just
    // made.
    EXPECT_EQ(uninstaller::CanRemovePatch(kPatched), c.removable);
    EXPECT_EQ(uninstaller::BlockingPatchName(), c.blocking);
}

// The first line decides. It names this patch: removable. It names another: blocked, with name and
// version joined as "Fix B 2", an empty name if the definition has none, and "*" if
// MANUALUNINSTALLSUPPORT is NO, even though a NAME is there. "yes" in small letters counts as YES.
// A line without a program, or with an unrelated one, blocks without a name.
const PatchCase kPatchCases[] = {
    {"ThisPatchFirst", "C:\\B\\Uninstall-Base.exe " + kDefinition + " /AUTO", "", true, ""},
    {"LaterPatchNamed", "C:\\B\\Uninstall-Base.exe " + kLaterPatch + " /AUTO",
     "CORRESPONDING_UNINSTALLER_FILENAME:Uninstall-Base.exe\r\nNAME:Fix "
     "B\r\nVERSION:2\r\nMANUALUNINSTALLSUPPORT:YES\r\n",
     false, "Fix B 2"},
    {"LaterPatchWithoutName", "C:\\B\\Uninstall-Base.exe " + kLaterPatch + " /AUTO", "MANUALUNINSTALLSUPPORT:yes\r\n",
     false, ""},
    {"LaterPatchWithoutUninstall", "C:\\B\\Uninstall-Base.exe " + kLaterPatch + " /AUTO",
     "NAME:Fix B\r\nMANUALUNINSTALLSUPPORT:NO\r\n", false, "*"},
    {"NoProgram", kLaterPatch, "", false, ""},
    {"OtherLine", "C:\\B\\cleanup.exe", "", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, PatchOrder, ::testing::ValuesIn(kPatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunUninstallTest, APatchThatCanNoLongerGoAloneLosesItsUninstallEntry) {
    const std::string key = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\Velquin 1.62";
    installer::SetRegistryValue(HKEY_LOCAL_MACHINE, key, "UninstallString", "C:\\T\\Uninstall.exe " + kDefinition, 0,
                                REG_SZ);
    installer::SetRegistryValue(HKEY_LOCAL_MACHINE, key, "DisplayName", "Velquin 1.62", 0, REG_SZ);
    machine_.WriteFile(kPatched, PatchedFile("C:\\B\\Uninstall-Base.exe " + kLaterPatch + " /AUTO"));
    machine_.WriteFile(kLaterPatch, "NAME:Fix B\r\nMANUALUNINSTALLSUPPORT:NO\r\n");
    // The question has a side effect: asking whether the patch may go deletes its uninstall key
    // when the later patch cannot be uninstalled by hand. Callers cannot treat it as a mere query.
    EXPECT_FALSE(uninstaller::CanRemovePatch(kPatched));
    EXPECT_FALSE(installer::RegKeyExists(HKEY_LOCAL_MACHINE, key));
}

TEST_F(RunUninstallTest, TheRunTakesItsLineOutOfThePatchedProgramsFile) {
    machine_.WriteFile(kPatched, PatchedFile("C:\\B\\Uninstall-Base.exe " + kDefinition + " /AUTO"));
    // Read-only would stop a plain rewrite, so the run has to lift the attributes for the change
    // and put both back, as the exact comparison below checks.
    SetFileAttributes(kPatched.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    Definition.TYPE = "Patch";
    Definition.ADDEDAUTORUNUNINSTALLTO = kPatched;
    EXPECT_EQ(Uninstall(), std::nullopt);
    // Just the two run lines disappear; the blank line and the block's own tags stay byte for
    // byte.
    EXPECT_EQ(machine_.ReadFile(kPatched),
              "<PROGRAMINFO>\r\nNAME:Base\r\n</PROGRAMINFO>\r\n<RUNPROGRAMS>\r\n\r\n</RUNPROGRAMS>\r\n*****END\r\n")
        << "both lines of this patch go";
    EXPECT_EQ(GetFileAttributes(kPatched.c_str()), DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY});
    EXPECT_FALSE(Exists(kProgram + "\\untemp.dat"));
}

// ---- End of the run ------------------------------------------------------------------------

TEST_F(RunUninstallTest, ADefinitionPathWithoutFolderIsTheErrorPath) {
    Question.UninstallSettingsFile = "Qormun.dat";
    EXPECT_EQ(Uninstall(), 0);
    // ASSERT, because the next line indexes the list and would read past its end if no notice had
    // been shown.
    ASSERT_EQ(ShownNotices().size(), 1u);
    EXPECT_EQ(ShownNotices()[0].text, uninstaller::UninstallerText(17));
    // Cleared so that the last check sees the notices of the second run alone. The same fault ends
    // interactively with a notice and 0, automatically with 2 and silence, which a calling program
    // can evaluate.
    ShownNotices().clear();
    Question.AutoUninstallMode = true;
    EXPECT_EQ(Uninstall(), 2);
    EXPECT_TRUE(ShownNotices().empty());
}

TEST_F(RunUninstallTest, TheShellHearsOfChangedAssociationsAndTheCopyGoesAtRestart) {
    // The running program is made to be the copy in the temp folder. A running image cannot delete
    // itself, so its removal has to turn up among the operations pending for the restart.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.programImagePath = kTemp + "\\Uninstall-Velquin.exe"; });
    Definition.UNINSTALLSHELLREFRESH = 1;
    bool completed = false;
    // completed is captured by reference and therefore has to outlive the run.
    uninstaller::SetUninstallerForms({.ShowComplete = [&] { completed = true; }});
    EXPECT_EQ(Uninstall(), std::nullopt);
    ASSERT_EQ(win32::ShellNotifications().size(), 1u);
    EXPECT_EQ(win32::ShellNotifications()[0].eventId, SHCNE_ASSOCCHANGED);
    EXPECT_TRUE(completed);
    ASSERT_EQ(win32::PendingFileOperations().size(), 1u);
    EXPECT_TRUE(win32::EqualsNoCase(win32::PendingFileOperations()[0].source, kTemp + "\\Uninstall-Velquin.exe"));
}

}  // namespace
