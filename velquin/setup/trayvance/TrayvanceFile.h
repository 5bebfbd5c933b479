#pragma once
// The Trayvance parameter file (".tv"): the slide loader's 21 parameters as text,
// saved and loaded by the Trayvance page.
//
// Written (CR LF): "FileVersion=1.62", an empty line, "[TRAYVANCE]", an empty line,
// one "key=value" line per parameter in field order (counts as integers, lengths
// with up to 12 decimals), an empty line.
//
// Read: lines in pieces of at most 127 characters; leading spaces dropped; the key
// is what precedes the first '=' (untrimmed, matched exactly); the value skips the
// spaces after '=' and ends at '[' or the line end; both are cut to 63 characters.
// A key holding "[TRAYVANCE]" starts a section, any other '[' ends it; only lines
// inside a section count. Lengths read with a decimal comma allowed, counts rounded.

#include <optional>
#include <string>
#include <string_view>

#include "velquin/settings/SafeFileWriter.h"
#include "velquin/settings/TrayvanceParameters.h"

std::string FormatTrayvanceFile(const TrayvanceParametersRecord& parameters);

struct TrayvanceFileContent {
    TrayvanceParametersRecord parameters{};  // keys the text lacks stay 0
    int sections = 0;                        // "[TRAYVANCE]" lines seen
};
TrayvanceFileContent ParseTrayvanceFile(std::string_view text);

// The parameters of the file at path; nothing when it cannot be read or holds no
// "[TRAYVANCE]" section.
std::optional<TrayvanceParametersRecord> LoadTrayvanceFile(const std::string& path);

// Never truncates an existing file that cannot be replaced (SaveTextFile).
[[nodiscard]] SaveResult SaveTrayvanceFile(const std::string& path, const TrayvanceParametersRecord& parameters);
