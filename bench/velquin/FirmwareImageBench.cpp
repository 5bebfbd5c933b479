// Reading an 8 MB HEX file's text into the firmware image, as loading a firmware
// file does: 16-byte data records that join in pairs, an extended address record
// every 64 KiB. Goal: at least 100 MB/s in Release.

#include <benchmark/benchmark.h>

#include <string>

#include "HexText.h"
#include "velquin/operation/firmware/FirmwareImage.h"

namespace {

void BM_MergeHexRecords(benchmark::State& state) {
    const std::string file = HexText(8 << 20);
    for (auto _ : state) {
        FirmwareImageText image = MergeHexRecords(file);
        if (image.result != ImageResult::Loaded) state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(image.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_MergeHexRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
