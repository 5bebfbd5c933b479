// A run-time error at any step of a silent install: the installer ends with the code of
// the path that caught it, and the machine is as before the install but for what a
// failed install leaves by design (its log, the silent error file, what a program it ran
// did) and what cannot be taken back (a shared library's count for its earlier install,
// a file overwritten without a backup). Where a step passes the error over (a link, a registry item), the
// run ends 0 and has recorded everything it changed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestLibraries.h"
#include "ClassicStartFixture.h"
#include "MachineSnapshot.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/common/OwnResources.h"
#include "installer/common/VbError.h"
#include "installer/run/Rollback.h"
#include "win32/TestDlls.h"
#include "win32/VersionInfo.h"
#include "win32/WindowsPaths.h"

namespace {

using installertest::SectionLines;

const std::vector<SectionLines> kFaultSetup = {
    {"PROGRAMINFO", {"NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:1"}},
    // Registration is the rollback table's (the registering thread's end is no step).
    {"MISCELLANEOUS",
     {"REGISTRATIONMODE:4", "MODIFYRIGHTS:PC\\User<TYPE>ADD<RIGHT>SeServiceLogonRight", "TASKSCHEDULERITEM:CREATE",
      "TASKNAME:Velquin Backup", "TASKFOLDER:\\Fenlo", "ACTIONEXE:<PROGRAMFOLDER>\\Velquin.exe", "/TASKSCHEDULERITEM",
      "ACLITEM:FOLDER", "ACLOBJECT:C:\\Shared\\Data", "ACLAPPLIESTO:Users", "ACLMODE:GRANT (ADD TO)",
      "ACLPERMISSION:FULL", "/ACLITEM"}},
    {"INSTALL",
     {"Velquin.exe <TO> <PROGRAMFOLDER>", "fenlo.dll <TO> <SYSTEMFOLDER32BIT>", "OVERWRITE:1",
      "notes.txt <TO> C:\\Shared\\notes.txt", "grid.ocx <TO> C:\\Shared\\grid.ocx",
      "Data\\*.*<RECURSIVE> <TO> C:\\Shared\\Data", "OVERWRITE:2", "readme.txt <TO> C:\\Shared\\readme.txt"}},
    {"LINKS", {"<PROGRAMFOLDER>\\Velquin.exe<LOCATION>PROGRAMSALL<NAME>Velquin"}},
    {"REGISTRY",
     {"CREATEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin",
      "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin<VALUE>Folder<TO><PROGRAMFOLDER>"}},
    {"RUNPROGRAMS", {"Configure.exe /first-run"}}};

// What a failed run may leave, each by name.
const char* const kLeftByDesign[] = {
    "file C:\\Setup\\Install Log-Velquin.txt",                // the log stays for the diagnosis
    "qormreturnerror.dat",                                    // why the silent install failed, for its caller
    "SharedDLLs :C:\\Windows\\SysWOW64\\fenlo.dll: DWORD 1",  // the library's earlier install, uncounted before
    "file C:\\Shared\\readme.txt",                            // OVERWRITE:2 keeps no backup
    // What the program the install ran did is that program's.
    "file C:\\arguments.txt",
    "file C:\\started.txt",
};

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

bool LeftByDesign(const std::string& difference) {
    for (const char* part : kLeftByDesign)
        if (difference.find(part) != std::string::npos) return true;
    return false;
}

class RollbackFaultTest : public installertest::ClassicStartFixture {
protected:
    ~RollbackFaultTest() override { installer::SetStepLineObserver(nullptr); }

    // The setup folder and what the machine holds before the install.
    static void PrepareMachine(const win32::TestSystem& machine) {
        std::string text;
        for (const std::string& line : installertest::Definition(kFaultSetup)) text += line + "\r\n";
        machine.WriteFile("C:\\Setup\\Qormset.dat", text);
        machine.WriteFile("C:\\Setup\\bp-qormsetflag.dat", "");
        machine.WriteFile("C:\\Setup\\Velquin.exe", "program");
        machine.InstallProgram(ECHO_ARGUMENTS_PROGRAM, "C:\\Setup\\Configure.exe");
        machine.WriteFile("C:\\Setup\\notes.txt", "new notes");
        machine.WriteFile("C:\\Setup\\readme.txt", "new readme");
        machine.WriteFile("C:\\Shared\\notes.txt", "old notes");
        machine.WriteFile("C:\\Shared\\readme.txt", "old readme");
        // A tree with an existing file that is kept, and a library in use that waits
        // for the restart.
        machine.WriteFile("C:\\Setup\\Data\\a.txt", "new a");
        machine.WriteFile("C:\\Setup\\Data\\Sub\\b.txt", "new b");
        machine.WriteFile("C:\\Shared\\Data\\a.txt", "old a");
        for (const auto& [library, major] : {std::pair{"C:\\Setup\\fenlo.dll", 3},
                                             {"C:\\Windows\\SysWOW64\\fenlo.dll", 3},
                                             {"C:\\Setup\\grid.ocx", 2},
                                             {"C:\\Shared\\grid.ocx", 1}})
            fenlo_test::WriteVersionedLibrary(machine, library, static_cast<WORD>(major));
        win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse = {"C:\\Shared\\grid.ocx"}; });
    }

    // A silent install on a fresh machine whose observer sees every step line.
    std::optional<int> Install(const std::function<void(const std::string&)>& observer) {
        installer::ResetInstallRunState();
        Wow64RevertWow64FsRedirection(nullptr);
        installer::RedirectionOff = false;
        installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE, "uninstaller");
        installer::SetStepLineObserver(observer);
        const std::optional<int> code = Start("/SILENT");
        installer::SetStepLineObserver(nullptr);
        return code;
    }
};

// The frames open at a step line: a BEGIN or END line belongs to the frame around its
// own, which the caller of the framed step writes.
class Frames {
public:
    // The innermost frame the line was written in.
    std::string Around(const std::string& line) {
        if (line.rfind(" - BEGIN ", 0) == 0) {
            const std::string outer = Innermost();
            open_.push_back(line.substr(9));
            return outer;
        }
        if (line.rfind(" - END ", 0) == 0 && !open_.empty() && open_.back() == line.substr(7)) open_.pop_back();
        return Innermost();
    }

private:
    std::string Innermost() const { return open_.empty() ? std::string() : open_.back(); }
    std::vector<std::string> open_;
};

// A step catches an error of its own items and goes on (links, registry items, the
// marking of the backup areas); a copy record ends through the copy step's failure path
// (3); every other error reaches the form's failure path (28).
int ExpectedEnd(const std::string& frame, const std::string& line, bool inCopyRecord) {
    if (frame == "Processing Links" || frame.rfind("Processing Registry ", 0) == 0) return 0;
    if (line.rfind(" - Make ", 0) == 0 && line.find("index file read-only") != std::string::npos) return 0;
    if (line.rfind(" - Make ", 0) == 0 && line.find("FileBackups folder hidden") != std::string::npos) return 0;
    if (frame == "Copying Files" && inCopyRecord) return 3;
    return 28;
}

TEST_F(RollbackFaultTest, AnErrorAtEveryStepLineLeavesTheMachineAsBefore) {
    std::vector<std::string> lines;
    {
        win32::TestSystem machine;
        PrepareMachine(machine);
        ASSERT_EQ(Install([&](const std::string& line) { lines.push_back(line); }), 0);
        EXPECT_EQ(machine.ReadFile("C:\\arguments.txt"), "/first-run\n") << "the install ran its program";
    }
    ASSERT_GT(lines.size(), 50u);
    Frames frames;
    bool inCopyRecord = false;
    // Every step starts from the same prepared machine, so its first picture serves all.
    std::optional<win32test::MachineSnapshot> before;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string frame = frames.Around(lines[at]);
        if (lines[at].rfind(" - Processing file ", 0) == 0) inCopyRecord = true;
        if (frame != "Copying Files" || lines[at].rfind(" - Close ", 0) == 0) inCopyRecord = false;
        SCOPED_TRACE("error at step line " + std::to_string(at) + ":" + lines[at]);
        win32::TestSystem machine;
        PrepareMachine(machine);
        if (!before) before = win32test::MachineSnapshot::Take();
        std::size_t seen = 0;
        const std::optional<int> code = Install([&](const std::string&) {
            if (seen++ == at) throw installer::VbError{5, "Invalid procedure call or argument"};
        });
        const int expected = ExpectedEnd(frame, lines[at], inCopyRecord);
        EXPECT_EQ(code, expected);
        // A failed link or registry item leaves nothing that is not recorded: taking back
        // what the finished run recorded leaves the machine as before.
        if (expected == 0) installer::RollbackInstall();
        std::vector<std::string> changed;
        for (const std::string& difference : before->Differences(win32test::MachineSnapshot::Take()))
            if (!LeftByDesign(difference)) changed.push_back(difference);
        EXPECT_EQ(changed, std::vector<std::string>{});
    }
}

// An administrator's account installs for the logged-on standard user, whose folders
// the links step looks up as that user. The impersonation fails there: the run is
// taken back (the user's hive too, without impersonating) and the installer ends with 30.
void ElevatedForStandardUser() {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-500", true, "C:\\Users\\Admin"};
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
        p.accounts = {p.processUser, p.loggedOnUser};
        p.otherProcesses = {{4000, "C:\\Windows\\explorer.exe", "Jane"}};
    });
}

TEST_F(RollbackFaultTest, AnImpersonationFailureInTheLinksStepEndsWith30AndLeavesTheMachineAsBefore) {
    win32::TestSystem machine;
    PrepareMachine(machine);
    ElevatedForStandardUser();
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    bool userHiveWritten = false;
    const std::optional<int> code = Install([&](const std::string& line) {
        if (line ==
            " - Write RunOnce key to uninstaller prog which will just process the registering of sys files after "
            "restart")
            userHiveWritten = true;
        if (line == " - BEGIN Processing Links")
            win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["ImpersonateLoggedOnUser"] = 1314; });
    });
    EXPECT_EQ(code, 30);
    ASSERT_TRUE(userHiveWritten) << "the run wrote into the user's hive before the links";
    const std::string log = machine.ReadFile("C:\\Setup\\Install Log-Velquin.txt");
    EXPECT_EQ(Occurrences(log, "(Impersonate error: 1314)"), 1u) << "the rollback needs no impersonation";
    EXPECT_EQ(Notices(), std::vector<std::string>{}) << "a silent install shows nothing";
    std::vector<std::string> changed, kept;
    for (const std::string& difference : before.Differences(win32test::MachineSnapshot::Take()))
        (LeftByDesign(difference) ? kept : changed).push_back(difference.substr(0, difference.find(": ")));
    EXPECT_EQ(changed, std::vector<std::string>{});
    // What stays, each by name: the library's count for its earlier install, the file
    // overwritten without a backup, the log that says why, the silent caller's error file.
    EXPECT_EQ(
        kept,
        (std::vector<std::string>{
            "- file C:\\Shared\\readme.txt",
            "+ HKLM32\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs :C:\\Windows\\SysWOW64\\fenlo.dll",
            "+ HKLM64\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs "
            ":C:\\Windows\\SysWOW64\\fenlo.dll",
            "+ file C:\\Setup\\Install Log-Velquin.txt",
            "+ file C:\\Users\\Admin\\AppData\\Local\\Temp\\qormreturnerror.dat",
        }));
    EXPECT_EQ(machine.ReadFile("C:\\Users\\Admin\\AppData\\Local\\Temp\\qormreturnerror.dat"),
              "Administrator account required to install this. (Impersonate error under non-admin account)\r\n");
    EXPECT_FALSE(installer::Impersonation.Impersonating);
}

}  // namespace
