// CManualMovePage: the CAL, RM and Measure Pitch boxes. The page checks, asks and
// posts the run; the worker runs it (ManualMoveRuns.cpp) and posts its end, which
// the page takes with EndCalRm(1), so that EndCalRm and the pitch evaluation it
// leads to run on the page's own thread.
#include "velquin/page/PageHost.h"
#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/manualmove/CalLearnDlg.h"
#include "velquin/operation/manualmove/CalRmRuns.h"
#include "velquin/operation/manualmove/ManualMovePage.h"
#include "velquin/page/MoveErrorBox.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/manualmove/ManualMoveTexts.h"
#include "velquin/operation/manualmove/PitchMeasurement.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/UnitConversion.h"
#include "velquin/operation/manualmove/ManualMoveRuns.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kAutoPitchTypes = 0x11000;      // controller types that measure pitches
constexpr double kAutoPitchFirmware = 1.309;  // ... or firmware above this
constexpr double kPitchLockFirmware = 1.329;  // lock 0 exists above this
constexpr DWORD kStopSettleMs = 10;
constexpr DWORD kPitchStartPauseMs = 100;
constexpr DWORD kSaveSettleMs = 500;
constexpr int kPitchReplyLength = 191;
constexpr int kMeasuredPitchReplyLength = 255;
constexpr int kReplyTimeoutMs = 250;
constexpr int kAutoPitchTimeoutMs = 350;
constexpr int kLockTimeoutMs = 100;

int AxisCount() {
    const int count = ControllerState.AxisCount;
    return count < kAxisCount ? count : kAxisCount;
}

// The axis's normal velocity and acceleration, as the settings give them; the
// library's result.
int SendNormalVelocity(CControllerLink& link, int axis) {
    const AxisSettings& s = AxisSettingsTable[axis];
    return link.SetVelSingleAxis(axis + 1, VelocityToController(s.Vel, s.Dimension, s.Gear, s.Pitch));
}
int SendNormalAccel(CControllerLink& link, int axis) {
    const AxisSettings& s = AxisSettingsTable[axis];
    return link.SetAccelSingleAxis(axis + 1, AccelToController(s.Accel, s.Dimension, s.Gear, s.Pitch));
}

void EnableControl(CWnd& page, int id, BOOL enable) {
    if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(enable);
}

}  // namespace

// --- CAL and RM ---------------------------------------------------------------------------

void CManualMovePage::StartCalibrate() { StartCalRm(true); }

void CManualMovePage::StartRangeMeasure() { StartCalRm(false); }

void CManualMovePage::StartCalRm(bool calibrate) {
    const CalRmRun run = calibrate ? CalRmRun::Calibrate : CalRmRun::RangeMeasure;
    const int ownBox = calibrate ? IDC_MM_CAL : IDC_MM_RM;
    const int otherBox = calibrate ? IDC_MM_RM : IDC_MM_CAL;
    const UINT command = calibrate ? TM_CALIBRATE : TM_RANGE_MEASURE;
    if (!ControllerState.Connected) {
        CheckDlgButton(ownBox, BST_UNCHECKED);
        return;
    }
    CFenloThread* worker = WorkerThread.load();
    if (IsDlgButtonChecked(ownBox) != BST_CHECKED) {  // the user stops the run
        if (m_pHost) m_pHost->StopAll();
        SetBusy();  // until EndCalRm
        if (worker && worker->CurrentCommand == static_cast<int>(command)) worker->RequestAbort();
        PauseAnsweringUser(kStopSettleMs);
        EndCalRm(1);
        return;
    }
    if (m_pHost) m_pHost->ShowPositionPanel(0);
    EnableControl(*this, otherBox, FALSE);
    SetBusy();
    if (CheckCalRmVelocity() == 0) {
        EndCalRm(0);
        return;
    }
    const int checked = GetCheckedAxes();
    const int mask = checked & SequenceMask(calibrate ? ManualMoveSettings.CalibStep : ManualMoveSettings.RmStep);
    // Calibration posts the axes its sequence holds, range measurement the checked ones.
    int axes = calibrate ? mask : checked;
    if (mask == 0) {
        MessageBox(NoAxisSelectedText(run, checked).c_str(), "Info", MB_ICONINFORMATION);
    } else if (AsksForZOrA(mask, ControllerState.AxisCount)) {
        switch (MessageBox(ZOrAQuestionText(run, checked).c_str(), "Warning", MB_ICONWARNING | MB_YESNOCANCEL)) {
            case IDYES: break;
            case IDNO: axes &= 0x3; break;  // the user declined moving Z and A
            default: EndCalRm(0); return;
        }
    }
    // Busy stays set until the run's EndCalRm; a run that cannot start must not keep it.
    if (!worker || !worker->PostCommand(command, static_cast<WPARAM>(axes), 0)) EndCalRm(0);
}

int CManualMovePage::CheckCalRmVelocity() {
    double* vcal = ManualMoveSettings.VCal;
    const int count = AxisCount();
    if (!CalRmVelocityTooHigh(vcal, count)) return 1;
    const std::string text = CalRmVelocityWarning(ManualMoveTextOf(kMmTextVelocityTooHigh), vcal, count,
                                                  ManualMoveTextOf(kMmTextReduceQuestion));
    switch (MessageBox(text.c_str(), ManualMoveTextOf(kMmTextVelocityWarningCaption).c_str(),
                       MB_ICONWARNING | MB_YESNOCANCEL)) {
        case IDYES:
            for (int axis = 0; axis < count; ++axis)
                if (vcal[axis] > kCalRmVelocityLimit) vcal[axis] = kCalRmVelocityLimit;
            return 1;
        case IDNO: return 1;
        default: return 0;
    }
}

void CManualMovePage::EndCalRm(int restore) {
    if (!ControllerState.Connected) return;
    for (int id : {IDC_MM_CAL, IDC_MM_RM}) {
        CheckDlgButton(id, BST_UNCHECKED);
        EnableControl(*this, id, TRUE);
    }
    CCalLearnDlg::RunsEnded();
    if (IsDlgButtonChecked(IDC_MM_MEASURE_PITCH) == BST_CHECKED) EndPitchMeasurement(0);
    CControllerLink* link = Link.load();
    if (restore == 1 && link && AxisSettingsTable[0].ExtMode == 0 && ManualMoveSettings.UseCalVelAccel) {
        int failure = 0;
        for (int axis = 0; axis < AxisCount(); ++axis) {
            if (const int result = SendNormalVelocity(*link, axis)) failure = result;
            if (const int result = SendNormalAccel(*link, axis)) failure = result;
        }
        // The axes would go on at the run's speeds: the user must know.
        if (failure) ShowMoveError(m_hWnd, failure);
    }
    if (m_pHost) m_pHost->ShowPositionPanel(1);
    ClearBusy();
}

// --- Measure Pitch --------------------------------------------------------------------------

void CManualMovePage::ResetPitchBox() {
    CheckDlgButton(IDC_MM_MEASURE_PITCH, BST_UNCHECKED);
    EnableControl(*this, IDC_MM_MEASURE_PITCH, TRUE);
}

void CManualMovePage::MeasurePitch() {
    if (!ControllerState.Connected) {
        CheckDlgButton(IDC_MM_MEASURE_PITCH, BST_UNCHECKED);
        EnableControl(*this, IDC_MM_MEASURE_PITCH, TRUE);
        return;
    }
    EnableControl(*this, IDC_MM_MEASURE_PITCH, FALSE);
    CControllerLink* link = Link.load();
    if (IsDlgButtonChecked(IDC_MM_MEASURE_PITCH) != BST_CHECKED) {  // the user aborts
        if (m_pHost) m_pHost->StopAll();
        SetBusy();  // until EndCalRm
        EndCalRm(1);
        EndPitchMeasurement(1);
        return;
    }
    // The click decided the measurement: a STOP from here on ends it.
    if (link) m_PitchStops = link->StopCount();
    // While a run is going, or without the function, the next EndCalRm evaluates.
    const bool calRmRuns =
        IsDlgButtonChecked(IDC_MM_CAL) == BST_CHECKED || IsDlgButtonChecked(IDC_MM_RM) == BST_CHECKED;
    const bool measures =
        (ControllerState.ControllerType & kAutoPitchTypes) != 0 || ControllerState.FirmwareVersion > kAutoPitchFirmware;
    if (calRmRuns || !measures) return;

    const int inSequence = SequenceMask(ManualMoveSettings.CalibStep);
    int notInSequence = 0;
    for (int axis = 0; axis < AxisCount(); ++axis)
        if (IsDlgButtonChecked(kAxisCheckIds[axis]) == BST_CHECKED && !(inSequence & (1 << axis)))
            notInSequence |= 1 << axis;
    if (notInSequence != 0 && ::MessageBox(m_pHost ? m_pHost->MainWindow().m_hWnd : nullptr,
                                           AxesNotInSequenceText(ProgramSettings.Language, notInSequence).c_str(),
                                           kAxesNotInSequenceCaption, MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
        CheckDlgButton(IDC_MM_MEASURE_PITCH, BST_UNCHECKED);
        EnableControl(*this, IDC_MM_MEASURE_PITCH, TRUE);
        return;
    }

    const BusyScope busy;
    if (CFenloThread* worker = WorkerThread.load(); worker && !worker->Idle) worker->RequestAbort();
    for (int axis = 0; axis < kAxisCount; ++axis) {
        m_AutoPitchFlags[axis] = -1;
        m_MeasuredPitch[axis] = -1.0;
        m_PreviousPitch[axis] = -1.0;
    }
    if (!link) return ResetPitchBox();
    if (!link->Pause(kPitchStartPauseMs)) return ResetPitchBox();  // STOP: the measurement is a calibration run
    link->DiscardReplies();
    const double firmware = ControllerState.FirmwareVersion;
    std::string reply;
    for (int axis = 0; axis < AxisCount(); ++axis)
        if (Query(PitchQuery(axis, firmware), kPitchReplyLength, kReplyTimeoutMs, reply) == 0)
            if (const double pitch = ParsePitch(reply); pitch > 0) m_PreviousPitch[axis] = pitch;
    if (Query("?autopitch\r", kPitchReplyLength, kAutoPitchTimeoutMs, reply) != 0) return ResetPitchBox();
    const AutoPitchReply autoPitch = ParseAutoPitchReply(reply);
    if (!autoPitch.supported) return ResetPitchBox();
    for (int axis = 0; axis < autoPitch.count; ++axis) {
        m_AutoPitchFlags[axis] = autoPitch.flags[axis];
        // An axis that did not take it measures nothing; its pitch stays as it was.
        static_cast<void>(SendCommand(Format("!autopitch %c 1\r", CommandLetter(axis)), kReplyTimeoutMs));
    }
    if (link->StopCount() != m_PitchStops) {  // as unticking the box: aborted
        CheckDlgButton(IDC_MM_MEASURE_PITCH, BST_UNCHECKED);
        return EndPitchMeasurement(1);
    }
    // Unchecking the box now aborts the measurement, which is a calibration run.
    EnableControl(*this, IDC_MM_MEASURE_PITCH, TRUE);
    EnableControl(*this, IDC_MM_CAL, FALSE);
    CheckDlgButton(IDC_MM_CAL, BST_CHECKED);
    StartCalibrate();
}

void CManualMovePage::EndPitchMeasurement(int aborted) {
    const BusyScope busy;
    EnableControl(*this, IDC_MM_CAL, TRUE);
    const int count = AxisCount();
    for (int axis = 0; axis < count; ++axis)
        if (m_AutoPitchFlags[axis] >= 0)  // the pitches are read back below either way
            static_cast<void>(SendCommand(Format("!autopitch %c 0\r", CommandLetter(axis)), kReplyTimeoutMs));
    const double firmware = ControllerState.FirmwareVersion;
    for (int axis = 0; axis < count; ++axis) {
        std::string reply;
        m_MeasuredPitch[axis] = -1.0;
        if (Query(PitchQuery(axis, firmware), kMeasuredPitchReplyLength, kReplyTimeoutMs, reply) == 0)
            m_MeasuredPitch[axis] = ParsePitch(reply);
    }
    CControllerLink* link = Link.load();
    // A STOP while the run ended or its pitches were read cut the measurement short
    // all the same: nothing is offered.
    if (link && link->StopCount() != m_PitchStops) aborted = 1;
    // Without X's pitch nothing is asked or shown.
    if (m_MeasuredPitch[0] > 0) {
        const HWND owner = m_pHost ? m_pHost->MainWindow().m_hWnd : nullptr;
        bool keep = false;
        if (aborted) {
            ::MessageBox(owner,
                         PitchResultText(ManualMoveTextOf(kMmTextPitchAborted), m_MeasuredPitch, count, "").c_str(),
                         "AutoPitch", MB_ICONERROR);
        } else {
            keep = ::MessageBox(owner,
                                PitchResultText(ManualMoveTextOf(kMmTextMeasuringResult), m_MeasuredPitch, count,
                                                ManualMoveTextOf(kMmTextSavePitchQuestion))
                                    .c_str(),
                                "AutoPitch", MB_ICONINFORMATION | MB_YESNO) == IDYES;
        }
        if (!keep) {
            for (int axis = 0; axis < count; ++axis) WritePitch(axis, m_PreviousPitch[axis]);
        } else if (link) {
            int failure = 0;
            for (int axis = 0; axis < count; ++axis) {
                if (m_MeasuredPitch[axis] <= 0) continue;
                AxisSettingsTable[axis].Pitch = m_MeasuredPitch[axis];
                if (const int result = SendNormalVelocity(*link, axis)) failure = result;
            }
            for (int axis = 0; axis < count; ++axis)
                if (const int result = SendNormalAccel(*link, axis)) failure = result;
            // Speeds in the old pitch's units would move the axes at the wrong rate.
            if (failure) ShowMoveError(m_hWnd, failure);
            ReadFullSetup();
            RefreshPages();
            static_cast<void>(SendCommand("!save\r", kReplyTimeoutMs));  // the pitches are in use either way
            PauseAnsweringUser(kSaveSettleMs);
            link->DiscardReplies();
        }
    }
    ResetPitchBox();
}

int CManualMovePage::WritePitch(int axis, double pitch) {
    int lock = 0;
    if (ControllerState.FirmwareVersion > kPitchLockFirmware) {
        std::string reply;
        int value = 0;
        if (Query("?lock 0\r", 63, kReplyTimeoutMs, reply) == 0 && ScanInts(reply, 1, &value) == 1) lock = value;
    }
    // A refused lock or pitch leaves the controller's pitch, which the page reads again.
    if (lock == 1) static_cast<void>(SendCommand("!lock 0 0\r", kLockTimeoutMs));
    if (pitch > 0)
        static_cast<void>(SendCommand(Format("!pitch %c %.6lf\r", CommandLetter(axis), pitch), kReplyTimeoutMs));
    if (lock == 1) static_cast<void>(SendCommand("!lock 0 1\r", kLockTimeoutMs));
    return 1;
}

void CManualMovePage::RefreshPages() {
    if (m_pHost && m_hWnd) m_pHost->UpdateLanguage(0);
}

LRESULT CManualMovePage::OnRunEnded(WPARAM end, LPARAM) {
    // A measurement that STOP cut short ends as one the user unticked: a cut-short
    // run's pitch is no result to keep.
    const bool abortsPitch = end == kRunStopped && IsDlgButtonChecked(IDC_MM_MEASURE_PITCH) == BST_CHECKED;
    if (abortsPitch) CheckDlgButton(IDC_MM_MEASURE_PITCH, BST_UNCHECKED);
    EndCalRm(1);
    if (abortsPitch) EndPitchMeasurement(1);
    return 0;
}
