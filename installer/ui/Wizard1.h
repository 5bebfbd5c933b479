#pragma once
// The install wizard "frmWizard1": the interactive install of the wizard styles
// (WIZARD1, WIZARD2, WIZARD3). The folder page, the information page when the setup
// definition has a licence or disclaimer text, then the install run with its progress
// display inside Next's click, which turns into the finish page. Every way out ends
// the installer through ExitInstaller; the wizard is never unloaded.
//
// One class over files by concern:
//   Wizard1Load.cpp       design layout, load, first activation, ShowWizardForm
//   Wizard1Look.cpp       layout choice, captions, option boxes, the WIZARD3 buttons
//   Wizard1Layouts.cpp    the larger layouts 2 and 3
//   Wizard1FolderLabel.cpp the folder label shortened to its layout
//   Wizard1Pictures.cpp   the pictures of each style and the left picture's enlargement
//   Wizard1Hover.cpp      the WIZARD3 buttons' painter and the hover looks
//   Wizard1FolderPage.cpp Next's common start, Back, Change..., the return to page 1
//   Wizard1InfoPage.cpp   the information page and its agree/disagree options
//   Wizard1Run.cpp        the folder rules, the run, the finish page and the failure
//                         path (InstallFailure.h)
//   Wizard1Buttons.cpp    OK, Cancel, the close box, the hidden keys
//   Wizard1Progress.cpp   the progress displays and the taskbar button's progress
//
// Keys: Alt+F12 keeps the install log and opens it at the end; Alt+F11 asks for a
// restore point. Sizes and places are twips.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/ListControls.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"
#include "installer/ui/ITaskBarList3.h"
#include "installer/ui/cProgressBar.h"
#include "installer/ui/ctlProgressBar.h"

namespace installer {

// The folder-change link's colour at rest.
inline constexpr COLORREF kLinkBlue = RGB(0, 0, 255);

class Wizard1Form : public forms::Form {
public:
    Wizard1Form();
    ~Wizard1Form() override;

    // ---- Controls: the design layout (layout 0) ----------------------------------
    forms::Image& imgLeft;
    forms::Shape& Shape1;
    forms::Image& imgSmall;
    forms::Label& lblMainTitle;
    forms::Label& lblMainInstructions;
    forms::TextBox& txtInfoText;
    forms::PictureBox& picProgress0;    // picProgress(0), drawn by the owner-drawn bar
    forms::PictureBox& NewProgressBar;  // host of the themed bar
    forms::Label& lblNewProgPercent;
    forms::CheckBox& chkFinish;
    forms::Label& lblInstallPath;
    forms::Label& lblRestart;
    forms::Label& lblChangeSelFolder;
    forms::CheckBox& chkReadme;
    forms::Label& lblMoreInstructions;
    forms::CheckBox& chkAllUsers;
    forms::CheckBox& chkCurrentUser;
    forms::CheckBox& chkPrograms;
    forms::OptionButton& InfoAgree;
    forms::CheckBox& chkStartMenu;
    forms::CheckBox& chkReboot;
    forms::OptionButton& InfoDisagree;
    forms::CheckBox& chkDesktop;
    forms::CommandButton& cmdGoEnd;   // Cancel
    forms::CommandButton& cmdGoBack;  // Back
    forms::CommandButton& cmdGoNext;  // Next (the arrow)
    forms::CommandButton& cmdFinish;  // OK
    forms::CommandButton& cmdGoEnd2;  // the WIZARD3 set
    forms::CommandButton& cmdGoBack2;
    forms::CommandButton& cmdGoNext2;
    forms::CommandButton& cmdFinish2;

    // ---- State ---------------------------------------------------------------------
    std::int16_t WhichScreen = 1;                    // 1 folder page, 2 information page
    bool NextLocked = false;                         // Next does nothing (the information page is not agreed to)
    std::int16_t CountTest = 0;                      // 1 after the first activation
    std::string RealCaption;                         // the chosen folder in full
    std::int16_t UILangChange = 0;                   // extra width of the WIZARD3 buttons, twips
    bool FinishStarted = false;                      // OK of the finish page has started its work
    std::int16_t ButtonStyles[5] = {0, 1, 0, 1, 2};  // Back, OK, Cancel, Next, 5
    bool HotButtons[5] = {};                         // the mouse is over the WIZARD3 button (same order)
    std::int16_t HotButtonIndex = 0;                 // the WIZARD3 button drawn last, 1 to 5

    // ---- What other parts call ------------------------------------------------------
    // One step of the progress display (the run calls it after its steps).
    void UpdateProgBar();
    // Every progress display back to 0 % (resetatend false); the taskbar's progress off.
    void ResetProgBar(bool resetatend);
    void ResetObjectsToFirstScreen();
    // The English wizard's title while the run makes a restore point, its progress bars
    // hidden meanwhile (making true), and back (false).
    void ShowRestorePointTitle(bool making);
    // "Installing <name>" and "Please wait...", the title while the run works.
    [[nodiscard]] std::string InstallingTitle() const;
    // Appearance.
    void sethiresscalemode();
    void InitBP();
    void SetWizardCaptions();
    void SetCheckBoxes();
    void MakeSureLocLabelFits();
    void StartImageResize();

    // The click handlers, as the user's clicks reach them.
    void NextClick();
    void BackClick();
    void CancelClick();
    void FinishClick();
    void ChangeClick();

    // The owner-drawn bar of picProgress(0) (null when the themed bar is used).
    [[nodiscard]] const ui::cProgressBar* OwnerDrawnBar() const { return ownerDrawnBar_.get(); }
    [[nodiscard]] const ui::ctlProgressBar* ThemedBar() const { return themedBar_.get(); }

private:
    bool barsShownBeforeRestorePoint_[3] = {};  // picProgress0, NewProgressBar, lblNewProgPercent

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void OnClick(forms::CommandButton& button) override;
    void OnCheckClick(forms::CheckBox& box) override;
    void OnLabelClick(forms::Label& label) override;
    void OnKeyDown(int& key, int shift) override;
    void OnMouseMove(forms::Control* control) override;

    [[nodiscard]] bool Wizard3() const;
    [[nodiscard]] bool UsesThemedBar() const;
    [[nodiscard]] bool LayoutZero() const;
    forms::CommandButton& CancelButton();
    forms::CommandButton& NextButton();
    forms::CommandButton& OkButton();
    void LoadPictures();
    forms::Picture Bitmap(int id);                        // one of the installer's bitmaps, kept until the wizard goes
    forms::Picture Wizard2Image();                        // the "WIZARD2IMAGE" picture; empty when it cannot be loaded
    forms::Picture PictureFile(const std::string& path);  // empty when the file holds no picture
    forms::Picture Keep(const forms::StdPicture& picture);  // kept until the wizard goes
    void ApplyLargerLayouts();
    [[nodiscard]] bool EnlargesLeftPicture() const;  // the larger layouts enlarge a photograph smoothly
    void AddResizeBoxes();                           // "Hello2" with the left picture, "Hello" for the enlargement
    static constexpr int kStyledButtons = 5;
    forms::CommandButton* StyledButton(int index);  // 1 Back, 2 OK, 3 Cancel, 4 Next; null for 5
    void DrawStyledButtons();                       // the WIZARD3 set with its ButtonStyles
    void RedrawStyledButton(int index);             // now, with its hot flag
    void ClearHotButtons(int except);               // every hot button but that one, redrawn
    void RestyleNext();                             // WIZARD2's Next again through the themed-button painter
    void ClearNextHover();
    void CreateProgressBars();
    void ShowInformationPage();
    void HideFolderPage();
    void AgreeChanged(bool agreed);
    void EnableNext(bool enabled);  // WIZARD2's or WIZARD3's Next; locked, it is drawn disabled
    void InstallFolderNext();
    void RunAndFinish();
    void ShowFinishPage();
    void ReturnToFolderPage();

    std::vector<HBITMAP> bitmaps_;  // owned
    std::vector<forms::StdPicture> pictures_;
    forms::PictureBox* Hello2_ = nullptr;  // added at load when the left picture is enlarged
    forms::PictureBox* Hello_ = nullptr;   // shows the enlargement (imgLeft shows its picture)
    std::unique_ptr<ui::cProgressBar> ownerDrawnBar_;
    std::unique_ptr<ui::ctlProgressBar> themedBar_;
    std::unique_ptr<ui::ITaskBarList3> taskbar_;  // the taskbar button's progress (made at load)
};

// The one wizard of the run.
Wizard1Form& frmWizard1();
// A fresh wizard for a new start of the installer (tests start it more than once).
void ResetWizard1();

}  // namespace installer
