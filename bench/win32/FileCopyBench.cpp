// Copying 2,000 files of 4 KB into 20 new folders: CopyFile one by one, against copies
// staged and published in order on one thread while some threads write their data
// (none: each is filled on the staging thread, which shows what the split costs).
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "win32/FileSystem.h"
#include "win32/StagedCopy.h"
#include "win32/TestSystem.h"

namespace {

constexpr int kFolders = 20;
constexpr int kFiles = 2000;

std::string FileName(const char* root, int i) {
    return std::string(root) + "\\Set" + std::to_string(i % kFolders) + "\\file" + std::to_string(i) + ".dat";
}

// The sources, written on the host side: the set-up is not measured.
void WriteSources(const win32::TestSystem& machine) {
    const std::string bytes(4096, 'd');
    for (int i = 0; i < kFiles; ++i) {
        const std::filesystem::path host = machine.Host(FileName("C:\\Setup", i));
        if (i < kFolders) std::filesystem::create_directories(host.parent_path());
        std::ofstream(host) << bytes;
    }
}

// Empty target folders, as the install makes them before it copies.
void FreshTargets(const win32::TestSystem& machine) {
    const std::filesystem::path root = machine.Host("C:\\Program Files");
    std::filesystem::remove_all(root / "Target");
    for (int folder = 0; folder < kFolders; ++folder)
        std::filesystem::create_directories(root / "Target" / ("Set" + std::to_string(folder)));
}

void CopyOneByOne(benchmark::State& state) {
    win32::TestSystem machine;
    WriteSources(machine);
    for (auto _ : state) {
        state.PauseTiming();
        FreshTargets(machine);
        state.ResumeTiming();
        for (int i = 0; i < kFiles; ++i)
            if (!CopyFile(FileName("C:\\Setup", i).c_str(), FileName("C:\\Program Files\\Target", i).c_str(), FALSE))
                state.SkipWithError("a copy failed");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(CopyOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fillers take each copy as soon as it is staged; the staging thread publishes each
// as soon as it is filled.
void CopyStaged(benchmark::State& state) {
    const auto fillers = static_cast<int>(state.range(0));
    win32::TestSystem machine;
    WriteSources(machine);
    for (auto _ : state) {
        state.PauseTiming();
        FreshTargets(machine);
        std::vector<std::unique_ptr<win32::StagedCopy>> copies(kFiles);
        std::atomic<int> staged{0};
        std::vector<std::atomic<bool>> filled(kFiles);
        std::vector<std::jthread> threads;
        for (int first = 0; first < fillers; ++first)
            threads.emplace_back([&, first] {
                for (int i = first; i < kFiles; i += fillers) {
                    for (int seen = staged.load(); seen <= i; seen = staged.load()) staged.wait(seen);
                    if (copies[i]) copies[i]->Fill();
                    filled[i] = true;
                    filled[i].notify_one();
                }
            });
        state.ResumeTiming();
        for (int i = 0; i < kFiles; ++i) {
            copies[i] = win32::StageCopyFile(FileName("C:\\Setup", i).c_str(),
                                             FileName("C:\\Program Files\\Target", i).c_str());
            if (!copies[i]) state.SkipWithError("a copy was not staged");
            if (fillers == 0 && copies[i]) copies[i]->Fill();
            staged = i + 1;
            staged.notify_all();
        }
        for (int i = 0; i < kFiles; ++i) {
            if (fillers > 0) filled[i].wait(false);
            if (copies[i] && !copies[i]->Publish()) state.SkipWithError("a copy failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(CopyStaged)->ArgName("fillers")->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
