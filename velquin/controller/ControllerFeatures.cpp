#include "velquin/controller/ControllerFeatures.h"

#include <cstdio>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ControllerTypes.h"

namespace {

constexpr int kEncoderKindMask = 0xF;
constexpr int kEncoderTypeBit = 0x8;
constexpr int kSnapshotBit = 0x800;
constexpr int kTriggerBit = 0x2000;
constexpr int kIo1CardBit = 0x10000;
constexpr int kMultiIoCardBit = 0x20000;

constexpr double kOfflineFirmwareVersion = 9.99;  // above every threshold

constexpr int kConfigEncoderReplyLength = 32;
constexpr std::chrono::milliseconds kConfigEncoderTimeout{250};

}  // namespace

ControllerFeatures FeaturesFromDet(int axisCount, int det, int encoderConfig, int controllerType,
                                   double firmwareVersion) {
    ControllerFeatures features;
    features.AxisCount = axisCount;
    features.EncoderKind = det & kEncoderKindMask;
    features.EncoderConfig = encoderConfig;
    features.TriggerFeature = det & kTriggerBit;
    features.SnapshotFeature = det & kSnapshotBit;
    features.EncoderType = (det & kEncoderTypeBit) ? 1 : 0;
    if ((controllerType & kTypePciExpress) && firmwareVersion >= kIoCardFirmware) {
        features.Io1Card = (det & kIo1CardBit) ? 1 : 0;
        features.MultiIoCard = firmwareVersion >= kMultiIoCardFirmware && (det & kMultiIoCardBit) ? 1 : 0;
    }
    return features;
}

int QueryEncoderConfig(CControllerLink& link) {
    const LinkReply reply = link.Exchange("?configencoder\r", kConfigEncoderReplyLength, kConfigEncoderTimeout);
    int value = 0;
    return reply.Ok() && std::sscanf(reply.text.c_str(), "%d", &value) == 1 ? value : 0;
}

void ConfigureFeatures(CControllerLink& link, bool bootLoader, const AxisCountReader& readAxisCount) {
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
    ControllerState.EtsPresentMask = 15;
    ControllerState.ControllerType = kTypeSlideLoader;
    ControllerState.ConfigZOnly = 0;
}
