/*
 * Evaluates custom prerequisites and reduces their single results to one verdict per prerequisite.
 * CheckCustomPrerequisites picks one prerequisite or the whole list, and Evaluate runs the check
 * programs, then the file conditions, then the registry conditions. Evaluation::Note applies AND
 * or OR mode to each result, and ListsDone tells the last two loops when to stop. Registry
 * conditions switch a shared registry view, so it is set back on success and on error. A thrown
 * error ends the installer instead of counting as a failed check.
 */
#include "installer/run/CustomPrerequisiteChecks.h"

#include <stdexcept>

#include "installer/common/CommandLineParts.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/CustomConditions.h"
#include "installer/run/ProgramRuns.h"
#include "win32/FileSystem.h"
#include "win32/MessageBox.h"
#include "win32/Window.h"

namespace installer {

namespace custom {

Evaluation::Evaluation(CustomPrerequisite& prerequisite, bool logging)
    : prerequisite_(prerequisite), logging_(logging) {}

// Lines begin with a break because Evaluate has already put the heading into CheckLog. Without
// logging, the text of an earlier evaluation stays as it was.
void Evaluation::Log(const std::string& line) {
    if (logging_) prerequisite_.CheckLog += "\r\n" + line;
}

// In OR mode one pass outweighs failures before and after it: Failed, Passed, Failed ends as not
// failed, since anyPassed_ stays set. In AND mode nothing here clears a failure.
void Evaluation::Note(Outcome outcome) {
    if (outcome == Outcome::Failed) failed_ = true;
    if (outcome == Outcome::Passed) anyPassed_ = true;
    if (OrMode() && anyPassed_) {
        failed_ = false;
        orSatisfied_ = true;
    }
}

// AND mode stops at the first failure. In OR mode a failure goes on to the next entry and only a
// pass stops.
bool Evaluation::ListsDone() const { return orSatisfied_ || (prerequisite_.MODETOUSE == 0 && failed_); }

void EndForRedirection(const std::string& reason) {
    MessageBox(nullptr, ("Error: This installer will not work on your computer. Reason: " + reason).c_str(), "Error",
               MB_OK);
    Globals.ExitCode = EXIT_REDIRECTION_FAILED;
    ExitInstaller();
}

namespace {

const char* const kReturnFile = "qormsetup-ret1.dat";

// "Too old\r\nDetails" gives "Too old", which keeps the reason on one log line.
std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

// The verdict is the return file: if there is none after the run, the checks passed. A program
// that could not start counts as failed.
Outcome CheckProgram(Evaluation& evaluation, std::string& command) {
    const std::string returnFile = Folders.TempFolder + "\\" + kReturnFile;
    // A file an earlier run left would fail this program.
    DeleteFile(returnFile.c_str());
    ResolveProgramCommand(command, Install.InitCurrentDir);
    const bool started = RunAndWait(command, SW_SHOWNORMAL);
    ChangeToFolder(Install.InitCurrentDir);
    if (!started) {
        evaluation.Log("Failed RunCheckEXE: '" + command + "'. Could not run this program.");
        return Outcome::Failed;
    }
    if (!FileExists(returnFile)) {
        evaluation.Log("Success on RunCheckEXE: '" + command + "'. It reported that its checks passed.");
        return Outcome::Passed;
    }
    const auto text = ReadWholeFile(returnFile);
    // DeleteFile refuses a read-only file, so the attributes are reset first.
    SetFileAttributes(returnFile.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(returnFile.c_str());
    // An unreadable or empty return file is no verdict: the error travels up to
    // CheckCustomPrerequisites, which ends the installer with number 62.
    if (!text || text->empty()) throw VbError{62, "Input past end of file"};
    evaluation.Log("Failed RunCheckEXE: '" + command +
                   "'. It reported that its checks failed. Specific reason: " + FirstLine(*text));
    return Outcome::Failed;
}

}  // namespace custom

namespace {

using custom::Evaluation;
using custom::Outcome;

// Counts up to the first empty entry, so {"a", "", "b"} gives 1 and "b" is not checked.
std::size_t Filled(const std::vector<std::string>& list) {
    std::size_t n = 0;
    while (n < list.size() && n < static_cast<std::size_t>(kMaxCustomEntries) && !list[n].empty()) ++n;
    return n;
}

void Evaluate(CustomPrerequisite& prerequisite, bool logging) {
    Evaluation evaluation(prerequisite, logging);
    if (logging) {
        prerequisite.CheckLog = "Checking " + prerequisite.Name;
        if (prerequisite.MODETOUSE == 0)
            evaluation.Log("All checks must be successful for this prerequisite to pass (AND mode).");
        if (prerequisite.MODETOUSE == 1)
            evaluation.Log("At least 1 check must be successful for this prerequisite to pass (OR mode).");
    }
    // Check programs all run, whatever the mode and the results so far.
    for (std::size_t i = 0; i < Filled(prerequisite.RUNCHECKEXE); ++i)
        evaluation.Note(custom::CheckProgram(evaluation, prerequisite.RUNCHECKEXE[i]));
    // The check programs' results count here too: after one failed in AND mode, neither list is
    // started.
    for (std::size_t i = 0; i < Filled(prerequisite.FILE) && !evaluation.ListsDone(); ++i)
        evaluation.Note(custom::CheckFile(evaluation, prerequisite.FILE[i]));
    for (std::size_t i = 0; i < Filled(prerequisite.RegistryKey) && !evaluation.ListsDone(); ++i)
        evaluation.Note(custom::CheckRegistry(evaluation, i));
    prerequisite.Failed = evaluation.Failed();
    evaluation.Log(evaluation.Failed() ? "Prerequisite failed." : "Prerequisite passed.");
}

[[noreturn]] void EndWithUnknownError(long number) {
    Install.TheCaptionLine =
        "An unknown error occurred while processing custom prerequisites. The program cannot be installed. "
        "Error #" +
        std::to_string(number) + ".";
    ShowNoticeOrSilentError(Install.TheCaptionLine, Install.TheCaptionLine);
    Globals.ExitCode = EXIT_PREREQUISITE_UNEVALUATED;
    ExitInstaller();
}

}  // namespace

std::int16_t CheckCustomPrerequisites(std::int16_t requirementNumber) {
    // The smaller of the stated count and the real list size keeps the indexes below in range.
    const int count = std::min<int>(Setup.CustomPrerequisiteCount, static_cast<int>(Setup.CustomPrerequisites.size()));
    if (count <= 0 || requirementNumber > count || requirementNumber < 0) return 0;
    long errorNumber = 0;
    try {
        if (requirementNumber == 0) {
            for (int i = 0; i < count; ++i) Evaluate(Setup.CustomPrerequisites[i], true);
        } else {
            Evaluate(Setup.CustomPrerequisites[requirementNumber - 1], false);
        }
        SelectRegistryAccess(Setup.INSTALLAS64BIT);
        return requirementNumber > 0 && Setup.CustomPrerequisites[requirementNumber - 1].Failed ? -1 : 0;
    } catch (const VbError& error) {
        errorNumber = error.Number;
    } catch (const std::exception&) {
        errorNumber = 51;
    }
    // The error may have come while a condition had another registry view selected.
    SelectRegistryAccess(Setup.INSTALLAS64BIT);
    EndWithUnknownError(errorNumber);
}

}  // namespace installer
