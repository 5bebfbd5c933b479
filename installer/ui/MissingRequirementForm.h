#pragma once
// frmMissingRequirement1: the modal form that offers one missing component (the
// requirement offer in Install.Requirement*): its web page, its download and
// installation through the download helper, or a run of its own installer programs.
// It returns to its caller only when the component was supplied and is now present;
// every other way out of it ends the installer (17, 18 or 19).
//
// 7035 x 4365 twips, centred; a dark red underlined heading (Label2), three lines, and
// below them "Go to download webpage" or "Download & Install" (one place, one shown)
// beside "Cancel Install". Without a third line the buttons move up to its place.

#include "forms/Controls.h"
#include "forms/Form.h"

namespace installer {

class MissingRequirementForm : public forms::Form {
public:
    MissingRequirementForm();

    forms::Label& Label2;
    forms::Label& lblLine1;
    forms::Label& lblLine2;
    forms::Label& lblLine3;
    forms::CommandButton& cmdDownloadWebpage;
    forms::CommandButton& cmdDownloadInstall;
    forms::CommandButton& cmdCancel;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;

private:
    void RestoreDesign();
    void ShowOffer();
    void MoveButtonsUp();
    void RunInstallerPrograms();
    void DownloadAndInstall();
    // Runs body; when it ends the installer, the form is unloaded before the end goes on.
    template <class Body>
    void EndingUnloads(Body body);

    bool ending_ = false;
};

// The one form of the run.
MissingRequirementForm& frmMissingRequirement1();

// Shows it modally (the run's SetMissingRequirementForm hook).
void ShowMissingRequirementForm();

}  // namespace installer
