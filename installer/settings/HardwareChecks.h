#pragma once
// The hardware requirements of the setup definition against the computer: memory
// (RAM:), free disk space (HD:), processor speed (CPU:) and colour depth. A check gives
// 1 met, 0 not met, -1 not measured (the installer passes -1) and leaves what it
// measured as texts ("512M", "1,5G" in a German locale) for messages and the log.
//
// Requirements and measurements compare in bytes: a unit letter (the first of B, K, M,
// G in the text, so "512MB" reads as megabytes) scales by 1024 per step.

#include <cstdint>
#include <string>

namespace installer {

struct HardwareTextValues {
    std::string MemoryTotalText;  // cut and snapped to a nominal size
    std::string MemoryFreeText;
    std::string DiskTotalText;
    std::string DiskFreeText;
    std::string CpuSpeedText;          // all processors' sum + " Mhz"
    std::string FirstCpuSpeedText;     // the first processor's + " Mhz"
    std::string RequiredCpuSpeedText;  // the requirement's number + " Mhz" or " Ghz"
    std::int16_t ProcessorCount = 0;
};

extern HardwareTextValues HardwareTexts;

// selector 0 compares the total memory, 1 the available memory. Less than a
// megabyte measured gives -1.
std::int16_t CheckMemory(const std::string& requirement, std::int16_t selector);
// The free space of the volume of place (a drive letter "C", or a folder, measured at
// its nearest existing part) must exceed the requirement; less than a megabyte free
// fails every requirement; a drive Windows reports nothing for gives -1.
std::int16_t CheckDriveSpace(const std::string& place, const std::string& requirement);
// The sum of the processors' "~MHz" values against "800M" or "2.4G" (1000 MHz per G);
// no processor readable gives -1.
std::int16_t CheckCpuSpeed(const std::string& requirement);

// Bits per pixel of the screen; -1 below 2 or on failure.
std::int32_t GetColorDepth();
// The user locale's decimal separator.
std::string GetDecimalSeparator();
// "major.minor.revision.build" of msvbvm60.dll (system folder, else the setup
// folder); "-1" when neither has one.
std::string GetRuntimeVersion();

}  // namespace installer
