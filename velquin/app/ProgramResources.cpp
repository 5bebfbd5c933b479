#include "velquin/app/ProgramResources.h"

#include "velquin/app/EmptyPageIds.h"
#include "velquin/controller/ErrorProtocol.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/encoderscope/EncoderScopePageIds.h"
#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/operation/manualmove/ManualMoveBitmaps.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/meander/MeanderBitmaps.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/shared/IoOptionsDlgIds.h"
#include "velquin/operation/shared/StepIcons.h"
#include "velquin/operation/snapshot/SnapshotPageIds.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/operation/trigger/TriggerPageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/auxio/AuxIoPageIds.h"
#include "velquin/setup/axes/AxesPageIds.h"
#include "velquin/setup/closedloop/ClosedLoopPageIds.h"
#include "velquin/setup/ets/EtsPageIds.h"
#include "velquin/setup/etscorrection/EtsCorrectionPageIds.h"
#include "velquin/setup/etsoption/EtsOptionPageIds.h"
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

void RegisterVelquinResources() {
    RegisterSharedResources();
    win32::RegisterDialogTemplate(ErrorProtocolTemplate());
    win32::RegisterDialogTemplate(IoOptionsDlgTemplate());
    for (auto* make : {ManualMovePageTemplate,
                       Io1PageTemplate,
                       TerminalPageTemplate,
                       MeanderPageTemplate,
                       PositionListPageTemplate,
                       EmptyPageTemplate,
                       InfoPageTemplate,
                       ConnectPageTemplate,
                       AxesPageTemplate,
                       LimitSwitchPageTemplate,
                       HdiDevicesPageTemplate,
                       HdiParametersPageTemplate,
                       ClosedLoopPageTemplate,
                       AuxIoPageTemplate,
                       Io1SetupPageTemplate,
                       Io2SetupPageTemplate,
                       ProgramSettingsPageTemplate,
                       FunctionKeysPageTemplate,
                       SyncPageTemplate,
                       EncoderScopePageTemplate,
                       EtsPageTemplate,
                       EtsOptionPageTemplate,
                       TriggerPageTemplate,
                       SnapshotPageTemplate,
                       FirmwareUpdatePageTemplate,
                       MoveScopePageTemplate,
                       EtsCorrectionPageTemplate,
                       TrayvancePageTemplate})
        win32::RegisterDialogTemplate(make());
    RegisterManualMoveBitmaps();
    RegisterMeanderBitmaps();
    RegisterStepIcons();
    RegisterSyncPageBitmaps();
}
