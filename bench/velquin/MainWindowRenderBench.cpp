// One full frame of Velquin's main window at its natural size, as the presenter
// draws it: the program started headless with the real fonts and connected to the
// simulated controller, the Manual Move page (and the Connect page) shown.
// Goal: under 5 ms per frame; an update after a poll draws only the changed field.
// Also the pages' own plots: the encoder page's full repaint (three rings of 1024
// points) and the Scope page's plot of 8191 samples, each under 5 ms (the encoder
// page redraws every 20 ms in Fast Osc, the Scope page every 40 ms while measuring).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "present/Fonts.h"
#include "present/FrameCanvas.h"
#include "present/Renderer.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/encoderscope/EncoderScopePage.h"
#include "velquin/operation/movescope/MoveScopePage.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/app/MainApp.h"
#include "velquin/app/MainDlg.h"
#include "velquin/app/PageObjects.h"
#include "velquin/app/PageTreeLayout.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/app/ProgramResources.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Clock.h"
#include "win32/ControlDriver.h"
#include "win32/SerialPorts.h"
#include "win32/TestDriver.h"

#include "StartedVelquin.h"
#include "velquin/operation/encoderscope/EncoderReads.h"

CMainApp theApp;

namespace {

// Velquin as the user finds it after "Connect", drawn with the real fonts.
class ConnectedVelquin {
public:
    ConnectedVelquin()
        : m_velquin({{1, win32::SimulatedControllerSpec{}}},
                    [this] { m_fonts.installed = present::InstallRealFonts(); }) {
        if (!m_velquin.Started()) return;
        win32test::Click(win32test::Control(ConnectPage.m_hWnd, IDC_CONNECT_BOX));
        win32test::Pump();
    }

    bool Connected() const { return m_velquin.Started() && ControllerState.Connected == 1; }
    bool RealFonts() const { return m_fonts.installed; }
    HWND MainWindow() const { return m_velquin.MainWindow(); }
    void Show(int slot) { m_velquin.Show(slot); }

private:
    // The fonts go after the program has ended.
    struct Fonts {
        bool installed = false;
        ~Fonts() {
            if (installed) present::UninstallRealFonts();
        }
    } m_fonts;
    StartedVelquin m_velquin;
};

ConnectedVelquin* g_velquin = nullptr;

// Shows the page of the benchmark's slot; the window's size as the label.
SIZE ShowPage(benchmark::State& state) {
    if (!g_velquin->RealFonts()) state.SkipWithError("the Liberation fonts are not installed");
    g_velquin->Show(static_cast<int>(state.range(0)));
    RECT window{};
    GetWindowRect(g_velquin->MainWindow(), &window);
    const SIZE size{window.right - window.left, window.bottom - window.top};
    state.SetLabel(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    return size;
}

// A frame as the presenter draws one: into the bitmap it keeps for the window.
void BM_PresentMainWindow(benchmark::State& state) {
    ShowPage(state);
    present::FrameCanvas frame;
    for (auto _ : state) benchmark::DoNotOptimize(frame.Render(g_velquin->MainWindow()));
}
BENCHMARK(BM_PresentMainWindow)
    ->ArgName("slot")
    ->Arg(kManualMoveSlot)
    ->Arg(kConnectSlot)
    ->Unit(benchmark::kMillisecond);

// A frame into a new picture (a PNG, a test): the difference to the above is what
// allocating and copying a window-sized picture costs.
void BM_RenderMainWindow(benchmark::State& state) {
    ShowPage(state);
    for (auto _ : state) benchmark::DoNotOptimize(present::RenderWindow(g_velquin->MainWindow()));
}
BENCHMARK(BM_RenderMainWindow)->ArgName("slot")->Arg(kManualMoveSlot)->Arg(kConnectSlot)->Unit(benchmark::kMillisecond);

}  // namespace

// A poll that changes the X position: the field's text changes, its window is
// damaged, and the presenter draws only that part into the frame it keeps.
// Counters: the pixels drawn per update and the share of the window they are
// (goal: the changed field only, a small fraction of the window).
void BM_PollUpdatesThePositionField(benchmark::State& state) {
    ShowPage(state);
    const HWND main = g_velquin->MainWindow();
    present::FrameCanvas frame;
    frame.Render(main);  // the first frame is whole
    RECT window{};
    GetWindowRect(main, &window);
    win32::TakeDamage(main);
    const double windowPixels = static_cast<double>(window.right - window.left) * (window.bottom - window.top);
    double drawn = 0;
    int step = 0;
    for (auto _ : state) {
        const std::string position = std::to_string(1250 + (++step % 50)) + ".1250";
        SetDlgItemText(main, kPositionIds[0], position.c_str());
        UpdateWindow(main);
        RECT damage = win32::TakeDamage(main);
        OffsetRect(&damage, -window.left, -window.top);
        benchmark::DoNotOptimize(frame.Render(main, &damage));
        drawn += static_cast<double>(damage.right - damage.left) * (damage.bottom - damage.top);
    }
    state.counters["pixels_per_update"] = drawn / static_cast<double>(state.iterations());
    state.counters["share_of_window"] = drawn / static_cast<double>(state.iterations()) / windowPixels;
}
BENCHMARK(BM_PollUpdatesThePositionField)->ArgName("slot")->Arg(kManualMoveSlot)->Unit(benchmark::kMicrosecond);

// The encoder page's WM_PAINT: each channel's background and all 1024 points of its ring.
void BM_EncoderPageFullRepaint(benchmark::State& state) {
    g_velquin->Show(58);
    for (int channel = 0; channel < 3; ++channel)
        for (int k = 0; k < 1024; ++k) {
            const double phase = k * 0.37;
            EncoderScopePage.SendMessage(UM_ENC_SINE, channel, static_cast<LPARAM>(22000 * std::sin(phase)));
            EncoderScopePage.SendMessage(UM_ENC_COSINE, channel, static_cast<LPARAM>(22000 * std::cos(phase)));
        }
    for (auto _ : state)
        for (int channel = 0; channel < 3; ++channel)
            EncoderScopePage.DrawChannel(channel, true, true, EncoderScopePage.ChannelData(channel).counter - 1);
}
BENCHMARK(BM_EncoderPageFullRepaint)->Unit(benchmark::kMillisecond);

// The Scope page's plot with its frame and 8191 samples, as at the end of a measurement.
void BM_ScopePlotOf8191Samples(benchmark::State& state) {
    win32test::PressKey(g_velquin->MainWindow(), 'O', MOD_ALT);
    g_velquin->Show(59);
    MoveScopePage.Samples.Begin(1);
    for (int k = 0; k < kStepSamplesKept; ++k) MoveScopePage.Samples.Add(1, 0.8 * std::sin(k * 0.01));
    MoveScopePage.MeasuringTime = 8.191;
    MoveScopePage.TimeGridStep = 10;
    for (auto _ : state) MoveScopePage.DrawScope(true, true);
}
BENCHMARK(BM_ScopePlotOf8191Samples)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ConnectedVelquin velquin;
    if (!velquin.Connected()) {
        std::fputs("Velquin did not connect to the simulated controller\n", stderr);
        return 1;
    }
    g_velquin = &velquin;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_velquin = nullptr;
    return 0;
}
