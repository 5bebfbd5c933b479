/*
 * Works out the controller's type from what it answers and stores it in ControllerState.
 * DetectControllerType reads a version reply that the caller already has and may ask one more
 * question; DetectBootLoader does its own exchanges, from ESC to the version line. Both report
 * whether the type differs from the one before the detection.
 */
#include "velquin/controller/ControllerDetection.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ControllerTypes.h"

namespace {

using namespace std::chrono_literals;

constexpr int kConfigSeReplyLength = 128;
constexpr auto kConfigSeTimeout = 100ms;
constexpr int kLoaderReplyLength = 255;
constexpr auto kLoaderTimeout = 250ms;
constexpr int kLoaderPauseMs = 100;
// The older loaders may send other lines before their version line; past this
// many reads (about 5 s) the detection goes on with the last one.
constexpr int kMaxLoaderVersionReads = 20;
constexpr std::size_t kMinLoaderReply = 12;

// The exchange stores the new type and returns the old one in a single step, so the comparison is
// with the very value that was replaced.
TypeDetection StoreType(int type, int modelType) {
    const bool changed = ControllerState.ControllerType.exchange(type) != type;
    return {type, changed, modelType};
}

// One exchange with the boot loader; a failed one leaves the reply empty.
LinkReply AskLoader(CControllerLink& link, std::string_view command) {
    return link.Exchange(command, kLoaderReplyLength, kLoaderTimeout);
}

}  // namespace

TypeDetection DetectControllerType(CControllerLink& link, char* reply) {
    // Has to come before the searches, whose patterns are in upper case.
    UpperCaseText(reply);
    const std::string_view text = reply;
    const int modelType = ControllerTypeFromReply(text);
    int type = modelType;
    if (text.find("FENLO") != std::string_view::npos) {
        // Stored before the next test, which reads it back to decide whether the slide loader can
        // be asked for.
        ControllerState.FirmwareVersion = FirmwareVersionFromReply(text, ControllerState.FirmwareVersion);
        if ((type & kTypeSlideLoaderCapable) && ControllerState.FirmwareVersion >= kSlideLoaderQueryFirmware) {
            const LinkReply answer = link.Exchange("\r?configse\r", kConfigSeReplyLength, kConfigSeTimeout);
            // A failed exchange keeps the model's type. On success the type changes but modelType
            // still names the model.
            if (answer.Ok() && ReportsSlideLoader(answer.text)) type = kTypeSlideLoader;
        }
        if (type & kTypesWithoutIoCards) {
            ControllerState.Io1Card = 0;
            ControllerState.MultiIoCard = 0;
        }
    }
    return StoreType(type, modelType);
}

BootLoaderDetection DetectBootLoader(CControllerLink& link) {
    // Readers of ControllerType see kTypeUnknown while the loader is being asked. The former type
    // is kept to tell at the end whether it changed.
    const int before = ControllerState.ControllerType.exchange(kTypeUnknown);
    int type = kTypeUnknown;
    // The loader's lines and the flushes around them belong together.
    const LinkSequence sequence(link);
    LinkReply reply = AskLoader(link, "\x1b");
    if (reply.Ok()) {
        if (reply.text.find("Bootloader [") != std::string::npos) {
            PauseAnsweringUser(kLoaderPauseMs);
            link.DiscardReplies();
            reply = AskLoader(link, "?");
            // Counts from 1 because the "?" exchange was the first read. "ersion" matches with a
            // large or a small V.
            for (int read = 1; read < kMaxLoaderVersionReads && reply.text.find("ersion") == std::string::npos; ++read)
                reply = AskLoader(link, "");
            type = BootLoaderTypeFromDate(reply.text);
            PauseAnsweringUser(kLoaderPauseMs);
            if (reply.text.size() > 17) PauseAnsweringUser(kLoaderPauseMs);
            link.DiscardReplies();
        }
        // For a "Bootloader [" answer, reply now holds the last version read and no longer the
        // banner; the type found from the date goes in with it.
        type = BootLoaderTypeFromBanner(reply.text, type);
    }
    // Not through StoreType, which would compare with the kTypeUnknown stored at the start instead
    // of the former type.
    ControllerState.ControllerType = type;
    BootLoaderDetection result;
    result.detection = {type, type != before, type};
    result.result = reply.text.size() < kMinLoaderReply ? 1 : 0;
    return result;
}
