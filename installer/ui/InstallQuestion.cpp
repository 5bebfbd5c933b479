/*
 * Asks, in a modal form, whether running programs may be closed before an upgrade or patch.
 * AskToCloseProgramsForm clears the answer, shows the form, reads the answer and unloads the form,
 * in that order. Loading picks the texts and fits the form around them; the buttons and the close
 * box only store the answer and hide the form, which ends the modal wait.
 */
#include "installer/ui/InstallQuestion.h"

#include "forms/Controls.h"
#include "forms/PictureBox.h"
#include "installer/common/UiTexts.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/FormPicture.h"

namespace installer {

namespace {

constexpr std::size_t kShortText = 40;
constexpr int kWideLabel = 6300;

}  // namespace

InstallQuestionForm::InstallQuestionForm()
    : Form("Question", 7215, 4020, forms::Units::Twips),
      Label1(AddLabel("", 960, 120, 6060, 285)),
      Picture1(AddPictureBox(120, 180, 720, 720)),
      Command2(AddButton("No", 1680, 3360, 1575, 495)),
      Command1(AddButton("Yes", 3960, 3360, 1575, 495, true)) {
    ui::SetMessageFormLook(*this);
    Label1.SetFont(ui::Arial(12));
    Label1.SetWordWrap(true);
    Label1.SetAutoSize(true);
    Command1.SetFont(ui::Arial(14.25f, true));
    Command2.SetFont(ui::Arial(14.25f, true));
}

void InstallQuestionForm::Form_Load() {
    SetIcon(ui::ProgramIcon());
    ui::DrawMessagePicture(Picture1, ui::MessagePicture::Question);
    // The form object is reused and an earlier load may have left the label at 6300, so the width
    // is set back before the text is measured.
    Label1.SetWidth(6060);
    if (ui::UsesLanguageFonts()) ui::ApplyLanguageFonts(*this, {&Label1, &Command1, &Command2});
    Command1.SetCaption(UiText(UI_TEXT_YES));
    Command2.SetCaption(UiText(UI_TEXT_NO));
    std::string first;
    // Language base 100 has separate built-in sentences for patch and upgrade; other languages
    // share one text and also get their own window title.
    if (ui::LanguageBaseInUse() == 100) {
        first = Setup.InstallType == "Patch"
                    ? "In order to patch this program, it is important that one or more of your open programs be "
                      "closed."
                    : "In order to upgrade this program, it is important that one or more of your open programs be "
                      "closed.";
    } else {
        first = UiText(UI_TEXT_CLOSE_PROGRAMS_NEEDED);
        SetCaption(UiText(UI_TEXT_NOTICE));
    }
    const std::string text = first + "\r\n\r\n" + UiText(UI_TEXT_CLOSE_PROGRAMS_ADVICE) + "\r\n\r\n" +
                             UiText(UI_TEXT_CLOSE_PROGRAMS_QUESTION);
    Label1.SetCaption(text);
    // Needs the caption already set: the label grows with its wrapped text, and the buttons go 200
    // twips below it.
    const int buttonsTop = Label1.Top() + Label1.Height() + 200;
    Command1.SetTop(buttonsTop);
    Command2.SetTop(buttonsTop);
    SetHeight(Command1.Top() + Command1.Height() + 600);
    // Widened only after the height was taken. With the label at 960 and 6300 wide, the form
    // becomes 960 + 6300 + 200 = 7460 twips wide.
    if (text.size() > kShortText) Label1.SetWidth(kWideLabel);
    SetWidth(Label1.Left() + Label1.Width() + 200);
}

void InstallQuestionForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    // Other unloads, such as the one in AskToCloseProgramsForm, must go through; the close box is
    // turned into a hide that answers No.
    if (mode != forms::UnloadMode::FormControlMenu) return;
    cancel = true;
    ContinueSelected = false;
    Hide();
}

void InstallQuestionForm::OnClick(forms::CommandButton& button) {
    ContinueSelected = &button == &Command1;
    Hide();
}

InstallQuestionForm& InstallQuestion() {
    static InstallQuestionForm form;
    return form;
}

bool AskToCloseProgramsForm() {
    InstallQuestion().ContinueSelected = false;
    InstallQuestion().Show(forms::ShowMode::Modal);
    // Read before the unload, while the form still holds the answer.
    const bool yes = InstallQuestion().ContinueSelected;
    InstallQuestion().Unload();
    return yes;
}

}  // namespace installer
