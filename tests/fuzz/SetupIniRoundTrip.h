#pragma once
// What the setup INI fuzz targets share: reading a text into the settings records
// from the start-up defaults, and the text the INI writer makes of the records.
// The property: what the reader makes of any bytes, written as "Velquin.ini" and
// read again whole from the same defaults, gives the same records, so the writer's
// output is a fixed point. The second read takes every section: a read that skips
// the program sections still takes the port from an older-format file's [Vexor]
// section, which the writer puts under [Connect], a program section.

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

// The file "Velquin.ini" as the writer would write it now, into text (a written
// file is some 11 KB; more means the records hold texts far beyond their size).
// The stream's buffer and text keep their memory from run to run: allocating
// them each time cost more than the writing.
inline void WriteSetupIniInto(std::string& text) {
    static char buffer[1 << 16];
    static char streamBuffer[1 << 12];
    std::FILE* file = fmemopen(buffer, sizeof buffer, "w");
    Check(file != nullptr, "no memory stream");
    std::setvbuf(file, streamBuffer, _IOFBF, sizeof streamBuffer);
    WriteIniLayout(file, SetupIniLayout());
    const long size = std::ftell(file);
    Check(size >= 0 && size < static_cast<long>(sizeof buffer) - 1, "a written file beyond 64 KB");
    std::fclose(file);
    text.assign(buffer, static_cast<std::size_t>(size));
}

// Any bytes in mode read from the start-up defaults and written, then the written
// file read again whole as "Velquin.ini" from the same defaults and written: the same file.
inline void CheckFixedPoint(SetupFileFormat mode, std::string_view input, ProgramSections sections) {
    static std::string first;
    static std::string second;
    SetDefaults();
    ReadSetupText(mode, input, sections);
    WriteSetupIniInto(first);
    if (WasChecked(first)) return;
    SetDefaults();
    Check(ReadSetupText(SetupFileFormat::Velquin, first, ProgramSections::Read),
          "a written file reads as holding no section");
    WriteSetupIniInto(second);
    if (first != second) {
        std::fprintf(stderr, "first written:\n%s\nsecond written:\n%s\n", first.c_str(), second.c_str());
        Check(false, "written, read and written again differs");
    }
    MarkChecked(first);
}

}  // namespace fuzz
