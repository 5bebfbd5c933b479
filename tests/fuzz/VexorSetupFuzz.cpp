// libFuzzer target: the older Vexor family's setup file importer on any bytes.
// Input: the file, read in the Vexor mode (a "[Fenlo]" line in it switches to
// the Velquin layout, as in the program). Checks: no crash, and what the import
// made of it, written as "Velquin.ini", is a fixed point of the INI writer
// (SetupIniRoundTrip.h).

#include <cstdint>

#include "SetupIniRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckFixedPoint(SetupFileFormat::Vexor, {reinterpret_cast<const char*>(data), size}, ProgramSections::Read);
    return 0;
}
