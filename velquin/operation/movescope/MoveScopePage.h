#pragma once
// CMoveScopePage: the Scope page (template 280, tree slot 59). It records one signal
// of one axis (encoder amplitude, velocity or closed-loop difference) during a
// relative move or for a time, and plots the samples against time with their
// minimum, maximum and peak to peak. The worker takes the samples (the step
// measurement, StepMeasurement.cpp) and tells the page with UM_SCOPE_SAMPLE and
// UM_SCOPE_DONE; the page starts it and draws. Each click that starts a measurement
// gives it a run mark, which its command and messages carry: the page takes only
// those of its current run, and an untick leaves none current (StepSamples.h).
// Its texts are English only.
//
// Contents
//   page interface     ApplyLanguage, StoreControls, show and hide
//   measurement        Go, OnScopeSample, OnScopeDone, ShowResults
//   drawing            DrawScope

#include "velquin/operation/movescope/StepSamples.h"
#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"
#include "velquin/operation/movescope/StepMeasurement.h"

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>

class CMoveScopePage : public CPage {
public:
    CMoveScopePage();

    // The settings into the controls (the page has no other language).
    void ApplyLanguage() override;
    // The controls into ScopeSettings.
    void StoreControls() override;

    // The step measurement's samples: the worker adds them, the page draws them. The
    // page begins a run in them before it posts TM_STEP_MEASURE.
    StepSamples Samples;

    // Draws the plot: with newRectangle the plot area is measured again when the
    // page moved and the frame (grid, labels) redrawn; the frame is redrawn too when
    // the time span or the value range changed. drawSamples draws the samples.
    void DrawScope(bool newRectangle, bool drawSamples);

    double MeasuringTime = 0;  // s, of the last measurement; 1.0 when not positive
    double TimeGridStep = 0;   // 0 before the first result
    int StartClock = 0;        // ms
    int EndClock = 0;          // ms

protected:
    BOOL OnInitDialog() override;
    void OnPageShown() override { ApplyLanguage(); }
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) { return CDialog::OnCtlColor(dc, wnd, ctlColor); }
    void OnGo();
    void OnMeasureRadio();
    void OnAxisChange();
    void OnSignalChange();
    void OnReturn();
    LRESULT OnScopeSample(WPARAM countAndRun, LPARAM clockMs);
    LRESULT OnScopeDone(WPARAM resultAndRun, LPARAM clockMs);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateDistanceLabel();
    void SetRealText(int id, double value);
    void SetTextIfChanged(int id, const std::string& text);
    void FillList(int id, std::initializer_list<const char*> items, int selected);
    void ClearResults();
    // The measurement's end: Go unticked, the results shown and plotted.
    void ShowResults(int clockMs);

    std::uint32_t m_LastRun = 0;  // the mark given to the last run started
    static constexpr int kYDivisions = 10;
    // The plot, as last measured; a change of any of these redraws the frame.
    RECT m_plot{};
    int m_width = 0, m_height = 0;
    double m_timeScale = 0;   // pixels per second
    double m_valueScale = 0;  // pixels per value unit
    POINT m_lastPagePosition{INT_MIN, INT_MIN};
    double m_lastSpan = -1;
    double m_lastRange = -1;

    CFont m_font;
    CPen m_nullPen, m_blackPen, m_navyPen, m_greyPen, m_redPen;
    CBrush m_greyBrush, m_whiteBrush;
};

inline constinit PageObject<CMoveScopePage> MoveScopePageObject;
inline constinit CMoveScopePage& MoveScopePage = MoveScopePageObject.Get();
