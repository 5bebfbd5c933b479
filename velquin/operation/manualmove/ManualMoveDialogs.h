#pragma once
// The Manual Move page's settings dialogs, each modal on the page's stack.
//   CHomePositionDlg   "Edit Home": the position "< Home ..." moves to (HomePos).
//   CCalRmSequenceDlg  "CAL / RM Sequence": which axes each of the four CAL and RM
//                      steps runs (CalibStep, RmStep) and the special CAL/RM
//                      velocity and acceleration (VCal, ACal, UseCalVelAccel).
// OK stores what the dialog shows; Cancel stores nothing, except that the special
// velocity box takes effect as it is clicked.

#include "velquin/page/PageDialog.h"

#include <array>

class CHomePositionDlg : public CPageDialog {
public:
    CHomePositionDlg(CPageHost* host, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CCalRmSequenceDlg : public CPageDialog {
public:
    CCalRmSequenceDlg(CPageHost* host, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUseSpecialVelAccel();

    DECLARE_MESSAGE_MAP()

private:
    // The box's text and the eight edits by X's ExtMode and the box.
    void UpdateSpecialVelAccel(int enable);
};

// Axis masks of the four steps (bit 0 X .. bit 3 A) from a grid's [axis][step] boxes, and back.
std::array<int, 4> StepMasks(const std::array<std::array<bool, 4>, 4>& checked);
bool AxisInStep(const int (&steps)[4], int axis, int step);

// How the dialog shows a CAL velocity (mm/s) and acceleration (m/s²).
std::string CalVelocityText(double v);
std::string CalAccelerationText(double a);
