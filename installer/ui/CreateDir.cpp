/*
 * Asks a yes-or-no question in a form that one shared object serves. The constructor places the
 * controls, Form_Load sets the language's fonts and texts, and a click stores the answer in Create
 * and hides the form, so the caller can still read it.
 */
#include "installer/ui/CreateDir.h"

#include "forms/Controls.h"
#include "forms/PictureBox.h"
#include "installer/common/UiTexts.h"
#include "installer/common/LanguageFont.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/FormPicture.h"

namespace installer {

CreateDirForm::CreateDirForm()
    : Form("Create Folder?", 4125, 1935, forms::Units::Twips),
      Label1(AddLabel("", 960, 120, 3015, 1095)),
      Picture1(AddPictureBox(120, 180, 720, 720)),
      Command2(AddButton("No", 1320, 1320, 1215, 495)),
      Command1(AddButton("Yes", 2760, 1320, 1215, 495, true)) {
    ui::SetMessageFormLook(*this, true, true);
    Label1.SetFont(ui::Arial(9.75f));
    Command1.SetFont(ui::Arial(9.75f));
    Command2.SetFont(ui::Arial(9.75f));
}

void CreateDirForm::Form_Load() {
    // Drops an answer left from before, so that closing the window without a click reads as No.
    Create = false;
    SetIcon(ui::ProgramIcon());
    ui::DrawMessagePicture(Picture1, ui::MessagePicture::Question);
    if (ui::UsesLanguageFonts()) {
        ApplyLanguageFont(Label1, 12);
        ui::ApplyLanguageFonts(*this, {&Command1, &Command2});
    }
    SetCaption(UiText(UI_TEXT_CREATE_FOLDER_CAPTION));
    Label1.SetCaption(UiText(UI_TEXT_CREATE_FOLDER_QUESTION));
    Command1.SetCaption(UiText(UI_TEXT_YES));
    Command2.SetCaption(UiText(UI_TEXT_NO));
}

void CreateDirForm::OnClick(forms::CommandButton& button) {
    // The buttons are compared by address, so the translated captions play no part.
    Create = &button == &Command1;
    Hide();
}

CreateDirForm& CreateDir() {
    // Built on the first call and kept, so the form shown and the Create read afterwards belong to
    // the same object.
    static CreateDirForm form;
    return form;
}

}  // namespace installer
