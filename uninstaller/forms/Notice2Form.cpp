/*
 * Shows a message with an OK button in a modal form. ShowNotice2Form reuses one static form and
 * hands it the caption; Form_Load sets fonts and texts, and LayOut then fits the form to the
 * message. The message comes from Question.TheCaptionLine, not from the first argument, so it must
 * be set beforehand.
 */
#include "uninstaller/forms/Notice2Form.h"

#include "installer/ui/FormLooks.h"
#include "forms/DoEvents.h"
#include "installer/common/AppIcon.h"
#include "uninstaller/forms/FormLooks.h"
#include "uninstaller/forms/UninstallerFonts.h"
#include "uninstaller/forms/UninstallerPictures.h"
#include "uninstaller/state/UninstallerState.h"
#include "uninstaller/texts/UninstallerStrings.h"

namespace uninstaller {

namespace {

// Texts up to this length keep the design width of the label.
constexpr std::size_t kShortText = 40;
constexpr int kWideLabel = 6612;
constexpr int kDesignLabelWidth = 5400;

}  // namespace

Notice2Form::Notice2Form()
    : Form("Notice", 7860, 3690, forms::Units::Twips),
      Picture1(AddPictureBox(240, 240, 720, 720)),
      Label1(AddLabel("", 1080, 240, kDesignLabelWidth, 285)),
      Command1(AddButton("&OK", 3000, 2520, 1455, 495, true)) {
    SetFormLook(*this, false, false, false);
    Picture1.SetBorder(false);
    Label1.SetWordWrap(true);
    Label1.SetAutoSize(true);
    Label1.SetFont(installer::ui::Arial(11.25f));
    Command1.SetFont(installer::ui::Arial(12, true));
}

void Notice2Form::LayOut() {
    forms::DoEvents();
    Command1.SetTop(Label1.Top() + Label1.Height() + 200);
    Command1.SetVisible(true);
    SetHeight(Command1.Top() + Command1.Height() + 600);
    // A text of more than 40 characters widens the label from 5400 to 6612; with its left edge at
    // 1080 the form becomes 1080 + 6612 + 200 = 7892 wide. The button is centred last because it
    // needs the final width.
    if (Label1.Caption().size() > kShortText) Label1.SetWidth(kWideLabel);
    SetWidth(Label1.Left() + Label1.Width() + 200);
    Command1.SetLeft(Width() / 2 - Command1.Width() / 2);
}

void Notice2Form::Form_Load() {
    SetIcon(MainSetupIcon());
    installer::SetAppIcon(*this);
    // The button stays hidden until LayOut has placed it. The label's width is put back because
    // LayOut may have enlarged it for an earlier message.
    Command1.SetVisible(false);
    Label1.SetWidth(kDesignLabelWidth);
    Picture1.Cls();
    DrawFormPicture(Picture1, FormPicture::Information);
    ApplyUninstallerFont(Command1, 12, false);
    ApplyUninstallerFont(Label1, 11, false);
    // Replaces the fonts set just above, so it must follow them, and it must come before LayOut
    // measures the label.
    if (UsesCjkFonts()) {
        ApplyCjkFont(Command1, 12);
        ApplyCjkFont(Label1, 12);
        ApplyCjkFont(*this, 0);
    }
    SetCaption(UninstallerText(8));
    Command1.SetCaption(UninstallerText(7));
    Label1.SetCaption(Question.TheCaptionLine);
    // A caption that was handed over replaces the standard one for a single showing; clearing it
    // keeps the next notice from inheriting it.
    if (!nextCaption_.empty()) SetCaption(nextCaption_);
    nextCaption_.clear();
    LayOut();
}

void Notice2Form::OnClick(forms::CommandButton&) { Unload(); }

Notice2Form& Notice2() {
    static Notice2Form form;
    return form;
}

void ShowNotice2Form(const std::string&, const std::string& caption) {
    Notice2Form& form = Notice2();
    form.SetNextCaption(caption);
    form.Show(forms::ShowMode::Modal);
}

}  // namespace uninstaller
