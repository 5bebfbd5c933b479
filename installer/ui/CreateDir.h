#pragma once
// The question whether a missing install folder may be created. Shown modally; Create
// holds the answer (true = Yes); closing the window counts as No.

#include "forms/Form.h"

namespace installer {

class CreateDirForm : public forms::Form {
public:
    CreateDirForm();
    bool Create = false;

    forms::Label& Label1;
    forms::PictureBox& Picture1;
    forms::CommandButton& Command2;  // No
    forms::CommandButton& Command1;  // Yes

private:
    void Form_Load() override;
    void OnClick(forms::CommandButton& button) override;
};

CreateDirForm& CreateDir();

}  // namespace installer
