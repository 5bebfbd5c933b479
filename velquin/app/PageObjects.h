#pragma once
// The page table: the 28 page objects with their templates, the tree slots that
// show them, and the fixed-pitch font. The objects are globals that exist before
// the application starts and end after it; they are defined together in one file
// so that they are constructed in this order (and destroyed in the reverse order).
// Adding a page: its folder, its include here, and its line in PageObjects.cpp.
//
//   1 ManualMovePage     8 ConnectPage         15 Io1SetupPage       22 EtsOptionPage
//   2 Io1Page            9 AxesPage            16 Io2SetupPage       23 TriggerPage
//   3 TerminalPage      10 LimitSwitchPage     17 ProgramSettingsPage 24 SnapshotPage
//   4 MeanderPage       11 HdiDevicesPage      18 FunctionKeysPage   25 FirmwareUpdatePage
//   5 PositionListPage  12 HdiParametersPage   19 SyncPage           26 MoveScopePage
//   6 EmptyPage         13 ClosedLoopPage      20 EncoderScopePage   27 EtsCorrectionPage
//   7 InfoPage          14 AuxIoPage           21 EtsPage            28 TrayvancePage

#include "velquin/operation/connect/ConnectPage.h"
#include "velquin/operation/empty/EmptyPage.h"
#include "velquin/operation/encoderscope/EncoderScopePage.h"
#include "velquin/operation/firmware/FirmwareUpdatePage.h"
#include "velquin/operation/io1/Io1Page.h"
#include "velquin/operation/manualmove/ManualMovePage.h"
#include "velquin/operation/meander/MeanderPage.h"
#include "velquin/operation/movescope/MoveScopePage.h"
#include "velquin/operation/positionlist/PositionListPage.h"
#include "velquin/operation/snapshot/SnapshotPage.h"
#include "velquin/operation/terminal/TerminalPage.h"
#include "velquin/operation/trigger/TriggerPage.h"
#include "velquin/setup/sync/SyncPage.h"
#include "velquin/setup/auxio/AuxIoPage.h"
#include "velquin/setup/axes/AxesPage.h"
#include "velquin/setup/closedloop/ClosedLoopPage.h"
#include "velquin/setup/ets/EtsCorrectionPage.h"
#include "velquin/setup/ets/EtsOptionPage.h"
#include "velquin/setup/ets/EtsPage.h"
#include "velquin/setup/functionkeys/FunctionKeysPage.h"
#include "velquin/setup/hdidevices/HdiDevicesPage.h"
#include "velquin/setup/hdiparameters/HdiParametersPage.h"
#include "velquin/setup/info/InfoPage.h"
#include "velquin/setup/io1setup/Io1SetupPage.h"
#include "velquin/setup/io2setup/Io2SetupPage.h"
#include "velquin/setup/limitswitch/LimitSwitchPage.h"
#include "velquin/setup/programsettings/ProgramSettingsPage.h"
#include "velquin/setup/trayvance/TrayvancePage.h"

#include "velquin/controller/ControllerState.h"
#include "win32/Resources.h"

#include <array>
#include <atomic>

inline constexpr int kPageCount = 28;

// One page: its object, its dialog template and its own bitmaps (null for none).
struct PageEntry {
    CPage* page;
    win32::DialogTemplate (*makeTemplate)();
    void (*registerBitmaps)();
};

// Every page in the order above: the order in which they are created, relabelled,
// stored and hidden.
const std::array<PageEntry, kPageCount>& PageTable();
const std::array<CPage*, kPageCount>& AllPages();

// What selecting a tree slot shows, and the selection it sets first.
struct SlotTarget {
    CPage* page = nullptr;
    std::atomic<int>* selection = nullptr;  // SelectedAxis, SelectedEts or SelectedFKey
    int selectionValue = 0;
};
// Null page for a slot that shows none (folders, absent slots).
SlotTarget TargetOfSlot(int slot);
