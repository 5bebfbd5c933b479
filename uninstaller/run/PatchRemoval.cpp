/*
 * Checks and updates the link between a patch and the definition file of the program it patched.
 * CanRemovePatch compares the first command in that file's RUNPROGRAMS section with this patch's
 * definition file; if another patch stands there, NameBlockingPatch reads that patch's definition
 * and leaves the reason in blockingName. RemovePatchFromProgram takes this patch's line out, so
 * that the next one can become the first.
 */
#include "uninstaller/run/PatchRemoval.h"

#include <optional>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/PatchedUninstallFile.h"
#include "installer/settings/SettingsText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

using installer::Holds;
using installer::Trim;
using installer::UCase;

namespace {

// Cleared at the start of each CanRemovePatch. BlockingPatchName returns a reference to it, so a
// later check changes the text a caller still holds.
std::string blockingName;

const std::string kUninstallKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\";

// Nullopt keeps an unreadable file apart from an empty one: the two public functions stop on it,
// while NameBlockingPatch goes on as if there were no lines.
std::optional<std::vector<std::string>> FileLines(const std::string& path) {
    const auto text = installer::ReadWholeFile(path);
    if (!text) return std::nullopt;
    return installer::SplitLines(*text);
}

// The first non-blank line of the RUNPROGRAMS section; none without one.
std::optional<std::string> FirstRunProgramLine(const std::vector<std::string>& lines) {
    bool inSection = false;
    for (const std::string& line : lines) {
        const std::string upper = UCase(Trim(line));
        if (!inSection) {
            // The rest of the line with the opening tag is not looked at; commands count from the
            // next line on.
            inSection = Holds(upper, "<RUNPROGRAMS>");
            continue;
        }
        if (Holds(upper, "</RUNPROGRAMS>")) return std::nullopt;
        // Returned in its own case and untrimmed, because NameBlockingPatch cuts a file path out
        // of it.
        if (!upper.empty()) return line;
    }
    return std::nullopt;
}

// The value of key on the last line holding it.
std::string LastValue(const std::vector<std::string>& lines, const std::string& key) {
    // The key must be given in upper case, as it is looked for in the upper-cased line. Example:
    // "Version: 1.2" with the key "VERSION:" gives "1.2". Without a match the value is empty.
    std::string value;
    for (const std::string& line : lines) {
        const std::string trimmed = Trim(line);
        const std::size_t at = UCase(trimmed).find(key);
        if (at != std::string::npos) value = Trim(trimmed.substr(at + key.size()));
    }
    return value;
}

// This patch's own uninstall entry, when its UninstallString names this definition file.
void DeleteOwnUninstallEntry() {
    const std::string key = kUninstallKey + Definition.NAME + Definition.VERSION;
    const std::string file = UCase(Question.UninstallSettingsFile);
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        if (!installer::RegValueExists(root, key, "UninstallString")) continue;
        const std::string command = UCase(installer::RegistryValue.Text);
        const std::size_t exe = command.find(".EXE");
        // Everything after the first ".EXE" must be this definition file. Example: "C:\W\UN.EXE
        // C:\APP\QORMUN1.DAT" leaves "C:\APP\QORMUN1.DAT". An entry naming another file stays, and
        // the next root is tried.
        if (exe == std::string::npos || Trim(command.substr(exe + 4)) != file) continue;
        installer::DeleteRegistryValue(root, key, "UninstallString");
        installer::DeleteRegistryValue(root, key, "DisplayName");
        const std::size_t slash = key.rfind('\\');
        installer::DeleteRegistryKey(root, key.substr(0, slash), key.substr(slash + 1));
        return;
    }
}

// A later patch's uninstall command heads the list: its definition names the patch to
// remove first, or says that this one cannot be removed on its own.
void NameBlockingPatch(const std::string& line) {
    const std::string upper = UCase(line);
    const std::size_t exe = upper.find(".EXE");
    if (exe == std::string::npos) {
        blockingName.clear();
        return;
    }
    const std::size_t automatic = upper.find("/AUTO", exe);
    // Without "/AUTO" the end of the file path is unknown; the name stays empty, as for an unknown
    // patch.
    if (automatic == std::string::npos) return;
    // Example: "un.exe C:\A\Qormun2.dat /AUTO" gives "C:\A\Qormun2.dat", the text between ".exe"
    // and the switch.
    const auto lines = FileLines(Trim(line.substr(exe + 4, automatic - exe - 4)));
    const std::vector<std::string> none;
    const std::vector<std::string>& other = lines ? *lines : none;
    const std::string name = LastValue(other, "NAME:");
    const bool manual = UCase(LastValue(other, "MANUALUNINSTALLSUPPORT:")) == "YES";
    if (!name.empty() && manual)
        blockingName = name + " " + LastValue(other, "VERSION:");
    else if (manual)
        blockingName.clear();
    else {
        blockingName = "*";
        DeleteOwnUninstallEntry();
    }
}

}  // namespace

bool IsUninstallDefinitionName(const std::string& path) {
    const std::string name = UCase(path.substr(path.rfind('\\') + 1));
    // Ten is the length of "QORMUN.DAT", the shortest name accepted.
    return name.size() >= 10 && name.rfind("QORMUN", 0) == 0 && name.ends_with(".DAT");
}

const std::string& BlockingPatchName() { return blockingName; }

bool CanRemovePatch(const std::string& patchedDefinitionFile) {
    blockingName.clear();
    if (!IsUninstallDefinitionName(patchedDefinitionFile)) return true;
    const auto lines = FileLines(patchedDefinitionFile);
    if (!lines) return false;
    const auto first = FirstRunProgramLine(*lines);
    // A missing section, or one without commands, refuses the removal with an empty blocking name.
    if (!first) return false;
    const std::string upper = UCase(*first);
    if (Holds(upper, UCase(Question.UninstallSettingsFile))) return true;
    const std::size_t qormun = upper.find("QORMUN");
    if (qormun != std::string::npos && Holds(upper, ".DAT") && upper.find('.', qormun) != std::string::npos)
        NameBlockingPatch(*first);
    return false;
}

void RemovePatchFromProgram(const std::string& patchedDefinitionFile) {
    if (!IsUninstallDefinitionName(patchedDefinitionFile)) return;
    const auto lines = FileLines(patchedDefinitionFile);
    if (!lines) return;
    const std::string text = installer::WithoutPatchRunLines(*lines, Question.UninstallSettingsFile);
    // A file that cannot be rewritten keeps its line: the uninstall goes on regardless.
    (void)installer::RewriteUninstallFile(patchedDefinitionFile, text, Question.ActualCurDir + "\\untemp.dat");
}

}  // namespace uninstaller
