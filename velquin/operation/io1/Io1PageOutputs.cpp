// CIo1Page: the outputs: digital, relay, AUX and analog. Each command is sent with
// Busy set, so that no poll of the page or the worker runs between.
#include <cstdio>

#include "mfc/Afx.h"
#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/io1/Io1Commands.h"
#include "velquin/operation/io1/Io1Page.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/TransferExchange.h"

namespace {

constexpr int kOutputTimeoutMs = 100;
constexpr int kAuxWriteTimeoutMs = 50;
constexpr DWORD kAuxPauseMs = 10;
constexpr DWORD kReadBackPauseMs = 10;
constexpr int kReadBackLength = 34;
constexpr int kReadBackTimeoutMs = 250;
constexpr int kAnalogReplyLength = 31;
constexpr int kAnalogTimeoutMs = 250;

bool AnalogOutputs() { return !(ControllerState.ControllerType & kTypesWithoutAnalogOutputs); }
bool Presets() { return AnalogOutputs() && ControllerState.FirmwareVersion >= kPresetFirmware; }

}  // namespace

void CIo1Page::OnSetDigitalOutputs() {
    SetDigitalOutputs();
    SetRelay();
}

void CIo1Page::SetDigitalOutputs() {
    if (!Link.load() || !(ControllerState.Io1Card || ControllerState.MultiIoCard)) return;
    const BusyScope busy;
    // Read Back shows what the controller took.
    static_cast<void>(
        SendCommand(DigitalOutputCommand(m_MultiIo != 0, GetOutputMask(), m_OutputCount), kOutputTimeoutMs));
}

void CIo1Page::SetRelay() {
    const BusyScope busy;
    Io1Settings.EDigRlyVal = Checked(IDC_IO_RELAY) ? 1 : 0;
    if (m_MultiIo)  // Read Back shows it too
        static_cast<void>(SendCommand(Io1Settings.EDigRlyVal ? "!edigrly 1\r" : "!edigrly 0\r", kOutputTimeoutMs));
}

void CIo1Page::SetAuxOutput(int n) {
    if (ControllerState.ControllerType == 1) return;
    // Unchecked, as it always was: the output's effect shows where it is wired.
    static_cast<void>(
        SendCommand(AuxOutputCommand(ControllerState.FirmwareVersion, n, Checked(kAuxOutputIds[n]), GetAuxOutputMask()),
                    kAuxWriteTimeoutMs));
    PauseAnsweringUser(kAuxPauseMs);
}

// A reply with any character but '0' or '1' among the outputs changes nothing.
void CIo1Page::ReadBackOutputs() {
    if (!(ControllerState.Io1Card || ControllerState.MultiIoCard)) return;
    const BusyScope busy;
    PauseAnsweringUser(kReadBackPauseMs);
    std::string reply;
    if (Query(m_MultiIo ? "?edigout\r" : "?digout\r", kReadBackLength, kReadBackTimeoutMs, reply) == 0)
        if (const std::optional<int> bits = OutputBitsFromReply(reply, m_OutputCount)) {
            (m_MultiIo ? Io1Settings.EDigOutVal : Io1Settings.DigOutVal) = *bits;
            for (int i = 0; i < m_OutputCount && i < kIo1OutputCount; ++i) Check(kOutputIds[i], (*bits >> i & 1) != 0);
        }
    int relay = 0;
    if (m_MultiIo && Query("?edigrly\r", kReadBackLength, kReadBackTimeoutMs, reply) == 0 &&
        std::sscanf(reply.c_str(), "%d", &relay) == 1) {
        Io1Settings.EDigRlyVal = relay != 0 ? 1 : 0;
        Check(IDC_IO_RELAY, relay != 0);
    }
}

// --- Analog outputs -------------------------------------------------------------------------

void CIo1Page::SendAnalogOutputs(char kind) {
    for (int n = 0; n < 2; ++n) {
        const double percent = GetAnalogOutValue(n);
        Io1Settings.AnaOutVal[n] = percent;
        // Read Outputs shows what the controller took.
        static_cast<void>(SendCommand(AnalogOutputCommand(kind, n, percent), kOutputTimeoutMs));
        m_Slider[n].SetPos(SliderPosition(percent, Checked(n == 0 ? IDC_IO_LOG0 : IDC_IO_LOG1)));
    }
}

void CIo1Page::OnSetAnalogOutputs() {
    if (AnalogOutputs()) SendAnalogOutputs('c');
}

void CIo1Page::OnSetAnalogPresets() {
    if (Presets()) SendAnalogOutputs('p');
}

void CIo1Page::OnReadAnalogOutputs() {
    if (!AnalogOutputs()) return;
    std::string reply;
    double values[3] = {};
    if (Query("?anaout\r", kAnalogReplyLength, kAnalogTimeoutMs, reply) != 0 || ScanReals(reply, 3, values) < 2) return;
    for (int n = 0; n < 2; ++n) {
        Io1Settings.AnaOutVal[n] = values[n];
        ShowAnalogOutput(n, values[n]);
    }
}

// Both presets are asked in one send; the second answer is fetched without sending.
void CIo1Page::OnReadAnalogPresets() {
    if (!Presets()) return;
    std::string first;
    std::string second;
    double values[2] = {};
    if (Query("?anaout p 0\r?anaout p 1\r", kAnalogReplyLength, kAnalogTimeoutMs, first) != 0 ||
        ScanReals(first, 1, &values[0]) != 1)
        return;
    if (Query("", kAnalogReplyLength, kAnalogTimeoutMs, second) != 0 || ScanReals(second, 1, &values[1]) != 1) return;
    for (int n = 0; n < 2; ++n) {
        Io1Settings.AnaOutVal[n] = values[n];
        ShowAnalogOutput(n, values[n]);
    }
}

// The focused slider drives its output while it is dragged; the setting follows
// only when the page stores its controls.
void CIo1Page::OnSliderDraw(int n, NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
    if (draw->dwDrawStage != CDDS_POSTPAINT && !(draw->uItemState & CDIS_FOCUS)) return;
    if (!AnalogOutputs()) return;
    const double percent = SliderPercent(m_Slider[n].GetPos(), Checked(n == 0 ? IDC_IO_LOG0 : IDC_IO_LOG1));
    SetDlgItemText(n == 0 ? IDC_IO_ANALOG_OUT0 : IDC_IO_ANALOG_OUT1, Format("%.2lf", percent).c_str());
    static_cast<void>(SendCommand(AnalogOutputCommand('c', n, percent), kOutputTimeoutMs));  // as above
}
