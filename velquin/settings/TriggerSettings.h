#pragma once
// Controller-wide trigger, snapshot and home settings (stored in [Fenlo] unless
// noted). UI thread only.

#include "velquin/settings/AxisSettings.h"

struct TriggerSettingsRecord {
    int TriggerAxis;         // 1
    double TriggerFreq;      // 2500.0
    double TriggerDistance;  // 0.0
    int TriggerSignal;       // 40
    int TriggerMode;         // 0
    int TriggerDelayWidth1;  // second value of "!trigs"; not stored
    int TriggerDelayWidth2;  // third value of "!trigs"; not stored
    int TriggerOutput;       // 1
    int TriggerComp;         // 0
    double TriggerBWidth;    // 40.0
    double TriggerBDelay;    // 0.0
    double TriggerBFrequ;    // 100.0
    int Trigger;             // 0
    int TriggerEncoder;      // 0

    bool operator==(const TriggerSettingsRecord&) const = default;
};

struct SnapshotSettingsRecord {
    int SnapshotMode;
    int SnapshotLevel;
    int SnapshotFilter;          // 10
    int SnapshotCount;           // as "?snsc" reports it; not stored
    int SnapshotOn;              // "?sns"/"!sns"; not stored
    double Prehome[kAxisCount];  // keys PrehomeX..PrehomeA
    double Home[kAxisCount];     // keys HomeX..HomeA

    bool operator==(const SnapshotSettingsRecord&) const = default;
};

extern TriggerSettingsRecord TriggerSettings;
extern SnapshotSettingsRecord SnapshotSettings;
