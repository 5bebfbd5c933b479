#pragma once
// The page tree's slots, all named here: a page's entry says which slots show it,
// the tree layout which slots exist under which parent. A slot is also the index
// of its label in PageNames. Runs of four (axes, ETS slots) are their first slot
// plus the axis or ETS slot; the F-keys' run is F-2 .. F-12.

inline constexpr int kTreeSlotCount = 62;

// Commands
inline constexpr int kCommandsFolderSlot = 0;
inline constexpr int kManualMoveSlot = 1;
inline constexpr int kTerminalSlot = 2;
inline constexpr int kMeanderSlot = 3;
inline constexpr int kPositionListSlot = 4;
inline constexpr int kProgrammedMoveSlot = 5;  // never in the tree
inline constexpr int kIoSlot = 6;              // without an I/O card
inline constexpr int kIo1Slot = 7;
inline constexpr int kMultiIoSlot = 8;
inline constexpr int kTriggerSlot = 9;
inline constexpr int kSnapshotSlot = 10;

// Setup
inline constexpr int kSetupFolderSlot = 11;
inline constexpr int kAxesFolderSlot = 12;
inline constexpr int kFirstAxisSlot = 13;
inline constexpr int kLastAxisSlot = 16;
inline constexpr int kFirstLimitSwitchSlot = 17;
inline constexpr int kLastLimitSwitchSlot = 20;
inline constexpr int kHdiParametersSlot = 21;
inline constexpr int kClosedLoopSlot = 22;
inline constexpr int kIoSetupSlot = 23;
inline constexpr int kIo1SetupSlot = 24;
inline constexpr int kMultiIoSetupSlot = 25;
inline constexpr int kTrayvanceSlot = 26;
inline constexpr int kEtsFolderSlot = 27;
inline constexpr int kFirstEtsSlot = 28;
inline constexpr int kLastEtsSlot = 31;
inline constexpr int kFirstEtsOptionSlot = 32;
inline constexpr int kLastEtsOptionSlot = 35;
inline constexpr int kFirstEtsCorrectionSlot = 36;
inline constexpr int kLastEtsCorrectionSlot = 39;
inline constexpr int kVelquinSlot = 40;  // neither page nor expanding folder
inline constexpr int kProgramSettingsSlot = 41;
inline constexpr int kFunctionKeysFolderSlot = 42;
inline constexpr int kFirstFunctionKeySlot = 43;                 // "F-2"
inline constexpr int kLastFunctionKeySlot = 53;                  // "F-12"
constexpr int FunctionKeyOfSlot(int slot) { return slot - 41; }  // 2 .. 12
inline constexpr int kSyncSlot = 54;
inline constexpr int kFirmwareUpdateSlot = 55;

// Diagnosis
inline constexpr int kDiagnosisFolderSlot = 56;
inline constexpr int kHdiDevicesSlot = 57;
inline constexpr int kEncoderScopeSlot = 58;
inline constexpr int kMoveScopeSlot = 59;

inline constexpr int kConnectSlot = 60;  // shown at start-up
inline constexpr int kInfoSlot = 61;
