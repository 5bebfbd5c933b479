#include "installer/ui/Disclaimer.h"

#include "forms/Controls.h"
#include "forms/ListControls.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LanguageFont.h"
#include "installer/common/UiTexts.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/DisclaimerFile.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/InstallForm.h"

namespace installer {

namespace {

constexpr COLORREF kTitleBlue = 0x00C00000;  // RGB(0, 0, 192)
constexpr int kChineseTraditionalBase = 1000;
constexpr int kLastWesternBase = 700;
constexpr std::size_t kLongName = 15;

forms::Font TitleFont() {
    forms::Font font = ui::Arial(15.75f, true);
    font.Underline = true;
    return font;
}

}  // namespace

DisclaimerPlace DisclaimerPlaceFor(bool fromFile, std::size_t length, int disclaimerType) {
    const bool longText = length > kDisclaimerLabelLimit;
    if (fromFile) return disclaimerType == 0 && !longText ? DisclaimerPlace::Label : DisclaimerPlace::TextBox;
    // The section's own rule: a long text goes to the label only when asked for (type 0),
    // a short one to the text box only with type 1.
    if (longText) return disclaimerType != 0 ? DisclaimerPlace::TextBox : DisclaimerPlace::Label;
    return disclaimerType == 1 ? DisclaimerPlace::TextBox : DisclaimerPlace::Label;
}

DisclaimerForm::DisclaimerForm()
    : Form("Information", 8580, 4905, forms::Units::Twips),
      lblDisclaimerTitle(AddLabel("", 0, 120, 8535, 855)),
      lblDisclaimer(AddLabel("", 240, 960, 8175, 375)),
      txtDisclaimer(AddTextBox(240, 960, 8052, 2052, forms::TextBoxKind::MultiLine)),
      Label1(AddLabel("", 240, 3240, 8055, 735)),
      cmdCancel(AddButton("Cancel", 480, 4080, 2895, 615, true)),
      cmdInstall(AddButton("Install", 5040, 4080, 2895, 615)) {
    ui::SetMessageFormLook(*this);
    lblDisclaimerTitle.SetAlignment(forms::Alignment::Center);
    lblDisclaimerTitle.SetForeColor(kTitleBlue);
    lblDisclaimer.SetWordWrap(true);  // before AutoSize, so the design width stays
    lblDisclaimer.SetAutoSize(true);
    txtDisclaimer.SetLocked(true);
    txtDisclaimer.SetVisible(false);
}

// The design fonts first, so a language chosen for an earlier showing leaves nothing.
void DisclaimerForm::ApplyFonts() {
    lblDisclaimerTitle.SetFont(TitleFont());
    lblDisclaimer.SetFont(ui::Arial(12));
    txtDisclaimer.SetFont(ui::Arial(9.75f));
    Label1.SetFont(ui::Arial(11.25f, true));
    cmdCancel.SetFont(ui::Arial(12, true));
    cmdInstall.SetFont(ui::Arial(12, true));
    const int base = ui::LanguageBaseInUse();
    if (ui::UsesLanguageFonts()) {
        ui::ApplyLanguageFonts(*this, {&Label1, &lblDisclaimerTitle, &cmdCancel, &cmdInstall});
        ApplyLanguageFont(lblDisclaimer, 12);
        ApplyLanguageFont(txtDisclaimer, 12);
        if (base == kChineseTraditionalBase) ApplyLanguageFont(Label1, 16);
    }
    if (base <= kLastWesternBase && Setup.NAME.size() > kLongName) {
        forms::Font font = cmdInstall.GetFont();
        font.Size = 14;
        cmdInstall.SetFont(font);
    }
}

void DisclaimerForm::Form_Load() {
    SetIcon(ui::ProgramIcon());
    ApplyFonts();
    SetCaption(Setup.NAME + Setup.VERSION + " " + UiText(UI_TEXT_INFORMATION));
    Label1.SetCaption(UiText(UI_TEXT_DISCLAIMER_AGREEMENT));
    cmdCancel.SetCaption(UiText(UI_TEXT_CANCEL));
    cmdInstall.SetCaption(UiText(UI_TEXT_INSTALL));
    lblDisclaimerTitle.SetCaption(Caption());
    lblDisclaimer.SetCaption("");
    txtDisclaimer.SetText("");

    const bool fromFile = InstallFormObject().DisclaimerUseBy == 1;
    ShowText(text_, DisclaimerPlaceFor(fromFile, text_.size(), Setup.DISCLAIMERTYPE));
}

// The file is read before the window is made, so an unreadable one ends the installer
// without a half-made window.
void DisclaimerForm::ShowModal() {
    InstallForm& install = InstallFormObject();
    if (install.DisclaimerUseBy == 1) {
        install.SetMousePointer(forms::MousePointer::Hourglass);
        text_ = ReadDisclaimerFileOrEnd(install.DFullFileToOpen);
        install.SetMousePointer(forms::MousePointer::Default);
    } else {
        text_ = Setup.DisclaimerText;
    }
    Show(forms::ShowMode::Modal);
}

void DisclaimerForm::ShowText(const std::string& text, DisclaimerPlace place) {
    const bool inLabel = place == DisclaimerPlace::Label;
    if (inLabel)
        lblDisclaimer.SetCaption(text);
    else
        txtDisclaimer.SetText(text);
    lblDisclaimer.SetVisible(inLabel);
    txtDisclaimer.SetVisible(!inLabel);
}

void DisclaimerForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode != forms::UnloadMode::FormControlMenu) return;
    cancel = true;
    if (Globals.ExitCode == 0) Globals.ExitCode = EXIT_USER_CANCELLED;
    Leave();
}

void DisclaimerForm::OnClick(forms::CommandButton& button) {
    if (&button == &cmdInstall) {
        Hide();
        return;
    }
    DeleteInstallLog();
    Globals.ExitCode = EXIT_USER_CANCELLED;
    Leave();
}

// The installer ends from inside the modal show, which never returns: the form lets go
// of its window first, so nothing of it is left loaded.
void DisclaimerForm::Leave() {
    Hide();
    ExitInstaller();
}

DisclaimerForm& Disclaimer() {
    static DisclaimerForm form;
    return form;
}

void ShowDisclaimer() { Disclaimer().ShowModal(); }

}  // namespace installer
