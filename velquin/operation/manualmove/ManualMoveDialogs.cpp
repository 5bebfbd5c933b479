/*
 * Runs the Home Position and CAL/RM Sequence dialogs, which edit the global ManualMoveSettings
 * directly. Opening a dialog copies the settings into its controls, and OK reads the controls back
 * into the settings. The sequence is stored as one axis bit mask per step but shown as a grid of
 * boxes, so two small helpers convert between the forms. X's extended mode decides whether the
 * special velocity and acceleration can be edited at all.
 */
#include "velquin/operation/manualmove/ManualMoveDialogs.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMoveTexts.h"
#include "velquin/page/DialogNumbers.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/texts/NumberHelpers.h"

#include <string>

namespace {

void SetText(CWnd& dialog, int id, ManualMoveText entry) { dialog.SetDlgItemText(id, ManualMoveTextOf(entry).c_str()); }

void Enable(CWnd& dialog, int id, bool enable) {
    // A control that the dialog does not have is passed over.
    if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

void SetOkCancelTexts(CWnd& dialog) {
    SetText(dialog, IDOK, kMmTextOk);
    SetText(dialog, IDCANCEL, kMmTextCancel);
}

}  // namespace

// --- Home Position ----------------------------------------------------------------------------

CHomePositionDlg::CHomePositionDlg(CPageHost* host, CWnd* parent) : CPageDialog(IDD_HOME_POSITION, host, parent) {}

BOOL CHomePositionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetText(*this, IDC_HOME_GROUP, kMmTextHomePosition);
    SetOkCancelTexts(*this);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const int unit = AxisSettingsTable[axis].Dimension;
        // X always names its unit; the others only when the controller has the axis.
        const bool named = axis == 0 || ControllerState.AxisCount > axis;
        // With an axis count of 2, X and Y show their units while Z and A get an empty label.
        SetDlgItemText(kHomeUnitIds[axis], named ? UnitNameOf(unit).c_str() : "");
        // Every edit is filled and stored whatever the axis count.
        SetDoubleText(GetDlgItem(kHomeEditIds[axis]), ManualMoveSettings.HomePos[axis], UnitDecimalsOfCode(unit), 0);
    }
    // WM_NEXTDLGCTL with TRUE takes a window handle and, unlike a bare SetFocus, keeps the
    // dialog's default button state right. Returning FALSE afterwards stops the dialog manager
    // from moving the focus again.
    if (CWnd* x = GetDlgItem(kHomeEditIds[0])) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(x->m_hWnd), TRUE);
    return FALSE;
}

void CHomePositionDlg::OnOK() {
    // All four positions are stored, each as a plain number in its own axis's unit; nothing is
    // converted here.
    for (int axis = 0; axis < kAxisCount; ++axis)
        ManualMoveSettings.HomePos[axis] = GetDlgItemDouble(*this, kHomeEditIds[axis]);
    CDialog::OnOK();
}

// --- CAL/RM sequence ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCalRmSequenceDlg, CPageDialog)
ON_BN_CLICKED(IDC_SEQ_USE_SPECIAL, &CCalRmSequenceDlg::OnUseSpecialVelAccel)
END_MESSAGE_MAP()

std::array<int, 4> StepMasks(const std::array<std::array<bool, 4>, 4>& checked) {
    // Turns [axis][step] into one mask per step, with bit 0 for X up to bit 3 for A. X and Z
    // ticked in the second step give masks[1] = 1 | 4 = 5; a step without ticks stays 0.
    std::array<int, 4> masks{};
    for (int step = 0; step < 4; ++step)
        for (int axis = 0; axis < kAxisCount; ++axis)
            if (checked[axis][step]) masks[step] |= 1 << axis;
    return masks;
}

// The reverse of StepMasks: with steps[1] = 5, axis 2 gives 5 & 4, which is true, and axis 1 gives
// 5 & 2, which is false.
bool AxisInStep(const int (&steps)[4], int axis, int step) { return (steps[step] & (1 << axis)) != 0; }

// The format changes at exactly 1.0: 1.0 passes 2 to FormatNumber, 0.99 passes 3.
std::string CalVelocityText(double v) { return FormatNumber(v, v >= 1.0 ? 2 : 3, 1); }

std::string CalAccelerationText(double a) { return FormatNumber(a, a >= 0.1 ? 4 : 6, 2); }

CCalRmSequenceDlg::CCalRmSequenceDlg(CPageHost* host, CWnd* parent) : CPageDialog(IDD_CAL_RM_SEQUENCE, host, parent) {}

BOOL CCalRmSequenceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetText(*this, IDC_SEQ_CAL_GROUP, kMmTextCalSequence);
    SetText(*this, IDC_SEQ_RM_GROUP, kMmTextRmSequence);
    SetOkCancelTexts(*this);
    const ManualMoveSettingsRecord& s = ManualMoveSettings;
    for (int axis = 0; axis < kAxisCount; ++axis)
        for (int step = 0; step < 4; ++step) {
            CheckDlgButton(kCalStepBoxIds[axis][step],
                           AxisInStep(s.CalibStep, axis, step) ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(kRmStepBoxIds[axis][step], AxisInStep(s.RmStep, axis, step) ? BST_CHECKED : BST_UNCHECKED);
        }
    SetDlgItemText(IDC_SEQ_VCAL_UNIT, "mm/s");
    for (int axis = 0; axis < kAxisCount; ++axis) {
        SetDlgItemText(kVCalEditIds[axis], CalVelocityText(s.VCal[axis]).c_str());
        SetDlgItemText(kACalEditIds[axis], CalAccelerationText(s.ACal[axis]).c_str());
    }
    CheckDlgButton(IDC_SEQ_USE_SPECIAL, s.UseCalVelAccel ? BST_CHECKED : BST_UNCHECKED);
    // Setting a check box from code sends no click notification, so the edits have to be brought
    // into line here.
    UpdateSpecialVelAccel(s.UseCalVelAccel);
    return TRUE;
}

void CCalRmSequenceDlg::UpdateSpecialVelAccel(int enable) {
    // With X's extended mode the controller's own calvel/rmvel settings apply.
    const bool extMode = AxisSettingsTable[0].ExtMode != 0;
    Enable(*this, IDC_SEQ_USE_SPECIAL, !extMode);
    SetText(*this, IDC_SEQ_USE_SPECIAL, extMode ? kMmTextExtModeUnavailable : kMmTextUseSpecialVelAccel);
    // Extended mode wins over the tick: with ExtMode set, all eight edits are disabled even when
    // enable is 1.
    for (int axis = 0; axis < kAxisCount; ++axis)
        for (int id : {kVCalEditIds[axis], kACalEditIds[axis]}) Enable(*this, id, !extMode && enable != 0);
}

// The tick goes into the settings on the click itself, which is why OnOK does not read this box.
void CCalRmSequenceDlg::OnUseSpecialVelAccel() {
    ManualMoveSettings.UseCalVelAccel = IsDlgButtonChecked(IDC_SEQ_USE_SPECIAL) == BST_CHECKED ? 1 : 0;
    UpdateSpecialVelAccel(ManualMoveSettings.UseCalVelAccel);
}

void CCalRmSequenceDlg::OnOK() {
    std::array<std::array<bool, 4>, 4> cal{};
    std::array<std::array<bool, 4>, 4> rm{};
    for (int axis = 0; axis < kAxisCount; ++axis)
        for (int step = 0; step < 4; ++step) {
            cal[axis][step] = IsDlgButtonChecked(kCalStepBoxIds[axis][step]) == BST_CHECKED;
            rm[axis][step] = IsDlgButtonChecked(kRmStepBoxIds[axis][step]) == BST_CHECKED;
        }
    const std::array<int, 4> calSteps = StepMasks(cal);
    const std::array<int, 4> rmSteps = StepMasks(rm);
    // Both grids are read completely before the first step is stored.
    for (int step = 0; step < 4; ++step) {
        ManualMoveSettings.CalibStep[step] = calSteps[step];
        ManualMoveSettings.RmStep[step] = rmSteps[step];
    }
    for (int axis = 0; axis < kAxisCount; ++axis) {
        // These are stored even while their edits are disabled. The velocity limit is not applied
        // here; CManualMovePage::CheckCalRmVelocity asks about it when a run starts.
        ManualMoveSettings.VCal[axis] = GetDlgItemDouble(*this, kVCalEditIds[axis]);
        ManualMoveSettings.ACal[axis] = GetDlgItemDouble(*this, kACalEditIds[axis]);
    }
    CDialog::OnOK();
}
