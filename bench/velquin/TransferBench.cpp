// A full read and a full send of every setting, as the Load/Save/Transmit page
// runs them, against a recent controller with both I/O cards; the controller
// answers at once (no line delay). Goal: under 5 ms of CPU each.

#include <benchmark/benchmark.h>

#include <memory>

#include "fenlo/Bench.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/SendAllSettings.h"
#include "velquin/app/ProgramResources.h"
#include "velquin/settings/SettingsDefaults.h"
#include "win32/Clock.h"

namespace {

class ConnectedController {
public:
    ConnectedController() {
        RegisterVelquinResources();
        SetDefaults();
        ProgramSettings.ShowErrorProtocol = 0;
        fenlo::sim::ControllerConfig config;
        config.firmware = 1.6;
        config.features = 0x32800;
        fenlo::sim::Bench::Instance().Put(1, config);
        link_ = std::make_unique<CControllerLink>();
        connected_ = link_->ConnectSimple(1, "COM1", 57600, 0) == 0;
        Link = link_.get();
        ControllerState.Connected = 1;
        ControllerState.ControllerType = 0x100;
        ControllerState.FirmwareVersion = 1.6;
        ControllerState.TriggerFeature = 1;
        ControllerState.SnapshotFeature = 1;
        ControllerState.Io1Card = 1;
        ControllerState.MultiIoCard = 1;
    }
    ~ConnectedController() {
        Link = nullptr;
        ControllerState.Connected = 0;
        fenlo::sim::Bench::Instance().Reset();
    }
    bool Connected() const { return connected_; }

private:
    win32::VirtualClock clock_;  // the protocol list's 1 ms pause passes at once
    std::unique_ptr<CControllerLink> link_;
    bool connected_ = false;
};

void BM_ReadFullSetup(benchmark::State& state) {
    ConnectedController controller;
    if (!controller.Connected()) return state.SkipWithError("no controller");
    for (auto _ : state) benchmark::DoNotOptimize(ReadFullSetup());
}
BENCHMARK(BM_ReadFullSetup)->Unit(benchmark::kMillisecond);

void BM_SendAllSettings(benchmark::State& state) {
    ConnectedController controller;
    if (!controller.Connected()) return state.SkipWithError("no controller");
    for (auto _ : state) benchmark::DoNotOptimize(SendAllSettings(0));
}
BENCHMARK(BM_SendAllSettings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
