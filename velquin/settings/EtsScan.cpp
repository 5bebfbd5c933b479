// The ETS bus scan: the bus answers late, so its reply is gathered by empty reads.
#include "mfc/Afx.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/EtsExchange.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"

namespace {

constexpr int kScanTimeoutMs = 150;
constexpr int kCollectReplyLength = 16;
constexpr int kCollectTimeoutMs = 250;
constexpr int kCollectReads = 20;
constexpr DWORD kCollectPauseMs = 10;
constexpr std::size_t kScanReplyLength = 4;  // one character per slot

}  // namespace

int ScanEtsBus(int readEts, int readSettings) {
    if (!EtsGateOpen()) {
        ControllerState.EtsPresentMask = 0;
        return 0;
    }
    ShowTransferBusy("Scanning ETS Bus...");
    if (SendCommand("?etsscan\r", kScanTimeoutMs) != 0) {
        HideBusyWindow(nullptr);
        return 0;
    }
    std::string reply;
    for (int n = 0; n < kCollectReads && reply.size() < kScanReplyLength; ++n) {
        PauseAnsweringUser(kCollectPauseMs);
        static_cast<void>(Query("", kCollectReplyLength, kCollectTimeoutMs, reply));  // the reply's length tells
    }
    if (ControllerState.OrvisWasActive)  // no reply comes to it
        static_cast<void>(SendCommand("\r\n1 setipreter\r\n", kScanTimeoutMs));
    HideBusyWindow(nullptr);
    if (reply.size() < kScanReplyLength) return 0;

    const int result = readEts ? ReadEtsData(kAllEtsSlots) : 1;
    if (readSettings) ReadAllSettings(0, ControllerState.AxisCount - 1, 0);
    RebuildPageTree();
    return result;
}
