#pragma once
// CManualMovePage: the Manual Move page (template 150, tree slot 1). The user picks
// axes and moves them to typed targets (absolute or relative), to the centre or to
// the stored home position, sets the position counters and stores the position as
// home. While shown it asks for polling mode 1, so the worker keeps the main
// window's positions current; the page itself shows only the limit-switch marks
// around the cursor joystick's arrow pad.
//
// Every action runs on the UI thread and calls the controller link directly; a
// move, stop or counter setting the controller refuses shows the move error box.
// Only the centre move is posted to the worker.
//
// Contents
//   page interface         ApplyLanguage, OnInitDialog, show and hide
//   shared with others     GetCheckedAxes, EnableAxisControls, ShowCursorJoystickValues,
//                          EndCalRm, m_CalPos, m_RangeValue
//   CAL, RM, Measure Pitch StartCalibrate, StartRangeMeasure, MeasurePitch and what they
//                          call (ManualMoveCalRm.cpp); the runs are the worker's
//                          (ManualMoveRuns.cpp)
//   handlers               moves, set/get, axis boxes, switch marks, joystick values

#include "velquin/operation/manualmove/ManualMoveModel.h"
#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>

// Posted by the worker when a CAL or RM run ends: the page goes back to idle
// (EndCalRm(1)) on its own thread. wParam: kRunEnded, or kRunStopped when STOP
// cut the run short (a pitch measurement then ends as aborted).
inline constexpr UINT kManualMoveRunEnded = WM_USER + 100;
inline constexpr WPARAM kRunEnded = 0;
inline constexpr WPARAM kRunStopped = 1;

class CManualMovePage : public CPage {
public:
    CManualMovePage();

    // The page's texts in the current language, the axis boxes from Ena and the
    // cursor joystick's mode and values.
    void ApplyLanguage() override;

    // Axis mask of the checked boxes of the axes that exist (bit 0 X .. bit 3 A),
    // whether a box is enabled or not.
    int GetCheckedAxes();
    // The four target edits (a decimal comma accepted, empty 0.0). A text that is not
    // a number gives nullopt when its axis is in mask, after a warning box naming
    // the field; outside mask it counts as 0.0.
    std::optional<AxisValues> ReadTargets(int mask);
    // Enables the target and joystick edits and gives the arrows their normal or
    // disabled images by which axes are usable now.
    void EnableAxisControls();
    // Continuous: speeds with "/s" units; Steps: step widths in the axis units.
    void ShowCursorJoystickValues();
    // CAL and RM back to idle, a running pitch measurement evaluated, the position
    // panel shown, Busy cleared; restore 1 gives the axes their normal velocity and
    // acceleration back. Nothing when not connected. The end of a worker's run comes
    // as kManualMoveRunEnded.
    void EndCalRm(int restore);

    // --- CAL, RM and Measure Pitch (ManualMoveCalRm.cpp) ------------------------------
    // 0 when the user cancelled the warning about a VCal above 20 mm/s; Yes lowers
    // those to 20.
    int CheckCalRmVelocity();
    // Switches autopitch off, reads the pitches and keeps them (Yes) or writes the
    // old ones back (No, aborted).
    void EndPitchMeasurement(int aborted);
    // Writes one axis's pitch (positive ones only), opening lock 0 around it when it
    // is set. Returns 1.
    int WritePitch(int axis, double pitch);

    // Written by the worker's calibration and range runs.
    std::atomic<double> m_RangeValue{0.0};  // travel range of the last range measurement
    std::atomic<double> m_CalPos[4]{};      // CAL position per axis (controller units)
    int m_LastSwitchBits = -1;              // marks last shown; -1 redraws on the next report

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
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
    // --- Cursor joystick (ManualMoveJoystick.cpp) ---------------------------------------------
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    // Holds the arrow under the mouse cursor, when its axes take part: Continuous
    // starts the axes at the typed speeds, Steps makes one relative move.
    void PressArrow();
    // The speeds ("!speed") or the step move (MoveRel) of the four components;
    // axes without Ena get 0. Only when connected.
    void SendCursorJoystick(double x, double y, double z, double a);
    // Lets the held arrow go: Continuous sets the speeds to 0; the positions and
    // status are polled afterwards.
    void ReleaseArrow();
    void StartCalibrate();
    void StartRangeMeasure();
    void MeasurePitch();
    LRESULT OnRunEnded(WPARAM, LPARAM);
    // --- Cal Learn (ManualMoveCalLearn.cpp) -------------------------------------------------
    // Runs the Cal Learn dialog with polling off (firmware 1.5199 on).
    LRESULT OnOpenCalLearn(WPARAM, LPARAM);
    void OnCalLearnClicked();
    // The worker's results, written into the dialog while it is open.
    LRESULT OnCalibrateDone(WPARAM error, LPARAM learned);
    LRESULT OnRangeMeasureDone(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // "> Absolute" and "> Relative".
    void MoveToTarget(MoveKind kind);
    // The calls of PlanMoves; the first failing result, 0 when every move was taken.
    int SendMoves(int mask, const AxisValues& targets, MoveKind kind);
    // "Set Pos" and "Set Zero": the controller's position counters; a failure shows
    // the move error box.
    void SetPositionCounters(const AxisValues& positions);
    JoystickMode ShownJoystickMode();
    // The group caption with the AnyKey hint; returns AnyKey.
    int UpdateJoystickCaption();
    void SetPictureImage(int pictureId, int bitmapId);
    void HideLimitMarks();
    // CAL (Calibrate) or RM (RangeMeasure) clicked.
    void StartCalRm(bool calibrate);
    // The pitch box unchecked and enabled.
    void ResetPitchBox();
    // UpdateLanguage(0) of the main window, on the UI thread.
    void RefreshPages();

    // Pitch measurement state, kept for the program's run: the autopitch flag the
    // controller reported when it was switched on (-1 not switched on), the pitch
    // read after the run and the one before it (-1.0 none).
    int m_AutoPitchFlags[4] = {-1, -1, -1, -1};
    double m_MeasuredPitch[4] = {-1.0, -1.0, -1.0, -1.0};
    double m_PreviousPitch[4] = {-1.0, -1.0, -1.0, -1.0};
    // The stop count when the measurement was asked for: a STOP since ends it as aborted.
    std::uint64_t m_PitchStops = 0;

    // The cursor joystick's keys; true when the key was the joystick's.
    bool JoystickKey(const MSG& msg);

    int m_PressedArrow = 0;               // the arrow held down; 0 none
    int m_PressedImage = 0;               // the held arrow's pressed bitmap id
    HBITMAP m_SavedArrowImage = nullptr;  // the held arrow's image before it was pressed
    bool m_ShowingValues = false;         // the page writes the joystick edits itself
    std::map<int, CBitmap> m_Bitmaps;     // arrow and mark images by resource id
};

inline constinit PageObject<CManualMovePage> ManualMovePageObject;
inline constinit CManualMovePage& ManualMovePage = ManualMovePageObject.Get();
