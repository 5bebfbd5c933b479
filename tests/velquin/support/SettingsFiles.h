#pragma once
// Shared by the settings tests: whole-file helpers and the
// text of settings files' sections.

#include <filesystem>
#include <initializer_list>
#include <string>

#include "TestFiles.h"

using fenlo_test::ReadFileBytes;
using fenlo_test::TemporaryFolder;
using fenlo_test::WriteFileBytes;

// A section's lines as written: CR LF after each and an empty line at the end.
inline std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text + "\r\n";
}

// The text of one section, from its name line to its closing empty line.
inline std::string SectionText(const std::string& file, const std::string& name) {
    const auto start = file.find(name + "\r\n");
    if (start == std::string::npos) return {};
    const auto end = file.find("\r\n\r\n", start);
    return file.substr(start, end == std::string::npos ? std::string::npos : end + 4 - start);
}
