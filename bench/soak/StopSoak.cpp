// The STOP soak: Velquin connected to the simulated controller and shown on an Xvfb
// of its own, driven for hours of virtual time by a random user who changes pages,
// starts calibrations, range runs, meanders, position-list runs and command files,
// asks for moves, and presses Esc or clicks STOP at random moments (half of them
// through the X display, the others as Esc posted as before; also while STOP is greyed,
// and while every library call hangs), while the controller's line fails at random
// (no answer, garbled or cut replies, a refused move, the port vanishing and coming
// back).
//
//   velquin_stop_soak [--hours=H] [--seed=N] [--bound-ms=B]
//                                         (scripts/stop-soak.sh runs it with and
//                                          without ThreadSanitizer)
//
// Each STOP is pressed with the clock standing: only the program's own sleeps (any
// thread's: the figure in virtual time is for reading, not a bound) move it, and when
// the stop has not reached the library within a few seconds of real
// time the clock runs again (and a hung line is freed) so that the program can go
// on; such a STOP counts as held back. From the moment StopAxes reaches the
// controller on, every start of motion counts as a move after the STOP, watched
// through a line time-out and again once the line is sound, unless its call had
// entered the library before the program counted the STOP (MotionCalls.h). Exit
// code 0 only without deadlocks (a watchdog ends the run), moves after a STOP, and
// STOPs held back or later than B ms of real time (default 250). Sanitizers report
// on their own (TSan's exit code 66).
#include "BoxAnswerer.h"
#include "MotionCalls.h"
#include "SoakFigures.h"
#include "Watchdog.h"

#include "velquin/support/OperationFixture.h"

#include "XDisplayUser.h"
#include "XvfbServer.h"
#include "present/Presenter.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/meander/MeanderPage.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/positionlist/PositionListPage.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/snapshot/SnapshotPage.h"
#include "velquin/operation/terminal/TerminalPage.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/PageSettings.h"
#include "win32/MessageQueue.h"
#include "win32/UserInput.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace stop_soak {
namespace {

double g_hours = 1.0;
unsigned g_seed = 1;
std::int64_t g_boundUs = 250'000;  // real time

constexpr std::int64_t kMicrosPerHour = 3'600'000'000;
constexpr int kCommandFileKey = 8;  // F8
// How long a person waits for STOP to act before the soak lets the clock run.
constexpr auto kHeldAfter = std::chrono::seconds(3);
constexpr auto kGreyedWait = std::chrono::milliseconds(200);  // for a STOP that must do nothing

std::int64_t RealMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The press and the moment the stop reached the library (stamped by the wrapper of
// its entry), each in virtual time, real time and window messages taken.
struct Moment {
    std::atomic<std::int64_t> virtualUs{-1};
    std::atomic<std::int64_t> realUs{-1};
    std::atomic<long> messages{-1};

    void Stamp(long taken) {
        virtualUs = win32::NowMicros();
        realUs = RealMicros();
        messages = taken;
    }
    void Clear() {
        virtualUs = -1;
        realUs = -1;
        messages = -1;
    }
    bool Stamped() const { return realUs.load() >= 0; }
};

Moment g_press;
Moment g_stopped;
std::atomic<long> g_messages{0};           // window messages the window thread has taken
std::atomic<std::size_t> g_motionsAtStop;  // the controller's motion log when StopAxes was called
fenlo::sim::Controller* g_controller = nullptr;
int (*g_stopAxes)(VXID) = nullptr;

int StampedStopAxes(VXID handle) {
    if (!g_stopped.Stamped()) {
        g_motionsAtStop = g_controller->MotionLog().size();
        g_stopped.Stamp(g_messages.load());
    }
    return g_stopAxes(handle);
}

// How the user presses STOP this time.
struct Press {
    bool display = false;  // through the X display, else posted as the window layer's input
    bool escape = false;   // Esc, else the STOP button
    bool greyed = false;   // STOP was greyed when pressed
    bool hung = false;     // every library call hangs meanwhile
    int moveClicks = 0;    // clicks on "> Absolute" just before
    bool commandFile = false;
    const char* page = "";
    const char* line = "";  // the line's fault meanwhile
};

std::string Describe(const Press& p) {
    std::string text = std::string(p.display ? "display " : "posted ") + (p.escape ? "Esc" : "STOP button");
    if (p.moveClicks) text += ", " + std::to_string(p.moveClicks) + " clicks on > Absolute before";
    if (p.commandFile) text += ", F8 command file before";
    if (p.hung) text += ", every call hung";
    return text + ", " + p.page + " page, line " + p.line;
}

const char* MotionName(fenlo::sim::MotionKind kind) {
    static constexpr const char* kNames[] = {"move", "speed run", "calibration", "range run", "Cal Learn", "stop"};
    return kNames[static_cast<int>(kind)];
}

class StopSoak : public operation_test::OperationFixture {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<present_test::XvfbServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        ASSERT_FALSE(s_server->Name().empty()) << "the soak presses STOP through an Xvfb, and none started";
        OperationFixture::SetUp();
    }
    void BeforeStart() override {
        OperationFixture::BeforeStart();
        m_random.seed(g_seed);
        m_presenter = present::Presenter::Connect(s_server->Name());
        ASSERT_TRUE(m_presenter);
        m_hand = std::make_unique<present_test::XDisplayUser>(s_server->Name());
        ASSERT_TRUE(m_hand->Connected());
        WriteWorkFile("travel.fcl", CommandFileText());
        WriteWorkFile("rows.fpl", "20 10\n-20 10\n-20 -10\n20 -10\n5 5 1\n-5 -5 -1\n");
    }
    void TearDown() override {
        m_presenter.reset();  // its hidden window goes before the program's end checks for windows left
        m_hand.reset();
        OperationFixture::TearDown();
    }

    // A long travel first, then many lines that each start a short move.
    static std::string CommandFileText() {
        std::string text = "!moa x -45\r\n";
        for (int i = 0; i < 300; ++i) text += "!mor y 0.01\r\n";
        return text;
    }

    // What the user set up before the soak: a meander of 2 mm steps, a position list
    // dropped on the window, F8 running the command file.
    void SetUpRuns() {
        MeanderSettings.CountX = 4;
        MeanderSettings.CountY = 3;
        MeanderSettings.LenX = 2;
        MeanderSettings.LenY = 2;
        MeanderSettings.Pause = 0;
        MeanderSettings.MoveBackToStartPos = 1;
        FunctionKeySettings& key = FunctionKeyTable[kCommandFileKey];
        key.FKeyType = 5;
        const std::string path = (WorkDir() / "travel.fcl").string();
        std::snprintf(key.FKeyFileName, sizeof key.FKeyFileName, "%s", path.c_str());
        win32test::DropFiles(MainWindow(), {(WorkDir() / "rows.fpl").string()});
    }

    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }
    bool OneIn(int n) { return Random(n) == 0; }

    static void PostClick(HWND control) {
        PostMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessage(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    static bool Usable(HWND control) { return IsWindowVisible(control) && IsWindowEnabled(control); }
    HWND Absolute() const { return PageControl(ManualMovePage, IDC_MM_ABSOLUTE); }
    HWND FirstTarget() const { return PageControl(ManualMovePage, kTargetIds[0]); }

    void ChangePage() {
        static constexpr int kSlots[] = {kManualMoveSlot, kTerminalSlot, kMeanderSlot, kPositionListSlot,
                                         kSnapshotSlot};  // the Snapshot page greys STOP
        const int slot = kSlots[Random(5)];
        if (!TreeItem(slot)) return;
        SelectSlot(slot);
        ++m_figures.pageChanges;
    }

    void ClickStart(CPage& page, int id) {
        const HWND start = PageControl(page, id);
        if (!Usable(start) || IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED) return;
        win32test::Click(start);
        ++m_figures.longCalls;
    }

    void StartLongCall() {
        if (ShownPage() == &MeanderPage) return ClickStart(MeanderPage, IDC_ME_START);
        if (ShownPage() == &PositionListPage) return ClickStart(PositionListPage, IDC_PL_START);
        if (ShownPage() != &ManualMovePage) return;
        if (OneIn(4)) {
            win32test::PressKey(FirstTarget(), VK_F1 + kCommandFileKey - 1);
            ++m_figures.commandFiles;
            ++m_figures.longCalls;
            return;
        }
        CheckAxes(1 + Random(15));
        ClickStart(ManualMovePage, Random(2) ? IDC_MM_CAL : IDC_MM_RM);
    }

    void TypeTarget() {
        win32test::TypeText(FirstTarget(), std::to_string(Random(80) - 40));
        ++m_figures.askedMoves;
    }

    // Posts "> Absolute" to a random target, as a click the window thread takes later.
    void AskForMove() {
        if (ShownPage() != &ManualMovePage) return;
        TypeTarget();
        PostClick(Absolute());
    }

    void ChangeLineFault() {
        ++m_figures.faults;
        HealLine();
        static constexpr const char* kFaults[] = {"silent", "garbled", "cut", "unplugged", "refusing a move"};
        const int fault = Random(7);
        if (fault < 5) m_line = kFaults[fault];
        switch (fault) {
            case 0: controller->SetSilent(true); break;
            case 1: controller->SetLineFault(fenlo::sim::LineFault::Garbled); break;
            case 2: controller->SetLineFault(fenlo::sim::LineFault::Cut); break;
            case 3: controller->SetLineFault(fenlo::sim::LineFault::Unplugged); break;
            case 4: controller->RefuseMove(Random(3), 27); break;
            default: break;  // the line is sound again
        }
    }
    void HealLine() {
        controller->SetSilent(false);
        controller->SetLineFault(fenlo::sim::LineFault::None);
        m_line = "sound";
    }
    const char* PageName() const {
        const CPage* shown = ShownPage();
        if (shown == &ManualMovePage) return "Manual Move";
        if (shown == &MeanderPage) return "Meander";
        if (shown == &PositionListPage) return "Position List";
        if (shown == &TerminalPage) return "Terminal";
        if (shown == &SnapshotPage) return "Snapshot";
        return "another";
    }

    Press ChoosePress() {
        Press p;
        p.display = OneIn(2);
        p.escape = !p.display || OneIn(2);  // a posted click could reach a button a box disables
        p.greyed = !IsWindowEnabled(Control(IDC_STOP));
        p.hung = OneIn(8);
        p.page = PageName();
        p.line = m_line;
        if (ShownPage() == &ManualMovePage && Usable(Absolute())) {
            p.moveClicks = Random(3);
            p.commandFile = p.display && p.moveClicks == 0 && OneIn(3);
        }
        return p;
    }

    // The posted way: the clicks before it and Esc wait in the queue together.
    void PostPress(const Press& p) {
        for (int i = 0; i < p.moveClicks; ++i) PostClick(Absolute());
        g_press.Stamp(g_messages.load());
        win32::ReportHotKey(VK_ESCAPE, 0);
    }

    // The display's way, on a thread of its own as a person's hand: the clicks, a
    // moment for the window thread to take them, then the STOP.
    std::thread DisplayPress(const Press& p) {
        m_presenter->Update();
        const unsigned long shown = m_presenter->DisplayWindowOf(MainWindow());
        const POINT absolute = present_test::CentreOnDisplay(MainWindow(), Absolute());
        const POINT stop = present_test::CentreOnDisplay(MainWindow(), Control(IDC_STOP));
        const int pauseMs = Random(40);
        return std::thread([this, p, shown, absolute, stop, pauseMs] {
            for (int i = 0; i < p.moveClicks; ++i) m_hand->Click(shown, absolute);
            if (p.commandFile) m_hand->Key(shown, "F" + std::to_string(kCommandFileKey));
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            g_press.Stamp(g_messages.load());
            if (p.escape)
                m_hand->Key(shown, "Escape");
            else
                m_hand->Click(shown, stop);
        });
    }

    // Waits in real time for the stop to reach the library, then wakes the window
    // thread's pump, frees a hung line and lets the clock run: a window thread still
    // held in a wait can go on.
    std::thread Watcher(const Press& p, std::atomic<bool>& done, std::atomic<bool>& held) {
        const DWORD windowThread = GetCurrentThreadId();
        return std::thread([this, p, windowThread, &done, &held] {
            const auto limit = std::chrono::steady_clock::now() + (p.greyed ? kGreyedWait : kHeldAfter);
            while (!g_stopped.Stamped() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!g_stopped.Stamped() && !p.greyed) held = true;
            done = true;
            PostThreadMessage(windowThread, WM_NULL, 0, 0);  // ends a pump that waits for nothing else
            controller->SetHung(false);
            Clock.SetAutoAdvance(true);
        });
    }

    void PressStop() {
        win32test::Pump();  // what the user did before is taken first, the clock running
        Clock.SetAutoAdvance(false);
        const Press p = ChoosePress();
        if (p.moveClicks > 0) TypeTarget();
        operation_test::ClearSpiedCalls();
        g_press.Clear();
        g_stopped.Clear();
        ClearMotionLog();
        m_stopsBefore = Link.load()->StopCount();
        if (p.hung) controller->SetHung(true);

        std::atomic<bool> done{false};
        std::atomic<bool> held{false};
        std::thread hand;
        if (p.display)
            hand = DisplayPress(p);
        else
            PostPress(p);
        std::thread watcher = Watcher(p, done, held);
        win32test::PumpUntil([&] { return g_stopped.Stamped() || done.load(); });
        if (hand.joinable()) hand.join();
        watcher.join();
        // A held STOP may still come, later, with the clock running.
        for (int i = 0; i < 6000 && !p.greyed && !g_stopped.Stamped(); ++i) win32test::Advance(100);
        Count(p, held.load());
    }

    void Count(const Press& p, bool held) {
        Figures& f = m_figures;
        ++f.stops;
        f.displayStops += p.display;
        f.hungStops += p.hung;
        if (p.greyed) {
            ++f.greyedPresses;
            f.greyedTaken += g_stopped.Stamped();
        }
        if (!g_stopped.Stamped()) {
            f.stopsNotTaken += !p.greyed;
            return;
        }
        f.heldBack += held;
        const std::int64_t virtualUs = g_stopped.virtualUs - g_press.virtualUs;
        const std::int64_t realUs = g_stopped.realUs - g_press.realUs;
        f.overBound += realUs > g_boundUs;
        if (held || realUs > g_boundUs || virtualUs > g_boundUs)
            std::fprintf(stderr,
                         "at %.3f s: STOP (%s) reached the controller %.3f ms virtual, %.3f ms real after the press\n",
                         static_cast<double>(g_press.virtualUs) / 1e6, Describe(p).c_str(),
                         static_cast<double>(virtualUs) / 1000.0, static_cast<double>(realUs) / 1000.0);
        f.longestVirtualUs = std::max(f.longestVirtualUs, virtualUs);
        f.longestRealUs = std::max(f.longestRealUs, realUs);
        f.mostMessages = std::max(f.mostMessages, g_stopped.messages - g_press.messages);
        MovesAfterStop(p);
    }

    // Nothing asked for before the stop may move the stage after it: watched for 10 s
    // with the line as it is (several of the worker's time-outs), then 5 s with the
    // line sound. A motion whose call had entered the library before the program
    // counted the STOP (a hung one goes out when freed) is named but not counted.
    void MovesAfterStop(const Press& p) {
        for (int i = 0; i < 100; ++i) win32test::Advance(100);
        HealLine();
        for (int i = 0; i < 50; ++i) win32test::Advance(100);
        const std::vector<fenlo::sim::MotionRecord> log = controller->MotionLog();
        std::size_t from = g_motionsAtStop;
        const auto stop = std::find_if(log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end(),
                                       [](const auto& r) { return r.kind == fenlo::sim::MotionKind::Stop; });
        if (stop != log.end()) from = static_cast<std::size_t>(stop - log.begin()) + 1;
        // A move after the last stop went on: nothing stopped it again.
        const auto lastStop = std::find_if(log.rbegin(), log.rend(),
                                           [](const auto& r) { return r.kind == fenlo::sim::MotionKind::Stop; });
        const std::size_t stoppedUpTo = static_cast<std::size_t>(log.rend() - lastStop);
        bool named = false;  // the stops are named from the first move on, to show what ended it
        for (std::size_t i = from; i < log.size(); ++i) {
            const bool isStop = log[i].kind == fenlo::sim::MotionKind::Stop;
            if (isStop && !named) continue;
            const std::optional<std::uint64_t> entered = StopsWhenEntered(i);
            const bool onItsWay = entered && *entered <= m_stopsBefore;
            if (!isStop) {
                ++(onItsWay ? m_figures.movesOnTheirWay : m_figures.movesAfterStop);
                m_figures.movesLeftRunning += i >= stoppedUpTo;
            }
            if (!std::exchange(named, true))
                std::fprintf(stderr, "at %.3f s: STOP (%s), then:\n", static_cast<double>(g_press.virtualUs) / 1e6,
                             Describe(p).c_str());
            std::fprintf(stderr, "  %s of axes %u, %.3f s after the stop%s\n", MotionName(log[i].kind), log[i].mask,
                         static_cast<double>(log[i].time_us - g_stopped.virtualUs) / 1e6,
                         !isStop && onItsWay ? ", its call in the library before the STOP" : "");
        }
    }

    static std::unique_ptr<present_test::XvfbServer> s_server;
    std::unique_ptr<present::Presenter> m_presenter;
    std::unique_ptr<present_test::XDisplayUser> m_hand;  // used by one hand thread at a time
    std::mt19937 m_random;
    const char* m_line = "sound";
    std::uint64_t m_stopsBefore = 0;  // the program's stop count just before this STOP
    Figures m_figures;
};

std::unique_ptr<present_test::XvfbServer> StopSoak::s_server;

TEST_F(StopSoak, Run) {
    m_presenter->Update();
    const BoxAnswerer boxes(s_server->Name(), m_presenter->DisplayWindowOf(MainWindow()));
    ConnectAndShowManualMove();
    SetUpRuns();
    g_controller = controller.get();
    CControllerLink* link = Link.load();
    const std::size_t slot = ControllerApiSlot("VXX_StopAxes");
    g_stopAxes = reinterpret_cast<int (*)(VXID)>(link->ControllerApiTable[slot]);
    link->ControllerApiTable[slot] = reinterpret_cast<FARPROC>(&StampedStopAxes);
    WatchMotionCalls(*link, *controller);
    win32::MessageFilter program = win32::SetMessageFilter({});
    win32::SetMessageFilter([&program](MSG& msg) {
        ++g_messages;
        return program && program(msg);
    });

    // Time passes while the window thread waits (a long call ends in its time), as it
    // does for a user; only a STOP is pressed on a standing clock.
    Clock.SetAutoAdvance(true);
    Watchdog watchdog;
    const std::int64_t start = Clock.Now();
    const std::int64_t end = start + static_cast<std::int64_t>(g_hours * kMicrosPerHour);
    while (Clock.Now() < end) {
        const int pick = Random(100);
        if (pick < 40) {
            watchdog.Beat("time passes");
            win32test::Advance(50 + Random(1000));
        } else if (pick < 50) {
            watchdog.Beat("page change");
            ChangePage();
        } else if (pick < 62) {
            watchdog.Beat("long call");
            StartLongCall();
        } else if (pick < 72) {
            watchdog.Beat("move asked");
            AskForMove();
            win32test::Pump();
        } else if (pick < 82) {
            watchdog.Beat("line fault");
            ChangeLineFault();
        } else {
            watchdog.Beat("STOP");
            PressStop();
        }
    }
    watchdog.Beat("end");
    Clock.SetAutoAdvance(false);
    HealLine();
    m_figures.seed = g_seed;
    m_figures.boundUs = g_boundUs;
    m_figures.simulatedUs = Clock.Now() - start;
    m_figures.boxesAnswered = boxes.Answered();
    m_figures.Report();
    win32::SetMessageFilter(std::move(program));
    EXPECT_FALSE(m_figures.Failed());
}

}  // namespace
}  // namespace stop_soak

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--hours=")) stop_soak::g_hours = std::atof(arg.c_str() + 8);
        if (arg.starts_with("--seed=")) stop_soak::g_seed = static_cast<unsigned>(std::atoi(arg.c_str() + 7));
        if (arg.starts_with("--bound-ms=")) stop_soak::g_boundUs = std::atoll(arg.c_str() + 11) * 1000;
    }
    return RUN_ALL_TESTS();
}
