/*
 * Shows one channel's amplitude as text, bar and plot, drawing directly on the client area. New
 * values enter through AddAmplitude, which fits the axis, stores the point in a ring of 2048 slots
 * and draws the newest segment; painting and clicking use the same method with full set, which
 * redraws without storing. The pens, brush and font made in OnInitDialog serve all later drawing.
 * The window's position is read from EncoderInfoSettings at the start and written back in
 * OnDestroy, indexed by Channel.
 */
#include "velquin/operation/encoderscope/EncoderAmplitudeDlg.h"

#include "velquin/operation/encoderscope/EncoderScopePage.h"
#include "velquin/operation/encoderscope/EncoderScopePageIds.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/TransferExchange.h"

#include <algorithm>
#include <string>

BEGIN_MESSAGE_MAP(CEncoderAmplitudeDlg, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kBarTop = 120;  // percent at the bar's top and the plot's
// Stored amplitudes and the text may reach this value, while the plot stops at kBarTop.
constexpr int kMaxAmplitude = 200;
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kRed = RGB(255, 32, 32);
constexpr COLORREF kLabelInk = RGB(0, 0, 192);
constexpr COLORREF kStartBar = RGB(0, 192, 0);
// The window must be wider and higher than this, in pixels, for its saved position to be used.
constexpr int kMinPlacedSize = 50;

// Moves the dot as a whole instead of cutting it, so it keeps its 2 x 2 size at the plot's edges.
RECT ClipDot(POINT p, const RECT& plot) {
    RECT dot{p.x - 1, p.y - 1, p.x + 1, p.y + 1};
    if (dot.left < plot.left) OffsetRect(&dot, plot.left - dot.left, 0);
    if (dot.right > plot.right) OffsetRect(&dot, plot.right - dot.right, 0);
    if (dot.top < plot.top) OffsetRect(&dot, 0, plot.top - dot.top);
    if (dot.bottom > plot.bottom) OffsetRect(&dot, 0, plot.bottom - dot.bottom);
    return dot;
}

}  // namespace

CEncoderAmplitudeDlg::CEncoderAmplitudeDlg(int channel, CEncoderScopePage& page)
    : CDialog(IDD_ENCODER_AMPLITUDE), Channel(channel), m_page(page) {}

BOOL CEncoderAmplitudeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // An owned window gets no task bar button by default; this style forces one.
    ModifyStyleEx(0, WS_EX_APPWINDOW);
    const HICON icon = AfxGetApp()->LoadIcon(IDI_ENCODER_AMPLITUDE);
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    SendDlgItemMessage(IDC_AMP_BAR, PBM_SETRANGE32, 0, kBarTop);
    SendDlgItemMessage(IDC_AMP_BAR, PBM_SETPOS, 0);
    SendDlgItemMessage(IDC_AMP_BAR, PBM_SETBARCOLOR, 0, kStartBar);
    m_font.CreateFont(10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    // These GDI objects live as long as the dialog, so each redraw only selects them and creates
    // nothing.
    m_greyPen.CreatePen(PS_SOLID, 1, kLightGrey);
    m_navyPen.CreatePen(PS_SOLID, 1, kNavy);
    m_redPen.CreatePen(PS_SOLID, 1, kRed);
    m_whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    RestorePlacement();
    return TRUE;
}

// Moves the window to its channel's saved corner, or cascades it when that corner is unusable.
// Only left and top are taken from the settings; the size stays that of the dialog just created,
// so the saved right and bottom play no part here.
void CEncoderAmplitudeDlg::RestorePlacement() {
    const EncoderInfoSettingsRecord& s = EncoderInfoSettings;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(&placement);
    RECT& normal = placement.rcNormalPosition;
    OffsetRect(&normal, s.WinLeft[Channel] - normal.left, s.WinTop[Channel] - normal.top);
    // A saved left of 0 or less counts as no position, so zeroed settings lead to the cascade:
    // channel 0 at the corner, channel 1 one frame width right and one caption height down.
    const bool onScreen = s.WinLeft[Channel] > 0 && normal.right - normal.left > kMinPlacedSize &&
                          normal.bottom - normal.top > kMinPlacedSize &&
                          s.WinLeft[Channel] < GetSystemMetrics(SM_CXFULLSCREEN) &&
                          s.WinTop[Channel] < GetSystemMetrics(SM_CYFULLSCREEN);
    if (onScreen) {
        placement.flags = static_cast<UINT>(s.WinFlags[Channel]);
        placement.showCmd = static_cast<UINT>(s.WinShow[Channel]);
        placement.ptMinPosition = POINT{0, 0};
        placement.ptMaxPosition = POINT{-GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER)};
        SetWindowPlacement(&placement);
    } else {
        // The three channels' windows cascade.
        SetWindowPos(nullptr, GetSystemMetrics(SM_CXDLGFRAME) * Channel, GetSystemMetrics(SM_CYCAPTION) * Channel, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    }
}

void CEncoderAmplitudeDlg::OnCancel() {
    // The page destroys and deletes this window: not while this handler runs.
    m_page.PostMessage(UM_CLOSE_AMPLITUDE_WINDOW, static_cast<WPARAM>(Channel));
}

// Windows sends WM_DESTROY while the handle is still valid, so the placement can still be read
// here. The channel test guards the settings arrays against an index outside 0..3, and a failed
// read leaves the earlier values in place.
void CEncoderAmplitudeDlg::OnDestroy() {
    m_page.AmplitudeWindowClosed(Channel);
    CWnd::OnDestroy();
    if (Channel < 0 || Channel > 3) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(&placement)) return;
    EncoderInfoSettingsRecord& s = EncoderInfoSettings;
    s.WinFlags[Channel] = static_cast<int>(placement.flags);
    s.WinShow[Channel] = static_cast<int>(placement.showCmd);
    s.WinLeft[Channel] = placement.rcNormalPosition.left;
    s.WinTop[Channel] = placement.rcNormalPosition.top;
    s.WinRight[Channel] = placement.rcNormalPosition.right;
    s.WinBottom[Channel] = placement.rcNormalPosition.bottom;
}

// The CPaintDC is opened and closed only to validate the window; without it Windows would keep
// sending WM_PAINT. The drawing then goes through a client DC that is not clipped to the update
// region. The zeros passed are not stored, and x = 0 always lies on the axis, so it cannot grow.
void CEncoderAmplitudeDlg::OnPaint() {
    { CPaintDC paint(this); }
    AddAmplitude(0, 0, true, true);
}

void CEncoderAmplitudeDlg::OnLButtonDown(UINT flags, CPoint point) {
    const RECT plot = PlotRect();
    if (PtInRect(&plot, point)) {
        // Cleared points have amplitude 0, which DrawSegment leaves undrawn, so the plot is empty
        // without resetting m_counter. The axis keeps the range it has grown to.
        m_history.fill(HistoryPoint{});
        AddAmplitude(0, 0, true, false);
    }
    CDialog::OnLButtonDown(flags, point);
}

// Recomputed from the group box on each call, in client coordinates. The right edge moves in by
// one pixel because DrawFrame draws its closing line at plot.right itself.
RECT CEncoderAmplitudeDlg::PlotRect() const {
    RECT box{};
    if (CWnd* group = GetDlgItem(IDC_AMP_PLOT)) group->GetWindowRect(&box);
    ScreenToClient(&box);
    box.right -= 1;
    return box;
}

// Does nothing without a window. The axis is fitted before any drawing because both the grid and
// the points depend on its scale; when it changes, what is on screen no longer matches and
// everything is redrawn.
void CEncoderAmplitudeDlg::AddAmplitude(int amplitude, double x, bool full, bool points) {
    if (!m_hWnd) return;
    amplitude = std::clamp(amplitude, 0, kMaxAmplitude);
    const RECT plot = PlotRect();
    if (m_axis.Autoscale(x, plot.right - plot.left)) full = true;
    CClientDC dc(this);
    if (full) {
        DrawFrame(dc, plot);
        if (points)
            // Oldest first, so that the text and the bar end on the newest amplitude.
            for (unsigned k = 1; k <= kHistorySlots; ++k) DrawSegment(dc, plot, (m_counter + k) % kHistorySlots);
        return;
    }
    if (!points) return;
    const HistoryPoint& newest = m_history[m_counter % kHistorySlots];
    // A repeat of the newest point takes no new slot, so a steady signal does not push older
    // points out of the ring. It is still drawn again below.
    if (x != newest.x || amplitude != newest.amplitude) {
        m_counter = (m_counter + 1) % kHistorySlots;
        m_history[m_counter] = HistoryPoint{x, amplitude};
    }
    DrawSegment(dc, plot, m_counter);
}

// Paints the white background first, which erases the old curve, then the percent lines and the
// vertical grid. The DC's own objects are selected back at the end, since a GDI object must not
// stay selected when it is deleted.
void CEncoderAmplitudeDlg::DrawFrame(CDC& dc, const RECT& plot) {
    const int height = plot.bottom - plot.top;
    const int width = plot.right - plot.left;
    dc.SetBkMode(OPAQUE);
    CPen* oldPen = dc.SelectObject(&m_greyPen);
    CBrush* oldBrush = dc.SelectObject(&m_whiteBrush);
    CFont* oldFont = dc.SelectObject(&m_font);
    dc.Rectangle(&plot);
    dc.SetTextColor(kLabelInk);
    dc.SetBkMode(TRANSPARENT);
    for (int h = 0; h <= kBarTop; h += 10) {
        dc.SelectObject(h == 30 || h == 100 ? &m_redPen : &m_greyPen);
        // With a height of 240, the 30 % line lies 60 pixels above the bottom. Its label stands
        // directly on the line.
        const int y = plot.bottom - h * height / kBarTop;
        dc.MoveTo(plot.left, y);
        dc.LineTo(plot.right, y);
        if (h == 0) continue;
        const std::string label = Format("%3d%%", h);
        RECT area{plot.left + 1, plot.top, plot.right, y};
        dc.DrawText(label.c_str(), static_cast<int>(label.size()), &area, DT_SINGLELINE | DT_BOTTOM);
    }
    dc.SelectObject(&m_greyPen);
    const int step = m_axis.Step();
    const int pixels = m_axis.PixelStep();
    int value = m_axis.Minimum();
    // The loop ends because PixelStep is at least 1. It stops short of the width, so the right
    // edge gets its own line afterwards.
    for (int x = 0; x < width; x += pixels, value += step) {
        dc.MoveTo(plot.left + x, plot.top);
        dc.LineTo(plot.left + x, plot.bottom);
        if (x == 0) continue;
        const std::string label = AxisLabel(value);
        RECT area{plot.left + x - pixels, plot.bottom - 20, plot.left + x - 1, plot.bottom - 1};
        dc.DrawText(label.c_str(), static_cast<int>(label.size()), &area, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);
    }
    dc.MoveTo(plot.right, plot.top);
    dc.LineTo(plot.right, plot.bottom);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// Draws the line from the slot before to this one and brings the text and bar up to date. A
// segment is skipped when either end has amplitude 0, which also keeps unused slots off the plot.
void CEncoderAmplitudeDlg::DrawSegment(CDC& dc, const RECT& plot, unsigned slot) {
    const HistoryPoint& point = m_history[slot];
    const HistoryPoint& previous = m_history[slot == 0 ? 0 : slot - 1];
    const std::string text = Format("%d%%", point.amplitude);
    char shown[8] = {};
    GetDlgItemText(IDC_AMP_TEXT, shown, sizeof shown);
    // Text and bar change together and only when the percentage differs, which saves needless
    // repainting. The buffer holds seven characters, and the longest text, "200%", needs four.
    if (text.compare(0, 7, shown) != 0) {
        SetDlgItemText(IDC_AMP_TEXT, text.c_str());
        SendDlgItemMessage(IDC_AMP_BAR, PBM_SETBARCOLOR, 0, AmplitudeBarColor(point.amplitude));
        SendDlgItemMessage(IDC_AMP_BAR, PBM_SETPOS, static_cast<WPARAM>(point.amplitude));
    }
    const int height = plot.bottom - plot.top;
    const auto pixel = [&](const HistoryPoint& p) {
        // Amplitudes above 120 are drawn at the plot's top edge: 150 lands where 120 does.
        const int amplitude = std::min(p.amplitude, kBarTop);
        return POINT{plot.left + static_cast<int>((p.x - m_axis.Minimum()) * m_axis.Scale()),
                     plot.bottom - amplitude * height / kBarTop};
    };
    const POINT from = pixel(previous);
    const POINT to = pixel(point);
    // A point on the left edge or the bottom (amplitude 0) is not drawn.
    if (from.x == plot.left || to.x == plot.left || from.y == plot.bottom || to.y == plot.bottom) return;
    // The earlier point's dot is painted over in navy and the new one drawn in red, so red marks
    // the latest point.
    CPen* oldPen = dc.SelectObject(&m_navyPen);
    const RECT fromDot = ClipDot(from, plot);
    dc.Ellipse(&fromDot);
    dc.MoveTo(from);
    dc.LineTo(to);
    dc.SelectObject(&m_redPen);
    const RECT toDot = ClipDot(to, plot);
    dc.Ellipse(&toDot);
    dc.SelectObject(oldPen);
}
