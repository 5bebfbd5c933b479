#pragma once
// The installer's start form: its load runs the whole start-up (Windows version,
// command line, help, language, setup definition, system folders, start message,
// animation helper, audio), then either stays on screen as a splash whose background
// fades (Timer1, 100 ms) before the start dispatch (Timer2, 1500 ms later), or
// hides and dispatches at once. The dispatch loads the classic form (the start
// checks) and shows the wizard, the classic form or the patch form, or starts the
// silent install.
//
// 6375 x 2655 twips, a fixed border without caption or task-bar button, centred;
// Shape1 frames the client area (3 pixels); Label2 ("Welcome to") and Label1 (the
// program's name) in bold 24-point Arial, yellow, centred and transparent.

#include <string>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Shape.h"
#include "forms/Timer.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/ui/StartTexts.h"

namespace installer {

class FadeWelcomeForm : public forms::Form, public FadeTimerControl {
public:
    FadeWelcomeForm();

    bool AFormLoaded = false;  // the dispatch showed a form or started a silent run

    // Calls InitCommonControlsEx for the extended combo class; true when it raised no error.
    bool InitCommonControlsVB();

    // Splash or waiting for Timer2: the dispatch is still to come.
    [[nodiscard]] bool DispatchPending() const { return Timer1.Enabled() || Timer2.Enabled(); }
    [[nodiscard]] const FadeColour& Fade() const { return fade_; }

    // FadeTimerControl: Timer1, which failure paths stop before a message shows.
    [[nodiscard]] bool IsRunning() const override { return Timer1.Enabled(); }
    void SetRunning(bool running) override { Timer1.SetEnabled(running); }

    forms::Shape& Shape1;
    forms::Label& Label2;
    forms::Label& Label1;
    forms::Timer& Timer1;
    forms::Timer& Timer2;

protected:
    void Form_Load() override;
    void OnTimer(forms::Timer& timer) override;

private:
    // The start-up's steps (StartUp.cpp).
    void StartUpBeforeSettings();
    void StartUpAfterSettings();
    void RunAnimationHelper();
    void SetSplashTexts();
    void ShowSplashOrDispatch();
    // The start dispatch (StartDispatch.cpp); fromTimer: Timer2's, interactive only.
    void StartDispatch(bool fromTimer);
    void FadeTick();

    std::string commandLine_;
    FadeColour fade_;

    friend void LoadStartForm(const std::string& commandLine);
};

// The one start form of the run.
FadeWelcomeForm& FadeWelcome();

// Loads the start form for the installer's Windows command line (its load runs the
// start-up) and shows it when it stays as a splash. Ends the installer
// (InstallerExit) wherever the start-up does.
void LoadStartForm(const std::string& commandLine);

}  // namespace installer
