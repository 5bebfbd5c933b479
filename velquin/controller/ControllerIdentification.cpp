#include "velquin/controller/ControllerIdentification.h"

#include <cstring>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ControllerTypes.h"

namespace {

constexpr int kReplyLength = 128;
constexpr int kTimeoutMs = 100;
constexpr std::size_t kMinVersionReply = 21;  // shorter replies come from old controllers
constexpr double kOldControllerFirmware = 1.0;

}  // namespace

Identification IdentifyApplication(CControllerLink& link, const std::function<void(char* reply)>& detectType) {
    char reply[kReplyLength] = "";
    if (link.SendString("\r?version\r", reply, kReplyLength, 1, kTimeoutMs) == 0 &&
        std::strlen(reply) >= kMinVersionReply) {
        Identification identified{0, reply};  // before the detection upper-cases it
        detectType(reply);
        return identified;
    }
    reply[0] = '\0';
    Identification old;
    old.result = link.SendString("\r?ver\r", reply, kReplyLength, 1, kTimeoutMs);
    if (old.result == 0) {
        old.infoLine = reply;
        ControllerState.ControllerType = kTypeShortIdentification;
    } else {
        old.infoLine = "-";
        ControllerState.ControllerType &= ~kTypeShortIdentification;
    }
    ControllerState.FirmwareVersion = kOldControllerFirmware;
    return old;
}
