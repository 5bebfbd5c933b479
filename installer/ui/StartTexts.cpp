/*
 * Works out the start form's fade colours, font size, title and help text from the values passed
 * in. FadeStep keeps its progress in the caller's colour, so the same object has to be passed on
 * every tick; the other functions change nothing of the caller's.
 */
#include "installer/ui/StartTexts.h"

#include "installer/common/EngineInfo.h"
#include "installer/common/VbText.h"

namespace installer {

// A zero component is replaced and stepped in the same call, so 0, 0, 0 becomes 216, 218, 217 on
// the first tick. Green stops at 158 on tick 7, red at 96 on tick 9, and blue passes 236 on tick
// 11. A nonzero blue of 214 or less does not rise, so the result then stays false.
bool FadeStep(FadeColour& colour) {
    if (colour.red == 0) colour.red = 231;
    if (colour.green == 0) colour.green = 228;
    if (colour.blue == 0) colour.blue = 215;
    if (colour.red > 110) colour.red -= 15;
    if (colour.green >= 160) colour.green -= 10;
    if (colour.blue > 214 && colour.red < 238) colour.blue += 2;
    return colour.red <= 110 && colour.green < 160 && colour.blue > 236;
}

float WelcomeFontSize(std::size_t length, int languageBase) {
    // The base is tested first: 30 characters give 24 at base 800 but 18 at base 100.
    if (languageBase >= 800 || length <= 23) return 24;
    if (length <= 27) return 20;
    if (length <= 31) return 18;
    return 16;
}

std::optional<std::string> TitleFromDescription(const std::string& description) {
    const std::string trimmed = Trim(description);
    // The length is taken after trimming: 39 characters are kept, 40 become "Setup".
    if (trimmed.empty() || Holds(UCase(trimmed), "QORM SETUP")) return std::nullopt;
    return trimmed.size() > 39 ? std::string("Setup") : trimmed;
}

std::string CommandLineHelpText() {
    static const char* const kLines[] = {
        "This installer was created with Qorm Setup.",
        nullptr,  // the web address
        "",
        "Command-line switches:",
        "",
        "/PASSIVE - Perform passive install (just notice stating installing)",
        "/SILENT or /QUIET - Perform silent install (even if error)",
        "/NORESTART - For passive/silent installs, never auto restart the computer",
        "/NOAUTORUN - For passive/silent installs, do not auto run program at end of install",
        "/D=\"some path\" - For non-patch installs, specifies a different default installation folder",
        "/SHOWLOG - Always keep log file (even on success) and show when installer closes",
        "/CLEAR - Force allow a re-install even if installer thinks program already installed",
        "/ALLUSERS - Change all shortcuts to be for all users on the computer",
        "/CURRENTUSER - Change all shortcuts to be for the current user only",
        "/SRN - Do not create a system restore point",
        "/SRY - Attempt to create a system restore point",
        "/BYPASSCHECKS - Bypass most prerequisite checks",
        "/DIAG - Create and show a diagnostic log",
    };
    std::string text;
    for (const char* line : kLines) {
        // The break goes before an entry, so the text has none at its end and empty entries show
        // as blank lines.
        if (!text.empty() || line != kLines[0]) text += "\r\n";
        text += line ? line : std::string("Please visit ") + QormWebAddress + " for more information.";
    }
    return text;
}

}  // namespace installer
