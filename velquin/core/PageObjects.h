#pragma once
// The 28 page objects and the fixed-pitch font: globals that exist before the
// application starts and end after it. They are defined together in one file so
// that they are constructed in this order (and destroyed in the reverse order).
//
//   1 ManualMovePage     8 ConnectPage         15 Io1SetupPage       22 EtsOptionPage
//   2 Io1Page            9 AxesPage            16 Io2SetupPage       23 TriggerPage
//   3 TerminalPage      10 LimitSwitchPage     17 ProgramSettingsPage 24 SnapshotPage
//   4 MeanderPage       11 HdiDevicesPage      18 FunctionKeysPage   25 FirmwareUpdatePage
//   5 PositionListPage  12 HdiParametersPage   19 SyncPage           26 MoveScopePage
//   6 EmptyPage         13 ClosedLoopPage      20 EncoderScopePage   27 EtsCorrectionPage
//   7 InfoPage          14 AuxIoPage           21 EtsPage            28 TrayvancePage

#include "velquin/core/ConnectPage.h"
#include "velquin/core/EmptyPage.h"
#include "velquin/operation/EncoderScopePage.h"
#include "velquin/operation/FirmwareUpdatePage.h"
#include "velquin/operation/Io1Page.h"
#include "velquin/operation/ManualMovePage.h"
#include "velquin/operation/MeanderPage.h"
#include "velquin/operation/MoveScopePage.h"
#include "velquin/operation/PositionListPage.h"
#include "velquin/operation/SnapshotPage.h"
#include "velquin/operation/TerminalPage.h"
#include "velquin/operation/TriggerPage.h"
#include "velquin/settings/SyncPage.h"
#include "velquin/setup/AuxIoPage.h"
#include "velquin/setup/AxesPage.h"
#include "velquin/setup/ClosedLoopPage.h"
#include "velquin/setup/EtsCorrectionPage.h"
#include "velquin/setup/EtsOptionPage.h"
#include "velquin/setup/EtsPage.h"
#include "velquin/setup/FunctionKeysPage.h"
#include "velquin/setup/HdiDevicesPage.h"
#include "velquin/setup/HdiParametersPage.h"
#include "velquin/setup/InfoPage.h"
#include "velquin/setup/Io1SetupPage.h"
#include "velquin/setup/Io2SetupPage.h"
#include "velquin/setup/LimitSwitchPage.h"
#include "velquin/setup/ProgramSettingsPage.h"
#include "velquin/setup/TrayvancePage.h"

#include <array>

// Courier New, fixed pitch: the font of the Command Terminal's and the Position
// List's lists; empty until the main dialog's start-up creates it.
extern CFont FixedFont;

inline constexpr int kPageCount = 28;

// Every page in the order above (the order in which ShowPage hides them).
const std::array<CPage*, kPageCount>& AllPages();
