/*
 * Checks how IsOsInList matches a list of Windows keywords against one set of version values. Os()
 * builds those values by hand, the constants name the systems under test, and a single table pairs
 * a list with a system and the expected answer. The values are passed in as an argument, so the
 * Windows that runs the test plays no part.
 */
#include "installer/settings/IsOsInList.h"

#include <gtest/gtest.h>

namespace {

using installer::WindowsVersionValues;

WindowsVersionValues Os(int platform, int major, int minor, const char* text = "", int servicePack = 0,
                        int productType = 1, bool is64 = false) {
    WindowsVersionValues os;
    os.OsPlatformId = platform;
    os.OsMajorVersion = major;
    os.OsMinorVersion = minor;
    os.OsServicePackText = text;
    os.OsServicePackMajor = static_cast<std::int16_t>(servicePack);
    os.OsProductType = static_cast<std::uint8_t>(productType);
    os.Is64BitWindows = is64;
    return os;
}

const WindowsVersionValues Win95A = Os(1, 4, 0);
const WindowsVersionValues Win95C = Os(1, 4, 0, " C");
const WindowsVersionValues Win98 = Os(1, 4, 10);
const WindowsVersionValues Win98SE = Os(1, 4, 10, " A ");
const WindowsVersionValues WinME = Os(1, 4, 90);
// The service pack number stays 0 here and only the text names the pack. NT4SP6 must still match
// and NT4SP0 must not, so for NT4 the number alone can't give the answer.
const WindowsVersionValues Nt4Sp6a = Os(2, 4, 0, "Service Pack 6a");
const WindowsVersionValues Nt4Rtm = Os(2, 4, 0);
const WindowsVersionValues XpRtm = Os(2, 5, 1);
const WindowsVersionValues XpSp3 = Os(2, 5, 1, "Service Pack 3", 3);
const WindowsVersionValues Vista64 = Os(2, 6, 0, "Service Pack 2", 2, 1, true);
const WindowsVersionValues Server2008 = Os(2, 6, 0, "", 0, 3);
const WindowsVersionValues Win7 = Os(2, 6, 1, "Service Pack 1", 1, 1, true);
const WindowsVersionValues Win7x86 = Os(2, 6, 1, "", 0, 1, false);
// Differs from Win7 in the product type alone, 3 against 1, which is what makes "7" match one and
// not the other.
const WindowsVersionValues Server2008R2 = Os(2, 6, 1, "Service Pack 1", 1, 3, true);
const WindowsVersionValues Win8 = Os(2, 6, 2, "", 0, 1, true);
const WindowsVersionValues Server2012 = Os(2, 6, 2, "", 0, 3, true);
const WindowsVersionValues Unknown = Os(0, 0, 0, "", 0, 1, false);

struct Case {
    const char* list;
    const WindowsVersionValues& os;
    bool expected;
};

TEST(IsOsInList, KeywordTable) {
    // Rows with the same list and different systems mark the edge of a keyword. "17" must not
    // match Win7 although it contains "7", while "XPALL64BIT" matches Vista64 without a comma
    // before ALL64BIT. Lower case and a space after the comma are accepted.
    const Case cases[] = {
        {"", XpRtm, false},
        {"   ", XpRtm, false},
        {"XP,ALL32BIT", Unknown, false},
        {"xp, vista", XpSp3, true},
        {"xp, vista", Vista64, true},
        {"xp, vista", Win7, false},
        {"XPORIG", XpRtm, true},
        {"XPORIG", XpSp3, false},
        {"XP", XpSp3, true},
        {"XPSP0", XpRtm, true},
        {"XPSP0", XpSp3, false},
        {"XPSP3", XpSp3, true},
        {"XPSP2", XpSp3, false},
        {"2008", Server2008, true},
        {"2008", Server2008R2, false},
        {"2008R2", Server2008R2, true},
        {"2008R2", Server2008, false},
        {"2008R2SP1", Server2008R2, true},
        {"VISTASP1", Vista64, false},
        {"VISTA", Server2008, false},
        {"7", Win7, true},
        {"7SP1", Win7, true},
        {"7", Server2008R2, false},
        {"17", Win7, false},
        {"8", Win8, true},
        {"8", Server2012, false},
        {"2012", Server2012, true},
        {"98", Win98, true},
        {"98", Win98SE, true},
        {"98SE", Win98SE, true},
        {"98SE", Win98, false},
        {"98ORIG", Win98, true},
        {"98ORIG", Win98SE, false},
        {"95", Win95A, true},
        {"95A", Win95A, true},
        {"95A", Win95C, false},
        {"95BC", Win95C, true},
        {"9XME", WinME, true},
        {"9XME", Win98, true},
        {"9XME", XpRtm, false},
        {"ME", WinME, true},
        {"NT4", Nt4Sp6a, true},
        {"NT4SP6", Nt4Sp6a, true},
        {"NT4SP0", Nt4Sp6a, false},
        {"NT4SP0", Nt4Rtm, true},
        {"NT4", XpRtm, false},
        {"XP,ALL64BIT", Win7, true},
        {"XPALL64BIT", Vista64, true},
        {"XP,ALL64BIT", Win7x86, false},
        {"ALL32BIT", Win7x86, true},
        {"ALL32BIT", Win7, false},
        {"WINDOWS11, FOO", Win8, false},
    };
    // A failed row doesn't stop the loop. The message carries only the list, and several rows
    // share one, so use the expected value as well to find the row.
    for (const Case& c : cases) EXPECT_EQ(installer::IsOsInList(c.list, c.os), c.expected) << c.list;
}

}  // namespace
