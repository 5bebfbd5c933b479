#pragma once
// Reading an uninstall definition file's text (no file or system access here).
//
// The lines between "<UNINSTALLFILES>" and "</UNINSTALLFILES>" are the file list; the
// other lines carry the sections, whose markers (and keys) are found anywhere in the
// upper-cased trimmed line, the last marker of a kind winning. A line is one statement:
// when it holds several keys of its section, the one that comes first counts, so data
// carried in a value (an undo line's old registry data) never adds a statement.

#include <string_view>

#include "uninstaller/definition/UninstallDefinition.h"

namespace uninstaller {

enum class DefinitionFault {
    None,
    SectionsMissing,     // no PROGRAMINFO marker at all
    InformationMissing,  // damaged (PROGRAMINFO or the file list left open, no end line), no file entry,
                         // a number out of range
};

// Fills definition (reset first) from the file's text; on a fault it holds what was
// read and must not be used.
[[nodiscard]] DefinitionFault ParseUninstallDefinition(std::string_view text, UninstallDefinition& definition);

}  // namespace uninstaller
