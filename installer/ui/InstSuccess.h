#pragma once
// The classic form's success window: the program is installed; offers to open the
// program and the README, or when a restart is needed, to restart now. OK (or the
// close box) carries out the choices once and hides the window.

#include "forms/Form.h"

namespace installer {

class InstSuccessForm : public forms::Form {
public:
    InstSuccessForm();
    bool FinishStarted = false;  // OK has started its work; a second OK does nothing

    forms::Label& lblInstallSuccess;
    forms::CheckBox& chkOpenProgram;
    forms::Label& lblRestartTitle;
    forms::CheckBox& chkReadme;
    forms::CheckBox& chkRestartNo;
    forms::CommandButton& cmdOK;

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
    void CarryOut();
};

InstSuccessForm& InstSuccess();

}  // namespace installer
