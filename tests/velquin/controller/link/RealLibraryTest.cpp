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
#include "velquin/controller/LastControllerError.h"
#include "velquin/page/MoveErrorBox.h"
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

// STOP when nothing runs (the abort flag, then StopAxes, as the main window gives
// them): what is asked after it runs as asked, whichever call comes first.
struct AfterAnIdleStop {
    const char* name;
    int (*act)(CControllerLink& link);  // the result
    double x;                           // where X is then
};

// Its reply takes its time, as on a real line.
int AskPosition(CControllerLink& link) {
    fenlo::sim::Bench::Instance().At(1)->DelayReply("?pos", 20);
    return link.Exchange("?pos\r", 128, std::chrono::milliseconds(250)).result;
}
// Its reply comes at the run's end.
int LearnX(CControllerLink& link) { return link.Exchange("!callrn x\r", 31, std::chrono::milliseconds(40000)).result; }
int MoveAndWait(CControllerLink& link) { return link.MoveEx(3, 0, 0, 0, 0, 1, 1); }
int MoveAgainAndWait(CControllerLink& link) {
    if (const int sent = link.MoveRelSingleAxis(1, 2, 0)) return sent;
    return link.MoveAbsSingleAxis(1, 3, 1);
}

TEST_F(RealLibrary, AStopWhileNothingRunsCutsNothingAskedAfterIt) {
    const AfterAnIdleStop cases[] = {{"a query", &AskPosition, 0},
                                     {"a Cal Learn run", &LearnX, 0},
                                     {"a move that waits for its end", &MoveAndWait, 3},
                                     {"a move after one sent, waiting for both", &MoveAgainAndWait, 3}};
    ASSERT_EQ(0, Connect(1));
    for (const AfterAnIdleStop& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0, link.MoveEx(0, 0, 0, 0, 0, 1, 1));
        static_cast<void>(link.SetAbortFlag());
        static_cast<void>(link.StopAxes());
        EXPECT_EQ(0, c.act(link));
        double x = 0;
        ASSERT_EQ(0, link.GetPosSingleAxis(1, &x));
        EXPECT_EQ(c.x, x);
    }
}

// The controller's last error as a run checks it before a step, and the box the
// run shows for it: the controller's own code whenever it answered, "no reply" only
// when it could not be asked.
struct ErrorBeforeAStep {
    const char* name;
    bool refusedMove;     // the controller refused a move: amplifiers off
    bool earlierTimeout;  // an earlier read timed out, a failure the library holds
    bool silent;          // the controller answers nothing
    bool unplugged;       // its port is gone
    int error;            // what the run sees
    const char* text;     // the box's text and caption; none for no error
    const char* caption;
};

TEST_F(RealLibrary, TheRunsCheckTellsNoReplyFromTheControllersError) {
    const ErrorBeforeAStep cases[] = {
        {"the controller answers with its error", true, false, false, false, 29, "Amplifiers off. No move possible!",
         "Error 29"},
        {"... after an earlier read timed out", true, true, false, false, 29, "Amplifiers off. No move possible!",
         "Error 29"},
        {"no error, after an earlier read timed out", false, true, false, false, 0, nullptr, nullptr},
        {"the controller does not answer", false, false, true, false, kNoReplyError, "No reply from controller!",
         "Communication Error"},
        {"its port is gone", false, false, false, true, kNoReplyError, "No reply from controller!",
         "Communication Error"},
    };
    ASSERT_EQ(0, Connect(1));
    fenlo::sim::Controller& controller = *fenlo::sim::Bench::Instance().At(1);
    for (const ErrorBeforeAStep& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refusedMove) {
            controller.SetAmplifiers(false);
            EXPECT_NE(0, link.MoveEx(2, 0, 0, 0, 0, 0, 1));
            controller.SetAmplifiers(true);
        }
        if (c.earlierTimeout) {
            EXPECT_NE(0, link.Exchange("", 31, std::chrono::milliseconds(100)).result);
        }
        controller.SetSilent(c.silent);
        controller.SetLineFault(c.unplugged ? fenlo::sim::LineFault::Unplugged : fenlo::sim::LineFault::None);
        const int error = LastControllerError(link);
        controller.SetSilent(false);
        controller.SetLineFault(fenlo::sim::LineFault::None);
        int left = 0;
        static_cast<void>(link.GetError(&left));  // the next case starts with nothing left
        EXPECT_EQ(c.error, error);
        if (!c.text) continue;
        const MoveErrorMessage box = MoveErrorText(error);
        EXPECT_EQ(c.text, box.text);
        EXPECT_EQ(c.caption, box.caption);
    }
}

}  // namespace
