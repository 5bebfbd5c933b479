/*
 * Asks for the long version reply first and turns to the short "?ver" query when that fails or is
 * too short. A long reply goes to detectType for the type and version; the fallback writes both
 * into ControllerState itself.
 */
#include "velquin/controller/ControllerIdentification.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ControllerTypes.h"

namespace {

constexpr int kReplyLength = 128;
constexpr std::chrono::milliseconds kTimeout{100};
constexpr std::size_t kMinVersionReply = 21;  // shorter replies come from old controllers
constexpr double kOldControllerFirmware = 1.0;

}  // namespace

Identification IdentifyApplication(CControllerLink& link, const std::function<void(char* reply)>& detectType) {
    LinkReply version = link.Exchange("\r?version\r", kReplyLength, kTimeout);
    // 21 characters are enough; a reply of 20 goes on to the "?ver" query.
    if (version.Ok() && version.text.size() >= kMinVersionReply) {
        Identification identified{0, version.text};  // before the detection upper-cases it
        detectType(version.text.data());
        return identified;
    }
    const LinkReply ver = link.Exchange("\r?ver\r", kReplyLength, kTimeout);
    Identification old;
    old.result = ver.result;
    if (old.result == 0) {
        old.infoLine = ver.text;
        ControllerState.ControllerType = kTypeShortIdentification;
    } else {
        old.infoLine = "-";
        // Clears this one bit and keeps the rest: type 1 becomes 0, while 0x500 stays as it is.
        ControllerState.ControllerType &= ~kTypeShortIdentification;
    }
    ControllerState.FirmwareVersion = kOldControllerFirmware;
    return old;
}
