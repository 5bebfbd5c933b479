// Next on the last page: the folder rules, the install run and the finish page. A
// raised error from the folder's creation to the run's end takes the failure path.
#include <cstdint>
#include <string>

#include "forms/DoEvents.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/Notices.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/run/CheckDiskSpace.h"
#include "installer/run/DoInstall.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/LinkLocations.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/InstallFailure.h"
#include "installer/ui/InstallFolders.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Wizard1.h"
#include "win32/Clock.h"
#include "win32/MessageBox.h"

namespace installer {

namespace {

// Takes the wizard from its folder page through the install to the finish page. InstallFolderNext
// checks the path and the disk space before it makes the folder, then hands over to RunAndFinish,
// which runs DoInstall and goes on to ShowFinishPage or ExitInstaller. Install.DoingTheInstall is
// shared with the run: it is set just before DoInstall, and finding it cleared afterwards counts
// as an abort, which brings back the first screen.
constexpr std::int64_t kShortRunMs = 3000;      // a shorter run is held on screen ...
constexpr std::int64_t kVeryShortRunMs = 1500;  // ... a second longer below this

// The success title of the Russian table, whose text 31 holds "..." where the name goes.
std::string TitleAroundName(const std::string& text, const std::string& program) {
    const std::size_t dots = text.find("...");
    // A find at 0 is refused as well, since dots - 1 would wrap round to a huge length. The empty
    // result makes ShowFinishPage leave the title as it is.
    if (dots == std::string::npos || dots == 0) {
        MessageBox(nullptr, "Error!!", "", MB_OK);
        return {};
    }
    // One character on each side of the dots goes too, as the blanks are added here. "Program ...
    // ready" has its dots at 8, so 7 characters are kept in front and the rest starts at 12,
    // giving "Program App 1 ready" for "App 1".
    return text.substr(0, dots - 1) + " " + program + " " + (dots + 4 < text.size() ? text.substr(dots + 4) : "");
}

}  // namespace

void Wizard1Form::InstallFolderNext() {
    HideFolderPage();
    for (forms::Control* control :
         {static_cast<forms::Control*>(&txtInfoText), static_cast<forms::Control*>(&InfoAgree),
          static_cast<forms::Control*>(&InfoDisagree)})
        control->SetVisible(false);
    if (Wizard3()) {
        cmdGoBack2.SetVisible(false);
        cmdGoNext2.SetVisible(false);
        cmdGoEnd2.SetLeft(6960 - UILangChange);
    } else {
        cmdGoBack.SetVisible(false);
        cmdGoNext.SetVisible(false);
        cmdGoEnd.SetLeft(7080);
    }
    forms::DoEvents();
    std::string& path = Install.ProgramPath;
    path = Trim(RealCaption);
    // "C:\App\" becomes "C:\App", and a lone backslash becomes empty, which the next test turns
    // away.
    if (!path.empty() && path.back() == '\\') path.pop_back();
    if (path.empty()) {
        ShowNotice("Error: You have not selected a folder to install to.");
        ReturnToFolderPage();
        return;
    }
    if (CheckDiskSpace()) {
        ReturnToFolderPage();
        return;
    }
    try {
        if (!MakeProgramFolder(CreatedLevels::AboveProgramFolder, true)) {
            ReturnToFolderPage();
            return;
        }
        CancelButton().SetVisible(false);
        if (OldVersionFolderRefused()) {
            ResetObjectsToFirstScreen();
            return;
        }
        RunAndFinish();
    } catch (const VbError& error) {
        EndFailedInstall(*this, error);
    }
}

void Wizard1Form::ReturnToFolderPage() {
    SetMousePointer(forms::MousePointer::Default);
    Install.DoingTheInstall = false;
    ResetObjectsToFirstScreen();
}

void Wizard1Form::RunAndFinish() {
    SetMousePointer(forms::MousePointer::Hourglass);
    if (Setup.SHOWPROGRESSBAR) {
        if (UsesThemedBar()) {
            NewProgressBar.SetVisible(true);
            lblNewProgPercent.SetVisible(true);
        } else {
            picProgress0.SetVisible(true);
        }
    }
    forms::DoEvents();
    // The layer's monotonic clock: a run begun just before midnight ends its wait.
    const std::int64_t started = win32::NowMillis();
    lblMainTitle.SetCaption(InstallingTitle());
    if (Setup.SHOWLINKCHANGEOPTION) {
        // SetCheckBoxes ticked the box for the offered location, so a cleared box means the user
        // turned that location down: 1 is passed for ALL, 2 for USER.
        if (Install.LinkLocation == "ALL" && chkAllUsers.Value() == 0) ApplyLinkLocationChoice(1);
        if (Install.LinkLocation == "USER" && chkCurrentUser.Value() == 0) ApplyLinkLocationChoice(2);
    }
    SetMousePointer(forms::MousePointer::Hourglass);
    forms::DoEvents();
    Install.DoingTheInstall = true;
    DoInstall();
    Globals.LogActive = false;
    // Either sign of a stopped run is enough. The install form is unloaded and loaded again before
    // the first screen returns, so the next try does not go on with the form this run used.
    if (RunState.CopyAborted || !Install.DoingTheInstall) {
        Globals.ExitCode = 0;  // the user chooses again: the next install ends with its own code
        InstallForm& install = InstallFormObject();
        install.Unload();
        forms::DoEvents();
        install.Load();
        ResetObjectsToFirstScreen();
        return;
    }
    const std::int64_t took = win32::NowMillis() - started;
    // A run of 1000 ms is held for 2 seconds, one of 2000 ms for 1 second, and one of 3000 ms or
    // more not at all.
    if (took < kShortRunMs) WaitSeconds(took < kVeryShortRunMs ? 2 : 1);
    if (Setup.SHOWPROGRESSBAR) {
        // One last step is kept in view for a second; ResetProgBar(true) then clears the taskbar
        // but not the bar.
        UpdateProgBar();
        WaitSeconds(1);
        ResetProgBar(true);
    }
    for (forms::Control* bar :
         {static_cast<forms::Control*>(&picProgress0), static_cast<forms::Control*>(&NewProgressBar),
          static_cast<forms::Control*>(&lblNewProgPercent)})
        bar->SetVisible(false);
    // The log is closed before it may be deleted, as Windows normally refuses to delete a file
    // that is still open.
    CloseInstallLog();
    if (!Setup.KEEPLOGFILE && !SwitchGiven("/SHOWLOG")) DeleteInstallLog();
    Install.DoingTheInstall = false;
    SetMousePointer(forms::MousePointer::Default);
    if (SwitchGiven("/NOINSTSUCCESSMSG") || !Setup.SHOWSUCCESSFUL) {
        Globals.ExitCode = EXIT_SUCCESS_CODE;
        ExitInstaller();
    }
    // This inner catch keeps a VbError here from reaching InstallFolderNext, whose handler would
    // treat the finished install as failed.
    try {
        ShowFinishPage();
    } catch (const VbError&) {
        // The program is installed: a finish page short of a choice still offers OK.
    }
}

void Wizard1Form::ShowFinishPage() {
    CancelButton().SetVisible(false);
    OkButton().SetVisible(true);
    const bool english = ui::LanguageBaseInUse() == 100;
    if (!Setup.OPENPROGRAM.empty()) {
        chkFinish.SetValue(Setup.OpenProgramChecked ? 1 : 0);
        chkFinish.SetVisible(true);
        chkFinish.SetCaption(english ? "Open the " + Setup.NAME + " program when you click OK"
                                     : UiText(UI_TEXT_OPEN_PROGRAM));
    }
    if (!Setup.OPENREADME.empty()) {
        chkReadme.SetValue(Setup.OpenReadmeChecked ? 1 : 0);
        chkReadme.SetVisible(true);
        chkReadme.SetCaption(UiText(UI_TEXT_OPEN_README));
    }
    // Has to follow the two blocks above, because a restart hides the choices they have just shown
    // and offers the reboot box, unticked, instead.
    if (Setup.REBOOT == 1) {
        chkFinish.SetVisible(false);
        chkReadme.SetVisible(false);
        lblRestart.SetVisible(true);
        chkReboot.SetValue(0);
        chkReboot.SetVisible(true);
    }
    const std::string program = Setup.NAME + Setup.VERSION;
    const std::string success = UiText(UI_TEXT_INSTALL_SUCCESS);
    if (ui::LanguageBaseInUse() != 1200) {
        lblMainTitle.SetCaption(program + " " + success);
    } else if (const std::string title = TitleAroundName(success, program); !title.empty()) {
        lblMainTitle.SetCaption(title);
    }
}

}  // namespace installer
