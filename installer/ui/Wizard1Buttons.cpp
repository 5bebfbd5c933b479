// The wizard's buttons (OK, Cancel, Next, Back), the Change link, the agree options,
// the close box and the hidden keys.
#include "forms/DoEvents.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/RebootWindows.h"
#include "installer/common/RestorePoint.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/common/WebAddress.h"
#include "installer/common/XPButtons.h"
#include "installer/run/CancelRun.h"
#include "installer/run/FinishActions.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/ProgramRuns.h"
#include "installer/run/Rollback.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/HiddenKeys.h"
#include "installer/ui/Wizard1.h"

namespace installer {

namespace {

// Turns clicks, keys and the close box into the wizard's actions, and ends the installer when the
// user is done. Both button sets share the same handlers, and the close box goes through
// CancelClick. What Cancel does depends on shared state: Install.DoingTheInstall tells a run from
// a page, and a visible OK button marks the finish page. Globals.ExitCode is set before
// ExitInstaller is called.
void OpenInstallPage() {
    if (!Setup.OPENURLINSTALL.empty()) OpenUrlWithBrowser(Setup.OPENURLINSTALL, Folders.TempFolder, true);
}

}  // namespace

void Wizard1Form::OnClick(forms::CommandButton& button) {
    if (&button == &cmdGoNext2 || &button == &cmdGoNext) {
        // The flag outlives this click: EnableNext(false) clears it, and so does a mouse move over
        // the bare form.
        if (&button == &cmdGoNext2) XPButtonWizard.SuppressDisabledLook = true;
        NextClick();
    } else if (&button == &cmdGoBack || &button == &cmdGoBack2) {
        BackClick();
    } else if (&button == &cmdGoEnd || &button == &cmdGoEnd2) {
        CancelClick();
    } else if (&button == &cmdFinish || &button == &cmdFinish2) {
        FinishClick();
    }
}

void Wizard1Form::OnLabelClick(forms::Label& label) {
    if (&label != &lblChangeSelFolder) return;
    XPButtonWizard.SuppressDisabledLook = true;
    ChangeClick();
}

void Wizard1Form::OnCheckClick(forms::CheckBox& box) {
    // Only the option that is now selected acts, so the one losing its selection cannot undo the
    // lock or unlock just made.
    if (&box == &InfoAgree && InfoAgree.Value() != 0) AgreeChanged(true);
    if (&box == &InfoDisagree && InfoDisagree.Value() != 0) AgreeChanged(false);
}

void Wizard1Form::OnKeyDown(int& key, int shift) { HandleHiddenKey(hWnd(), key, shift); }

// The close box is Cancel; the wizard itself never unloads.
void Wizard1Form::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode != forms::UnloadMode::FormControlMenu) return;
    cancel = true;
    CancelClick();
}

void Wizard1Form::CancelClick() {
    Globals.ExitCode = EXIT_USER_CANCELLED;
    if (Install.DoingTheInstall && RunState.CancelAllowed) {
        // The button goes before DoEvents handles waiting messages; otherwise a second click in
        // the queue could enter CancelClick again and start another cancel.
        CancelButton().SetVisible(false);
        CancelButton().SetEnabled(false);
        ResetProgBar(true);  // the taskbar button shows no progress of a run that stops
        forms::DoEvents();
        CancelRun();
        return;  // the uninstaller could not be started: the run goes on
    }
    if (Install.DoingTheInstall) return;
    // Cancel on the finish page comes after the install is done, so it reports success and opens
    // the install page as OK does, but starts neither the finish program nor the readme.
    if (OkButton().Visible()) {
        Globals.ExitCode = EXIT_SUCCESS_CODE;
        OpenInstallPage();
    }
    ExitInstaller();
}

void Wizard1Form::FinishClick() {
    if (FinishStarted) return;
    if (!Trim(Setup.MSGONSUCCESSEND).empty()) ShowNotice(Setup.MSGONSUCCESSEND);
    if (chkReboot.Visible() && chkReboot.Value() == 0) {
        Hide();
        RebootWindows();
    }
    // Both boxes are ticked from the constructor on, even while hidden. Without the Visible test,
    // a program or readme never offered to the user would be opened.
    if (chkFinish.Visible() && chkFinish.Value() != 0) RunFinishProgram();
    if (chkReadme.Visible() && chkReadme.Value() != 0) OpenReadme();
    OpenInstallPage();
    if (!chkReboot.Visible()) {
        FinishStarted = true;
        OkButton().SetEnabled(false);
    }
    Globals.ExitCode = EXIT_SUCCESS_CODE;
    ExitInstaller();
}

}  // namespace installer
