#pragma once
// The uninstaller's message form: Question.TheCaptionLine beside the information
// picture, OK below it; the form grows with its text. Caption "Notice" (text 8) unless
// the caller names another. Show returns when the form has closed.

#include <string>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"

namespace uninstaller {

class Notice2Form : public forms::Form {
public:
    Notice2Form();

    // The caption after loading; empty keeps text 8.
    void SetNextCaption(std::string caption) { nextCaption_ = std::move(caption); }

    forms::PictureBox& Picture1;
    forms::Label& Label1;
    forms::CommandButton& Command1;

private:
    void Form_Load() override;
    void OnClick(forms::CommandButton& button) override;
    void LayOut();
    std::string nextCaption_;
};

Notice2Form& Notice2();

// The notice hook of the layers below (SetNotice2Form).
void ShowNotice2Form(const std::string& text, const std::string& caption);

}  // namespace uninstaller
