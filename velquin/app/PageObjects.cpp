#include "velquin/app/PageObjects.h"

#include "velquin/app/PageTreeLayout.h"

#include "velquin/operation/empty/EmptyPageIds.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/encoderscope/EncoderScopePageIds.h"
#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/operation/io1/LabelEditorDlg.h"
#include "velquin/operation/manualmove/ManualMoveBitmaps.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/meander/MeanderBitmaps.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/snapshot/SnapshotPageIds.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/operation/trigger/TriggerPageIds.h"
#include "velquin/setup/auxio/AuxIoPageIds.h"
#include "velquin/setup/axes/AxesPageIds.h"
#include "velquin/setup/closedloop/ClosedLoopPageIds.h"
#include "velquin/setup/ets/EtsPageIds.h"
#include "velquin/setup/ets/EtsCorrectionPageIds.h"
#include "velquin/setup/ets/EtsOptionPageIds.h"
#include "velquin/setup/functionkeys/FunctionKeysPageIds.h"
#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"
#include "velquin/setup/hdiparameters/HdiParametersPageIds.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "velquin/setup/io1setup/Io1SetupPageIds.h"
#include "velquin/setup/io2setup/Io2SetupPageIds.h"
#include "velquin/setup/limitswitch/LimitSwitchPageIds.h"
#include "velquin/setup/programsettings/ProgramSettingsPageIds.h"
#include "velquin/setup/sync/SyncPageBitmaps.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "velquin/setup/trayvance/TrayvancePageIds.h"

// Construction order is definition order within this one file.
CManualMovePage ManualMovePage;
CIo1Page Io1Page;
CTerminalPage TerminalPage;
CMeanderPage MeanderPage;
CPositionListPage PositionListPage;
CEmptyPage EmptyPage;
CInfoPage InfoPage;
CConnectPage ConnectPage;
CAxesPage AxesPage;
CLimitSwitchPage LimitSwitchPage;
CHdiDevicesPage HdiDevicesPage;
CHdiParametersPage HdiParametersPage;
CClosedLoopPage ClosedLoopPage;
CAuxIoPage AuxIoPage;
CIo1SetupPage Io1SetupPage;
CIo2SetupPage Io2SetupPage;
CProgramSettingsPage ProgramSettingsPage;
CFunctionKeysPage FunctionKeysPage;
CSyncPage SyncPage;
CEncoderScopePage EncoderScopePage;
CEtsPage EtsPage;
CEtsOptionPage EtsOptionPage;
CTriggerPage TriggerPage;
CSnapshotPage SnapshotPage;
CFirmwareUpdatePage FirmwareUpdatePage;
CMoveScopePage MoveScopePage;
CEtsCorrectionPage EtsCorrectionPage;
CTrayvancePage TrayvancePage;

const std::array<PageEntry, kPageCount>& PageTable() {
    static const std::array<PageEntry, kPageCount> table = {{
        {&ManualMovePage, ManualMovePageTemplate, RegisterManualMoveResources},
        {&Io1Page, Io1PageTemplate, RegisterLabelEditorTemplate},
        {&TerminalPage, TerminalPageTemplate, nullptr},
        {&MeanderPage, MeanderPageTemplate, RegisterMeanderBitmaps},
        {&PositionListPage, PositionListPageTemplate, nullptr},
        {&EmptyPage, EmptyPageTemplate, nullptr},
        {&InfoPage, InfoPageTemplate, nullptr},
        {&ConnectPage, ConnectPageTemplate, nullptr},
        {&AxesPage, AxesPageTemplate, nullptr},
        {&LimitSwitchPage, LimitSwitchPageTemplate, RegisterLimitSwitchPageResources},
        {&HdiDevicesPage, HdiDevicesPageTemplate, RegisterHdiDevicesPageBitmaps},
        {&HdiParametersPage, HdiParametersPageTemplate, nullptr},
        {&ClosedLoopPage, ClosedLoopPageTemplate, nullptr},
        {&AuxIoPage, AuxIoPageTemplate, nullptr},
        {&Io1SetupPage, Io1SetupPageTemplate, RegisterIo1SetupPageBitmaps},
        {&Io2SetupPage, Io2SetupPageTemplate, nullptr},
        {&ProgramSettingsPage, ProgramSettingsPageTemplate, nullptr},
        {&FunctionKeysPage, FunctionKeysPageTemplate, nullptr},
        {&SyncPage, SyncPageTemplate, RegisterSyncPageBitmaps},
        {&EncoderScopePage, EncoderScopePageTemplate, RegisterEncoderScopeResources},
        {&EtsPage, EtsPageTemplate, nullptr},
        {&EtsOptionPage, EtsOptionPageTemplate, nullptr},
        {&TriggerPage, TriggerPageTemplate, RegisterTriggerResources},
        {&SnapshotPage, SnapshotPageTemplate, RegisterSnapshotResources},
        {&FirmwareUpdatePage, FirmwareUpdatePageTemplate, nullptr},
        {&MoveScopePage, MoveScopePageTemplate, nullptr},
        {&EtsCorrectionPage, EtsCorrectionPageTemplate, nullptr},
        {&TrayvancePage, TrayvancePageTemplate, nullptr},
    }};
    return table;
}

const std::array<CPage*, kPageCount>& AllPages() {
    static const std::array<CPage*, kPageCount> pages = [] {
        std::array<CPage*, kPageCount> all{};
        for (int i = 0; i < kPageCount; ++i) all[i] = PageTable()[i].page;
        return all;
    }();
    return pages;
}

namespace {

// The tree slots: a run of slots [first, last] shows one page; where the page shows
// one of several axes, ETS slots or keys, the slot sets that selection to
// firstValue + (slot - first) first.
struct SlotRange {
    int first;
    int last;
    CPage* page;
    std::atomic<int> ControllerStateRecord::*selection;
    int firstValue;
};

const SlotRange kSlots[] = {
    {1, 1, &ManualMovePage, nullptr, 0},
    {2, 2, &TerminalPage, nullptr, 0},
    {3, 3, &MeanderPage, nullptr, 0},
    {4, 4, &PositionListPage, nullptr, 0},
    {5, 5, &EmptyPage, nullptr, 0},
    {6, 8, &Io1Page, nullptr, 0},
    {9, 9, &TriggerPage, nullptr, 0},
    {10, 10, &SnapshotPage, nullptr, 0},
    {13, 16, &AxesPage, &ControllerStateRecord::SelectedAxis, 0},
    {17, 20, &LimitSwitchPage, &ControllerStateRecord::SelectedAxis, 0},
    {21, 21, &HdiParametersPage, nullptr, 0},
    {22, 22, &ClosedLoopPage, nullptr, 0},
    {23, 23, &AuxIoPage, nullptr, 0},
    {24, 24, &Io1SetupPage, nullptr, 0},
    {25, 25, &Io2SetupPage, nullptr, 0},
    {26, 26, &TrayvancePage, nullptr, 0},
    {28, 31, &EtsPage, &ControllerStateRecord::SelectedEts, 0},
    {32, 35, &EtsOptionPage, &ControllerStateRecord::SelectedEts, 0},
    {36, 39, &EtsCorrectionPage, &ControllerStateRecord::SelectedEts, 0},
    {41, 41, &ProgramSettingsPage, nullptr, 0},
    {kFirstFunctionKeySlot, 53, &FunctionKeysPage, &ControllerStateRecord::SelectedFKey, kFirstFunctionKeySlot - 41},
    {54, 54, &SyncPage, nullptr, 0},
    {55, 55, &FirmwareUpdatePage, nullptr, 0},
    {57, 57, &HdiDevicesPage, nullptr, 0},
    {58, 58, &EncoderScopePage, nullptr, 0},
    {59, 59, &MoveScopePage, nullptr, 0},
    {kConnectSlot, kConnectSlot, &ConnectPage, nullptr, 0},
    {61, 61, &InfoPage, nullptr, 0},
};

}  // namespace

SlotTarget TargetOfSlot(int slot) {
    for (const SlotRange& range : kSlots) {
        if (slot < range.first || slot > range.last) continue;
        if (!range.selection) return {range.page};
        return {range.page, &(ControllerState.*range.selection), range.firstValue + slot - range.first};
    }
    return {};
}
