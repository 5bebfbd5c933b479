#pragma once
// The result form: "<name><version> has been removed from your computer." With a
// restart pending (RestartState 1) it says so and offers "Restart now"; with a restart
// required (2) the offer is checked. OK (and the user's close box) restarts Windows when
// the offer is checked, else opens the definition's web address, then ends the program.

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Shape.h"

namespace uninstaller {

class UninstallCompleteForm : public forms::Form {
public:
    UninstallCompleteForm();

    forms::Shape& Shape1;
    forms::Label& lblProgramUninstalled;
    forms::Label& lblReboot;
    forms::CheckBox& chkReboot;
    forms::CommandButton& Command1;

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
    void ApplyFonts();
    void SetTexts();
    void OfferRestart();
    [[noreturn]] void Finish();
};

UninstallCompleteForm& UninstallComplete();

// Text 6 with the program's name where the Russian text holds "...".
std::string RemovedText(const std::string& text6, const std::string& name);

}  // namespace uninstaller
