/*
 * Reports the finished removal and ends the program: OK and the close box both go through Finish,
 * which does not return. State.RestartState must be settled first at load, because the fonts, the
 * layout and the tick of the check box all follow from it. The captions depend on the language
 * base instead, with a word order of their own for Russian.
 */
#include "uninstaller/forms/UninstallComplete.h"

#include "installer/ui/FormLooks.h"
#include "installer/common/RebootWindows.h"
#include "installer/common/WebAddress.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/forms/FormLooks.h"
#include "uninstaller/forms/UninstallerFonts.h"
#include "uninstaller/state/ExitUninstaller.h"
#include "uninstaller/state/UninstallerState.h"
#include "uninstaller/texts/UninstallerStrings.h"
#include "win32/MessageBox.h"

namespace uninstaller {

namespace {

// The State.LanguageBase at which text 6 goes through RemovedText. It is also the upper end of the
// range in UsesCjkFonts, so Russian gets its language font in the same way.
constexpr int kRussianBase = 1200;

constexpr int kDesignHeight = 1695;  // inside the frame
constexpr int kDesignButtonTop = 1080;
constexpr int kDesignCheckTop = 1320;
constexpr int kDesignBandHeight = 975;
// The layout with the restart text (the form's outer height).
constexpr int kRestartHeight = 2455;
constexpr int kRestartTextTop = 780;
constexpr int kRestartButtonTop = 1420;
constexpr int kRestartBandHeight = 1315;

}  // namespace

std::string RemovedText(const std::string& text6, const std::string& name) {
    // The blanks around the dots are dropped and put back. For "A ... B" the dots are at 2: before
    // is the first 1 character, "A", after starts at 2 + 4 = 6, "B", and the name "Prog" gives "A
    // Prog B".
    const std::size_t dots = text6.find("...");
    if (dots == std::string::npos) {
        // Without dots there is no place for the name, so after the message it goes in front, as
        // in the other languages.
        MessageBox(nullptr, "Error!!", "", MB_OK);
        return name + " " + text6;
    }
    // The position is unsigned: for dots at 0, dots - 1 would wrap to a huge length and take the
    // whole text.
    const std::string before = text6.substr(0, dots == 0 ? 0 : dots - 1);
    // substr throws when its start lies past the end. "A ..." has 5 characters and the start would
    // be 6, so after stays empty.
    const std::string after = dots + 4 <= text6.size() ? text6.substr(dots + 4) : std::string();
    return before + " " + name + " " + after;
}

UninstallCompleteForm::UninstallCompleteForm()
    : Form("Uninstalled", 7335, kDesignHeight, forms::Units::Twips),
      Shape1(AddShape(0, 0, 7490, kDesignBandHeight)),
      lblProgramUninstalled(AddLabel("", 240, 240, 6855, 255)),
      lblReboot(AddLabel("Some components will not be removed until you next restart your computer.", 240,
                         kRestartTextTop, 6855, 495)),
      chkReboot(AddCheckBox("Restart now", 3120, kDesignCheckTop, 2055, 375)),
      Command1(AddButton("OK", 5280, kDesignButtonTop, 1935, 495, true)) {
    SetFormLook(*this, true);
    Shape1.SetBorderWidth(0);
    Shape1.SetFillColor(0x00FFFFFF);
    lblProgramUninstalled.SetTransparent(true);
    lblProgramUninstalled.SetWordWrap(true);
    lblProgramUninstalled.SetAutoSize(true);
    lblReboot.SetTransparent(true);
    lblReboot.SetWordWrap(true);
    for (forms::Control* control :
         std::initializer_list<forms::Control*>{&lblProgramUninstalled, &lblReboot, &chkReboot})
        control->SetFont(installer::ui::Arial(9.75f));
    Command1.SetFont(installer::ui::Arial(11.25f));
}

void UninstallCompleteForm::ApplyFonts() {
    ApplyUninstallerFont(Command1, 11, true);
    // The emphasis moves with RestartState: 1 gives the bold face to the removal line, 2 to the
    // restart text and check box. It shows just in the look after Vista, where ChooseFace has a
    // separate bold face.
    ApplyUninstallerFont(lblProgramUninstalled, 10, State.RestartState == 1);
    ApplyUninstallerFont(lblReboot, 10, State.RestartState == 2);
    ApplyUninstallerFont(chkReboot, 10, State.RestartState == 2);
    Shape1.SetVisible(!XpLook());
    if (!UsesCjkFonts()) return;
    // lblReboot and chkReboot are left out because their captions stay English in every language.
    ApplyCjkFont(lblProgramUninstalled, 12);
    ApplyCjkFont(Command1, 12);
    ApplyCjkFont(*this, 0);
}

void UninstallCompleteForm::SetTexts() {
    const std::string name = Definition.NAME + Definition.VERSION;
    if (State.LanguageBase == kRussianBase) {
        SetCaption(UninstallerText(5));
        lblProgramUninstalled.SetCaption(RemovedText(UninstallerText(6), name));
    } else {
        SetCaption(Definition.NAME + " " + UninstallerText(5));
        lblProgramUninstalled.SetCaption(name + " " + UninstallerText(6));
    }
    Command1.SetCaption(UninstallerText(7));
}

void UninstallCompleteForm::OfferRestart() {
    // Any other RestartState counts as no restart. Both cases set every position and visibility
    // anew, so nothing of an earlier load remains.
    const bool offered = State.RestartState == 1 || State.RestartState == 2;
    if (offered)
        SetHeight(kRestartHeight);
    else
        RestoreDesignSize();
    Command1.SetTop(offered ? kRestartButtonTop : kDesignButtonTop);
    chkReboot.SetTop(offered ? kRestartButtonTop : kDesignCheckTop);
    Shape1.SetHeight(offered ? kRestartBandHeight : kDesignBandHeight);
    lblReboot.SetVisible(offered);
    chkReboot.SetVisible(offered);
    if (!offered) return;
    lblReboot.SetTop(kRestartTextTop);
    lblReboot.SetCaption(State.RestartState == 1
                             ? "Some components will not be removed until you next restart your computer."
                             : "The computer must be restarted to complete uninstallation.");
    chkReboot.SetValue(State.RestartState == 2 ? 1 : 0);
}

void UninstallCompleteForm::Form_Load() {
    SetIcon(MainSetupIcon());
    // Diagnostic switches that force a restart state; with both set, the second wins. They must
    // come before the three calls below, which read the state.
    if (Definition.Diag("REB1")) State.RestartState = 1;
    if (Definition.Diag("REB2")) State.RestartState = 2;
    ApplyFonts();
    SetTexts();
    OfferRestart();
}

void UninstallCompleteForm::Finish() {
    // The visibility test matters: OfferRestart hides the box without clearing its value, so an
    // old tick must not restart Windows. A restart also skips the web address.
    if (chkReboot.Visible() && chkReboot.Value() != 0)
        installer::RebootWindows();
    else if (!Definition.OPENURLUNINSTALL.empty())
        installer::OpenUrlWithBrowser(Definition.OPENURLUNINSTALL, State.TempFolder, true);
    ExitUninstaller(0);
}

void UninstallCompleteForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode == forms::UnloadMode::FormCode) return;
    cancel = true;
    // Finish never returns, so the line below serves the other unload modes, which end the program
    // with neither a restart nor the web address.
    if (mode == forms::UnloadMode::FormControlMenu) Finish();
    ExitUninstaller(0);
}

void UninstallCompleteForm::OnClick(forms::CommandButton&) { Finish(); }

UninstallCompleteForm& UninstallComplete() {
    static UninstallCompleteForm form;
    return form;
}

}  // namespace uninstaller
