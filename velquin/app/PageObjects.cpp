#include "velquin/app/PageObjects.h"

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

CFont FixedFont;

const std::array<CPage*, kPageCount>& AllPages() {
    static const std::array<CPage*, kPageCount> pages = {&ManualMovePage,
                                                         &Io1Page,
                                                         &TerminalPage,
                                                         &MeanderPage,
                                                         &PositionListPage,
                                                         &EmptyPage,
                                                         &InfoPage,
                                                         &ConnectPage,
                                                         &AxesPage,
                                                         &LimitSwitchPage,
                                                         &HdiDevicesPage,
                                                         &HdiParametersPage,
                                                         &ClosedLoopPage,
                                                         &AuxIoPage,
                                                         &Io1SetupPage,
                                                         &Io2SetupPage,
                                                         &ProgramSettingsPage,
                                                         &FunctionKeysPage,
                                                         &SyncPage,
                                                         &EncoderScopePage,
                                                         &EtsPage,
                                                         &EtsOptionPage,
                                                         &TriggerPage,
                                                         &SnapshotPage,
                                                         &FirmwareUpdatePage,
                                                         &MoveScopePage,
                                                         &EtsCorrectionPage,
                                                         &TrayvancePage};
    return pages;
}
