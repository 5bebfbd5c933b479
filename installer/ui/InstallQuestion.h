#pragma once
// The question before an upgrade or patch closes running programs: Yes lets the
// installer close them. Shown modally; the answer stays in ContinueSelected (true =
// Yes); the close box answers No.

#include "forms/Form.h"

namespace installer {

class InstallQuestionForm : public forms::Form {
public:
    InstallQuestionForm();
    bool ContinueSelected = false;

    forms::Label& Label1;
    forms::PictureBox& Picture1;
    forms::CommandButton& Command2;  // No
    forms::CommandButton& Command1;  // Yes

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
};

InstallQuestionForm& InstallQuestion();

// The run's question hook (SetCloseProgramsQuestion): the form shown modally, its answer,
// the form unloaded.
bool AskToCloseProgramsForm();

}  // namespace installer
