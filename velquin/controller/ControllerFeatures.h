#pragma once
// What the connected controller offers, learnt after the identification from
// the "?det" value (through the settings transfer's ReadAxisCount) and
// "?configencoder", and written into ControllerState. Also the values of the
// offline mode, which stand for a fully equipped controller.

#include <functional>

#include "velquin/controller/FeatureReplies.h"

class CControllerLink;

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
