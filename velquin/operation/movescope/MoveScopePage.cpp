/*
 * Starts a measurement on the worker thread, draws its samples as a curve while they arrive and
 * shows extremes, peak and duration at the end. OnGo takes a new run number, opens the shared
 * Samples under it and posts the command; the sample and done messages carry that number back and
 * are dropped once the run is no longer current. The controls are mirrored in ScopeSettings, from
 * which DrawScope takes its value range. A run ends through OnScopeDone or by the user in OnGo,
 * and ShowResults serves both.
 */
#include "velquin/operation/movescope/MoveScopePage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/operation/movescope/ScopePlot.h"
#include "velquin/page/DialogNumbers.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"
#include "win32/Clock.h"
#include "velquin/operation/movescope/StepMeasurement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

BEGIN_MESSAGE_MAP(CMoveScopePage, CPage)
ON_WM_CTLCOLOR()
ON_WM_PAINT()
ON_MESSAGE(UM_SCOPE_SAMPLE, &CMoveScopePage::OnScopeSample)
ON_MESSAGE(UM_SCOPE_DONE, &CMoveScopePage::OnScopeDone)
ON_BN_CLICKED(IDC_SCOPE_GO, &CMoveScopePage::OnGo)
ON_BN_CLICKED(IDC_SCOPE_DISTANCE, &CMoveScopePage::OnMeasureRadio)
ON_BN_CLICKED(IDC_SCOPE_TIME_MODE, &CMoveScopePage::OnMeasureRadio)
ON_CBN_SELCHANGE(IDC_SCOPE_AXIS, &CMoveScopePage::OnAxisChange)
ON_CBN_SELCHANGE(IDC_SCOPE_SIGNAL, &CMoveScopePage::OnSignalChange)
ON_BN_CLICKED(IDC_SCOPE_RETURN, &CMoveScopePage::OnReturn)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kLabelInk = RGB(32, 32, 128);
constexpr int kValueDecimals = 6;
constexpr int kValueMinDecimals = 3;

int ClockNow() { return static_cast<int>(win32::NowMillis()); }

}  // namespace

CMoveScopePage::CMoveScopePage() : CPage(IDD_MOVE_SCOPE_PAGE, PollingOnShow::Leave, StopOnShow::Leave) {}

// --- Page interface -----------------------------------------------------------------------

BOOL CMoveScopePage::OnInitDialog() {
    CPage::OnInitDialog();
    Samples.Clear();
    MeasuringTime = TimeGridStep = 0;
    StartClock = EndClock = 0;
    // A negative height asks for 9 units of character height, without the internal leading.
    m_font.CreateFont(-9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_RASTER_PRECIS,
                      CLIP_CHARACTER_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    m_nullPen.CreatePen(PS_NULL, 1, 0);
    m_blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_navyPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
    m_greyPen.CreatePen(PS_SOLID, 1, kLightGrey);
    m_redPen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    m_greyBrush.CreateSolidBrush(kLightGrey);
    m_whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    ClearResults();
    CheckDlgButton(IDC_SCOPE_GO, BST_UNCHECKED);
    // Comes last because it fills controls that exist only after the base class has set up the
    // dialog.
    ApplyLanguage();
    return TRUE;
}

void CMoveScopePage::ApplyLanguage() {
    if (!m_hWnd) return;
    const ScopeSettingsRecord& s = ScopeSettings;
    SetRealText(IDC_SCOPE_VALUE, s.Value);
    FillList(IDC_SCOPE_SIGNAL, {"Amplitude", "Velocity", "Closed Loop difference"}, s.Function);
    CheckDlgButton(IDC_SCOPE_DISTANCE, s.Measure ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SCOPE_TIME_MODE, s.Measure ? BST_UNCHECKED : BST_CHECKED);
    // Works from the stored Source, not from the list box, so it may run before the axis list is
    // filled.
    UpdateDistanceLabel();
    FillList(IDC_SCOPE_AXIS, {"X", "Y", "Z", "A"}, s.Source);
    SetRealText(IDC_SCOPE_YMAX, s.YMax);
    SetRealText(IDC_SCOPE_YMIN, s.YMin);
    CheckDlgButton(IDC_SCOPE_AUTO, s.YAuto ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SCOPE_RETURN, s.Return ? BST_CHECKED : BST_UNCHECKED);
}

void CMoveScopePage::StoreControls() {
    if (!m_hWnd) return;
    ScopeSettingsRecord& s = ScopeSettings;
    // CB_GETCURSEL gives -1 when nothing is selected, so Function and Source can hold -1 after
    // this.
    s.Function = static_cast<int>(SendDlgItemMessage(IDC_SCOPE_SIGNAL, CB_GETCURSEL));
    s.Source = static_cast<int>(SendDlgItemMessage(IDC_SCOPE_AXIS, CB_GETCURSEL));
    s.Measure = IsDlgButtonChecked(IDC_SCOPE_DISTANCE) == BST_CHECKED ? 1 : 0;
    s.Value = GetDlgItemDouble(*this, IDC_SCOPE_VALUE);
    s.YMax = GetDlgItemDouble(*this, IDC_SCOPE_YMAX);
    s.YMin = GetDlgItemDouble(*this, IDC_SCOPE_YMIN);
    s.YAuto = IsDlgButtonChecked(IDC_SCOPE_AUTO) == BST_CHECKED ? 1 : 0;
    s.Return = IsDlgButtonChecked(IDC_SCOPE_RETURN) == BST_CHECKED ? 1 : 0;
    UpdateDistanceLabel();
}

// Refilling drops the selection, so the caller passes the index to select again; -1 leaves the box
// without one.
void CMoveScopePage::FillList(int id, std::initializer_list<const char*> items, int selected) {
    SendDlgItemMessage(id, CB_RESETCONTENT);
    for (const char* item : items) SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // The drop-down as wide as its widest item.
    if (CWnd* list = GetDlgItem(id)) {
        CClientDC dc(list);
        // A new DC starts with the system font; without the list's own font the widths measured
        // would be wrong.
        CFont* old = dc.SelectObject(list->GetFont());
        int widest = 0;
        for (const char* item : items)
            widest = std::max<int>(widest, dc.GetTextExtent(item, static_cast<int>(std::strlen(item))).cx);
        dc.SelectObject(old);
        // Room for both borders and 4 pixels to spare: a widest text of 100 with edges of 2 gives
        // 108.
        const int width = widest + 2 * GetSystemMetrics(SM_CXEDGE) + 4;
        SendDlgItemMessage(id, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width));
    }
    SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(selected));
}

void CMoveScopePage::UpdateDistanceLabel() {
    const ScopeSettingsRecord& s = ScopeSettings;
    std::string label = "Measuring Time [sec]";
    if (s.Measure) {
        // An axis outside the table, such as -1 for no selection, falls back to unit 2, and so
        // does a unit without a name, which keeps both lookups in range.
        int unit = s.Source >= 0 && s.Source < kAxisCount ? AxisSettingsTable[s.Source].Dimension.load() : 2;
        if (unit < 0 || unit >= kUnitNamesCount) unit = 2;
        label = std::string("Move Distance [") + UiText(UnitNames, kUnitNamesCount, unit) + "]";
    }
    SetTextIfChanged(IDC_SCOPE_VALUE_LABEL, label);
    // Return goes with a move over a distance, so it is greyed while a time is measured.
    if (CWnd* ret = GetDlgItem(IDC_SCOPE_RETURN)) ret->EnableWindow(s.Measure ? TRUE : FALSE);
}

// Writes only on a difference, which spares the control a repaint at each sample. The comparison
// sees at most 127 characters, so a longer text would be written again every time.
void CMoveScopePage::SetTextIfChanged(int id, const std::string& text) {
    char shown[128] = {};
    GetDlgItemText(id, shown, sizeof shown);
    if (text != shown) SetDlgItemText(id, text.c_str());
}

void CMoveScopePage::SetRealText(int id, double value) {
    SetTextIfChanged(id, FormatNumber(value, kValueDecimals, kValueMinDecimals));
}

void CMoveScopePage::ClearResults() {
    for (int id : kScopeResultIds) SetDlgItemText(id, "");
}

void CMoveScopePage::OnMeasureRadio() {
    // Stored at once, because the label is built from the settings and not from the radio buttons.
    ScopeSettings.Measure = IsDlgButtonChecked(IDC_SCOPE_DISTANCE) == BST_CHECKED ? 1 : 0;
    UpdateDistanceLabel();
}

void CMoveScopePage::OnAxisChange() {
    ScopeSettings.Source = static_cast<int>(SendDlgItemMessage(IDC_SCOPE_AXIS, CB_GETCURSEL));
    UpdateDistanceLabel();
}

void CMoveScopePage::OnSignalChange() {
    ScopeSettings.Function = static_cast<int>(SendDlgItemMessage(IDC_SCOPE_SIGNAL, CB_GETCURSEL));
}

void CMoveScopePage::OnReturn() { ScopeSettings.Return = IsDlgButtonChecked(IDC_SCOPE_RETURN) == BST_CHECKED ? 1 : 0; }

// --- Measurement --------------------------------------------------------------------------

void CMoveScopePage::OnGo() {
    CFenloThread* worker = WorkerThread.load();
    // The box's check state tells the two uses of the button apart: unchecked means stop, checked
    // means start.
    if (IsDlgButtonChecked(IDC_SCOPE_GO) != BST_CHECKED) {
        // The user stops the measurement, queued or running: no run is current any more,
        // so nothing of it counts from now on, and what came so far is the result.
        Samples.End();
        if (worker && !worker->Idle) worker->RequestAbort();
        if (Samples.SampleCount() > 0) ShowResults(ClockNow());
        return;
    }
    ClearResults();
    MeasuringTime = TimeGridStep = 0;
    if (++m_LastRun == 0) ++m_LastRun;  // 0 marks no run
    // Opened before the command is posted, so that the first sample of the run already finds its
    // number current.
    Samples.Begin(m_LastRun);
    // Provisional: the first sample's message replaces StartClock with its own stamp.
    StartClock = EndClock = ClockNow();
    // Must precede the range check, the drawing and the sample period, which all read the
    // settings.
    StoreControls();
    ScopeSettingsRecord& s = ScopeSettings;
    if (!(s.YMin < s.YMax)) {
        if (!s.YAuto) {
            CheckDlgButton(IDC_SCOPE_GO, BST_UNCHECKED);
            return;
        }
        // A stand-by range of -1 to 1 gives the curve a scale while samples come in; ShowResults
        // then puts the measured extremes in its place if they differ.
        s.YMax = 1.0;
        s.YMin = -1.0;
        SetRealText(IDC_SCOPE_YMAX, s.YMax);
        SetRealText(IDC_SCOPE_YMIN, s.YMin);
    }
    DrawScope(true, true);
    const int period = ScopeSamplePeriodMs(s.Measure != 0, s.Value);
    // The run number travels in the same word as the measure flag, the period in the second
    // argument.
    if (worker) worker->PostCommand(TM_STEP_MEASURE, StepWord(m_LastRun, s.Measure ? 1 : 0), period);
}

LRESULT CMoveScopePage::OnScopeSample(WPARAM countAndRun, LPARAM clockMs) {
    if (!Samples.Current(StepRun(countAndRun))) return 0;
    // A low part of 0 marks the first sample; timing from it keeps the wait in the worker's queue
    // out of the measuring time.
    if (StepLow(countAndRun) == 0) StartClock = static_cast<int>(clockMs);
    SetTextIfChanged(IDC_SCOPE_POINTS, Format("%d", Samples.SampleCount()));
    // No new rectangle is asked for, so the frame is repainted only if the time span or value
    // range has changed.
    DrawScope(false, true);
    return 0;
}

LRESULT CMoveScopePage::OnScopeDone(WPARAM resultAndRun, LPARAM clockMs) {
    // The end of a run the user cancelled, or of one before it, is no end of this one.
    if (!Samples.Current(StepRun(resultAndRun))) return 0;
    // Ended before the results are shown, so that sample messages still in the queue are ignored.
    Samples.End();
    ShowResults(static_cast<int>(clockMs));
    return 0;
}

void CMoveScopePage::ShowResults(int clockMs) {
    EndClock = clockMs;
    CheckDlgButton(IDC_SCOPE_GO, BST_UNCHECKED);
    CWnd* go = GetDlgItem(IDC_SCOPE_GO);
    // Go stays disabled while the results are worked out and drawn, and is enabled again on the
    // way out even when there are no samples.
    if (go) go->EnableWindow(FALSE);
    const int count = Samples.SampleCount();
    if (count > 0) {
        // Milliseconds to seconds: 12000 to 14500 gives 2.5. A result of zero or less becomes 1.0,
        // so the grid step is derived from a positive time.
        MeasuringTime = (EndClock - StartClock) * 0.001;
        if (MeasuringTime <= 0) MeasuringTime = 1.0;
        double minimum = Samples.Sample(0);
        double maximum = minimum;
        for (int k = 1; k < count; ++k) {
            minimum = std::min(minimum, Samples.Sample(k));
            maximum = std::max(maximum, Samples.Sample(k));
        }
        SetTextIfChanged(IDC_SCOPE_POINTS, Format("%d", count));
        SetRealText(IDC_SCOPE_TIME, MeasuringTime);
        SetRealText(IDC_SCOPE_MINIMUM, minimum);
        SetRealText(IDC_SCOPE_MAXIMUM, maximum);
        SetRealText(IDC_SCOPE_PEAK, maximum - minimum);
        ScopeSettingsRecord& s = ScopeSettings;
        // A flat signal keeps the former limits, since equal ones would leave no range to scale
        // by.
        if (s.YAuto && minimum < maximum) {
            s.YMax = maximum;
            s.YMin = minimum;
            SetRealText(IDC_SCOPE_YMAX, s.YMax);
            SetRealText(IDC_SCOPE_YMIN, s.YMin);
        }
        // Set before drawing, because the frame gets time lines only when this is above 0; during
        // the run it is 0 and they are left out.
        TimeGridStep = ScopeTimeGridStep(MeasuringTime);
        DrawScope(true, true);
    }
    if (go) go->EnableWindow(TRUE);
}

// --- Drawing ------------------------------------------------------------------------------

void CMoveScopePage::OnPaint() {
    { CPaintDC paint(this); }
    // The paint DC above has only validated the window and is gone by now; DrawScope uses a client
    // DC, which is not clipped to the invalid region, and so redraws the whole plot.
    DrawScope(true, true);
}

void CMoveScopePage::DrawScope(bool newRectangle, bool drawSamples) {
    if (!m_hWnd) return;
    RECT page{};
    GetWindowRect(&page);
    if (newRectangle && (page.left != m_lastPagePosition.x || page.top != m_lastPagePosition.y)) {
        m_lastPagePosition = POINT{page.left, page.top};
        RECT group{};
        if (CWnd* box = GetDlgItem(IDC_SCOPE_PLOT)) box->GetWindowRect(&group);
        // Screen to page coordinates: with the page at (100, 200) and a box from (110, 220) to
        // (510, 520), the plot is (10, 20) to (409, 320), 399 wide and 300 high.
        m_plot =
            RECT{group.left - page.left, group.top - page.top, group.right - page.left - 1, group.bottom - page.top};
        m_width = m_plot.right - m_plot.left;
        m_height = m_plot.bottom - m_plot.top;
    }
    const ScopeSettingsRecord& s = ScopeSettings;
    // Read once: only samples below it are complete.
    const int count = Samples.SampleCount();
    const int firstStamp = count > 0 ? Samples.SampleTime(0) : 0;
    // Stamps of 1000 and 3500 give 2.5 seconds, so a plot 500 pixels wide gets 200 pixels per
    // second. Fewer than two samples, or equal stamps, count as 1 second to avoid dividing by
    // zero.
    double span = count >= 2 ? (Samples.SampleTime(count - 1) - firstStamp) * 0.001 : 1.0;
    if (span <= 0) span = 1.0;
    m_timeScale = m_width / span;
    const double range = std::fabs(s.YMax - s.YMin);
    // With an empty range the last scale stays in force instead of a division by zero.
    if (range != 0) m_valueScale = m_height / range;
    // A changed scale moves the points already drawn, so the old curve has to be wiped with the
    // frame.
    const bool frame = newRectangle || span != m_lastSpan || range != m_lastRange;
    m_lastSpan = span;
    m_lastRange = range;

    CClientDC dc(this);
    const RECT& r = m_plot;
    CPen* oldPen = dc.SelectObject(&m_greyPen);
    CBrush* oldBrush = dc.SelectObject(&m_whiteBrush);
    CFont* oldFont = dc.SelectObject(&m_font);
    if (frame) {
        dc.SetBkMode(OPAQUE);
        dc.Rectangle(&r);
        dc.SetTextColor(kLabelInk);
        dc.SetBkMode(TRANSPARENT);
        const double step = (s.YMax - s.YMin) / kYDivisions;
        const std::string format = ScopeValueLabelFormat(step, s.YMin);
        for (int k = 0; k <= kYDivisions; ++k) {
            // Bounded while still a double, because converting a value too large for int is
            // undefined. Limits of -1 and 1 on 300 pixels give 150 pixels per unit, so the topmost
            // division lies 300 above the bottom.
            const double offset = std::clamp(k * step * m_valueScale, -1e6, 1e6);
            const int y = std::clamp(static_cast<int>(r.bottom - std::trunc(offset)), static_cast<int>(r.top),
                                     static_cast<int>(r.bottom));
            // The lowest and highest divisions coincide with the border and get a label but no
            // line.
            if (k > 0 && k < kYDivisions) {
                dc.MoveTo(r.left + 1, y);
                dc.LineTo(r.right, y);
            }
            const std::string label = Format(format.c_str(), s.YMin + k * step);
            RECT area{r.left + 1, r.top, r.right, y};
            dc.DrawText(label.c_str(), static_cast<int>(label.size()), &area, DT_SINGLELINE | DT_BOTTOM);
        }
        if (s.YMin <= 0 && s.YMax >= 0) {
            dc.SelectObject(&m_blackPen);
            const int y = r.bottom + static_cast<int>(std::trunc(s.YMin * m_valueScale));
            dc.MoveTo(r.left + 1, y);
            dc.LineTo(r.right, y);
            dc.SelectObject(&m_greyPen);
        }
        if (TimeGridStep > 0) {
            const double step = TimeGridStep * 0.1;
            // A TimeGridStep of 5 makes steps of 0.5 seconds, and 2.6 seconds then hold 5 of them.
            // When not even one fits, n is 0 and the loop with its division by n is skipped.
            const int n = static_cast<int>(std::min(MeasuringTime / step, 1e4));
            for (int i = 1; i <= n; ++i) {
                const int x = r.left + (r.right - r.left) / n * i;
                if (x - r.left >= m_width) break;
                dc.MoveTo(x, r.top);
                dc.LineTo(x, r.bottom - 1);
                const std::string label = Format("%.3gs", i * step);
                RECT area{x - static_cast<int>(std::trunc(step * m_timeScale)), r.bottom - 20, x - 1, r.bottom - 1};
                dc.DrawText(label.c_str(), static_cast<int>(label.size()), &area, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
            }
        }
    }
    if (drawSamples && count > 1) {
        dc.SelectObject(&m_navyPen);
        // Maps a sample to a pixel: with YMin -1, 150 pixels per unit and the bottom at 320, a
        // value of 0.5 lies 225 up, at y 95. Values beyond manually set limits are held at the
        // edge of the plot.
        const auto point = [&](int k) {
            const double dx = std::trunc((Samples.SampleTime(k) - firstStamp) * 0.001 * m_timeScale);
            const double dy = std::trunc((Samples.Sample(k) - s.YMin) * m_valueScale);
            const double x = std::clamp(r.left - 1 + dx, static_cast<double>(r.left), r.right - 1.0);
            const double y = std::clamp(r.bottom - dy, static_cast<double>(r.top), r.bottom - 1.0);
            return POINT{static_cast<int>(x), static_cast<int>(y)};
        };
        // One line through all samples: at most 8191 are kept, so none wraps.
        std::vector<POINT> line(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) line[static_cast<std::size_t>(k)] = point(k);
        dc.Polyline(line.data(), count);
    }
    // The former objects go back in before the DC is released, so that the page's own pens,
    // brushes and font are not left selected in it.
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}
