// The information page: the licence or disclaimer text, agreed to before the run.
#include "forms/DoEvents.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/common/XPButtons.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/DisclaimerFile.h"
#include "installer/ui/Wizard1.h"
#include "win32/Window.h"

namespace installer {

namespace {

[[noreturn]] void EndWithoutInformation(const std::string& text) {
    ShowNotice(text);
    Globals.ExitCode = EXIT_DISCLAIMER_MISSING;
    ExitInstaller();
}

}  // namespace

void Wizard1Form::ShowInformationPage() {
    WhichScreen = 2;
    HideFolderPage();
    if (Wizard3()) {
        cmdGoBack2.SetVisible(true);
        EnableNext(false);
        if (!LayoutZero()) cmdGoEnd2.SetLeft(5600 - 3 * UILangChange);
    } else {
        cmdGoBack.SetVisible(true);
        cmdGoEnd.SetLeft(LayoutZero() ? 4680 : 5880);
        if (!LayoutZero()) cmdGoBack.SetLeft(7180);
        if (Setup.GUITYPE == "WIZARD2") EnableNext(false);
    }
    NextLocked = InfoAgree.Value() == 0;
    if (Setup.GUITYPE == "WIZARD1") EnableNext(!NextLocked);  // a locked Next looks it
    forms::DoEvents();
    lblMainTitle.SetCaption(Setup.NAME + Setup.VERSION + " " + UiText(UI_TEXT_INFORMATION));
    const std::string entry = LanguageDisclaimerFile();
    if (entry.empty()) {
        txtInfoText.SetText(Setup.DisclaimerText);
    } else {
        const std::string path = DisclaimerFilePath(entry);
        if (!FileExists(path))
            EndWithoutInformation(
                "The license/disclaimer file specified for this language cannot be found. You cannot install this "
                "program.");
        SetMousePointer(forms::MousePointer::Hourglass);
        txtInfoText.SetText(ReadDisclaimerFileOrEnd(path));
        SetMousePointer(forms::MousePointer::Default);
    }
    for (forms::Control* control :
         {static_cast<forms::Control*>(&txtInfoText), static_cast<forms::Control*>(&InfoAgree),
          static_cast<forms::Control*>(&InfoDisagree)})
        control->SetVisible(true);
    if (Setup.GUITYPE != "WIZARD1" && InfoDisagree.hWnd()) SetFocus(InfoDisagree.hWnd());
}

// An option that is now selected locks or unlocks Next.
void Wizard1Form::AgreeChanged(bool agreed) {
    NextLocked = !agreed;
    EnableNext(agreed);
    forms::CommandButton& next = Wizard3() ? cmdGoNext2 : cmdGoNext;
    if (agreed && next.hWnd()) SetFocus(next.hWnd());
}

// The click flag keeps a button's enabled look only while its click is handled; a
// lock outlasts the click (Next, Change...) that set it.
void Wizard1Form::EnableNext(bool enabled) {
    if (!enabled) XPButtonWizard.SuppressDisabledLook = false;
    if (Wizard3()) {
        cmdGoNext2.SetEnabled(enabled);
        return;
    }
    cmdGoNext.SetEnabled(enabled);
    RestyleNext();
}

}  // namespace installer
