// Drawing a page of the install wizard into a frame, as the presenter does for every
// change on screen. Goal: under 5 ms per frame.

#include <benchmark/benchmark.h>

#include "installer/common/ExitInstaller.h"
#include "installer/common/StringTable.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Wizard1.h"
#include "present/Fonts.h"
#include "present/Renderer.h"
#include "win32/Clock.h"
#include "win32/SystemMetrics.h"
#include "win32/TestSystem.h"
#include "win32/Window.h"

namespace {

// Times present::RenderWindow on the wizard's window, which is loaded once before the loop. The
// setup provides a virtual clock, a test system and settings that ask for WIZARD1, then runs the
// start form until exit. The loop draws the same window without changing it, so loading costs stay
// out of the figure.
void BM_WizardFolderPageFrame(benchmark::State& state) {
    win32::VirtualClock clock;
    clock.SetAutoAdvance(true);
    win32::TestSystem machine;
    win32::SetScreenSize(800, 600);
    machine.WriteFile("C:\\Setup\\bp-qormsetflag.dat", "");
    machine.WriteFile("C:\\Setup\\Qormset.dat",
                      "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\n</PROGRAMINFO>\r\n<GUI>\r\nGUITYPE:WIZARD1\r\n"
                      "</GUI>\r\n<INSTALL>\r\nVelquin.exe <TO> <PROGRAMFOLDER>\r\n</INSTALL>\r\n");
    installer::RegisterInstallerStrings();
    installer::ui::RegisterFormResources();
    // The result is kept because the fonts are uninstalled at the end only if this call reported
    // success.
    const bool fonts = present::InstallRealFonts();
    installer::RunUntilExit([] { installer::LoadStartForm("C:\\Setup\\Qormset.dat"); });
    const HWND wizard = installer::frmWizard1().hWnd();
    if (!wizard) {
        state.SkipWithError("the wizard did not load");
        return;
    }
    // DoNotOptimize keeps the compiler from dropping frames that nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(present::RenderWindow(wizard));
    // Unloading comes after the last frame, since the handle belongs to the wizard being reset
    // here.
    installer::ResetWizard1();
    installer::InstallFormObject().Unload();
    installer::FadeWelcome().Unload();
    if (fonts) present::UninstallRealFonts();
}
BENCHMARK(BM_WizardFolderPageFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
