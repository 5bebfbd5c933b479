#pragma once
// What the setup INI fuzz targets share: reading a text into the settings records
// from the start-up defaults, and the text the INI writer makes of the records.
// The property: what the reader makes of any bytes, written as "Velquin.ini" and
// read again from the same defaults, gives the same records, so the writer's
// output is a fixed point.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CheckedTexts.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIni.h"

namespace fuzz {

inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "setup INI: %s\n", what);
        std::abort();
    }
}

// The file "Velquin.ini" as the writer would write it now (a written file is
// some 11 KB; more means the records hold texts far beyond their size).
inline std::string WrittenSetupIni() {
    static char buffer[1 << 16];
    std::FILE* file = fmemopen(buffer, sizeof buffer, "w");
    Check(file != nullptr, "no memory stream");
    WriteIniLayout(file, SetupIniLayout());
    const long size = std::ftell(file);
    Check(size >= 0 && size < static_cast<long>(sizeof buffer) - 1, "a written file beyond 64 KB");
    std::fclose(file);
    return std::string(buffer, static_cast<std::size_t>(size));
}

// Reads text in mode from the start-up defaults and returns the file the writer
// makes of what was read.
inline std::string ReadThenWritten(SetupFileFormat mode, std::string_view text, ProgramSections sections) {
    SetDefaults();
    ReadSetupText(mode, text, sections);
    return WrittenSetupIni();
}

// Any bytes in mode, then the written file read again as "Velquin.ini": the same file.
inline void CheckFixedPoint(SetupFileFormat mode, std::string_view input, ProgramSections sections) {
    const std::string first = ReadThenWritten(mode, input, sections);
    const auto kind = static_cast<unsigned>(sections);
    if (WasChecked(first, kind)) return;
    SetDefaults();
    Check(ReadSetupText(SetupFileFormat::Velquin, first, sections), "a written file reads as holding no section");
    const std::string second = WrittenSetupIni();
    if (first != second) {
        std::fprintf(stderr, "first written:\n%s\nsecond written:\n%s\n", first.c_str(), second.c_str());
        Check(false, "written, read and written again differs");
    }
    MarkChecked(first, kind);
}

}  // namespace fuzz
