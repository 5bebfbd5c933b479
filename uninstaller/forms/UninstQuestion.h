#pragma once
// The start form: "Uninstall <name><version>" asking whether to remove the program.
// Its load (after the definition file is read) sets the texts of the language, the
// picture of the Windows look and the fonts; "Yes" runs the removal, "No" and the close
// box end the program (the working copy deleted at the next restart). While processes
// are being closed the user's close box is ignored. During the run the question reads
// "Please wait..." and the buttons are gone.

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"

namespace uninstaller {

class UninstQuestionForm : public forms::Form {
public:
    UninstQuestionForm();

    void PleaseWait();
    void Hourglass(bool busy);

    forms::Shape& Shape1;
    forms::PictureBox& Picture1;
    forms::Label& lblUninstallTitle;
    forms::CommandButton& cmdUninstallYes;
    forms::CommandButton& cmdUninstallNo;

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
    void ApplyFonts();
};

UninstQuestionForm& UninstQuestion();

}  // namespace uninstaller
