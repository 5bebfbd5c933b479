#pragma once
// The leftover list: files and folders in the program folder that the install did not
// add, offered for removal. "Remove Files" asks again (UninstallRemainConfirm) and
// RemoveFiles holds the answer; "Do NOT Remove Files" and the close box keep them.
// The list holds at most kShownLeftovers lines.

#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/ListControls.h"

namespace uninstaller {

class UninstallRemainingFilesForm : public forms::Form {
public:
    UninstallRemainingFilesForm();

    // The entries the next load lists (blank ones are skipped).
    void SetEntries(std::vector<std::string> entries) { entries_ = std::move(entries); }

    bool RemoveFiles = false;

    forms::Label& lblRemainingTitle;
    forms::ListBox& List1;
    forms::CommandButton& Command1;
    forms::CommandButton& Command2;

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
    void ApplyFonts();
    void SetTexts();
    void FillList();
    std::vector<std::string> entries_;
};

UninstallRemainingFilesForm& UninstallRemainingFiles();

// The list's horizontal extent: its widest line (in the list's font), in pixels.
void lstAddHScroll(forms::ListBox& list);

}  // namespace uninstaller
