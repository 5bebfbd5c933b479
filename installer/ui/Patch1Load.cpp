/*
 * Lays out the patch form, fills it at load and handles every way of leaving it except Next.
 * Loading looks for the program to patch and for an earlier install of the patch; an unattended
 * run ends there with an exit code if there is nothing to do, while a user gets a lone message
 * with Cancel. Cancel and the close box both do nothing while Install.DoingTheInstall is set, and
 * otherwise delete the log and end the installer. The form lives in a holder that can be emptied,
 * so that a new start gets a fresh one.
 */
#include <memory>

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LanguageFont.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/PreviousVersion.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/HiddenKeys.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Patch1.h"
#include "installer/ui/FormEntries.h"

namespace installer {

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr std::int16_t kLanguageFontSize = 12;
constexpr std::int16_t kChineseTraditionalFontSize = 14;
constexpr int kChineseTraditionalBase = 1000;
constexpr int kCancelShift = 2000;  // twips the longer European words move Cancel left
constexpr int kNextShift = 1000;
constexpr int kWider = 1000;

const std::string kUninstallKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\";

// Works on a copy of the font, so a control changes only when the result is set on it.
forms::Font Underlined(forms::Font font, bool underline) {
    font.Underline = underline;
    return font;
}

// The key joins name and version with nothing between them, the same text the form shows as its
// title. InstallMode 2 looks under the current user alone; other modes look under the machine
// first and then the user.
bool PatchInstalledAlready() {
    const std::string key = kUninstallKey + Setup.NAME + Setup.VERSION;
    if (Globals.InstallMode == 2) return RegKeyExists(HKEY_CURRENT_USER, key);
    return RegKeyExists(HKEY_LOCAL_MACHINE, key) || RegKeyExists(HKEY_CURRENT_USER, key);
}

// Passive and silent installs end where the user would only read a message.
void EndUnattended(std::int32_t exitCode) {
    // A SilentMode of 0 means a user is there to read the message, so the load goes on.
    if (Globals.SilentMode == 0) return;
    Globals.ExitCode = exitCode;
    ExitInstaller();
}

}  // namespace

Patch1Form::Patch1Form()
    : Form("", 7395, 3315, forms::Units::Twips),
      lblPatchTitle(AddLabel("", 120, 120, 7335, 495)),
      lblPatchDescriptionTitle(AddLabel("Description", 120, 720, 7212, 372)),
      lblPatchInfo(AddLabel("", 120, 1080, 7212, 852)),
      lblPatchInstructions(AddLabel("", 120, 1920, 7215, 855)),
      cmdPatchCancel(AddButton("Cancel", 4080, 2760, 1455, 492)),
      cmdPatchNext(AddButton("Next >", 5760, 2760, 1455, 492, true)) {
    SetLook({.captionBar = true, .controlBox = true, .showInTaskbar = true, .centred = true});
    // With key preview the form receives keys before the focused button does, which OnKeyDown
    // needs for the hidden keys.
    SetKeyPreview(true);
    lblPatchTitle.SetFont(ui::Arial(15.75f, true));
    lblPatchTitle.SetForeColor(kBlue);
    lblPatchDescriptionTitle.SetFont(Underlined(ui::Arial(9.75f, true), true));
    lblPatchInfo.SetFont(ui::Arial(9.75f));
    lblPatchInstructions.SetFont(ui::Arial(12));
    lblPatchInstructions.SetForeColor(kBlue);
    cmdPatchCancel.SetFont(ui::Arial(11.25f, true));
    cmdPatchNext.SetFont(ui::Arial(11.25f, true));
}

// The button moves are relative to the current place, so this must run once per form: a second
// call would shift and widen them again.
void Patch1Form::SetPatchCaptions() {
    const int base = ui::LanguageBaseInUse();
    if (ui::UsesLanguageFonts()) {
        ApplyLanguageFont(*this, 0);
        ApplyLanguageFont(lblPatchTitle, 0);
        const std::int16_t size = base == kChineseTraditionalBase ? kChineseTraditionalFontSize : kLanguageFontSize;
        for (forms::Control* control :
             {static_cast<forms::Control*>(&lblPatchDescriptionTitle), static_cast<forms::Control*>(&lblPatchInfo),
              static_cast<forms::Control*>(&lblPatchInstructions), static_cast<forms::Control*>(&cmdPatchCancel),
              static_cast<forms::Control*>(&cmdPatchNext)})
            ApplyLanguageFont(*control, size);
    }
    lblPatchDescriptionTitle.SetCaption(UiText(UI_TEXT_DESCRIPTION));
    cmdPatchCancel.SetCaption(UiText(UI_TEXT_CANCEL));
    cmdPatchNext.SetCaption(UiText(UI_TEXT_NEXT) + " >");
    // Cancel goes from 4080 to 2080 and Next from 5760 to 4760, and both widen from 1455 to 2455.
    // The right edge stays at 7215 and the gap between them at 225.
    if (base >= 200 && base <= 700) {
        cmdPatchCancel.Move(cmdPatchCancel.Left() - kCancelShift, cmdPatchCancel.Top(), cmdPatchCancel.Width() + kWider,
                            cmdPatchCancel.Height());
        cmdPatchNext.Move(cmdPatchNext.Left() - kNextShift, cmdPatchNext.Top(), cmdPatchNext.Width() + kWider,
                          cmdPatchNext.Height());
    }
}

// The message takes over the description heading, without its underline. Cancel moves to where
// Next stands, and as Next itself stays put, a second call only changes the text.
void Patch1Form::ShowOnlyMessage(int text) {
    lblPatchDescriptionTitle.SetFont(Underlined(lblPatchDescriptionTitle.GetFont(), false));
    lblPatchDescriptionTitle.SetCaption(UiText(text));
    lblPatchInfo.SetVisible(false);
    lblPatchInstructions.SetVisible(false);
    cmdPatchNext.SetVisible(false);
    cmdPatchCancel.Move(cmdPatchNext.Left(), cmdPatchNext.Top(), cmdPatchCancel.Width(), cmdPatchCancel.Height());
}

void Patch1Form::Form_Load() {
    SetIcon(InstallFormObject().Icon());
    SetPatchCaptions();
    // Has to run before RunState.OldVersionName is read below.
    FindPreviousVersion(false);
    const std::string title = Setup.NAME + Setup.VERSION;
    SetCaption(title);
    lblPatchTitle.SetCaption(title);
    // Tested before the search result, so an unattended run that meets both conditions reports the
    // patch as already installed.
    const bool installed = PatchInstalledAlready();
    if (installed) {
        EndUnattended(EXIT_PATCH_ALREADY_INSTALLED);
        ShowOnlyMessage(UI_TEXT_PATCH_INSTALLED);
    }
    if (!RunState.OldVersionName.empty()) {
        const int removal = Setup.UninstallerFileName.empty() ? UI_TEXT_PATCH_PERMANENT : UI_TEXT_PATCH_REMOVABLE;
        const std::string apply =
            UiText(UI_TEXT_APPLY_PATCH_TO) + " " + RunState.OldVersionName + ".  " + UiText(removal);
        if (!Trim(Setup.PATCHINFO).empty()) {
            lblPatchDescriptionTitle.SetVisible(true);
            lblPatchInfo.SetCaption(Setup.PATCHINFO);
            lblPatchInstructions.SetCaption(apply);
        } else {
            lblPatchInfo.SetCaption(apply);
            lblPatchInstructions.SetCaption("");
            // Without patch information the heading is hidden, unless it is carrying the message
            // that the patch is installed.
            lblPatchDescriptionTitle.SetVisible(installed);
        }
    } else {
        EndUnattended(EXIT_NOTHING_TO_PATCH);
        ShowOnlyMessage(UI_TEXT_NOTHING_TO_PATCH);
    }
}

void Patch1Form::Form_Activate() {
    // Activation comes again whenever the window regains focus; the welcome window has to go only
    // once.
    if (Activated) return;
    FadeWelcome().Unload();
    Activated = true;
}

void Patch1Form::OnKeyDown(int& key, int shift) { HandleHiddenKey(hWnd(), key, shift); }

void Patch1Form::OnClick(forms::CommandButton& button) {
    if (&button == &cmdPatchNext) NextClick();
    if (&button == &cmdPatchCancel) CancelClick();
}

// Sets its exit code regardless of an earlier one, unlike the close box, which keeps a code that
// is already set.
void Patch1Form::CancelClick() {
    if (Install.DoingTheInstall) return;
    DeleteInstallLog();
    Globals.ExitCode = EXIT_USER_CANCELLED;
    ExitInstaller();
}

// The close box never unloads the form: it is Cancel, unless an exit code is set already.
void Patch1Form::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode != forms::UnloadMode::FormControlMenu) return;
    // Set before the check for a running install, so the window also stays when the handler
    // returns early.
    cancel = true;
    if (Install.DoingTheInstall) return;
    DeleteInstallLog();
    if (Globals.ExitCode == 0) Globals.ExitCode = EXIT_USER_CANCELLED;
    ExitInstaller();
}

namespace {

// Keeping the pointer inside a function delays the form until it is first asked for and lets
// ResetPatch1 destroy it.
std::unique_ptr<Patch1Form>& PatchHolder() {
    static std::unique_ptr<Patch1Form> form;
    return form;
}

}  // namespace

Patch1Form& Patch1() {
    auto& form = PatchHolder();
    if (!form) form = std::make_unique<Patch1Form>();
    return *form;
}

// References obtained from Patch1() are dangling after this; the next call to Patch1() builds a
// new form.
void ResetPatch1() { PatchHolder().reset(); }

void ShowPatchForm() { Patch1().Show(); }

}  // namespace installer
