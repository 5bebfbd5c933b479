/*
 * Fills the feature fields of ControllerState, either from the controller's answers or with fixed
 * values for offline work. Both ways end in ApplyFeatures, which writes the whole group, so none
 * of its fields keeps a former controller's value. ConfigureFeatures also reads ControllerType and
 * FirmwareVersion, so the detection has to run before it.
 */
#include "velquin/controller/ControllerFeatures.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ControllerTypes.h"

namespace {

constexpr double kOfflineFirmwareVersion = 9.99;  // above every threshold

constexpr int kConfigEncoderReplyLength = 32;
constexpr std::chrono::milliseconds kConfigEncoderTimeout{250};

}  // namespace

int QueryEncoderConfig(CControllerLink& link) {
    const LinkReply reply = link.Exchange("?configencoder\r", kConfigEncoderReplyLength, kConfigEncoderTimeout);
    return reply.Ok() ? EncoderConfigFromReply(reply.text) : 0;
}

void ConfigureFeatures(CControllerLink& link, bool bootLoader, const AxisCountReader& readAxisCount) {
    // A boot loader is asked nothing: these starting values go on to FeaturesFromDet as they are.
    int count = 4;
    int det = 0;
    int encoderConfig = 0;
    if (!bootLoader) {
        count = readAxisCount(&det);
        encoderConfig = QueryEncoderConfig(link);
    }
    ApplyFeatures(
        FeaturesFromDet(count, det, encoderConfig, ControllerState.ControllerType, ControllerState.FirmwareVersion));
}

// Leaves ControllerType, FirmwareVersion and EtsPresentMask alone; a caller that needs them
// changed sets them itself, as ApplyOfflineState does.
void ApplyFeatures(const ControllerFeatures& features) {
    ControllerState.AxisCount = features.AxisCount;
    ControllerState.EncoderKind = features.EncoderKind;
    ControllerState.EncoderConfig = features.EncoderConfig;
    ControllerState.TriggerFeature = features.TriggerFeature;
    ControllerState.SnapshotFeature = features.SnapshotFeature;
    ControllerState.EncoderType = features.EncoderType;
    ControllerState.Io1Card = features.Io1Card;
    ControllerState.MultiIoCard = features.MultiIoCard;
}

void ApplyOfflineState() {
    ApplyFeatures({.AxisCount = 4,
                   .EncoderKind = 8,
                   .EncoderConfig = 1,
                   .TriggerFeature = 1,
                   .SnapshotFeature = 1,
                   .EncoderType = 1,
                   .Io1Card = 1,
                   .MultiIoCard = 1});
    ControllerState.FirmwareVersion = kOfflineFirmwareVersion;
    // Binary 1111: one bit for each of the four ETS slots.
    ControllerState.EtsPresentMask = 15;
    ControllerState.ControllerType = kTypeSlideLoader;
    ControllerState.ConfigZOnly = 0;
}
