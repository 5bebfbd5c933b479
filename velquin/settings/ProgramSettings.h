#pragma once
// Connection and program settings ([Common] and [Connect] of the setup INI file).
// Written by the UI thread; the worker's position poll reads ShowEncPos.

#include "velquin/settings/SharedValue.h"

struct ProgramSettingsRecord {
    char ComName[8]{};              // serial port of the controller, "COM1"
    int BaudRate{};                 // 57600
    int AutoConnect{};              // connect at start-up
    int ScanEts{};                  // scan the ETS bus after connecting
    int SendPars{};                 // after connecting send the program's settings instead of reading
    int ShowProt{};                 // the controller library's protocol window
    double FileVersion{};           // version of the settings file last read (the writer writes 1.62)
    int Language{};                 // UI language: 0 English, 1 German, 2 French
    int UseColor{};                 // 1
    int LastDialog{};               // tree slot of the page shown at start-up, 0..61; 1
    SharedValue<int> ShowEncPos{};  // show the encoder positions
    int ShowErrorProtocol{};        // show the error protocol list after a transfer
    int WinFlags{};                 // main-window placement: flags, 0
    int WinShow{};                  // show command, 1
    int WinLeft{};                  // edges; -1 = none stored
    int WinRight{};
    int WinTop{};
    int WinBottom{};
    int ServiceMode{};  // not stored; "Service.ser" and Alt+S switch it on

    bool operator==(const ProgramSettingsRecord&) const = default;
};

extern ProgramSettingsRecord ProgramSettings;

// UI languages, the values of ProgramSettings.Language.
constexpr int kLanguageEnglish = 0;
constexpr int kLanguageGerman = 1;
constexpr int kLanguageFrench = 2;
