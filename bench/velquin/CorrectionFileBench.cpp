// The correction data file: a 1 MB file read into the commands that program it
// (goal: under 10 ms), and 4 tables of 2,000 points programmed into the ETS of the
// simulated controller, each value confirmed by "?err" (goal: under 200 ms of CPU,
// every thread of the process counted; the controller's waits pass on virtual time).

#include <benchmark/benchmark.h>

#include "ConnectedController.h"
#include "fenlo/EtsBus.h"
#include "velquin/setup/etscorrection/CorrectionFile.h"
#include "velquin/setup/etscorrection/CorrectionTransfer.h"

namespace {

std::vector<CorrectionTable> Tables(int points) {
    std::vector<CorrectionTable> tables;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        CorrectionTable table{axis, "C-1", "bench", "2026-12-14", 0.5, 10.0, {}};
        for (int i = 0; i < points; ++i) table.values.push_back((i * 7919 + axis) % 200001 - 100000);
        tables.push_back(std::move(table));
    }
    return tables;
}

void BM_PlanCorrectionFileOneMegabyte(benchmark::State& state) {
    // Eight bytes a value line: 4 axes of 32,768 values make 1 MB.
    const std::string text = CorrectionFileText(1, "12345678", Tables(32'768));
    for (auto _ : state) benchmark::DoNotOptimize(PlanCorrectionText(text, 1));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PlanCorrectionFileOneMegabyte)->Unit(benchmark::kMillisecond);

void BM_ProgramFourTablesOfTwoThousandPoints(benchmark::State& state) {
    ConnectedController controller;
    if (!controller.Connected()) return state.SkipWithError("no controller");
    controller.Simulated()->WithEts([](fenlo::sim::EtsBus& bus) { bus.Insert(1); });
    const CorrectionPlan plan = PlanCorrectionText(CorrectionFileText(1, "12345678", Tables(2'000)), 1);
    for (auto _ : state) {
        int counts[kAxisCount] = {-1, -1, -1, -1};
        ProgramCorrectionPlan(plan, counts);
        for (int count : counts)
            if (count != 1'999) return state.SkipWithError("a table was not programmed");
    }
}
BENCHMARK(BM_ProgramFourTablesOfTwoThousandPoints)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
