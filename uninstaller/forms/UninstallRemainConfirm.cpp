/*
 * Asks for a second yes before leftovers are removed and leaves the answer in ReallySure. The load
 * and the close box set it to false, so a yes comes just from a click on cmdYesRemove. The form
 * hides after an answer, which lets a caller that showed it as modal go on and read the field.
 */
#include "uninstaller/forms/UninstallRemainConfirm.h"

#include "installer/ui/FormLooks.h"
#include "uninstaller/forms/FormLooks.h"
#include "uninstaller/forms/UninstallerFonts.h"
#include "uninstaller/texts/UninstallerStrings.h"

namespace uninstaller {

namespace {
// Used by the constructor and again by each English load, which has to replace a translated text
// left by an earlier one.
constexpr const char* kEnglishText =
    "Are you sure that you want to remove these files/folders?  They cannot be restored once they have been removed.";
}

UninstallRemainConfirmForm::UninstallRemainConfirmForm()
    : Form("Are you sure?", 8220, 1845, forms::Units::Twips),
      Shape1(AddShape(0, 0, 8250, 1095)),
      Picture1(AddPictureBox(120, 120, 720, 720)),
      Label1(AddLabel(kEnglishText, 1020, 120, 6975, 855)),
      cmdNoRemove(AddButton("NO!  Leave them!", 1560, 1200, 3132, 510, true)),
      cmdYesRemove(AddButton("Yes - Remove Them!", 4920, 1200, 3132, 510)) {
    SetFormLook(*this, false, true);
    SetWhiteBand(Shape1, Picture1, {&Label1});
    Label1.SetWordWrap(true);
    for (forms::Control* control : std::initializer_list<forms::Control*>{&Label1, &cmdNoRemove, &cmdYesRemove})
        control->SetFont(installer::ui::Arial(9.75f));
}

void UninstallRemainConfirmForm::Form_Load() {
    // The form object outlives its use, so a yes given to an earlier question must not carry over.
    ReallySure = false;
    SetIcon(MainSetupIcon());
    DressPicture(Shape1, Picture1, FormPicture::Question);
    ApplyUninstallerFont(Label1, 10, false);
    ApplyUninstallerFont(cmdNoRemove, 10, true);
    ApplyUninstallerFont(cmdYesRemove, 10, true);
    if (UsesCjkFonts()) {
        for (forms::Control* control : std::initializer_list<forms::Control*>{&Label1, &cmdNoRemove, &cmdYesRemove})
            ApplyCjkFont(*control, 12);
        ApplyCjkFont(*this, 0);
    }
    // Each load starts from the English design.
    const bool english = EnglishInUse();
    Label1.SetCaption(english ? kEnglishText : UninstallerText(16));
    // The translated buttons carry texts 3 and 4, the same plain yes and no as on the start form;
    // just the English captions spell out the result.
    cmdYesRemove.SetCaption(english ? "Yes - Remove Them!" : UninstallerText(3));
    cmdNoRemove.SetCaption(english ? "NO!  Leave them!" : UninstallerText(4));
}

void UninstallRemainConfirmForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    // Cancelling the close box's unload keeps the form and its answer; other unload modes are let
    // through.
    if (mode != forms::UnloadMode::FormControlMenu) return;
    cancel = true;
    ReallySure = false;
    Hide();
}

void UninstallRemainConfirmForm::OnClick(forms::CommandButton& button) {
    ReallySure = &button == &cmdYesRemove;
    Hide();
}

UninstallRemainConfirmForm& UninstallRemainConfirm() {
    static UninstallRemainConfirmForm form;
    return form;
}

}  // namespace uninstaller
