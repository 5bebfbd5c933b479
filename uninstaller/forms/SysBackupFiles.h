#pragma once
// The system-file question: the install replaced system files with newer versions;
// restore the old ones? RestoreSystemFiles holds the answer; the keep button (the
// default) and the close box keep the new ones.

#include "forms/Controls.h"
#include "forms/Form.h"

namespace uninstaller {

class SysBackupFilesForm : public forms::Form {
public:
    SysBackupFilesForm();

    bool RestoreSystemFiles = false;

    forms::Label& Label1;
    forms::Label& Label2;
    forms::CommandButton& cmdRestore;
    forms::CommandButton& cmdNoRestore;

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
    void PlaceForLanguage();
};

SysBackupFilesForm& SysBackupFiles();

}  // namespace uninstaller
