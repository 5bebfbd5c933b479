/*
 * Runs the installer's start-up while the start form loads, then dispatches at once or after a
 * fading splash. LoadStartForm stores the command line before the load, since the start-up runs
 * inside it, and shows the form only if a timer is still enabled afterwards. Timer1 then changes
 * the background colour tick by tick until the fade ends and Timer2 takes over, whose single tick
 * hides the form and starts the dispatch.
 */
#include "installer/ui/FadeWelcome.h"

#include <stdexcept>

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/VbError.h"
#include "installer/ui/Notice1.h"
#include "win32/Controls.h"
#include "win32/Gdi.h"

namespace installer {

namespace {

// A COLORREF holds red in its lowest byte, then green, then blue, so this is full red and green
// without blue.
constexpr COLORREF kYellow = 0x0000FFFF;
constexpr long kUnknownErrorNumber = 51;  // the run-time's "Internal error"

// Runs a start step from step 16 on: an unexpected error ends the installer with
// the start error, shown also in silent modes.
template <class Body>
void GuardStart(Body body) {
    long number = 0;
    try {
        body();
        return;
    } catch (const VbError& error) {
        // VbError is handled first so that the message carries its own number; other standard
        // exceptions have none and are reported as 51.
        number = error.Number;
    } catch (const std::exception&) {
        number = kUnknownErrorNumber;
    }
    Install.TheCaptionLine =
        "ERROR: An unknown serious error occurred which prevents Setup from launching.  This program cannot be "
        "installed on your computer. Error #: " +
        std::to_string(number) + ".";
    Notice1::Show();
    Globals.ExitCode = EXIT_UNKNOWN_START_ERROR;
    ExitInstaller();
}

forms::Font WelcomeFont() {
    forms::Font font;
    font.Name = "Arial";
    font.Size = 24;
    font.Bold = true;
    return font;
}

}  // namespace

FadeWelcomeForm::FadeWelcomeForm()
    : Form("", 6375, 2655, forms::Units::Twips),
      Shape1(AddShape(0, 0, 6375, 2655)),  // the whole client area
      Label2(AddLabel("Welcome to", 120, 480, 6015, 615)),
      Label1(AddLabel("", 120, 1200, 6015, 855)),
      Timer1(AddTimer(100, true)),
      Timer2(AddTimer(1500, false)) {
    SetLook({.captionBar = false, .controlBox = false, .showInTaskbar = false, .centred = true});
    Shape1.SetBorderWidth(3);
    for (forms::Label* label : {&Label2, &Label1}) {
        label->SetFont(WelcomeFont());
        label->SetForeColor(kYellow);
        label->SetTransparent(true);
        label->SetAlignment(forms::Alignment::Center);
    }
}

bool FadeWelcomeForm::InitCommonControlsVB() {
    // The 8 is the structure's size in bytes, two 32-bit fields, which the call requires.
    INITCOMMONCONTROLSEX init{8, ICC_USEREX_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
}

void FadeWelcomeForm::Form_Load() {
    AFormLoaded = false;
    fade_ = {};
    // Registered before the start-up steps run, so that a step that fails can already stop the
    // fade through it.
    Globals.FadeTimer = this;
    StartUpBeforeSettings();
    StartUpAfterSettings();
    // Only this last step is guarded; an exception from the two before it leaves Form_Load
    // unhandled.
    GuardStart([this] { ShowSplashOrDispatch(); });
}

void FadeWelcomeForm::OnTimer(forms::Timer& timer) {
    if (&timer == &Timer1) {
        FadeTick();
        return;
    }
    GuardStart([this] {
        // Stopped before the dispatch so that it runs once: a modal window opened there handles
        // messages, and a timer still running could tick again.
        Timer2.SetEnabled(false);
        Hide();  // loaded but hidden from here on, as after the direct dispatch
        StartDispatch(true);
    });
}

void FadeWelcomeForm::FadeTick() {
    const bool ended = FadeStep(fade_);
    // Painted before the check for the end, so the last colour of the fade is shown as well.
    SetBackColor(RGB(fade_.red, fade_.green, fade_.blue));
    if (!ended) return;
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(true);
}

FadeWelcomeForm& FadeWelcome() {
    static FadeWelcomeForm form;
    return form;
}

void LoadStartForm(const std::string& commandLine) {
    FadeWelcomeForm& form = FadeWelcome();
    form.commandLine_ = commandLine;
    form.Load();
    if (form.DispatchPending()) form.Show();
}

}  // namespace installer
