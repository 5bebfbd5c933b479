#pragma once
// A copy of every record that reading a setup file (either format) may write,
// the resets before the read included, taken when made and put back on request.

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TriggerSettings.h"

struct SetupRecords {
    SetupRecords();  // the records as they are now
    // Every record back as it was when the copy was made.
    void Restore() const;

    ProgramSettingsRecord program;
    AxisSettings axes[kAxisCount]{};
    FunctionKeySettings keys[kFunctionKeyCount]{};
    ManualMoveSettingsRecord manualMove;
    Io1SettingsRecord io1;
    TerminalSettingsRecord terminal;
    MeanderSettingsRecord meander;
    PositionListSettingsRecord positionList;
    HdiSettingsRecord hdi;
    ScopeSettingsRecord scope;
    EncoderInfoSettingsRecord encoderInfo;
    IoNamesRecord ioNames;
    AuxIoSettingsRecord auxIo;
    IoCardSettingsRecord ioCards;
    TriggerSettingsRecord trigger;
    SnapshotSettingsRecord snapshot;
    EtsSettingsRecord ets;
    int moveDelay = 0;
    int movePause = 0;
    int uSteps = 0;
};
