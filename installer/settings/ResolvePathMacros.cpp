/*
 * Replaces the path macros in the stored definition lines with real folders, registry values,
 * environment values and the current user. The lines are walked in order, tracking whether they
 * lie in PREREQUISITES or MISCELLANEOUS, and each is rewritten in place. On the way
 * UsesProtectedFolders records whether a line outside those sections needs a system folder or one
 * a standard user cannot write to. A malformed macro raises MacroFault, which stops the walk and
 * ends in a folder error.
 */
#include "installer/settings/ResolvePathMacros.h"

#include <array>
#include <functional>
#include <vector>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/UserEnvironment.h"
#include "installer/common/VbText.h"
#include "installer/settings/FolderErrors.h"
#include "installer/settings/MacroLine.h"
#include "installer/settings/SetupSettings.h"
#include "installer/settings/SpecialFolderMacro.h"
#include "win32/SystemInfo.h"

namespace installer {

// The result of the latest ResolvePathMacros run: cleared at its start and only ever raised during
// it.
bool UsesProtectedFolders = false;

namespace {

// A macro whose end is missing, or whose code is no number.
struct MacroFault {
    // Shown as the error code in the final message.
    long number;
};
constexpr long kInvalidArgument = 5;
constexpr long kTypeMismatch = 13;

struct LineContext {
    bool inSection = false;  // inside PREREQUISITES or MISCELLANEOUS
    bool linkLine = false;   // holds "<LOCATION>"
};

bool IsBlank(const std::string& text) { return Trim(text).empty(); }

// True when the definition allows installing without administrator rights and the installer is
// running without them.
bool StandardUserInstall() { return Setup.ALLOWNONADMIN == 1 && !StartChecks.RunningAsAdmin; }

// The position of end after a macro's start in the line's own text.
std::size_t EndOf(const MacroLine& line, const MacroLine::Match& match, std::string_view end) {
    const std::size_t at = line.OwnText(match).find(end, match.at);
    // Throwing also keeps the replace loop from finding the same unclosed macro again and again.
    if (at == std::string::npos) throw MacroFault{kInvalidArgument};
    return at;
}

// ---- Environment ------------------------------------------------------------------------

std::string OwnEnvironmentValue(const std::string& name) {
    // With no buffer, Windows returns the size needed including the closing null, or 0 when the
    // variable does not exist.
    const DWORD size = GetEnvironmentVariable(name.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::vector<char> value(size, '\0');
    const DWORD length = GetEnvironmentVariable(name.c_str(), value.data(), size);
    // On success the length leaves out the null and so is below size. A length of size or more
    // means the variable grew between the two calls, and the result is then empty.
    return length == 0 || length >= size ? std::string() : std::string(value.data(), length);
}

// In an impersonation install the logged-on user's value, else the installer's own.
std::string EnvironmentValue(const std::string& name) {
    if (!Globals.ImpersonationInstall) return OwnEnvironmentValue(name);
    const std::string value = GetUserEnvVar(name);
    // The not-found marker becomes an empty string, so callers treat both sources alike.
    return value == kUserEnvVarNotFound ? std::string() : value;
}

std::string EnvironmentMacroValue(const std::string& name) {
    std::string value = EnvironmentValue(name);
    // Windows before Vista has no PUBLIC; the all-users profile is its place.
    if (IsBlank(value) && UCase(name) == "PUBLIC" && OsInfo.OsMajorVersion < 6)
        value = EnvironmentValue("ALLUSERSPROFILE");
    return IsBlank(value) ? kFolderNotFound : value;
}

// ---- Registry ---------------------------------------------------------------------------

struct RegistryPath {
    HKEY root = HKEY_LOCAL_MACHINE;
    std::string key;
    std::string valueName;  // empty: the key's default value
};

// Splits a path into root, key and value name. "HKEY_CURRENT_USER\Software\App\Dir" gives that
// root, the key "Software\App" and the value name "Dir". Without a root name HKEY_LOCAL_MACHINE is
// used; without a backslash the whole rest is the key.
RegistryPath SplitRegistryPath(std::string path) {
    static const std::array<std::pair<std::string_view, HKEY>, 4> roots = {{
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKEY_USERS", HKEY_USERS},
    }};
    RegistryPath result;
    for (const auto& [name, root] : roots) {
        const auto at = UCase(path).find(name);
        if (at == std::string::npos) continue;
        result.root = root;
        // The 1 skips the backslash after the root name. The minimum keeps substr from throwing
        // when nothing follows the root.
        path = Trim(path.substr(std::min(path.size(), at + name.size() + 1)));
    }
    const auto lastBackslash = path.rfind('\\');
    result.key = lastBackslash == std::string::npos ? path : path.substr(0, lastBackslash);
    if (lastBackslash != std::string::npos) result.valueName = path.substr(lastBackslash + 1);
    return result;
}

// A reference to an environment variable between two percent signs is expanded here,
// once; what the value brings in is not looked at again.
std::string ExpandFirstReference(const std::string& value) {
    const auto first = value.find('%');
    // Stays at npos when there is no first percent sign, so the single test below covers none and
    // one alike.
    const auto second = first == std::string::npos ? first : value.find('%', first + 1);
    if (second == std::string::npos) return value;
    // With SystemDrive set to "C:", "%SystemDrive%\Data" becomes "C:\Data".
    return value.substr(0, first) + EnvironmentMacroValue(value.substr(first + 1, second - first - 1)) +
           value.substr(second + 1);
}

std::string RegistryMacroValue(const std::string& path) {
    const RegistryPath where = SplitRegistryPath(path);
    // The outcome is left in the shared RegistryValue, which has to be read before another
    // registry read replaces it.
    ReadRegistryValueImpersonated(where.root, where.key, where.valueName);
    std::string value;
    // A number is written in decimal. A failed read leaves the value empty, which ends as
    // kFolderNotFound.
    if (RegistryValue.Status == 0)
        value = RegistryValue.Type == REG_DWORD ? std::to_string(RegistryValue.Number) : RegistryValue.Text;
    value = ExpandFirstReference(value);
    return IsBlank(value) ? kFolderNotFound : value;
}

// ---- Special folders --------------------------------------------------------------------

int FolderNumber(const std::string& code) {
    const std::string digits = code.substr(2);  // after "&H"
    // Only upper-case hex digits pass, so callers must convert first. The limit of four digits
    // keeps the result at 65535 or below, within what stoi can return; "1A" gives 26.
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        throw MacroFault{kTypeMismatch};
    return std::stoi(digits, nullptr, 16);
}

void NoteUnwritableFolder(const std::string& folder, const LineContext& context) {
    // The write test is skipped inside the two sections and for installs that are not run as a
    // standard user.
    if (context.inSection || !StandardUserInstall()) return;
    if (folder == kFolderNotFound || !CanWriteToFolder(folder)) UsesProtectedFolders = true;
}

// ---- One line ---------------------------------------------------------------------------

void ReplaceEach(MacroLine& line, std::string_view macro,
                 const std::function<std::string(const MacroLine::Match&)>& value) {
    while (const auto match = line.Find(macro)) line.Replace(*match, macro.size(), value(*match));
}

// A macro with an end marker: "<REGVAL:" path ">", "<%" name "%>", "<&H" code ">".
void ReplaceEachEnclosed(MacroLine& line, std::string_view start, std::string_view end,
                         const std::function<std::string(const std::string& inner)>& value) {
    while (const auto match = line.Find(start)) {
        const std::size_t endAt = EndOf(line, *match, end);
        const std::size_t innerAt = match->at + start.size();
        // For "<%TEMP%>" at position 0, innerAt is 2 and endAt is 6, so inner is "TEMP" and the 8
        // characters of the whole macro are replaced.
        const std::string inner = line.OwnText(*match).substr(innerAt, endAt - innerAt);
        line.Replace(*match, endAt + end.size() - match->at, value(inner));
    }
}

void ResolveLine(MacroLine& line, const LineContext& context) {
    const auto systemFolder = [&](const std::string& folder) {
        return [&folder, &context](const MacroLine::Match&) {
            // Runs only when the macro is really found, so a line without it does not raise the
            // flag.
            if (!context.inSection) UsesProtectedFolders = true;
            return folder;
        };
    };
    ReplaceEach(line, "<WINDOWSFOLDER>", systemFolder(Folders.WindowsFolder));
    ReplaceEach(line, "<SYSTEMFOLDER>", systemFolder(Folders.SystemFolder));
    ReplaceEach(line, "<CURRENTUSER>", [](const MacroLine::Match&) { return StartChecks.CurrentUserAccount; });
    ReplaceEach(line, "<ROOTDRIVE>", [&line](const MacroLine::Match& match) {
        const std::string drive = Folders.WindowsFolder.substr(0, 1) + ":";
        // The 11 is the length of "<ROOTDRIVE>". At the end of a line the backslash is added,
        // because "C:" alone means the current folder of that drive, not its root.
        return line.EndsAfter(match, 11) ? drive + "\\" : drive;
    });
    ReplaceEachEnclosed(line, "<REGVAL:", ">", RegistryMacroValue);
    ReplaceEachEnclosed(line, "<%", "%>", EnvironmentMacroValue);
    // Must come before "<&H": that shorter start also matches "<&H%NAME%>", and the name would
    // then fail as a folder code.
    ReplaceEachEnclosed(line, "<&H%", "%>", EnvironmentMacroValue);
    ReplaceEachEnclosed(line, "<&H", ">", [&context](const std::string& digits) {
        // FolderNumber skips two characters, so the "&H" taken off with the macro start is put
        // back.
        int number = FolderNumber("&H" + UCase(digits));
        // On a "<LOCATION>" line a standard user gets the per-user folder in place of the one
        // asked for.
        if (context.linkLine && StandardUserInstall()) number = PerUserFolder(number);
        const std::string folder = SpecialFolderMacroValue(number);
        NoteUnwritableFolder(folder, context);
        return folder;
    });
}

}  // namespace

void ResolvePathMacros() {
    UsesProtectedFolders = false;
    bool inPrerequisites = false;
    bool inMiscellaneous = false;
    try {
        std::string upper;  // the line in upper case; one buffer for all lines
        // Lines are numbered from 1, so element 0 is not visited.
        for (int number = 1; number <= Setup.SettingsLineCount; ++number) {
            std::string& text = Setup.SettingsLines[number];
            // Every macro and section marker begins with '<': a line without one stays as
            // it is and changes no section.
            if (text.find('<') == std::string::npos) continue;
            AssignUCase(upper, text);
            // The flags change before the line is resolved: a line with an opening marker already
            // counts as inside, one with a closing marker as outside.
            if (Holds(upper, "<PREREQUISITES>")) inPrerequisites = true;
            if (Holds(upper, "</PREREQUISITES>")) inPrerequisites = false;
            if (Holds(upper, "<MISCELLANEOUS>")) inMiscellaneous = true;
            if (Holds(upper, "</MISCELLANEOUS>")) inMiscellaneous = false;
            MacroLine line(text);
            ResolveLine(line, {inPrerequisites || inMiscellaneous, Holds(upper, "<LOCATION>")});
            text = line.Text();
        }
    } catch (const MacroFault& fault) {
        // Lines before the faulty one have already been rewritten at this point; the faulty line
        // keeps its old text.
        EndWithFolderError(
            "Setup Error: An error occurred while working with the folders on your computer.  If you "
            "are using Win95/98, please try this program again on a newer version of Windows.  If you "
            "are using Win2000, XP, or greater, make sure you have Administrator rights. Error Code: " +
                std::to_string(fault.number),
            "An error occurred while working with the folders on your computer (correctfolders error).", 4);
    }
}

}  // namespace installer
