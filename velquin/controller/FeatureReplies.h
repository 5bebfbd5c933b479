#pragma once
// How the replies to "?det" and "?configencoder" are read, and what the "?det"
// value says about the controller. No link here: the callers ask, these read.

#include <string_view>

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

// The "?det" value: the reply's number, rounded (ParseInteger); none gives 0.
int DetFromReply(std::string_view reply);

// The axis count in "?det": bits 4 to 7, 0 when that is above 4.
int AxisCountFromDet(int det);

// The "?configencoder" reply's leading whole number (blanks and a sign allowed
// before it); none gives 0, one beyond the int range the nearest int.
int EncoderConfigFromReply(std::string_view reply);

// The features from the axis count, the whole "?det" value, the encoder
// configuration, and the identified type and firmware.
ControllerFeatures FeaturesFromDet(int axisCount, int det, int encoderConfig, int controllerType,
                                   double firmwareVersion);
