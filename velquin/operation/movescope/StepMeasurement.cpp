// CFenloThread's step measurement for the Scope page: one signal of one axis,
// sampled at a fixed period during a relative move (distance mode) or for a time.
//
// The period is kept with the performance counter. On the real clock the wait
// between samples spins, so that 1 ms periods hold; on a test's virtual clock it
// lets the time pass instead. The replies run one query behind: each read takes the
// answer to the query sent before it.
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/movescope/MoveScopePage.h"
#include "velquin/operation/movescope/StepSampling.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "win32/Clock.h"
#include "win32/Timers.h"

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

void PostToScope(UINT message, WPARAM wParam, int clockMs) {
    if (const HWND page = ScopeWindow()) ::PostMessage(page, message, wParam, static_cast<LPARAM>(clockMs));
}

}  // namespace

bool CFenloThread::StepMayGoOn() const { return !ExitRequest && !AbortRequest && ScopeWindow() && Link.load(); }

void CFenloThread::MeasureStepResponse(int distanceMode, int periodMs) {
    SamplePeriod = static_cast<std::int64_t>(periodMs) * TicksPerMs;
    const ScopeSettingsRecord& scope = ScopeSettings;
    const std::string query = StepQuery(scope.Function, scope.Source, ControllerState.FirmwareVersion);
    if (query.empty()) return PostToScope(UM_SCOPE_DONE, 0, StepClockNow());
    if (!StepMayGoOn()) return;
    CControllerLink* link = Link.load();
    link->DiscardReplies();

    const bool distance = distanceMode != 0;
    const std::string first = distance ? StepStartCommand(scope.Source, scope.Value, query) : query;
    NextSampleDue += SamplePeriod;
    if (!link->Exchange(first, kNoReply, kStartTimeout).Ok()) return PostToScope(UM_SCOPE_DONE, 0, StepClockNow());
    const int endClock = StepClockNow() + StepTimeLimitMs(distance, scope.Value);

    for (;;) {
        if (!StepMayGoOn()) return;
        if (TicksPerMs > 0) {
            LARGE_INTEGER counter{};
            QueryPerformanceCounter(&counter);
            CounterNow = counter.QuadPart;
            if (CounterNow < NextSampleDue) {
                if (win32::IsVirtualTime())
                    win32::SleepMicros((NextSampleDue - CounterNow) * 1'000'000 / CounterFrequency);
                continue;
            }
        }
        std::string reply;
        if (Query(query, kSampleReplyLength, kSampleTimeoutMs, reply) != 0) {
            Sleep(kEndPauseMs);
            link->DiscardReplies();
            return PostToScope(UM_SCOPE_DONE, 0, StepClockNow());
        }
        if (!ReadStepSample(reply.c_str(), endClock, distanceMode)) {
            Sleep(kEndPauseMs);
            link->DiscardReplies();
            return;
        }
        NextSampleDue = CounterNow + SamplePeriod;
    }
}

int CFenloThread::ReadStepSample(const char* reply, int endClock, int distanceMode) {
    const ScopeSettingsRecord& scope = ScopeSettings;
    const int now = StepClockNow();
    if (!distanceMode && now >= endClock) {
        PostToScope(UM_SCOPE_DONE, 1, endClock);
        return 0;
    }
    double value = 0.0;
    switch (ReadStepReply(reply, distanceMode != 0, scope.Function, ControllerState.FirmwareVersion, &value)) {
        case StepReply::EndOfMove:
            // The reports end with the move back, or alone, so that no later "@" reaches
            // another reader.
            // The measurement is over either way; a lost one shows in the next status poll.
            static_cast<void>(SendCommand(
                scope.Return ? StepReturnCommand(scope.Source, scope.Value) : kStatusReportsOff, kReturnTimeoutMs));
            PostToScope(UM_SCOPE_DONE, 1, now);
            return 0;
        case StepReply::Invalid: PostToScope(UM_SCOPE_DONE, 0, now); return 0;
        case StepReply::Sample: break;
    }
    if (!MoveScopePage.Samples.Add(value)) {  // the 8192nd sample ends the measurement
        PostToScope(UM_SCOPE_DONE, 1, now);
        return 0;
    }
    if (now >= CommandStartClock) {
        CommandStartClock = now + kNoticeIntervalMs;
        PostToScope(UM_SCOPE_SAMPLE, static_cast<WPARAM>(MoveScopePage.Samples.SampleCount()), now);
    }
    return 1;
}
