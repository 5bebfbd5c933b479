// The worker's poll of the hand-input device for the HDI devices page: its ten
// converter channels every tick, its device number every fourth, the wheel
// channels and key level of devices with wheels, the keys and the axis velocities.
// A failed exchange ends the poll quietly; after a failed channel read the device
// is detected and reported again.
#include "velquin/setup/hdidevices/HdiPoll.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/setup/hdidevices/HdiDevicesPage.h"
#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"
#include "velquin/setup/shared/HdiType.h"

#include <optional>
#include <string>

namespace {

constexpr int kReplyLength = 63;
constexpr int kTimeoutMs = 200;
// HasWheels is false for this value, so no wheel channel is asked for until a device has been
// detected.
constexpr int kNoDevice = 17;

// Kept from one poll to the next.
struct HdiPollState {
    int polls = 0;               // 0 again after a failure
    int lastDevice = kNoDevice;  // the device last posted with UM_HDI_DEVICE
};
// Compared with >, so 1.5 itself does not qualify, while the two limits below are compared with >=
// and include their own value.
constexpr double kWheelFirmware = 1.5;
constexpr double kKeysFirmware = 1.22;
constexpr double kVelocityFirmware = 1.38;

HWND HdiWindow() {
    const HWND page = HdiDevicesPage.m_hWnd;
    // The page's window can be gone while the worker still polls, so the handle is checked at each
    // use instead of being kept.
    return page && ::IsWindow(page) ? page : nullptr;
}

bool HasWheels(int device) { return device == 1 || device == 3; }

void PostToHdi(UINT message, WPARAM wParam, LPARAM lParam) {
    // Posting returns at once, so the worker does not wait for the page to handle the message.
    if (const HWND page = HdiWindow()) ::PostMessage(page, message, wParam, lParam);
}

// Exactly one integer ("%d %d" reading one value).
std::optional<int> OneInteger(const std::string& reply) {
    // Room for two values lets a surplus number be noticed: "512" gives 512, but "512 7" scans as
    // two and gives nothing.
    int values[2] = {};
    if (ScanInts(reply, 2, values) != 1) return std::nullopt;
    return values[0];
}

bool HdiMayGoOn(const CFenloThread& worker) {
    return !worker.ExitRequest && !worker.AbortRequest && HdiWindow() && Link.load();
}

}  // namespace

void PollHdi(CFenloThread& worker, WPARAM, LPARAM) {
    HdiPollState& state = worker.RoutineState<HdiPollState>();
    CControllerLink* link = Link.load();
    const auto ask = [&](const std::string& command) -> std::optional<std::string> {
        // Checked before each exchange, so a stop request or a closed page ends the poll at the
        // next question. The caller sees the same empty result as for a failed query.
        if (!HdiMayGoOn(worker)) return std::nullopt;
        std::string reply;
        if (Query(command, kReplyLength, kTimeoutMs, reply) != 0) return std::nullopt;
        return reply;
    };
    // A failure: the buffer may hold a late reply.
    const auto fail = [&](bool restart) {
        if (restart) state.polls = 0;
        if (HdiMayGoOn(worker)) link->DiscardReplies();
    };
    if (!HdiMayGoOn(worker)) return;

    for (int channel = 0; channel < 10; ++channel) {
        const std::optional<std::string> reply = ask(Format("?anain c%d\r", channel));
        double values[2] = {};
        if (!reply || ScanReals(*reply, 2, values) != 1) {
            // Forgetting the device and zeroing the count make the next complete channel pass
            // number 1, which detects the device and posts it again.
            state.lastDevice = kNoDevice;
            return fail(true);
        }
        ::SetDlgItemText(HdiWindow(), kHdiChannelValueIds[channel], reply->c_str());
    }

    const double firmware = ControllerState.FirmwareVersion;
    // Counts only polls whose ten channels were all read. Polls 1, 5 and 9 detect the device, 4
    // and 8 read channels 34 to 37, and odd ones fetch the velocities.
    ++state.polls;
    if ((state.polls & 3) == 1) {
        if (!HdiMayGoOn(worker)) return;
        const int device = ReadHdiType(worker, ::GetDlgItem(HdiWindow(), IDC_HDI_DEVICE_TEXT));
        // The second comparison catches a page that was reset in the meantime: the device is the
        // same as last time, but ShownDevice is -1.
        if (device != state.lastDevice || device != HdiDevicesPage.ShownDevice) {
            state.lastDevice = device;
            PostToHdi(UM_HDI_DEVICE, device, firmware > kWheelFirmware && HasWheels(device) ? 1 : 0);
        }
    }

    // Uses the remembered device, because three of four polls do not detect it.
    if (firmware > kWheelFirmware && HasWheels(state.lastDevice)) {
        // Wheel channel pairs; restart: whether a failure starts the detection again.
        const auto pair = [&](int channel, UINT message, bool restart) {
            const std::optional<std::string> reply = ask(Format("?anain c %d\r", channel));
            int values[2] = {};
            if (!reply || ScanInts(*reply, 2, values) != 2) {
                fail(restart);
                return false;
            }
            PostToHdi(message, values[0], values[1]);
            return true;
        };
        // A failure here ends this poll but keeps the count, so detection stays on its usual turn.
        if (!pair(32, UM_HDI_CHANNEL32, false) || !pair(33, UM_HDI_CHANNEL33, false)) return;
        if (state.lastDevice == 3) {
            const std::optional<std::string> keyReply = ask("?anain c 4\r");
            const std::optional<int> k = keyReply ? OneInteger(*keyReply) : std::nullopt;
            if (!k) return fail(true);
            int level = *k;
            const int type = ControllerState.ControllerType;
            if (type & 0x11000) {
                const std::optional<std::string> refReply = ask("?anain c 11\r");
                const std::optional<int> r = refReply ? OneInteger(*refReply) : std::nullopt;
                if (!r) return fail(true);
                // Scales the level to a reference of 1024: 400 with a reference of 512 becomes
                // 800, which HdiKeyText reads as "XY". With both bits of 0x5000 set the raw level
                // stays, as that type has its own ranges; a reference of 0 or less is not divided
                // by.
                if ((type & 0x5000) != 0x5000 && *r > 0) level = *k * 1024 / *r;
            }
            PostToHdi(UM_HDI_KEY_LEVEL, level, 0);
        }
        if ((state.polls & 3) == 0)
            for (int channel = 34; channel <= 37; ++channel)
                if (!pair(channel, UM_HDI_CHANNEL34 + (channel - 34), true)) return;
    }

    if (ControllerState.ControllerType != 1 && firmware >= kKeysFirmware) {
        const std::optional<std::string> reply = ask("key\r");
        if (!reply) return fail(false);
        int keys[4] = {};
        // A reply without four numbers is passed over and the page keeps its key pictures. Four
        // numbers 0 1 0 1 become 0x1010, one hex digit per key as OnHdiKeys expects.
        if (ScanInts(*reply, 4, keys) == 4) {
            int bits = 0;
            for (int key = 0; key < 4; ++key)
                if (keys[key] == 1) bits |= 1 << (4 * key);
            PostToHdi(UM_HDI_KEYS, bits, 0);
        }
    }

    if (firmware >= kVelocityFirmware && (state.polls & 1)) {
        const std::optional<std::string> reply = ask("?isvel\r");
        double velocity[4] = {};
        const int count = reply ? ScanReals(*reply, 4, velocity) : 0;
        // One velocity is enough; axes missing from the reply are blanked below so that no old
        // value stays.
        if (count < 1) return fail(false);
        for (int axis = 0; axis < 4; ++axis)
            ::SetDlgItemText(HdiWindow(), kHdiVelocityIds[axis],
                             axis < count ? Format("%.3lf", velocity[axis]).c_str() : "");
    }
}
