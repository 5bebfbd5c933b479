/*
 * Runs the classic install window, where the user picks a folder, shortcuts and then Install Now.
 * Form_Load does the start checks and hands their base folder to FolderSetUp; the first activation
 * while visible applies captions and options again with the resolved type. A drive change feeds
 * the folder list, the folder list feeds Text1, and OnTextChange compares that text with
 * Install.InitText1 to decide on warnings and the Restore Defaults button. SetCaptionsandOptions
 * runs several times on one form, so its relative layout steps are guarded by flags.
 */
#include "installer/ui/InstallForm.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include "forms/Controls.h"
#include "forms/ListControls.h"
#include "forms/Shape.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/UiTexts.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LanguageFont.h"
#include "installer/common/Notices.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/HiddenKeys.h"
#include "installer/ui/Notice1.h"
#include "installer/ui/PreInstallChecks.h"
#include "win32/MessageBox.h"
#include "win32/Messages.h"
#include "win32/Window.h"

namespace installer {

namespace {

// A COLORREF is 0x00BBGGRR, so this is blue at 192 with no green or red.
constexpr COLORREF kTitleBlue = 0x00C00000;
constexpr int kInstallForGrowth = 400;
constexpr int kMoveUp = 360;
// Less than kMoveUp, so the controls rise 360 while the form loses 260, which leaves 100 twips
// more below them.
constexpr int kHeightAfterMoveUp = 260;

bool IsPatchUpgrade() { return Setup.TYPE == "Patch"; }

}  // namespace

InstallForm::InstallForm()
    : Form("Setup", 8700, 5715, forms::Units::Twips),
      lblProgramTitle(AddLabel("", 120, 120, 8415, 495)),
      lblInstructions(AddLabel("", 120, 600, 8415, 855)),
      Shape1(AddShape(120, 1560, 6972, 3612)),
      Label3(AddLabel("Drive:", 240, 2040, 1700, 345)),
      Drive1(AddDriveListBox(2040, 2040, 4932, 345)),
      Label4(AddLabel("Folder:", 240, 2640, 1700, 345)),
      Dir1(AddDirListBox(2040, 2520, 4932, 1365)),
      Label2(AddLabel("Selected Folder:", 240, 4680, 1700, 345)),
      Text1(AddTextBox(2040, 4560, 4932, 375)),
      cmdRestoreDefaults(AddButton("Restore Defaults", 7200, 1560, 1452, 975)),
      Command1(AddButton("Install Now!", 7200, 3240, 1452, 1212, true)),
      Command2(AddButton("Cancel", 7200, 4560, 1455, 612)),
      chkPrograms(AddCheckBox("Put in Programs folder", 120, 5280, 2400, 372)),
      chkStartMenu(AddCheckBox("Place shortcut on Start Menu", 2640, 5280, 3000, 372)),
      chkDesktop(AddCheckBox("Place shortcut on Desktop", 5760, 5280, 2800, 372)),
      chkAllUsers(AddCheckBox("Install this program for all users on this computer", 120, 3840, 6000, 372)),
      chkCurrentUser(AddCheckBox("Install this program for only me to use", 120, 4200, 6000, 372)) {
    SetLook({.captionBar = true, .controlBox = true, .showInTaskbar = true, .centred = true});
    SetKeyPreview(true);
    lblProgramTitle.SetFont(ui::Arial(15.75f, true));
    lblProgramTitle.SetForeColor(kTitleBlue);
    lblInstructions.SetFont(ui::Arial(9.75f));
    Label3.SetAlignment(forms::Alignment::Right);
    Label4.SetAlignment(forms::Alignment::Right);
    Label2.SetAlignment(forms::Alignment::Right);
    Text1.SetForeColor(RGB(0, 0, 255));
    Command1.SetFont(ui::Arial(12, true));
    Command2.SetFont(ui::Arial(9.75f, true));
    // These three start hidden: Restore Defaults waits for a change by the user, and at most one
    // of the install-for boxes is shown, as Install.LinkLocation says.
    cmdRestoreDefaults.SetVisible(false);
    chkAllUsers.SetVisible(false);
    chkCurrentUser.SetVisible(false);
}

void InstallForm::Form_Load() {
    SetIcon(ui::ProgramIcon());
    // An empty base is allowed: FolderSetUp then starts from Install.InitCurrentDir and tries
    // Program Files on the drive that passed the write test.
    const std::string base = RunPreInstallChecks();
    // 19.
    if (ui::UsesLanguageFonts()) {
        ApplyLanguageFont(Drive1, 0);
        ApplyLanguageFont(Dir1, 0);
    } else if (ui::LanguageBaseInUse() == 300) {
        // Levels the label with the top of Text1, also 4560. It is done before FolderSetUp, whose
        // first call of SetCaptionsandOptions then lifts both by kMoveUp to 4200.
        Label2.SetTop(4560);
    }
    FolderSetUp(base);
}

void InstallForm::Form_Activate() {
    // Activated while still hidden (loaded before the dispatch resolved an upgrade), the
    // form waits for its show: the upgrade's folder mode needs the resolved type.
    if (!CountTest && IsWindowVisible(hWnd())) FirstActivation();
}

void InstallForm::FirstActivation() {
    if (CountTest) return;
    FadeWelcome().Unload();
    // Keeps the type as it stands at the first showing; FolderSetUp puts a non-empty IType back
    // into Setup.TYPE.
    IType = Setup.TYPE;
    SetCaptionsandOptions();
    CountTest = true;
}

// Called from FolderSetUp, from the first activation and from Restore Defaults. Captions, box
// values and visibility are set afresh from Setup each time, which is how Restore Defaults undoes
// the user's shortcut choices; growing and moving up must happen once.
void InstallForm::SetCaptionsandOptions() {
    Globals.LogActive = false;
    const int base = ui::LanguageBaseInUse();
    if (ui::UsesLanguageFonts()) {
        ApplyLanguageFont(lblProgramTitle, 0);
        ApplyLanguageFont(lblInstructions, 14);
        for (forms::Control* label : {&Label2, &Label3, &Label4}) ApplyLanguageFont(*label, 12);
        ApplyLanguageFont(*this, 0);
        ApplyLanguageFont(Command1, 0);
        ApplyLanguageFont(Command2, 11);
        ApplyLanguageFont(cmdRestoreDefaults, 11);
        for (forms::Control* box : {&chkPrograms, &chkStartMenu, &chkDesktop, &chkAllUsers, &chkCurrentUser})
            ApplyLanguageFont(*box, 10);
        for (forms::Control* list : {static_cast<forms::Control*>(&Drive1), static_cast<forms::Control*>(&Dir1),
                                     static_cast<forms::Control*>(&Text1)})
            ApplyLanguageFont(*list, 0);
        // This language base replaces the 14 and 12 given above with 16 and 14.
        if (base == 1000) {
            ApplyLanguageFont(lblInstructions, 16);
            for (forms::Control* label : {&Label2, &Label3, &Label4}) ApplyLanguageFont(*label, 14);
        }
    }
    lblProgramTitle.SetCaption(base == 1200 ? UiText(UI_TEXT_SETUP) + " " + Setup.NAME
                                            : Setup.NAME + " " + UiText(UI_TEXT_SETUP));
    lblInstructions.SetCaption(base == 100 ? "Select the folder in which you wish to install " + Setup.NAME +
                                                 ".  When you are ready, click the 'Install Now' button and " +
                                                 Setup.NAME + " will be installed."
                                           : UiText(UI_TEXT_CLASSIC_INSTRUCTIONS));
    SetCaption(Setup.NAME + Setup.VERSION + " " + UiText(UI_TEXT_SETUP_PROGRAM));
    Label3.SetCaption(UiText(UI_TEXT_DRIVE));
    Label4.SetCaption(UiText(UI_TEXT_FOLDER));
    Label2.SetCaption(UiText(UI_TEXT_SELECTED_FOLDER));
    Command1.SetCaption(UiText(UI_TEXT_INSTALL_NOW));
    Command2.SetCaption(UiText(UI_TEXT_CANCEL));
    cmdRestoreDefaults.SetCaption(UiText(UI_TEXT_RESTORE_DEFAULTS));
    // 6 and 7: the install-for option and the tighter layout, once per loaded form.
    forms::CheckBox* installFor = Install.LinkLocation == "ALL"    ? &chkAllUsers
                                  : Install.LinkLocation == "USER" ? &chkCurrentUser
                                                                   : nullptr;
    // A LinkLocation other than "ALL" or "USER" leaves both boxes hidden and the form at its
    // height.
    if (installFor) {
        if (!grownForInstallFor_) SetHeight(Height() + kInstallForGrowth);
        grownForInstallFor_ = true;
        installFor->SetTop(5680);
        installFor->SetValue(1);
        installFor->SetVisible(true);
    }
    // The shift is relative to the current positions, so a second pass would move everything
    // again: Command1 goes from 3240 to 2880 and would then go to 2520. The instructions give up
    // the same 360 in height (855 to 495) to make the room.
    if (!movedUp_) {
        movedUp_ = true;
        lblInstructions.SetHeight(lblInstructions.Height() - kMoveUp);
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &Label3, &Label4, &Label2, &Drive1, &Dir1, &Text1, &Command1, &Command2, &chkPrograms, &chkStartMenu,
                 &chkDesktop, &cmdRestoreDefaults})
            c->SetTop(c->Top() - kMoveUp);
        Shape1.MoveBy(0, -kMoveUp);
        SetHeight(Height() - kHeightAfterMoveUp);
    }
    // 8 and 9.
    chkPrograms.SetCaption(UiText(UI_TEXT_LINK_PROGRAMS));
    chkStartMenu.SetCaption(UiText(UI_TEXT_LINK_START_MENU));
    chkDesktop.SetCaption(UiText(UI_TEXT_LINK_DESKTOP));
    chkCurrentUser.SetCaption(UiText(UI_TEXT_FOR_ME_ONLY));
    chkAllUsers.SetCaption(UiText(UI_TEXT_FOR_ALL_USERS));
    // The final place, replacing the 5680 above. It is absolute because this box is not among the
    // controls moved up: the link boxes end at 4920 + 372 = 5292, or at 5412 with the taller
    // height below, so they stay clear of it.
    if (installFor) installFor->SetTop(5430);
    // One caption over its limit makes all three boxes taller, so that they stay alike. size()
    // counts bytes, not characters.
    if (chkPrograms.Caption().size() > 22 || chkStartMenu.Caption().size() > 19 || chkDesktop.Caption().size() > 15)
        for (forms::Control* box : {&chkPrograms, &chkStartMenu, &chkDesktop}) box->SetHeight(492);
    // 10 and 11.
    chkPrograms.SetVisible(Setup.PROGRAMSCHECKVISIBLE);
    chkStartMenu.SetVisible(Setup.STARTMENUCHECKVISIBLE);
    chkDesktop.SetVisible(Setup.DESKTOPCHECKVISIBLE);
    chkPrograms.SetValue(Setup.PROGRAMSCHECKVALUE ? 1 : 0);
    chkStartMenu.SetValue(Setup.STARTMENUCHECKVALUE ? 1 : 0);
    chkDesktop.SetValue(Setup.DESKTOPCHECKVALUE ? 1 : 0);
    // Needs the visibility set just above, since it counts and places the boxes that are shown.
    PlaceLinkBoxes();
    // 12.
    if (IsPatchUpgrade()) ApplyUpgradeFolderMode();
}

// Three shown boxes take their design positions; fewer are packed from the left at 120 with gaps
// of 100. With only Start Menu and Desktop shown, and Start Menu 3000 wide, Desktop lands at 120 +
// 3000 + 100 = 3220.
void InstallForm::PlaceLinkBoxes() {
    forms::CheckBox* boxes[] = {&chkPrograms, &chkStartMenu, &chkDesktop};
    static constexpr int kDesignLeft[] = {120, 2640, 5760};
    std::vector<forms::CheckBox*> shown;
    for (forms::CheckBox* box : boxes)
        if (box->Visible()) shown.push_back(box);
    numtotalcheckboxes = static_cast<int>(shown.size());
    if (numtotalcheckboxes == 3) {
        for (int i = 0; i < 3; ++i) boxes[i]->SetLeft(kDesignLeft[i]);
        return;
    }
    int left = 120;
    for (forms::CheckBox* box : shown) {
        box->SetLeft(left);
        left = box->Left() + box->Width() + 100;
    }
}

// Mode 1 changes only the text and leaves the folder open to choice, mode 2 also locks the folder
// as it stands, and mode 3 puts in the old version's folder and locks it. Any other value changes
// nothing.
void InstallForm::ApplyUpgradeFolderMode() {
    const std::string found = UiText(UI_TEXT_WIZARD_FOUND) + " " + RunState.OldVersionName;
    switch (Setup.UPGRADEFOLDERMODE) {
        case 1: lblInstructions.SetCaption(found + " " + UiText(UI_TEXT_UPGRADED_LOCATED)); break;
        case 2:
            lblInstructions.SetCaption(found + " " + UiText(UI_TEXT_UPGRADED_LOCATED));
            Drive1.SetEnabled(false);
            Dir1.SetEnabled(false);
            Text1.SetLocked(true);
            break;
        case 3:
            lblInstructions.SetCaption(ui::LanguageBaseInUse() == 100
                                           ? "This wizard found " + RunState.OldVersionName +
                                                 " on your computer in the following folder. It will be upgraded."
                                           : found + ". " + UiText(UI_TEXT_WILL_BE_UPGRADED));
            // An earlier pass may have left the controls locked, so they are opened for the new
            // values and locked again below.
            Drive1.SetEnabled(true);
            Dir1.SetEnabled(true);
            Text1.SetLocked(false);
            Drive1.SetDrive(RunState.OldVersionFolder);
            Dir1.SetPath(RunState.OldVersionFolder);
            // Set after both lists, so the old version's exact folder stands even if a list's
            // change handler has written its own path.
            Text1.SetText(RunState.OldVersionFolder);
            Drive1.SetEnabled(false);
            Dir1.SetEnabled(false);
            Text1.SetLocked(true);
            cmdRestoreDefaults.SetVisible(false);
            break;
        default: break;
    }
}

void InstallForm::OnTextChange(forms::TextBox&) {
    const std::string text = Text1.Text();
    Install.Text1 = text;  // the diagnostic log header reads it
    SelectedFile = Dir1.Path() + "\\" + text;
    // InitText1 stays empty until FolderSetUp has settled the default, so the texts it tries
    // during the first load raise no warning. Coming back to the default text raises none either.
    if (Install.InitText1.empty() || text == Install.InitText1) return;
    // In this mode the form itself writes the old version's folder, which is no choice of the
    // user's.
    if (IsPatchUpgrade() && Setup.UPGRADEFOLDERMODE == 3) return;
    if (!Trim(Setup.MSGONFOLDERCHANGE).empty()) Notice1::ShowText(Setup.MSGONFOLDERCHANGE);
    // The advice is dropped when the non-administrator base folder is Program Files itself.
    if (Globals.InstallMode == 2 && StartChecks.NonAdminBaseFolder != StartChecks.ProgramFilesFolder)
        Notice1::ShowText(StartChecks.AdminTreatedAsNonAdmin
                              ? "Warning: It is highly suggested that you install to the default folder.  If you "
                                "choose a different folder, the installation may fail."
                              : "Because you are not an Administrator user, it is highly suggested that you install "
                                "to the default folder.  If you choose a different folder, the installation may fail.");
    cmdRestoreDefaults.SetVisible(true);
}

void InstallForm::OnDirChange(forms::DirListBox&) { Text1.SetText(Dir1.Path()); }

void InstallForm::OnDriveChange(forms::DriveListBox&) {
    if (Dir1.SetPath(Drive1.Drive())) {
        Dir1.SetVisible(true);
        return;
    }
    // The list would still show the former drive's folders, so it is hidden and the text emptied;
    // the next drive that opens brings the list back.
    Dir1.SetVisible(false);
    Text1.SetText("");
    ShowNotice("There is no disk in the drive / device unavailable.");
}

// A click on a visible box counts as leaving the defaults, just as a changed folder does.
void InstallForm::OnCheckClick(forms::CheckBox& box) {
    if (box.Visible()) cmdRestoreDefaults.SetVisible(true);
}

void InstallForm::OnClick(forms::CommandButton& button) {
    if (&button == &Command1) {
        InstallNowClick();
    } else if (&button == &Command2) {
        // Once the install is running, Cancel and Restore Defaults do nothing.
        if (Install.DoingTheInstall) return;
        DeleteInstallLog();
        Globals.ExitCode = 22;
        ExitInstaller();
    } else if (&button == &cmdRestoreDefaults) {
        if (Install.DoingTheInstall) return;
        // Upgrade modes 2 and 3 lock these controls. They are opened to take the defaults, and
        // SetCaptionsandOptions below locks them again where the mode asks for it.
        Drive1.SetEnabled(true);
        Dir1.SetEnabled(true);
        Text1.SetLocked(false);
        Drive1.SetDrive(FinalDirPath);
        OpenFolder(FinalDirPath);
        // Must follow OpenFolder, which writes the list's own path into the text; the default
        // usually lies a level below it, with the program's folder name added.
        Text1.SetText(Install.InitText1);
        cmdRestoreDefaults.SetVisible(false);
        SetCaptionsandOptions();
        // After an upgrade mode has locked the drive list again, it cannot take the focus.
        if (Drive1.Enabled() && Drive1.hWnd()) SetFocus(Drive1.hWnd());
    }
}

void InstallForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode != forms::UnloadMode::FormControlMenu) return;
    // Cancelled before the test below, so the close box cannot remove the form during an install;
    // otherwise it acts as Cancel does, with the same exit code 22.
    cancel = true;
    if (Install.DoingTheInstall) return;
    DeleteInstallLog();
    Globals.ExitCode = 22;
    ExitInstaller();
}

void InstallForm::Form_Unload() { DeleteInstallLog(); }

void InstallForm::OnKeyDown(int& key, int shift) { HandleHiddenKey(hWnd(), key, shift); }

namespace {
// The one owner of the form, shared by the two functions below.
std::unique_ptr<InstallForm>& FormHolder() {
    static std::unique_ptr<InstallForm> form;
    return form;
}
}  // namespace

// Builds the form at first use, and again after a reset, with its design layout and the once-only
// steps still to do.
InstallForm& InstallFormObject() {
    std::unique_ptr<InstallForm>& form = FormHolder();
    if (!form) form = std::make_unique<InstallForm>();
    return *form;
}

// Destroys the form, so a reference taken from InstallFormObject earlier must not be used
// afterwards.
void ResetInstallFormObject() { FormHolder().reset(); }

}  // namespace installer
