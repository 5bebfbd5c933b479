// The wizard's two larger layouts: layout 2 a larger window, layout 3 the same with
// 12-point texts. Windows 7's thicker frame takes a few twips off the heights.
#include <initializer_list>

#include "installer/common/InstallerGlobals.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/Wizard1.h"

namespace installer {

namespace {

// Moves and resizes the design controls for the larger window, then enlarges texts when
// HIRESOLUTIONSCALE is 3. ApplyLargerLayouts does nothing for layout 0 and treats the other scales
// alike up to the font step. Form_Load calls it once, after the captions and pictures are set.
// Several places are repeated as plain numbers in ShowInformationPage and
// ResetObjectsToFirstScreen, so a button moved here must be moved there too.
constexpr int kLargerLeft = 3240;  // the page's texts and boxes
constexpr int kBarLeft = 3240;
constexpr int kBarWidth = 5175;
constexpr int kPercentGap = 105;  // between the bar and its percentage

// True from version 6.1 on: 6.0 fails both tests, 6.1 passes the second and 10.0 the first.
bool WindowsSevenFrame() {
    return OsInfo.OsMajorVersion > 6 || (OsInfo.OsMajorVersion == 6 && OsInfo.OsMinorVersion > 0);
}

// GetFont's result is changed as a local copy, so the typeface and style stay, and nothing changes
// on screen until SetFont.
void SetSize(forms::Control& control, float points) {
    forms::Font font = control.GetFont();
    font.Size = points;
    control.SetFont(font);
}

}  // namespace

void Wizard1Form::ApplyLargerLayouts() {
    if (LayoutZero()) return;
    const bool seven = WindowsSevenFrame();
    const std::initializer_list<forms::CheckBox*> checkBoxes = {
        &chkFinish, &chkReadme, &chkAllUsers, &chkCurrentUser, &chkPrograms, &chkStartMenu, &chkReboot, &chkDesktop};
    // The 15 twips between the two heights return in Shape1 and in both button rows; change them
    // together, or the white area and the buttons drift apart.
    SetHeight(seven ? 6800 : 6815);
    SetWidth(9840);
    Shape1.Move(3000, Shape1.Bounds().top, 6795, seven ? 5580 : 5595);
    // The picture ends at 2999, just before Shape1 begins at 3000.
    imgLeft.Move(imgLeft.Left(), imgLeft.Top(), 2999, 5592);
    imgSmall.SetLeft(8420);
    for (forms::Control* control :
         {static_cast<forms::Control*>(&lblMainTitle), static_cast<forms::Control*>(&lblMainInstructions),
          static_cast<forms::Control*>(&lblMoreInstructions), static_cast<forms::Control*>(&lblInstallPath),
          static_cast<forms::Control*>(&lblRestart), static_cast<forms::Control*>(&txtInfoText),
          static_cast<forms::Control*>(&InfoAgree), static_cast<forms::Control*>(&InfoDisagree)})
        control->SetLeft(kLargerLeft);
    for (forms::CheckBox* box : checkBoxes) box->SetLeft(kLargerLeft);
    lblMainInstructions.SetWidth(5650);
    lblInstallPath.Move(kLargerLeft, lblInstallPath.Top(), 5920, 255);
    // The text box starts at 1080, so it ends at 4255, 25 above InfoAgree.
    txtInfoText.Move(kLargerLeft, txtInfoText.Top(), 5920, 3175);
    InfoAgree.Move(kLargerLeft, 4280, 5915, InfoAgree.Height());
    InfoDisagree.Move(kLargerLeft, 4880, 5915, InfoDisagree.Height());
    lblChangeSelFolder.SetLeft(7750);
    for (forms::CheckBox* box : {&chkReadme, &chkFinish, &chkReboot}) box->SetWidth(5935);
    for (forms::CommandButton* button : {&cmdGoEnd, &cmdGoNext, &cmdGoBack, &cmdFinish})
        button->SetTop(seven ? 5685 : 5700);
    // Back gets no place here: ShowInformationPage puts it at 7180 and moves Cancel to 5880. Next
    // and OK share 8480 because OK takes Next's place on the finish page.
    cmdGoEnd.SetLeft(7180);
    cmdGoNext.SetLeft(8480);
    cmdFinish.SetLeft(8480);
    for (forms::CommandButton* button : {&cmdGoEnd2, &cmdGoNext2, &cmdGoBack2, &cmdFinish2})
        button->SetTop(seven ? 5710 : 5725);
    for (forms::PictureBox* bar : {&picProgress0, &NewProgressBar})
        bar->Move(kBarLeft, bar->Top(), kBarWidth, bar->Height());
    // 3240 + 5175 + 105 puts the percentage at 8520.
    lblNewProgPercent.SetLeft(kBarLeft + kBarWidth + kPercentGap);
    if (Setup.HIRESOLUTIONSCALE != 3) return;

    for (forms::Control* control :
         {static_cast<forms::Control*>(&lblMainInstructions), static_cast<forms::Control*>(&lblInstallPath),
          static_cast<forms::Control*>(&lblChangeSelFolder), static_cast<forms::Control*>(&lblMoreInstructions),
          static_cast<forms::Control*>(&InfoAgree), static_cast<forms::Control*>(&InfoDisagree),
          static_cast<forms::Control*>(&cmdGoEnd2), static_cast<forms::Control*>(&cmdGoNext2),
          static_cast<forms::Control*>(&cmdGoBack2)})
        SetSize(*control, 12);
    for (forms::CheckBox* box : checkBoxes) SetSize(*box, 12);
    // The taller label ends at 2235, so the link below it has to move down to 2250.
    lblInstallPath.Move(kLargerLeft, 1900, lblInstallPath.Width(), 335);
    lblChangeSelFolder.SetTop(2250);
    lblMoreInstructions.Move(kLargerLeft, 2790, lblMoreInstructions.Width(), 595);
    // This step is relative: a second call would move the box again, from 2230 to 2300.
    chkReadme.SetTop(chkReadme.Top() + 70);
    txtInfoText.SetHeight(3075);
    InfoAgree.SetWidth(6315);
    InfoDisagree.SetWidth(6315);
    if (ui::LanguageBaseInUse() == 600) InfoDisagree.SetTop(4980);
}

}  // namespace installer
