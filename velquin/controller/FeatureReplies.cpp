/*
 * Decodes feature bits from the controller's replies. The "?det" number feeds both
 * AxisCountFromDet and FeaturesFromDet, which takes the axis count as given. Type and firmware
 * must be identified beforehand, because they decide whether the card bits count.
 */
#include "velquin/controller/FeatureReplies.h"

#include <algorithm>
#include <limits>

#include "velquin/controller/ControllerTypes.h"
#include "velquin/texts/NumberHelpers.h"

namespace {

constexpr int kEncoderKindMask = 0xF;
// Also the top bit of kEncoderKindMask: kind 8 or above always comes with EncoderType 1.
constexpr int kEncoderTypeBit = 0x8;
constexpr int kSnapshotBit = 0x800;
constexpr int kTriggerBit = 0x2000;
constexpr int kIo1CardBit = 0x10000;
constexpr int kMultiIoCardBit = 0x20000;
constexpr int kMaxAxes = 4;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int DetFromReply(std::string_view reply) { return ParseInteger(reply); }

int AxisCountFromDet(int det) {
    const int count = det >> 4 & 0xF;
    // Counts of 5 to 15 become 0 and are not cut to 4; 0x2042 gives 4.
    return count > kMaxAxes ? 0 : count;
}

int EncoderConfigFromReply(std::string_view reply) {
    std::size_t i = 0;
    while (i < reply.size() && IsBlank(reply[i])) ++i;
    bool negative = false;
    if (i < reply.size() && (reply[i] == '+' || reply[i] == '-')) negative = reply[i++] == '-';
    // Past the int range every further digit changes nothing.
    constexpr long long kBeyond = std::numeric_limits<int>::max() + 1LL;
    long long value = 0;
    for (; i < reply.size() && reply[i] >= '0' && reply[i] <= '9'; ++i)
        value = std::min(value * 10 + (reply[i] - '0'), kBeyond);
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
}

ControllerFeatures FeaturesFromDet(int axisCount, int det, int encoderConfig, int controllerType,
                                   double firmwareVersion) {
    ControllerFeatures features;
    features.AxisCount = axisCount;
    features.EncoderKind = det & kEncoderKindMask;
    features.EncoderConfig = encoderConfig;
    // Keeps the masked bit, 0x2000 and not 1, so test for non-zero.
    features.TriggerFeature = det & kTriggerBit;
    features.SnapshotFeature = det & kSnapshotBit;
    features.EncoderType = (det & kEncoderTypeBit) ? 1 : 0;
    // A bit test, so 0x300 and 0x500 pass too. Firmware 1.57 reports the I/O1 card but not the
    // multi-I/O card.
    if ((controllerType & kTypePciExpress) && firmwareVersion >= kIoCardFirmware) {
        features.Io1Card = (det & kIo1CardBit) ? 1 : 0;
        features.MultiIoCard = firmwareVersion >= kMultiIoCardFirmware && (det & kMultiIoCardBit) ? 1 : 0;
    }
    return features;
}
