/*
 * Runs custom prerequisite checks against a simulated machine and compares the verdict and the log
 * kept in each prerequisite. A test adds prerequisites to the shared Setup record, fills in
 * programs, files or registry keys as conditions, then evaluates them all or a single one by
 * number. Failed and CheckLog are read from the same record afterwards, while an ending of the
 * install comes back as an exit code. Two tables cover file versions and registry values; the
 * other tests cover how conditions are combined, leftover return files, and the 32-bit and 64-bit
 * views of folders and registry.
 */
#include "installer/run/CustomPrerequisiteChecks.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/Impersonation.h"
#include "installer/common/RegistryHelpers.h"
#include "win32/Registry.h"
#include "win32/Security.h"
#include "win32/VersionInfo.h"

namespace {

using runtest::Holds;
using runtest::kSetup;

class CustomChecksTest : public runtest::InstallRunFixture {
protected:
    // check.exe has to be in the setup folder before a test names it, as the conditions give it
    // without a path. The text file holds the temp folder's path, where the return files are
    // expected.
    void SetUp() override {
        machine_.InstallProgram(CHECK_PROGRAM, kSetup + "\\check.exe");
        machine_.WriteFile("C:\\returnfolder.txt", installer::Folders.TempFolder);
    }

    // Keeps CustomPrerequisiteCount in step with the vector. The returned reference points into
    // that vector, so the next Add may invalidate it; fill in one prerequisite before adding
    // another.
    installer::CustomPrerequisite& Add(const std::string& name, std::int16_t mode = 0) {
        installer::CustomPrerequisite p;
        p.Name = name;
        p.MODETOUSE = mode;
        installer::Setup.CustomPrerequisites.push_back(p);
        installer::Setup.CustomPrerequisiteCount =
            static_cast<std::int16_t>(installer::Setup.CustomPrerequisites.size());
        return installer::Setup.CustomPrerequisites.back();
    }
    // The four lists run in parallel: the same index in each makes up one condition, so they must
    // grow together. With both defaults the condition asks only whether the key exists.
    static void AddKey(installer::CustomPrerequisite& p, const std::string& key,
                       const std::string& value = installer::NoValueMarker,
                       const std::string& condition = installer::NoValueMarker) {
        p.RegistryKey.push_back(key);
        p.RegistryValueName.push_back(value);
        p.RegistryValueType.push_back("");
        p.RegistryCondition.push_back(condition);
    }
    // Gives one line per run of check.exe, holding its first argument, in the order the programs
    // ran.
    std::string Ran() const { return machine_.ReadFile("C:\\checks.txt"); }
    // The file must exist before a version can be attached to it, so it is written first. The four
    // parts are in major-to-minor order.
    void Versioned(const std::string& path, std::array<WORD, 4> parts) const {
        machine_.WriteFile(path, "library");
        win32::FileVersion version;
        for (int i = 0; i < 4; ++i) version.file[i] = parts[i];
        ASSERT_TRUE(win32::SetFileVersion(path, version));
    }
    // The view flag is added to the access rights and selects the 32-bit or 64-bit side of the
    // registry; 0 leaves the default. A failed assertion leaves only this helper, not the test
    // that called it.
    static void CreateKey(HKEY root, const std::string& path, REGSAM view = 0) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    static void SetText(const std::string& path, const std::string& name, const std::string& text) {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        // The size counts the terminating zero, as REG_SZ data should include it.
        RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                      static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }
    // The argument 0 evaluates all prerequisites. The result is nullopt when the check returns and
    // the exit code when it ends the install.
    static std::optional<int> CheckAll() {
        return Run([] { installer::CheckCustomPrerequisites(0); });
    }
    static const installer::CustomPrerequisite& At(int i) { return installer::Setup.CustomPrerequisites[i]; }
};

// The second program fails, yet the third still runs, so the user gets all the programs' reasons
// at once. The file condition is not reached: the log, compared whole, has no line for it.
TEST_F(CustomChecksTest, AndModeRunsEveryCheckProgramButSkipsConditionsAfterAFailure) {
    auto& p = Add("Tool");
    // The first argument is the name that Ran lists. A second argument makes the check fail and
    // becomes the specific reason in the log.
    p.RUNCHECKEXE = {"check.exe a", "check.exe b \"disk too small\"", "check.exe c"};
    p.FILE = {"C:\\missing.dll"};
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_EQ(Ran(), "a\nb\nc\n");
    EXPECT_TRUE(At(0).Failed);
    EXPECT_EQ(At(0).CheckLog,
              "Checking Tool\r\n"
              "All checks must be successful for this prerequisite to pass (AND mode).\r\n"
              "Success on RunCheckEXE: 'C:\\Setup\\check.exe a'. It reported that its checks passed.\r\n"
              "Failed RunCheckEXE: 'C:\\Setup\\check.exe b \"disk too small\"'. It reported that its checks failed. "
              "Specific reason: disk too small\r\n"
              "Success on RunCheckEXE: 'C:\\Setup\\check.exe c'. It reported that its checks passed.\r\n"
              "Prerequisite failed.");
    // The return file is removed once read; otherwise it could be taken for the answer of a later
    // program.
    EXPECT_FALSE(Exists(installer::Folders.TempFolder + "\\qormsetup-ret1.dat"));
    // The command is completed with the setup folder and written back into the record, so the list
    // no longer holds the text that was put in.
    EXPECT_EQ(At(0).RUNCHECKEXE[0], "C:\\Setup\\check.exe a");
}

// Programs a and c fail and b passes. All three run, but the one pass is enough: the missing file
// and key, which would both fail, are not looked at.
TEST_F(CustomChecksTest, OrModeIsSatisfiedByOnePassAndStopsTheConditionLists) {
    auto& p = Add("Tool", 1);
    p.RUNCHECKEXE = {"check.exe a why", "check.exe b", "check.exe c why"};
    p.FILE = {"C:\\missing.dll"};
    AddKey(p, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing");
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_EQ(Ran(), "a\nb\nc\n");
    EXPECT_FALSE(At(0).Failed);
    EXPECT_TRUE(Holds(At(0).CheckLog, "(OR mode)."));
    EXPECT_FALSE(Holds(At(0).CheckLog, "file check"));
    EXPECT_FALSE(Holds(At(0).CheckLog, "registry"));
    EXPECT_TRUE(Holds(At(0).CheckLog, "\r\nPrerequisite passed."));
}

// Mode 2 goes on after the first file fails and logs the second one too. One failure still fails
// the prerequisite.
TEST_F(CustomChecksTest, OtherModesEvaluateEverythingWithoutAModeLine) {
    auto& p = Add("Tool", 2);
    p.FILE = {"C:\\missing.dll", kSetup + "\\check.exe"};
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_TRUE(At(0).Failed);
    EXPECT_EQ(At(0).CheckLog,
              "Checking Tool\r\n64-bit filesystem redirection is on.\r\nFailed file check on 'C:\\missing.dll'. File "
              "could not be found / does not exist.\r\n64-bit filesystem redirection is on.\r\nSuccessful file check "
              "on 'C:\\Setup\\check.exe'. The file did exist.\r\nPrerequisite failed.");
    // A prerequisite without any conditions passes. The second CheckAll evaluates both entries
    // again.
    auto& empty = Add("Nothing");
    (void)empty;
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_FALSE(At(1).Failed);
}

// The leftover file has the name the first program's answer would have. It must be gone before
// check.exe starts, or its text would be read as a failure.
TEST_F(CustomChecksTest, AStaleReturnFileDoesNotFailTheNextProgram) {
    machine_.WriteFile(installer::Folders.TempFolder + "\\qormsetup-ret1.dat", "left by a crashed run\r\n");
    Add("Tool").RUNCHECKEXE = {"check.exe a"};
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_FALSE(At(0).Failed);
}

// A return file that exists but is empty is neither a pass nor a failure with a reason, so the
// install ends with 16 and a notice. The argument "-" makes check.exe leave such a file.
TEST_F(CustomChecksTest, AnEmptyReturnFileEndsWith16) {
    Add("Tool").RUNCHECKEXE = {"check.exe a -"};
    EXPECT_EQ(CheckAll(), 16);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(Holds(Notices()[0], "An unknown error occurred while processing custom prerequisites."));
}

TEST_F(CustomChecksTest, ASingleCheckIsSilentAndAnswersWhetherItIsStillMissing) {
    Add("Tool").FILE = {"C:\\x.dll"};
    Add("Other").FILE = {"C:\\missing.dll"};
    // The number counts from 1, so 2 means At(1). The answer is -1 while the prerequisite is
    // missing and 0 once it is met, and CheckLog stays empty.
    EXPECT_EQ(installer::CheckCustomPrerequisites(2), -1);
    EXPECT_TRUE(At(1).Failed);
    EXPECT_TRUE(At(1).CheckLog.empty());
    // Creating the file between the calls shows that the condition is evaluated afresh and Failed
    // is cleared again.
    machine_.WriteFile("C:\\missing.dll", "now here");
    EXPECT_EQ(installer::CheckCustomPrerequisites(2), 0);
    EXPECT_FALSE(At(1).Failed);
    EXPECT_FALSE(At(0).Failed) << "not evaluated";
}

TEST_F(CustomChecksTest, TheTwentiethEntryIsEvaluatedToo) {
    auto& p = Add("Tool");
    // Nineteen entries that pass come before the one that fails, so a loop ending one entry early
    // would wrongly report a pass.
    for (int i = 0; i < 19; ++i) p.FILE.push_back(kSetup + "\\check.exe");
    p.FILE.push_back("C:\\missing.dll");
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_TRUE(At(0).Failed);
}

// The condition is written as path, operator and version in one string, and line is a part of the
// log text that must appear.
struct FileCase {
    const char* name;
    std::string condition;
    bool passes;
    std::string line;
};

class FileConditionCases : public CustomChecksTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileConditionCases, ComparesTheFilesVersion) {
    Versioned("C:\\Lib\\x.dll", {1, 10, 0, 0});
    Versioned("C:\\Lib\\old.dll", {1, 1, 9, 9});
    // Two names match *abc*.dll if case is ignored, and the other two files must not be picked.
    // xyz.dll has no version set, which also serves the case without version information.
    machine_.WriteFile("C:\\Tools\\abc-1.dll", "");
    machine_.WriteFile("C:\\Tools\\ABC-2.dll", "");
    machine_.WriteFile("C:\\Tools\\xyz.dll", "");
    machine_.WriteFile("C:\\Tools\\plain.txt", "");
    Add("Tool").FILE = {GetParam().condition};
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_EQ(!At(0).Failed, GetParam().passes) << At(0).CheckLog;
    EXPECT_TRUE(Holds(At(0).CheckLog, GetParam().line)) << At(0).CheckLog;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileConditionCases,
    ::testing::Values(
        FileCase{"PartsCompareAsNumbers", "C:\\Lib\\x.dll>=1.2", true,
                 "Successful file check on 'C:\\Lib\\x.dll'. Its reported version was '1.10.0.0' and needed to have "
                 "a version of at least '1.2'"},
        FileCase{"OlderFails", "C:\\Lib\\old.dll=>1.2", false,
                 "Failed file check on 'C:\\Lib\\old.dll'. Its reported version was '1.1.9.9' but needed to have a "
                 "version of at least '1.2'"},
        FileCase{"AtMost", "C:\\Lib\\old.dll<=1.2", true,
                 "' and needed to have a version of less than or equal to '1.2'"},
        FileCase{"NotEqual", "C:\\Lib\\x.dll!=1.10.0.0", false, "' but needed to NOT have a version of '1.10.0.0'"},
        FileCase{"Equal", "C:\\Lib\\x.dll=1.10", true, "' and needed to have a version of '1.10'"},
        FileCase{"NoVersionResource", "C:\\Tools\\xyz.dll>=1", false, "Could not get the file's version info."},
        FileCase{"WildcardTakesTheLastMatch", "C:\\Tools\\*abc*.dll", true,
                 "Successful file check on 'C:\\Tools\\ABC-2.dll'. The file did exist."},
        FileCase{"WildcardWithoutMatchKeepsThePath", "C:\\Tools\\*qqq*.dll", false,
                 "Failed file check on 'C:\\Tools\\*qqq*.dll'."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomChecksTest, SystemFolder64OnA32BitWindowsFollowsTheFolderMode) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.windows64 = false; });
    // The profile has just become a 32-bit Windows, so the state taken from it is loaded again
    // before SystemFolder is used below.
    Reload();
    machine_.WriteFile(installer::Folders.SystemFolder + "\\x.dll", "");
    auto& ignored = Add("Ignored", 1);
    // Mode 0 drops a condition on the 64-bit folder when there is no such folder. The second
    // prerequisite keeps the default mode, which tests the 32-bit folder instead and finds the
    // file there.
    ignored.SYSFOLDERMODE = 0;
    ignored.FILE = {"<SYSTEMFOLDER64BIT>\\x.dll"};
    auto& used = Add("Used");
    used.FILE = {"<SYSTEMFOLDER64BIT>\\x.dll"};
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_TRUE(Holds(At(0).CheckLog, "This file condition will be ignored."));
    EXPECT_FALSE(Holds(At(0).CheckLog, "file check"));
    EXPECT_TRUE(Holds(At(1).CheckLog, "but the 32-bit folder will be used to test this condition instead."));
    EXPECT_FALSE(At(1).Failed);
}

TEST_F(CustomChecksTest, SystemFolderConditionRetriesInThe64BitFolder) {
    // Only the real (64-bit) system folder has the file: the 32-bit pass fails, the retry passes.
    machine_.WriteFile("C:\\Windows\\Sysnative\\only64.dll", "");  // past the redirection
    // SystemFolder is SysWOW64 here, as the expected log shows, so the first pass looks where the
    // file is not.
    Add("Tool").FILE = {installer::Folders.SystemFolder + "\\only64.dll"};
    ASSERT_EQ(CheckAll(), std::nullopt);
    const std::string& log = At(0).CheckLog;
    EXPECT_FALSE(At(0).Failed) << log;
    EXPECT_TRUE(Holds(log, "32-bit system folder will be used.")) << log;
    EXPECT_TRUE(Holds(log, "Failed file check on 'C:\\Windows\\SysWOW64\\only64.dll'.")) << log;
    EXPECT_TRUE(Holds(log,
                      "Attempting re-try of file condition in 64-bit system folder.\r\n"
                      "64-bit filesystem redirection is off.\r\n"
                      "Successful file check on 'C:\\Windows\\System32\\only64.dll'."))
        << log;
    // Redirection is switched off for the retry only. Left off, it would send later file access to
    // the other system folder.
    EXPECT_FALSE(installer::RedirectionOff);
}

// The condition needs the 64-bit folder, so redirection has to be switched off first. As that call
// fails, the install ends with 15 instead of testing the wrong folder.
TEST_F(CustomChecksTest, ARedirectionThatCannotBeSwitchedEndsWith15) {
    win32::EditSystemProfile(
        [](win32::SystemProfile& p) { p.failingCalls["Wow64DisableWow64FsRedirection"] = ERROR_ACCESS_DENIED; });
    Add("Tool").FILE = {"<SYSTEMFOLDER64BIT>\\x.dll"};
    EXPECT_EQ(CheckAll(), 15);
    EXPECT_TRUE(Holds(At(0).CheckLog, "ERROR: 64-bit redirection could not be disabled."));
    ASSERT_FALSE(ErrorBoxes().empty());
    EXPECT_EQ(ErrorBoxes().back(),
              "Error: This installer will not work on your computer. Reason: 64-bit filesystem redirection could not "
              "be disabled on your computer.");
}

struct RegistryCase {
    const char* name;
    std::string key;
    std::string value;
    std::string condition;
    bool passes;
};

class RegistryConditionCases : public CustomChecksTest, public ::testing::WithParamInterface<RegistryCase> {};

// Sets up the same keys and values for all cases, so that each case differs only in its condition.
// Version 6.0 lies above the 5.2 asked for, 25.0 lies too far above it, and Tool2.7 has a further
// key below the version.
TEST_P(RegistryConditionCases, TestsKeysAndValues) {
    CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Tool\\6.0");
    CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other\\Tool\\25.0");
    CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Series\\Tool2.7\\Setup");
    SetText("SOFTWARE\\Vendor", "Beta", "5.0 Beta");
    SetText("SOFTWARE\\Vendor", "NewBeta", "6.0 beta");
    SetText("SOFTWARE\\Vendor", "Plain", "6.0");
    {
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        // Stored as a number rather than text, so ">=5" is tested against a REG_DWORD value.
        const DWORD seven = 7;
        RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), sizeof seven);
        RegCloseKey(key);
    }
    auto& p = Add("Tool");
    AddKey(p, GetParam().key, GetParam().value, GetParam().condition);
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_EQ(!At(0).Failed, GetParam().passes) << At(0).CheckLog;
}

// Marks a value name or comparison that is not given, in the way AddKey's defaults do.
const std::string kNo = installer::NoValueMarker;

INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryConditionCases,
    ::testing::Values(
        RegistryCase{"OrGreaterFindsALaterMajor", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool\\5.2[ORGREATER]", kNo,
                     kNo, true},
        RegistryCase{"OrGreaterStopsAfterTwentyMajors", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Tool\\5.2[ORGREATER]",
                     kNo, kNo, false},
        RegistryCase{"OrGreaterDropsLeadingZerosAndKeepsTheTail",
                     "HKEY_LOCAL_MACHINE\\SOFTWARE\\Series\\Tool2.05[ORGREATER]\\Setup", kNo, kNo, true},
        RegistryCase{"OrGreaterWithAHugeMinorStaysBoundedAndFindsALaterMajor",
                     "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool\\1.20240101[ORGREATER]", kNo, kNo, true},
        RegistryCase{"KeyWithoutRootMeansLocalMachine", "SOFTWARE\\Vendor\\Tool\\6.0", kNo, kNo, true},
        RegistryCase{"DwordAtLeast", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Count", ">=5", true},
        RegistryCase{"SameTextIgnoringCase", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Beta", ">=5.0 beta", true},
        RegistryCase{"SameRestGreaterNumber", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "NewBeta", ">=5.0 beta", true},
        RegistryCase{"OneRestEmptyFails", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Plain", ">=5.0 beta", false},
        RegistryCase{"NotEqual", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Plain", "!=6.0", false},
        RegistryCase{"MissingValue", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Nothing", kNo, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The key exists in the 32-bit view alone. The 64-bit view is tried first and fails, and the
// success in the second view replaces that result.
TEST_F(CustomChecksTest, BothViewsAreTriedAndThe32BitViewDecides) {
    CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Only32", KEY_WOW64_32KEY);
    AddKey(Add("Tool"), "HKEY_LOCAL_MACHINE\\SOFTWARE\\Only32");
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_FALSE(At(0).Failed);
    EXPECT_TRUE(Holds(At(0).CheckLog,
                      "Setting registry view to 64-bit.\r\n"
                      "Failed on registry key: 'HKEY_LOCAL_MACHINE\\SOFTWARE\\Only32'. The key does "
                      "not exist.\r\nSetting registry view to 32-bit.\r\n"
                      "Success on registry key: 'HKEY_LOCAL_MACHINE\\SOFTWARE\\Only32'. The key does "
                      "exist."))
        << At(0).CheckLog;
}

TEST_F(CustomChecksTest, OrGreaterLogsTheSearchRange) {
    CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Tool\\6.0");
    AddKey(Add("Tool"), "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool\\5.2[ORGREATER]");
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_TRUE(Holds(At(0).CheckLog,
                      "[ORGREATER] found for: 'HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool\\5.2[ORGREATER]'.\r\n"
                      "Checking possible key: 'HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool\\5.2'. The key does not "
                      "exist.\r\nNow checking up to: 'HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool\\24.22'.\r\n"
                      "Checking possible key: 'HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool\\6.0'. The key DOES exist."))
        << At(0).CheckLog;
}

TEST_F(CustomChecksTest, CurrentUserKeysAreTheLoggedOnUsersInAnImpersonationInstall) {
    // An administrator's account installs for the standard user at the desktop.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-500", true, "C:\\Users\\Admin"};
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
    });
    // HKEY_CURRENT_USER is the hive of the process user, Admin. Jane's keys have to be created
    // under HKEY_USERS with her SID.
    CreateKey(HKEY_CURRENT_USER, "Software\\Admin\\Tool\\6.0");
    CreateKey(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Jane\\Tool\\6.0");
    installer::Globals.ImpersonationInstall = true;
    // The token belongs to the user of the console session, here Jane, and gives the check access
    // to her side of the registry.
    HANDLE token = nullptr;
    WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token);
    installer::Impersonation.UserToken = token;
    // Each owner gets a search and a plain key test, so both ways of reading the registry must go
    // to Jane's hive. Her prerequisite passes and Admin's fails, although Admin's key exists.
    for (const char* owner : {"Jane", "Admin"}) {
        auto& p = Add(owner);
        AddKey(p, std::string("HKEY_CURRENT_USER\\Software\\") + owner + "\\Tool\\5.2[ORGREATER]");
        AddKey(p, std::string("HKEY_CURRENT_USER\\Software\\") + owner + "\\Tool\\6.0");
    }
    ASSERT_EQ(CheckAll(), std::nullopt);
    EXPECT_FALSE(At(0).Failed) << At(0).CheckLog;
    EXPECT_TRUE(At(1).Failed) << At(1).CheckLog;
    EXPECT_FALSE(Holds(At(1).CheckLog, "DOES exist")) << "the installer's own hive is not searched";
    // Impersonation must have ended when the check returns, or the following steps would run with
    // the standard user's rights.
    EXPECT_FALSE(installer::Impersonation.Impersonating);
}

}  // namespace
