/*
 * Handles prerequisites by number, from 1 to Setup.CustomPrerequisiteCount, in two phases. The
 * start-up phase builds an offer for each failed one in the shared Install.Requirement fields,
 * joins its failed dependencies to it, and then shows it or stores the merged run list in the
 * prerequisite. The install phase runs those stored lists and evaluates the components again. The
 * phases are linked by the Failed, RUNFILE and FoldedIn fields, so the start-up phase has to come
 * first.
 */
#include "installer/run/MissingPrerequisites.h"

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/common/WebAddress.h"
#include "installer/run/CustomPrerequisiteChecks.h"
#include "installer/run/LogSingleLine.h"
#include "installer/run/MissingRequirement.h"
#include "installer/run/RequirementOffer.h"
#include "installer/run/RequirementSupply.h"

namespace installer {

namespace {

constexpr const char* kRunSeparator = "<RUN>";

// Evaluates the prerequisite afresh instead of trusting its Failed field; -1 is the result for a
// missing one.
bool StillMissing(std::int16_t number) { return CheckCustomPrerequisites(number) == -1; }

// The notice of a component that is still missing after an attempt to supply it
// (silent: the error file gets its name and silentReason), exit code 18.
void SetStillMissing(std::int16_t number, const std::string& silentReason) {
    const std::string name = Prerequisite(number).Name;
    Install.TheCaptionLine = UiText(UI_TEXT_MUST_HAVE) + "\r\n" + name;
    Install.TheCaptionFrmCapt = Setup.NAME + " - " + UiText(UI_TEXT_NOTICE);
    ShowNoticeOrSilentError(Install.TheCaptionLine,
                            name + " is required but has not been installed on this system. " + silentReason);
    Install.TheCaptionFrmCapt.clear();
    // This sets the code but does not end the installer; the callers do that after their own
    // logging or page opening.
    Globals.ExitCode = EXIT_COMPONENT_STILL_MISSING;
}

// The offer on screen, unless nothing can supply the component.
void ShowOffer(std::int16_t number) {
    const std::int16_t action = Prerequisite(number).ACTIONTOTAKE;
    // An offer of kind 4 runs included programs, so a blank run list leaves it nothing to do.
    if (action < 1 || action > 4 || (Install.RequirementDownload == 4 && Trim(Install.RequirementRunFile).empty()))
        EndForMissingComponent(number);
    ShowMissingRequirement();
}

// A dependency that the outer offer cannot carry, on its own form; the outer offer's
// collected download names and run list survive it.
void OfferOnItsOwn(std::int16_t dependency, std::int16_t outer) {
    // The offer fields exist once, and preparing the dependency's offer overwrites them, so what
    // the outer offer has gathered so far is saved first.
    const std::int16_t download = Install.RequirementDownload;
    const std::string names = Install.RequirementIUName;
    const std::string runFile = Install.RequirementRunFile;
    PrepareRequirementOffer(dependency);
    Install.RequirementRunFile = Prerequisite(dependency).RUNFILE;
    ShowOffer(dependency);
    // Preparing the outer offer again brings back its other fields but resets these three, so the
    // saved values must be written after it.
    PrepareRequirementOffer(outer);
    Install.RequirementDownload = download;
    Install.RequirementIUName = names;
    Install.RequirementRunFile = runFile;
}

std::string DownloadName(const CustomPrerequisite& p) {
    return OsInfo.Is64BitWindows && !p.IUNAME64.empty() ? p.IUNAME64 : p.IUNAME;
}

// Folds the failed dependencies of j into its offer or offers them on their own; the
// folded ones are listed in folded. Each handled dependency counts as not failed.
void HandleDependencies(std::int16_t j, std::vector<std::int16_t>& folded) {
    for (std::size_t entry = 0; entry < static_cast<std::size_t>(kMaxCustomEntries); ++entry) {
        // The first empty name ends the list; names after a gap are not looked at.
        if (entry >= Prerequisite(j).REQUIRES.size() || Prerequisite(j).REQUIRES[entry].empty()) return;
        const std::string wanted = UCase(Prerequisite(j).REQUIRES[entry]);
        for (std::int16_t i = 1; i <= Setup.CustomPrerequisiteCount; ++i) {
            // Names are compared without regard to case, and a prerequisite naming itself is
            // passed over. The loop does not stop at a match, so all failed prerequisites of that
            // name are handled.
            if (i == j || !Prerequisite(i).Failed || UCase(Prerequisite(i).Name) != wanted) continue;
            const CustomPrerequisite dependency = Prerequisite(i);
            const std::int16_t offer = Install.RequirementDownload;
            switch (dependency.ACTIONTOTAKE) {
                // This ends the installer, so control does not run on into the next case.
                case 0: EndForMissingComponent(i);
                case 4:
                    if (!dependency.RUNFILE.empty() && offer == 4) {
                        std::string& list = Install.RequirementRunFile;
                        // Each dependency goes in front of the list so that it runs before j's own
                        // program. With "c.exe" for j and dependencies "a.exe" and then "b.exe",
                        // the list becomes "b.exe<RUN>a.exe<RUN>c.exe": the dependency named last
                        // runs first.
                        list = list.empty() ? dependency.RUNFILE : dependency.RUNFILE + kRunSeparator + list;
                        // The merged list runs as a whole, so one dependency that has to run now
                        // pulls j's programs forward as well.
                        if (dependency.RUNFILENOW) Prerequisite(j).RUNFILENOW = true;
                        folded.push_back(i);
                    } else {
                        OfferOnItsOwn(i, j);
                    }
                    break;
                case 1:
                case 3:
                    // A download can be folded only into another download offer, kinds 1 and 3,
                    // and needs both a name and a file.
                    if (!dependency.IUNAME.empty() && !dependency.IUFILE.empty() && (offer == 1 || offer == 3)) {
                        // The name is appended as a further switch: "main" with the dependency
                        // "extra" becomes "main /DL:extra".
                        Install.RequirementIUName += " /DL:" + DownloadName(dependency);
                        folded.push_back(i);
                    } else {
                        OfferOnItsOwn(i, j);
                    }
                    break;
                // Action 2 is offered separately. A value outside 0 to 4 also lands here, and
                // ShowOffer then ends the installer.
                default: OfferOnItsOwn(i, j);
            }
            // Clearing this makes both phases skip the dependency from here on, so a folded
            // program is run from j's list and not a second time from its own entry.
            Prerequisite(i).Failed = false;
        }
    }
}

// After j's offer: each dependency it carried must now be present.
void CheckFolded(const std::vector<std::int16_t>& folded) {
    for (const std::int16_t i : folded) {
        if (!StillMissing(i)) continue;
        SetStillMissing(i, "Its installation was attempted but was not successful.");
        LogSingleLine("A required component, " + Prerequisite(i).Name +
                      ", does not exist on the machine and was not installed. Therefore program installation cannot "
                      "proceed and will now end.");
        ExitInstaller();
    }
}

void HandleMissing(std::int16_t j) {
    // Nothing can supply j: its dependencies need not be offered first.
    const std::int16_t action = Prerequisite(j).ACTIONTOTAKE;
    if (action < 1 || action > 4) EndForMissingComponent(j);
    PrepareRequirementOffer(j);
    // For the other actions the list starts empty, so no run list of an earlier offer carries
    // over.
    Install.RequirementRunFile = action == 4 ? Prerequisite(j).RUNFILE : "";
    std::vector<std::int16_t> folded;
    HandleDependencies(j, folded);
    // Kind 2 sends the user to a web page, so without an address there is nothing to offer.
    if (action != 4 && Install.RequirementDownload == 2 && Prerequisite(j).WEBPAGE.empty()) EndForMissingComponent(j);
    if (action == 4 && !Prerequisite(j).RUNFILE.empty()) {
        // This has to be read after HandleDependencies, which may have switched it on.
        if (!Prerequisite(j).RUNFILENOW) {
            // Run during the install.
            Prerequisite(j).RUNFILE = Install.RequirementRunFile;
            // j stays Failed with the merged list in RUNFILE, which is how
            // RunPreinstallPrerequisites recognises it. CheckFolded is skipped because nothing has
            // run yet; the dependencies are kept here and checked after the run.
            Prerequisite(j).FoldedIn = folded;
            return;
        }
        ShowOffer(j);
        Install.RequirementRunFile.clear();
        // With RUNFILE empty, the install phase passes over j and does not run its programs again.
        Prerequisite(j).RUNFILE.clear();
    } else {
        ShowOffer(j);
    }
    CheckFolded(folded);
}

// Runs the pieces of p's run list; the last piece as resolved, and whether it started.
bool RunKeptPrograms(const CustomPrerequisite& p, std::string& lastPiece) {
    bool started = false;
    // The piece is a copy that ResolveRequirementPiece may change, so the log and lastPiece show
    // the resolved command.
    for (std::string piece : RunListPieces(p.RUNFILE)) {
        const CommandParts parts = ResolveRequirementPiece(piece);
        LogStep(" - Running " + piece);
        // Each piece overwrites the result, so only the last one decides: if the first of two
        // fails to start and the second starts, the outcome is true. The component check that
        // follows shows whether the installation worked.
        started = RunRequirementPiece(nullptr, parts, false);
        LogStep(started ? " - Success" : " - Failed");
        lastPiece = piece;
    }
    return started;
}

// Still missing after its programs ran: the notice, 18, and its page when online
// (the install log keeps its lines: the page is opened without the one-line log).
[[noreturn]] void FailStillMissing(std::int16_t number) {
    const std::string name = Prerequisite(number).Name;
    LogStep(" - Failure on " + name + " - it was NOT successfully installed and does NOT exist.");
    LogStep(" - ERROR: Because the prerequisite failed, the install cannot continue.");
    CloseInstallLog();
    SetStillMissing(number, "Installation from included installation program was attempted but was not successful.");
    std::string connection;
    if (GetConnectionState(connection)) {
        // OpenRequirementPage takes its addresses from the offer fields, which may still describe
        // another prerequisite.
        PrepareRequirementOffer(number);
        OpenRequirementPage(nullptr);
    }
    ExitInstaller();
}

}  // namespace

void HandleMissingPrerequisites() {
    const std::int16_t count = Setup.CustomPrerequisiteCount;
    for (std::int16_t j = 1; j <= count; ++j)
        if (Prerequisite(j).Failed) HandleMissing(j);
}

void RunPreinstallPrerequisites() {
    bool anyRun = false;
    for (std::int16_t i = 1; i <= Setup.CustomPrerequisiteCount; ++i) {
        const CustomPrerequisite p = Prerequisite(i);
        // Selects what HandleMissing kept: still failed, action 4 and a run list that was not
        // cleared.
        if (!p.Failed || p.ACTIONTOTAKE != 4 || p.RUNFILE.empty()) continue;
        // The phase is opened at the first prerequisite that has programs to run, so a run without
        // any logs neither its begin nor its end.
        if (!anyRun) LogPhaseBegin("Preinstall Prerequisite installations");
        anyRun = true;
        LogStep(" - Running all .EXE's needed to install " + p.Name);
        std::string lastPiece;
        // A last program that did not start ends with its own exit code, without evaluating the
        // component again.
        if (!RunKeptPrograms(p, lastPiece)) {
            LogStep(" - Failure on " + p.Name +
                    " - it was NOT successfully installed because the .EXE program could not be run.");
            LogStep(" - ERROR: Because the prerequisite failed, the install cannot continue.");
            CloseInstallLog();
            Install.TheCaptionLine = "Error: The installation program " + lastPiece +
                                     " could not be started. This was needed to install the " + p.Name +
                                     " missing requirement. Because it could not run, this program can not be "
                                     "installed.";
            ShowNoticeOrSilentError(Install.TheCaptionLine,
                                    p.Name +
                                        " is required but has not been installed on this system. The included "
                                        "installation program could not be run.");
            Globals.ExitCode = EXIT_COMPONENT_INSTALLER_FAILED;
            ExitInstaller();
        }
        LogStep(" - Now retrying " + p.Name + " to see if it now exists.");
        // A program that started may still have installed nothing, so p is checked first and then
        // each dependency folded into its list.
        if (StillMissing(i)) FailStillMissing(i);
        for (const std::int16_t dependency : p.FoldedIn)
            if (StillMissing(dependency)) FailStillMissing(dependency);
        LogStep(" - Success on " + p.Name + " - it was successfully installed and now exists.");
    }
    if (anyRun) LogPhaseEnd("Preinstall Prerequisite installations");
}

}  // namespace installer
