// A custom prerequisite's file condition: "path", "path>=1.2" ... with the system
// folders of both widths on 64-bit Windows, a retry in the other system folder and
// "folder\*text*rest" wildcards.
#include <optional>

#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/common/cVersion.h"
#include "installer/common/VersionOrder.h"
#include "installer/run/CustomConditionTexts.h"
#include "installer/run/CustomConditions.h"
#include "win32/FileSystem.h"

namespace installer::custom {

namespace {

// Which system folder the condition is about; None means that no system folder was recognised in
// the path, which rules out a second pass.
enum class Kind { None, Bits32, Bits64 };
// The switch to undo after a pass.
enum class PutBack { None, SwitchOffAgain, SwitchOnAgain };

// marker must be given in upper case, as only path is upper-cased for the search; the first
// occurrence alone is replaced.
std::string ReplaceMarker(const std::string& path, const std::string& marker, const std::string& folder) {
    const std::size_t at = UCase(path).find(marker);
    return at == std::string::npos ? path : path.substr(0, at) + folder + path.substr(at + marker.size());
}

std::string ReplaceIgnoringCase(const std::string& text, const std::string& part, const std::string& by) {
    // An empty part would be found at position 0 and put by in front of the text.
    if (part.empty()) return text;
    const std::size_t at = UCase(text).find(UCase(part));
    return at == std::string::npos ? text : text.substr(0, at) + by + text.substr(at + part.size());
}

// "folder\*text*rest": the last listed name of the folder that matches
// "folder\*rest" and contains text (any case).
std::string ResolveWildcard(const std::string& path) {
    const std::size_t first = path.find('*');
    const std::size_t second = first == std::string::npos ? first : path.find('*', first + 1);
    if (second == std::string::npos) return path;
    const std::string lead = path.substr(0, first);
    const std::string text = UCase(path.substr(first + 1, second - first - 1));
    // "C:\App\*core*.dll" gives the lead "C:\App\", the text "CORE" and the pattern
    // "C:\App\*.dll". The text is left out of the pattern and tested on each listed name below.
    const std::string pattern = lead + "*" + path.substr(second + 1);
    std::optional<std::string> chosen;
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return path;
    do {
        const std::string name = data.cFileName;
        // A later match overwrites chosen, so with several matches the order in which the file
        // system lists them decides. Folders never count.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && Holds(UCase(name), text)) chosen = name;
    } while (FindNextFile(find, &data));
    FindClose(find);
    // cFileName holds no folder, so lead puts it back. Without a match, path is returned with its
    // asterisks.
    return chosen ? lead + *chosen : path;
}

struct OperatorTexts {
    const char* failed;
    const char* passed;
};

// Each text starts with the quote that closes the found version and ends with the one that opens
// the wanted version; TestFile puts it between the two.
OperatorTexts TextsOf(Comparison comparison) {
    switch (comparison) {
        case Comparison::AtLeast:
            return {"' but needed to have a version of at least '", "' and needed to have a version of at least '"};
        case Comparison::AtMost:
            return {"' but needed to have a version of less than or equal to '",
                    "' and needed to have a version of less than or equal to '"};
        case Comparison::NotEqual:
            return {"' but needed to NOT have a version of '", "' and needed to NOT have a version of '"};
        default: return {"' but needed to have a version of '", "' and needed to have a version of '"};
    }
}

// path is the file tested and display only its name in the log; they differ when redirection leads
// the system folder's path to the 32-bit folder. The caller must have set the redirection before
// the call.
Outcome TestFile(Evaluation& evaluation, const FileCondition& parsed, const std::string& path,
                 const std::string& display) {
    if (!FileExists(path)) {
        evaluation.Log("Failed file check on '" + display + "'. File could not be found / does not exist.");
        return Outcome::Failed;
    }
    if (parsed.comparison == Comparison::None) {
        evaluation.Log("Successful file check on '" + display + "'. The file did exist.");
        return Outcome::Passed;
    }
    cVersion version;
    version.SetFileName(path);
    // A file without version info fails every comparison, "!=" included, though it passes a
    // condition that only asks for its existence.
    if (!version.VersionInfoSuccess) {
        evaluation.Log("Failed file check on '" + display + "'. Could not get the file's version info.");
        return Outcome::Failed;
    }
    const std::string found = VersionText(version);
    // The found version goes first: 1.3 against a wanted 1.2 orders as kFirstNewer, which AtLeast
    // accepts.
    const bool passed = VersionMeets(parsed.comparison, VersionOrder(found, parsed.wanted));
    const OperatorTexts texts = TextsOf(parsed.comparison);
    evaluation.Log(std::string(passed ? "Successful file check on '" : "Failed file check on '") + display +
                   "'. Its reported version was '" + found + (passed ? texts.passed : texts.failed) + parsed.wanted +
                   "'");
    return passed ? Outcome::Passed : Outcome::Failed;
}

void LogRedirection(Evaluation& evaluation, bool on) {
    evaluation.Log(on ? "64-bit filesystem redirection is on." : "64-bit filesystem redirection is off.");
}

// Restores the install's default redirection after a pass. A failure ends the installer, as
// whatever ran next would look in the wrong system folder; PutBack::None changes and logs nothing.
void Undo(Evaluation& evaluation, PutBack putBack) {
    if (putBack == PutBack::SwitchOffAgain) {
        if (!DisableFsRedirection()) {
            evaluation.Log("ERROR: 64-bit filesystem redirection could not be re-disabled.");
            EndForRedirection("64-bit filesystem redirection could not be re-disabled on your computer.");
        }
        LogRedirection(evaluation, false);
    } else if (putBack == PutBack::SwitchOnAgain) {
        if (!RevertFsRedirection()) {
            evaluation.Log("ERROR: 64-bit filesystem redirection could not be re-enabled.");
            EndForRedirection("64-bit filesystem redirection could not be re-enabled on your computer.");
        }
        LogRedirection(evaluation, true);
    }
}

// The retry's switch towards the other system folder; failures are only logged and
// nothing is to be undone then.
PutBack SwitchForRetry(Evaluation& evaluation, Kind kind, bool as64) {
    // Undo has already restored the default by now: redirection off for a 64-bit install, on
    // otherwise. A 32-bit condition in a 64-bit install therefore reaches the 64-bit folder
    // without a switch and gets None.
    if (kind == Kind::Bits32) {
        evaluation.Log("Attempting re-try of file condition in 64-bit system folder.");
        if (as64) return PutBack::None;
        if (!DisableFsRedirection()) {
            evaluation.Log("ERROR: 64-bit redirection could not be disabled.");
            return PutBack::None;
        }
        LogRedirection(evaluation, false);
        return PutBack::SwitchOnAgain;
    }
    evaluation.Log("Attempting re-try of file condition in 32-bit system folder.");
    // The mirror case: with redirection on by default, the system folder's path already leads to
    // the 32-bit folder.
    if (!as64) return PutBack::None;
    if (!RevertFsRedirection()) {
        evaluation.Log("ERROR: 64-bit redirection could not be enabled.");
        return PutBack::None;
    }
    LogRedirection(evaluation, true);
    return PutBack::SwitchOffAgain;
}

}  // namespace

// Decides which system folder the path means, sets the redirection to reach it, then tests the
// file in one or two passes. The redirection is put back after each pass, so it is switched only
// while a file is being looked for.
Outcome CheckFile(Evaluation& evaluation, const std::string& condition) {
    const bool win64 = OsInfo.Is64BitWindows;
    const bool as64 = Setup.INSTALLAS64BIT;
    const bool retryOtherFolder = evaluation.Prerequisite().SYSFOLDERMODE == 1;
    const std::string& system = Folders.SystemFolder;
    const FileCondition parsed = ParseFileCondition(condition);
    std::string path = parsed.path;
    const std::string upper = UCase(path);
    const bool marker32 = Holds(upper, "<SYSTEMFOLDER32BIT>");
    const bool marker64 = Holds(upper, "<SYSTEMFOLDER64BIT>");
    Kind kind = Kind::None;
    // An empty system folder is left out of the search, as an empty text is part of any path.
    if (!marker32 && !marker64 &&
        (Holds(upper, "<SYSTEMFOLDER>") || (!system.empty() && Holds(upper, UCase(system))))) {
        // Without a width marker the install's own width decides, and the default redirection
        // already fits it, so no switch is made.
        kind = as64 && win64 ? Kind::Bits64 : Kind::Bits32;
        evaluation.Log(std::string(kind == Kind::Bits64 ? "64" : "32") +
                       "-bit system folder will be used. (Line: " + path + ")");
    }
    if (win64) LogRedirection(evaluation, !as64);
    PutBack putBack = PutBack::None;
    if (marker32) {
        kind = Kind::Bits32;
        evaluation.Log("32-bit system folder will be used. (Line: " + path + ")");
        path = ReplaceMarker(path, "<SYSTEMFOLDER32BIT>", system);
        // A 64-bit install runs with redirection off, so the system folder's path would lead to
        // the 64-bit files.
        if (as64 && win64) {
            if (!RevertFsRedirection()) {
                evaluation.Log("ERROR: 64-bit redirection could not be enabled.");
                EndForRedirection(
                    "64-bit filesystem redirection was needed but could not be enabled on your computer.");
            }
            LogRedirection(evaluation, true);
            putBack = PutBack::SwitchOffAgain;
        }
    }
    if (marker64) {
        kind = Kind::Bits64;
        evaluation.Log("64-bit system folder will be used. (Line: " + path + ")");
        if (!win64) {
            if (!retryOtherFolder) {
                evaluation.Log(
                    "This is a 32-bit OS which does not have a 64-bit system folder. This file condition will be "
                    "ignored.");
                // Nothing has to be put back before this return, as redirection is switched on
                // 64-bit Windows only.
                return Outcome::Ignored;
            }
            evaluation.Log(
                "This is a 32-bit OS which does not have a 64-bit system folder, but the 32-bit folder will be used to "
                "test this condition instead.");
            kind = Kind::Bits32;
        }
        // Both width markers become the same folder text; the redirection alone decides which
        // folder Windows opens.
        path = ReplaceMarker(path, "<SYSTEMFOLDER64BIT>", system);
        if (!as64 && win64) {
            if (!DisableFsRedirection()) {
                evaluation.Log("ERROR: 64-bit redirection could not be disabled.");
                EndForRedirection("64-bit filesystem redirection could not be disabled on your computer.");
            }
            LogRedirection(evaluation, false);
            putBack = PutBack::SwitchOnAgain;
        }
    }
    // A second pass needs two system folders to exist, a path that names one of them, and the
    // prerequisite's retry mode.
    const int passes = kind != Kind::None && win64 && retryOtherFolder ? 2 : 1;
    const std::string savedPath = path;
    Outcome outcome = Outcome::Failed;
    for (int pass = 1; pass <= passes; ++pass) {
        if (pass == 2) {
            // A wrong version or missing version info is retried too, not just a missing file.
            if (outcome != Outcome::Failed) break;
            path = savedPath;
            putBack = SwitchForRetry(evaluation, kind, as64);
        }
        // Resolved anew in each pass and after the switch, as the two system folders may list
        // different names.
        const std::string tested = ResolveWildcard(path);
        // The first pass of a 32-bit condition and the retry of a 64-bit one are logged under the
        // 32-bit folder's own path, since the tested path names the system folder in both cases.
        const bool shows32 = win64 && ((kind == Kind::Bits32 && pass == 1) || (kind == Kind::Bits64 && pass == 2));
        const std::string display = shows32 ? ReplaceIgnoringCase(tested, system, Folders.SysWow64Folder) : tested;
        outcome = TestFile(evaluation, parsed, tested, display);
        // Comes before the retry, which counts on the default redirection, and after the last pass
        // too, so that the next condition starts from it.
        Undo(evaluation, putBack);
        putBack = PutBack::None;
    }
    // The last pass run decides, so a successful retry makes up for a failed first pass.
    return outcome;
}

}  // namespace installer::custom
