/*
 * Tells console and MS-DOS programs from others by the two halves of the shell's executable type.
 */
#include "installer/run/ConsoleProgram.h"

#include "win32/ProgramImages.h"

namespace installer {

namespace {

constexpr std::uint16_t kPortableExecutable = 0x4550;  // "PE"
constexpr std::uint16_t kMsDosExecutable = 0x5A4D;     // "MZ"

}  // namespace

void SplitWords(std::uint32_t value, std::uint16_t& low, std::uint16_t& high) {
    low = static_cast<std::uint16_t>(value & 0xFFFF);
    high = static_cast<std::uint16_t>((value / 0x10000) & 0xFFFF);
}

bool IsConsoleProgram(const std::string& program) {
    const auto type = static_cast<std::uint32_t>(SHGetFileInfo(program.c_str(), 0, nullptr, 0, SHGFI_EXETYPE));
    std::uint16_t low = 0, high = 0;
    SplitWords(type, low, high);
    // A windowed program has its Windows version in the high word; 0, for no executable, matches
    // neither signature.
    return high == 0 && (low == kPortableExecutable || low == kMsDosExecutable);
}

}  // namespace installer
