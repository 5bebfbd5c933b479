#pragma once
// Loading a setup file that the user chose or dropped. A read resets the axes,
// trigger and snapshot settings before it parses, so a damaged file would leave
// defaults behind, and those are written to Velquin.ini at exit. Here the records
// take the file only when it loaded; otherwise every setting stays as it was.

#include <filesystem>

#include "velquin/settings/SetupIni.h"

// ReadSetupFile with the program sections read; on failure the records the read
// touched are put back as they were before it.
SetupFileRead LoadSetupFile(SetupFileFormat mode, const std::filesystem::path& path);
