// Loading the install wizard in its largest layout, with the photograph enlarged
// pixel by pixel for it: the time between the start form and the wizard on screen.
// Goal: under 20 ms per load (Release build).

#include <benchmark/benchmark.h>

#include "installer/common/ExitInstaller.h"
#include "installer/common/StringTable.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Wizard1.h"
#include "win32/Clock.h"
#include "win32/SystemMetrics.h"
#include "win32/TestSystem.h"

namespace {

// Times loading the wizard form on a test system with a virtual clock. The setup writes the
// settings, registers strings and form resources, and runs the start form once, so the wizard has
// already loaded before timing begins. Each iteration resets the wizard with the timer paused,
// which leaves only the load, run until the installer's exit, in the measurement.
void BM_WizardLoadLayoutThree(benchmark::State& state) {
    win32::VirtualClock clock;
    clock.SetAutoAdvance(true);
    win32::TestSystem machine;
    win32::SetScreenSize(1280, 1024);
    machine.WriteFile("C:\\Setup\\bp-qormsetflag.dat", "");
    machine.WriteFile("C:\\Setup\\Qormset.dat",
                      "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\n</PROGRAMINFO>\r\n<GUI>\r\nGUITYPE:WIZARD2\r\n"
                      "</GUI>\r\n<INSTALL>\r\nVelquin.exe <TO> <PROGRAMFOLDER>\r\n</INSTALL>\r\n");
    installer::RegisterInstallerStrings();
    installer::ui::RegisterFormResources();
    installer::RunUntilExit([] { installer::LoadStartForm("C:\\Setup\\Qormset.dat"); });
    if (!installer::frmWizard1().Loaded()) {
        state.SkipWithError("the wizard did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        installer::ResetWizard1();
        // The check after the loop wants 3, so starting from 1 proves that the load itself raised
        // the scale.
        installer::Setup.HIRESOLUTIONSCALE = 1;
        state.ResumeTiming();
        installer::RunUntilExit([] { installer::frmWizard1().Load(); });
    }
    // This looks at the state the last iteration left; a wrong scale or a picture narrower than
    // 190 pixels turns the result into an error.
    if (installer::Setup.HIRESOLUTIONSCALE != 3 || installer::frmWizard1().imgLeft.Picture().Pixels().cx < 190)
        state.SkipWithError("not layout 3 with the enlarged picture");
    // The forms are not owned by this function, so they are taken down while the clock and the
    // test system still exist.
    installer::ResetWizard1();
    installer::InstallFormObject().Unload();
    installer::FadeWelcome().Unload();
}
BENCHMARK(BM_WizardLoadLayoutThree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
