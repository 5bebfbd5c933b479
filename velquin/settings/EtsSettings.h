#pragma once
// Data of the four ETS slots (stage memories). Only Mode and PosMode go into the
// setup INI file ([ETS]); the rest comes from the controller or the ETS parameter
// set file. UI thread only.

#include "velquin/settings/AxisSettings.h"

constexpr int kEtsSlotCount = 4;

// What the ETS transfer read about one slot.
struct EtsSlotInfo {
    int EtsFirmware;               // "?etsfirmware %d", 0 until read
    char StageSN[10];              // "?stagesn %d", "--------" until read
    double OpHours;                // "?etsophours %d"
    int EtsFix[kAxisCount];        // "?etsfix %d"
    int EtsParam[kAxisCount];      // "?etsparam %d"
    int EtsCorr[kAxisCount];       // "?etscorr %d"
    int EtsOpt[kAxisCount];        // "?etsopt %d"
    int EtsParStruct[kAxisCount];  // "?etsparstruct %d"

    bool operator==(const EtsSlotInfo&) const = default;
};

struct EtsSettingsRecord {
    int Mode;  // 4
    EtsSlotInfo SlotInfo[kEtsSlotCount];
    int WriteUserData;                   // stored only in the ETS parameter set file
    int Use[kEtsSlotCount][kAxisCount];  // the axis uses option data
    int PosMode;                         // option position mode 0..2

    bool operator==(const EtsSettingsRecord&) const = default;
};

// Stage data of one axis of one slot.
struct EtsStageData {
    unsigned Apply;
    unsigned AssignBits;    // the file splits it into AssignBits (low 16) and AssignBitsExt (high 16)
    unsigned MotorSteps;    // 200
    double PitchDefault;    // 1.0
    double PitchTolerance;  // 0.01
    double GearDefault;     // 1.0
    double CurDefault;      // 1.0
    double CurMax;          // 1.25
    double VelMax;          // 200.0
    double AccelMax;        // 2.0
    int AxisDir;
    int Sw0Active;  // 1
    int SwRefActive;
    int SwEndActive;  // 1
    int Sw0Polarity;
    int SwRefPolarity;
    int SwEndPolarity;
    int Sw0Type;    // 1
    int SwRefType;  // 1
    int SwEndType;  // 1
    int SwDirection;
    int EncType;
    double EncPeriod;  // 0.5
    int MotorTable;
    double BackLash;
    double AngleCorr;
    int HdiDir;
    double AxLen;

    bool operator==(const EtsStageData&) const = default;
};

// Option data of one axis of one slot; 0, 1, 2 are the position modes.
struct EtsOptionData {
    double Vel0;        // 25.0
    double Accel0;      // 0.5
    double StopAccel0;  // 1.5
    double Twi0;        // 0.001
    int CtrD0;          // 100
    double Vel1;        // 10.0
    double Accel1;      // 0.2
    double StopAccel1;  // 1.5
    double Twi1;        // 0.001
    int CtrD1;          // 200
    double Vel2;        // 25.0
    double Accel2;      // 0.5
    double StopAccel2;  // 1.5
    double Twi2;        // 0.001
    int CtrD2;          // 50
    int HwStartup;      // 1
    int AxisMode;       // 3
    double VelAccel;    // 0.2
    double HwFactor;    // 14.0
    double HwFactorB;   // 1.4
    double TbFactor;    // 0.5
    double JoyVel;      // 25.0
    double KeySpeed0;   // 20.0
    double KeySpeed1;   // 2.0

    bool operator==(const EtsOptionData&) const = default;
};

extern EtsSettingsRecord EtsSettings;
extern EtsStageData EtsStageTable[kEtsSlotCount][kAxisCount];
extern EtsOptionData EtsOptionTable[kEtsSlotCount][kAxisCount];
