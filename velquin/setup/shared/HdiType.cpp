// ReadHdiType and its helpers, shared by the Info read and the HDI poll.
#include "velquin/setup/shared/HdiType.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/setup/shared/InfoFields.h"
#include "velquin/texts/TextTables.h"

#include <algorithm>

namespace {

constexpr int kReplyLength = 128;
constexpr int kTimeoutMs = 250;
constexpr int kFailedDevice = 16;
constexpr int kLastNamedDevice = 17;
constexpr int kWheelTextEntry = 16;  // InfoTexts: ", Multi-Function Wheel"
constexpr double kWheelFirmware = 1.373;
constexpr double kHdiQueryFirmware = 1.38;

}  // namespace

// Integer division makes each band 64 wide: 32 to 95 give 1, 96 gives 2, and 992 gives 1 + 960 /
// 64 = 16. The cap matters only from 1056 up, and a negative level counts as 0.
int QuantiseHdiLevel(int level) {
    if (level < 32) return 0;
    return std::min(1 + (level - 32) / 64, 16);
}

std::string HdiDeviceText(int device, bool wheel) {
    // A device number from the controller outside the table names nothing.
    if (device < 0 || device > kLastNamedDevice) return {};
    std::string text = UiText(HdiDeviceNames, kHdiDeviceNamesCount, device);
    if (wheel) text += UiText(InfoTexts, kInfoTextsCount, kWheelTextEntry);
    return text;
}

int ReadHdiType(const CFenloThread& worker, HWND target) {
    // Leaves before any query is sent, and unlike a failed read it does not touch the Info fields.
    if (worker.ExitRequest || !ControllerState.Connected || !Link.load() || !target) return kFailedDevice;
    const double firmware = ControllerState.FirmwareVersion;
    std::string reply;
    bool wheel = false;
    // Both conditions must hold before the wheel is asked about; otherwise wheel stays false and
    // the name carries no wheel text.
    if (ControllerState.ControllerType != 1 && firmware > kWheelFirmware) {
        if (Query("?zwheel\r", kReplyLength, kTimeoutMs, reply) != 0) {
            ClearInfoFields(worker);
            return kFailedDevice;
        }
        int value = 0;
        // Only a reply that scans as exactly 1 sets the wheel. A reply without a number counts as
        // no wheel, not as a failed read.
        wheel = ScanInts(reply, 1, &value) == 1 && value == 1;
    }
    int device = 0;
    std::string suffix;
    if (firmware >= kHdiQueryFirmware) {
        int values[2] = {};
        // Both integers are needed, so a reply with just one is treated like a failed query.
        if (Query("?hdi\r", kReplyLength, kTimeoutMs, reply) != 0 || ScanInts(reply, 2, values) != 2) {
            ClearInfoFields(worker);
            return kFailedDevice;
        }
        // Taken without a range check: for a number outside 0..17 HdiDeviceText returns an empty
        // string, so the target shows the suffix alone. Values 5 and 40 give " [ID: 5  40%]".
        device = values[0];
        suffix = Format(" [ID:%2d %3d%%]", values[0], values[1]);
    } else {
        // Below firmware 1.38 the number is derived from the raw level: 300 becomes 1 + 268 / 64 =
        // 5, while the suffix shows the 300 itself.
        int level = 0;
        if (Query("?anain c 9\r", kReplyLength, kTimeoutMs, reply) != 0 || ScanInts(reply, 1, &level) != 1) {
            ClearInfoFields(worker);
            return kFailedDevice;
        }
        device = QuantiseHdiLevel(level);
        suffix = Format(" [ID_DAC:%2d]", level);
    }
    ::SetWindowText(target, (HdiDeviceText(device, wheel) + suffix).c_str());
    return device;
}
