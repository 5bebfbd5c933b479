// Our inflater against zlib's inflate, and our PNG decoder against libpng, on the
// same data. Each benchmark times both and reports the speed-up
// (peer time / our time; above 1 means we are faster).

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "PngPeer.h"
#include "ZlibPeer.h"
#include "installer/ui/Inflater.h"
#include "installer/ui/PngDecoder.h"

namespace {

using installer::ui::test::Bytes;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ZlibInflate(const Bytes& zlibStream, Bytes& out) {
    z_stream z{};
    inflateInit(&z);
    z.next_in = const_cast<Bytef*>(zlibStream.data());
    z.avail_in = static_cast<uInt>(zlibStream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("zlib inflate failed");
    inflateEnd(&z);
}

// Runs ours and the peer in turn; the benchmark's time is ours.
template <typename Ours, typename Peer>
void Compare(benchmark::State& state, std::size_t bytes, Ours ours, Peer peer) {
    double ourSeconds = 0, peerSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        peer();
        const auto t2 = Clock::now();
        ourSeconds += Seconds(t1 - t0);
        peerSeconds += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_MB/s"] = bytes * n / ourSeconds / 1e6;
    state.counters["peer_MB/s"] = bytes * n / peerSeconds / 1e6;
    state.counters["speedup"] = peerSeconds / ourSeconds;
}

void Inflate(benchmark::State& state, Bytes (*make)(std::size_t), int level) {
    const Bytes data = make(4 << 20);
    const Bytes stream = installer::ui::test::ZlibCompress(data, installer::ui::test::Opt(level));
    const std::span<const std::uint8_t> deflate(stream.data() + 2, stream.size() - 6);
    installer::ui::Inflater inflater;
    Bytes ours, peer(data.size());
    Compare(
        state, data.size(),
        [&] {
            if (inflater.InflateData(deflate, data.size(), ours).result != 0)
                throw std::runtime_error("inflate failed");
            benchmark::DoNotOptimize(ours.data());
        },
        [&] {
            ZlibInflate(stream, peer);
            benchmark::DoNotOptimize(peer.data());
        });
    if (ours != data || peer != data) state.SkipWithError("output differs");
}

void DecodePng(benchmark::State& state, const char* path) {
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("not installed");
        return;
    }
    std::ifstream file(path, std::ios::binary);
    const Bytes png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    installer::ui::PngDecoder decoder;
    decoder.SetTrans(true);
    if (!decoder.Decode(png)) {
        state.SkipWithError("decoder refused the file");
        return;
    }
    const bool trns = decoder.HaveTransparence();
    const std::size_t pixels = static_cast<std::size_t>(decoder.Width()) * decoder.Height();
    installer::ui::test::PeerImage peer;
    Compare(
        state, pixels * 4,
        [&] {
            benchmark::DoNotOptimize(decoder.Decode(png));
            benchmark::DoNotOptimize(decoder.Picture().bits.data());
        },
        [&] {
            installer::ui::test::ReadWithLibpng(png, trns, peer);
            benchmark::DoNotOptimize(peer.samples.data());
        });
    state.SetLabel(std::to_string(decoder.Width()) + "x" + std::to_string(decoder.Height()) + " type " +
                   std::to_string(decoder.ColorType()) + " depth " + std::to_string(decoder.Bitdepht()));
}

BENCHMARK_CAPTURE(Inflate, ImageLikeDefault, installer::ui::test::ImageLikeData, 6)->UseManualTime();
BENCHMARK_CAPTURE(Inflate, TextLikeDefault, installer::ui::test::TextLikeData, 6)->UseManualTime();
BENCHMARK_CAPTURE(Inflate, TextLikeBest, installer::ui::test::TextLikeData, 9)->UseManualTime();
BENCHMARK_CAPTURE(Inflate, RunsDefault, installer::ui::test::RunData, 6)->UseManualTime();

#define PNG_BENCH(name, path) BENCHMARK_CAPTURE(DecodePng, name, path)->UseManualTime()
PNG_BENCH(Boxplot2100Rgba, "/usr/share/doc/nodejs/contributing/doc_img/compare-boxplot.png");
PNG_BENCH(Scatter2100Rgb, "/usr/share/doc/nodejs/contributing/doc_img/scatter-plot.png");
PNG_BENCH(DhTreeRgba, "/usr/share/doc/valgrind/html/images/dh-tree.png");
PNG_BENCH(GnupgRgba16, "/usr/share/info/gnupg-module-overview.png");
PNG_BENCH(Adwaita512Rgba, "/usr/share/icons/Adwaita/512x512/devices/camera-web.png");
PNG_BENCH(Adwaita48Rgba, "/usr/share/icons/Adwaita/48x48/legacy/dialog-question.png");
PNG_BENCH(StoreLogoGreyAlpha, "/usr/share/cmake-3.25/Templates/Windows/StoreLogo.png");
PNG_BENCH(GitLogoPalette, "/usr/share/gitweb/static/git-logo.png");

}  // namespace

BENCHMARK_MAIN();
