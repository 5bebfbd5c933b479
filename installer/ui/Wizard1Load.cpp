// The wizard's design layout, its load and first activation, and its start.
#include <memory>

#include "forms/Units.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/DisplayStates.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/UninstallEntry.h"
#include "installer/settings/RegistryView.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/FormEntries.h"
#include "installer/ui/Wizard1.h"
#include "win32/Gdi.h"
#include "win32/Input.h"
#include "win32/SystemMetrics.h"

namespace installer {

namespace {

// Builds the wizard's controls in their design layout, prepares them at load for the chosen style
// and scale, and owns the single wizard object. The constructor only places and hides controls;
// Form_Load then settles the style, loads pictures and captions, connects the run's hooks and
// applies the larger layouts. Setup.GUITYPE and Setup.HIRESOLUTIONSCALE are read afresh by the
// small query methods, so a change made during load counts at once. The hooks reach the wizard
// through frmWizard1, which makes it on first use.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPathBack = RGB(216, 228, 248);

}  // namespace

// Many controls share the same place, such as the text box and the progress bars, because the
// pages are one form whose controls are shown and hidden in turn. The members are references,
// bound here to controls the Form base creates. C++ initializes them in the order the class
// declares them, whatever the order of this list, so keep both the same.
Wizard1Form::Wizard1Form()
    : Form("", 8250, 5340, forms::Units::Twips),
      imgLeft(AddImage(0, 0, 2400, 4692)),
      Shape1(AddShape(2400, 0, 5895, 4695)),
      imgSmall(AddImage(7320, 120, 825, 825)),
      lblMainTitle(AddLabel("", 2640, 120, 4575, 1335)),
      lblMainInstructions(AddLabel("", 2640, 1080, 4650, 735)),
      txtInfoText(AddTextBox(2640, 1080, 5415, 2175, forms::TextBoxKind::MultiLine)),
      picProgress0(AddPictureBox(2640, 1440, 2895, 375)),
      NewProgressBar(AddPictureBox(2640, 1440, 2895, 375)),
      lblNewProgPercent(AddLabel("0%", 5640, 1530, 600, 360)),
      chkFinish(AddCheckBox("", 2640, 1560, 5535, 735)),
      lblInstallPath(AddLabel("", 2640, 1800, 5520, 255)),
      lblRestart(AddLabel("", 2640, 2040, 5415, 1815)),
      lblChangeSelFolder(AddLabel("Change...", 6750, 2055, 1395, 390)),
      chkReadme(AddCheckBox("", 2640, 2160, 5535, 735)),
      lblMoreInstructions(AddLabel("", 2640, 2490, 5535, 495)),
      chkAllUsers(AddCheckBox("", 2640, 2880, 5415, 495)),
      chkCurrentUser(AddCheckBox("", 2640, 2880, 5415, 495)),
      chkPrograms(AddCheckBox("", 2640, 3120, 5415, 495)),
      InfoAgree(AddOptionButton("", 2640, 3480, 5415, 735)),
      chkStartMenu(AddCheckBox("", 2640, 3600, 5415, 495)),
      chkReboot(AddCheckBox("", 2640, 3840, 5175, 615)),
      InfoDisagree(AddOptionButton("", 2640, 4080, 4935, 375)),
      chkDesktop(AddCheckBox("", 2640, 4080, 5415, 495)),
      cmdGoEnd(AddButton("", 4680, 4740, 1092, 555)),
      cmdGoBack(AddButton("", 5880, 4740, 1092, 555)),
      cmdGoNext(AddButton("", 7080, 4740, 1092, 555)),
      cmdFinish(AddButton("OK", 7080, 4740, 1092, 555)),
      cmdGoEnd2(AddButton("Cancel", 0, 4775, 1215, 495)),
      cmdGoBack2(AddButton("Back", 0, 4775, 1215, 495)),
      cmdGoNext2(AddButton("Next", 0, 4775, 1215, 495)),
      cmdFinish2(AddButton("  OK", 0, 4775, 1215, 495)) {
    SetLook({.captionBar = true, .controlBox = true, .showInTaskbar = true, .centred = true});
    // The form must see keys before the focused control does, or the hidden keys in OnKeyDown
    // would work only when no control had the focus.
    SetKeyPreview(true);
    imgLeft.SetStretch(true);
    imgLeft.SetBorder(true);
    Shape1.SetFillColor(kWhite);
    Shape1.SetBorderWidth(0);
    lblMainTitle.SetFont(ui::Arial(13.5f, true));
    for (forms::Label* label : {&lblMainTitle, &lblMainInstructions}) label->SetTransparent(true);
    for (forms::Control* text :
         {static_cast<forms::Control*>(&lblMainInstructions), static_cast<forms::Control*>(&txtInfoText),
          static_cast<forms::Control*>(&lblInstallPath), static_cast<forms::Control*>(&lblMoreInstructions)})
        text->SetFont(ui::Arial(9.75f));
    // The licence text can be read but not edited.
    txtInfoText.SetLocked(true);
    lblNewProgPercent.SetFont(ui::Arial(8.25f));
    lblInstallPath.SetBackColor(kPathBack);
    lblRestart.SetFont(ui::Arial(12, true));
    for (forms::Label* label : {&lblRestart, &lblMoreInstructions, &lblNewProgPercent}) label->SetBackColor(kWhite);
    forms::Font link = ui::Arial(9.75f);
    link.Underline = true;
    lblChangeSelFolder.SetFont(link);
    lblChangeSelFolder.SetAlignment(forms::Alignment::Right);
    lblChangeSelFolder.SetForeColor(kLinkBlue);
    lblChangeSelFolder.SetBackColor(kWhite);
    lblChangeSelFolder.SetMouseIcon(LoadCursor(nullptr, IDC_HAND));
    for (forms::CheckBox* box :
         {&chkFinish, &chkReadme, &chkAllUsers, &chkCurrentUser, &chkPrograms, &chkStartMenu, &chkReboot, &chkDesktop,
          static_cast<forms::CheckBox*>(&InfoAgree), static_cast<forms::CheckBox*>(&InfoDisagree)}) {
        box->SetBackColor(kWhite);
        box->SetFont(ui::Arial(9.75f, box == &InfoAgree || box == &InfoDisagree));
        box->SetVisible(false);
    }
    // The finish page's two offers start ticked, so the user has to untick what should not be
    // opened.
    chkFinish.SetValue(1);
    chkReadme.SetValue(1);
    // With Disagree selected first, ShowInformationPage finds InfoAgree at 0 and starts with Next
    // locked.
    InfoDisagree.SetValue(1);
    // From the design set only Cancel and Next stay visible, which is the folder page of WIZARD1
    // and WIZARD2. Form_Load hides that set for WIZARD3.
    for (forms::Control* hidden :
         {static_cast<forms::Control*>(&txtInfoText), static_cast<forms::Control*>(&picProgress0),
          static_cast<forms::Control*>(&NewProgressBar), static_cast<forms::Control*>(&lblNewProgPercent),
          static_cast<forms::Control*>(&lblRestart), static_cast<forms::Control*>(&cmdGoBack),
          static_cast<forms::Control*>(&cmdFinish), static_cast<forms::Control*>(&cmdGoEnd2),
          static_cast<forms::Control*>(&cmdGoBack2), static_cast<forms::Control*>(&cmdGoNext2),
          static_cast<forms::Control*>(&cmdFinish2)})
        hidden->SetVisible(false);
    picProgress0.SetBorder(false);
    NewProgressBar.SetBorder(false);
    for (forms::CommandButton* button :
         {&cmdGoEnd, &cmdGoBack, &cmdGoNext, &cmdGoEnd2, &cmdGoBack2, &cmdGoNext2, &cmdFinish2})
        button->SetStyle(forms::ButtonStyle::Graphical);
    cmdFinish.SetFont(ui::Arial(12, true));
}

Wizard1Form::~Wizard1Form() {
    // The handles in bitmaps_ belong to the wizard alone: put each in once, and none that
    // something else deletes.
    for (const HBITMAP bitmap : bitmaps_) DeleteObject(bitmap);
}

bool Wizard1Form::Wizard3() const { return Setup.GUITYPE == "WIZARD3"; }

// Zero and negative scales mean the design layout; 1 already counts as a larger one.
bool Wizard1Form::LayoutZero() const { return Setup.HIRESOLUTIONSCALE < 1; }

bool Wizard1Form::UsesThemedBar() const {
    return !Setup.FORCEOLDPROGRESSBAR && OsInfo.OsMajorVersion > 5 && DisplayStates.ThemeActive;
}

// These three pick the button of the set in use, so shared code need not ask for the style. They
// follow GUITYPE, and their answer can change until Form_Load has settled it.
forms::CommandButton& Wizard1Form::CancelButton() { return Wizard3() ? cmdGoEnd2 : cmdGoEnd; }
forms::CommandButton& Wizard1Form::NextButton() { return Wizard3() ? cmdGoNext2 : cmdGoNext; }
forms::CommandButton& Wizard1Form::OkButton() { return Wizard3() ? cmdFinish2 : cmdFinish; }

void Wizard1Form::Form_Load() {
    taskbar_ = std::make_unique<ui::ITaskBarList3>();
    sethiresscalemode();
    WhichScreen = 1;
    cmdGoEnd.SetLeft(5880);
    // This system has no animated-picture control: the run shows its progress instead.
    if (!Setup.AnimationOff) {
        Setup.AnimationOff = true;
        Setup.SHOWPROGRESSBAR = true;
    }
    SetIcon(InstallFormObject().Icon());
    CreateProgressBars();
    // Version 4.0 falls back to WIZARD1. This has to come before LoadPictures and the next Wizard3
    // test, which then leaves the design buttons visible.
    if (Wizard3() && OsInfo.OsMajorVersion == 4 && OsInfo.OsMinorVersion == 0) Setup.GUITYPE = "WIZARD1";
    LoadPictures();
    if (Wizard3()) {
        for (forms::CommandButton* button : {&cmdGoEnd, &cmdGoNext, &cmdGoBack, &cmdFinish}) button->SetVisible(false);
        InitBP();
    }
    // An error skips the rest of this block only; the hooks and the layout below are still set up.
    // If SetWizardCaptions fails, for example, RealCaption stays empty and the boxes are not set
    // here.
    try {
        lblInstallPath.SetCaption(Install.InitText1);
        SetWizardCaptions();
        // Taken before the label is shortened, so that the full folder is kept.
        RealCaption = lblInstallPath.Caption();
        MakeSureLocLabelFits();
        MakeSureLocLabelFits();
        SetCheckBoxes();
        CheckAlreadyInstalled();
        SelectRegistryAccess();
    } catch (const VbError&) {
        // The appearance steps and their checks go on after an error.
    }
    RunState.WizardPresent = true;
    // The hooks look the wizard up at each call instead of holding a pointer, so they cannot point
    // to one that is gone.
    SetProgressBarHook([] { frmWizard1().UpdateProgBar(); });
    SetRestorePointNotice([](bool making) { frmWizard1().ShowRestorePointTitle(making); });
    SetRunStoppedNotice([] { frmWizard1().ResetProgBar(true); });
    ApplyLargerLayouts();
    // The enlargement starts only after ApplyLargerLayouts has given imgLeft its final size.
    if (EnlargesLeftPicture()) {
        AddResizeBoxes();
        StartImageResize();
    }
}

// A window is activated each time the user returns to it; CountTest lets only the first time close
// the welcome window.
void Wizard1Form::Form_Activate() {
    if (CountTest != 0) return;
    FadeWelcome().Unload();
    CountTest = 1;
}

namespace {

// The holder is a static inside a function, so it exists from the first call on, whichever source
// file asks first.
std::unique_ptr<Wizard1Form>& WizardHolder() {
    static std::unique_ptr<Wizard1Form> form;
    return form;
}

}  // namespace

// The holder is filled only when the constructor has returned, so the constructor must not call
// this function, or it would start building another wizard. The reference is valid until
// ResetWizard1.
Wizard1Form& frmWizard1() {
    auto& form = WizardHolder();
    if (!form) form = std::make_unique<Wizard1Form>();
    return *form;
}

// The hooks are emptied first: one called after the reset would make a new wizard through
// frmWizard1. Any reference to the old form is dead afterwards.
void ResetWizard1() {
    SetProgressBarHook({});
    SetRestorePointNotice({});
    SetRunStoppedNotice({});
    WizardHolder().reset();
}

// After ResetWizard1 this shows a new form with CountTest at 0, so its first activation closes the
// welcome window again.
void ShowWizardForm() { frmWizard1().Show(); }

}  // namespace installer
