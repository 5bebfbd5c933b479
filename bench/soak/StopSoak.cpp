// The STOP soak: Velquin headless and connected to the simulated controller, driven
// for hours of virtual time by a random user who changes pages, starts calibrations,
// range runs and meanders, asks for moves, and presses Esc or clicks STOP at random
// moments, while the controller's line fails at random (no answer, garbled or cut
// replies, a refused move, the port vanishing and coming back).
//
//   velquin_stop_soak [--hours=H] [--seed=N]      (scripts/stop-soak.sh runs it with and
//                                                  without ThreadSanitizer)
//
// It reports the deadlocks (a watchdog ends the run when the window thread makes no
// progress for a minute of real time), the longest time from a STOP being posted to
// the stop reaching the library (real time, and the window messages taken meanwhile;
// the virtual clock also moves by the worker's own time-outs, so its figure says
// little), and the moves the controller started after a STOP that nobody asked for
// after it. Exit code 0 only without deadlocks and without such moves. Sanitizers
// report on their own (TSan's exit code 66).
#include "velquin/support/OperationFixture.h"

#include "velquin/operation/meander/MeanderPage.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/PageSettings.h"
#include "win32/MessageQueue.h"
#include "win32/UserInput.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

double g_hours = 1.0;
unsigned g_seed = 1;

constexpr std::int64_t kMicrosPerHour = 3'600'000'000;

// When the stop reached the library, stamped by the wrapper of its entry.
std::atomic<std::int64_t> g_stopVirtualUs{-1};
std::atomic<std::int64_t> g_stopRealUs{-1};
std::atomic<long> g_stopMessages{-1};
std::atomic<long> g_messages{0};  // window messages the window thread has taken
int (*g_stopAxes)(VXID) = nullptr;

std::int64_t RealMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int StampedStopAxes(VXID handle) {
    g_stopVirtualUs = win32::NowMicros();
    g_stopRealUs = RealMicros();
    g_stopMessages = g_messages.load();
    return g_stopAxes(handle);
}

// Ends the process when the driver makes no progress for a minute of real time.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              long seen = -1;
              while (!m_done) {
                  m_wake.wait_for(lock, std::chrono::seconds(60));
                  if (m_done) return;
                  if (m_beat == seen) {
                      std::fprintf(stderr, "DEADLOCK: no progress for 60 s in \"%s\"\n", m_action.c_str());
                      std::fflush(stderr);
                      std::abort();
                  }
                  seen = m_beat;
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void Beat(const char* action) {
        std::lock_guard lock(m_mutex);
        ++m_beat;
        m_action = action;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    long m_beat = 0;
    std::string m_action;
    bool m_done = false;
    std::thread m_thread;
};

struct Figures {
    long stops = 0;
    long stopsNotTaken = 0;  // STOP pressed, StopAxes never called
    std::int64_t longestVirtualUs = 0;
    std::int64_t longestRealUs = 0;
    long mostMessages = 0;
    long movesAfterStop = 0;
    long faults = 0;
    long pageChanges = 0;
    long longCalls = 0;
    long askedMoves = 0;
};

class StopSoak : public operation_test::OperationFixture {
protected:
    void BeforeStart() override {
        OperationFixture::BeforeStart();
        m_random.seed(g_seed);
    }

    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    static void PostClick(HWND control) {
        PostMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessage(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    static bool Usable(HWND control) { return IsWindowVisible(control) && IsWindowEnabled(control); }

    void ChangePage() {
        static constexpr int kSlots[] = {kManualMoveSlot, kTerminalSlot, kMeanderSlot, kPositionListSlot};
        SelectSlot(kSlots[Random(4)]);
        ++m_figures.pageChanges;
    }

    void StartLongCall() {
        if (ShownPage() == &ManualMovePage) {
            CheckAxes(1 + Random(15));
            const HWND box = PageControl(ManualMovePage, Random(2) ? IDC_MM_CAL : IDC_MM_RM);
            if (Usable(box) && IsDlgButtonChecked(ManualMovePage.m_hWnd, GetDlgCtrlID(box)) != BST_CHECKED) {
                win32test::Click(box);
                ++m_figures.longCalls;
            }
        } else if (ShownPage() == &MeanderPage) {
            const HWND start = PageControl(MeanderPage, IDC_ME_START);
            if (Usable(start) && IsDlgButtonChecked(MeanderPage.m_hWnd, IDC_ME_START) != BST_CHECKED) {
                win32test::Click(start);
                ++m_figures.longCalls;
            }
        }
    }

    // Posts "> Absolute" to a random target, as a click the window thread takes later.
    void AskForMove() {
        if (ShownPage() != &ManualMovePage) return;
        win32test::TypeText(PageControl(ManualMovePage, kTargetIds[0]), std::to_string(Random(80) - 40));
        PostClick(PageControl(ManualMovePage, IDC_MM_ABSOLUTE));
        ++m_figures.askedMoves;
    }

    void ChangeLineFault() {
        ++m_figures.faults;
        controller->SetSilent(false);
        controller->SetLineFault(fenlo::sim::LineFault::None);
        switch (Random(7)) {
            case 0: controller->SetSilent(true); break;
            case 1: controller->SetLineFault(fenlo::sim::LineFault::Garbled); break;
            case 2: controller->SetLineFault(fenlo::sim::LineFault::Cut); break;
            case 3: controller->SetLineFault(fenlo::sim::LineFault::Unplugged); break;
            case 4: controller->RefuseMove(Random(3), 27); break;
            default: break;  // the line is sound again
        }
    }

    // The clock stands still from the STOP's posting until it has reached the library:
    // only the stop itself can end a long call the window thread may be waiting for.
    void PressStop() {
        if (!Usable(Control(IDC_STOP))) return;
        win32test::Pump();  // what the user did before is taken first, the clock running
        Clock.SetAutoAdvance(false);
        if (Random(2)) AskForMove();  // the move asked just before STOP must never go out
        g_stopVirtualUs = -1;
        const long messagesBefore = g_messages.load();
        const std::int64_t postedVirtual = win32::NowMicros();
        const std::int64_t postedReal = RealMicros();
        if (Random(2))
            win32::ReportHotKey(VK_ESCAPE, 0);
        else
            PostClick(Control(IDC_STOP));
        win32test::Pump();
        Clock.SetAutoAdvance(true);
        ++m_figures.stops;
        if (g_stopVirtualUs.load() < 0) {
            ++m_figures.stopsNotTaken;
            return;
        }
        m_figures.longestVirtualUs = std::max(m_figures.longestVirtualUs, g_stopVirtualUs.load() - postedVirtual);
        m_figures.longestRealUs = std::max(m_figures.longestRealUs, g_stopRealUs.load() - postedReal);
        m_figures.mostMessages = std::max(m_figures.mostMessages, g_stopMessages.load() - messagesBefore);

        // Nothing the user asked for before the stop may move the stage after it.
        const std::size_t moves = controller->MoveLog().size();
        for (int i = 0; i < 10; ++i) win32test::Advance(100);
        const std::vector<fenlo::sim::MoveRecord> log = controller->MoveLog();
        for (std::size_t i = moves; i < log.size(); ++i)
            std::fprintf(stderr, "move after the STOP at %.3f s: %s mask %u (%g %g %g %g)\n",
                         static_cast<double>(log[i].time_us) / 1e6,
                         log[i].mode == fenlo::sim::MoveMode::Relative ? "relative" : "absolute", log[i].mask,
                         log[i].values[0], log[i].values[1], log[i].values[2], log[i].values[3]);
        m_figures.movesAfterStop += static_cast<long>(controller->MoveLog().size() - moves);
    }

    void Report(std::int64_t simulatedUs) const {
        const Figures& f = m_figures;
        std::printf("STOP soak, seed %u: %.2f h simulated\n", g_seed,
                    static_cast<double>(simulatedUs) / kMicrosPerHour);
        std::printf("  deadlocks                      0\n");
        std::printf("  STOPs                          %ld (%ld never reached the library)\n", f.stops, f.stopsNotTaken);
        std::printf("  longest STOP to controller     %.3f ms virtual, %.3f ms real, %ld window messages\n",
                    static_cast<double>(f.longestVirtualUs) / 1000.0, static_cast<double>(f.longestRealUs) / 1000.0,
                    f.mostMessages);
        std::printf("  moves after a STOP             %ld\n", f.movesAfterStop);
        std::printf("  line faults                    %ld\n", f.faults);
        std::printf("  page changes                   %ld\n", f.pageChanges);
        std::printf("  long calls started             %ld\n", f.longCalls);
        std::printf("  moves asked                    %ld\n", f.askedMoves);
        std::fflush(stdout);
    }

    std::mt19937 m_random;
    Figures m_figures;
};

TEST_F(StopSoak, Run) {
    ConnectAndShowManualMove();
    CControllerLink* link = Link.load();
    const std::size_t slot = ControllerApiSlot("VXX_StopAxes");
    g_stopAxes = reinterpret_cast<int (*)(VXID)>(link->ControllerApiTable[slot]);
    link->ControllerApiTable[slot] = reinterpret_cast<FARPROC>(&StampedStopAxes);
    win32::MessageFilter program = win32::SetMessageFilter({});
    win32::SetMessageFilter([&program](MSG& msg) {
        ++g_messages;
        return program && program(msg);
    });

    // Time passes while the window thread waits (a long call ends in its time), as it
    // does for a user; only a STOP is measured on a standing clock.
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
    controller->SetSilent(false);
    controller->SetLineFault(fenlo::sim::LineFault::None);
    Report(Clock.Now() - start);
    win32::SetMessageFilter(std::move(program));
    EXPECT_EQ(m_figures.movesAfterStop, 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--hours=")) g_hours = std::atof(arg.c_str() + 8);
        if (arg.starts_with("--seed=")) g_seed = static_cast<unsigned>(std::atoi(arg.c_str() + 7));
    }
    return RUN_ALL_TESTS();
}
