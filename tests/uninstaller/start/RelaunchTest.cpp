// The uninstaller as real processes on the test machine: the first copy starts its copy
// in the temp folder with " /PP" (elevated when needed), the working copy holds the
// mutex and deletes itself at the next restart; "/AUTO" passes the outcome on.
#include <gtest/gtest.h>

#include "ProcessWaits.h"
#include "StartFixture.h"
#include "uninstaller/run/EndWithoutRemoval.h"
#include "uninstaller/start/UninstallStart.h"
#include "win32/Processes.h"
#include "win32/Restart.h"
#include "win32/Shell.h"
#include "win32/SystemProfile.h"
#include "win32/Threads.h"
#include "win32/WindowsPaths.h"

namespace {

using namespace uninstalltest;

const std::string kTempCopy = kTemp + "\\Uninstall-Velquin.exe";

class RelaunchTest : public StartFixture {
protected:
    RelaunchTest() { machine_.InstallProgram(QORM_UNINSTALLER_PROGRAM, kUninstaller); }

    // Runs the program with the arguments in the program folder and waits; its exit code.
    static DWORD Start(const std::string& program, const std::string& arguments) {
        return fenlo_test::RunAndWait("\"" + program + "\" " + arguments, kProgram);
    }
    static DWORD Uninstall(const std::string& arguments) { return Start(kUninstaller, arguments); }

    // Waits for the copies in the temp folder that a first copy left running.
    static void AwaitWorkingCopies() { fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe"); }

    // The working copy's end: the temp copy is deleted at the next restart; the program
    // folder's uninstaller never.
    static bool TempCopyGoesAtRestart() {
        AwaitWorkingCopies();
        bool temp = false;
        for (const auto& op : win32::PendingFileOperations()) {
            EXPECT_FALSE(win32::EqualsNoCase(op.source, kUninstaller)) << "the first copy deleted itself";
            temp = temp || (win32::EqualsNoCase(op.source, kTempCopy) && op.target.empty());
        }
        return temp;
    }
};

TEST_F(RelaunchTest, TheFirstCopyStartsItsTempCopyWhichGoesAtRestart) {
    WriteDefinition(DefinitionText({}));
    EXPECT_EQ(Uninstall(kDefinition + " /AUTO"), 0u);
    EXPECT_TRUE(machine_.ReadFile(kTempCopy).size() > 0) << "the copy in the temp folder";
    EXPECT_TRUE(TempCopyGoesAtRestart());
    EXPECT_TRUE(win32::ElevationPrompts().empty());
}

TEST_F(RelaunchTest, WithoutArgumentTheFoldersDefinitionIsUsed) {
    WriteDefinition(DefinitionText({}));
    EXPECT_EQ(Uninstall(""), 0u);
    EXPECT_TRUE(TempCopyGoesAtRestart()) << "the working copy read the folder's qormun.dat and ended";
}

// A patch's uninstall run from this one runs in the same temp copy: the copy's deletion
// at the next restart is scheduled once, not once per run.
TEST_F(RelaunchTest, ANestedPatchRemovalSchedulesTheTempCopysDeletionOnce) {
    const std::string patch = kProgram + "\\Qormun2.dat";
    const std::string patchFile = kProgram + "\\Patch.dll";
    machine_.WriteFile(patchFile, "patched");
    machine_.WriteFile(patch, DefinitionText({}, {}, {patchFile}));
    std::string text = DefinitionText({});
    text.insert(text.find("*****END"), "<RUNPROGRAMS>\r\n" + kProgram + "\\Uninstall-Velquin Patch.exe " + patch +
                                           " /AUTO\r\n</RUNPROGRAMS>\r\n");
    WriteDefinition(text);
    EXPECT_EQ(Uninstall(kDefinition + " /AUTO"), 0u);
    AwaitWorkingCopies();
    int deletions = 0;
    for (const auto& op : win32::PendingFileOperations())
        deletions += win32::EqualsNoCase(op.source, kTempCopy) && op.target.empty();
    EXPECT_EQ(GetFileAttributes(patchFile.c_str()), INVALID_FILE_ATTRIBUTES) << "the patch's run removed its file";
    EXPECT_EQ(deletions, 1);
}

// The first copy explains itself (no display: nobody sees it) and keeps its file.
TEST_F(RelaunchTest, WithoutArgumentOrDefinitionNoWorkingCopyStartsAndNothingGoes) {
    EXPECT_EQ(Uninstall(""), 0u);
    EXPECT_TRUE(win32::PendingFileOperations().empty());
}

TEST_F(RelaunchTest, AnUnreadableDefinitionEndsWith2) {
    EXPECT_EQ(Uninstall(kProgram + "\\Missing.dat /AUTO"), 2u);
    EXPECT_FALSE(TempCopyGoesAtRestart());
}

// Run from another uninstall: no mutex, so the first copy waits for the working copy's
// end and passes its code on.
TEST_F(RelaunchTest, AutomaticPassesTheWorkingCopysRefusalOn) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.windows64 = false; });
    WriteDefinition(DefinitionText({"64BITMODE:1"}));
    EXPECT_EQ(Uninstall(kDefinition + " /AUTO /RUNFROMUN"), 2u);
    WriteDefinition(DefinitionText({}));
    EXPECT_EQ(Uninstall(kDefinition + " /AUTO /RUNFROMUN"), 0u);
}

struct ElevationCase {
    const char* name;
    win32::ElevationAnswer answer;
    bool sixtyFourBitRefusal;  // the working copy refuses with 2
    DWORD code;
    bool workingCopyRan;
};

class Elevation : public RelaunchTest, public ::testing::WithParamInterface<ElevationCase> {};

// A filtered administrator token and ADMINREQ: the working copy starts through "runas"
// and is waited for.
TEST_P(Elevation, StartsTheWorkingCopyElevatedAndWaits) {
    const ElevationCase& c = GetParam();
    win32::EditSystemProfile([&](win32::SystemProfile& p) {
        p.elevated = false;
        p.elevationAnswer = c.answer;
        p.windows64 = !c.sixtyFourBitRefusal;
    });
    WriteDefinition(DefinitionText({"ADMINREQ:1", c.sixtyFourBitRefusal ? "64BITMODE:1" : "64BITMODE:0"}));
    EXPECT_EQ(Uninstall(kDefinition + " /AUTO"), c.code);
    EXPECT_EQ(TempCopyGoesAtRestart(), c.workingCopyRan);
}

const ElevationCase kElevationCases[] = {
    {"Accepted", win32::ElevationAnswer::Accept, false, 0, true},
    {"AcceptedRefused", win32::ElevationAnswer::Accept, true, 2, false},
    {"Declined", win32::ElevationAnswer::Decline, false, 2, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Elevation, ::testing::ValuesIn(kElevationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelaunchTest, AnUnrestrictedAdministratorIsNotAskedToElevate) {
    WriteDefinition(DefinitionText({"ADMINREQ:1"}));
    EXPECT_EQ(Uninstall(kDefinition + " /AUTO"), 0u);
    EXPECT_TRUE(win32::ElevationPrompts().empty());
    EXPECT_TRUE(TempCopyGoesAtRestart());
}

// The working copy in this process: while it asks, another process sees its mutex.
TEST_F(RelaunchTest, TheWorkingCopyHoldsTheMutexUnlessRunFromAnotherUninstall) {
    machine_.InstallProgram(MUTEX_PROBE_PROGRAM, "C:\\Tools\\MutexProbe.exe");
    WriteDefinition(DefinitionText({}));
    std::vector<DWORD> seen;
    uninstaller::SetUninstallerForms({.ShowQuestion = [&] { seen.push_back(Start("C:\\Tools\\MutexProbe.exe", "")); }});
    for (const char* switches : {" /PP", " /PP /RUNFROMUN"}) {
        EXPECT_EQ(Run([&] { uninstaller::Main(kDefinition + switches); }), std::nullopt);
        EXPECT_EQ(Run([] { uninstaller::EndWithoutRemoval(false); }), 0);
    }
    EXPECT_EQ(seen, (std::vector<DWORD>{1, 0}));
    EXPECT_EQ(Start("C:\\Tools\\MutexProbe.exe", ""), 0u) << "released at the end";
}

}  // namespace
