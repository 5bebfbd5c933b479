// The slide loader's 21 parameters read and sent again, as the Trayvance page's
// "Write to Controller" does, against the in-process simulated controller. Goal:
// under 2 ms of CPU for both; the link's waits pass on virtual time.

#include <benchmark/benchmark.h>

#include "ConnectedController.h"
#include "velquin/setup/trayvance/TrayvanceTransfer.h"

namespace {

void BM_ReadAndSendTrayvanceParameters(benchmark::State& state) {
    ConnectedController controller(true);
    if (!controller.Connected()) return state.SkipWithError("no controller");
    if (ReadTrayvanceParameters(1) != 1 || SendTrayvanceParameters() != 1)
        return state.SkipWithError("the exchange failed");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadTrayvanceParameters(1));
        benchmark::DoNotOptimize(SendTrayvanceParameters());
    }
}
BENCHMARK(BM_ReadAndSendTrayvanceParameters)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
