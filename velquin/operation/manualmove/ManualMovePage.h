#pragma once
// CManualMovePage: the Manual Move page (template 150, tree slot 1). The user picks
// axes and moves them to typed targets (absolute or relative), to the centre or to
// the stored home position, sets the position counters and stores the position as
// home. While shown it asks for polling mode 1, so the worker keeps the main
// window's positions current; the page itself shows only the limit-switch marks
// around the cursor joystick's arrow pad.
//
// Every action runs on the UI thread and calls the controller link directly (their
// results are not looked at); only the centre move is posted to the worker.
//
// Contents
//   page interface         ApplyLanguage, OnInitDialog, show and hide
//   shared with others     GetCheckedAxes, EnableAxisControls, ShowCursorJoystickValues,
//                          EndCalRm, m_CalPos, m_RangeValue
//   handlers               moves, set/get, axis boxes, switch marks, joystick values

#include "velquin/page/Page.h"

#include <atomic>
#include <map>

class CManualMovePage : public CPage {
public:
    CManualMovePage();

    // The page's texts in the current language, the axis boxes from Ena and the
    // cursor joystick's mode and values.
    void ApplyLanguage();

    // Axis mask of the checked boxes of the axes that exist (bit 0 X .. bit 3 A),
    // whether a box is enabled or not. With targets, also the four target edits
    // (a decimal comma accepted, empty 0.0).
    int GetCheckedAxes(double* targets = nullptr);
    // Enables the target and joystick edits and gives the arrows their normal or
    // disabled images by which axes are usable now.
    void EnableAxisControls();
    // Continuous: speeds with "/s" units; Steps: step widths in the axis units.
    void ShowCursorJoystickValues();
    // CAL and RM back to idle, the position panel shown, Busy cleared; restore 1
    // gives the axes their normal velocity and acceleration back. Nothing when not
    // connected. Also called by the worker at the end of a run.
    void EndCalRm(int restore);

    // Written by the worker's calibration and range runs.
    std::atomic<double> m_RangeValue{0.0};  // travel range of the last range measurement
    std::atomic<double> m_CalPos[4]{};      // CAL position per axis (controller units)
    int m_LastSwitchBits = -1;              // marks last shown; -1 redraws on the next report

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override {}  // Esc does not end the page
    void OnPageShown() override;
    void OnPageHidden() override;

    LRESULT OnSwitchState(WPARAM bits, LPARAM);
    void OnAxisCheck(UINT id);
    void OnAbsolute();
    void OnRelative();
    void MoveCenter();
    void MoveHome();
    void OnSetPos();
    void OnSetZero();
    void SetAsHome();
    void OnEditHome();
    void OnCalRmSequence();
    void OnJoystickModeRadio();
    void OnJoystickEditChange(UINT id);
    void OnKeyCheck();

    DECLARE_MESSAGE_MAP()

private:
    // "> Absolute" (0) and "> Relative" (1).
    void MoveToTarget(int relative);
    // One MoveEx for X+Y, X+Y+Z or all four axes, else one single-axis call per axis.
    void SendMoves(int mask, const double targets[4], int relative);
    // The group caption with the AnyKey hint; returns AnyKey.
    int UpdateJoystickCaption();
    void SetPictureImage(int pictureId, int bitmapId);
    void HideLimitMarks();

    int m_PressedArrow = 0;            // the arrow held down; 0 none
    bool m_ShowingValues = false;      // the page writes the joystick edits itself
    std::map<int, CBitmap> m_Bitmaps;  // arrow and mark images by resource id
};

extern CManualMovePage ManualMovePage;
