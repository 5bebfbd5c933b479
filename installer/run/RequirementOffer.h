#pragma once
// The requirement offer: what the missing-requirement form offers for one failed
// custom prerequisite (Install.Requirement*), filled from the prerequisite's action
// settings, and the ending when a required component cannot be supplied.
//
// "QORM SETUP" in IUFILE, WEBPAGE or WEBPAGE64 stands for the default download
// server: its link list "reqlinks2.dat" and its page "req" + the download name in
// lower case + ".html" (or "-64.html").

#include <cstdint>
#include <string>

#include "installer/settings/SetupSettings.h"

namespace installer {

// The default download server's address, ending in "/" (a setting; the engine's own
// server unless changed).
extern std::string DefaultDownloadServer;

std::string DefaultLinkList();
// The default page of a download name; suffix ".html" or "-64.html".
std::string DefaultRequirementPage(const std::string& downloadName, const char* suffix = ".html");

// Fills the offer from prerequisite number (1-based); nothing for ACTIONTOTAKE 0. On
// Windows 5.x a prerequisite with SPECIALFLAG 1 gains the dependency "Windows
// Installer 3.0" (a record added and evaluated when none exists). Ends the installer
// (EndForMissingComponent) when neither a download nor a web page nor a run can be
// offered.
void PrepareRequirementOffer(std::int16_t number);

// The missing-component ending for prerequisite number: the notice "Error: To install
// this program, your computer must have:" and its name (silent: the error file), the
// one-line log, exit code 17.
[[noreturn]] void EndForMissingComponent(std::int16_t number);

// The prerequisite record of a 1-based number.
CustomPrerequisite& Prerequisite(std::int16_t number);

}  // namespace installer
