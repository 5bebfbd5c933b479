// The installer's inflater against zlib and libdeflate, and its PNG decoder
// against libpng and libspng, on the same data in the same run. Every iteration
// runs ours and then each peer once, so machine noise hits all alike. Counters:
// <name>_MB/s (decoded bytes; for PNG, 4 bytes per pixel) and x_<peer> = peer
// time / our time (above 1: ours is faster); x_best compares with the fastest
// peer. Times are the thread's processor time. Run with
// --benchmark_repetitions=N and read the medians (min and max give the spread).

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

// Times ours and the peers in turn; the benchmark's own time is ours.
void Compare(benchmark::State& state, std::size_t bytes, const std::function<void()>& ours,
             const std::vector<Contender>& peers) {
    // Once untimed: buffers reach their size and pages are touched.
    ours();
    for (const Contender& p : peers) p.run();
    double ourSeconds = 0;
    std::vector<double> peerSeconds(peers.size(), 0);
    bool reversed = true;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ourSeconds += std::chrono::duration<double>(t1 - t0).count();
        t0 = t1;
        // Peers in turn forwards and backwards: a decoder that runs right after
        // another one finds the caches and predictors in that one's state, and
        // each should follow each as often, ours included.
        reversed = !reversed;
        for (std::size_t k = 0; k < peers.size(); ++k) {
            const std::size_t i = reversed ? peers.size() - 1 - k : k;
            peers[i].run();
            const auto t = Clock::now();
            peerSeconds[i] += std::chrono::duration<double>(t - t0).count();
            t0 = t;
        }
    }
    const double total = static_cast<double>(bytes) * static_cast<double>(state.iterations());
    state.counters["ours_MB/s"] = total / ourSeconds / 1e6;
    double fastest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < peers.size(); ++i) {
        state.counters[peers[i].name + "_MB/s"] = total / peerSeconds[i] / 1e6;
        state.counters["x_" + peers[i].name] = peerSeconds[i] / ourSeconds;
        fastest = std::min(fastest, peerSeconds[i]);
    }
    state.counters["x_best"] = fastest / ourSeconds;
}

void Inflate(benchmark::State& state, const Bytes& data, int level) {
    const Bytes deflate = testpeer::RawDeflate(data, testpeer::Opt(level));
    installer::ui::Inflater inflater;
    peer::ZlibRawInflater zlib;
    peer::LibdeflateInflater libdeflate;
    Bytes ours, byZlib(data.size()), byLibdeflate(data.size());
    Compare(state, data.size(),
            [&] {
                if (inflater.InflateData(deflate, data.size(), ours).result != installer::ui::InflateStatus::Ok) {
                    throw std::runtime_error("inflate failed");
                }
                benchmark::DoNotOptimize(ours.data());
            },
            {{"zlib",
              [&] {
                  zlib.Inflate(deflate, byZlib);
                  benchmark::DoNotOptimize(byZlib.data());
              }},
             {"libdeflate", [&] {
                  libdeflate.Inflate(deflate, byLibdeflate);
                  benchmark::DoNotOptimize(byLibdeflate.data());
              }}});
    if (ours != data || byZlib != data || byLibdeflate != data) state.SkipWithError("output differs");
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
