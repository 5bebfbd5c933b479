#pragma once
// The settings steps of the program's start and end, as the main dialog calls them.

#include <filesystem>

inline constexpr const char* kSetupIniFileName = "Velquin.ini";
inline constexpr const char* kVexorFallbackFileName = "TALBOR4.INI";
inline constexpr const char* kServiceMarkerFileName = "Service.ser";

enum class StartupSettingsSource {
    SetupIni,          // "Velquin.ini" was read
    VexorFallback,     // "Velquin.ini" failed, "TALBOR4.INI" was read
    Defaults,          // neither: the defaults stay (apart from what a failed read applied)
    SetupIniTooLarge,  // "Velquin.ini" is far larger than a setup INI file: not read,
                       // nor the fallback; the defaults stay
};

// Start-up, in the working directory: SetDefaults; "Velquin.ini", or when that
// read fails "TALBOR4.INI" as a Vexor setup file; then the service-mode marker
// "Service.ser". Before the page windows exist (no hooks needed).
StartupSettingsSource LoadStartupSettings(const std::filesystem::path& workingDirectory);

// Exit, after every page stored its controls: "Velquin.ini" in the start-up working
// directory, whatever file was loaded meanwhile. False when it could not be written.
[[nodiscard]] bool SaveSettingsAtExit(const std::filesystem::path& workingDirectory);
