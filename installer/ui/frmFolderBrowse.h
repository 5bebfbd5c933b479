#pragma once
// "Select Folder": the wizard's folder chooser. A drive list, the captured folder tree
// of the shell's browser (picCapture), the chosen path, OK, Cancel and Restore Default.
// It is the host of a cCaptureBF: the capture shows it while its browser runs. One form
// object serves one change-folder request; afterwards the caller reads Cancelled and
// SelectedFolder.
//
// While InitFiring is set (until the first activation, and for Timer1's 4 s after a
// reload on the install drive or Restore Default) the tree's selection changes leave
// the text alone; dontrefire marks a drive change the form made itself.

#include <string>

#include "forms/Form.h"
#include "installer/ui/ICaptureBF.h"

namespace installer {

class frmFolderBrowse : public forms::Form, public ICaptureBF {
public:
    // wizard: the window that is enabled and focused again when the form goes.
    explicit frmFolderBrowse(HWND wizard);

    forms::DriveListBox& Drive1;
    forms::PictureBox& picCapture;
    forms::TextBox& Text1;
    forms::CommandButton& cmdRestDefault;
    forms::CommandButton& Command2;  // Cancel
    forms::CommandButton& Command1;  // OK
    forms::Timer& Timer1;

    bool Cancelled = true;  // until OK
    std::string SelectedFolder;
    bool ChangeTheFolder = false;
    bool InitFiring = true;
    bool dontrefire = false;

    // ---- ICaptureBF ----------------------------------------------------------------
    HWND CapturehWnd() override;
    void CaptureBrowseForFolder(cCaptureBF* capture) override { capture_ = capture; }
    void SelectionChanged(const std::string& path) override;
    void Unload() override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
    void OnTimer(forms::Timer& timer) override;
    void OnTextChange(forms::TextBox& box) override;
    void OnDriveChange(forms::DriveListBox& list) override;

    // Sets the drive as the program does; a change raises the drive change event.
    void MoveDriveTo(const std::string& drive);
    void BackToWizard();
    void Ok();
    void Cancel();
    void RestoreDefault();

    HWND wizard_;
    cCaptureBF* capture_ = nullptr;  // not owned; set while its browser is captured here
};

}  // namespace installer
