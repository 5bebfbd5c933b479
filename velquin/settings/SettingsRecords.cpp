// The one instance of every settings record. Zero until SetDefaults runs.

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TriggerSettings.h"

// Globals have static storage, so code that runs ahead of SetDefaults reads zeros and not the
// usual defaults, for instance a MotorSteps of 0 instead of 200.
ProgramSettingsRecord ProgramSettings;
AxisSettings AxisSettingsTable[kAxisCount];
FunctionKeySettings FunctionKeyTable[kFunctionKeyCount];

ManualMoveSettingsRecord ManualMoveSettings;
Io1SettingsRecord Io1Settings;
TerminalSettingsRecord TerminalSettings;
MeanderSettingsRecord MeanderSettings;
PositionListSettingsRecord PositionListSettings;
IoOptionsRecord IoOptionsBuffer;
int IoOptionsForList;
HdiSettingsRecord HdiSettings;
ScopeSettingsRecord ScopeSettings;
EncoderInfoSettingsRecord EncoderInfoSettings;

IoNamesRecord IoNames;
AuxIoSettingsRecord AuxIoSettings;
IoCardSettingsRecord IoCardSettings;

TriggerSettingsRecord TriggerSettings;
SnapshotSettingsRecord SnapshotSettings;

EtsSettingsRecord EtsSettings;
// The first index is the slot, the second the stage within it. The option table below has the same
// shape, so one slot number selects matching rows in both.
EtsStageData EtsStageTable[kEtsSlotCount][kAxisCount];
EtsOptionData EtsOptionTable[kEtsSlotCount][kAxisCount];
