// The STOP soak: Velquin connected to the simulated controller and shown on an Xvfb
// of its own, driven for hours of virtual time by a scripted user who changes pages,
// starts calibrations, range runs, meanders, position-list runs and command files,
// asks for moves, and presses Esc or clicks STOP (half of them through the X display,
// the others as Esc posted as before; also while STOP is greyed, while a box is open,
// and while every library call hangs; a click on STOP that a window covers is given as
// Esc, as a person would), while the controller's line fails (no answer,
// garbled or cut replies, a refused move, the port vanishing and coming back).
//
//   velquin_stop_soak [--hours=H] [--seed=N] [--bound-ms=B] [--script]
//                                         (scripts/stop-soak.sh runs it with and
//                                          without ThreadSanitizer)
//
// The script is drawn from the seed before the run (SoakScript.h), and each step waits
// for the program, not for real time: it begins once the worker is idle and nothing
// runs, and its STOP comes with its input (in the queue behind it), or once the
// watched library calls it names have returned (the calling worker held there until
// the STOP reached the controller), or as soon as a box shows up or the worker went
// idle short of them. Boxes are answered only between STOPs. So a seed replays the
// run's user, and a failing seed is a reproduction; --script lists its steps.
//
// Each STOP is pressed with the clock standing: only the program's own sleeps (any
// thread's: the figure in virtual time is for reading, not a bound) move it. Right
// behind the press the hand posts a marker to the window thread: a posted STOP not at
// the controller when the window thread takes the marker is late, and one pressed
// while greyed did nothing if it is not there by then. Only when a STOP through the
// display (or the marker that judges it) does not come within 12 bounds of real time
// does the clock run again (and a hung line is freed) so that the program can go on;
// such a STOP counts as held back, one that never comes as lost. The real time from press
// to stop is reported, not judged: load decides it. From the moment StopAxes
// reaches the controller on, every start of motion counts as a move after the STOP,
// watched through a line time-out and again once the line is sound, unless its call
// had entered the library before the program counted the STOP (MotionCalls.h); after
// a lost STOP, every start whose call entered after the press counts. Exit code 0
// only without deadlocks (a watchdog ends the run), moves after a STOP, and STOPs
// lost, held back or late; how many took longer than B ms of real time (default 250)
// is reported. Sanitizers report on their own (TSan's exit code 66).
#include "BoxAnswerer.h"
#include "MotionCalls.h"
#include "SoakFigures.h"
#include "SoakScript.h"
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
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace stop_soak {
namespace {

double g_hours = 1.0;
unsigned g_seed = 1;
std::int64_t g_boundUs = 250'000;  // real time

constexpr int kCommandFileKey = 8;     // F8
constexpr std::int64_t kTickMs = 200;  // the poll timer's
// How long, in real-time bounds, a person waits for a STOP through the display to
// act before the soak lets the clock run; the held library call waits as long. A
// posted STOP is waited for until the window thread took it or the marker behind
// it (a program that takes neither is stuck: the watchdog ends the run).
constexpr std::int64_t kHeldAfterBounds = 12;

std::int64_t RealMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<long> g_messages{0};  // window messages the window thread has taken
std::atomic<long> g_inputs{0};    // of those, keys and mouse buttons

// The press and the moment the stop reached the library (stamped by the wrapper of
// its entry), each in virtual time, real time, and window messages and keys and
// clicks among them taken.
struct Moment {
    std::atomic<std::int64_t> virtualUs{-1};
    std::atomic<std::int64_t> realUs{-1};
    std::atomic<long> messages{-1};
    std::atomic<long> inputs{-1};

    void Stamp();
    void Clear() {
        virtualUs = -1;
        realUs = -1;
        messages = -1;
        inputs = -1;
    }
    bool Stamped() const { return realUs.load() >= 0; }
};

void Moment::Stamp() {
    virtualUs = win32::NowMicros();
    realUs = RealMicros();
    messages = g_messages.load();
    inputs = g_inputs.load();
}

Moment g_press;
Moment g_stopped;

// A message the hand posts to the window thread right behind its press (once the
// presenter has put a display press into the queue): when the window thread takes
// it, the press is handled, and a STOP not yet at the controller came after
// something that came after it. Judged by the program's progress, not real time.
constexpr UINT kBehindThePress = WM_APP + 1;
std::atomic<long> g_pressId{0};
std::atomic<long> g_markerTaken{0};  // the press whose marker the window thread took
std::atomic<bool> g_stoppedAtMarker{false};

LRESULT CALLBACK MarkerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != kBehindThePress) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (static_cast<long>(wParam) == g_pressId.load()) {
        g_stoppedAtMarker = g_stopped.Stamped();
        g_markerTaken = static_cast<long>(wParam);
    }
    return 0;
}

HWND MakeMarkerWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = MarkerProc;
    wc.lpszClassName = "StopSoakMarker";
    RegisterClass(&wc);
    return CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}
std::atomic<std::size_t> g_motionsAtStop;  // the controller's motion log when StopAxes was called
std::atomic<DWORD> g_windowThread{0};

// When the step's STOP comes: once calls watched calls returned. The call that
// makes the count waits there, unless on the window thread, until the step lets it
// go, so that the STOP comes between it and the next.
class Trigger {
public:
    void Arm(long calls) {
        const std::lock_guard lock(m_mutex);
        m_calls = calls;
        m_returned = 0;
        m_started = false;
    }
    void Disarm() {
        {
            const std::lock_guard lock(m_mutex);
            m_calls = -1;
        }
        m_changed.notify_all();
    }
    // The step's input is in: a STOP "with the input" may come, as may one whose
    // worker went idle short of the calls.
    void Started() {
        {
            const std::lock_guard lock(m_mutex);
            m_started = true;
        }
        m_changed.notify_all();
    }
    bool HasStarted() {
        const std::lock_guard lock(m_mutex);
        return m_started;
    }

    void CallReturned() {
        std::unique_lock lock(m_mutex);
        if (m_calls < 0) return;
        ++m_returned;
        m_changed.notify_all();
        if (m_returned != m_calls || GetCurrentThreadId() == g_windowThread.load()) return;
        m_changed.wait(lock, [this] { return m_calls < 0; });
    }

    // Waits a little for the moment; true when it came.
    bool WaitFor() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(5),
                                  [this] { return m_started && m_returned >= m_calls; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    long m_calls = -1;  // -1: no step waits
    long m_returned = 0;
    bool m_started = false;
};

Trigger g_trigger;

void CallReturned() { g_trigger.CallReturned(); }
fenlo::sim::Controller* g_controller = nullptr;
int (*g_stopAxes)(VXID) = nullptr;

int StampedStopAxes(VXID handle) {
    if (g_press.Stamped() && !g_stopped.Stamped()) {
        g_motionsAtStop = g_controller->MotionLog().size();
        g_stopped.Stamp();
    }
    return g_stopAxes(handle);
}

const char* MotionName(fenlo::sim::MotionKind kind) {
    static constexpr const char* kNames[] = {"move", "speed run", "calibration", "range run", "Cal Learn", "stop"};
    return kNames[static_cast<int>(kind)];
}

// What one STOP met, seen by the hand that pressed it.
struct Pressed {
    std::atomic<bool> done{false};
    std::atomic<bool> held{false};
    std::atomic<bool> late{false};         // the marker behind the press was taken before the stop
    std::atomic<bool> greyedTaken{false};  // a greyed STOP at the controller by the time of the marker
    bool greyed = false;
    bool covered = false;           // a window covered STOP: the hand pressed Esc
    std::uint64_t stopsBefore = 0;  // the program's stop count just before the press
    std::uint64_t callsBefore = 0;  // the watched calls entered just before the press
    int pendingBefore = 0;          // the worker's commands not run before the step's input
};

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

    static void PostClick(HWND control) {
        PostMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessage(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    static bool Usable(HWND control) { return IsWindowVisible(control) && IsWindowEnabled(control); }
    HWND Absolute() const { return PageControl(ManualMovePage, IDC_MM_ABSOLUTE); }
    HWND FirstTarget() const { return PageControl(ManualMovePage, kTargetIds[0]); }

    // The worker waits for commands. Read on any thread: with the clock running on
    // its own, the window thread's poll timer fills the worker's queue again before
    // the window thread could look. Not PendingCommands: a command can be lost on its
    // way, and the count never comes back to 0 (counted at the end).
    bool WorkerIdle() const {
        const CFenloThread* worker = WorkerThread.load();
        return worker->Idle && worker->CurrentCommand == 0;
    }
    // What the step's input asked of the worker is done (or it asked nothing).
    bool ActivityOver(const Pressed& p) const {
        return WorkerIdle() && WorkerThread.load()->PendingCommands() <= p.pendingBefore;
    }
    bool RunButtonDown() const {
        static constexpr std::pair<CPage*, int> kRuns[] = {{&ManualMovePage, IDC_MM_CAL},
                                                           {&ManualMovePage, IDC_MM_RM},
                                                           {&MeanderPage, IDC_ME_START},
                                                           {&PositionListPage, IDC_PL_START}};
        return std::any_of(std::begin(kRuns), std::end(kRuns), [](const auto& run) {
            return IsDlgButtonChecked(run.first->m_hWnd, run.second) == BST_CHECKED;
        });
    }

    // The time between steps: boxes answered, the line sound, everything run to its end.
    void Settle() {
        m_boxes->SetAnswering(true);
        controller->SetHung(false);
        HealLine();
        Clock.SetAutoAdvance(true);
        do {
            std::atomic<bool> idle{false};
            const std::jthread look([this, &idle](std::stop_token stop) {
                while (!stop.stop_requested() && !WorkerIdle())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                idle = true;
                PostThreadMessage(g_windowThread.load(), WM_NULL, 0, 0);
            });
            win32test::PumpUntil([&idle] { return idle.load(); });
            win32test::Advance(kTickMs);  // the window thread's timers, which end a run on its side
        } while (RunButtonDown());
    }

    void ShowPage(const Step& s) {
        static constexpr int kNonePages[] = {kManualMoveSlot, kTerminalSlot, kMeanderSlot, kPositionListSlot};
        int slot = kManualMoveSlot;
        if (s.activity == Activity::None) slot = kNonePages[s.page];
        if (s.activity == Activity::Greyed) slot = kSnapshotSlot;
        if (s.activity == Activity::Meander) slot = kMeanderSlot;
        if (s.activity == Activity::PositionList) slot = kPositionListSlot;
        if (!TreeItem(slot)) return;
        const CPage* before = ShownPage();
        SelectSlot(slot);
        m_figures.pageChanges += ShownPage() != before;
    }

    void SetLine(const Step& s) {
        switch (s.line) {
            case LineState::Sound: return;
            case LineState::Silent: controller->SetSilent(true); break;
            case LineState::Garbled: controller->SetLineFault(fenlo::sim::LineFault::Garbled); break;
            case LineState::Cut: controller->SetLineFault(fenlo::sim::LineFault::Cut); break;
            case LineState::Unplugged: controller->SetLineFault(fenlo::sim::LineFault::Unplugged); break;
            case LineState::RefusingAMove: controller->RefuseMove(s.refusedAfter, 27); break;
        }
        ++m_figures.faults;
    }
    void HealLine() {
        controller->SetSilent(false);
        controller->SetLineFault(fenlo::sim::LineFault::None);
    }

    void ClickStart(CPage& page, int id) {
        const HWND start = PageControl(page, id);
        if (!Usable(start) || IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED) return;
        win32test::Click(start);
        ++m_figures.longCalls;
    }

    // Starts the step's activity but a Move's clicks, as the window thread's input.
    void StartActivity(const Step& s) {
        switch (s.activity) {
            case Activity::None:
            case Activity::Greyed:
            case Activity::Move: return;
            case Activity::Calibrate:
            case Activity::RangeMeasure:
                CheckAxes(s.axes);
                return ClickStart(ManualMovePage, s.activity == Activity::Calibrate ? IDC_MM_CAL : IDC_MM_RM);
            case Activity::CommandFile:
                win32test::PressKey(FirstTarget(), VK_F1 + kCommandFileKey - 1);
                ++m_figures.commandFiles;
                ++m_figures.longCalls;
                return;
            case Activity::Meander: return ClickStart(MeanderPage, IDC_ME_START);
            case Activity::PositionList: return ClickStart(PositionListPage, IDC_PL_START);
        }
    }

    // The Move's target, and its clicks unless the hand makes them through the display.
    void AskForMove(const Step& s, bool posted) {
        win32test::TypeText(FirstTarget(), std::to_string(s.target));
        ++m_figures.askedMoves;
        if (posted)
            for (int i = 0; i < s.clicks; ++i) PostClick(Absolute());
    }

    // Whether a window over the main one covers STOP's middle, where the hand clicks:
    // a person's pointer would land on that window, not on STOP.
    bool StopCovered() const {
        RECT stop{};
        GetWindowRect(Control(IDC_STOP), &stop);
        struct Look {
            HWND main;
            POINT middle;
            bool covered;
        } look{MainWindow(), {(stop.left + stop.right) / 2, (stop.top + stop.bottom) / 2}, false};
        EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                Look& l = *reinterpret_cast<Look*>(param);
                RECT rect{};
                l.covered = window != l.main && IsWindowVisible(window) && GetWindowRect(window, &rect) &&
                            PtInRect(&rect, l.middle);
                return l.covered ? FALSE : TRUE;
            },
            reinterpret_cast<LPARAM>(&look));
        return look.covered;
    }

    bool BoxShown(unsigned long mainWindow) {
        const std::vector<unsigned long> shown = m_hand->ShownTopLevels();
        return std::any_of(shown.begin(), shown.end(), [mainWindow](unsigned long w) { return w != mainWindow; });
    }

    // A person's hand on a thread of its own: a Move's clicks through the display, the
    // wait for the step's moment, the press, and the wait for the stop to reach the
    // library; then it lets the held call go, frees a hung line, lets the clock run and
    // wakes the window thread's pump.
    std::thread Hand(const Step& s, Pressed& p) {
        m_presenter->Update();
        const unsigned long shown = m_presenter->DisplayWindowOf(MainWindow());
        const POINT absolute = present_test::CentreOnDisplay(MainWindow(), Absolute());
        const POINT stop = present_test::CentreOnDisplay(MainWindow(), Control(IDC_STOP));
        const bool clicks = s.display && s.activity == Activity::Move && Usable(Absolute());
        return std::thread([this, s, &p, shown, absolute, stop, clicks] {
            for (int i = 0; clicks && i < s.clicks; ++i) m_hand->Click(shown, absolute);
            while (!g_trigger.WaitFor() && !BoxShown(shown) && !(g_trigger.HasStarted() && ActivityOver(p))) {
            }
            Clock.SetAutoAdvance(false);
            if (s.hung) controller->SetHung(true);
            p.stopsBefore = Link.load()->StopCount();
            p.callsBefore = CallsEntered();
            m_motionsAtPress = controller->MotionLog().size();
            const long press = ++g_pressId;
            const std::uint64_t events = m_presenter->EventsHandled();
            p.covered = s.display && !s.escape && StopCovered();
            g_press.Stamp();
            if (!s.display)
                win32::ReportHotKey(VK_ESCAPE, 0);
            else if (s.escape || p.covered)
                m_hand->Key(shown, "Escape");
            else
                m_hand->Click(shown, stop);
            // Real time only bounds a program that never gets to a display press.
            const auto limit =
                s.display ? std::chrono::steady_clock::now() + std::chrono::microseconds(kHeldAfterBounds * g_boundUs)
                          : std::chrono::steady_clock::time_point::max();
            const auto waitUntil = [&limit](const auto& cond) {
                while (!cond() && std::chrono::steady_clock::now() < limit)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
            // The presenter counts every X event it handled, the press's among them:
            // for a display press the marker may still come first, so only a greyed
            // one is judged by it, and only a posted press can be late.
            if (s.display) waitUntil([&] { return m_presenter->EventsHandled() >= events + 2; });
            PostMessage(m_marker, kBehindThePress, static_cast<WPARAM>(press), 0);
            const auto marked = [press] { return g_markerTaken.load() == press; };
            const bool judged = !s.display || p.greyed;
            waitUntil([&] { return (judged && marked()) || (!p.greyed && g_stopped.Stamped()); });
            p.late = !s.display && marked() && !g_stoppedAtMarker && !p.greyed;
            p.greyedTaken = marked() ? g_stoppedAtMarker.load() : g_stopped.Stamped();
            p.held = !g_stopped.Stamped() && !(judged && marked()) && !p.greyed;
            g_trigger.Disarm();
            controller->SetHung(false);
            m_boxes->SetAnswering(true);
            Clock.SetAutoAdvance(true);
            p.done = true;
            PostThreadMessage(g_windowThread.load(), WM_NULL, 0, 0);  // ends a pump that waits for nothing else
        });
    }

    void RunStep(const Step& s) {
        Settle();
        ShowPage(s);
        SetLine(s);
        if (!s.press) {
            if (s.activity == Activity::Move && Usable(Absolute())) AskForMove(s, true);
            StartActivity(s);
            win32test::Advance(s.passMs);
            return;
        }
        m_boxes->SetAnswering(false);
        operation_test::ClearSpiedCalls();
        g_press.Clear();
        g_stopped.Clear();
        ClearMotionLog();
        Pressed p;
        p.greyed = !IsWindowEnabled(Control(IDC_STOP));
        p.pendingBefore = WorkerThread.load()->PendingCommands();
        if (s.activity == Activity::Move && Usable(Absolute())) AskForMove(s, !s.display);
        g_trigger.Arm(s.afterCalls);
        std::thread hand = Hand(s, p);
        StartActivity(s);
        g_trigger.Started();
        win32test::PumpUntil([&p] { return p.done.load(); });
        hand.join();
        // A held STOP may still come, later, with the clock running (a minute of it).
        for (int i = 0; i < 600 && !p.greyed && !g_stopped.Stamped(); ++i) win32test::Advance(100);
        Count(s, p);
        win32test::Advance(s.passMs);
    }

    void Count(const Step& s, const Pressed& p) {
        Figures& f = m_figures;
        ++f.stops;
        f.displayStops += s.display;
        f.coveredStops += p.covered;
        f.hungStops += s.hung;
        if (p.greyed) {
            ++f.greyedPresses;
            f.greyedTaken += p.greyedTaken;
        }
        f.lateStops += p.late;
        if (p.late)
            std::fprintf(stderr, "%s: the window thread took what came after the press first\n", Where(s).c_str());
        if (!g_stopped.Stamped()) {
            if (p.greyed) return;
            ++f.stopsNotTaken;
            std::fprintf(stderr, "%s: STOP never reached the controller\n", Where(s).c_str());
            return MovesAfterStop(s, p);
        }
        f.heldBack += p.held;
        const std::int64_t virtualUs = g_stopped.virtualUs - g_press.virtualUs;
        const std::int64_t realUs = g_stopped.realUs - g_press.realUs;
        const long messages = g_stopped.messages - g_press.messages;
        const long inputs = g_stopped.inputs - g_press.inputs;
        f.overBound += realUs > g_boundUs;
        if (p.held || realUs > g_boundUs || virtualUs > g_boundUs)
            std::fprintf(
                stderr, "%s: STOP reached the controller %.3f ms virtual, %.3f ms real, %ld messages after the press\n",
                Where(s).c_str(), static_cast<double>(virtualUs) / 1000.0, static_cast<double>(realUs) / 1000.0,
                messages);
        f.longestVirtualUs = std::max(f.longestVirtualUs, virtualUs);
        f.longestRealUs = std::max(f.longestRealUs, realUs);
        f.mostMessages = std::max(f.mostMessages, messages);
        f.mostInputs = std::max(f.mostInputs, inputs);
        MovesAfterStop(s, p);
    }

    std::string Where(const Step& s) const {
        return "step " + std::to_string(m_step) + " (" + Describe(s) + ") at " +
               std::to_string(static_cast<double>(g_press.virtualUs) / 1e6) + " s";
    }

    // Nothing asked for before the stop may move the stage after it: watched for 10 s
    // with the line as it is (several of the worker's time-outs), then 5 s with the
    // line sound. A motion whose call had entered the library before the program
    // counted the STOP (a hung one goes out when freed) is named but not counted.
    // After a lost STOP every motion whose call entered after the press counts.
    void MovesAfterStop(const Step& s, const Pressed& p) {
        for (int i = 0; i < 20; ++i) win32test::Advance(500);
        HealLine();
        for (int i = 0; i < 10; ++i) win32test::Advance(500);
        const bool lost = !g_stopped.Stamped();
        const std::vector<fenlo::sim::MotionRecord> log = controller->MotionLog();
        std::size_t from = lost ? m_motionsAtPress.load() : g_motionsAtStop.load();
        const auto isStop = [](const auto& r) { return r.kind == fenlo::sim::MotionKind::Stop; };
        const auto stop =
            std::find_if(log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end(), isStop);
        if (!lost && stop != log.end()) from = static_cast<std::size_t>(stop - log.begin()) + 1;
        // A move after the last stop went on: nothing stopped it again.
        const auto lastStop = std::find_if(log.rbegin(), log.rend(), isStop);
        const std::size_t stoppedUpTo = static_cast<std::size_t>(log.rend() - lastStop);
        bool named = false;  // the stops are named from the first move on, to show what ended it
        for (std::size_t i = from; i < log.size(); ++i) {
            const bool stopRecord = isStop(log[i]);
            if (stopRecord && !named) continue;
            const std::optional<Entry> entered = EnteredAt(i);
            const bool onItsWay = entered && (lost ? entered->call <= p.callsBefore : entered->stops <= p.stopsBefore);
            if (!stopRecord) {
                ++(onItsWay ? m_figures.movesOnTheirWay : m_figures.movesAfterStop);
                m_figures.movesLeftRunning += i >= stoppedUpTo;
            }
            if (!std::exchange(named, true)) std::fprintf(stderr, "%s: STOP, then:\n", Where(s).c_str());
            std::fprintf(stderr, "  %s of axes %u, %.3f s after the %s%s\n", MotionName(log[i].kind), log[i].mask,
                         static_cast<double>(log[i].time_us - (lost ? g_press : g_stopped).virtualUs) / 1e6,
                         lost ? "press" : "stop", !stopRecord && onItsWay ? ", its call in the library before it" : "");
        }
    }

    static std::unique_ptr<present_test::XvfbServer> s_server;
    std::unique_ptr<present::Presenter> m_presenter;
    std::unique_ptr<present_test::XDisplayUser> m_hand;  // used by one hand thread at a time
    std::unique_ptr<BoxAnswerer> m_boxes;
    HWND m_marker = nullptr;                       // the window thread's, for kBehindThePress
    std::atomic<std::size_t> m_motionsAtPress{0};  // the controller's motion log at the press
    std::size_t m_step = 0;
    Figures m_figures;
};

std::unique_ptr<present_test::XvfbServer> StopSoak::s_server;

TEST_F(StopSoak, Run) {
    m_presenter->Update();
    m_boxes = std::make_unique<BoxAnswerer>(s_server->Name(), m_presenter->DisplayWindowOf(MainWindow()));
    ConnectAndShowManualMove();
    SetUpRuns();
    g_controller = controller.get();
    g_windowThread = GetCurrentThreadId();
    m_marker = MakeMarkerWindow();
    CControllerLink* link = Link.load();
    const std::size_t slot = ControllerApiSlot("VXX_StopAxes");
    g_stopAxes = reinterpret_cast<int (*)(VXID)>(link->ControllerApiTable[slot]);
    link->ControllerApiTable[slot] = reinterpret_cast<FARPROC>(&StampedStopAxes);
    WatchMotionCalls(*link, *controller, &CallReturned);
    win32::MessageFilter program = win32::SetMessageFilter({});
    win32::SetMessageFilter([&program](MSG& msg) {
        ++g_messages;
        const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        g_inputs += key || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP;
        return program && program(msg);
    });

    // Time passes while the worker waits (a long call ends in its time); the window
    // thread's time is the soak's steps'.
    Clock.KeepCallerWaiting(true);
    const std::vector<Step> script = MakeScript(g_seed, g_hours);
    Watchdog watchdog;
    const std::int64_t start = Clock.Now();
    for (m_step = 0; m_step < script.size(); ++m_step) {
        watchdog.Beat("step " + std::to_string(m_step) + " (" + Describe(script[m_step]) + ")");
        RunStep(script[m_step]);
    }
    watchdog.Beat("end");
    Settle();
    Clock.SetAutoAdvance(false);
    m_figures.seed = g_seed;
    m_figures.hours = g_hours;
    m_figures.steps = static_cast<long>(script.size());
    m_figures.boundUs = g_boundUs;
    m_figures.simulatedUs = Clock.Now() - start;
    m_figures.boxesAnswered = m_boxes->Answered();
    m_figures.commandsNeverRun = WorkerThread.load()->PendingCommands();
    m_figures.Report();
    Clock.KeepCallerWaiting(false);
    win32::SetMessageFilter(std::move(program));
    m_boxes.reset();
    DestroyWindow(m_marker);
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
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--script") continue;
        const std::vector<stop_soak::Step> script = stop_soak::MakeScript(stop_soak::g_seed, stop_soak::g_hours);
        for (std::size_t step = 0; step < script.size(); ++step)
            std::printf("step %zu: %s\n", step, stop_soak::Describe(script[step]).c_str());
        return 0;
    }
    return RUN_ALL_TESTS();
}
