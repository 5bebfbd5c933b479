// The cost of one SendString query and its reply through the library (goal:
// under 20 us of CPU; the simulated controller answers with zero line time).

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using VXID = std::uint32_t;

// The entry points are looked up by name at run time, so the benchmark needs no import library.
// The pointers lead into the loaded module and are valid only until the destructor closes it.
struct Library {
    Library() {
        // The DLL is looked for beside the running executable, so the working directory does not
        // matter.
        const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Fenlo_DLL.dll";
        // RTLD_NOW binds the library's undefined functions during loading, which keeps lazy symbol
        // lookup out of the timed loop.
        module = dlopen(path.c_str(), RTLD_NOW);
        if (!module) throw std::runtime_error(dlerror());
        create = reinterpret_cast<int (*)(VXID*)>(dlsym(module, "VXX_CreateVXID"));
        free = reinterpret_cast<int (*)(VXID)>(dlsym(module, "VXX_FreeVXID"));
        connect = reinterpret_cast<int (*)(VXID, int, const char*, int, int)>(dlsym(module, "VXX_ConnectSimple"));
        send = reinterpret_cast<int (*)(VXID, const char*, char*, int, int, int)>(dlsym(module, "VXX_SendString"));
    }
    ~Library() { dlclose(module); }
    void* module;
    int (*create)(VXID*);
    int (*free)(VXID);
    int (*connect)(VXID, int, const char*, int, int);
    int (*send)(VXID, const char*, char*, int, int, int);
};

// Loading, creating the handle and connecting all come before the loop, so the time per iteration
// is that of one send with its reply. The handle is freed before lib goes out of scope and unmaps
// the code.
void Exchange(benchmark::State& state, const char* command) {
    Library lib;
    VXID handle = 0;
    lib.create(&handle);
    if (lib.connect(handle, 1, "COM1", 57600, 0) != 0) {
        state.SkipWithError("no controller on COM1");
        return;
    }
    char reply[128];
    for (auto _ : state) {
        if (lib.send(handle, command, reply, sizeof reply, 1, 100) != 0) state.SkipWithError("no reply");
        benchmark::DoNotOptimize(reply);
    }
    lib.free(handle);
}

void BM_QueryParameter(benchmark::State& state) { Exchange(state, "?vel x\r"); }
void BM_QueryPositions(benchmark::State& state) { Exchange(state, "?pos\r"); }
void BM_QueryVersion(benchmark::State& state) { Exchange(state, "\r?version\r"); }

BENCHMARK(BM_QueryParameter);
BENCHMARK(BM_QueryPositions);
BENCHMARK(BM_QueryVersion);

}  // namespace

BENCHMARK_MAIN();
