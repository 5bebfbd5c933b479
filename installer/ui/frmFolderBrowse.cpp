/*
 * Lets the user choose a folder through a drive list, a captured shell tree or typed text. The
 * tree reports to SelectionChanged, which fills Text1 and moves the drive list; a drive picked by
 * the user goes the other way, through OnDriveChange, to the capture's Reload. InitFiring and
 * dontrefire break the loop between the two, and Timer1 clears both. Ok and Cancel set the result
 * fields before the form unloads, and Form_QueryUnload then lets go of the capture.
 */
#include "installer/ui/frmFolderBrowse.h"

#include "forms/Controls.h"
#include "forms/ListControls.h"
#include "forms/PictureBox.h"
#include "forms/Timer.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/LanguageFont.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/cCaptureBF.h"
#include "win32/Controls.h"
#include "win32/FileSystem.h"
#include "win32/MessageQueue.h"
#include "win32/Window.h"

namespace installer {

namespace {

constexpr unsigned kQuietPeriodMs = 4000;
constexpr COLORREF kBlue = 0x00FF0000;

bool DriveReadable(const std::string& drive) {
    // The backslash makes it the root: "D:" alone would mean the current folder of that drive. A
    // drive without a disk fails here.
    return GetFileAttributes((drive + "\\").c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string InstallFolder() { return InstallFormObject().Dir1.Path(); }

}  // namespace

// Sizes are twips, 15 to a pixel at 96 dpi, so the form is 409 by 239 pixels there. Timer1 is made
// switched off; OnDriveChange and RestoreDefault start it.
frmFolderBrowse::frmFolderBrowse(HWND wizard)
    : Form("Select Folder", 6135, 3585, forms::Units::Twips),
      Drive1(AddDriveListBox(120, 120, 3255, 360)),
      picCapture(AddPictureBox(120, 600, 5895, 1815)),
      Text1(AddTextBox(120, 2520, 5895, 372)),
      cmdRestDefault(AddButton("Restore Default", 120, 3000, 2895, 495)),
      Command2(AddButton("Cancel", 3120, 3000, 1455, 495)),
      Command1(AddButton("OK", 4680, 3000, 1335, 495, true)),
      Timer1(AddTimer(kQuietPeriodMs, false)),
      wizard_(wizard) {
    SetLook({.captionBar = true, .controlBox = false, .showInTaskbar = false, .centred = true});
    Text1.SetForeColor(kBlue);
    cmdRestDefault.SetVisible(false);
}

void frmFolderBrowse::Form_Load() {
    const int base = ui::LanguageBaseInUse();
    if (ui::UsesLanguageFonts()) {
        ui::ApplyLanguageFonts(*this, {&Drive1, &Text1, &Command1, &Command2});
        ApplyLanguageFont(cmdRestDefault, 12);
    }
    if (base != 100) {
        SetCaption(UiText(UI_TEXT_SELECTED_FOLDER));
        Command1.SetCaption(UiText(UI_TEXT_OK));
        Command2.SetCaption(UiText(UI_TEXT_CANCEL));
        cmdRestDefault.SetCaption(UiText(UI_TEXT_RESTORE_DEFAULTS));
    }
    // Comes after the language fonts, so that this size is the last one set.
    if (base == 300 || base == 500 || base == 700) {
        forms::Font font = Command2.GetFont();
        font.Size = 10;
        Command2.SetFont(font);
    }
}

HWND frmFolderBrowse::CapturehWnd() {
    Show(forms::ShowMode::Modeless);
    picCapture.SetBorder(false);
    return picCapture.hWnd();
}

void frmFolderBrowse::Form_Activate() {
    dontrefire = true;
    MoveDriveTo(InstallFormObject().Drive1.Drive());
    Text1.SetText(Install.InitText1);
    cmdRestDefault.SetVisible(false);
    dontrefire = false;
    InitFiring = false;
}

// The comparison ignores case, so going from "c:" to "C:" raises no event.
void frmFolderBrowse::MoveDriveTo(const std::string& drive) {
    const std::string before = Drive1.Drive();
    if (Drive1.SetDrive(drive) && UCase(Drive1.Drive()) != UCase(before)) OnDriveChange(Drive1);
}

void frmFolderBrowse::SelectionChanged(const std::string& path) {
    if (InitFiring || !Loaded()) return;
    Text1.SetText(path);
    if (const HWND box = Text1.hWnd()) SendMessage(box, EM_SETSEL, 0, -1);
    // With Drive1 on "C:", the path "D:\Games" moves the list to "D". dontrefire makes
    // OnDriveChange return early, or it would reload the very tree this selection came from.
    if (!path.empty() && path[0] != ' ' && UCase(path.substr(0, 1)) != UCase(Drive1.Drive().substr(0, 1))) {
        dontrefire = true;
        MoveDriveTo(path.substr(0, 1));
    }
    SelectedFolder = Text1.Text();
}

void frmFolderBrowse::OnTextChange(forms::TextBox&) {
    const std::string text = Text1.Text();
    cmdRestDefault.SetVisible(!Install.InitText1.empty() && text != Install.InitText1);
    SelectedFolder = text;
}

void frmFolderBrowse::OnDriveChange(forms::DriveListBox&) {
    const std::string drive = UCase(Drive1.Drive());
    // The mark serves for one event: it is used up here, and the next drive change counts as the
    // user's.
    if (dontrefire) {
        dontrefire = false;
        return;
    }
    if (!DriveReadable(drive)) {
        ShowNotice(ui::LanguageBaseInUse() == 100 ? "There is no disk in the drive / device unavailable."
                                                  : UiText(UI_TEXT_NOT_VALID));
        return;
    }
    if (!capture_) return;
    // Another drive opens at its root, and its selections go straight into the text.
    if (drive != UCase(InstallFolder().substr(0, 2))) {
        capture_->Reload(drive);
        return;
    }
    // Back on the install drive the initial text returns. InitFiring has to be set before the
    // reload, or the selections the tree reports while it opens would overwrite that text.
    InitFiring = true;
    Text1.SetText(Install.InitText1);
    Timer1.SetEnabled(true);
    capture_->Reload(InstallFolder());
}

void frmFolderBrowse::OnTimer(forms::Timer&) {
    dontrefire = false;
    InitFiring = false;
    Timer1.SetEnabled(false);
}

void frmFolderBrowse::OnClick(forms::CommandButton& button) {
    if (&button == &Command1)
        Ok();
    else if (&button == &Command2)
        Cancel();
    else
        RestoreDefault();
}

// Puts drive, text and tree back to the install form's choice. dontrefire keeps the drive move
// from starting a reload of its own, since the one at the end already opens the install folder.
void frmFolderBrowse::RestoreDefault() {
    InitFiring = true;
    dontrefire = true;
    MoveDriveTo(InstallFormObject().Drive1.Drive());
    Text1.SetText(Install.InitText1);
    SelectedFolder = Text1.Text();
    Timer1.SetEnabled(true);
    if (capture_) capture_->Reload(InstallFolder());
}

void frmFolderBrowse::Ok() {
    Timer1.SetEnabled(false);
    if (Trim(Text1.Text()).empty()) {
        ShowNotice("You must select a folder.");
        return;
    }
    ChangeTheFolder = true;
    Cancelled = false;
    // The wizard is enabled before this form goes, so that Windows can activate it and not another
    // program's window. The qualified Unload skips this class's own override.
    BackToWizard();
    forms::Form::Unload();
}

void frmFolderBrowse::Cancel() {
    Timer1.SetEnabled(false);
    // Cancelled is left alone: it starts true, and in this class Ok alone clears it.
    ChangeTheFolder = false;
    BackToWizard();
    forms::Form::Unload();
}

void frmFolderBrowse::BackToWizard() {
    if (!wizard_) return;
    // Enabling comes first, because a disabled window cannot take the focus.
    EnableWindow(wizard_, TRUE);
    SetFocus(wizard_);
}

// However the form goes, the captured dialog goes with it.
void frmFolderBrowse::Form_QueryUnload(bool&, forms::UnloadMode) {
    // The member is cleared before the call, so that a handler run meanwhile finds no capture to
    // reload.
    cCaptureBF* capture = capture_;
    capture_ = nullptr;
    if (capture) capture->Unload();
    BackToWizard();
}

// The capture interface's way to close the form; a form no longer loaded just gives the focus
// back.
void frmFolderBrowse::Unload() {
    BackToWizard();
    if (Loaded()) forms::Form::Unload();
}

}  // namespace installer
