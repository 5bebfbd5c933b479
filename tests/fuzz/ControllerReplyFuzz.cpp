// libFuzzer target: what the program reads from a controller's identification
// replies. Input: any bytes as a reply. Checks: the upper-casing changes only
// 'a'..'z' and only within its limit; the type is one the program knows, and a
// reply without "FENLO" names none; the firmware version is a finite number, the
// current one kept when the reply has no "ERSION"; the boot loader types are known
// ones; the slide loader is reported exactly for a leading integer 1.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "velquin/controller/ControllerTypes.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "controller reply: %s\n", what);
        std::abort();
    }
}

bool KnownType(int type) {
    static constexpr int kTypes[] = {kTypeUnknown, kTypePci,  kTypePciExpress, kTypePalvex2009, kTypeSlideLoader,
                                     kTypeCompact, kTypeMini, kTypeMiniRqj,    kTypeOstrel,     kTypeDramel};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    std::string upper = reply;
    UpperCaseText(upper.data());
    const std::size_t end = std::min<std::size_t>({reply.find('\0'), reply.size(), 1024});
    for (std::size_t i = 0; i < reply.size(); ++i) {
        const char c = reply[i];
        const bool changes = i < end && c >= 'a' && c <= 'z';
        Check(upper[i] == (changes ? static_cast<char>(c - 'a' + 'A') : c), "upper-casing changed the wrong character");
    }

    const int type = ControllerTypeFromReply(upper);
    Check(KnownType(type), "an unknown controller type");
    if (upper.find("FENLO") == std::string::npos) Check(type == kTypeUnknown, "a type without FENLO in the reply");

    const double version = FirmwareVersionFromReply(upper, 1.25);
    Check(std::isfinite(version), "a firmware version that is not a number");
    if (upper.find("ERSION") == std::string::npos) Check(version == 1.25, "the version changed without ERSION");

    Check(KnownType(BootLoaderTypeFromDate(reply)), "an unknown boot loader type by date");
    Check(KnownType(BootLoaderTypeFromBanner(reply, kTypeUnknown)), "an unknown boot loader type by banner");
    const std::string text = reply.substr(0, reply.find('\0'));
    char* after = nullptr;
    const long leading = std::strtol(text.c_str(), &after, 10);
    Check(ReportsSlideLoader(reply) == (after != text.c_str() && leading == 1), "the slide loader misread");
    return 0;
}
