// The link with the built controller library and its simulated controllers:
// arguments pass through in the library's order, results come back unchanged,
// and STOP reaches a call that waits in another thread.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "LinkTestSupport.h"
#include "fenlo/Bench.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/PortName.h"
#include "win32/Clock.h"
#include "win32/SerialPorts.h"

namespace {

using link_test::TemporaryFolder;
using link_test::WorkingDirectory;

class RealLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        win32::SetSerialPorts(win32::ParseSerialPortSetting("COM1=FENLO-PCIE,1.6,4; COM10=FENLO-MINI,1.55,2"));
        fenlo::sim::Bench::Instance().Reset();
        clock_.SetAutoAdvance(true);
    }
    void TearDown() override {
        link.Unload();
        fenlo::sim::Bench::Instance().Reset();
        win32::ResetSerialPorts();
    }
    int Connect(int port) { return link.ConnectSimple(1, PortName(port).c_str(), 57600, 0); }
    std::string Query(const char* command) {
        const LinkReply reply = link.Exchange(command, 128, std::chrono::milliseconds(250));
        return reply.Ok() ? reply.text : "<error " + std::to_string(reply.result) + ">";
    }

    win32::VirtualClock clock_;
    TemporaryFolder empty_;
    // Not in the (empty) working directory: found in the program's folder.
    WorkingDirectory folder_{empty_.Path()};
    CControllerLink link;
};

TEST_F(RealLibrary, BindsEveryEntryAndMakesAHandle) {
    EXPECT_EQ(kLinkLoaded, link.Status);
    for (std::size_t slot = 0; slot < kControllerApiCount; ++slot)
        EXPECT_NE(nullptr, link.ControllerApiTable[slot]) << kControllerApiEntries[slot].name;
    EXPECT_NE(0u, link.ControllerHandle);
    char version[128] = "";
    EXPECT_EQ(0, link.GetDLLVersionString(version, sizeof version));
    EXPECT_NE(nullptr, std::strstr(version, "DLL Version")) << version;
}

TEST_F(RealLibrary, ConnectsUnderBothFormsOfPortName) {
    ASSERT_EQ(0, Connect(1));
    EXPECT_NE(std::string::npos, Query("\r?version\r").find("FENLO-PCIE,"));
    ASSERT_EQ(0, Connect(10));  // "\\.\COM10"
    EXPECT_NE(std::string::npos, Query("\r?version\r").find("FENLO-MINI,"));
    EXPECT_NE(0, Connect(2)) << "no such port";
}

TEST_F(RealLibrary, ValuesTravelInAxisOrderBothWays) {
    ASSERT_EQ(0, Connect(1));
    ASSERT_EQ(0, link.SetPitch(1, 2, 4, 8));
    std::array<double, 4> pitch{};
    ASSERT_EQ(0, link.GetPitch(&pitch[0], &pitch[1], &pitch[2], &pitch[3]));
    EXPECT_EQ((std::array<double, 4>{1, 2, 4, 8}), pitch);

    ASSERT_EQ(0, link.SetCurrentDelay(10, 20, 30, 40));
    std::array<int, 4> delay{};
    ASSERT_EQ(0, link.GetCurrentDelay(&delay[0], &delay[1], &delay[2], &delay[3]));
    EXPECT_EQ((std::array<int, 4>{10, 20, 30, 40}), delay);

    ASSERT_EQ(0, link.SetLimit(2, -5, 7));
    double minimum = 0, maximum = 0;
    ASSERT_EQ(0, link.GetLimit(2, &minimum, &maximum));
    EXPECT_EQ(-5, minimum);
    EXPECT_EQ(7, maximum);

    ASSERT_EQ(0, link.SetDelay(33));
    int value = 0;
    ASSERT_EQ(0, link.GetDelay(&value));
    EXPECT_EQ(33, value);
}

TEST_F(RealLibrary, MovesEndAtTheirTargets) {
    ASSERT_EQ(0, Connect(1));
    ASSERT_EQ(0, link.MoveEx(1, 2, 3, 4, 0, 1, 4));
    std::array<double, 4> pos{};
    ASSERT_EQ(0, link.GetPos(&pos[0], &pos[1], &pos[2], &pos[3]));
    EXPECT_EQ((std::array<double, 4>{1, 2, 3, 4}), pos);
    ASSERT_EQ(0, link.MoveRelSingleAxis(2, 0.5, 1));
    double y = 0;
    ASSERT_EQ(0, link.GetPosSingleAxis(2, &y));
    EXPECT_EQ(2.5, y);
}

TEST_F(RealLibrary, AnEmptyCommandReadsTheNextReplyLine) {
    ASSERT_EQ(0, Connect(1));
    ASSERT_TRUE(link.Exchange("?det\r?configencoder\r", kNoReply, std::chrono::milliseconds(0)).Ok());
    EXPECT_NE("<error", Query("").substr(0, 6));
    EXPECT_EQ("1", Query(""));
    EXPECT_NE(0, link.Exchange("", 1, std::chrono::milliseconds(100)).result) << "nothing left to read";
}

TEST_F(RealLibrary, StopReachesACallWaitingInAnotherThread) {
    clock_.SetAutoAdvance(false);  // only the abort can end this wait
    ASSERT_EQ(0, Connect(1));
    fenlo::sim::Bench::Instance().At(1)->SetSilent(true);
    auto waiting = std::async(std::launch::async,
                              [this] { return link.Exchange("?pos\r", 32, std::chrono::milliseconds(40000)).result; });
    // The abort counts only once the call has started; repeat until it has.
    while (waiting.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        static_cast<void>(link.SetAbortFlag());
        std::this_thread::yield();
    }
    EXPECT_NE(0, waiting.get());
}

}  // namespace
