#pragma once
// Set-up of one axis ([Fenlo\X] .. [Fenlo\A] of the setup INI file). Written by the
// UI thread; the worker's calibration and range runs read it, and its position poll
// reads Dimension at any time.

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/SharedValue.h"

// The axes' letters as the settings files name them, index 0..3.
constexpr char kAxisLetters[kAxisCount + 1] = "XYZA";

struct AxisSettings {
    int Active{};                  // axis on, 1
    SharedValue<int> Dimension{};  // display unit code 0..9, 2
    double Gear{};                 // 1.0; readers replace values <= 1e-8 by 1.0
    double Pitch{};                // 1.0; likewise
    int AxisDirection{};           // 0
    int Autostatus{};              // 1
    double MotorCurrent{};         // 1.0
    int CurrentReduction{};        // 100
    int CurrentDelay{};            // 0
    int MotorSteps{};              // 200
    int MotorTable{};              // 0
    double MaxCurrent{};           // as the controller reports it; -1.0 until then; not stored
    double VMax{};                 // 100.0
    double AMax{};                 // 1.0
    double Vel{};                  // 10.0
    double SecVel{};               // 10.0
    double Accel{};                // 0.1
    double StopAccel{};            // 0.5
    int AccelFunc{};               // 0
    int JoystickMode{};            // 2
    int JoystickDir{};             // 2 (axis A: 0)
    int JoyWindow{};               // 14
    int JoyCurve{};                // 0
    int JoyChangeAxis{};           // 0
    double JoyVel{};               // 20.0
    double KeySpeed1{};            // 1.0
    double KeySpeed2{};            // 10.0
    int HwFilter{};                // 1
    double HwFactor{};             // 1.0
    double HwFactorB{};            // 14.0
    double TbFactor{};             // 1.0
    int HdiMode{};                 // 1
    int NoSetLimit{};              // 0
    int SoftLimit{};               // 1
    double LimitMin{};             // -1000.0
    double LimitMax{};             // 1000.0
    int LimitSw0Type{};            // 1
    int LimitSw0Active{};          // 1
    int LimitSw0Polarity{};        // 0
    int LimitSwRefType{};          // 1
    int LimitSwRefActive{};        // 0
    int LimitSwRefPolarity{};      // 0
    int LimitSwEndType{};          // 1
    int LimitSwEndActive{};        // 1
    int LimitSwEndPolarity{};      // 0
    int LimitSwDirection{};        // 0
    int CalMode{};                 // 0
    int ExtMode{};                 // 0
    int CalRequired{};             // 0
    int CalDirection{};            // 0
    double CalibOffset{};          // 0.0
    double RmOffset{};             // 0.0
    double CalBSpeed{};            // 50.0; readers raise values below 0.01 to 0.01
    double CalVel1{};              // 10.0
    double CalVel2{};              // 0.5
    double RmVel1{};               // 10.0
    double RmVel2{};               // 0.5
    int CalTimeout{};              // 60
    int Encoder{};                 // 0
    int EncType{};                 // 0
    int EncDir{};                  // 0
    int EncNas{};                  // 0
    int EncoderRefSignal{};        // 0
    int EncoderRefDir{};           // 0
    double EncoderRefSpeed{};      // 5.0 in the program's unit; the INI file holds 100 times it
    double EncoderPeriod{};        // 0.5
    double TargetWindow{};         // 0.001
    int ControllerMode{};          // 0
    double ControllerFactor{};     // 2.0
    double ControllerFactor2{};    // 2.0
    double ControllerSteps{};      // 0.1
    int ControllerTWDelay{};       // 250
    int ControllerTimeout{};       // 2000
    int ControllerCall{};          // 5
    int CtrSM{};                   // 0
    double BackLash{};             // 0.0
    double AngleCorr{};            // 0.0
    int ModuloMode{};              // 0
    int EcoMove{};                 // 0

    bool operator==(const AxisSettings&) const = default;
};

extern AxisSettings AxisSettingsTable[kAxisCount];
