// CIo1Page: the page interface, texts, labels and values.
#include "velquin/operation/io1/Io1Page.h"

#include <iterator>
#include <string>

#include "velquin/controller/ControllerState.h"
#include "velquin/operation/io1/Io1Commands.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/operation/io1/LabelEditorDlg.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"

// The plain numbers repeat kOutputIds (1225, 1256 to 1262) and kAuxOutputIds (1293, 1294, 1295,
// 1297) and must stay equal to them, or a box would change its mark without sending anything. The
// eight output boxes share one handler because every send takes the mask of all boxes, not a
// single bit.
BEGIN_MESSAGE_MAP(CIo1Page, CPage)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_IO_POLL_DIGITAL, &CIo1Page::OnPollDigital)
ON_BN_CLICKED(IDC_IO_READ_DIGITAL, &CIo1Page::OnReadDigital)
ON_BN_CLICKED(IDC_IO_POLL_AUX, &CIo1Page::OnPollAux)
ON_BN_CLICKED(IDC_IO_READ_AUX, &CIo1Page::OnReadAux)
ON_BN_CLICKED(IDC_IO_POLL_ANALOG, &CIo1Page::OnPollAnalog)
ON_BN_CLICKED(IDC_IO_READ_ANALOG, &CIo1Page::OnReadAnalog)
ON_BN_CLICKED(IDC_IO_SET_OUTPUTS, &CIo1Page::OnSetDigitalOutputs)
ON_BN_CLICKED(1225, &CIo1Page::OnSetDigitalOutputs)
ON_BN_CLICKED(1256, &CIo1Page::OnSetDigitalOutputs)
ON_BN_CLICKED(1257, &CIo1Page::OnSetDigitalOutputs)
ON_BN_CLICKED(1258, &CIo1Page::OnSetDigitalOutputs)
ON_BN_CLICKED(1259, &CIo1Page::OnSetDigitalOutputs)
ON_BN_CLICKED(1260, &CIo1Page::OnSetDigitalOutputs)
ON_BN_CLICKED(1261, &CIo1Page::OnSetDigitalOutputs)
ON_BN_CLICKED(1262, &CIo1Page::OnSetDigitalOutputs)
ON_BN_CLICKED(IDC_IO_RELAY, &CIo1Page::OnRelay)
ON_BN_CLICKED(1293, &CIo1Page::OnAuxOutput0)
ON_BN_CLICKED(1294, &CIo1Page::OnAuxOutput1)
ON_BN_CLICKED(1295, &CIo1Page::OnAuxOutput2)
ON_BN_CLICKED(1297, &CIo1Page::OnAuxOutput3)
ON_BN_CLICKED(IDC_IO_READ_BACK, &CIo1Page::OnReadBackOutputs)
ON_BN_CLICKED(IDC_IO_SET_ANALOG, &CIo1Page::OnSetAnalogOutputs)
ON_BN_CLICKED(IDC_IO_SET_PRESETS, &CIo1Page::OnSetAnalogPresets)
ON_BN_CLICKED(IDC_IO_READ_ANALOG_OUT, &CIo1Page::OnReadAnalogOutputs)
ON_BN_CLICKED(IDC_IO_READ_PRESETS, &CIo1Page::OnReadAnalogPresets)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_IO_SLIDER0, &CIo1Page::OnSlider0Draw)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_IO_SLIDER1, &CIo1Page::OnSlider1Draw)
ON_BN_CLICKED(IDC_IO_EDIT_LABELS, &CIo1Page::OnEditLabels)
END_MESSAGE_MAP()

namespace {

constexpr int kOldControllerInputs = 16;
constexpr int kAnalogInputMax = 1023;

// IoTexts entries and the controls they label.
struct TextOf {
    int id;
    int entry;
};
// ApplyLanguage writes these texts over the ones from the dialog template. Controls without a row,
// such as the "Logarithmic" boxes and the AUX group, keep their template text.
constexpr TextOf kTexts[] = {
    {IDC_IO_INPUT_GROUP, 0},
    {IDC_IO_OUTPUT_GROUP, 1},
    {IDC_IO_POLL_DIGITAL, 4},
    {IDC_IO_READ_DIGITAL, 5},
    {IDC_IO_READ_BACK, 11},
    {IDC_IO_POLL_ANALOG, 6},
    {IDC_IO_READ_ANALOG, 7},
    {IDC_IO_POLL_AUX, 8},
    {IDC_IO_READ_AUX, 9},
    {IDC_IO_SET_OUTPUTS, 10},
    {IDC_IO_EDIT_LABELS, 16},
    {IDC_IO_SET_ANALOG, 12},
    {IDC_IO_SET_PRESETS, 13},
    {IDC_IO_READ_ANALOG_OUT, 14},
    {IDC_IO_READ_PRESETS, 15},
    {IDC_IO_ANALOG_OUT0_LABEL, 17},
    {IDC_IO_ANALOG_OUT1_LABEL, 18},
    {IDC_IO_ANALOG_IN_LABEL, 19},
    {IDC_IO_RELAY, 24},
};

const char* IoText(int entry) { return UiText(IoTexts, kIoTextsCount, entry); }

// A name, or the channel's number when it has none.
std::string Label(const char* name, int channel) { return name[0] ? std::string(name) : std::to_string(channel); }

}  // namespace

CIo1Page::CIo1Page() : CPage(IDD_IO1_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

// DDX_Control ties the members to their controls, so sliders and bar are usable only after the
// first exchange.
void CIo1Page::DoDataExchange(CDataExchange* dx) {
    CPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_IO_SLIDER0, m_Slider[0]);
    DDX_Control(dx, IDC_IO_SLIDER1, m_Slider[1]);
    DDX_Control(dx, IDC_IO_ANALOG_BAR, m_AnalogBar);
}

BOOL CIo1Page::OnInitDialog() {
    CPage::OnInitDialog();
    UpdateIoCounts();
    m_LedOff.LoadBitmap(IDB_LED_OFF);
    m_LedOn.LoadBitmap(IDB_LED_ON);
    for (CSliderCtrl& slider : m_Slider) {
        slider.SetRange(0, kSliderMax);
        slider.SetPos(0);
    }
    m_AnalogBar.SetRange32(0, kAnalogInputMax);
    // StopActivity kills timers but leaves their ids here. A fresh window has none running, and a
    // stale id would make SetPolling believe its timer already runs.
    for (UINT_PTR& timer : m_Timers) timer = 0;
    return TRUE;
}

// An old controller (type 1) with an I/O 1 card has 16 inputs, even while the multi-I/O entry is
// selected; otherwise the entry decides between 12 and 24. m_MultiIo also picks the names, the
// stored mask and the commands, so it must be current before any of these are used.
void CIo1Page::UpdateIoCounts() {
    m_MultiIo = ProgramSettings.LastDialog == kMultiIoSlot ? 1 : 0;
    if (ControllerState.ControllerType == 1 && ControllerState.Io1Card)
        m_InputCount = kOldControllerInputs;
    else
        m_InputCount = m_MultiIo ? kMultiIoInputs : kIo1InputCount;
    m_OutputCount = kIo1OutputCount;
}

void CIo1Page::ApplyLanguage() {
    if (!m_hWnd) return;
    // Comes first because the relay, the labels and the values below depend on the mode and
    // counts.
    UpdateIoCounts();
    const int type = ControllerState.ControllerType;
    const double firmware = ControllerState.FirmwareVersion;
    const bool card = ControllerState.Io1Card || ControllerState.MultiIoCard;
    // The slide loader's outputs are set by the device; only the service may.
    Enable(IDC_IO_SET_OUTPUTS, card && !(type == 0x500 && ProgramSettings.ServiceMode == 0));
    for (int id : {IDC_IO_POLL_DIGITAL, IDC_IO_READ_DIGITAL, IDC_IO_READ_BACK}) Enable(id, card);
    for (const TextOf& text : kTexts) SetDlgItemText(text.id, IoText(text.entry));

    // Any one bit of the mask rules presets out: type 0x1000 & 0x111000 is not zero, so the button
    // is hidden whatever the firmware.
    const bool presets = firmware >= kPresetFirmware && !(type & kTypesWithoutAnalogOutputs);
    Show(IDC_IO_SET_PRESETS, presets);
    Enable(IDC_IO_READ_ANALOG_OUT, presets);
    Enable(IDC_IO_READ_PRESETS, presets);

    ApplyAuxRules();
    Show(IDC_IO_RELAY, m_MultiIo != 0);
    ShowIoLabels();
    ShowIoValues();
}

// Which AUX channels the controller has: firmware first, then the type's own rule.
void CIo1Page::ApplyAuxRules() {
    const int type = ControllerState.ControllerType;
    const double firmware = ControllerState.FirmwareVersion;
    const bool aux = firmware >= kAuxFirmware;
    Enable(IDC_IO_POLL_AUX, aux);
    Enable(IDC_IO_READ_AUX, aux);
    // Sets all four channels by firmware alone; the type rules below then override single
    // channels, so this loop has to run first. Without AUX support the LEDs are also switched off,
    // so that none stays lit from an earlier reading.
    for (int n = 0; n < kIo1AuxCount; ++n) {
        if (!aux) ShowLed(kAuxLedIds[n], false);
        Enable(kAuxLedIds[n], aux);
        Show(kAuxLedIds[n], true);
        Enable(kAuxOutputIds[n], aux);
        Enable(kAuxTextIds[n], aux);
    }
    const auto channel = [&](int n, bool enable) {
        Enable(kAuxLedIds[n], enable);
        Enable(kAuxOutputIds[n], enable);
        Enable(kAuxTextIds[n], enable);
    };
    // The branches are tried in order and only the first match applies. Channels that a branch
    // doesn't touch keep the state from the loop above, for example channels 1 to 3 here.
    if ((type & 0x100) && firmware >= 1.459) {
        Show(kAuxLedIds[0], true);
        channel(0, true);
    } else if (type & 0x11000) {
        channel(0, false);
        // These types can only read channels 1 and 2, and only from firmware 1.527; their output
        // boxes stay disabled.
        for (int n : {1, 2}) {
            Enable(kAuxLedIds[n], firmware >= 1.527);
            Enable(kAuxTextIds[n], firmware >= 1.527);
            Enable(kAuxOutputIds[n], false);
        }
    } else if (type == 0x100000) {
        // Enables channels 0 to 2 regardless of firmware, even where the loop above disabled them.
        for (int n : {0, 1, 2}) channel(n, true);
        channel(3, false);
    } else {
        channel(0, false);
    }
    // Output 0 has its own firmware limit and is decided last, overriding the branches. With type
    // 0x100 and firmware 1.46, channel 0 was just enabled, but its output box is disabled again
    // because 1.46 is below 1.509.
    const bool output0 = !(type & 0x11000) && firmware >= 1.509;
    if (output0) Show(kAuxOutputIds[0], true);
    Enable(kAuxOutputIds[0], output0);
}

void CIo1Page::ShowIoLabels() {
    if (!m_hWnd) return;
    // Runs over all 24 controls, not just m_InputCount, so that names and LEDs hidden in one mode
    // come back in the other. With 12 inputs, 12 to 23 are hidden.
    for (int i = 0; i < kIo1InputCount; ++i) {
        const bool has = i < m_InputCount;
        if (has) SetDlgItemText(kInputNameIds[i], Label(m_MultiIo ? IoNames.Ein[i] : IoNames.In[i], i).c_str());
        Show(kInputNameIds[i], has);
        Show(kInputLedIds[i], has);
    }
    for (int i = 0; i < kIo1OutputCount; ++i) {
        const bool has = i < m_OutputCount;
        if (has) SetDlgItemText(kOutputIds[i], Label(m_MultiIo ? IoNames.Eout[i] : IoNames.Out[i], i).c_str());
        Show(kOutputIds[i], has);
    }
}

void CIo1Page::ShowIoValues() {
    if (!m_hWnd) return;
    // The "Logarithmic" boxes must be set before the analog outputs are shown, because
    // ShowAnalogOutput reads them to place the slider.
    Check(IDC_IO_LOG0, Io1Settings.AnaSliderLog[0] != 0);
    Check(IDC_IO_LOG1, Io1Settings.AnaSliderLog[1] != 0);
    ShowAnalogOutput(0, Io1Settings.AnaOutVal[0]);
    ShowAnalogOutput(1, Io1Settings.AnaOutVal[1]);
    const int outputs = m_MultiIo ? Io1Settings.EDigOutVal : Io1Settings.DigOutVal;
    // Bit i belongs to output i: a mask of 5 checks boxes 0 and 2. Setting a mark this way raises
    // no click, so showing the values sends nothing to the controller.
    for (int i = 0; i < kIo1OutputCount; ++i) Check(kOutputIds[i], (outputs >> i & 1) != 0);
    for (int n = 0; n < kIo1AuxCount; ++n) Check(kAuxOutputIds[n], (Io1Settings.AdigOutVal >> n & 1) != 0);
    Check(IDC_IO_RELAY, Io1Settings.EDigRlyVal != 0);
}

// The edit gets two decimals, so 33.333 shows as 33.33, while the slider is placed from the
// unrounded value.
void CIo1Page::ShowAnalogOutput(int n, double percent) {
    SetDlgItemText(n == 0 ? IDC_IO_ANALOG_OUT0 : IDC_IO_ANALOG_OUT1, Format("%.2lf", percent).c_str());
    m_Slider[n].SetPos(SliderPosition(percent, Checked(n == 0 ? IDC_IO_LOG0 : IDC_IO_LOG1)));
}

// Only the mask of the current mode is overwritten; the other card's mask keeps its value. The
// mode is the one from the last UpdateIoCounts, not read again from the settings. Without a window
// nothing is stored, so the settings survive.
void CIo1Page::StoreControls() {
    if (!m_hWnd) return;
    Io1Settings.AnaSliderLog[0] = Checked(IDC_IO_LOG0) ? 1 : 0;
    Io1Settings.AnaSliderLog[1] = Checked(IDC_IO_LOG1) ? 1 : 0;
    Io1Settings.AnaOutVal[0] = GetAnalogOutValue(0);
    Io1Settings.AnaOutVal[1] = GetAnalogOutValue(1);
    (m_MultiIo ? Io1Settings.EDigOutVal : Io1Settings.DigOutVal) = GetOutputMask();
    Io1Settings.EDigRlyVal = Checked(IDC_IO_RELAY) ? 1 : 0;
    Io1Settings.AdigOutVal = GetAuxOutputMask();
}

void CIo1Page::OnPageShown() {
    ApplyLanguage();
    // The LEDs start dark because no reading has been made since the page was shown.
    for (int id : kInputLedIds) ShowLed(id, false);
}

// StopPolling also clears the poll boxes, so polling does not resume by itself when the page is
// shown again.
void CIo1Page::OnPageHidden() {
    for (PollTimer timer : {kDigitalTimer, kAnalogTimer, kAuxTimer}) StopPolling(timer);
    StoreControls();
}

void CIo1Page::StopActivity() {
    if (!m_hWnd) return;
    for (PollTimer timer : {kDigitalTimer, kAnalogTimer, kAuxTimer})
        if (m_Timers[timer]) KillTimer(timer);
}

void CIo1Page::OnDestroy() {
    CPage::OnDestroy();
    // The window handle is still valid while WM_DESTROY is handled, so the timers can still be
    // killed here.
    StopActivity();
}

void CIo1Page::OnEditLabels() {
    StoreControls();
    CLabelEditorDlg editor;
    // The modal dialog runs its own message loop, so poll timers keep ticking behind it. The
    // labels need no refresh afterwards, since the editor calls ShowIoLabels itself.
    editor.DoModal();
}

// --- Controls -------------------------------------------------------------------------------

int CIo1Page::GetOutputMask() const {
    int mask = 0;
    // Boxes 0 and 3 checked give 1 | 8 = 9. The second limit keeps the index inside kOutputIds.
    for (int i = 0; i < m_OutputCount && i < kIo1OutputCount; ++i)
        if (Checked(kOutputIds[i])) mask |= 1 << i;
    return mask;
}

// Disabled boxes count too, since the mark is read regardless of the enabled state.
int CIo1Page::GetAuxOutputMask() const {
    int mask = 0;
    for (int n = 0; n < kIo1AuxCount; ++n)
        if (Checked(kAuxOutputIds[n])) mask |= 1 << n;
    return mask;
}

double CIo1Page::GetAnalogOutValue(int n) const {
    if (n != 0 && n != 1) return 0.0;
    // Holds 16 characters and the terminator; longer input is cut off.
    char text[17] = "";
    GetDlgItemText(n == 0 ? IDC_IO_ANALOG_OUT0 : IDC_IO_ANALOG_OUT1, text, sizeof text);
    return ParseNumber(text);
}

bool CIo1Page::Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

void CIo1Page::Check(int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }

void CIo1Page::Enable(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

void CIo1Page::Show(int id, bool show) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// All LEDs share the two bitmaps, so both members must live as long as the controls show them.
void CIo1Page::ShowLed(int id, bool on) {
    SendDlgItemMessage(id, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(static_cast<HBITMAP>(on ? m_LedOn : m_LedOff)));
}
