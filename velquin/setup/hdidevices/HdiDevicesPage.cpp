/*
 * Shows the hand-input device's state while the page is visible. A timer posts poll commands to
 * the worker, which posts its results back as window messages; the message map hands each to a
 * handler that updates the controls. The offsets arrive in messages of their own and are kept in
 * m_offsets, because each later pair of signals needs them for its amplitude. ShownDevice is
 * shared with the worker, which compares it with the device it detects to decide whether to report
 * again.
 */
#include "velquin/setup/hdidevices/HdiDevicesPage.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/page/PageHost.h"
#include "velquin/setup/hdidevices/HdiDeviceValues.h"
#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"
#include "velquin/setup/hdidevices/HdiPoll.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMs = 200;
constexpr int kTextLength = 15;
constexpr int kKolmdrive = 3;
constexpr int kAmplitudeBars[2] = {IDC_HDI_AMP_X_BAR, IDC_HDI_AMP_Y_BAR};
constexpr int kAmplitudeTexts[2] = {IDC_HDI_AMP_X, IDC_HDI_AMP_Y};

// Counts the timer's ticks over the program's run; every fourth polls the positions.
unsigned g_ticks = 0;

}  // namespace

// The worker only posts these messages, so the handlers run on the window's own thread and
// m_offsets needs no lock.
BEGIN_MESSAGE_MAP(CHdiDevicesPage, CPage)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(UM_HDI_KEYS, &CHdiDevicesPage::OnHdiKeys)
ON_MESSAGE(UM_HDI_DEVICE, &CHdiDevicesPage::OnHdiDevice)
ON_MESSAGE(UM_HDI_CHANNEL32, &CHdiDevicesPage::OnXSignals)
ON_MESSAGE(UM_HDI_CHANNEL33, &CHdiDevicesPage::OnYSignals)
ON_MESSAGE(UM_HDI_CHANNEL34, &CHdiDevicesPage::OnXOffsets)
ON_MESSAGE(UM_HDI_CHANNEL35, &CHdiDevicesPage::OnYOffsets)
ON_MESSAGE(UM_HDI_CHANNEL36, &CHdiDevicesPage::OnXFactors)
ON_MESSAGE(UM_HDI_CHANNEL37, &CHdiDevicesPage::OnYFactors)
ON_MESSAGE(UM_HDI_KEY_LEVEL, &CHdiDevicesPage::OnKeyLevel)
END_MESSAGE_MAP()

CHdiDevicesPage::CHdiDevicesPage() : CPage(IDD_HDI_DEVICES_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

BOOL CHdiDevicesPage::OnInitDialog() {
    CPage::OnInitDialog();
    m_timer = 0;
    for (int key = 0; key < 4; ++key) {
        // The page object outlives its window, so the bitmaps of an earlier creation are released
        // before the members are loaded again.
        m_released[key].DeleteObject();
        m_released[key].LoadBitmap(kHdiKeyReleasedBitmaps[key]);
        m_pressed[key].DeleteObject();
        m_pressed[key].LoadBitmap(kHdiKeyPressedBitmaps[key]);
    }
    m_empty.DeleteObject();
    m_empty.LoadBitmap(kHdiKeyEmptyBitmap);
    for (int bar : kAmplitudeBars) SendDlgItemMessage(bar, PBM_SETRANGE32, 0, 100);
    ApplyLanguage();
    return TRUE;
}

void CHdiDevicesPage::ApplyLanguage() {
    // With -1 here the next device report is not dropped by OnHdiDevice as already shown, even if
    // it names the same device as before.
    ShownDevice = -1;
    // Until new offsets arrive, amplitudes are measured against the full 512.
    for (auto& wheel : m_offsets) wheel[0] = wheel[1] = 0;
    SetDlgItemText(IDC_HDI_KEY_LEVEL, "");
    SetDlgItemText(IDC_HDI_DEVICE_TEXT, "");
}

void CHdiDevicesPage::OnPageShown() {
    ApplyLanguage();
    // Called directly with no key set, this draws all four keys at rest before the first report
    // comes in.
    OnHdiKeys(0, 0);
    m_timer = SetTimer(kPollTimer, kPollMs, nullptr);
    if (m_pHost) m_pHost->ShowPositionPanel(1);
}

void CHdiDevicesPage::OnPageHidden() { StopTimer(); }

void CHdiDevicesPage::StopActivity() { StopTimer(); }

void CHdiDevicesPage::OnDestroy() {
    CPage::OnDestroy();
    StopTimer();
}

void CHdiDevicesPage::StopTimer() {
    // Hiding, stopping and destroying can follow one another; once m_timer is 0 a further call
    // does nothing.
    if (m_timer && m_hWnd) KillTimer(m_timer);
    m_timer = 0;
}

void CHdiDevicesPage::OnTimer(UINT_PTR id) {
    CFenloThread* worker = WorkerThread.load();
    // The count advances only when a command is really posted, since ++g_ticks stands behind the
    // conditions. Posts 1, 5 and 9 fetch the positions, and 2, 3 and 4 the device. Requiring an
    // idle worker keeps polls from piling up when an exchange takes longer than the timer's
    // period.
    if (!ControllerState.Busy && ControllerState.Connected && worker && worker->Idle && Link.load())
        worker->PostCommand(++g_ticks % 4 == 1 ? TM_POLL_POSITIONS : TM_POLL_HDI);
    CPage::OnTimer(id);
}

void CHdiDevicesPage::SetNumberIfChanged(int id, int value, const char* suffix) {
    char text[32];
    std::snprintf(text, sizeof text, "%d%s", value, suffix);
    CString shown;
    GetDlgItemText(id, shown);
    // The longest text possible here, "-2147483648 %", has 13 characters, so cutting at 15 never
    // makes an unchanged number look different.
    if (std::string(static_cast<LPCTSTR>(shown)).substr(0, kTextLength) != text) SetDlgItemText(id, text);
}

LRESULT CHdiDevicesPage::OnHdiKeys(WPARAM keys, LPARAM) {
    // Either bit, 0x10000 or 0x1000, is enough. Keys 1 and 3 then show the empty face at rest, but
    // still the pressed face when they are reported down.
    const bool compact = (ControllerState.ControllerType & 0x11000) != 0;
    for (int key = 0; key < 4; ++key) {
        // Each key has its own hex digit: 0x0101 means that keys 0 and 2 are down.
        const bool pressed = (keys >> (4 * key)) & 1;
        const bool empty = !pressed && compact && (key == 1 || key == 3);
        const CBitmap& face = pressed ? m_pressed[key] : empty ? m_empty : m_released[key];
        // The control only borrows the handle, so the bitmap members have to live as long as it
        // shows them.
        SendDlgItemMessage(kHdiKeyPictureIds[key], STM_SETIMAGE, IMAGE_BITMAP,
                           reinterpret_cast<LPARAM>(static_cast<HBITMAP>(face)));
    }
    return 0;
}

LRESULT CHdiDevicesPage::OnHdiDevice(WPARAM device, LPARAM withWheels) {
    if (static_cast<int>(device) == ShownDevice) return 0;
    ShownDevice = static_cast<int>(device);
    const int wheels = withWheels == 1 ? SW_SHOW : SW_HIDE;
    for (const auto* ids : {&kHdiSignalIds, &kHdiOffsetIds, &kHdiFactorIds})
        for (int id : *ids) GetDlgItem(id)->ShowWindow(wheels);
    for (int id : kHdiWheelLabelIds) GetDlgItem(id)->ShowWindow(wheels);
    for (int id : {IDC_HDI_AMP_X_BAR, IDC_HDI_AMP_Y_BAR, IDC_HDI_AMP_X, IDC_HDI_AMP_Y})
        GetDlgItem(id)->ShowWindow(wheels);
    const int keyLevel = withWheels == 1 && device == kKolmdrive ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_HDI_KEY_LEVEL)->ShowWindow(keyLevel);
    GetDlgItem(IDC_HDI_KEY_LEVEL_LABEL)->ShowWindow(keyLevel);
    // A new device starts with empty bars instead of the last one's amplitude.
    for (int bar : kAmplitudeBars) SendDlgItemMessage(bar, PBM_SETPOS, 0);
    return 0;
}

void CHdiDevicesPage::ShowPair(const int (&ids)[4], int wheel, WPARAM s, LPARAM c) {
    // The id arrays run XS, XC, YS, YC, so wheel 1 uses entries 2 and 3.
    SetNumberIfChanged(ids[2 * wheel], static_cast<int>(s));
    SetNumberIfChanged(ids[2 * wheel + 1], static_cast<int>(c));
}

void CHdiDevicesPage::ShowSignals(int wheel, int s, int c) {
    ShowPair(kHdiSignalIds, wheel, s, c);
    const std::optional<int> amplitude = HdiAmplitude(s, c, m_offsets[wheel][0], m_offsets[wheel][1]);
    if (!amplitude) {
        // The offsets leave no range to measure against.
        SetDlgItemText(kAmplitudeTexts[wheel], "-");
        return;
    }
    SetNumberIfChanged(kAmplitudeTexts[wheel], *amplitude, " %");
    const int bar = kAmplitudeBars[wheel];
    // The colour depends on the amplitude alone, so an unchanged position needs no new colour
    // either.
    if (SendDlgItemMessage(bar, PBM_GETPOS) == *amplitude) return;
    SendDlgItemMessage(bar, PBM_SETPOS, *amplitude);
    SendDlgItemMessage(bar, PBM_SETBARCOLOR, 0, HdiAmplitudeColor(*amplitude));
}

LRESULT CHdiDevicesPage::OnXSignals(WPARAM s, LPARAM c) {
    ShowSignals(0, static_cast<int>(s), static_cast<int>(c));
    return 0;
}

LRESULT CHdiDevicesPage::OnYSignals(WPARAM s, LPARAM c) {
    ShowSignals(1, static_cast<int>(s), static_cast<int>(c));
    return 0;
}

LRESULT CHdiDevicesPage::OnXOffsets(WPARAM s, LPARAM c) {
    // Only stored and shown here; the amplitude follows with the next signals message.
    m_offsets[0][0] = static_cast<int>(s);
    m_offsets[0][1] = static_cast<int>(c);
    ShowPair(kHdiOffsetIds, 0, s, c);
    return 0;
}

LRESULT CHdiDevicesPage::OnYOffsets(WPARAM s, LPARAM c) {
    m_offsets[1][0] = static_cast<int>(s);
    m_offsets[1][1] = static_cast<int>(c);
    ShowPair(kHdiOffsetIds, 1, s, c);
    return 0;
}

LRESULT CHdiDevicesPage::OnXFactors(WPARAM s, LPARAM c) {
    ShowPair(kHdiFactorIds, 0, s, c);
    return 0;
}

LRESULT CHdiDevicesPage::OnYFactors(WPARAM s, LPARAM c) {
    ShowPair(kHdiFactorIds, 1, s, c);
    return 0;
}

LRESULT CHdiDevicesPage::OnKeyLevel(WPARAM level, LPARAM) {
    // A level outside the ranges, a negative one included (it becomes a huge unsigned number),
    // clears the field.
    SetDlgItemText(IDC_HDI_KEY_LEVEL, HdiKeyText(static_cast<unsigned>(level), ControllerState.ControllerType).c_str());
    return 0;
}
