/*
 * Shows one message in a modal form whose size and button places are worked out anew at each load.
 * Callers leave the text and an optional caption in Install, then call Show, or let ShowText store
 * the text for them. OK merely unloads the form, so OK and the close box meet in Form_QueryUnload,
 * where the two check boxes take effect.
 */
#include "installer/ui/Notice1.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "installer/common/UiTexts.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RebootWindows.h"
#include "installer/common/VbText.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/FormPicture.h"

namespace installer::Notice1 {

namespace {

// Texts up to this length keep the design width of the label.
constexpr std::size_t kShortText = 40;
constexpr int kWideLabel = 6612;

class Notice1Form : public forms::Form {
public:
    Notice1Form()
        : Form("Notice", 7860, 3690, forms::Units::Twips),
          Label1(AddLabel("", 1080, 240, 4935, 285)),
          Picture1(AddPictureBox(180, 240, 720, 720)),
          Command1(AddButton("&OK", 2880, 2760, 2052, 612, true)),
          Check1(AddCheckBox("Don't remove Installation LOG file", 120, 2760, 2292, 732)),
          chkNotReboot(AddCheckBox("Do not reboot now - I will reboot later", 5400, 2760, 2292, 732)) {
        ui::SetMessageFormLook(*this, false);
        Label1.SetFont(ui::Arial(12));
        Label1.SetWordWrap(true);
        Label1.SetAutoSize(true);
        Command1.SetFont(ui::Arial(12, true));
    }

private:
    void Form_Load() override {
        SetIcon(ui::ProgramIcon());
        // Each showing starts from the design.
        Command1.SetVisible(false);
        Check1.SetVisible(false);
        chkNotReboot.SetVisible(false);
        // Both boxes start unchecked, so closing the form untouched removes the log and restarts
        // Windows wherever those boxes are offered.
        Check1.SetValue(0);
        chkNotReboot.SetValue(0);
        Label1.SetWidth(4935);
        if (ui::UsesLanguageFonts()) ui::ApplyLanguageFonts(*this, {&Label1, &Check1, &chkNotReboot, &Command1});
        ui::DrawMessagePicture(Picture1, ui::MessagePicture::Information);

        SetCaption(Install.TheCaptionFrmCapt.empty() ? UiText(UI_TEXT_NOTICE) : Install.TheCaptionFrmCapt);
        // The caption serves one showing; left in place it would also head the next message.
        Install.TheCaptionFrmCapt.clear();
        Command1.SetCaption(UiText(UI_TEXT_OK));
        Check1.SetCaption(UiText(UI_TEXT_KEEP_LOG));
        chkNotReboot.SetCaption(UiText(UI_TEXT_RESTART_LATER));
        Label1.SetCaption(Install.TheCaptionLine);

        // Measured after the caption is set, because the label's height follows its text.
        const int buttonsTop = Label1.Top() + Label1.Height() + 200;
        Command1.SetTop(buttonsTop);
        Check1.SetTop(buttonsTop);
        chkNotReboot.SetTop(buttonsTop);
        Command1.SetVisible(true);
        const std::string logInProgramFolder = Install.ProgramPath + "\\" + InstallLogFiles.LogFileName;
        // Windows paths ignore case, so both sides are compared in upper case.
        Check1.SetVisible(UCase(InstallLogFiles.LogFilePath) == UCase(logInProgramFolder) &&
                          Globals.CriticalErrorLogged);
        chkNotReboot.SetVisible(Install.PatchReboot);

        SetHeight(Command1.Top() + Command1.Height() + 600);
        // A text of 40 characters keeps the narrow label, one of 41 gets the wide one: 1080 + 6612
        // + 200 makes the form 7892 twips wide.
        if (Install.TheCaptionLine.size() > kShortText) Label1.SetWidth(kWideLabel);
        SetWidth(Label1.Left() + Label1.Width() + 200);
        Command1.SetLeft(Width() / 2 - Command1.Width() / 2);
        chkNotReboot.SetLeft(Command1.Left() + Command1.Width() + 80);
        // In a form 7892 wide OK starts at 2920 and this box at 618. In one 6215 wide OK starts at
        // 2081, which would put the box at -221, so it goes to 1.
        const int checkLeft = Command1.Left() - Check1.Width() - 10;
        Check1.SetLeft(checkLeft > 0 ? checkLeft : 1);
    }

    // OK and the close box both carry out the two offers before the form goes.
    void Form_QueryUnload(bool&, forms::UnloadMode) override {
        // A box that was not offered is hidden, and its unchecked value must not count as an
        // answer.
        if (Check1.Visible() && Check1.Value() == 0) Globals.RemoveLogChosen = true;
        if (chkNotReboot.Visible() && chkNotReboot.Value() == 0) RebootWindows();
    }

    void OnClick(forms::CommandButton&) override { Unload(); }

    forms::Label& Label1;
    forms::PictureBox& Picture1;
    forms::CommandButton& Command1;
    forms::CheckBox& Check1;
    forms::CheckBox& chkNotReboot;
};

}  // namespace

// The form is built at the first call and reused; Install.TheCaptionLine must be filled before.
void Show() {
    static Notice1Form form;
    form.Show(forms::ShowMode::Modal);
}

void ShowText(const std::string& text) {
    Install.TheCaptionLine = text;
    Show();
}

}  // namespace installer::Notice1
