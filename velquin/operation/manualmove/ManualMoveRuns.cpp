// The worker's runs that the Manual Move page starts: calibration and range
// measurement through the user's CAL/RM sequence, and the move to the centre.
//
// A run blocks the worker while the controller drives its axes; STOP or unchecking
// the page's box sets the abort request and the library's abort flag, so the
// waiting call returns and the remaining steps are skipped. Every run that was not
// ended by an exit request or a lost connection posts its end to the page, which
// goes back to idle with EndCalRm(1) on its own thread.
#include "velquin/operation/manualmove/ManualMoveRuns.h"

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/LastControllerError.h"
#include "velquin/operation/manualmove/CalRmRuns.h"
#include "velquin/operation/manualmove/ManualMovePage.h"
#include "velquin/page/MoveErrorBox.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/UnitConversion.h"
#include "velquin/settings/TransferExchange.h"

#include <string>

namespace {

// Firmware from which the controller reports switched-off amplifiers itself.
constexpr double kAmplifierErrorFirmware = 1.56995;
constexpr int kResultReplyLength = 31;
constexpr int kResultTimeoutMs = 250;
constexpr int kCalLearnTimeoutMs = 40000;
constexpr int kLimitTextLength = 19;

enum class StepCheck { Go, Skip, Report };

// Gives the axes of the run's steps their special velocity and acceleration, only
// when X's ExtMode is 0 and the user chose them.
void SetRunSpeeds(CControllerLink& link, CalRmRun run, int axisLimit) {
    if (AxisSettingsTable[0].ExtMode != 0 || !ManualMoveSettings.UseCalVelAccel) return;
    const int all = SequenceMask(run == CalRmRun::Calibrate ? ManualMoveSettings.CalibStep : ManualMoveSettings.RmStep);
    for (int axis = 0; axis < axisLimit && axis < kAxisCount; ++axis) {
        if (!(all & (1 << axis))) continue;
        const AxisSettings& s = AxisSettingsTable[axis];
        // A value the controller refuses leaves the axis at its normal speed, which
        // is safe; the check before each step reads the controller's error.
        static_cast<void>(link.SetAccelSingleAxis(axis + 1, ManualMoveSettings.ACal[axis]));
        static_cast<void>(link.SetVelSingleAxis(
            axis + 1, VelocityToController(ManualMoveSettings.VCal[axis], s.Dimension, s.Gear, s.Pitch)));
    }
}

// What must hold before a step: the digital joystick stopped (else the step is
// skipped) and no error, with the amplifier check of older firmware.
StepCheck CheckBeforeStep(CControllerLink& link, int* error) {
    if (link.SetDigJoySpeed(0.0, 0.0, 0.0, 0.0) != 0) return StepCheck::Skip;
    *error = LastControllerError(link);
    if (*error == 2) *error = 0;  // a rejected setting of earlier on does not stop a run
    if (*error == 0 && ControllerState.FirmwareVersion < kAmplifierErrorFirmware) {
        int amplifiers = 0;
        if (const int result = link.GetPowerAmplifier(&amplifiers))
            *error = result;
        else if (amplifiers == 0)
            *error = kAmplifierOffError;
    }
    return *error == 0 ? StepCheck::Go : StepCheck::Report;
}

HWND ManualMoveWindow() {
    const HWND page = ManualMovePage.m_hWnd;
    return page && ::IsWindow(page) ? page : nullptr;
}

// After a calibration of modes 1 and 2: the controller's error, or the CAL position
// (into the page) and the learnt position. A reply that did not come is a failure,
// not the last reply read.
void ReportCalibration(CControllerLink& link, int axis) {
    int error = LastControllerError(link);
    if (error == 0) {
        std::string calPos;
        std::string learnPos;
        const char letter = CommandLetter(axis);
        const bool answered =
            Query(Format("?calpos %c\r", letter), kResultReplyLength, kResultTimeoutMs, calPos) == 0 &&
            Query(Format("?callrnpos %c\r", letter), kResultReplyLength, kResultTimeoutMs, learnPos) == 0;
        const CalibrationResult result = ParseCalibrationResult(calPos, learnPos);
        if (answered && result.valid) {
            ManualMovePage.m_CalPos[axis] = result.calPos;
            if (const HWND page = ManualMoveWindow()) ::PostMessage(page, UM_CALIBRATE_DONE, 0, result.learnPos);
            return;
        }
        error = kNoReplyError;
    }
    if (const HWND page = ManualMoveWindow()) ::PostMessage(page, UM_CALIBRATE_DONE, static_cast<WPARAM>(error), 0);
}

bool RunMayGoOn(const CFenloThread& worker) { return !worker.ExitRequest && ControllerState.Connected && Link.load(); }

// Whether STOP (or the user's abort) cut the run short.
bool Stopped(const CFenloThread& worker) { return worker.AbortRequest || worker.StoppedSinceAsked(); }

// What earlier calls left for whoever asks next: the library's failure (a Terminal
// read that timed out, say), the controller's error, replies on the line. A run
// drops them when it starts, so that its check before a step blames it for nothing
// earlier, and when a stop ended it, so that the next action is not blamed for it.
// States that last (amplifiers off, the stop input) are reported again.
void ForgetWhatEarlierCallsLeft(CControllerLink& link) {
    link.DiscardReplies();
    int ignored = 0;
    static_cast<void>(link.GetError(&ignored));
}

// The page back to idle, unless the program is closing or the page has no window.
void EndRun(const CFenloThread& worker) {
    if (worker.ExitRequest) return;
    const bool stopped = Stopped(worker);
    if (CControllerLink* link = Link.load(); stopped && link) ForgetWhatEarlierCallsLeft(*link);
    const WPARAM end = stopped ? kRunStopped : kRunEnded;
    if (const HWND page = ManualMoveWindow()) ::PostMessage(page, kManualMoveRunEnded, end, 0);
}

// The error box of a failed step, then the page back to idle.
void ReportRunError(CFenloThread& worker, int error) {
    ShowMoveError(worker.MainWindow(), error);
    EndRun(worker);
}

// Runs the steps of one sequence whose masks meet mask; false when the run ended
// early: at once (exit, lost connection) or with an error box and EndRun.
bool RunSteps(CFenloThread& worker, CalRmRun run, int mask, int mode) {
    const int* steps = run == CalRmRun::Calibrate ? ManualMoveSettings.CalibStep : ManualMoveSettings.RmStep;
    for (int s = 0; s < kAxisCount; ++s) {
        const int stepMask = steps[s];
        if (!(stepMask & mask)) continue;
        if (!RunMayGoOn(worker)) return false;
        CControllerLink* link = Link.load();
        if (Stopped(worker)) continue;
        int error = 0;
        const StepCheck check = CheckBeforeStep(*link, &error);
        if (check == StepCheck::Skip) continue;
        if (check == StepCheck::Report) {
            ReportRunError(worker, error);
            return false;
        }
        // A step that fails is reported as the check would report it, unless STOP
        // ended it.
        const auto failed = [&worker](int result) { return result != 0 && !Stopped(worker); };
        if (run == CalRmRun::RangeMeasure) {
            if (const int result = link->RMeasureEx(stepMask & mask); failed(result)) {
                ReportRunError(worker, result);
                return false;
            }
            continue;
        }
        const int axis = FirstAxisOf(mask);
        if (mode == 2) {
            if (axis < 0) continue;
            std::string ignored;
            // Its outcome is the controller's error, which the report reads next.
            static_cast<void>(
                Query(Format("!callrn %c\r", CommandLetter(axis)), kResultReplyLength, kCalLearnTimeoutMs, ignored));
        } else {
            if (const int result = link->CalibrateEx(stepMask & mask); failed(result)) {
                ReportRunError(worker, result);
                return false;
            }
            if (mode == 0 || axis < 0) continue;
        }
        ReportCalibration(*link, axis);
    }
    return true;
}

}  // namespace

void Calibrate(CFenloThread& worker, WPARAM axisMask, LPARAM mode) {
    CControllerLink* link = Link.load();
    if (!RunMayGoOn(worker)) return;
    ForgetWhatEarlierCallsLeft(*link);
    SetRunSpeeds(*link, CalRmRun::Calibrate, ControllerState.AxisCount);
    if (RunSteps(worker, CalRmRun::Calibrate, static_cast<int>(axisMask), static_cast<int>(mode))) EndRun(worker);
}

void RangeMeasure(CFenloThread& worker, WPARAM axisMask, LPARAM mode) {
    CControllerLink* link = Link.load();
    if (!RunMayGoOn(worker)) return;
    ForgetWhatEarlierCallsLeft(*link);
    SetRunSpeeds(*link, CalRmRun::RangeMeasure, kAxisCount);
    if (!RunSteps(worker, CalRmRun::RangeMeasure, static_cast<int>(axisMask), static_cast<int>(mode))) return;
    const int axis = FirstAxisOf(static_cast<int>(axisMask));
    if (mode == 1 && axis >= 0 && RunMayGoOn(worker)) {
        std::string reply;
        double range = 0.0;
        if (Query(Format("?lim %c\r", CommandLetter(axis)), kResultReplyLength, kResultTimeoutMs, reply) == 0 &&
            ParseRange(reply, &range)) {
            ManualMovePage.m_RangeValue = range;
            if (const HWND page = ManualMoveWindow()) ::PostMessage(page, UM_RANGE_MEASURE_DONE, 0, 0);
        }
    }
    EndRun(worker);
}

void MoveToCenter(CFenloThread& worker, WPARAM axes, LPARAM) {
    // The move is a sequence the UI thread must not interleave with its own exchanges.
    const BusyScope busy;
    CControllerLink* link = Link.load();
    if (!link) return;
    // The command carries the click's stop mark: a STOP while the limits are read drops the move.
    char limits[kLimitTextLength + 1] = {};
    if (link->GetStatusLimit(limits, kLimitTextLength) != 0) return;
    const std::string command = worker.AbortRequest ? std::string() : CenterMoveCommand(limits, static_cast<int>(axes));
    if (command.empty()) return;
    // The move is the user's: a failure shows like any other failed move.
    if (const int result = link->Exchange(command, kNoReply, std::chrono::milliseconds(0)).result)
        ShowMoveError(ManualMoveWindow(), result);
}
