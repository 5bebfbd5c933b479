#include "installer/ui/InstallMSG.h"

#include "forms/Controls.h"
#include "forms/DoEvents.h"
#include "installer/common/UiTexts.h"
#include "installer/common/InstallFormState.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormLooks.h"

namespace installer {

namespace {

constexpr int kHeightWithoutAnimation = 1575;

}  // namespace

InstallMSGForm::InstallMSGForm()
    : Form("Installing", 6210, 1800, forms::Units::Twips), lblInstallMsg(AddLabel("", 240, 360, 5250, 285)) {
    SetLook({.captionBar = true, .controlBox = false, .showInTaskbar = true, .centred = true});
    lblInstallMsg.SetFont(ui::Arial(12, true));
    lblInstallMsg.SetWordWrap(true);
    lblInstallMsg.SetAutoSize(true);
}

// Errors of the set-up are ignored: the window shows what it could set.
void InstallMSGForm::Form_Load() {
    SetIcon(ui::ProgramIcon());
    // The animation control ("Gif89.Gif89") is not part of this system: its creation
    // fails, which the window ignores, so only the switched-off animation changes it.
    if (Setup.AnimationOff) {
        SetHeight(kHeightWithoutAnimation);
        Install.NoAnimation = true;
    } else {
        RestoreDesignSize();
    }
    SetMousePointer(forms::MousePointer::Hourglass);
    if (ui::UsesLanguageFonts()) ui::ApplyLanguageFonts(*this, {&lblInstallMsg});
    lblInstallMsg.SetCaption(UiText(UI_TEXT_INSTALLING) + " " + Setup.NAME + UiText(UI_TEXT_PLEASE_WAIT));
    SetCaption(UiText(UI_TEXT_INSTALLING) + " " + Setup.NAME);
    forms::DoEvents();
}

InstallMSGForm& InstallMSG() {
    static InstallMSGForm form;
    return form;
}

}  // namespace installer
