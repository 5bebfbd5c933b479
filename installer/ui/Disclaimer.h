#pragma once
// The classic form's licence or disclaimer window, shown modally by Install Now before
// anything is installed: Install hides it and the install goes on; Cancel and the
// close box end the installer with exit code 22. The text is the <DISCLAIMER>
// section's or a file's (the Install form's DisclaimerUseBy and DFullFileToOpen).

#include <cstddef>
#include <string>

#include "forms/Form.h"

namespace installer {

// Texts of at most this many characters fit the large label.
constexpr std::size_t kDisclaimerLabelLimit = 525;

// Where the text goes: the large label or the scrolling, read-only text box.
enum class DisclaimerPlace { Label, TextBox };

// The place of a text of the given length: from a file (fromFile) or from the section,
// with the section's DISCLAIMERTYPE (-1 when it sets none).
DisclaimerPlace DisclaimerPlaceFor(bool fromFile, std::size_t length, int disclaimerType);

class DisclaimerForm : public forms::Form {
public:
    DisclaimerForm();

    forms::Label& lblDisclaimerTitle;
    forms::Label& lblDisclaimer;
    forms::TextBox& txtDisclaimer;
    forms::Label& Label1;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdInstall;

    // Reads the text (an unreadable file ends the installer with 26) and shows the
    // form modally; returns when Install was chosen.
    void ShowModal();

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
    void ApplyFonts();
    [[noreturn]] void Leave();
    void ShowText(const std::string& text, DisclaimerPlace place);

    std::string text_;  // of this showing
};

DisclaimerForm& Disclaimer();

// The disclaimer window, modal; returns when Install was chosen.
void ShowDisclaimer();

}  // namespace installer
