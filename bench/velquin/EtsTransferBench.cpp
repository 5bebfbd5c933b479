// Reading the ETS data of four full slots (every stage field, option data of X, Y
// and Z), as the Connect page does after connecting. Goal: under 5 ms of CPU; the
// controller's own waits (the stages copying their data) pass on virtual time.

#include <benchmark/benchmark.h>

#include "ConnectedController.h"
#include "velquin/settings/EtsTransfer.h"

namespace {

void BM_ReadEtsDataFourSlots(benchmark::State& state) {
    ConnectedController controller;
    if (!controller.Connected()) return state.SkipWithError("no controller");
    controller.Simulated()->WithEts([](fenlo::sim::EtsBus& bus) {
        for (int slot = 0; slot < 4; ++slot) {
            bus.Insert(slot);
            bus.Store(slot, "configstagesn", 0, "12345678");
            for (int axis = 0; axis < 4; ++axis) {
                bus.Store(slot, "etsassign", axis, "1111111111111110");
                bus.Store(slot, "etsassignext", axis, "1101110000000000");
                if (axis < 3) bus.SetFlag(slot, "etsopt", axis, true);
            }
        }
    });
    if (ReadEtsData(kAllEtsSlots) != 1) return state.SkipWithError("the read failed");
    for (auto _ : state) benchmark::DoNotOptimize(ReadEtsData(kAllEtsSlots));
}
BENCHMARK(BM_ReadEtsDataFourSlots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
