#pragma once
// "Are you sure?": the second question before leftovers are removed. ReallySure holds
// the answer; "NO!  Leave them!" (the default) and the close box say no.

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"

namespace uninstaller {

class UninstallRemainConfirmForm : public forms::Form {
public:
    UninstallRemainConfirmForm();

    bool ReallySure = false;

    forms::Shape& Shape1;
    forms::PictureBox& Picture1;
    forms::Label& Label1;
    forms::CommandButton& cmdNoRemove;
    forms::CommandButton& cmdYesRemove;

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
};

UninstallRemainConfirmForm& UninstallRemainConfirm();

}  // namespace uninstaller
