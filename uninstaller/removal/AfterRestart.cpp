/*
 * Keeps the uninstaller's own list of work for after the restart and works such a list through
 * when the program is started again. AddToOwnAfterRestartList creates the list and, with its first
 * line, the RunOnce value; that value's command leads to RunAfterRestartPass, which handles the
 * lines in order and then deletes the list.
 */
#include "uninstaller/removal/AfterRestart.h"

#include <optional>

#include "forms/DoEvents.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/PendingMoves.h"
#include "installer/common/ServerRegistration.h"
#include "installer/common/VbText.h"
#include "installer/run/ProgramRuns.h"
#include "installer/settings/SettingsText.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/removal/UninstallRegistry.h"
#include "uninstaller/state/OwnProgram.h"
#include "uninstaller/state/UninstallerFolders.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

namespace {

constexpr const char* kRunOnceKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCE";

// Cuts text at marker when it holds it; true when it did.
bool CutAt(std::string& text, const char* marker) {
    // The search runs on upper-case text, so the marker must be given in upper case. Everything
    // from the marker on is dropped: "C:\a.dll<64BIT>" becomes "C:\a.dll".
    const std::size_t at = installer::UCase(text).find(marker);
    if (at == std::string::npos) return false;
    text.erase(at);
    return true;
}

void ProcessListLine(std::string line) {
    if (installer::Trim(line).empty()) return;
    if (line.rfind("DELETE:", 0) == 0) {
        // The prefix has 7 characters, so "DELETE:C:\App" leaves "C:\App". RemoveDirectory takes
        // only an empty folder; one that still holds files stays.
        RemoveDirectory(line.substr(7).c_str());
        return;
    }
    bool registering = true;
    if (CutAt(line, "<YESREG>")) registering = true;
    if (CutAt(line, "<NOREG>")) registering = false;
    const bool is64 = CutAt(line, "<64BIT>");
    if (!registering) return;
    if (!is64) {
        installer::RegisterServer(line);
        return;
    }
    // The real system folder's regsvr32 and the file the line names, not their WOW64
    // namesakes.
    const bool switched = !installer::RedirectionOff && installer::DisableFsRedirection() != 0;
    installer::RegSvr32Register(State.SystemFolder, line);
    if (switched) installer::RevertFsRedirection();
}

}  // namespace

std::string OwnAfterRestartList() { return OwnProgramFolder() + "\\Qormregisf-" + OwnProgramName() + ".dat"; }

void AddToOwnAfterRestartList(const std::string& line) {
    const std::string list = OwnAfterRestartList();
    const std::optional<std::string> text = installer::ReadWholeFile(list);
    installer::WriteWholeFile(list, text.value_or("") + line + "\r\n");
    // The optional is empty only when the list could not be read, as before its first line. An
    // existing but empty list still counts as present and sets no RunOnce value.
    if (text) return;
    SetAfterRestartRunOnce();
    // The pass needs the program after the restart: the deletion the removal wrote
    // ahead at its start is taken back.
    installer::CancelPendingMove(OwnProgramPath());
}

void SetAfterRestartRunOnce() {
    const std::string command =
        "\"" + OwnProgramFolder() + "\\" + OwnProgramName() + ".exe\" /PROCUN /PROCREG:" + OwnProgramFolder();
    // The RunOnce key may be absent in the user's hive, and the value needs it to exist.
    if (!RegistryKeyExists(HKEY_CURRENT_USER, kRunOnceKey)) CreateRegistryKey(HKEY_CURRENT_USER, kRunOnceKey);
    WriteRegistryValueAt(HKEY_CURRENT_USER, kRunOnceKey, "QormRegMod", command, 0, REG_SZ);
}

void RunAfterRestartPass(const std::string& folder, bool ownList) {
    const std::string list =
        folder + "\\" + (ownList ? "Qormregisf-" + OwnProgramName() + ".dat" : std::string("Qormregisf.dat"));
    DetectUninstallerFolders();
    if (installer::Trim(folder).empty()) return;
    const std::optional<std::string> text = installer::ReadWholeFile(list);
    if (!text) return;
    for (const std::string& line : installer::SplitLines(*text)) ProcessListLine(line);
    forms::DoEvents();
    SetFileAttributes(list.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A list that cannot be deleted ends the pass here, before the program's own deletion is
    // scheduled.
    if (!DeleteFile(list.c_str())) return;
    if (win32::EqualsNoCase(OwnProgramFolder(), State.TempFolder)) ScheduleDeleteAtRestart(OwnProgramPath());
    if (installer::UCase(OwnProgramName()) == "QORMEXTRAPROC")
        ScheduleDeleteAtRestart(folder + "\\" + OwnProgramName() + ".exe");
}

}  // namespace uninstaller
