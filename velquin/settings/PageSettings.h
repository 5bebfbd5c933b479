#pragma once
// The settings blocks of the pages, one global record each; the comment after the
// type names the setup INI section. Written by the UI thread unless noted.

#include "velquin/settings/AxisSettings.h"

// [DLG\1] Manual Move page. The worker's calibration and range runs read CalibStep,
// RmStep, UseCalVelAccel, VCal and ACal.
struct ManualMoveSettingsRecord {
    int Ena[kAxisCount];  // X 1, Y 1, Z 0, A 0
    int CurJoyKeys;
    int CurJoyType;
    int AnyKey;
    double CurJoyStep[kAxisCount];   // 1.0 each
    double CurJoySpeed[kAxisCount];  // 10.0 each
    int CalibStep[kAxisCount];       // 1, 2, 0, 0; keys CalibStep1..4
    int RmStep[kAxisCount];          // 1, 2, 0, 0; keys RmStep1..4
    double HomePos[kAxisCount];      // 0.0 each
    double VCal[kAxisCount];         // 10.0 each
    double ACal[kAxisCount];         // 0.5 each
    int UseCalVelAccel;              // 1

    bool operator==(const ManualMoveSettingsRecord&) const = default;
};

// [DLG\2] I/O 1 page: output states.
struct Io1SettingsRecord {
    int DigOutVal;
    int EDigOutVal;
    int EDigRlyVal;
    int AdigOutVal;
    double AnaOutVal[2];  // keys AnaOutVal0, AnaOutVal1
    int AnaSliderLog[2];  // keys AnaSliderLog0, AnaSliderLog1

    bool operator==(const Io1SettingsRecord&) const = default;
};

// [DLG\3] Command Terminal page.
struct TerminalSettingsRecord {
    int ProtCommands;  // 1
    int Timeout;       // 1000 ms

    bool operator==(const TerminalSettingsRecord&) const = default;
};

// [DLG\4] Meander page. The worker's meander run reads it; StepRequest is written
// by the page's "<"/">" buttons and cleared by the running sequence.
struct MeanderSettingsRecord {
    int Unidir;
    int CountX;  // 1
    int CountY;  // 1
    int CountZ;
    double LenX;
    double LenY;
    double LenZ;
    double PosB;
    double Pause;
    int WaitForKey;
    int AttachIO;
    int SwapXY;
    int EnaJoy;
    int UpdateStatusPos;  // 1
    int MCmd;
    int MoveBackToStartPos;
    int EndlessLoop;
    int StepRequest;  // -1 one step back, 1 forward, 0 none; not stored, kept by SetDefaults
    int OptionInput;
    int OptionOutput;
    int IoInPol;
    int Edge;  // 1
    int Keyboard;
    int HdiKey;
    int AuxIoIn;

    bool operator==(const MeanderSettingsRecord&) const = default;
};

// [DLG\5] Position List page. The worker's list run reads it; StepRequest as in
// MeanderSettingsRecord.
struct PositionListSettingsRecord {
    int FromItem;
    int ToItem;
    int ValFromItem;  // 1
    int ValToItem;    // 1
    int Loop;
    int Relative;
    unsigned Loops;  // 1
    double Pause;
    int WaitForKey;
    int AttachIO;
    int StepRequest;  // not stored, kept by SetDefaults
    int OptionInput;
    int OptionOutput;
    int IoInPol;
    int Edge;  // 1
    int Keyboard;
    int HdiKey;
    int AuxIoIn;

    bool operator==(const PositionListSettingsRecord&) const = default;
};

// Not stored: the I/O Options dialog's working copy of the seven run options.
struct IoOptionsRecord {
    int OptionInput;
    int OptionOutput;
    int IoInPol;
    int Edge;  // 1
    int Keyboard;
    int HdiKey;
    int AuxIoIn;

    bool operator==(const IoOptionsRecord&) const = default;
};

// [DLG\Hdi] hand-input device parameters.
struct HdiSettingsRecord {
    int KeyMode;
    double ZwTravel[3];           // 0.1, 0.01, 1.0; keys ZwTravel1..3
    char ZwAxis;                  // 'z'
    double JoySpeed[kAxisCount];  // 10.0 each; keys JoySpeed1..4

    bool operator==(const HdiSettingsRecord&) const = default;
};

// [Scope] move scope page.
struct ScopeSettingsRecord {
    int Function;
    int Source;
    double Value;  // 1.0
    double YMax;   // 1.0
    double YMin;   // -1.0
    int YAuto;
    int Measure;  // 1
    int Return;   // 1

    bool operator==(const ScopeSettingsRecord&) const = default;
};

// [EncoderInfo] encoder signal page and its amplitude windows; per channel X..A,
// of which the file holds X, Y and Z only.
struct EncoderInfoSettingsRecord {
    int FastOsc;
    int OscData;
    int OscColor;      // 1
    int FastOscDelay;  // 20
    int AmpWindow[kAxisCount];
    int WinFlags[kAxisCount];
    int WinShow[kAxisCount];    // 1 each
    int WinLeft[kAxisCount];    // -1 each
    int WinRight[kAxisCount];   // -1 each
    int WinTop[kAxisCount];     // -1 each
    int WinBottom[kAxisCount];  // -1 each

    bool operator==(const EncoderInfoSettingsRecord&) const = default;
};

extern ManualMoveSettingsRecord ManualMoveSettings;
extern Io1SettingsRecord Io1Settings;
extern TerminalSettingsRecord TerminalSettings;
extern MeanderSettingsRecord MeanderSettings;
extern PositionListSettingsRecord PositionListSettings;
extern IoOptionsRecord IoOptionsBuffer;
extern int IoOptionsForList;  // who opened the I/O Options dialog: 0 Meander, 1 Position List
extern HdiSettingsRecord HdiSettings;
extern ScopeSettingsRecord ScopeSettings;
extern EncoderInfoSettingsRecord EncoderInfoSettings;
