#pragma once
// How the missing-requirement form supplies a component, without its window: the
// offer it settles on, the elevation rule, the download helper's start with its
// arguments (on the command line, or in the hand-over file for an elevated helper)
// and the runs of the component's own installer programs.
//
// Offers (Install.RequirementDownload): 1 download when possible, else the web page;
// 2 the web page; 3 download through the helper; 4 run the installer programs.

#include <cstdint>
#include <string>
#include <vector>

#include "installer/common/CommandLineParts.h"
#include "win32/Types.h"

namespace installer {

// The offer the form makes of offer: 3 becomes 2 without the helper or offline; 1
// becomes 3 with the helper while online through a LAN, else 2.
std::int16_t SettledOffer(std::int16_t offer, bool helperPresent, bool online, const std::string& connection);

// A standard user, or an administrator whose rights UAC restricts (UacSessionClass 0,
// 3 or 6): programs that install a component must be started elevated.
bool RequirementNeedsElevation();

// The start of the download helper for the offer: elevated, the arguments go into the
// hand-over file (HandOver) and the helper gets "/DEV" alone; else on its command line.
// Several download names ("a /DL:b") make " /RMODE /DL:" of the first " /DL:".
struct DownloadHelperStart {
    std::string Program;    // DownloadHelperPath()
    std::string Arguments;  // "/URL:<link list> /DL:<name>" or "/DEV"
    std::string HandOver;   // empty when not elevated
    bool Elevated = false;
};
DownloadHelperStart DownloadHelperCall();

// The hand-over file "qormiuinterproc.dat" in the run's helper folder, one line: text
// without blanks at its ends. False on any error.
std::string HandOverFilePath();
bool WriteHandOverFile(const std::string& text);

// Starts the helper as DownloadHelperCall says (its arguments on the command line
// followed by " /DEV" when the hand-over file cannot be written) and waits for it;
// false when it did not start.
bool RunDownloadHelper(HWND owner);

// The run list's pieces: split at "<RUN>", blanks at both ends removed.
std::vector<std::string> RunListPieces(const std::string& runList);

// Resolves piece against the installation source folder: piece becomes the resolved
// command; its program's folder is current.
CommandParts ResolveRequirementPiece(std::string& piece);
// Runs the program with its arguments in its own folder and waits; the source folder
// is current again afterwards. True when it started.
bool RunRequirementPiece(HWND owner, const CommandParts& parts, bool elevate);

}  // namespace installer
