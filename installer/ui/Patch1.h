#pragma once
// The patch form "Patch1": the interactive install of a patch (TYPE "Patch"). It names
// the patch, describes it, says whether the program it patches was found and whether the
// patch is installed already, and applies it into the found program's folder with Next.
// Passive and silent patch installs load it and press Next. Every way out ends the
// installer through ExitInstaller.
//
//   Patch1Load.cpp  design layout, captions, load, first activation, Cancel, the close
//                   box, the hidden keys, ShowPatchForm
//   Patch1Next.cpp  Next: the run and its ending
//
// Keys: Alt+F12 keeps the install log and opens it at the end; Alt+F11 asks for a
// restore point. Sizes and places are twips.

#include "forms/Controls.h"
#include "forms/Form.h"

namespace installer {

class Patch1Form : public forms::Form {
public:
    Patch1Form();

    forms::Label& lblPatchTitle;
    forms::Label& lblPatchDescriptionTitle;
    forms::Label& lblPatchInfo;
    forms::Label& lblPatchInstructions;
    forms::CommandButton& cmdPatchCancel;
    forms::CommandButton& cmdPatchNext;

    bool Activated = false;  // the first activation happened

    // Fonts, texts and button sizes of the language in use.
    void SetPatchCaptions();
    // Applies the patch and ends the installer (also the passive and silent start).
    void NextClick();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
    void OnKeyDown(int& key, int shift) override;

    void CancelClick();
    // Only the message in the description's place and Cancel in Next's place.
    void ShowOnlyMessage(int text);
};

// The one patch form of the run.
Patch1Form& Patch1();
// A fresh form for a new start of the installer (tests start it more than once).
void ResetPatch1();

}  // namespace installer
