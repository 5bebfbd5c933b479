/*
 * Shows the sine and cosine signals of the encoder channels as dots on a round plot, with their
 * values beside it, and lets the user jog an axis, measure noise and open amplitude windows. A
 * timer posts read commands to the worker while it is idle; the answers come back as messages that
 * fill each channel's ring and statics. A sine is stored first, and its cosine completes the pair,
 * draws it and advances the ring. The suspended flag holds the timer's commands back while the
 * page is shown, hidden or cleared, and a zero in a ring marks an empty slot.
 */
#include "velquin/operation/encoderscope/EncoderScopePage.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/encoderscope/EncoderAmplitudeDlg.h"
#include "velquin/operation/encoderscope/EncoderScopePageIds.h"
#include "velquin/page/PageHost.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/texts/TextTables.h"
#include "win32/Clock.h"
#include "velquin/operation/encoderscope/EncoderReads.h"

#include <algorithm>
#include <cmath>
#include <string>

// The range catches every button click with an id from 1394 to 1473; OnChannelButton then compares
// the id with each channel's boxes and ignores the rest.
BEGIN_MESSAGE_MAP(CEncoderScopePage, CPage)
ON_MESSAGE(UM_ENC_REF_STATUS, &CEncoderScopePage::OnEncRefStatus)
ON_MESSAGE(UM_ENC_NAS_STATUS, &CEncoderScopePage::OnEncNasStatus)
ON_MESSAGE(UM_ENC_ERROR, &CEncoderScopePage::OnEncError)
ON_MESSAGE(UM_ENC_HW_COUNT, &CEncoderScopePage::OnEncHwCount)
ON_MESSAGE(UM_ENC_AMPLITUDE, &CEncoderScopePage::OnEncAmplitude)
ON_MESSAGE(UM_ENC_SINE, &CEncoderScopePage::OnEncSine)
ON_MESSAGE(UM_ENC_COSINE, &CEncoderScopePage::OnEncCosine)
ON_MESSAGE(UM_ENC_SINE_OFFSET, &CEncoderScopePage::OnEncSineOffset)
ON_MESSAGE(UM_ENC_COSINE_OFFSET, &CEncoderScopePage::OnEncCosineOffset)
ON_MESSAGE(UM_ENC_SIGNAL_AMPLITUDE, &CEncoderScopePage::OnEncSignalAmplitude)
ON_MESSAGE(UM_ENC_OSCILLATION, &CEncoderScopePage::OnEncOscillation)
ON_MESSAGE(UM_CLOSE_AMPLITUDE_WINDOW, &CEncoderScopePage::OnCloseAmplitudeWindow)
ON_WM_PAINT()
ON_WM_CTLCOLOR()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_CONTROL_RANGE(BN_CLICKED, 1394, 1473, &CEncoderScopePage::OnChannelButton)
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kTimer = 1;
constexpr UINT kNormalIntervalMs = 200;
constexpr UINT kMinIntervalMs = 10;  // as Win32 takes a shorter timer
constexpr std::int64_t kStatusIntervalMs = 1000;
constexpr int kJogTimeoutMs = 150;
constexpr int kMillimetreUnit = 9;
// Characters without the closing null; ShowStatus reads a control back into a buffer one byte
// larger.
constexpr int kValueTextLimit = 31;

constexpr COLORREF kNearWhite = RGB(240, 240, 240);

const char* ClosedLoopText(int entry) { return UiText(ClosedLoopTexts, kClosedLoopTextsCount, entry); }

// The encoder kind's name for a channel's title; null appends nothing.
const char* EncoderKindName(int channel) {
    // The order of the tests matters: kind 0 wins over all, then a configuration of 0, then the
    // axis setting. Only after these does kind 8 look at the type per axis, so kind 8 with type 2
    // gives the same text as kind 1.
    const int kind = ControllerState.EncoderKind & 0xF;
    if (kind == 0) return "-";
    if (ControllerState.EncoderConfig == 0) return ClosedLoopText(21);
    if (kind == 4 || AxisSettingsTable[channel].EncType == 1) return ClosedLoopText(20);
    if (kind == 2) return ClosedLoopText(19);
    if (kind == 1) return ClosedLoopText(18);
    if (kind == 8) {
        switch (ControllerState.EncType1[channel].load()) {
            case 0: return ClosedLoopText(19);
            case 1: return ClosedLoopText(20);
            case 2: return ClosedLoopText(18);
            default: return ClosedLoopText(23);
        }
    }
    return nullptr;
}

// The statics the fast reads do not refresh.
template <typename F>
void ForEachSlowStatic(F&& f) {
    for (const EncoderChannelIds& ids : kEncoderChannelIds)
        for (int id : {ids.hwCount, ids.sineOffset, ids.cosineOffset, ids.cosineGain, ids.ref, ids.nas, ids.err}) f(id);
}

bool ScreenPointIn(const CWnd* control, POINT screen) {
    // Compares in screen coordinates, so the control's place on the page plays no part. PtInRect
    // leaves out the right and bottom edges.
    if (!control) return false;
    RECT r{};
    control->GetWindowRect(&r);
    return PtInRect(&r, screen) != FALSE;
}

}  // namespace

// Polling is passed to the base as off; this page's own timer posts the status and position
// commands.
CEncoderScopePage::CEncoderScopePage() : CPage(IDD_ENCODER_SCOPE_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

CEncoderScopePage::~CEncoderScopePage() = default;

// --- Page interface -----------------------------------------------------------------------

BOOL CEncoderScopePage::OnInitDialog() {
    CPage::OnInitDialog();
    // The pens and brushes are made once and stay members, because DrawChannel selects them for
    // each new sample.
    m_nullPen.CreatePen(PS_NULL, 1, 0);
    m_darkGreyPen.CreatePen(PS_SOLID, 1, RGB(64, 64, 64));
    m_navyPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
    m_redPen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    m_blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_greenPen.CreatePen(PS_SOLID, 1, RGB(10, 160, 10));
    m_orangePen.CreatePen(PS_SOLID, 1, RGB(220, 160, 10));
    m_signalRedPen.CreatePen(PS_SOLID, 1, RGB(240, 10, 10));
    m_lightGreyBrush.CreateSolidBrush(kLightGrey);
    m_nearWhiteBrush.CreateSolidBrush(kNearWhite);
    for (Channel& channel : m_channels) {
        // Neutral values until the worker's first read: offset 0 and gain 1. The jog factor is
        // replaced from the axis settings when the page is shown.
        channel.sineOffset = channel.cosineOffset = 0;
        channel.cosineGain = 1.0;
        channel.jogFactor = 0.02;
    }
    ClearRings();
    m_frozen = false;
    m_firstRead = true;
    // Holds until OnPageShown has finished, so a timer tick before that posts nothing.
    m_suspended = true;
    m_timerRunning = false;
    return TRUE;
}

void CEncoderScopePage::StopActivity() {
    if (!m_hWnd) return;
    KillTimer(kTimer);
    m_timerRunning = false;
}

void CEncoderScopePage::ApplyLanguage() {
    if (!m_hWnd) return;
    for (int channel = 0; channel < kEncoderChannels; ++channel) {
        std::string title = Format("%s [%d] = ", ClosedLoopText(17), channel + 1);
        // A kind without a name gives null, which must not be appended to a std::string; the title
        // then ends after the equals sign.
        if (const char* kind = EncoderKindName(channel)) title += kind;
        SetDlgItemText(kEncoderChannelIds[channel].title, title.c_str());
    }
}

void CEncoderScopePage::StoreControls() {
    if (!m_hWnd) return;
    // The first box is enough, since SetFastOsc sets the boxes of all channels together.
    EncoderInfoSettings.FastOsc = Checked(kEncoderChannelIds[0].fastOscBox) ? 1 : 0;
    for (int channel = 0; channel < kEncoderChannels; ++channel)
        EncoderInfoSettings.AmpWindow[channel] = Checked(kEncoderChannelIds[channel].ampBox) ? 1 : 0;
}

// Clears the buttons, then restores the options from the settings. m_suspended is raised first and
// dropped last, because SetFastOsc already starts the timer on the way.
void CEncoderScopePage::OnPageShown() {
    m_suspended = true;
    // With no bit set, no dots are drawn until a new sine and a new cosine have both come in.
    for (Channel& channel : m_channels) channel.state = 0;
    m_firstRead = true;
    ApplyLanguage();
    if (m_pHost) m_pHost->ShowPositionPanel(1);
    for (const EncoderChannelIds& ids : kEncoderChannelIds)
        for (int id : {ids.ref, ids.nas, ids.err}) SetDlgItemText(id, "");
    // Clears the option boxes as well, so it has to run before the settings below check them
    // again.
    ReleaseChannelButtons(0, -1, 0);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const AxisSettings& a = AxisSettingsTable[axis];
        // A period of 0.02 in millimetres gives 0.02 * 0.1 = 0.002. In other units gear over pitch
        // scales it: gear 1 and pitch 4 give 0.0005. Jog refuses a factor that is not finite.
        m_channels[static_cast<std::size_t>(axis)].jogFactor =
            a.Dimension == kMillimetreUnit ? a.EncoderPeriod * 0.1 : a.Gear / a.Pitch * a.EncoderPeriod * 0.1;
    }
    SetFastOsc(EncoderInfoSettings.FastOsc);
    for (int channel = 0; channel < kEncoderChannels; ++channel) {
        const int open = EncoderInfoSettings.AmpWindow[channel] ? 1 : 0;
        CheckDlgButton(kEncoderChannelIds[channel].ampBox, open ? BST_CHECKED : BST_UNCHECKED);
        // ShowAmplitudeWindow checks the box before it creates the window, so a failed creation
        // has to uncheck it here.
        if (!ShowAmplitudeWindow(channel, open)) CheckDlgButton(kEncoderChannelIds[channel].ampBox, BST_UNCHECKED);
    }
    UpdateNoiseButtons();
    if (CWnd* first = GetDlgItem(kEncoderChannelIds[0].noiseBox)) first->SetFocus();
    m_frozen = false;
    m_suspended = false;
}

void CEncoderScopePage::OnPageHidden() {
    m_suspended = true;
    for (Channel& channel : m_channels) channel.state = 0;
    m_firstRead = true;
    if (CControllerLink* link = Link.load()) static_cast<void>(link->StopAxes());  // as STOP
    // Must come before the windows are closed below: closing unchecks the amplitude boxes, and the
    // settings would then store every window as closed.
    StoreControls();
    ReleaseChannelButtons(0, -1, 1);
    for (int channel = 0; channel < kEncoderChannels; ++channel) ShowAmplitudeWindow(channel, 0);
    ClearRings();
    StopActivity();
}

// The amplitude windows are created without the page as parent and hold a reference to it, so they
// are destroyed here, before the page goes.
void CEncoderScopePage::OnDestroy() {
    for (int channel = 0; channel < kEncoderChannels; ++channel) ShowAmplitudeWindow(channel, 0);
    CPage::OnDestroy();
    if (m_timerRunning) StopActivity();
}

BOOL CEncoderScopePage::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        const WPARAM key = msg->wParam;
        // Virtual key codes of letters equal their capital ASCII codes, so Shift makes no
        // difference. Y gives index 1, and TRUE keeps the key from further handling.
        if (key >= 'X' && key <= 'Z') {
            ClearTrace(static_cast<int>(key - 'X'));
            return TRUE;
        }
    }
    return CPage::PreTranslateMessage(msg);
}

HBRUSH CEncoderScopePage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HBRUSH brush = CPage::OnCtlColor(dc, wnd, ctlColor);
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    for (const EncoderChannelIds& ids : kEncoderChannelIds)
        if (id == ids.title) {
            // Black when an encoder configuration is set, dark blue when it is 0; the brush stays
            // the one the base class chose.
            dc->SetTextColor(ControllerState.EncoderConfig ? RGB(0, 0, 0) : RGB(16, 16, 128));
            dc->SetBkMode(TRANSPARENT);
        }
    return brush;
}

void CEncoderScopePage::OnTimer(UINT_PTR) {
    const std::int64_t now = win32::NowMillis();
    // The first tick only sets the start time. The comparison below is strict, so the first status
    // poll waits for a later tick.
    if (!m_statusTimeSet) {
        m_nextStatusMs = now;
        m_statusTimeSet = true;
    }
    // A tick is dropped, not stored, while the worker is busy or the page suspended; otherwise
    // commands would pile up faster than they are done.
    CFenloThread* worker = WorkerThread.load();
    if (ControllerState.Busy || m_suspended || !ControllerState.Connected || !worker || !worker->Idle || !Link.load())
        return;
    const bool noise = std::any_of(std::begin(kEncoderChannelIds), std::end(kEncoderChannelIds),
                                   [&](const EncoderChannelIds& ids) { return Checked(ids.noiseBox); });
    if (noise) worker->PostCommand(TM_READ_OSCILLATION);
    if (now > m_nextStatusMs) {
        m_nextStatusMs = now + kStatusIntervalMs;
        worker->PostCommand(TM_POLL_STATUS);
    }
    worker->PostCommand(TM_POLL_POSITIONS);
    // m_firstRead falls when the first cosine message arrives, not when the command is posted, so
    // the full read repeats until samples have come.
    worker->PostCommand(TM_READ_ENCODER_INFO, 0, m_firstRead ? 99 : 0);
}

// --- Actions ------------------------------------------------------------------------------

void CEncoderScopePage::ReleaseChannelButtons(int button, int channel, int keepOptions) {
    // button is the id that keeps its state, 0 for none; a negative channel means all. With
    // keepOptions the amplitude and fast boxes stay as they are. Only the controls change here: no
    // speed is sent.
    if (!m_hWnd) return;
    for (int c = 0; c < kEncoderChannels; ++c) {
        if (channel >= 0 && c != channel) continue;
        const EncoderChannelIds& ids = kEncoderChannelIds[c];
        for (int id : {ids.jogBackBox, ids.jogStopBox, ids.jogForwardBox, ids.noiseBox})
            if (id != button) CheckDlgButton(id, BST_UNCHECKED);
        // The noise field follows its box: it goes grey unless the noise box is the one just
        // clicked.
        if (ids.noiseBox != button)
            if (CWnd* noise = GetDlgItem(ids.noise)) noise->EnableWindow(FALSE);
        if (keepOptions) continue;
        for (int id : {ids.ampBox, ids.fastOscBox})
            if (id != button) CheckDlgButton(id, BST_UNCHECKED);
    }
}

int CEncoderScopePage::ShowAmplitudeWindow(int channel, int show) {
    // Returns 0 for a channel out of range, a missing page window or a failed creation, and 1
    // otherwise. The box already shows the wanted state when it fails, so the callers uncheck it.
    if (channel < 0 || channel >= kEncoderChannels || !m_hWnd) return 0;
    Channel& c = m_channels[static_cast<std::size_t>(channel)];
    CheckDlgButton(kEncoderChannelIds[channel].ampBox, show ? BST_CHECKED : BST_UNCHECKED);
    if (!show) {
        // Cleared before the window is destroyed, so that OnEncAmplitude passes no more values to
        // it.
        c.windowOpen = false;
        if (c.window) {
            c.window->DestroyWindow();
            c.window.reset();
        }
        return 1;
    }
    // A window that exists is only raised; its amplitude numbering goes on.
    if (!c.window) {
        auto window = std::make_unique<CEncoderAmplitudeDlg>(channel, *this);
        if (!window->Create(IDD_ENCODER_AMPLITUDE, nullptr)) return 0;
        window->SetWindowText(Format("Encoder Amplitude %d [%c]", channel + 1, "XYZ"[channel]).c_str());
        // Taken over only after Create has succeeded; on the return above the local pointer frees
        // the dialog.
        c.window = std::move(window);
        c.amplitudesSinceOpen = 0;
        c.windowOpen = true;
    }
    c.window->ShowWindow(SW_SHOW);
    c.window->BringWindowToTop();
    return 1;
}

void CEncoderScopePage::AmplitudeWindowClosed(int channel) {
    // Marks the window as closed but keeps its object; ShowAmplitudeWindow with 0 destroys it.
    if (channel >= 0 && channel < kEncoderChannels) m_channels[static_cast<std::size_t>(channel)].windowOpen = false;
}

LRESULT CEncoderScopePage::OnCloseAmplitudeWindow(WPARAM channel, LPARAM) {
    // The channel comes from a message parameter; ShowAmplitudeWindow checks its range.
    ShowAmplitudeWindow(static_cast<int>(channel), 0);
    return 0;
}

void CEncoderScopePage::ClearTrace(int channel) {
    if (channel < 0 || channel > 3) return;
    m_suspended = m_frozen = true;
    Channel& c = m_channels[static_cast<std::size_t>(channel)];
    c.sine.fill(0);
    c.cosine.fill(0);
    // With the count at 0, OnNewestDot reports no earlier dot, so the next sample is drawn in any
    // case.
    c.counter = 0;
    m_frozen = false;
    // Redraws the empty plot only: background without dots.
    if (channel < kEncoderChannels) DrawChannel(channel, true, false, 0);
    m_suspended = false;
}

void CEncoderScopePage::SetFastOsc(int on) {
    for (const EncoderChannelIds& ids : kEncoderChannelIds)
        CheckDlgButton(ids.fastOscBox, on ? BST_CHECKED : BST_UNCHECKED);
    // A delay of 5 from the settings becomes 10 ms; with fast display off the interval is 200 ms.
    const UINT interval =
        on ? static_cast<UINT>(std::max<int>(EncoderInfoSettings.FastOscDelay, kMinIntervalMs)) : kNormalIntervalMs;
    // A timer with the same id is replaced by SetTimer, so switching the mode needs no KillTimer.
    SetTimer(kTimer, interval, nullptr);
    m_timerRunning = true;
    // The fast cycle does not read these values; greyed out, they are not taken for current ones.
    ForEachSlowStatic([&](int id) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? FALSE : TRUE);
    });
}

void CEncoderScopePage::UpdateNoiseButtons() {
    for (int channel = 0; channel < kEncoderChannels; ++channel) {
        const EncoderChannelIds& ids = kEncoderChannelIds[channel];
        if (!Checked(ids.noiseBox)) continue;
        // Stands there until the worker posts the first result of this measurement.
        SetDlgItemText(ids.noise, "...");
        // A jog would make the noise meaningless: it stops.
        for (int box : {ids.jogForwardBox, ids.jogBackBox}) {
            if (!Checked(box)) continue;
            // Unchecked first, so that Jog finds the box off and sends speed 0.
            CheckDlgButton(box, BST_UNCHECKED);
            Jog(channel, box, box == ids.jogForwardBox ? 1 : -1);
            // Jog releases the channel's other buttons, the noise box among them, so it has to be
            // checked again or the measurement would end here.
            CheckDlgButton(ids.noiseBox, BST_CHECKED);
        }
    }
    for (const EncoderChannelIds& ids : kEncoderChannelIds)
        if (CWnd* noise = GetDlgItem(ids.noise)) noise->EnableWindow(Checked(ids.noiseBox) ? TRUE : FALSE);
}

void CEncoderScopePage::Jog(int channel, int box, int direction) {
    // Leaves the clicked box alone and clears the channel's other jog boxes and its noise box; the
    // options stay.
    ReleaseChannelButtons(box, channel, 1);
    const double factor = m_channels[static_cast<std::size_t>(channel)].jogFactor;
    // A zero pitch gives no speed to send: the jog does not start.
    if (!std::isfinite(factor)) {
        CheckDlgButton(box, BST_UNCHECKED);
        return;
    }
    // The box acts as a switch: checked, a factor of 0.02 backwards sends "!speed x -0.020000000"
    // for channel 0; unchecked, or with direction 0, it sends 0.
    const double speed = direction != 0 && Checked(box) ? direction * factor : 0.0;
    // No reply comes to a speed; a lost one shows in the channel's counts.
    static_cast<void>(SendCommand(Format("!speed %c %.9lf\r", "xyz"[channel], speed), kJogTimeoutMs));
}

void CEncoderScopePage::OnChannelButton(UINT id) {
    for (int channel = 0; channel < kEncoderChannels; ++channel) {
        const EncoderChannelIds& ids = kEncoderChannelIds[channel];
        const int box = static_cast<int>(id);
        if (box == ids.noiseBox) return UpdateNoiseButtons();
        if (box == ids.fastOscBox) return SetFastOsc(Checked(box) ? 1 : 0);
        if (box == ids.ampBox) {
            if (!ShowAmplitudeWindow(channel, Checked(box) ? 1 : 0)) CheckDlgButton(box, BST_UNCHECKED);
            return;
        }
        if (box == ids.jogBackBox) return Jog(channel, box, -1);
        if (box == ids.jogForwardBox) return Jog(channel, box, 1);
        if (box == ids.jogStopBox) {
            // Id 0 matches no box, so the release clears the stop box itself too, and direction 0
            // sends speed 0.
            Jog(channel, 0, 0);
            return;
        }
    }
}

void CEncoderScopePage::OnLButtonDown(UINT flags, CPoint point) {
    // The point comes in client coordinates, while the control rectangles are read in screen
    // coordinates.
    POINT screen = point;
    ClientToScreen(&screen);
    for (int channel = 0; channel < kEncoderChannels; ++channel) {
        const EncoderChannelIds& ids = kEncoderChannelIds[channel];
        if (ScreenPointIn(GetDlgItem(ids.err), screen))  // the next read shows whether it cleared
            static_cast<void>(SendCommand(Format("!encerr %c 0\r", "xyz"[channel]), 0));
        if (ScreenPointIn(GetDlgItem(ids.plot), screen)) ClearTrace(channel);
    }
    CPage::OnLButtonDown(flags, point);
}

// --- Values from the worker ---------------------------------------------------------------

int CEncoderScopePage::ChannelValue(int channel, LPARAM value) const {
    const int axes = ControllerState.AxisCount;
    // A channel whose axis does not exist counts as 0: with AxisCount 1, channels 1 and 2. Channel
    // 0 is not checked.
    if ((channel == 1 && axes < 2) || (channel == 2 && axes < 3)) return 0;
    return static_cast<int>(value);
}

void CEncoderScopePage::ShowValue(int id, double value, int decimals, char suffix) {
    // The number of decimals goes into a format of its own: 3 gives "%.3lf", which shows 1.25 as
    // "1.250".
    const std::string format = Format("%%.%dlf", decimals);
    std::string text = Format(format.c_str(), value);
    if (suffix) text += suffix;
    // Cut to what ShowStatus can read back; a longer text would differ at each comparison and be
    // written again every time.
    text.resize(std::min<std::size_t>(text.size(), kValueTextLimit));
    ShowStatus(id, text.c_str());
}

void CEncoderScopePage::ShowStatus(int id, const char* text) {
    char shown[kValueTextLimit + 1] = {};
    GetDlgItemText(id, shown, sizeof shown);
    // Written only when it differs, so that repeated equal values do not redraw the static.
    if (std::string(shown) != text) SetDlgItemText(id, text);
}

namespace {
// WPARAM is unsigned, so a negative channel arrives as a huge number and is refused by the same
// comparison.
bool ValidChannel(WPARAM channel) { return channel < kEncoderChannels; }
bool Absent(int channel) {
    return (channel == 1 && ControllerState.AxisCount < 2) || (channel == 2 && ControllerState.AxisCount < 3);
}
}  // namespace

LRESULT CEncoderScopePage::OnEncRefStatus(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    ShowStatus(kEncoderChannelIds[c].ref, !Absent(c) && value != 0 ? "REF" : "");
    return 0;
}

LRESULT CEncoderScopePage::OnEncNasStatus(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    ShowStatus(kEncoderChannelIds[c].nas, !Absent(c) && value != 0 ? "NAS" : "");
    return 0;
}

LRESULT CEncoderScopePage::OnEncError(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    // value is a character, not a number: only '0' on an existing axis clears the field.
    ShowStatus(kEncoderChannelIds[c].err, !Absent(c) && value == '0' ? "" : "ERR");
    return 0;
}

LRESULT CEncoderScopePage::OnEncHwCount(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    ShowValue(kEncoderChannelIds[c].hwCount, ChannelValue(c, value), 0);
    return 0;
}

LRESULT CEncoderScopePage::OnEncAmplitude(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    const int amplitude = ChannelValue(c, value);
    ShowValue(kEncoderChannelIds[c].amplitude, amplitude, 0, '%');
    Channel& data = m_channels[channel];
    // Values are numbered from 0 since the window was created. The number grows only when a value
    // is really passed on, so the window sees no gaps.
    if (Checked(kEncoderChannelIds[c].ampBox) && data.windowOpen && data.window && data.window->Channel == c)
        data.window->AddAmplitude(amplitude, data.amplitudesSinceOpen++, false, true);
    return 0;
}

LRESULT CEncoderScopePage::OnEncSine(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    // A real 0 is stored as 1, because 0 marks an empty slot that DotOf does not draw. For an
    // absent axis ChannelValue still returns 0, so its slot stays empty.
    const int sine = ChannelValue(c, value == 0 ? 1 : value);
    Channel& data = m_channels[channel];
    // counter is not advanced here: the cosine that follows must land in the same slot.
    data.sine[data.counter % Channel::kRingSlots] = sine;
    data.state |= 1;
    ShowValue(kEncoderChannelIds[c].sine, sine, 0);
    return 0;
}

LRESULT CEncoderScopePage::OnEncCosine(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    const int cosine = ChannelValue(c, value == 0 ? 1 : value);
    Channel& data = m_channels[channel];
    data.cosine[data.counter % Channel::kRingSlots] = cosine;
    // Bit 0 stands for a sine and bit 1 for a cosine; drawing needs both, a state of 3.
    data.state |= 2;
    ShowValue(kEncoderChannelIds[c].cosine, cosine, 0);
    // The samples have arrived, so the timer goes over from the full read to the cyclic one.
    m_firstRead = false;
    // A stage at rest gives samples that differ by noise only: redrawing the same dot
    // would change no pixel, yet have the whole page drawn on the screen again.
    if (!OnNewestDot(c)) DrawChannel(c, false, true, data.counter);
    // Advanced only after drawing, which takes counter as the newest slot; from here on it names
    // the slot to fill next.
    ++data.counter;
    return 0;
}

LRESULT CEncoderScopePage::OnEncSineOffset(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    // Used from the next drawing on; dots already on the screen stay where they are until the plot
    // is painted again.
    m_channels[channel].sineOffset = ChannelValue(c, value);
    ShowValue(kEncoderChannelIds[c].sineOffset, m_channels[channel].sineOffset, 0);
    return 0;
}

LRESULT CEncoderScopePage::OnEncCosineOffset(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    m_channels[channel].cosineOffset = ChannelValue(c, value);
    ShowValue(kEncoderChannelIds[c].cosineOffset, m_channels[channel].cosineOffset, 0);
    return 0;
}

LRESULT CEncoderScopePage::OnEncSignalAmplitude(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    // Undoes the worker's factor of 1000: 1250 becomes 1.25.
    m_channels[channel].cosineGain = ChannelValue(c, value) * 0.001;
    ShowValue(kEncoderChannelIds[c].cosineGain, m_channels[channel].cosineGain, 3);
    return 0;
}

LRESULT CEncoderScopePage::OnEncOscillation(WPARAM channel, LPARAM value) {
    if (!ValidChannel(channel)) return 0;
    const int c = static_cast<int>(channel);
    ShowValue(kEncoderChannelIds[c].noise, ChannelValue(c, value), 0);
    return 0;
}

// --- Drawing ------------------------------------------------------------------------------

void CEncoderScopePage::ClearRings() {
    // Zeros make all slots empty for DotOf, and the count starts again with the first slot.
    for (Channel& channel : m_channels) {
        channel.sine.fill(0);
        channel.cosine.fill(0);
        channel.counter = 0;
    }
}

void CEncoderScopePage::OnPaint() {
    CPaintDC dc(this);
    // counter already names the slot to fill next, so the newest complete pair is one before it.
    // With a count of 0 the index wraps round to an emptied slot, and nothing is drawn there.
    for (int channel = 0; channel < kEncoderChannels; ++channel)
        DrawChannel(channel, true, true, m_channels[static_cast<std::size_t>(channel)].counter - 1, &dc);
}

// Worked out anew for each drawing from the controls' present places and the channel's latest
// offsets and gain, so nothing has to be updated when these change. Without the window or one of
// the two controls there is no geometry and nothing is drawn.
std::optional<CEncoderScopePage::PlotGeometry> CEncoderScopePage::GeometryOf(int channel) const {
    if (!m_hWnd || channel < 0 || channel >= kEncoderChannels) return std::nullopt;
    const EncoderChannelIds& ids = kEncoderChannelIds[channel];
    CWnd* group = GetDlgItem(ids.plot);
    CWnd* title = GetDlgItem(ids.title);
    if (!group || !title) return std::nullopt;
    RECT groupRect{}, titleRect{}, pageRect{};
    group->GetWindowRect(&groupRect);
    title->GetWindowRect(&titleRect);
    GetWindowRect(&pageRect);
    PlotGeometry geometry;
    geometry.square = PlotSquareOf(groupRect, titleRect, pageRect);
    const Channel& data = m_channels[static_cast<std::size_t>(channel)];
    SignalCorrection& correction = geometry.correction;
    correction.corrected = EncoderInfoSettings.OscData != 0;
    correction.sineOffset = data.sineOffset;
    correction.cosineOffset = data.cosineOffset;
    correction.cosineGain = data.cosineGain;
    // Depends on the correction and both offsets, so it is taken after they are known; the dot's
    // place and its colour band must use the same scale.
    correction.fullScale = FullScale(correction.corrected, data.sineOffset, data.cosineOffset);
    return geometry;
}

std::optional<RECT> CEncoderScopePage::DotOf(const Channel& data, unsigned slot, const PlotGeometry& geometry) const {
    // Any slot number will do: the remainder brings it into the ring, so callers can pass counter
    // - 1 or a running count.
    const int sine = data.sine[slot % Channel::kRingSlots];
    const int cosine = data.cosine[slot % Channel::kRingSlots];
    if (sine == 0 || cosine == 0) return std::nullopt;
    const SignalPoint point = PointOf(sine, cosine, geometry.correction);
    return DotAt(ScreenPointOf(point, geometry.square, geometry.correction.fullScale), geometry.square);
}

bool CEncoderScopePage::OnNewestDot(int channel) const {
    const Channel& data = m_channels[static_cast<std::size_t>(channel)];
    const std::optional<PlotGeometry> geometry = GeometryOf(channel);
    // Called before counter advances, so slot counter holds the new pair and counter - 1 the one
    // before. On the first pair, an incomplete one or a frozen page the answer is false, and
    // DrawChannel decides for itself.
    if (data.counter == 0 || data.state != 3 || m_frozen || !geometry) return false;
    const std::optional<RECT> newest = DotOf(data, data.counter, *geometry);
    const std::optional<RECT> before = DotOf(data, data.counter - 1, *geometry);
    // Compares pixel rectangles, not signal values: different samples that round to the same dot
    // count as equal.
    return newest && before && EqualRect(&*newest, &*before);
}

// With background the whole plot is painted with every ring slot; without it only the last two
// dots are added to what is on the screen. dc is the paint context from OnPaint, or null for a
// direct drawing between paints.
void CEncoderScopePage::DrawChannel(int channel, bool background, bool points, unsigned counter, CDC* dc) {
    const std::optional<PlotGeometry> geometry = GeometryOf(channel);
    if (!geometry) return;
    const PlotSquare& square = geometry->square;
    const SignalCorrection& correction = geometry->correction;

    std::unique_ptr<CClientDC> windowDc;  // the page's own DC, released at the end
    if (!dc) {
        windowDc = std::make_unique<CClientDC>(this);
        dc = windowDc.get();
    }
    const Channel& data = m_channels[static_cast<std::size_t>(channel)];

    // The null pen leaves the two ellipses below without an outline. The old pen and brush are
    // kept to be put back at the end.
    CPen* oldPen = dc->SelectObject(&m_nullPen);
    CBrush* oldBrush = dc->SelectObject(&m_lightGreyBrush);
    if (background) {
        dc->SetBkMode(OPAQUE);
        const RECT whole{square.left, square.top, square.right, square.bottom};
        dc->FillRect(&whole, &m_lightGreyBrush);
        dc->SelectObject(&m_nearWhiteBrush);
        dc->Ellipse(square.cx - square.hw, square.cy - square.hh, square.cx + square.hw, square.cy + square.hh);
        dc->SelectObject(&m_lightGreyBrush);
        // The inner ellipse has 30 percent of the outer half axes: a half width of 100 gives 30.
        // Filled with the plot's grey, it leaves a light ring between the two.
        const int innerW = static_cast<int>(square.hw * 0.3);
        const int innerH = static_cast<int>(square.hh * 0.3);
        dc->Ellipse(square.cx - innerW, square.cy - innerH, square.cx + innerW, square.cy + innerH);
        dc->SelectObject(&m_darkGreyPen);
        dc->SetBkMode(TRANSPARENT);
        dc->FrameRect(&whole, &m_lightGreyBrush);
        dc->MoveTo(square.left, square.cy);
        dc->LineTo(square.right, square.cy);
        dc->MoveTo(square.cx, square.top);
        dc->LineTo(square.cx, square.bottom);
    }
    if (points && !m_frozen && data.state == 3) {
        const bool colours = EncoderInfoSettings.OscColor != 0;
        // Null at first, so the first dot selects its pen whatever the background left selected;
        // after that the pen changes only when the colour does.
        CPen* selected = nullptr;
        const auto drawSlot = [&](unsigned slot, bool newest) {
            const std::optional<RECT> dot = DotOf(data, slot, *geometry);
            if (!dot) return;
            const SignalPoint point =
                PointOf(data.sine[slot % Channel::kRingSlots], data.cosine[slot % Channel::kRingSlots], correction);
            CPen* pen = &m_navyPen;
            if (newest) {
                pen = colours ? &m_blackPen : &m_redPen;
            } else if (colours) {
                const int band = BandOf(point, correction.fullScale);
                pen = band == 0 ? &m_greenPen : band == 1 ? &m_orangePen : &m_signalRedPen;
            }
            if (pen != selected) dc->SelectObject(selected = pen);
            dc->Ellipse(&*dot);
        };
        if (background)
            for (unsigned slot = 0; slot < Channel::kRingSlots; ++slot) drawSlot(slot, false);
        // This dot was drawn as the newest one last time and still has that colour; drawing it
        // again gives it the colour of an older dot.
        drawSlot(counter - 1, false);
        // Drawn last, so that the newest dot lies on top of the others.
        drawSlot(counter, true);
    }
    // The page's own pen and brush must not stay selected when the context is released, so the old
    // ones go back before windowDc ends.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
