/*
 * Asks whether to remove the program and starts the removal from its Yes button. Loading sets
 * fonts before captions, because a failed language font changes State.LanguageBase and with it the
 * language to be shown. PleaseWait turns the same form into the progress notice of the run.
 */
#include "uninstaller/forms/UninstQuestion.h"

#include "installer/ui/FormLooks.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/forms/FormLooks.h"
#include "uninstaller/forms/UninstallerFonts.h"
#include "uninstaller/forms/UninstallerPictures.h"
#include "uninstaller/run/EndWithoutRemoval.h"
#include "uninstaller/run/RunUninstall.h"
#include "uninstaller/state/UninstallerState.h"
#include "uninstaller/texts/UninstallerStrings.h"

namespace uninstaller {

UninstQuestionForm::UninstQuestionForm()
    : Form("Uninstall", 6705, 1755, forms::Units::Twips),
      Shape1(AddShape(0, 0, 6735, 1095)),
      Picture1(AddPictureBox(120, 120, 720, 720)),
      lblUninstallTitle(AddLabel("", 1020, 120, 5490, 855)),
      cmdUninstallYes(AddButton("Yes", 3120, 1200, 1695, 450)),
      cmdUninstallNo(AddButton("No", 4920, 1200, 1695, 450, true)) {
    SetLook({.captionBar = true, .controlBox = true, .showInTaskbar = true});
    SetWhiteBand(Shape1, Picture1, {&lblUninstallTitle});
    lblUninstallTitle.SetWordWrap(true);
    lblUninstallTitle.SetFont(installer::ui::Arial(9.75f));
    cmdUninstallYes.SetFont(installer::ui::Arial(9.75f));
    cmdUninstallNo.SetFont(installer::ui::Arial(9.75f));
}

// A language font that cannot be made for the question means English.
void UninstQuestionForm::ApplyFonts() {
    ApplyUninstallerFont(lblUninstallTitle, 10, false);
    ApplyUninstallerFont(cmdUninstallYes, 10, true);
    ApplyUninstallerFont(cmdUninstallNo, 10, true);
    if (!UsesCjkFonts()) return;
    // The question's label is the test for the language font. When it fails, the buttons are not
    // tried and keep the face that ApplyUninstallerFont gave them.
    if (!ApplyCjkFont(lblUninstallTitle, 12)) {
        forms::Font font = lblUninstallTitle.GetFont();
        font.Charset = 1;
        lblUninstallTitle.SetFont(font);
        // 100 lies outside the range UsesCjkFonts tests, so forms loaded later skip the language
        // fonts too.
        State.LanguageBase = 100;
        return;
    }
    ApplyCjkFont(cmdUninstallYes, 12);
    ApplyCjkFont(cmdUninstallNo, 12);
    ApplyCjkFont(*this, 0);
}

void UninstQuestionForm::Form_Load() {
    SetIcon(MainSetupIcon());
    // PleaseWait hides both buttons, so a new load has to bring them back.
    cmdUninstallYes.SetVisible(true);
    cmdUninstallNo.SetVisible(true);
    ApplyFonts();
    const std::string name = Definition.NAME + Definition.VERSION;
    SetCaption(UninstallerText(1) + " " + name);
    // The English question names the program itself; in the other languages text 2 stands as it is
    // and the name appears in the caption.
    lblUninstallTitle.SetCaption(EnglishInUse() ? "Are you sure you want to remove " + name + " from your computer?"
                                                : UninstallerText(2));
    cmdUninstallYes.SetCaption(UninstallerText(3));
    cmdUninstallNo.SetCaption(UninstallerText(4));
    DressPicture(Shape1, Picture1, FormPicture::Question);
}

void UninstQuestionForm::PleaseWait() {
    lblUninstallTitle.SetCaption(UninstallerText(19));
    cmdUninstallYes.SetVisible(false);
    cmdUninstallNo.SetVisible(false);
}

void UninstQuestionForm::Hourglass(bool busy) {
    SetMousePointer(busy ? forms::MousePointer::Hourglass : forms::MousePointer::Default);
}

void UninstQuestionForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode == forms::UnloadMode::FormCode) return;
    cancel = true;
    // While processes are being closed just the close box is ignored; an unload for another reason
    // still goes on to EndWithoutRemoval.
    if (mode == forms::UnloadMode::FormControlMenu && State.ClosingProcesses) return;
    EndWithoutRemoval(false);
}

void UninstQuestionForm::OnClick(forms::CommandButton& button) {
    // This branch has no return of its own: it relies on EndWithoutRemoval ending the program,
    // since the next line starts the removal.
    if (&button == &cmdUninstallNo) EndWithoutRemoval(true);
    RunUninstall();
}

UninstQuestionForm& UninstQuestion() {
    static UninstQuestionForm form;
    return form;
}

}  // namespace uninstaller
