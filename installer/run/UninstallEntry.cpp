/*
 * Writes the registry key that lists the program for removal, and before an install looks for the
 * same key to stop a second one. Both sides build the key's path with EntryKey, so they agree on
 * the name. The write uses the install root and the uninstaller and data file paths in RunState,
 * which must be set by then.
 */
#include "installer/run/UninstallEntry.h"

#include <algorithm>
#include <cstdint>

#include "installer/common/BackgroundAudio.h"
#include "installer/common/ClearedEntries.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/RunJournal.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

// The two parts are joined with no separator: a blank between name and version has to come from
// the settings themselves.
std::string EntryName() { return Setup.NAME + Setup.VERSION; }
std::string EntryKey() { return std::string(kUninstallKey) + "\\" + EntryName(); }

// The root must be the one WriteUninstallEntry creates the key under, or the undo would miss it. A
// root other than HKEY_LOCAL_MACHINE is written as HKEY_CURRENT_USER.
std::string UndoLine() {
    const char* root = RegistryStatus.InstallRootKey == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
    return std::string("DELETEKEY:") + root + "\\" + EntryKey();
}

bool WebAddress(const std::string& value) {
    const std::string upper = UCase(value);
    return StartsWith(upper, "HTTP") || StartsWith(upper, "WWW");
}

void SetText(const char* name, const std::string& text) {
    SetRegistryValue(RegistryStatus.InstallRootKey, EntryKey(), name, text, 0, REG_SZ);
}

}  // namespace

void WriteUninstallEntry() {
    if (Setup.UNINSTALLSUPPORT != 1) return;
    // Its removal is on record before the key exists: a run cut short among the values
    // leaves no entry that its rollback does not take, and a value that failed no entry
    // that its removal leaves.
    Setup.UninstallRegistryLines.push_back(UndoLine());
    // The count is kept beside the list and has to be set again after each addition.
    Setup.UninstallRegistryCount = static_cast<std::int16_t>(Setup.UninstallRegistryLines.size());
    KeepRunJournal();
    RegistryStatus.Set = -1;
    CreateRegistryKey(EntryKey(), RegistryStatus.InstallRootKey);
    // Only an install that is a patch by its own type and also runs as one gets the "Update" name
    // after the old version's name.
    const bool patch = RunState.EffectiveType == "Patch" && Setup.InstallType == "Patch";
    SetText("DisplayName", patch ? RunState.OldVersionName + " - Update: " + EntryName() : EntryName());
    SetText("UninstallString", "\"" + RunState.UninstallerPath + "\" " + RunState.UninstallDataFile);
    if (!Setup.ARPICON.empty()) SetText("DisplayIcon", Setup.ARPICON);
    if (!Setup.PUBLISHER.empty()) SetText("Publisher", Setup.PUBLISHER);
    if (!Setup.PUBLISHERURL.empty() && WebAddress(Setup.PUBLISHERURL)) SetText("URLInfoAbout", Setup.PUBLISHERURL);
    // The publisher's address stands in for a missing support address. It is stored in Setup, so
    // later readers see it too.
    if (Setup.SUPPORTURL.empty() && !Setup.PUBLISHERURL.empty()) Setup.SUPPORTURL = Setup.PUBLISHERURL;
    // An empty address fails the prefix test, so no check for empty is needed.
    if (WebAddress(Setup.SUPPORTURL)) SetText("HelpLink", Setup.SUPPORTURL);
    SetRegistryValue(RegistryStatus.InstallRootKey, EntryKey(), "NoModify", "", 1, REG_DWORD);
    SetRegistryValue(RegistryStatus.InstallRootKey, EntryKey(), "NoRepair", "", 1, REG_DWORD);
}

void CheckAlreadyInstalled() {
    const int passes = OsInfo.Is64BitWindows ? 2 : 1;
    const bool clear = Holds(UCase(Globals.CommandSwitches), "/CLEAR");
    bool found = false;
    // 64-bit Windows keeps two registry views, and the 32-bit one is looked at first. The second
    // is skipped once an entry is found.
    for (int pass = 1; pass <= passes && !found; ++pass) {
        if (pass == 1)
            SetRegistryAccess32();
        else
            SetRegistryAccess64();
        // The clearing comes before the look, so an entry it removed no longer stops the install.
        if (clear) {
            ClearKeepingEntry(HKEY_CURRENT_USER, kUninstallKey, EntryName());
            ClearKeepingEntry(HKEY_LOCAL_MACHINE, kUninstallKey, EntryName());
        }
        // The machine-wide key counts only in install mode 1; the current user's key counts in
        // every mode.
        found = RegKeyExists(HKEY_CURRENT_USER, EntryKey()) ||
                (Globals.InstallMode == 1 && RegKeyExists(HKEY_LOCAL_MACHINE, EntryKey()));
    }
    // The loop leaves its last view selected, so the install's own view is put back before
    // anything else uses the registry.
    SelectRegistryAccess(Setup.INSTALLAS64BIT);
    if (!found) return;
    StopAudioIfPlaying();
    Install.TheCaptionLine =
        "This program appears to already have been installed on your computer.  You must first uninstall the program "
        "before you can re-install it.";
    ShowNoticeOrSilentError(Install.TheCaptionLine, "This appears to already have been installed on your computer.");
    Globals.ExitCode = EXIT_ALREADY_INSTALLED;
    ExitInstaller();
}

}  // namespace installer
