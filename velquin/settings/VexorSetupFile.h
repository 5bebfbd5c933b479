#pragma once
// The older Vexor family's setup file: sections [Vexor], [Vexor\X] .. [Vexor\A] and
// others. Read through ReadSetupIni; written by ExportVxSetup.
//
// Conversions between the layouts: limit-switch polarities are inverted; VMax, Vel
// and VCal are held multiplied by Gear / Pitch; ControllerCall, ControllerTimeout
// and ControllerTWDelay are one value for all axes. Settings the layout does not hold
// keep their values on import.

#include "velquin/settings/IniLayout.h"

#include <filesystem>
#include <string_view>

// Applies one key and value of a Vexor setup file; Stop ends the read (a "[Fenlo"
// key).
IniLineResult ImportLegacyIni(std::string_view key, std::string_view value, IniReadState& state);

// Ends a read of this layout: the velocities it read ("VMax", "Vel", "VCal") become the
// program's, through their axis' Gear and Pitch as the read left them.
void ConvertImportedVelocities();

// Writes the current settings in the Vexor layout; false when the file cannot be
// created or written (an existing file is then left as it was).
[[nodiscard]] bool ExportVxSetup(const std::filesystem::path& path);

const IniLayout& VexorIniLayout();
