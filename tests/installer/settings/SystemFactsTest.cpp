/*
 * Feeds a simulated Windows profile to GetOsVersionInfo and DetectSystemFolders and compares what
 * they leave in the globals OsInfo and Folders. A test changes the profile first where it needs
 * to, then calls GetOsVersionInfo, and calls DetectSystemFolders after that where folders are
 * checked. Because the results live in globals, a second call within one test also shows whether
 * values of the first are replaced.
 */
#include "installer/settings/SystemFacts.h"

#include <gtest/gtest.h>

#include "InstallerFixture.h"
#include "win32/Shell.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"

namespace {

using installer::OsInfo;

class SystemFactsTest : public installertest::InstallerFixture {
protected:
    // Both fields are written on each call, so leaving out windows64 turns a 64-bit profile back
    // into a 32-bit one.
    static void SetVersion(const win32::OsVersion& version, bool windows64 = false) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            p.version = version;
            p.windows64 = windows64;
        });
    }
};

// Service pack text and numbers are independent here, so a row can carry "Service Pack 4" with the
// number 0, as the NT 4.0 rows do.
win32::OsVersion Version(DWORD platform, DWORD major, DWORD minor, DWORD build, const char* text, WORD spMajor = 0,
                         WORD spMinor = 0, BYTE product = 1) {
    win32::OsVersion v;
    v.platformId = platform;
    v.major = major;
    v.minor = minor;
    v.build = build;
    v.servicePack = text;
    v.servicePackMajor = spMajor;
    v.servicePackMinor = spMinor;
    v.productType = product;
    return v;
}

// On platform 1 the letter in the service pack text picks the variant: " A " gives 98 SE, while "
// B C" matches nothing and leaves the whole name empty. On platform 2 NT 4.0 takes its suffix from
// the text, which keeps the "a" of SP6a, and Vista with the numbers 2 and 1 becomes SP2.1. Without
// a service pack the suffix is RTM.
TEST_F(SystemFactsTest, WindowsNamesAndServicePackSuffixes) {
    struct Case {
        win32::OsVersion version;
        const char* name;
        int minor;
        int build;
    };
    // Platform 1 packs the version into the build number: 0x045A0BB8 holds minor 0x5A, which is
    // 90, in its third byte and build 0x0BB8 in the low word. That is why the ME row expects 90
    // although it passes minor 10. The 6.1 rows differ in product type, 3 giving the server name,
    // and the 6.3 row gets no name but still its numbers.
    const Case cases[] = {
        {Version(1, 4, 10, 0x045A0BB8, ""), "Windows ME", 90, 0x0BB8},
        {Version(1, 4, 10, 0x040A08AE, " A "), "Windows 98 SE", 10, 0x08AE},
        {Version(1, 4, 0, 950, " C"), "Windows 95 C", 0, 950},
        {Version(1, 4, 0, 950, " B C"), "", 0, 950},
        {Version(2, 4, 0, 1381, "Service Pack 6a"), "Windows NT 4.0 SP6a", 0, 1381},
        {Version(2, 4, 0, 1381, "Service Pack 4"), "Windows NT 4.0 SP4", 0, 1381},
        {Version(2, 4, 0, 1381, ""), "Windows NT 4.0 RTM", 0, 1381},
        {Version(2, 5, 1, 2600, "Service Pack 3", 3), "Windows XP SP3", 1, 2600},
        {Version(2, 6, 1, 7600, ""), "Windows 7 RTM", 1, 7600},
        {Version(2, 6, 1, 7601, "Service Pack 1", 1, 0, 3), "Windows Server 2008 R2 SP1", 1, 7601},
        {Version(2, 6, 0, 6002, "Service Pack 2", 2, 1), "Windows Vista SP2.1", 0, 6002},
        {Version(2, 6, 2, 9200, ""), "Windows 8 RTM", 2, 9200},
        {Version(2, 6, 3, 9600, ""), "", 3, 9600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetVersion(c.version);
        installer::GetOsVersionInfo("Brimtal2.exe");
        EXPECT_EQ(OsInfo.WindowsName, c.name);
        EXPECT_EQ(OsInfo.OsMinorVersion, c.minor);
        EXPECT_EQ(OsInfo.OsBuildNumber, c.build);
        EXPECT_EQ(OsInfo.IsNtPlatform, c.version.platformId == 2);
        // These two stay the same whatever version the row reports.
        EXPECT_EQ(OsInfo.NewestKnownOsMajor, 6);
        EXPECT_EQ(OsInfo.NewestKnownOsMinor, 9);
    }
}

TEST_F(SystemFactsTest, ExtendedValuesOnlyFromWindows2000On) {
    SetVersion(Version(2, 6, 1, 7601, "Service Pack 1", 1, 0, 1), true);
    installer::GetOsVersionInfo("");
    EXPECT_EQ(OsInfo.OsServicePackMajor, 1);
    EXPECT_EQ(OsInfo.OsProductType, 1);
    EXPECT_TRUE(OsInfo.Is64BitWindows);
    EXPECT_EQ(OsInfo.OsServicePackText, "Service Pack 1");

    // NT 4.0 reports service pack 6 and product type 1 here, yet both must read 0. The call also
    // has to clear the 1, 1 and true that the first half left in OsInfo.
    SetVersion(Version(2, 4, 0, 1381, "Service Pack 6", 6, 0, 1));
    installer::GetOsVersionInfo("");
    EXPECT_EQ(OsInfo.OsServicePackMajor, 0);
    EXPECT_EQ(OsInfo.OsProductType, 0);
    EXPECT_FALSE(OsInfo.Is64BitWindows);
}

TEST_F(SystemFactsTest, FailingVersionQueryLeavesTheNumbersZero) {
    // A profile without a version makes the query fail.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.version.reset(); });
    installer::GetOsVersionInfo("");
    EXPECT_EQ(OsInfo.OsMajorVersion, 0);
    EXPECT_EQ(OsInfo.OsPlatformId, 0);
    EXPECT_EQ(OsInfo.WindowsName, "");
}

// The switch in the command line overrides the reported 6.1 with 5.1 and sets the 64-bit flag
// although the profile says 32-bit. The service pack is still the reported one, hence "Windows XP
// SP1".
TEST_F(SystemFactsTest, TestXp64SwitchActsAs64BitXp) {
    SetVersion(Version(2, 6, 1, 7601, "Service Pack 1", 1), false);
    installer::GetOsVersionInfo("C:\\Setup\\Brimtal2.exe /testxp64");
    EXPECT_EQ(OsInfo.OsMajorVersion, 5);
    EXPECT_EQ(OsInfo.OsMinorVersion, 1);
    EXPECT_TRUE(OsInfo.Is64BitWindows);
    EXPECT_EQ(OsInfo.WindowsName, "Windows XP SP1");
}

TEST_F(SystemFactsTest, SystemFoldersOf64BitWindows) {
    installer::GetOsVersionInfo("");
    installer::DetectSystemFolders(1);
    EXPECT_EQ(installer::Folders.WindowsFolder, "C:\\Windows");
    EXPECT_TRUE(win32::EqualsNoCase(installer::Folders.SystemFolder, "C:\\Windows\\System32"));
    EXPECT_TRUE(win32::EqualsNoCase(installer::Folders.SysWow64Folder, "C:\\Windows\\SysWOW64"));
    EXPECT_FALSE(installer::Folders.TempFolder.empty());
    // GetTempPath returns a path that ends in a backslash, so the stored folder must have lost it.
    EXPECT_NE(installer::Folders.TempFolder.back(), '\\');
}

// An empty system or temp in a row means that the value is not checked. When no call answers, the
// Windows folder becomes C:\WINDOWS and the other two are built below it.
TEST_F(SystemFactsTest, FallBacksWhenTheSystemHasNoAnswer) {
    struct Case {
        const char* what;
        std::function<void(win32::SystemProfile&)> edit;
        std::string windows;
        std::string system;
        std::string temp;
    };
    const Case cases[] = {
        {"no special folders", [](win32::SystemProfile& p) { p.specialFolders[CSIDL_SYSTEM] = ""; }, "C:\\Windows", "",
         ""},
        {"nothing at all",
         [](win32::SystemProfile& p) {
             p.specialFolders[CSIDL_WINDOWS] = "";
             p.failingCalls["GetWindowsDirectory"] = ERROR_ACCESS_DENIED;
             p.failingCalls["GetSystemDirectory"] = ERROR_ACCESS_DENIED;
             p.failingCalls["GetTempPath"] = ERROR_ACCESS_DENIED;
         },
         "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM", "C:\\WINDOWS\\TEMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Constructed anew for each row and before the edits, which have to apply to this row's
        // system.
        win32::TestSystem machine;
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            p.windows64 = false;
            c.edit(p);
        });
        installer::GetOsVersionInfo("");
        installer::DetectSystemFolders(2);
        EXPECT_TRUE(win32::EqualsNoCase(installer::Folders.WindowsFolder, c.windows));
        if (!c.system.empty()) {
            EXPECT_EQ(installer::Folders.SystemFolder, c.system);
        }
        if (!c.temp.empty()) {
            EXPECT_EQ(installer::Folders.TempFolder, c.temp);
        }
        // Both rows run as 32-bit Windows, where this folder has to stay empty.
        EXPECT_EQ(installer::Folders.SysWow64Folder, "");
    }
}

}  // namespace
