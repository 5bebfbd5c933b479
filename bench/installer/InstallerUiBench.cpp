// The installer's inflater against zlib and libdeflate, and its PNG decoder
// against libpng and libspng, on the same data in the same run. Every iteration
// runs ours and each peer once, the inflaters into one output buffer, so that
// machine noise and the buffer's placement hit all alike. Counters:
// <name>_MB/s (decoded bytes; for PNG, 4 bytes per pixel) and x_<peer>, the
// median over the iterations of peer time / our time in that iteration (above
// 1: ours is faster); x_best compares with the faster peer of each iteration.
// Times are the thread's processor time. Run with --benchmark_repetitions=N and
// read the medians (min and max give the spread).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Inputs.h"
#include "Peers.h"
#include "PngPeer.h"
#include "ZlibPeer.h"
#include "installer/ui/Inflater.h"
#include "installer/ui/PngDecoder.h"

namespace {

using installer::ui::test::Bytes;

// The thread's processor time: on a shared machine, time spent waiting for a
// processor does not count against whoever happened to run.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    }
};
namespace peer = installer::ui::bench;
namespace testpeer = installer::ui::test;

struct Contender {
    std::string name;
    std::function<void()> run;
};

double Median(std::vector<double> v) {
    const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), middle, v.end());
    return *middle;
}

// Times ours and the peers in turn; the benchmark's own time is ours. Ratios
// are taken within each iteration, where all ran moments apart, and their
// median leaves out the iterations an interruption hit.
void Compare(benchmark::State& state, std::size_t bytes, const std::function<void()>& ours,
             const std::vector<Contender>& peers) {
    std::vector<const std::function<void()>*> runs = {&ours};
    for (const Contender& p : peers) runs.push_back(&p.run);
    // Once untimed: buffers reach their size, pages are touched, code and
    // tables are in the caches.
    for (const auto* run : runs) (*run)();
    std::vector<std::vector<double>> seconds(runs.size());
    std::size_t turn = 0;
    for (auto _ : state) {
        // Each starts a turn as often as each other, forwards and then
        // backwards: a decoder that runs right after another one finds the
        // caches and predictors in that one's state, and each follows each as
        // often, ours included.
        const std::size_t n = runs.size();
        const bool backwards = (turn / n) % 2 == 1;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (turn + (backwards ? n - k : k)) % n;
            const auto t0 = Clock::now();
            (*runs[i])();
            seconds[i].push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        state.SetIterationTime(seconds[0].back());
        ++turn;
    }
    if (turn == 0) return;
    const auto total = [&](std::size_t i) {
        double sum = 0;
        for (double s : seconds[i]) sum += s;
        return static_cast<double>(bytes) * static_cast<double>(turn) / sum / 1e6;
    };
    state.counters["ours_MB/s"] = total(0);
    std::vector<double> best(turn, std::numeric_limits<double>::max());
    for (std::size_t i = 0; i < peers.size(); ++i) {
        std::vector<double> ratio(turn);
        for (std::size_t t = 0; t < turn; ++t) {
            ratio[t] = seconds[i + 1][t] / seconds[0][t];
            best[t] = std::min(best[t], ratio[t]);
        }
        state.counters[peers[i].name + "_MB/s"] = total(i + 1);
        state.counters["x_" + peers[i].name] = Median(std::move(ratio));
    }
    state.counters["x_best"] = Median(std::move(best));
}

void Inflate(benchmark::State& state, const Bytes& data, int level) {
    const Bytes deflate = testpeer::RawDeflate(data, testpeer::Opt(level));
    installer::ui::Inflater inflater;
    peer::ZlibRawInflater zlib;
    peer::LibdeflateInflater libdeflate;
    // One output buffer for all: ours sizes it and the peers write into it.
    Bytes out;
    const auto runOurs = [&] {
        if (inflater.InflateData(deflate, data.size(), out).result != installer::ui::InflateStatus::Ok) {
            throw std::runtime_error("inflate failed");
        }
        benchmark::DoNotOptimize(out.data());
    };
    // Its first run gives the buffer its capacity; later runs resize it within
    // that, so it stays where the peers write.
    runOurs();
    const std::span<std::uint8_t> shared(out.data(), data.size());
    const std::vector<Contender> peers = {{"zlib",
                                           [&] {
                                               zlib.Inflate(deflate, shared);
                                               benchmark::DoNotOptimize(shared.data());
                                           }},
                                          {"libdeflate", [&] {
                                               libdeflate.Inflate(deflate, shared);
                                               benchmark::DoNotOptimize(shared.data());
                                           }}};
    Compare(state, data.size(), runOurs, peers);
    // Each once more on a cleared buffer: every one's output is the data.
    for (const auto& run : std::vector<std::function<void()>>{runOurs, peers[0].run, peers[1].run}) {
        std::fill(shared.begin(), shared.end(), 0);
        run();
        if (out.data() != shared.data() || out.size() != data.size() ||
            !std::equal(shared.begin(), shared.end(), data.begin(), data.end())) {
            state.SkipWithError("output differs");
        }
    }
    state.SetLabel(std::to_string(data.size()) + " bytes from " + std::to_string(deflate.size()));
}

void DecodePng(benchmark::State& state, const Bytes& png) {
    installer::ui::PngDecoder decoder;
    decoder.SetTrans(true);
    if (!decoder.Decode(png)) {
        state.SkipWithError("decoder refused the file");
        return;
    }
    const bool trns = decoder.HaveTransparence();
    const std::size_t pixels = static_cast<std::size_t>(decoder.Width()) * decoder.Height();
    testpeer::PeerImage byLibpng;
    Bytes bySpng;
    Compare(state, pixels * 4,
            [&] {
                benchmark::DoNotOptimize(decoder.Decode(png));
                benchmark::DoNotOptimize(decoder.Picture().bits.data());
            },
            {{"libpng",
              [&] {
                  testpeer::ReadWithLibpng(png, trns, byLibpng, testpeer::Checks::Off);
                  benchmark::DoNotOptimize(byLibpng.samples.data());
              }},
             {"libspng", [&] {
                  peer::ReadWithSpng(png, trns, bySpng);
                  benchmark::DoNotOptimize(bySpng.data());
              }}});
    state.SetLabel(std::to_string(decoder.Width()) + "x" + std::to_string(decoder.Height()) + " type " +
                   std::to_string(decoder.ColorType()) + " depth " + std::to_string(decoder.Bitdepht()));
}

Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Inputs are made when their benchmark first runs, so that a filtered run
// starts at once.
template <typename Run>
void RegisterLazy(const std::string& name, std::function<Bytes()> make, Run run) {
    auto cache = std::make_shared<Bytes>();
    benchmark::RegisterBenchmark(name.c_str(),
                                 [cache, make = std::move(make), run](benchmark::State& s) {
                                     if (cache->empty()) *cache = make();
                                     run(s, *cache);
                                 })
        ->UseManualTime()
        // The spread of every counter, the ratios too, over the repetitions.
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void RegisterInflate() {
    constexpr std::size_t kSize = 4 << 20;
    struct Input {
        const char* name;
        std::function<Bytes()> make;
        std::vector<int> levels;
    };
    const std::vector<Input> inputs = {
        {"Text", [] { return peer::SourceText(kSize); }, {1, 6, 9}},
        {"Binary", [] { return peer::ProgramFiles(kSize); }, {1, 6, 9}},
        {"ImageLike", [] { return testpeer::ImageLikeData(kSize); }, {6}},
        {"Runs", [] { return testpeer::RunData(kSize); }, {6}},
    };
    for (const Input& input : inputs) {
        for (int level : input.levels) {
            RegisterLazy("Inflate/" + std::string(input.name) + "/L" + std::to_string(level), input.make,
                         [level](benchmark::State& s, const Bytes& data) { Inflate(s, data, level); });
        }
    }
    // Larger inputs of one's own, each compressed at its level:
    // INFLATE_BENCH_FILES=/data/text.tar@9:/data/programs.bin@6
    const char* files = std::getenv("INFLATE_BENCH_FILES");
    std::istringstream list(files ? files : "");
    for (std::string item; std::getline(list, item, ':');) {
        const auto at = item.rfind('@');
        if (at == std::string::npos) throw std::runtime_error("INFLATE_BENCH_FILES: no @level in " + item);
        const std::string path = item.substr(0, at);
        const int level = std::stoi(item.substr(at + 1));
        RegisterLazy(
            "Inflate/File/" + std::filesystem::path(path).filename().string() + "/L" + std::to_string(level),
            [path] { return ReadFile(path); },
            [level](benchmark::State& s, const Bytes& data) { Inflate(s, data, level); });
    }
}

void RegisterPng(const std::string& name, std::function<Bytes()> make) {
    RegisterLazy("Png/" + name, std::move(make), DecodePng);
}

void RegisterPng(const std::string& name, const testpeer::PngSpec& spec) {
    RegisterPng(name, [spec] { return testpeer::WritePng(spec); });
}

testpeer::PngSpec Photo(int width, int height, int colorType, int depth, int filters = 0xF8, bool trns = false) {
    testpeer::PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = colorType;
    spec.bitDepth = depth;
    spec.filters = filters;
    spec.transparency = trns;
    spec.photo = true;
    spec.idatSize = 65536;
    return spec;
}

void RegisterPngs() {
    constexpr int kPaethOnly = 0x80;  // PNG_FILTER_PAETH
    RegisterPng("PaethRgba2048x1536", Photo(2048, 1536, 6, 8, kPaethOnly));
    RegisterPng("Icon48Rgba", Photo(48, 48, 6, 8));
    RegisterPng("Icon16Rgba", Photo(16, 16, 6, 8));
    struct Kind {
        int colorType;
        int depth;
        bool trns;
    };
    // Every colour type and depth; grey and palette images need tRNS to be drawn.
    for (const Kind k :
         {Kind{0, 1, true}, Kind{0, 2, true}, Kind{0, 4, true}, Kind{0, 8, true}, Kind{0, 16, true}, Kind{2, 8, false},
          Kind{2, 8, true}, Kind{2, 16, false}, Kind{3, 1, true}, Kind{3, 2, true}, Kind{3, 4, true}, Kind{3, 8, true},
          Kind{4, 8, false}, Kind{4, 16, false}, Kind{6, 8, false}, Kind{6, 16, false}}) {
        RegisterPng("Type" + std::to_string(k.colorType) + "Depth" + std::to_string(k.depth) + (k.trns ? "Trns" : "") +
                        "640x480",
                    Photo(640, 480, k.colorType, k.depth, 0xF8, k.trns));
    }
    // Files that Debian packages install, where present.
    const std::pair<const char*, const char*> files[] = {
        {"Boxplot2100Rgba", "/usr/share/doc/nodejs/contributing/doc_img/compare-boxplot.png"},
        {"Scatter2100Rgb", "/usr/share/doc/nodejs/contributing/doc_img/scatter-plot.png"},
        {"DhTreeRgba", "/usr/share/doc/valgrind/html/images/dh-tree.png"},
        {"GnupgRgba16", "/usr/share/info/gnupg-module-overview.png"},
        {"Adwaita512Rgba", "/usr/share/icons/Adwaita/512x512/devices/camera-web.png"},
        {"Adwaita48Rgba", "/usr/share/icons/Adwaita/48x48/legacy/dialog-question.png"},
        {"StoreLogoGreyAlpha", "/usr/share/cmake-3.25/Templates/Windows/StoreLogo.png"},
        {"GitLogoPalette", "/usr/share/gitweb/static/git-logo.png"},
    };
    for (const auto& [name, path] : files) {
        if (!std::filesystem::exists(path)) continue;
        RegisterPng(name, [path] { return ReadFile(path); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterInflate();
    RegisterPngs();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
