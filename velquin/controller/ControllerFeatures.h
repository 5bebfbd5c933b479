#pragma once
// What the connected controller offers, learnt after the identification from
// the "?det" value (through the settings transfer's ReadAxisCount) and
// "?configencoder", and written into ControllerState. Also the values of the
// offline mode, which stand for a fully equipped controller.

#include <functional>

class CControllerLink;

struct ControllerFeatures {
    int AxisCount = 4;
    int EncoderKind = 0;      // "?det" bits 0-3
    int EncoderConfig = 0;    // "?configencoder"
    int TriggerFeature = 0;   // "?det" & 0x2000 (non-zero: present)
    int SnapshotFeature = 0;  // "?det" & 0x800
    int EncoderType = 0;      // 1 when "?det" has bit 3
    int Io1Card = 0;          // 0/1
    int MultiIoCard = 0;      // 0/1
};

// I/O cards count only on the PCI Express line from these firmware versions.
constexpr double kIoCardFirmware = 1.569979;
constexpr double kMultiIoCardFirmware = 1.5769;

// The features from the axis count, the whole "?det" value, the encoder
// configuration, and the identified type and firmware.
ControllerFeatures FeaturesFromDet(int axisCount, int det, int encoderConfig, int controllerType,
                                   double firmwareVersion);

// "?configencoder\r": the number it gives, 0 when the exchange fails or the reply holds none.
int QueryEncoderConfig(CControllerLink& link);

// The settings transfer's ReadAxisCount: returns the axis count, the whole "?det"
// value in *det (0 on failure).
using AxisCountReader = std::function<int(int* det)>;

// The Connect page's feature step: reads (unless bootLoader, which keeps four
// axes and no features) and writes AxisCount, EncoderKind, EncoderConfig,
// TriggerFeature, SnapshotFeature, EncoderType, Io1Card and MultiIoCard.
void ConfigureFeatures(CControllerLink& link, bool bootLoader, const AxisCountReader& readAxisCount);

// Writes the features into ControllerState.
void ApplyFeatures(const ControllerFeatures& features);

// Offline mode without a controller: every feature, four axes, four ETS slots,
// type 0x500, firmware 9.99. Connected is left as it is.
void ApplyOfflineState();
