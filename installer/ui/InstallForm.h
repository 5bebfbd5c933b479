#pragma once
// The classic install form "Install": the folder to install to (drive list, folder
// list, the selected-folder text), the link options and Install Now. Its load runs the
// start checks (PreInstallChecks.h) and sets up the default folder, which the wizard
// uses too; the form stays loaded for the whole run. Install Now (InstallNow.cpp) is
// also the trigger of passive and silent installs.
//
// Keys: Alt+F12 keeps the install log and opens it at the end; Alt+F11 asks for a
// restore point before the install.

#include <string>

#include "forms/Form.h"
#include "installer/common/VbError.h"

namespace installer {

class InstallForm : public forms::Form {
public:
    InstallForm();

    forms::Label& lblProgramTitle;
    forms::Label& lblInstructions;
    forms::Shape& Shape1;
    forms::Label& Label3;
    forms::DriveListBox& Drive1;
    forms::Label& Label4;
    forms::DirListBox& Dir1;
    forms::Label& Label2;
    forms::TextBox& Text1;
    forms::CommandButton& cmdRestoreDefaults;
    forms::CommandButton& Command1;  // Install Now!
    forms::CommandButton& Command2;  // Cancel
    forms::CheckBox& chkPrograms;
    forms::CheckBox& chkStartMenu;
    forms::CheckBox& chkDesktop;
    forms::CheckBox& chkAllUsers;
    forms::CheckBox& chkCurrentUser;

    std::string za;            // the drive list's drive after the first placement
    std::string zb;            // the folder list's path then ("C:" for a root)
    std::string FinalDirPath;  // the folder list's path at the end of the set-up
    std::string IType;         // the install type at the first activation
    std::string SelectedFile;
    bool CountTest = false;  // the first activation happened
    int numtotalcheckboxes = 0;
    int DisclaimerUseBy = 0;  // 0 the disclaimer text, 1 a disclaimer file
    std::string DFullFileToOpen;

    void SetCaptionsandOptions();
    // Install Now: installs into the chosen folder and ends the installer, or returns
    // to the form when the user must choose again.
    void InstallNowClick();
    // The first activation, also run by a passive or silent install.
    void FirstActivation();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void Form_Unload() override;
    void OnClick(forms::CommandButton& button) override;
    void OnCheckClick(forms::CheckBox& box) override;
    void OnTextChange(forms::TextBox& box) override;
    void OnDriveChange(forms::DriveListBox& list) override;
    void OnDirChange(forms::DirListBox& list) override;
    void OnKeyDown(int& key, int shift) override;

    void FolderSetUp(const std::string& initialBase);
    void WriteTest();
    bool OpenFolder(const std::string& path);
    void PlaceLinkBoxes();
    void ApplyUpgradeFolderMode();
    void FinishInstall();

    bool grownForInstallFor_ = false;
    bool movedUp_ = false;
};

// The one Install form of the run.
InstallForm& InstallFormObject();
// A fresh form for a new start of the installer (tests start it more than once).
void ResetInstallFormObject();

}  // namespace installer
