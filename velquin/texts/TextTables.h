#pragma once
// The texts of Velquin's window, pages, pop-up menus and page messages in English,
// German and French.
//
// Each table holds N entries per language, stored language by language: entry e of
// language L is Table[L * N + e], with L the `Language` of ProgramSettings
// (0 English, 1 German, 2 French) read at the moment of use. Pages index the tables
// directly and keep their computed entry inside 0..N-1 themselves.
//
// Texts are Windows-1252 bytes ("µ" is 0xB5), and so are window texts: hand them to
// the window layer as they stand, never converted to UTF-8. Line breaks, leading, trailing and
// doubled blanks are part of the texts. The tables are constant and live for the
// whole run.

constexpr int kLanguageCount = 3;

// Entries per language, and what the entries are.
constexpr int kUnitNamesCount = 10;             // by unit code 0..9
constexpr int kPageNamesCount = 62;             // by page-tree slot 0..61
constexpr int kConnectTextsCount = 21;          // Connect page labels and connect messages
constexpr int kMainWindowTextsCount = 6;        // main dialog labels; 5 "Not connected."
constexpr int kManualMoveTextsCount = 34;       // Manual Move, CAL/RM sequence, home, velocity units
constexpr int kIoTextsCount = 25;               // I/O 1 page and Label Editor
constexpr int kTerminalTextsCount = 11;         // Command Terminal and its save dialog
constexpr int kMeanderTextsCount = 24;          // Meander page; I/O trigger modes
constexpr int kPositionListTextsCount = 17;     // Position List page
constexpr int kInfoTextsCount = 17;             // Info page labels
constexpr int kAxisSetupTextsCount = 68;        // axis, limit-switch and soft-limit setup
constexpr int kHdiTextsCount = 17;              // hand-input-device parameters
constexpr int kClosedLoopTextsCount = 32;       // closed loop, lock-in range, encoder kinds, reference mark
constexpr int kEtsTextsCount = 48;              // ETS pages and ETS data transfer
constexpr int kTriggerTextsCount = 39;          // Trigger page
constexpr int kSnapshotTextsCount = 14;         // Snapshot page; 4..12 snapshot modes 0..8, 13 the others
constexpr int kProgramSettingsTextsCount = 13;  // Program Settings page; 0..2 language names
constexpr int kFunctionKeyTextsCount = 12;      // PC Function Keys page
constexpr int kSyncTextsCount = 14;             // Load/Save/Transmit page and settings transfer
constexpr int kFirmwareTextsCount = 36;         // firmware update; 6..13 controller model names
constexpr int kTrayvanceTextsCount = 19;        // Trayvance slide-loader page
constexpr int kEtsErrorTextsCount = 4;          // file and ETS error messages
constexpr int kHdiDeviceNamesCount = 19;        // by hand-input device code 0..17; 18 "[Ignored]"

// Main window, page tree, Connect and Info pages (texts/MainWindowTables.cpp)
extern const char* const UnitNames[kLanguageCount * kUnitNamesCount];
extern const char* const PageNames[kLanguageCount * kPageNamesCount];
extern const char* const ConnectTexts[kLanguageCount * kConnectTextsCount];
extern const char* const MainWindowTexts[kLanguageCount * kMainWindowTextsCount];
extern const char* const InfoTexts[kLanguageCount * kInfoTextsCount];
extern const char* const HdiDeviceNames[kLanguageCount * kHdiDeviceNamesCount];

// Operation pages (texts/OperationTables.cpp)
extern const char* const ManualMoveTexts[kLanguageCount * kManualMoveTextsCount];
extern const char* const IoTexts[kLanguageCount * kIoTextsCount];
extern const char* const TerminalTexts[kLanguageCount * kTerminalTextsCount];
extern const char* const MeanderTexts[kLanguageCount * kMeanderTextsCount];
extern const char* const PositionListTexts[kLanguageCount * kPositionListTextsCount];
extern const char* const TriggerTexts[kLanguageCount * kTriggerTextsCount];
extern const char* const SnapshotTexts[kLanguageCount * kSnapshotTextsCount];

// Setup pages (texts/SetupTables.cpp)
extern const char* const AxisSetupTexts[kLanguageCount * kAxisSetupTextsCount];
extern const char* const HdiTexts[kLanguageCount * kHdiTextsCount];
extern const char* const ClosedLoopTexts[kLanguageCount * kClosedLoopTextsCount];
extern const char* const ProgramSettingsTexts[kLanguageCount * kProgramSettingsTextsCount];
extern const char* const FunctionKeyTexts[kLanguageCount * kFunctionKeyTextsCount];
extern const char* const SyncTexts[kLanguageCount * kSyncTextsCount];

// ETS and Trayvance pages (texts/EtsTables.cpp)
extern const char* const EtsTexts[kLanguageCount * kEtsTextsCount];
extern const char* const TrayvanceTexts[kLanguageCount * kTrayvanceTextsCount];
extern const char* const EtsErrorTexts[kLanguageCount * kEtsErrorTextsCount];

// Firmware update (texts/FirmwareTables.cpp)
extern const char* const FirmwareTexts[kLanguageCount * kFirmwareTextsCount];
