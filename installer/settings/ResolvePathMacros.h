#pragma once
// The path macros of the setup definition, replaced in its lines when the classic
// install form loads: the Windows and system folders, the current user, the root drive,
// registry values, environment values and special folders. The program-folder macros
// wait for the chosen folder (ApplyProgramPath).

namespace installer {

// Set by ResolvePathMacros when the definition needs a folder that a standard user
// cannot write; a non-administrator install is then refused.
extern bool UsesProtectedFolders;

// Rewrites Setup.SettingsLines in place. Any fault (a macro without its end) ends the
// installer with exit code 4; the lines done before it stay changed.
void ResolvePathMacros();

}  // namespace installer
