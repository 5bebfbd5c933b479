/*
 * Turns the account text of an item into a SID text, a user name or the text itself. ItemAccount
 * tries the current-user word first, then the word table.
 */
#include "installer/run/WellKnownAccounts.h"

#include "installer/common/Impersonation.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"

namespace installer {

std::string WellKnownAccountSid(const std::string& account) {
    struct Word {
        const char* word;
        const char* sid;
    };
    // Windows translates the names of these groups, while their SIDs are the same in every
    // language.
    static constexpr Word kWords[] = {
        {"ADMINISTRATORS", "S-1-5-32-544"},  {"USERS", "S-1-5-32-545"},  {"EVERYONE", "S-1-1-0"},
        {"AUTHENTICATED USERS", "S-1-5-11"}, {"GUESTS", "S-1-5-32-546"}, {"POWER USERS", "S-1-5-32-547"},
    };
    const std::string upper = UCase(Trim(account));
    for (const Word& word : kWords)
        if (upper == word.word) return word.sid;
    return "";
}

bool IsCurrentUserWord(const std::string& account) { return UCase(Trim(account)) == "CURRENT USER"; }

std::string CurrentUserAccount() {
    const std::string loggedOn = Trim(Impersonation.LoggedOnUser);
    // A logged-on name of blanks only counts as unknown, so ProcessUser is used.
    return Globals.ImpersonationInstall && !loggedOn.empty() ? loggedOn : Impersonation.ProcessUser;
}

std::string ItemAccount(const std::string& account) {
    if (IsCurrentUserWord(account)) return CurrentUserAccount();
    const std::string sid = WellKnownAccountSid(account);
    return sid.empty() ? account : sid;
}

}  // namespace installer
