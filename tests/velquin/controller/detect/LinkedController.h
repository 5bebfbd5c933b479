#pragma once
// A fixture with virtual time and the program's controller link to one
// simulated controller on COM1, which a test describes before connecting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fenlo/Bench.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "win32/Clock.h"
#include "win32/SerialPorts.h"

namespace detect_test {

class LinkedController : public ::testing::Test {
protected:
    void SetUp() override {
        clock_.SetAutoAdvance(true);  // time-outs pass at once
        win32::SetSerialPorts(win32::ParseSerialPortSetting("COM1"));
        fenlo::sim::Bench::Instance().Reset();
        ASSERT_EQ(kLinkLoaded, link.Status);
        // These tests run the connection's steps one at a time: what an earlier step
        // leaves in ControllerState is the tested step's input, so the tests set it.
        ControllerState.ControllerType = 0;
        ControllerState.FirmwareVersion = 9.99;
        ControllerState.Io1Card = 1;
        ControllerState.MultiIoCard = 1;
    }
    void TearDown() override {
        EXPECT_EQ(0, link.Disconnect());
        fenlo::sim::Bench::Instance().Reset();
        win32::ResetSerialPorts();
    }

    // Puts a controller of this model and firmware on COM1 and connects to it.
    std::shared_ptr<fenlo::sim::Controller> Connect(fenlo::sim::ControllerConfig config) {
        controller = fenlo::sim::Bench::Instance().Put(1, config);
        EXPECT_EQ(0, link.ConnectSimple(1, "COM1", config.baud, 0));
        controller->ClearCommandLog();
        return controller;
    }
    std::shared_ptr<fenlo::sim::Controller> Connect(const std::string& model, double firmware) {
        fenlo::sim::ControllerConfig config;
        config.model = model;
        config.firmware = firmware;
        return Connect(config);
    }
    // The same controller switched into its boot loader, reached as the firmware
    // update reaches it.
    void ConnectBootLoader(fenlo::sim::ControllerConfig config) {
        Connect(config);
        ASSERT_TRUE(link.Exchange("\r!firmwareupdate\r", kNoReply, std::chrono::milliseconds(100)).Ok());
        ASSERT_EQ(0, link.ConnectSimple(5, "COM1", 115200, 0));
        controller->ClearCommandLog();
    }
    bool Received(const std::string& command) {
        for (const std::string& line : controller->CommandLog())
            if (line.find(command) != std::string::npos) return true;
        return false;
    }

    win32::VirtualClock clock_;
    CControllerLink link;
    std::shared_ptr<fenlo::sim::Controller> controller;
};

}  // namespace detect_test
