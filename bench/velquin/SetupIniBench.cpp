// Writing and reading a full "Velquin.ini" with every record at its defaults, as
// start-up and shut-down do. Goal: under 1 ms each.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIni.h"

namespace {

std::filesystem::path IniPath() {
    return std::filesystem::temp_directory_path() / ("velquin_ini_bench_" + std::to_string(getpid()) + ".ini");
}

void BM_WriteSetupIni(benchmark::State& state) {
    SetDefaults();
    const auto path = IniPath();
    for (auto _ : state) benchmark::DoNotOptimize(WriteSetupIni(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteSetupIni)->Unit(benchmark::kMicrosecond);

void BM_ReadSetupIni(benchmark::State& state) {
    SetDefaults();
    const auto path = IniPath();
    if (!WriteSetupIni(path)) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ReadSetupIni(SetupFileFormat::Velquin, path, ProgramSections::Read));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadSetupIni)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
