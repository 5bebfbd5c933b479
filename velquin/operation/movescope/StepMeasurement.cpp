// The worker's step measurement for the Scope page: one signal of one axis,
// sampled at a fixed period during a relative move (distance mode) or for a time.
//
// The period is kept with the performance counter. On the real clock the wait
// between samples spins, so that 1 ms periods hold; on a test's virtual clock it
// lets the time pass instead. The replies run one query behind: each read takes the
// answer to the query sent before it.
#include "velquin/operation/movescope/StepMeasurement.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/movescope/MoveScopePage.h"
#include "velquin/operation/movescope/StepSampling.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "win32/Clock.h"
#include "win32/Timers.h"

#include <cstdint>
#include <string>

namespace {

constexpr std::chrono::milliseconds kStartTimeout{100};
constexpr int kReturnTimeoutMs = 150;
constexpr int kSampleReplyLength = 127;
constexpr int kSampleTimeoutMs = 200;
constexpr DWORD kEndPauseMs = 100;
constexpr int kNoticeIntervalMs = 40;  // the page redraws at most this often

int StepClockNow() { return static_cast<int>(win32::ClockMillis()); }

HWND ScopeWindow() {
    const HWND page = MoveScopePage.m_hWnd;
    return page && ::IsWindow(page) ? page : nullptr;
}

// Every message carries the run's mark: the page takes those of its current run only.
void PostToScope(UINT message, std::uint32_t run, std::uint32_t value, int clockMs) {
    if (const HWND page = ScopeWindow())
        ::PostMessage(page, message, StepWord(run, value), static_cast<LPARAM>(clockMs));
}

// The sampling's pace on the performance counter, and when the page is told next.
struct StepClock {
    std::int64_t ticksPerMs = -1;  // -1 without a counter
    std::int64_t frequency = 1;    // ticks per second
    std::int64_t period = -1;      // ticks per sample
    std::int64_t nextDue = 0;      // counter value of the next sample
    std::int64_t now = 0;          // counter value last read
    int nextNotice = 0;            // clock ms of the page's next UM_SCOPE_SAMPLE

    explicit StepClock(LPARAM periodMs) : nextNotice(StepClockNow()) {
        LARGE_INTEGER counter{};
        if (QueryPerformanceFrequency(&counter)) {
            frequency = counter.QuadPart;
            ticksPerMs = counter.QuadPart / 1000;
        }
        if (ticksPerMs > 0) {
            QueryPerformanceCounter(&counter);
            nextDue = counter.QuadPart;
        }
        period = static_cast<std::int64_t>(periodMs) * ticksPerMs;
    }
};

// No exit, no abort and no STOP since Go asked for the measurement (the command's
// own mark: a STOP before the worker took it up counts too), the run still the
// page's current one (the user's untick cancels it, queued or under way), the page
// and a link.
bool StepMayGoOn(const CFenloThread& worker, std::uint32_t run) {
    return !worker.ExitRequest && !worker.AbortRequest && !worker.StoppedSinceAsked() &&
           MoveScopePage.Samples.Current(run) && ScopeWindow() && Link.load();
}

// A measurement cut short ends on the page as any other, or Go would stay ticked and
// the user's next click on it only untick it; not while the program ends.
void EndCutShort(const CFenloThread& worker, std::uint32_t run) {
    if (!worker.ExitRequest) PostToScope(UM_SCOPE_DONE, run, 0, StepClockNow());
}

// One reply into the page's samples: 1 go on, 0 the measurement ended (its
// UM_SCOPE_DONE posted).
int ReadStepSample(StepClock& clock, std::uint32_t run, const char* reply, int endClock, bool distance) {
    const ScopeSettingsRecord& scope = ScopeSettings;
    const int now = StepClockNow();
    if (!distance && now >= endClock) {
        PostToScope(UM_SCOPE_DONE, run, 1, endClock);
        return 0;
    }
    double value = 0.0;
    switch (ReadStepReply(reply, distance, scope.Function, ControllerState.FirmwareVersion, &value)) {
        case StepReply::EndOfMove:
            // The reports end with the move back, or alone, so that no later "@" reaches
            // another reader.
            // The measurement is over either way; a lost one shows in the next status poll.
            static_cast<void>(SendCommand(
                scope.Return ? StepReturnCommand(scope.Source, scope.Value) : kStatusReportsOff, kReturnTimeoutMs));
            PostToScope(UM_SCOPE_DONE, run, 1, now);
            return 0;
        case StepReply::Invalid: PostToScope(UM_SCOPE_DONE, run, 0, now); return 0;
        case StepReply::Sample: break;
    }
    // The 8192nd sample ends the measurement, and so does a sample of a run no longer current.
    if (!MoveScopePage.Samples.Add(run, value)) {
        PostToScope(UM_SCOPE_DONE, run, 1, now);
        return 0;
    }
    if (now >= clock.nextNotice) {
        clock.nextNotice = now + kNoticeIntervalMs;
        PostToScope(UM_SCOPE_SAMPLE, run, static_cast<std::uint32_t>(MoveScopePage.Samples.SampleCount()), now);
    }
    return 1;
}

}  // namespace

void MeasureStepResponse(CFenloThread& worker, WPARAM modeAndRun, LPARAM periodMs) {
    const std::uint32_t run = StepRun(modeAndRun);
    const bool distance = StepLow(modeAndRun) != 0;
    StepClock clock(periodMs);
    const ScopeSettingsRecord& scope = ScopeSettings;
    const std::string query = StepQuery(scope.Function, scope.Source, ControllerState.FirmwareVersion);
    if (query.empty()) return PostToScope(UM_SCOPE_DONE, run, 0, StepClockNow());
    if (!StepMayGoOn(worker, run)) return EndCutShort(worker, run);
    CControllerLink* link = Link.load();
    link->DiscardReplies();
    // Asked again right before the move: a run cancelled meanwhile moves nothing.
    if (!StepMayGoOn(worker, run)) return EndCutShort(worker, run);

    const std::string first = distance ? StepStartCommand(scope.Source, scope.Value, query) : query;
    clock.nextDue += clock.period;
    if (!link->Exchange(first, kNoReply, kStartTimeout).Ok()) return PostToScope(UM_SCOPE_DONE, run, 0, StepClockNow());
    const int endClock = StepClockNow() + StepTimeLimitMs(distance, scope.Value);

    for (;;) {
        if (!StepMayGoOn(worker, run)) return EndCutShort(worker, run);
        if (clock.ticksPerMs > 0) {
            LARGE_INTEGER counter{};
            QueryPerformanceCounter(&counter);
            clock.now = counter.QuadPart;
            if (clock.now < clock.nextDue) {
                if (win32::IsVirtualTime())
                    win32::SleepMicros((clock.nextDue - clock.now) * 1'000'000 / clock.frequency);
                continue;
            }
        }
        std::string reply;
        if (Query(query, kSampleReplyLength, kSampleTimeoutMs, reply) != 0) {
            Sleep(kEndPauseMs);
            link->DiscardReplies();
            return PostToScope(UM_SCOPE_DONE, run, 0, StepClockNow());
        }
        if (!ReadStepSample(clock, run, reply.c_str(), endClock, distance)) {
            Sleep(kEndPauseMs);
            link->DiscardReplies();
            return;
        }
        clock.nextDue = clock.now + clock.period;
    }
}
