// libFuzzer target: the setup INI reader on any bytes as "Velquin.ini".
// Input: a first byte (bit 0: the program sections are skipped, as the firmware
// update's read does), then the file. Checks: no crash, and the writer's output is
// a fixed point (SetupIniRoundTrip.h).

#include <cstdint>

#include "SetupIniRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ProgramSections sections = data[0] & 1 ? ProgramSections::Skip : ProgramSections::Read;
    fuzz::CheckFixedPoint(SetupFileFormat::Velquin, {reinterpret_cast<const char*>(data + 1), size - 1}, sections);
    return 0;
}
