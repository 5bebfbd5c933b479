// Velquin started as a user starts it on a machine without a display: it builds its
// windows, prints its window tree and ends (its one specified wait, a 70 ms sleep,
// is in the wall time only). Goal: at most 30 ms of processor time and 15 MiB at the
// peak. Each run is a new process in one working folder, which keeps the settings
// file the runs write.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// The environment without DISPLAY.
std::vector<char*> Headless() {
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.push_back(*e);
    env.push_back(nullptr);
    return env;
}

void BM_VelquinHeadlessStart(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "velquin-start-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no working folder");
        return;
    }
    std::vector<char*> env = Headless();
    char* argv[] = {const_cast<char*>(VELQUIN_PROGRAM), nullptr};
    std::vector<double> cpu, wall, peak;
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        const int spawned = posix_spawn(&child, VELQUIN_PROGRAM, &actions, nullptr, argv, env.data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        rusage usage{};
        if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
            state.SkipWithError("Velquin did not run");
            break;
        }
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(wall.back());
        cpu.push_back(Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
        peak.push_back(static_cast<double>(usage.ru_maxrss));
    }
    std::filesystem::remove_all(folder);
    if (cpu.empty()) return;
    state.counters["cpu_ms"] = Median(cpu) * 1000;
    state.counters["wall_ms"] = Median(wall) * 1000;
    state.counters["peak_MiB"] = Median(peak) / 1024;
}
BENCHMARK(BM_VelquinHeadlessStart)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
