/*
 * Layers the settings at start-up: defaults, then one setup file over them, then the service
 * marker. The returned source tells which layer was reached, and the exit step writes the primary
 * file only, never the fallback.
 */
#include "velquin/settings/StartupSettings.h"

#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIni.h"

StartupSettingsSource LoadStartupSettings(const std::filesystem::path& workingDirectory) {
    // Has to precede the reads, or it would overwrite what they loaded.
    SetDefaults();
    StartupSettingsSource source = StartupSettingsSource::Defaults;
    const SetupFileRead read =
        ReadSetupFile(SetupFileFormat::Velquin, workingDirectory / kSetupIniFileName, ProgramSections::Read);
    if (read == SetupFileRead::Loaded)
        source = StartupSettingsSource::SetupIni;
    else if (read == SetupFileRead::TooLarge)
        source = StartupSettingsSource::SetupIniTooLarge;
    else if (ReadSetupIni(SetupFileFormat::Vexor, workingDirectory / kVexorFallbackFileName, ProgramSections::Read))
        source = StartupSettingsSource::VexorFallback;
    ReadServiceFlag(workingDirectory / kServiceMarkerFileName);
    return source;
}

bool SaveSettingsAtExit(const std::filesystem::path& workingDirectory) {
    return WriteSetupIni(workingDirectory / kSetupIniFileName);
}
