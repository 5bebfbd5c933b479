#pragma once
// Velquin started headless and connected, through the Connect page, to a simulated
// controller on COM1 (the controller's configuration from Config()), for the setup
// pages' tests. Time-outs pass at once (auto-advancing clock). The settings the
// connection read are in the records; the controller's command log starts empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "fenlo/Bench.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/ControlDriver.h"
#include "win32/SerialPorts.h"
#include "win32/TestDriver.h"

namespace setup_test {

class SetupPageFixture : public VelquinFixture {
protected:
    void BeforeStart() override {
        SetServiceMarker(serviceMode);
        Clock.SetAutoAdvance(true);
        if (!controller) {
            fenlo::sim::Bench::Instance().Reset();
            controller = fenlo::sim::Bench::Instance().Put(1, Config());
        }
        win32::SetSerialPorts(win32::ParseSerialPortSetting("COM1"));
    }
    void SetUp() override {
        VelquinFixture::SetUp();
        ConnectController();
    }
    void TearDown() override {
        VelquinFixture::TearDown();
        fenlo::sim::Bench::Instance().Reset();
    }

    virtual fenlo::sim::ControllerConfig Config() const { return {}; }

    void ConnectController() {
        ConnectOnConnectPage();
        controller->ClearCommandLog();
    }
    // The program closed (writing its INI file) and started again on the same
    // controller, connected.
    void Restart() {
        Close();
        BeforeStart();
        Start();
        ConnectController();
    }
    // Restarted (as Restart) with service mode on or off.
    void RestartInServiceMode(bool on) {
        serviceMode = on;
        Restart();
    }

    // Connected anew to a controller of this kind (VelquinFixture::SwapController).
    void ReconnectTo(const fenlo::sim::ControllerConfig& config,
                     const std::function<void(fenlo::sim::Controller&)>& prepare = {}) {
        controller = SwapController(config, prepare);
    }

    // The controls of the page now shown.
    HWND Item(const CPage& page, int id) const { return PageControl(page, id); }
    static std::string TextOf(HWND control) { return win32test::Text(control); }
    static bool IsChecked(HWND control) { return SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    static int Selection(HWND combo) { return static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)); }
    static void Click(HWND control) {
        win32test::Click(control);
        win32test::Pump();
    }
    static void Type(HWND edit, const std::string& text) {
        win32test::TypeText(edit, text);
        win32test::Pump();
    }

    bool ReceivedLine(const std::string& line) const { return std::ranges::count(controller->CommandLog(), line) > 0; }
    bool ReceivedLineStarting(const std::string& start) const {
        return std::ranges::any_of(controller->CommandLog(),
                                   [&](const std::string& l) { return l.starts_with(start); });
    }

    std::shared_ptr<fenlo::sim::Controller> controller;
    bool serviceMode = false;  // started with the service marker
};

}  // namespace setup_test
