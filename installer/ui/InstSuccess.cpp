/*
 * Ends a successful classic install: one window names the result, takes the last choices and acts
 * on them. Form_Load turns the Setup values into one of three layouts: offers to open the program
 * or the README, no offers, or a restart notice with an opt-out box. CarryOut, reached from OK and
 * from the close box alike, reads the visibility and values of those boxes, so the layout decides
 * which of them may act. One form object serves every showing, hence the full reset at each load.
 */
#include "installer/ui/InstSuccess.h"

#include "forms/Controls.h"
#include "installer/common/UiTexts.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LanguageFont.h"
#include "installer/common/RebootWindows.h"
#include "installer/common/VbText.h"
#include "installer/common/WebAddress.h"
#include "installer/run/FinishActions.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/Notice1.h"
#include "win32/MessageBox.h"

namespace installer {

namespace {

constexpr int kHeightWithoutOffers = 2580;
constexpr int kRussianBase = 1200;

// The success sentence with the program's name and version.
std::string SuccessText() {
    const std::string name = Setup.NAME + Setup.VERSION;
    const std::string text = UiText(UI_TEXT_INSTALL_SUCCESS);
    if (ui::LanguageBaseInUse() == kRussianBase) {
        // The Russian sentence holds "..." where the name belongs.
        const std::size_t dots = text.find("...");
        // One character on each side of the dots goes too, and single spaces are put back: in
        // "Program ... ready" the dots are at 8, so the front is substr(0, 7), "Program", and the
        // rest starts at 12 with "ready". Dots at 0 give an empty front, dots at the very end an
        // empty rest.
        if (dots != std::string::npos)
            return text.substr(0, dots == 0 ? 0 : dots - 1) + " " + name + " " +
                   (dots + 4 <= text.size() ? text.substr(dots + 4) : std::string());
        // A sentence without dots is reported, then falls through to the common form with the name
        // in front.
        MessageBox(nullptr, "Error!!", "", MB_OK);
    }
    return name + " " + text;
}

}  // namespace

InstSuccessForm::InstSuccessForm()
    : Form("Install Successful", 5895, 3240, forms::Units::Twips),
      lblInstallSuccess(AddLabel("", 240, 240, 5415, 975)),
      chkOpenProgram(AddCheckBox("", 240, 1200, 5532, 612)),
      lblRestartTitle(AddLabel("Your computer must be restarted in order for this program to work correctly. When you "
                               "click OK, your computer will restart.",
                               120, 1200, 5775, 1095)),
      chkReadme(AddCheckBox("Open the README file when you click OK", 240, 1800, 5532, 612)),
      chkRestartNo(AddCheckBox("Do not restart now - I will restart later", 240, 2280, 1695, 975)),
      cmdOK(AddButton("OK", 2040, 2520, 1812, 612, true)) {
    SetLook({.captionBar = true, .controlBox = true, .showInTaskbar = true, .centred = true});
    lblInstallSuccess.SetFont(ui::Arial(11.25f, true));
    chkOpenProgram.SetFont(ui::Arial(9.75f));
    lblRestartTitle.SetFont(ui::Arial(9.75f, true));
    chkReadme.SetFont(ui::Arial(9.75f));
    chkRestartNo.SetFont(ui::Arial(9.75f));
    cmdOK.SetFont(ui::Arial(12, true));
}

void InstSuccessForm::Form_Load() {
    // The form object outlives its showing; left true, this flag would make CarryOut return at
    // once the next time.
    FinishStarted = false;
    // The design state, for each showing.
    RestoreDesignSize();
    // An earlier load without offers may have moved the button up to 1200.
    cmdOK.SetTop(2520);
    chkOpenProgram.SetVisible(true);
    chkReadme.SetVisible(true);
    lblRestartTitle.SetVisible(false);
    chkRestartNo.SetVisible(false);
    chkOpenProgram.SetValue(1);
    chkReadme.SetValue(1);
    chkRestartNo.SetValue(0);

    SetIcon(ui::ProgramIcon());
    if (ui::UsesLanguageFonts()) {
        ApplyLanguageFont(lblInstallSuccess, 12);
        ui::ApplyLanguageFonts(*this, {&cmdOK, &chkOpenProgram, &chkRestartNo, &chkReadme, &lblRestartTitle});
    }
    SetCaption(UiText(UI_TEXT_INSTALL_SUCCESSFUL));
    lblInstallSuccess.SetCaption(SuccessText());
    cmdOK.SetCaption(UiText(UI_TEXT_SUCCESS_OK));
    if (Setup.REBOOT == 0) {
        if (!Setup.OPENPROGRAM.empty() || !Setup.OPENREADME.empty()) {
            chkOpenProgram.SetVisible(!Setup.OPENPROGRAM.empty());
            chkReadme.SetVisible(!Setup.OPENREADME.empty());
            chkOpenProgram.SetValue(Setup.OpenProgramChecked ? 1 : 0);
            chkReadme.SetValue(Setup.OpenReadmeChecked ? 1 : 0);
            // Only language base 100 names the program in this caption; the others take the stored
            // text as it is.
            chkOpenProgram.SetCaption(ui::LanguageBaseInUse() == 100
                                          ? "Open the " + Setup.NAME + " program when you click OK"
                                          : UiText(UI_TEXT_OPEN_PROGRAM));
            chkReadme.SetCaption(UiText(UI_TEXT_OPEN_README));
        } else {
            chkOpenProgram.SetVisible(false);
            chkReadme.SetVisible(false);
            // With nothing to offer, OK takes the first box's place (2520 becomes 1200) and the
            // height drops from 3240 to 2580 twips.
            cmdOK.SetTop(chkOpenProgram.Top());
            SetHeight(kHeightWithoutOffers);
        }
    } else {
        // Any value but 0 asks for the restart.
        chkRestartNo.SetCaption(UiText(UI_TEXT_RESTART_LATER));
        lblRestartTitle.SetCaption(UiText(UI_TEXT_RESTART_NEEDED));
        chkOpenProgram.SetVisible(false);
        chkReadme.SetVisible(false);
        lblRestartTitle.SetVisible(true);
        chkRestartNo.SetVisible(true);
    }
}

void InstSuccessForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode != forms::UnloadMode::FormControlMenu) return;
    // The close box counts as OK: the unload is cancelled and CarryOut hides the form instead.
    // Other unload modes go through untouched.
    cancel = true;
    CarryOut();
}

void InstSuccessForm::OnClick(forms::CommandButton&) { CarryOut(); }

// Errors are ignored: each choice is carried out as far as it goes.
void InstSuccessForm::CarryOut() {
    if (FinishStarted) return;
    // Set before any work, so that a second OK or close during the notice or the launches changes
    // nothing.
    FinishStarted = true;
    if (!Trim(Setup.MSGONSUCCESSEND).empty()) Notice1::ShowText(Setup.MSGONSUCCESSEND);
    const bool restartOffered = chkRestartNo.Visible();
    if (restartOffered && chkRestartNo.Value() == 0) {
        Hide();
        RebootWindows();
    }
    // Visibility has to be tested beside the value: in the restart and no-offer layouts Form_Load
    // leaves both hidden boxes at 1.
    if (chkOpenProgram.Visible() && chkOpenProgram.Value() != 0) RunFinishProgram();
    if (chkReadme.Visible() && chkReadme.Value() != 0) OpenReadme();
    if (!Setup.OPENURLINSTALL.empty()) OpenUrlWithBrowser(Setup.OPENURLINSTALL, Folders.TempFolder, true);
    if (!restartOffered) SetMousePointer(forms::MousePointer::Hourglass);
    Hide();
}

InstSuccessForm& InstSuccess() {
    static InstSuccessForm form;
    return form;
}

}  // namespace installer
