// Files the user loads, read as the program reads them: a position list of 5,000,
// 20,000 and 24,000 rows (1 MB, the most it takes) into the Position List page of a
// started Velquin; settings files of 1 MB (the most a setup INI may hold) and of
// 100 MB; command files of 1 MB and 100 MB. Goal: every reader linear, no file the
// window takes holds it for more than a second, and a 100 MB file refused at once.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "StartedVelquin.h"
#include "velquin/setup/functionkeys/CommandFile.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/positionlist/PositionListPage.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIni.h"

CMainApp theApp;

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

StartedVelquin* g_velquin = nullptr;

// Text of repeated lines up to about bytes.
std::string Lines(const std::string& line, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() + line.size() <= bytes) text += line;
    return text;
}

void BM_LoadPositionList(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    // As Save writes them: four axes of "%10.4lf ".
    const std::string row = "    1.5000   -2.2500   10.0000    0.0000 \r\n";
    const std::string path = g_velquin->Write("list.fpl", Lines(row, rows * row.size()));
    for (auto _ : state) benchmark::DoNotOptimize(PositionListPage.ReadPositionListFile(path));
    state.SetLabel(std::to_string(rows * row.size() / 1024) + " KB");
}
BENCHMARK(BM_LoadPositionList)->Arg(5000)->Arg(20000)->Arg(24000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A valid settings file made as large as asked by repeats of a key.
std::string SetupFileOf(std::size_t bytes) {
    SetDefaults();
    const std::string path = g_velquin->Write("full.ini", "");
    static_cast<void>(WriteSetupIni(path));
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return text + Lines("CalBSpeed=0.5\r\n", bytes - text.size());
}

void BM_ReadSetupIni(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) * kMegabyte - 1024;
    const std::string path = g_velquin->Write("big.ini", SetupFileOf(bytes));
    for (auto _ : state) benchmark::DoNotOptimize(ReadSetupIni(SetupFileFormat::Velquin, path, ProgramSections::Read));
    SetDefaults();
}
BENCHMARK(BM_ReadSetupIni)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadCommandFile(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) * kMegabyte - 1024;
    const std::string path = g_velquin->Write("big.fcl", Lines("!moa 10 20 30\r\n", bytes));
    for (auto _ : state) benchmark::DoNotOptimize(ReadCommandFile(path));
}
BENCHMARK(BM_ReadCommandFile)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    StartedVelquin velquin({});  // no controller: the page loads lists offline too
    if (!velquin.Started()) {
        std::fputs("Velquin did not start\n", stderr);
        return 1;
    }
    velquin.Show(kPositionListSlot);
    g_velquin = &velquin;
    benchmark::RunSpecifiedBenchmarks();
    g_velquin = nullptr;
    benchmark::Shutdown();
    return 0;
}
