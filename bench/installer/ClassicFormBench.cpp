// Drawing the classic install form into a frame, as the presenter does for every
// change on screen. Goal: under 5 ms per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/StringTable.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/InstallForm.h"
#include "present/Fonts.h"
#include "present/Renderer.h"
#include "win32/Clock.h"
#include "win32/TestSystem.h"
#include "win32/Window.h"

namespace {

void BM_ClassicFormFrame(benchmark::State& state) {
    win32::VirtualClock clock;
    clock.SetAutoAdvance(true);
    win32::TestSystem machine;
    // The empty flag file marks the definition beside it as plain text, not enciphered.
    machine.WriteFile("C:\\Setup\\bp-qormsetflag.dat", "");
    machine.WriteFile("C:\\Setup\\Qormset.dat",
                      "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\n</PROGRAMINFO>\r\n<GUI>\r\nGUITYPE:CLASSIC\r\n"
                      "</GUI>\r\n<INSTALL>\r\nVelquin.exe <TO> <PROGRAMFOLDER>\r\n</INSTALL>\r\n");
    installer::RegisterInstallerStrings();
    installer::ui::RegisterFormResources();
    // Kept so that the fonts are taken out at the end only if they were really installed here.
    const bool fonts = present::InstallRealFonts();
    // The result of RunUntilExit is not looked at; the window handle below tells whether the form
    // came up.
    installer::RunUntilExit([] { installer::LoadStartForm("C:\\Setup\\Qormset.dat"); });
    const HWND form = installer::InstallFormObject().hWnd();
    if (!form) {
        state.SkipWithError("the classic form did not load");
        return;
    }
    // Only the drawing is timed, since the form is loaded once before the loop. Passing the result
    // to DoNotOptimize stops the compiler from discarding it as unused.
    for (auto _ : state) benchmark::DoNotOptimize(present::RenderWindow(form));
    // Both forms are unloaded while the simulated machine and clock still exist, as those locals
    // are destroyed only when the function returns.
    installer::InstallFormObject().Unload();
    installer::FadeWelcome().Unload();
    if (fonts) present::UninstallRealFonts();
}
BENCHMARK(BM_ClassicFormFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
