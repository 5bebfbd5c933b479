// The text channel and the link's sequences: Exchange's reply and result, one
// thread's sequence kept whole against another thread's calls, and STOP passing
// through a sequence at once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Await.h"
#include "LinkTestSupport.h"
#include "ProcessWaits.h"
#include "fenlo/Bench.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/PortName.h"
#include "win32/Clock.h"
#include "win32/MessageQueue.h"
#include "win32/SerialPorts.h"
#include "win32/Window.h"

namespace {

using namespace std::chrono_literals;
using link_test::TemporaryFolder;
using link_test::WorkingDirectory;

class LinkSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32::SetSerialPorts(win32::ParseSerialPortSetting("COM1=FENLO-PCIE,1.6,4"));
        fenlo::sim::Bench::Instance().Reset();
        ASSERT_EQ(0, link.ConnectSimple(1, PortName(1).c_str(), 57600, 0));
    }
    void TearDown() override {
        link.Unload();
        fenlo::sim::Bench::Instance().Reset();
        win32::ResetSerialPorts();
    }

    win32::VirtualClock clock_;
    TemporaryFolder empty_;
    WorkingDirectory folder_{empty_.Path()};
    CControllerLink link;
};

TEST_F(LinkSequenceTest, ExchangeReadsTheReplyOrNothing) {
    clock_.SetAutoAdvance(true);
    const LinkReply version = link.Exchange("\r?version\r", 128, 250ms);
    EXPECT_EQ(0, version.result);
    EXPECT_NE(std::string::npos, version.text.find("FENLO-PCIE,")) << version.text;

    // Sent only: the reply waits for the next read, which an empty command does.
    EXPECT_TRUE(link.Exchange("?det\r", kNoReply, 0ms).Ok());
    const LinkReply later = link.Exchange("", 128, 250ms);
    EXPECT_TRUE(later.Ok());
    EXPECT_FALSE(later.text.empty());

    // No answer: a failed result and no text, not the last reply read.
    fenlo::sim::Bench::Instance().At(1)->SetSilent(true);
    const LinkReply silent = link.Exchange("?pos\r", 128, 100ms);
    EXPECT_NE(0, silent.result);
    EXPECT_TRUE(silent.text.empty());
}

// A thread whose one window the test sends to: it can answer only from inside a
// wait of the layer, here the wait for the link.
TEST_F(LinkSequenceTest, AnotherThreadWaitsForTheSequenceAndStillAnswersSentMessages) {
    std::promise<HWND> windowMade;
    std::atomic<bool> callReturned{false};
    std::thread other;
    {
        const LinkSequence sequence(link);
        other = std::thread([&] {
            const HWND window = CreateWindowEx(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            windowMade.set_value(window);
            double x = 0;
            EXPECT_EQ(0, link.GetPosSingleAxis(1, &x));
            callReturned = true;
            DestroyWindow(window);
        });
        const HWND window = windowMade.get_future().get();
        // Answered only once the other thread waits for the link.
        SendMessage(window, WM_NULL, 0, 0);
        EXPECT_FALSE(callReturned) << "the call went through a sequence held by another thread";
        // The holder itself may go on and nest.
        const LinkSequence nested(link);
        EXPECT_TRUE(link.Exchange("?det\r", 32, 250ms).Ok());
    }
    other.join();
    EXPECT_TRUE(callReturned);
}

// A thread that ends inside its sequence, its command's reply unread: the next
// thread gets the link, reads its own reply, not the one left behind, and frees
// the link again for a third.
TEST_F(LinkSequenceTest, ALinkLeftByAnEndedThreadGoesToTheNextWithoutTheReplyLeftBehind) {
    clock_.SetAutoAdvance(true);
    std::thread ended([&] {
        alignas(LinkSequence) unsigned char held[sizeof(LinkSequence)];
        new (held) LinkSequence(link);  // never destroyed: the thread ends holding it
        EXPECT_TRUE(link.Exchange("?det\r", kNoReply, 0ms).Ok());
        clock_.AdvanceMillis(100);  // its reply has come
    });
    ended.join();

    const LinkReply version = link.Exchange("?version\r", 128, 250ms);
    EXPECT_TRUE(version.Ok());
    EXPECT_NE(std::string::npos, version.text.find("FENLO-PCIE,")) << version.text;
    std::thread third([&] {
        double x = 0;
        EXPECT_EQ(0, link.GetPosSingleAxis(1, &x));
    });
    third.join();
}

TEST_F(LinkSequenceTest, StopAndAbortPassASequenceAtOnce) {
    std::promise<void> release;
    std::promise<void> holding;
    std::thread holder([&] {
        const LinkSequence sequence(link);
        holding.set_value();
        release.get_future().wait();
    });
    holding.get_future().wait();
    EXPECT_EQ(0, link.StopAxes());
    EXPECT_EQ(0, link.SetAbortFlag());
    release.set_value();
    holder.join();
}

// A library whose motion entries take their time: the move goes out when the call
// ends, which the test decides; STOP is recorded when it comes.
namespace slow_library {
std::mutex mutex;
std::vector<std::string> wire;  // what reached the controller, in order
std::promise<void>* entered = nullptr;
std::shared_future<void> release;

void GoesOut(const std::string& what) {
    entered->set_value();
    release.wait();
    const std::lock_guard lock(mutex);
    wire.push_back(what);
}
int SendString(VXID, const char* command, char* reply, int length, int read, int) {
    if (read && reply && length > 0) reply[0] = '\0';  // no reply comes
    if (command && *command) GoesOut(command);
    return 0;
}
int MoveEx(VXID, double, double, double, double, int, int, int) {
    GoesOut("move");
    return 0;
}
std::chrono::steady_clock::time_point firstStop;  // when the first stop reached the wire
int StopAxes(VXID) {
    const std::lock_guard lock(mutex);
    if (std::ranges::find(wire, "stop") == wire.end()) firstStop = std::chrono::steady_clock::now();
    wire.emplace_back("stop");
    return 0;
}
}  // namespace slow_library

struct MoveCase {
    const char* name;
    const char* wire;  // what the move puts on the wire
    std::function<int(CControllerLink&)> ask;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class MoveOnItsWay : public LinkSequenceTest, public ::testing::WithParamInterface<MoveCase> {};

// A move past its stop check when STOP comes goes out before the stop, never after
// it, whether its call returns once sent or waits for the axes. (The wait below
// proves a negative: STOP must not get through while the move is on its way.)
TEST_P(MoveOnItsWay, GoesOutBeforeAStopThatComesMeanwhile) {
    std::promise<void> entered;
    std::promise<void> release;
    slow_library::entered = &entered;
    slow_library::release = release.get_future().share();
    slow_library::wire.clear();
    link.ControllerApiTable[ControllerApiSlot("VXX_SendString")] = reinterpret_cast<FARPROC>(&slow_library::SendString);
    link.ControllerApiTable[ControllerApiSlot("VXX_MoveEx")] = reinterpret_cast<FARPROC>(&slow_library::MoveEx);
    link.ControllerApiTable[ControllerApiSlot("VXX_StopAxes")] = reinterpret_cast<FARPROC>(&slow_library::StopAxes);

    // No failure: a move that waits may hear of the stop, whichever ends its wait first.
    std::thread worker([&] {
        const int result = GetParam().ask(link);
        EXPECT_TRUE(result == 0 || result == kStoppedBeforeSent) << result;
    });
    entered.get_future().wait();
    std::chrono::steady_clock::time_point stopAsked;
    std::atomic<pid_t> stopperId{0};
    std::thread stopper([&] {
        stopAsked = std::chrono::steady_clock::now();
        stopperId = gettid();
        EXPECT_EQ(0, link.StopAxes());
    });
    // The move goes on once STOP waits for it (its thread asleep at the gate) or went
    // past it to the wire: however slow the machine, STOP has come meanwhile.
    fenlo_test::Await("STOP to wait for the move on its way or to reach the wire", [&] {
        const pid_t id = stopperId.load();
        const std::optional<fenlo_test::ProcessState> thread = id ? fenlo_test::ReadProcessState(id) : std::nullopt;
        const std::lock_guard lock(slow_library::mutex);
        return (thread && thread->state == 'S') ||
               std::ranges::find(slow_library::wire, "stop") != slow_library::wire.end();
    });
    release.set_value();
    worker.join();
    stopper.join();
    // The move once, and a stop after it. STOP may reach the wire before the move
    // only once it waited the gate's whole wait: a busy machine can keep the move on
    // its way that long, and the stop then comes again after it.
    const std::vector<std::string>& wire = slow_library::wire;
    EXPECT_EQ(std::ranges::count(wire, GetParam().wire), 1) << ::testing::PrintToString(wire);
    const auto move = std::ranges::find(wire, GetParam().wire);
    ASSERT_NE(move, wire.end());
    EXPECT_NE(std::find(move, wire.end(), "stop"), wire.end()) << ::testing::PrintToString(wire);
    if (move != wire.begin()) {
        EXPECT_GE(slow_library::firstStop - stopAsked, CControllerLink::kSendGateWait)
            << ::testing::PrintToString(wire);
    }

    // The next move, asked for before the stop, never goes out.
    const MotionDecided decided(link, link.StopCount() - 1);
    EXPECT_EQ(kStoppedBeforeSent, GetParam().ask(link));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveOnItsWay,
    ::testing::Values(MoveCase{"TextCommand", "!mor y 1\r",
                               [](CControllerLink& l) { return l.Exchange("!mor y 1\r", kNoReply, 0ms).result; }},
                      MoveCase{"TextCommandReadingAReply", "!cal y\r",
                               [](CControllerLink& l) { return l.Exchange("!cal y\r", 16, 100ms).result; }},
                      MoveCase{"WaitingMove", "move",
                               [](CControllerLink& l) { return l.MoveEx(1, 0, 0, 0, 1, 1, 1); }}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
