// Qorm-SetACL as the installer and the uninstaller run it: a program of the test machine
// that changes, lists and restores the machine's permissions and answers with its exit code.
#include <gtest/gtest.h>

#include <string>

#include "installer/common/InstallerGlobals.h"
#include "installer/run/ProgramRuns.h"
#include "win32/FileSystem.h"
#include "win32/Permissions.h"
#include "win32/Registry.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

namespace {

// Starts the permissions helper as a separate program and judges it by its exit code, its log and
// the permissions it leaves on files and registry keys. Run() builds the command line and always
// adds the log, while Dacl() reads the result straight from the system, so the helper is not
// checked by its own report. Steps within a test build on each other: a backup has to be listed
// before the permissions are changed and restored.
const std::string kHelper = "C:\\Tools\\Qorm-SetACL.exe";
const std::string kData = "C:\\Users\\User\\Fenlo Data";
const std::string kLog = "C:\\Tools\\log.txt";
const std::string kBackup = "C:\\Tools\\backup.dat";

class HelperProgramTest : public ::testing::Test {
protected:
    HelperProgramTest() {
        // The exit code comes back through a global, so the globals start fresh for each test.
        installer::ResetInstallerGlobals();
        machine_.InstallProgram(QORM_SETACL_PROGRAM, kHelper);
        machine_.WriteFile(kData + "\\a.txt", "a");
        machine_.WriteFile(kData + "\\Sub\\b.txt", "b");
    }

    // The helper's exit code for the arguments (a command text as the callers write it).
    int Run(const std::string& arguments) {
        EXPECT_TRUE(installer::RunAndWait("\"" + kHelper + "\" " + arguments + " -log \"" + kLog + "\"", 0));
        // LastExitCode is overwritten by the next run, so it is fetched here right after the wait.
        return static_cast<int>(installer::LastExitCode);
    }
    std::string Log() const { return machine_.ReadFile(kLog); }

    // EXPECT and not ASSERT, since ASSERT needs a function returning void. After a failure the
    // text returned may be empty.
    static std::string Dacl(const std::string& object, int type = SE_FILE_OBJECT) {
        std::string sddl;
        EXPECT_EQ(win32::GetObjectSecurity(object, type, DACL_SECURITY_INFORMATION, &sddl), 0u) << object;
        return sddl;
    }

    win32::TestSystem machine_;
};

TEST_F(HelperProgramTest, AnAceIsSetOnTheFolderAndWhatItsChildrenInherit) {
    const std::string before = Dacl(kData + "\\a.txt");
    EXPECT_EQ(Run("-on \"" + kData + "\" -ot file -actn ace -ace \"n:Users;p:change;m:set;s:n;w:dacl\""), 0);
    // "change" becomes 0x1301bf, BU is the Users group, and OICI hands the entry on to files and
    // folders.
    EXPECT_NE(Dacl(kData).find("(A;OICI;0x1301bf;;;BU)"), std::string::npos) << Dacl(kData);
    // 0x1200a9 is read and execute. Had it stayed beside the new entry, "set" would have acted
    // like "grant".
    EXPECT_EQ(Dacl(kData).find("0x1200a9;;;BU"), std::string::npos) << "set replaces the trustee's own ACE";
    EXPECT_EQ(Dacl(kData + "\\a.txt"), before) << "no recursion asked";
    EXPECT_NE(Log().find("finished successfully"), std::string::npos) << Log();
}

TEST_F(HelperProgramTest, AListedBackupRestoresTheTreeAsItWas) {
    const std::string top = Dacl(kData), sub = Dacl(kData + "\\Sub\\b.txt");
    EXPECT_EQ(
        Run("-on \"" + kData + "\" -ot file -actn list -lst \"f:sddl;w:d\" -rec cont_obj -bckp \"" + kBackup + "\""),
        0);
    EXPECT_EQ(Run("-on \"" + kData + "\" -ot file -actn ace -ace \"n:S-1-1-0;p:full;m:grant;s:y;w:dacl\" -rec yes"), 0);
    // Proves that the grant really reached the file; otherwise the restore below would pass
    // without having done anything.
    EXPECT_NE(Dacl(kData + "\\Sub\\b.txt"), sub);
    // The objects to restore come from the backup. -on still needs some value, hence the dummy.
    EXPECT_EQ(Run("-on \"dummy entry\" -ot file -actn restore -bckp \"" + kBackup + "\""), 0);
    EXPECT_EQ(Dacl(kData), top);
    EXPECT_EQ(Dacl(kData + "\\Sub\\b.txt"), sub);
}

TEST_F(HelperProgramTest, RegistryKeysAreObjectsToo) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Fenlo\\Velquin", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              0);
    RegCloseKey(key);
    // Keys contain keys but no files, so the inheritance is CI without OI, and "read" becomes KR,
    // not FR.
    EXPECT_EQ(Run("-on \"HKEY_CURRENT_USER\\Software\\Fenlo\" -ot reg -actn ace -ace "
                  "\"n:Everyone;p:read;m:grant;s:n;w:dacl\""),
              0);
    EXPECT_NE(Dacl("HKEY_CURRENT_USER\\Software\\Fenlo", SE_REGISTRY_KEY).find("(A;CI;KR;;;WD)"), std::string::npos);
}

// A command that must fail and the exit code its callers will see.
struct FailureCase {
    const char* name;
    const char* arguments;
    int code;
};

class HelperFailureTest : public HelperProgramTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HelperFailureTest, EndsWithItsCode) {
    EXPECT_EQ(Run(GetParam().arguments), GetParam().code);
    EXPECT_NE(Log().find("ERROR: "), std::string::npos) << Log();
}

// Neighbouring faults keep separate codes: an unknown root gives 20, a missing key under a known
// root 22. read_ex is refused with 7 because it is a permission of files, not of keys.
INSTANTIATE_TEST_SUITE_P(
    Table, HelperFailureTest,
    ::testing::Values(
        FailureCase{"BadParameters", "-on \"C:\\Tools\" -ot file -actn ace", 3},
        FailureCase{"MissingFile", "-on \"C:\\Nothing\" -ot file -actn ace -ace \"n:Users;p:full\"", 4},
        FailureCase{"UnknownTrustee", "-on \"C:\\Tools\" -ot file -actn ace -ace \"n:Nobody;p:full\"", 6},
        FailureCase{"RegistryPermissionOfFiles", "-on \"HKLM\\SOFTWARE\" -ot reg -actn ace -ace \"n:Users;p:read_ex\"",
                    7},
        FailureCase{"NoSuchRoot", "-on \"HKXX\\Software\" -ot reg -actn ace -ace \"n:Users;p:read\"", 20},
        FailureCase{"NoSuchKey", "-on \"HKLM\\SOFTWARE\\Nothing\" -ot reg -actn ace -ace \"n:Users;p:read\"", 22},
        FailureCase{"UnreadableBackup", "-on \"dummy entry\" -ot file -actn restore -bckp \"C:\\none.dat\"", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelperProgramTest, WithoutAdministratorRightsTheSaclCannotBeListed) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    // The "s" in w:d,s asks for the SACL, which Windows guards with a privilege of its own; the
    // DACL alone would not need it.
    EXPECT_EQ(Run("-on \"" + kData + "\" -ot file -actn list -lst \"f:sddl;w:d,s\" -bckp \"" + kBackup + "\""), 12);
}

TEST_F(HelperProgramTest, AChildThatRefusesIsLoggedAndTheRunStillSucceeds) {
    // b.txt belongs to the administrators; the user, no longer elevated, owns the rest.
    ASSERT_EQ(win32::SetObjectSecurity(kData + "\\Sub\\b.txt", SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, "O:BA"), 0u);
    // Rights are dropped after the owner was changed, since giving a file to the administrators
    // needs them.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    // Exit code 0 does not mean that each child was changed; the refusal is found in the log
    // alone.
    EXPECT_EQ(Run("-on \"" + kData + "\" -ot file -actn ace -ace \"n:Guests;p:read;m:deny\" -rec cont_obj"), 0);
    EXPECT_NE(Log().find("b.txt: Access is denied."), std::string::npos) << Log();
    EXPECT_NE(Dacl(kData + "\\a.txt").find("(D;;FR;;;BG)"), std::string::npos);
}

}  // namespace
