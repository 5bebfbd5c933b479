// A full read and a full send of every setting, as the Load/Save/Transmit page
// runs them, against a recent controller with both I/O cards; the controller
// answers at once (no line delay). Goal: under 5 ms of CPU each.

#include <benchmark/benchmark.h>

#include "ConnectedController.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/SendAllSettings.h"

namespace {

void BM_ReadFullSetup(benchmark::State& state) {
    ConnectedController controller;
    if (!controller.Connected()) return state.SkipWithError("no controller");
    for (auto _ : state) benchmark::DoNotOptimize(ReadFullSetup());
}
BENCHMARK(BM_ReadFullSetup)->Unit(benchmark::kMillisecond);

void BM_SendAllSettings(benchmark::State& state) {
    ConnectedController controller;
    if (!controller.Connected()) return state.SkipWithError("no controller");
    for (auto _ : state) benchmark::DoNotOptimize(SendAllSettings(0));
}
BENCHMARK(BM_SendAllSettings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
