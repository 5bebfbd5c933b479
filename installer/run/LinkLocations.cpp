/*
 * Finds out whether the link records point to all users' or the current user's places, and
 * rewrites them when the other kind is chosen. CheckLinkLocations only reads Setup.Links and
 * leaves its verdict in Install.LinkLocation. ApplyLinkLocationChoice changes the records in
 * place, so it has to run before the links are made from them.
 */
#include "installer/run/LinkLocations.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/VbText.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/SetupSettings.h"
#include "win32/Shell.h"

namespace installer {

namespace {

constexpr std::array<const char*, 4> kAllUsersKeywords = {"DESKTOPALL", "PROGRAMSALL", "STARTMENUALL", "STARTUPALL"};
constexpr std::array<const char*, 4> kUserKeywords = {"DESKTOPUSER", "PROGRAMSUSER", "STARTMENUUSER", "STARTUPUSER"};

bool HoldsAny(const std::string& text, const std::array<const char*, 4>& words) {
    for (const char* word : words)
        if (Holds(text, word)) return true;
    return false;
}

// Pairs 5 to 12 of the location choice: all users' folder, the current user's.
constexpr std::array<std::pair<int, int>, 8> kFolderTwins = {{
    {CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOP},
    {CSIDL_COMMON_STARTMENU, CSIDL_STARTMENU},
    {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS},
    {CSIDL_COMMON_STARTUP, CSIDL_STARTUP},
    {CSIDL_COMMON_FAVORITES, CSIDL_FAVORITES},
    {CSIDL_COMMON_DOCUMENTS, CSIDL_PERSONAL},
    {CSIDL_COMMON_TEMPLATES, CSIDL_TEMPLATES},
    {CSIDL_COMMON_APPDATA, CSIDL_APPDATA},
}};

// Replaces the part found and drops whatever stood before it; a location without it stays
// untouched. "DesktopALL\Tools" with DESKTOPALL and DESKTOPUSER leaves the rest "\Tools" and
// becomes "DESKTOPUSER\Tools". A rest of one character, such as a lone backslash, is dropped.
void ReplaceLocationPart(std::string& location, const std::string& search, const std::string& replacement) {
    const std::size_t cut = search.size();
    // Sought without its trailing backslash, so that a location ending right at the folder name
    // matches too; cut still counts the full length.
    const std::string sought = WithoutTrailingBackslash(UCase(search));
    const std::string trimmed = Trim(location);
    const std::size_t at = UCase(trimmed).find(sought);
    if (at == std::string::npos) return;
    const std::string rest = at + cut < trimmed.size() ? trimmed.substr(at + cut) : std::string();
    location = WithoutTrailingBackslash(replacement) + (rest.size() > 1 ? rest : std::string());
}

}  // namespace

void CheckLinkLocations() {
    Install.LinkLocation.clear();
    bool all = false, user = false;
    for (const LinkItem& link : Setup.Links) {
        const std::string location = UCase(Trim(link.Location));
        all = all || HoldsAny(location, kAllUsersKeywords);
        user = user || HoldsAny(location, kUserKeywords);
    }
    if (all && user && Setup.SHOWLINKCHANGEOPTION)
        EndWithNotice(
            "ERROR: You currently have specified both ALL and USER link locations. This is not recommended - you "
            "should pick one or the other. Normally Setup will allow a mixture (though not recommended) but because "
            "you have specified the SHOWLINKCHANGEOPTION:1 setting, you cannot continue. Setup will now end.",
            2);
    if (all) Install.LinkLocation = "ALL";
    // Set after "ALL", so a permitted mixture of both counts as "USER".
    if (user) Install.LinkLocation = "USER";
    if (Install.LinkLocation.empty() && Setup.SHOWLINKCHANGEOPTION)
        EndWithNotice(
            "ERROR: You specified to use the SHOWLINKCHANGEOPTION:1, but in order for this to work, you must have at "
            "least 1 link location that uses one of the built-in keywords (DesktopALL, DesktopUser, ProgramsALL, "
            "etc.) Setup will now end.",
            2);
}

void ApplyLinkLocationChoice(int mode) {
    std::vector<std::pair<std::string, std::string>> pairs = {{"DESKTOPALL", "DESKTOPUSER"},
                                                              {"STARTMENUALL", "STARTMENUUSER"},
                                                              {"PROGRAMSALL", "PROGRAMSUSER"},
                                                              {"STARTUPALL", "STARTUPUSER"}};
    // Locations may also be written as real folders, so this computer's folders join the keywords
    // as further pairs.
    for (const auto& [common, own] : kFolderTwins) {
        const std::string commonFolder = GetSpecialFolder(common, 0), ownFolder = GetSpecialFolder(own, 0);
        // An empty search text would be found at the start of every location and put the
        // replacement in front of it.
        if (commonFolder.empty() || ownFolder.empty()) continue;
        pairs.emplace_back(commonFolder, ownFolder);
    }
    for (LinkItem& link : Setup.Links)
        for (const auto& [all, user] : pairs) {
            // Each pair works on what the pairs before it left, so the order of the list counts
            // when one folder lies inside another.
            if (mode == 1) ReplaceLocationPart(link.Location, all, user);
            if (mode == 2) ReplaceLocationPart(link.Location, user, all);
        }
}

}  // namespace installer
