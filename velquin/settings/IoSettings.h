#pragma once
// I/O names and I/O card set-up. UI thread only.

// [IONames] the user's names of the digital inputs and outputs; empty = no name.
struct IoNamesRecord {
    char In[24][24];   // keys In0..In23
    char Out[8][24];   // keys Out0..Out7
    char Ein[12][24];  // multi-I/O card inputs, keys Ein0..Ein11
    char Eout[8][24];  // multi-I/O card outputs, keys Eout0..Eout7

    bool operator==(const IoNamesRecord&) const = default;
};

// Stored in [Fenlo]: AUX-I/O page.
struct AuxIoSettingsRecord {
    int StatusOut;
    int StopPol;
    int NoLed;

    bool operator==(const AuxIoSettingsRecord&) const = default;
};

// [IoCard1], [IoCard2]: pull-up/pull-down bits, input inversion bits, output presets.
struct IoCardSettingsRecord {
    int IoCard1Typ;        // 0xFFFFFF
    int IoCard1InPol;      // 0x3F
    int IoCard1OutPreset;  // 0
    int IoCard2Typ;        // 0xFFF
    int IoCard2InPol;      // 0xFFF
    int IoCard2OutPreset;  // 0

    bool operator==(const IoCardSettingsRecord&) const = default;
};

extern IoNamesRecord IoNames;
extern AuxIoSettingsRecord AuxIoSettings;
extern IoCardSettingsRecord IoCardSettings;
