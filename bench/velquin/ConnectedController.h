#pragma once
// A recent controller with both I/O cards (or one that operates a slide loader) on
// COM1 of the simulated bench, connected through the program's link on virtual
// time, with default settings records.

#include <memory>

#include "fenlo/Bench.h"
#include "velquin/app/ProgramResources.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SettingsDefaults.h"
#include "win32/Clock.h"

class ConnectedController {
public:
    explicit ConnectedController(bool slideLoader = false) {
        RegisterVelquinResources();
        SetDefaults();
        ProgramSettings.ShowErrorProtocol = 0;
        fenlo::sim::ControllerConfig config;
        config.firmware = 1.6;
        config.features = 0x32800;
        config.slide_loader = slideLoader;
        fenlo::sim::Bench::Instance().Put(1, config);
        link_ = std::make_unique<CControllerLink>();
        connected_ = link_->ConnectSimple(1, "COM1", 57600, 0) == 0;
        Link = link_.get();
        ControllerState.Connected = 1;
        ControllerState.ControllerType = slideLoader ? 0x500 : 0x100;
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
    std::shared_ptr<fenlo::sim::Controller> Simulated() const { return fenlo::sim::Bench::Instance().At(1); }

private:
    win32::VirtualClock clock_;  // the protocol list's 1 ms pause passes at once
    std::unique_ptr<CControllerLink> link_;
    bool connected_ = false;
};
