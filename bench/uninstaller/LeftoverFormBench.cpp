// Filling the leftover form with the most it lists: 32,001 entries, measured and laid
// out in the list (goal: 0.5 s).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "forms/Form.h"
#include "installer/common/InstallerGlobals.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/forms/UninstallRemainingFiles.h"
#include "uninstaller/forms/UninstallerPictures.h"
#include "uninstaller/run/RunUninstall.h"
#include "uninstaller/state/UninstallerState.h"
#include "uninstaller/texts/UninstallerStrings.h"
#include "win32/TestSystem.h"

namespace {

void FillLeftoverForm(benchmark::State& state) {
    win32::TestSystem machine;
    // The version is set directly, and the language base and program name below are too, so no
    // definition file has to be parsed before the form can load.
    installer::OsInfo.OsMajorVersion = 6;
    uninstaller::RegisterUninstallerStrings();
    uninstaller::RegisterUninstallerResources();
    uninstaller::State.LanguageBase = 100;
    uninstaller::Definition.NAME = "Velquin";
    std::vector<std::string> entries;
    // The count follows the form's own limit, so the benchmark stays at the fullest list if that
    // limit changes. Entry 250 becomes Set2\measurement 250.csv.
    for (std::size_t i = 0; i < uninstaller::kShownLeftovers; ++i)
        entries.push_back("C:\\Program Files (x86)\\Fenlo\\Velquin\\Data\\Set" + std::to_string(i / 100) +
                          "\\measurement " + std::to_string(i) + ".csv");
    uninstaller::UninstallRemainingFilesForm& form = uninstaller::UninstallRemainingFiles();
    for (auto _ : state) {
        // The entries are handed over before Load, so the timed part covers both taking the list
        // and building the form from it.
        form.SetEntries(entries);
        form.Load();
        benchmark::DoNotOptimize(form.List1.hWnd());
        // Unloading is kept out of the measurement, yet it has to happen in each iteration so that
        // the next Load starts from an unloaded form.
        state.PauseTiming();
        form.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(FillLeftoverForm)->Unit(benchmark::kMillisecond);

}  // namespace
