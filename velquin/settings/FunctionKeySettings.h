#pragma once
// The PC function keys' actions ([FKeys\1] .. [FKeys\12] of the setup INI file).
// Index = key number 0..12; F2..F12 run theirs, record 0 is reset but never stored
// or run. UI thread only.

#include "velquin/settings/AxisSettings.h"

constexpr int kFunctionKeyCount = 13;

struct FunctionKeySettings {
    int FKeyType;                 // action 0..6
    int ShowFKeyName;             // show FKeyName as the key's tree label
    char FKeyName[24];            // "F-%d" with the record's number
    char FKeyCommands[64];        // command list, lines separated by LF or CR; "!accel 0.2 0.2"
    char FKeyFileName[256];       // path of the command file (".fcl"); empty
    double Vel[kAxisCount];       // 10.0 each
    double KeyJSVel[kAxisCount];  // 10.0 each
    double KeyJSVec[kAxisCount];  // 1.0 each
    int DialogCall;               // tree slot for action 6; 1

    bool operator==(const FunctionKeySettings&) const = default;
};

extern FunctionKeySettings FunctionKeyTable[kFunctionKeyCount];
