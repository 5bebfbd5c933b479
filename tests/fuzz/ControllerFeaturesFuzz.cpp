// libFuzzer target: the replies to "?det" and "?configencoder" as the link hands
// them over (at most the 32 characters of the reply buffer, up to the first NUL).
// Input: a first byte choosing the identified type, a second the firmware, then
// the reply. Checks: the axis count is 0 to 4 and is the value's bits 4 to 7; the
// features are exactly the value's bits, the I/O cards only on the PCI Express
// line from their firmware; the encoder configuration agrees with a plain
// reference (strtoll clamped to the int range) on every reply.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "velquin/controller/ControllerTypes.h"
#include "velquin/controller/FeatureReplies.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "feature replies: %s\n", what);
        std::abort();
    }
}

constexpr std::size_t kReplyBuffer = 32;
constexpr int kTypes[] = {kTypeUnknown, kTypePci,  kTypePciExpress, kTypePalvex2009, kTypeSlideLoader,
                          kTypeCompact, kTypeMini, kTypeMiniRqj,    kTypeOstrel,     kTypeDramel};
constexpr double kFirmwares[] = {1.0, 1.569978, kIoCardFirmware, 1.5768, kMultiIoCardFirmware, 9.99};

// "%d" as strtoll reads it, with a sign glibc's strtoll would not take after '+'.
int ReferenceConfig(const std::string& reply) {
    std::size_t i = 0;
    while (i < reply.size() && std::isspace(static_cast<unsigned char>(reply[i]))) ++i;
    if (i < reply.size() && reply[i] == '+' && i + 1 < reply.size() && !std::isdigit(reply[i + 1])) return 0;
    const long long value = std::strtoll(reply.c_str() + i, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int type = kTypes[data[0] % std::size(kTypes)];
    const double firmware = kFirmwares[data[1] % std::size(kFirmwares)];
    std::string reply(reinterpret_cast<const char*>(data + 2), std::min(size - 2, kReplyBuffer));
    reply = reply.substr(0, reply.find('\0'));

    const int det = DetFromReply(reply);
    const int axes = AxisCountFromDet(det);
    Check(axes >= 0 && axes <= 4, "an axis count outside 0 to 4");
    Check(axes == 0 || axes == (det >> 4 & 0xF), "an axis count not from bits 4 to 7");

    const int config = EncoderConfigFromReply(reply);
    Check(config == ReferenceConfig(reply), "the encoder configuration differs from the reference");

    const ControllerFeatures f = FeaturesFromDet(axes, det, config, type, firmware);
    Check(f.AxisCount == axes && f.EncoderConfig == config, "the counts were not kept");
    Check(f.EncoderKind == (det & 0xF), "the encoder kind is not bits 0 to 3");
    Check(f.EncoderType == ((det & 8) ? 1 : 0), "the encoder type is not bit 3");
    Check(f.TriggerFeature == (det & 0x2000) && f.SnapshotFeature == (det & 0x800), "trigger or snapshot misread");
    const bool cards = (type & kTypePciExpress) && firmware >= kIoCardFirmware;
    Check(f.Io1Card == (cards && (det & 0x10000) ? 1 : 0), "the I/O card misread");
    Check(f.MultiIoCard == (cards && firmware >= kMultiIoCardFirmware && (det & 0x20000) ? 1 : 0),
          "the multi I/O card misread");
    return 0;
}
