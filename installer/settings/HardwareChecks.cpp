/*
 * Measures memory, disk space, processor speed and colour depth, and compares the first three with
 * requirement texts. The checks leave their readings in the shared HardwareTexts. Memory and disk
 * figures become Amount values, which are shown as text and turned back into bytes by Compare, so
 * the decision rests on the same cut figures that the texts show. Processor speed is instead
 * summed in megahertz and compared as number texts through CompareVersions.
 */
#include "installer/settings/HardwareChecks.h"

#include <cstdlib>

#include "installer/common/CompareVersions.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/common/cVersion.h"
#include "installer/settings/HardwareAmounts.h"
#include "installer/settings/SetupSettings.h"
#include "win32/DateTime.h"
#include "win32/FileSystem.h"
#include "win32/Gdi.h"
#include "win32/SystemInfo.h"
#include "win32/Window.h"

namespace installer {

// Shared by the checks; each one overwrites only the fields of its own subject.
HardwareTextValues HardwareTexts;

namespace {

bool UnderAMegabyte(const Amount& amount) { return amount.unit < 2; }

std::string Text(const Amount& amount) { return AmountText(amount, GetDecimalSeparator()); }

// 1 when the requirement is met by measured (or, strictly, exceeded), else 0.
std::int16_t Compare(const std::string& requirement, const Amount& measured, bool strictly) {
    const auto required = RequirementBytes(UCase(requirement));
    // A requirement without a unit letter, such as "1000", counts as not met whatever was
    // measured.
    if (!required) return 0;
    const double have = AmountBytes(measured);
    return (strictly ? *required < have : *required <= have) ? 1 : 0;
}

// The folder's nearest part that exists ("C:" for a drive letter): a folder may lie on
// another volume than its drive's root.
std::string NearestFolder(const std::string& place) {
    if (place.size() < 2 || place[1] != ':') return place.substr(0, 1) + ":";
    std::string folder = WithoutTrailingBackslash(place);
    // Walks up one folder at a time: "D:\Apps\Tool" is tried, then "D:\Apps", then "D:". When no
    // backslash is left the drive is returned even if it does not exist, which ends the loop.
    while (!FolderExists(folder)) {
        const std::size_t slash = folder.rfind('\\');
        if (slash == std::string::npos) return place.substr(0, 2);
        folder.erase(slash);
    }
    return folder;
}

// A processor's "~MHz": a number, or hexadecimal after "0x".
long long ProcessorMhz() {
    if (RegistryValue.Type == REG_DWORD) return RegistryValue.Number;
    const std::string text = Trim(RegistryValue.Text);
    // The prefix is skipped before converting: "0x0BB8" gives 3000.
    if (UCase(text.substr(0, 2)) == "0X") return std::strtoll(text.c_str() + 2, nullptr, 16);
    return static_cast<long long>(Val(text));
}

}  // namespace

std::int16_t CheckMemory(const std::string& requirement, std::int16_t selector) {
    unsigned long long total = 0, available = 0;
    // GlobalMemoryStatusEx exists from Windows 2000 (version 5) on; older systems need the former
    // call.
    if (OsInfo.OsMajorVersion < 5) {
        MEMORYSTATUS status{};
        status.dwLength = sizeof status;
        GlobalMemoryStatus(&status);
        total = status.dwTotalPhys;
        available = status.dwAvailPhys;
    } else {
        MEMORYSTATUSEX status{};
        // The call fails unless the structure's size is filled in beforehand.
        status.dwLength = sizeof status;
        if (!GlobalMemoryStatusEx(&status)) {
            HardwareTexts.MemoryTotalText.clear();
            HardwareTexts.MemoryFreeText.clear();
            return -1;
        }
        total = status.ullTotalPhys;
        available = status.ullAvailPhys;
    }
    // Only the total is snapped: a total of 1.99G counts as 2G and meets "2G", while 1.99G of
    // available memory does not.
    const Amount totalAmount = SnappedMemory(MemoryAmount(total));
    const Amount freeAmount = MemoryAmount(available);
    HardwareTexts.MemoryTotalText = Text(totalAmount);
    HardwareTexts.MemoryFreeText = Text(freeAmount);
    const Amount& measured = selector == 0 ? totalAmount : freeAmount;
    if (measured.value <= 0 || UnderAMegabyte(measured)) return -1;
    return Compare(requirement, measured, false);
}

std::int16_t CheckDriveSpace(const std::string& place, const std::string& requirement) {
    ULARGE_INTEGER available{}, total{}, free{};
    const std::string root = NearestFolder(place);
    // A failed call is treated as zero bytes, so both texts read "0B" and the check below gives
    // -1.
    if (!GetDiskFreeSpaceEx(root.c_str(), &available, &total, &free)) total.QuadPart = free.QuadPart = 0;
    const Amount freeAmount = ScaledAmount(free.QuadPart, 2);
    HardwareTexts.DiskTotalText = Text(ScaledAmount(total.QuadPart, 2));
    HardwareTexts.DiskFreeText = Text(freeAmount);
    if (freeAmount.value <= 0) return -1;
    if (UnderAMegabyte(freeAmount)) return 0;
    // Free space of exactly the size asked for is not enough.
    return Compare(requirement, freeAmount, true);
}

std::int16_t CheckCpuSpeed(const std::string& requirement) {
    const std::string upper = UCase(requirement);
    SelectRegistryAccess(Setup.INSTALLAS64BIT);
    long long sum = 0;
    HardwareTexts.ProcessorCount = 0;
    // Processors are numbered from 0 without gaps, so the first missing key ends the count. Four
    // processors of 2400 give 9600.
    for (int i = 0; i < 64; ++i) {
        const std::string key = "Hardware\\Description\\System\\CentralProcessor\\" + std::to_string(i);
        if (!RegValueExists(HKEY_LOCAL_MACHINE, key, "~MHz")) break;
        // ProcessorMhz reads the shared RegistryValue, so it must follow the lookup directly,
        // before another registry access.
        sum += ProcessorMhz();
        ++HardwareTexts.ProcessorCount;
        // At this point the sum holds the first processor alone.
        if (i == 0) HardwareTexts.FirstCpuSpeedText = std::to_string(sum) + " Mhz";
    }
    SelectRegistryAccess(Setup.INSTALLAS64BIT);
    if (sum == 0) return -1;
    const std::string sumText = std::to_string(sum);
    HardwareTexts.CpuSpeedText = sumText + " Mhz";
    std::int16_t result = 0;
    // Only the number before the letter is used, so "800MHZ" asks for 800. With neither M nor G in
    // the text the result stays 0.
    if (const std::size_t m = upper.find('M'); m != std::string::npos) {
        const std::string required = Trim(upper.substr(0, m));
        HardwareTexts.RequiredCpuSpeedText = required + " Mhz";
        result = CompareVersions(sumText, required, true) != kFirstOlder ? 1 : 0;
    }
    // Tested after M, so G decides when a text holds both letters. The number is converted first:
    // "2.4G" is compared as 2400, but is shown as "2.4 Ghz".
    if (const std::size_t g = upper.find('G'); g != std::string::npos) {
        const std::string number = Trim(upper.substr(0, g));
        HardwareTexts.RequiredCpuSpeedText = number + " Ghz";
        result = CompareVersions(sumText, GigahertzAsMegahertz(number), true) != kFirstOlder ? 1 : 0;
    }
    return result;
}

std::int32_t GetColorDepth() {
    // The whole screen's device context, as the desktop window's is.
    const HDC dc = GetDC(nullptr);
    if (dc == nullptr) return -1;
    const int bits = GetDeviceCaps(dc, BITSPIXEL);
    // A context from GetDC has to be given back, and only after the depth has been read from it.
    ReleaseDC(nullptr, dc);
    return bits < 2 ? -1 : bits;
}

std::string GetDecimalSeparator() {
    char separator[8] = {};
    // The returned length includes the closing null: 0 is a failure and 1 an empty separator, and
    // both fall back to the point. Of a longer separator only the first character is kept.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) < 2) return ".";
    return std::string(1, separator[0]);
}

std::string GetRuntimeVersion() {
    std::string library = Folders.SystemFolder + "\\msvbvm60.dll";
    if (!FileExists(library)) library = Install.InitCurrentDir + "\\msvbvm60.dll";
    if (!FileExists(library)) return "-1";
    cVersion version;
    version.SetFileName(library);
    return version.VersionInfoSuccess ? VersionText(version) : "-1";
}

}  // namespace installer
