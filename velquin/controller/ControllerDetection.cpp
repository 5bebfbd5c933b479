#include "velquin/controller/ControllerDetection.h"

#include <cstring>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ControllerTypes.h"
#include "win32/Timers.h"

namespace {

constexpr int kConfigSeReplyLength = 128;
constexpr int kConfigSeTimeoutMs = 100;
constexpr int kLoaderReplyLength = 255;
constexpr int kLoaderTimeoutMs = 250;
constexpr int kLoaderPauseMs = 100;
// The older loaders may send other lines before their version line; past this
// many reads (about 5 s) the detection goes on with the last one.
constexpr int kMaxLoaderVersionReads = 20;
constexpr std::size_t kMinLoaderReply = 12;

TypeDetection StoreType(int type) {
    const bool changed = ControllerState.ControllerType.exchange(type) != type;
    return {type, changed};
}

// One exchange; a failed one leaves the reply empty.
int Exchange(CControllerLink& link, const char* command, char* reply) {
    const int result = link.SendString(command, reply, kLoaderReplyLength, 1, kLoaderTimeoutMs);
    if (result != 0) reply[0] = '\0';
    return result;
}

}  // namespace

TypeDetection DetectControllerType(CControllerLink& link, char* reply) {
    UpperCaseText(reply);
    const std::string_view text = reply;
    int type = ControllerTypeFromReply(text);
    if (text.find("FENLO") != std::string_view::npos) {
        ControllerState.FirmwareVersion = FirmwareVersionFromReply(text, ControllerState.FirmwareVersion);
        if ((type & kTypeSlideLoaderCapable) && ControllerState.FirmwareVersion >= kSlideLoaderQueryFirmware) {
            char answer[kConfigSeReplyLength] = "";
            if (link.SendString("\r?configse\r", answer, kConfigSeReplyLength, 1, kConfigSeTimeoutMs) == 0 &&
                ReportsSlideLoader(answer))
                type = kTypeSlideLoader;
        }
        if (type & kTypesWithoutIoCards) {
            ControllerState.Io1Card = 0;
            ControllerState.MultiIoCard = 0;
        }
    }
    return StoreType(type);
}

BootLoaderDetection DetectBootLoader(CControllerLink& link) {
    const int before = ControllerState.ControllerType.exchange(kTypeUnknown);
    char reply[kLoaderReplyLength + 1] = "";
    int type = kTypeUnknown;
    if (Exchange(link, "\x1b", reply) == 0) {
        if (std::strstr(reply, "Bootloader [")) {
            Sleep(kLoaderPauseMs);
            link.FlushBuffer(0);
            Exchange(link, "?", reply);
            for (int read = 1; read < kMaxLoaderVersionReads && !std::strstr(reply, "ersion"); ++read)
                Exchange(link, nullptr, reply);
            type = BootLoaderTypeFromDate(reply);
            Sleep(kLoaderPauseMs);
            if (std::strlen(reply) > 17) Sleep(kLoaderPauseMs);
            link.FlushBuffer(0);
        }
        type = BootLoaderTypeFromBanner(reply, type);
    }
    ControllerState.ControllerType = type;
    BootLoaderDetection result;
    result.detection = {type, type != before};
    result.result = std::strlen(reply) < kMinLoaderReply ? 1 : 0;
    return result;
}
