// The folder page: Next's common start, Back, Change... and the return to the page.
#include "forms/DoEvents.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/VbText.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/DisclaimerFile.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Wizard1.h"
#include "installer/ui/cCaptureBF.h"
#include "installer/ui/frmFolderBrowse.h"
#include "win32/Window.h"

namespace installer {

// Drives the folder page: Next leaves it, Back returns to it and Change... replaces the chosen
// folder. WhichScreen decides what Next does: 1 leads to the information page, 2 to the install
// step, and a setup without licence or disclaimer text is moved from 1 to 2 at once. The folder is
// held twice, in full in RealCaption and shortened in lblInstallPath. ResetObjectsToFirstScreen
// undoes what the information page and a run changed.
void Wizard1Form::NextClick() {
    if (NextLocked) return;
    const std::pair<forms::CheckBox*, bool*> choices[] = {{&chkPrograms, &Install.ProgramsLinkChecked},
                                                          {&chkDesktop, &Install.DesktopLinkChecked},
                                                          {&chkStartMenu, &Install.StartMenuLinkChecked}};
    // A hidden box leaves its Install flag as it was, so a choice that was not offered is not
    // overwritten by the box's value.
    for (const auto& [box, checked] : choices)
        if (box->Visible()) *checked = box->Value() != 0;
    if (WhichScreen == 1 && LanguageDisclaimerFile().empty() && Setup.DisclaimerText.empty()) WhichScreen = 2;
    if (WhichScreen == 1)
        ShowInformationPage();
    else
        InstallFolderNext();
}

void Wizard1Form::BackClick() {
    // ResetObjectsToFirstScreen sets this too, but only near its end, and it can call DoEvents
    // before that. Set here, a Next click handled in between already sees the folder page.
    if (WhichScreen == 2) WhichScreen = 1;
    ResetObjectsToFirstScreen();
}

void Wizard1Form::ChangeClick() {
    lblChangeSelFolder.SetForeColor(RGB(0, 0, 255));
    if (!Trim(Setup.MSGONFOLDERCHANGE).empty()) ShowNotice(Setup.MSGONFOLDERCHANGE);
    // The folders are compared in upper case, so a difference in case alone gives no warning.
    if (Globals.InstallMode == 2 && UCase(StartChecks.NonAdminBaseFolder) != UCase(StartChecks.ProgramFilesFolder))
        ShowNotice(StartChecks.AdminTreatedAsNonAdmin
                       ? "Warning: It is highly suggested that you install to the default folder.  If you choose a "
                         "different folder, the installation may fail."
                       : "Because you are not an Administrator user, it is highly suggested that you install to the "
                         "default folder.  If you choose a different folder, the installation may fail.");
    frmFolderBrowse browser(hWnd());
    cCaptureBF capture;
    cBrowseForFolder& browse = capture.Browse();
    browse.hwndOwner = hWnd();
    browse.InitialDir = InstallFormObject().Dir1.Path();
    browse.FileSystemOnly = true;
    browse.Title = "";
    capture.Show(&browser);
    // Cancelling leaves both the label and RealCaption on the earlier folder.
    if (browser.Cancelled) return;
    const std::string folder = Trim(browser.SelectedFolder).empty() ? Install.InitText1 : browser.SelectedFolder;
    lblInstallPath.SetCaption(folder);
    // RealCaption takes the folder before the label is shortened; the label's text may no longer
    // be a usable path.
    RealCaption = folder;
    MakeSureLocLabelFits();
    MakeSureLocLabelFits();
}

// The main title stays, as the information page puts its own text there. On the way back
// ResetObjectsToFirstScreen shows the four labels, and the boxes are left to SetCheckBoxes.
void Wizard1Form::HideFolderPage() {
    for (forms::Control* control :
         {static_cast<forms::Control*>(&lblChangeSelFolder), static_cast<forms::Control*>(&lblMainInstructions),
          static_cast<forms::Control*>(&lblMoreInstructions), static_cast<forms::Control*>(&lblInstallPath),
          static_cast<forms::Control*>(&chkPrograms), static_cast<forms::Control*>(&chkStartMenu),
          static_cast<forms::Control*>(&chkDesktop), static_cast<forms::Control*>(&chkAllUsers),
          static_cast<forms::Control*>(&chkCurrentUser)})
        control->SetVisible(false);
}

void Wizard1Form::ResetObjectsToFirstScreen() {
    Install.DoingTheInstall = false;
    Globals.LogActive = false;
    sethiresscalemode();
    for (forms::Control* control :
         {static_cast<forms::Control*>(&txtInfoText), static_cast<forms::Control*>(&InfoAgree),
          static_cast<forms::Control*>(&InfoDisagree)})
        control->SetVisible(false);
    // Disagree is selected again, so a return to the information page asks for agreement anew. The
    // unlock follows it, because the folder page needs a working Next.
    InfoDisagree.SetValue(1);
    NextLocked = false;
    NextButton().SetEnabled(true);
    if (Setup.GUITYPE == "WIZARD2") RestyleNext();
    SetCheckBoxes();
    for (forms::Control* bar :
         {static_cast<forms::Control*>(&picProgress0), static_cast<forms::Control*>(&NewProgressBar),
          static_cast<forms::Control*>(&lblNewProgPercent)})
        bar->SetVisible(false);
    if (Setup.SHOWPROGRESSBAR) ResetProgBar(false);
    for (forms::Control* control :
         {static_cast<forms::Control*>(&lblChangeSelFolder), static_cast<forms::Control*>(&lblMainInstructions),
          static_cast<forms::Control*>(&lblMoreInstructions), static_cast<forms::Control*>(&lblInstallPath)})
        control->SetVisible(true);
    SetMousePointer(forms::MousePointer::Default);
    const bool zero = LayoutZero();
    if (Wizard3()) {
        // Each button is wider by UILangChange, so Next moves left once and Cancel twice to keep
        // the gap. In layout 0 with 300 extra, Next stands at 6660 and Cancel at 5040; Cancel is
        // 1515 wide and ends at 6555, 105 before Next, the same gap as without extra width.
        cmdGoNext2.SetLeft((zero ? 6960 : 8400) - UILangChange);
        cmdGoEnd2.SetLeft((zero ? 5640 : 7000) - 2 * UILangChange);
        cmdGoNext2.SetVisible(true);
        cmdGoBack2.SetVisible(false);
        forms::DoEvents();
        if (cmdGoNext2.hWnd()) SetFocus(cmdGoNext2.hWnd());
    } else {
        // Cancel moves into the place of the hidden Back button. ShowInformationPage makes room
        // again by moving it to 4680, or to 5880 in the larger layouts.
        cmdGoEnd.SetLeft(zero ? 5880 : 7180);
        cmdGoNext.SetLeft(zero ? 7080 : 8480);
        cmdGoNext.SetVisible(true);
        cmdGoBack.SetVisible(false);
    }
    CancelButton().SetVisible(true);
    // Needed because ShowInformationPage wrote its own heading into lblMainTitle.
    SetWizardCaptions();
    WhichScreen = 1;
    ClearNextHover();
}

}  // namespace installer
