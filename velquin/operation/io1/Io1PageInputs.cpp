// CIo1Page: the inputs, read on request or polled every 200 ms.
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/io1/Io1Commands.h"
#include "velquin/operation/io1/Io1Page.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/settings/TransferExchange.h"

namespace {

constexpr UINT kPollMs = 200;
// Longest reply expected, and below it the time allowed, for one read of the digital inputs.
constexpr int kInputReplyLength = 34;
constexpr int kInputTimeoutMs = 200;
constexpr int kAuxReplyLength = 8;
constexpr int kAuxReadTimeoutMs = 150;
constexpr int kTypesWithoutAnalogInput = 0x11000;

// The box of each poll timer (by id 1..3).
constexpr int kPollBoxes[] = {0, IDC_IO_POLL_DIGITAL, IDC_IO_POLL_ANALOG, IDC_IO_POLL_AUX};

}  // namespace

// The box has already toggled itself when its click arrives, so its mark is the wanted state. A
// running timer is kept and not started twice.
void CIo1Page::SetPolling(PollTimer timer) {
    if (!Checked(kPollBoxes[timer])) {
        StopPolling(timer);
        return;
    }
    if (!m_Timers[timer]) m_Timers[timer] = SetTimer(timer, kPollMs, nullptr);
}

// Also fine for a timer that isn't running: then only the box is cleared.
void CIo1Page::StopPolling(PollTimer timer) {
    if (m_Timers[timer]) KillTimer(timer);
    m_Timers[timer] = 0;
    Check(kPollBoxes[timer], false);
}

// Ends a running poll first, so a single read leaves its values standing instead of being
// overwritten by the next tick.
void CIo1Page::ReadOnce(PollTimer timer) {
    if (Checked(kPollBoxes[timer])) StopPolling(timer);
    Poll(timer);
}

// Polls never run into the worker's exchanges or another command sequence.
void CIo1Page::OnTimer(UINT_PTR id) {
    // Loaded once, so that the null test and the calls below use the same pointer.
    CFenloThread* worker = WorkerThread.load();
    // A tick that finds the link in use is dropped, not queued; the next one tries again 200 ms
    // later.
    const bool free = !ControllerState.Busy && ControllerState.Connected && worker && worker->Idle &&
                      worker->PendingCommands() == 0 && Link.load();
    if (free && id >= kDigitalTimer && id <= kAuxTimer) Poll(static_cast<PollTimer>(id));
    CPage::OnTimer(id);
}

void CIo1Page::Poll(PollTimer timer) {
    switch (timer) {
        case kDigitalTimer: PollDigitalInputs(); break;
        case kAnalogTimer: PollAnalogInput(); break;
        case kAuxTimer: PollAuxInputs(); break;
    }
}

// A failed read shows every input off.
void CIo1Page::PollDigitalInputs() {
    if (!Link.load()) return;
    const int type = ControllerState.ControllerType;
    std::string reply;
    // Other types send no query; the reply stays empty and their inputs show as off.
    if ((type & 0x100) || type == 1)
        static_cast<void>(Query(m_MultiIo ? "?edigin\r" : "?digin\r", kInputReplyLength, kInputTimeoutMs, reply));
    const std::string inputs = PaddedInputs(reply, m_InputCount);
    for (int i = 0; i < m_InputCount && i < kIo1InputCount; ++i) ShowLed(kInputLedIds[i], inputs[i] == '1');
}

void CIo1Page::PollAuxInputs() {
    if (!Link.load() || ControllerState.FirmwareVersion < kAuxFirmware) return;
    std::string reply;
    // Unlike the digital inputs, a failed read or a reply that isn't exactly four characters long
    // leaves the LEDs as they were.
    if (Query("?adigin\r", kAuxReplyLength, kAuxReadTimeoutMs, reply) != 0 || reply.size() != kIo1AuxCount) return;
    for (int n = 0; n < kIo1AuxCount; ++n) ShowLed(kAuxLedIds[n], reply[n] == '1');
}

void CIo1Page::PollAnalogInput() {
    CControllerLink* link = Link.load();
    if (!link || (ControllerState.ControllerType & kTypesWithoutAnalogInput)) return;
    int value = 0;
    // On failure the last value and the bar stay as they are.
    if (link->GetAnalogInput(ControllerState.ControllerType == 1 ? 0 : 10, &value) != 0) return;
    SetDlgItemText(IDC_IO_ANALOG_IN, std::to_string(value).c_str());
    m_AnalogBar.SetPos(value);
}
