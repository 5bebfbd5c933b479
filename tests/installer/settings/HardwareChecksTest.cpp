// The hardware requirements against the machine: memory, disk, processor, display.
#include "installer/settings/HardwareChecks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "InstallerFixture.h"
#include "installer/common/RegistryHelpers.h"

namespace {

// Floating-point factors let the tables write amounts such as 1.99 * kGiga.
constexpr double kMega = 1024.0 * 1024.0;
constexpr double kGiga = kMega * 1024.0;

// Rounds to the nearest whole byte instead of cutting: 1.99 * kGiga is 2136746229.76 and becomes
// 2136746230.
unsigned long long BytesOf(double amount) { return static_cast<unsigned long long>(std::llround(amount)); }

// Sets up the machine that the checks look at: memory, drive C and language through the system
// profile, processors through the registry. HardwareTexts is global and collects the texts of the
// checks, so it is emptied before and after each test.
class HardwareChecksTest : public installertest::InstallerFixture {
protected:
    HardwareChecksTest() {
        installer::OsInfo.OsMajorVersion = 6;
        installer::HardwareTexts = {};
    }
    ~HardwareChecksTest() override { installer::HardwareTexts = {}; }

    static void Memory(double total, double available) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            p.memoryTotalBytes = BytesOf(total);
            p.memoryAvailableBytes = BytesOf(available);
        });
    }
    // Replaces the whole entry of drive C, so both sizes are given each time.
    static void DriveC(double total, double free) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            p.drives['C'] = win32::Drive{3, BytesOf(total), BytesOf(free)};
        });
    }
    static void Language(WORD language) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.userLanguage = language; });
    }
    // The processors' "~MHz" values as the registry holds them (DWORD or text).
    static void Processors(const std::vector<std::string>& speeds) {
        // Walks all 64 places and not just the given ones, so that processors of an earlier call
        // disappear. After two speeds, a call with one deletes key 1, and a call with none leaves
        // no processor.
        for (std::size_t i = 0; i < 64; ++i) {
            const std::string key = "Hardware\\Description\\System\\CentralProcessor\\" + std::to_string(i);
            if (i >= speeds.size()) {
                installer::DeleteRegistryKey(HKEY_LOCAL_MACHINE, "Hardware\\Description\\System\\CentralProcessor",
                                             std::to_string(i));
                continue;
            }
            installer::CreateRegistryKey(key, HKEY_LOCAL_MACHINE);
            // A speed written with 0x is stored as text and its number argument is 0; a decimal
            // one is stored as a DWORD.
            const bool text = speeds[i].starts_with("0x") || speeds[i].starts_with("0X");
            installer::SetRegistryValue(HKEY_LOCAL_MACHINE, key, "~MHz", speeds[i],
                                        text ? 0 : static_cast<std::uint32_t>(std::stoul(speeds[i])),
                                        text ? REG_SZ : REG_DWORD);
        }
    }
};

// A result of 1 means the requirement is met, 0 that it is not, and -1 that nothing could be
// measured. The selector picks total memory with 0 and available memory with 1.
struct MemoryCase {
    const char* name;
    double total;
    const char* requirement;
    std::int16_t selector;
    std::int16_t result;
    const char* totalText;
};

class MemoryCheckTest : public HardwareChecksTest, public ::testing::WithParamInterface<MemoryCase> {};

// Half of the total is available. For the 4G case with selector 1 that is 2048M, which is less
// than the required 2049M. The text compared here describes the total, whichever amount was
// checked.
TEST_P(MemoryCheckTest, ComparedInBytesAfterCuttingAndSnapping) {
    const MemoryCase& c = GetParam();
    Memory(c.total, c.total / 2);
    EXPECT_EQ(installer::CheckMemory(c.requirement, c.selector), c.result);
    EXPECT_EQ(installer::HardwareTexts.MemoryTotalText, c.totalText);
}

// Amounts close to a usual memory size are moved onto it before the comparison: 1023M counts as
// 1G, and both 30M and 34M count as 32M, so 34M fails a requirement of 33M. 35M and 1.97G are too
// far off and stay. An equal amount is enough. Units step by 1024: 1.5G is 1536M, which meets
// 1500M but not 1600M, and 300000K is about 293M. A requirement without a unit fails with 0, not
// with -1.
INSTANTIATE_TEST_SUITE_P(Table, MemoryCheckTest,
                         ::testing::Values(MemoryCase{"MegabytesWithBAreMegabytes", 256 * kMega, "512MB", 0, 0, "256M"},
                                           MemoryCase{"KilobytesCompareToo", 256 * kMega, "300000K", 0, 0, "256M"},
                                           MemoryCase{"SmallKilobytesPass", 256 * kMega, "1K", 0, 1, "256M"},
                                           MemoryCase{"SnapsFrom1023M", 1023 * kMega, "1G", 0, 1, "1G"},
                                           MemoryCase{"SnappedStillBelow2G", 1023 * kMega, "2G", 0, 0, "1G"},
                                           MemoryCase{"SnapsFrom1Point99G", 1.99 * kGiga, "2G", 0, 1, "2G"},
                                           MemoryCase{"NoSnapAt1Point97G", 1.97 * kGiga, "2G", 0, 0, "1.97G"},
                                           MemoryCase{"LowerSnapBound", 30 * kMega, "32M", 0, 1, "32M"},
                                           MemoryCase{"UpperSnapBound", 34 * kMega, "33M", 0, 0, "32M"},
                                           MemoryCase{"OutsideTheSnap", 35 * kMega, "35M", 0, 1, "35M"},
                                           MemoryCase{"FourFromBelow", 3.99 * kGiga, "4G", 0, 1, "4G"},
                                           MemoryCase{"NotFourFromAbove", 4.01 * kGiga, "4G", 0, 1, "4.01G"},
                                           MemoryCase{"MegabytesBelowAGigabyte", 1 * kGiga, "999M", 0, 1, "1G"},
                                           MemoryCase{"1600MIsMoreThan1Point5G", 1.5 * kGiga, "1600M", 0, 0, "1.5G"},
                                           MemoryCase{"1500MFitsIn1Point5G", 1.5 * kGiga, "1500M", 0, 1, "1.5G"},
                                           MemoryCase{"HalfAGigabyteIn768M", 768 * kMega, "0.5G", 0, 1, "768M"},
                                           MemoryCase{"AGigabyteIsNotIn768M", 768 * kMega, "1G", 0, 0, "768M"},
                                           MemoryCase{"AvailableMemory", 4 * kGiga, "2049M", 1, 0, "4G"},
                                           MemoryCase{"LessThanAMegabyteIsNotMeasured", 0.5 * kMega, "1K", 0, -1,
                                                      "512K"},
                                           MemoryCase{"NoUnitFails", 4 * kGiga, "512", 0, 0, "4G"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The requirement is written with a point whatever the language is, while the texts follow the
// user's language. Under 0x0407 the check must read "1.5G" as one and a half and still print
// "1,5G".
TEST_F(HardwareChecksTest, OneAndAHalfGigabytesInEveryLocaleAndTextsWithTheLocalesSeparator) {
    Language(0x0407);
    Memory(1.5 * kGiga, 1.25 * kGiga);
    EXPECT_EQ(installer::CheckMemory("1.5G", 0), 1);
    EXPECT_EQ(installer::HardwareTexts.MemoryTotalText, "1,5G");
    EXPECT_EQ(installer::HardwareTexts.MemoryFreeText, "1,25G");
    EXPECT_EQ(installer::GetDecimalSeparator(), ",");
    Language(0x0807);  // Swiss German
    EXPECT_EQ(installer::GetDecimalSeparator(), ".");
    Language(0x0409);
    EXPECT_EQ(installer::GetDecimalSeparator(), ".");
}

TEST_F(HardwareChecksTest, AFailedMemoryQueryIsNotMeasured) {
    Memory(4 * kGiga, 2 * kGiga);
    // The sizes set above are still in the profile, so the -1 and the empty text come from the
    // failed call alone.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["GlobalMemoryStatusEx"] = 5; });
    EXPECT_EQ(installer::CheckMemory("1G", 0), -1);
    EXPECT_EQ(installer::HardwareTexts.MemoryTotalText, "");
}

// The result has the same meaning as for memory; freeText is the free space as it is shown after
// cutting.
struct DiskCase {
    const char* name;
    double free;
    const char* requirement;
    std::int16_t result;
    const char* freeText;
};

class DiskCheckTest : public HardwareChecksTest, public ::testing::WithParamInterface<DiskCase> {};

// Equal is not enough here, unlike for memory. The total stays at 100G so that just the free space
// decides.
TEST_P(DiskCheckTest, FreeSpaceMustExceedTheRequirement) {
    const DiskCase& c = GetParam();
    DriveC(100 * kGiga, c.free);
    EXPECT_EQ(installer::CheckDriveSpace("C", c.requirement), c.result);
    EXPECT_EQ(installer::HardwareTexts.DiskFreeText, c.freeText);
    EXPECT_EQ(installer::HardwareTexts.DiskTotalText, "100G");
}

// The free space is cut to two decimals before it is compared: 1.999G becomes 1.99G, equals the
// requirement and fails, although the bytes are more. Half a megabyte fails even for 1K, and with
// 0 where the memory check gives -1.
INSTANTIATE_TEST_SUITE_P(Table, DiskCheckTest,
                         ::testing::Values(DiskCase{"ExactlyEqualFails", 2 * kGiga, "2G", 0, "2G"},
                                           DiskCase{"JustAboveWins", 2.01 * kGiga, "2G", 1, "2.01G"},
                                           DiskCase{"MegabytesWithB", 400 * kMega, "500MB", 0, "400M"},
                                           DiskCase{"MegabytesAgainstGigabytes", 1.5 * kGiga, "1000M", 1, "1.5G"},
                                           DiskCase{"UnderAMegabyteFailsEvenOneK", 0.5 * kMega, "1K", 0, "512K"},
                                           DiskCase{"TwoDecimalsCut", 1.999 * kGiga, "1.99G", 0, "1.99G"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The result tells an unknown drive from a full one; the text alone, 0B, would not.
TEST_F(HardwareChecksTest, ADriveWindowsKnowsNothingOfIsNotMeasured) {
    EXPECT_EQ(installer::CheckDriveSpace("Q", "1M"), -1);
    EXPECT_EQ(installer::HardwareTexts.DiskFreeText, "0B");
}

TEST_F(HardwareChecksTest, ProcessorSpeedsAddUpAndGigahertzAreWholeMegahertz) {
    // Both forms in which a speed can be stored: 0x640 is 1600, so the two add up to 3200.
    Processors({"1600", "0x640"});
    // A gigahertz counts as 1000 megahertz, so 3.2G is exactly 3200 and is met. With 1024 it would
    // be about 3277 and fail.
    EXPECT_EQ(installer::CheckCpuSpeed("3.2G"), 1);
    EXPECT_EQ(installer::HardwareTexts.CpuSpeedText, "3200 Mhz");
    EXPECT_EQ(installer::HardwareTexts.FirstCpuSpeedText, "1600 Mhz");
    EXPECT_EQ(installer::HardwareTexts.RequiredCpuSpeedText, "3.2 Ghz");
    EXPECT_EQ(installer::HardwareTexts.ProcessorCount, 2);
    EXPECT_EQ(installer::CheckCpuSpeed("3.3G"), 0);
    EXPECT_EQ(installer::CheckCpuSpeed("3200M"), 1);
    // The required speed is shown in the unit it was written in, so this text differs from the 3.2
    // Ghz above for the same speed.
    EXPECT_EQ(installer::HardwareTexts.RequiredCpuSpeedText, "3200 Mhz");
    EXPECT_EQ(installer::CheckCpuSpeed("3201M"), 0);
    Processors({"3300"});
    EXPECT_EQ(installer::CheckCpuSpeed("3.3G"), 1) << "3.3 x 1000 is 3300";
    // 3.301G is 3301 megahertz, one more than the processor has, so the last decimal counts.
    EXPECT_EQ(installer::CheckCpuSpeed("3.301G"), 0);
    // With no processor key there is no speed to compare, which gives -1 and not a failed
    // requirement.
    Processors({});
    EXPECT_EQ(installer::CheckCpuSpeed("1M"), -1);
    EXPECT_EQ(installer::HardwareTexts.ProcessorCount, 0);
}

TEST_F(HardwareChecksTest, ColourDepthAndRunTimeVersion) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.colorBits = 16; });
    EXPECT_EQ(installer::GetColorDepth(), 16);
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.colorBits = 1; });
    // One bit per pixel is reported as -1, not as a depth of 1.
    EXPECT_EQ(installer::GetColorDepth(), -1);
    EXPECT_EQ(installer::GetRuntimeVersion(), "-1");
}

}  // namespace
