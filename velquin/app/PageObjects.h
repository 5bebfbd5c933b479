#pragma once
// The page table: every page of the program, one row each. The rows are the entries
// that the pages' folders declare (<Page>Entry.h: the page object, its dialog
// template, its resources and the tree slots that show it). The table constructs the
// pages in its order before the program starts and destroys them in reverse after
// it ends; the main dialog creates, relabels, stores and stops them in this order.
// Adding a page: its folder with its entry, and here its entry's include and its row.
// The pages' worker commands (the entries' lists) form the worker's command table.

#include "velquin/operation/manualmove/ManualMovePageEntry.h"
#include "velquin/operation/io1/Io1PageEntry.h"
#include "velquin/operation/terminal/TerminalPageEntry.h"
#include "velquin/operation/meander/MeanderPageEntry.h"
#include "velquin/operation/positionlist/PositionListPageEntry.h"
#include "velquin/operation/empty/EmptyPageEntry.h"
#include "velquin/setup/info/InfoPageEntry.h"
#include "velquin/operation/connect/ConnectPageEntry.h"
#include "velquin/setup/axes/AxesPageEntry.h"
#include "velquin/setup/limitswitch/LimitSwitchPageEntry.h"
#include "velquin/setup/hdidevices/HdiDevicesPageEntry.h"
#include "velquin/setup/hdiparameters/HdiParametersPageEntry.h"
#include "velquin/setup/closedloop/ClosedLoopPageEntry.h"
#include "velquin/setup/auxio/AuxIoPageEntry.h"
#include "velquin/setup/io1setup/Io1SetupPageEntry.h"
#include "velquin/setup/io2setup/Io2SetupPageEntry.h"
#include "velquin/setup/programsettings/ProgramSettingsPageEntry.h"
#include "velquin/setup/functionkeys/FunctionKeysPageEntry.h"
#include "velquin/setup/sync/SyncPageEntry.h"
#include "velquin/operation/encoderscope/EncoderScopePageEntry.h"
#include "velquin/setup/ets/EtsPageEntry.h"
#include "velquin/setup/etsoption/EtsOptionPageEntry.h"
#include "velquin/operation/trigger/TriggerPageEntry.h"
#include "velquin/operation/snapshot/SnapshotPageEntry.h"
#include "velquin/operation/firmware/FirmwareUpdatePageEntry.h"
#include "velquin/operation/movescope/MoveScopePageEntry.h"
#include "velquin/setup/etscorrection/EtsCorrectionPageEntry.h"
#include "velquin/setup/trayvance/TrayvancePageEntry.h"
#include "velquin/page/PageEntry.h"

#include <array>
#include <atomic>
#include <cstddef>

inline constexpr std::array kPageTable{
    ManualMovePageEntry,
    Io1PageEntry,
    TerminalPageEntry,
    MeanderPageEntry,
    PositionListPageEntry,
    EmptyPageEntry,
    InfoPageEntry,
    ConnectPageEntry,
    AxesPageEntry,
    LimitSwitchPageEntry,
    HdiDevicesPageEntry,
    HdiParametersPageEntry,
    ClosedLoopPageEntry,
    AuxIoPageEntry,
    Io1SetupPageEntry,
    Io2SetupPageEntry,
    ProgramSettingsPageEntry,
    FunctionKeysPageEntry,
    SyncPageEntry,
    EncoderScopePageEntry,
    EtsPageEntry,
    EtsOptionPageEntry,
    TriggerPageEntry,
    SnapshotPageEntry,
    FirmwareUpdatePageEntry,
    MoveScopePageEntry,
    EtsCorrectionPageEntry,
    TrayvancePageEntry,
};
inline constexpr int kPageCount = static_cast<int>(kPageTable.size());

// Every page's worker commands, in the table's order; the worker runs them by code.
inline constexpr auto kWorkerCommandTable = [] {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const PageEntry& entry : kPageTable) n += entry.workerCommands.size();
        return n;
    }();
    std::array<WorkerCommand, count> table{};
    std::size_t next = 0;
    for (const PageEntry& entry : kPageTable)
        for (const WorkerCommand& command : entry.workerCommands) table[next++] = command;
    return table;
}();

// The page of every row of the table, in its order.
const std::array<CPage*, kPageCount>& AllPages();

// What selecting a tree slot shows, and the selection it sets first.
struct SlotTarget {
    CPage* page = nullptr;
    std::atomic<int>* selection = nullptr;  // SelectedAxis, SelectedEts or SelectedFKey
    int selectionValue = 0;
};
// Null page for a slot that shows none (folders, absent slots).
SlotTarget TargetOfSlot(int slot);
