#pragma once
// Velquin started with simulated controllers that a test describes, for the
// Connect page: its controls, the main window's connection line and the message
// boxes the connection shows. Time-outs pass at once (auto-advancing clock).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fenlo/Bench.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/app/PageObjects.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/Canvas.h"
#include "win32/ControlDriver.h"
#include "win32/Gdi.h"
#include "win32/Resources.h"
#include "win32/TestDriver.h"

namespace connect_test {

class ConnectTest : public VelquinFixture {
protected:
    void BeforeStart() override {
        Clock.SetAutoAdvance(true);
        fenlo::sim::Bench::Instance().Reset();
        win32::SetSerialPorts(win32::ParseSerialPortSetting(PortSetting()));
        Prepare();
    }
    void TearDown() override {
        VelquinFixture::TearDown();
        fenlo::sim::Bench::Instance().Reset();
    }

    // The ports before the start; Prepare puts controllers or files in place.
    virtual std::string PortSetting() const { return "COM1"; }
    virtual void Prepare() { controller = fenlo::sim::Bench::Instance().Put(1, Config()); }
    virtual fenlo::sim::ControllerConfig Config() const { return {}; }

    HWND Box(int id) const { return PageControl(ConnectPage, id); }
    bool Checked(int id) const { return SendMessage(Box(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void ClickConnect() {
        win32test::Click(Box(IDC_CONNECT_BOX));
        win32test::Pump();
    }
    void ClickDisconnect() {
        win32test::Click(Box(IDC_DISCONNECT_BOX));
        win32test::Pump();
    }
    std::string MainText() const { return win32test::Text(Control(IDC_CONNECT_TEXT)); }
    std::string InfoLine() const { return win32test::Text(Control(IDC_INFO_LINE)); }

    bool ReceivedLine(const std::string& line) const { return std::ranges::count(controller->CommandLog(), line) > 0; }

    std::shared_ptr<fenlo::sim::Controller> controller;
};

}  // namespace connect_test
