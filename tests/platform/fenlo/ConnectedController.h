/*
 * Gives a test a fresh bench, a new handle and an open connection to the controller on COM1, then
 * takes them down again. SetUp installs the serial ports and resets the bench before it connects,
 * so nothing left from an earlier test is in the way. Query, Send and Error turn library calls
 * into values that a test can compare.
 */
#pragma once
// A fixture with virtual time and one controller connected through the library.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FenloLibrary.h"
#include "fenlo/Bench.h"
#include "win32/Clock.h"
#include "win32/SerialPorts.h"

namespace fenlo_test {

class ConnectedController : public ::testing::Test {
protected:
    void SetUp() override {
        win32::SetSerialPorts(win32::ParseSerialPortSetting(PortSetting()));
        fenlo::sim::Bench::Instance().Reset();
        ASSERT_EQ(0, lib.CreateVXID(&handle));
        ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
        controller = fenlo::sim::Bench::Instance().At(1);
    }
    void TearDown() override {
        lib.FreeVXID(handle);
        fenlo::sim::Bench::Instance().Reset();
        win32::ResetSerialPorts();
    }
    // Read by SetUp, so an override changes the ports before the connection is made.
    virtual std::string PortSetting() const { return "COM1=FENLO-PCIE,1.6,4; COM2"; }

    // Sends command and reads one reply; "<error N>" when the call fails.
    std::string Query(const char* command, int timeout_ms = 100) {
        char reply[256] = "?";
        const int result = lib.SendString(handle, command, reply, sizeof reply, 1, timeout_ms);
        return result ? "<error " + std::to_string(result) + ">" : std::string(reply);
    }
    // Asks for no reply, so answers stay queued for a later Query.
    int Send(const char* command) { return lib.SendString(handle, command, nullptr, 0, 0, 0); }
    // GetError as "result/code".
    std::string Error() {
        // Stays -1 in the text if GetError writes no code.
        int code = -1;
        const int result = lib.GetError(handle, &code);
        return std::to_string(result) + "/" + std::to_string(code);
    }

    win32::VirtualClock clock;
    FenloLibrary& lib = FenloLibrary::Instance();
    VXID handle = 0;
    std::shared_ptr<fenlo::sim::Controller> controller;
};

}  // namespace fenlo_test
