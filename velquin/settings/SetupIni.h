#pragma once
// The setup INI file "Velquin.ini" and the reader shared with the Vexor setup file.
//
// Format: sections "[Name]", each followed by an empty line; "key=value" lines
// without blanks; CR LF line ends; Windows-1252 text. Integers as "%.0lf", reals as
// "%.12lf" without trailing zeros and point. Reading: lines in pieces of at most 255
// characters, blanks removed from keys (which are case-sensitive, at most 64
// characters), values cut at '[', sections found anywhere in a key, unknown
// keys ignored.

#include "velquin/settings/IniLayout.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string_view>

enum class SetupFileFormat { Velquin, Vexor };

// Set when a read took a key of [Connect]; cleared at the start of every read.
extern std::atomic<int> ConnectSectionRead;

// Writes every section; false when the file cannot be created or written, and then
// an existing file is left as it was.
[[nodiscard]] bool WriteSetupIni(const std::filesystem::path& path);

// Reads the file in the format it names ("[Vexor]" or "[Fenlo]" lines, the last one
// decides; else mode), in this format after resetting the axes, trigger and snapshot
// settings, and applies the fix-ups. True when the file could be read and held at
// least one counted section; a file that cannot be opened changes nothing. Skip
// leaves the program sections ([Common], [Connect]; Vexor: [Common], [Options]) alone.
bool ReadSetupIni(SetupFileFormat mode, const std::filesystem::path& path, ProgramSections programSections);

// A setup file holds some 11 KB: one far larger is no setup file, and is refused
// unread.
inline constexpr std::size_t kMaxSetupFileBytes = 1 << 20;

enum class SetupFileRead {
    Loaded,
    Failed,    // as ReadSetupIni's false
    TooLarge,  // longer than kMaxSetupFileBytes: nothing read, nothing changed
};

// ReadSetupIni, telling a file refused for its size apart.
SetupFileRead ReadSetupFile(SetupFileFormat mode, const std::filesystem::path& path, ProgramSections programSections);

// The same for a file's content already in memory.
bool ReadSetupText(SetupFileFormat mode, std::string_view content, ProgramSections programSections);

// Threads: the UI thread reads and writes the file; the firmware update reads its
// assigned file on the worker thread with the program sections skipped, which
// writes the other records without a lock while Busy keeps the pages idle.

// Applies one key and value of this format; Stop ends the read (a "[Vexor" key).
IniLineResult ParseSetupIniLine(std::string_view key, std::string_view value, IniReadState& state);

// The layout of this format (bound to the global records).
const IniLayout& SetupIniLayout();
