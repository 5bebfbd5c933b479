#include "velquin/settings/SetupFileLoad.h"

#include <algorithm>
#include <iterator>

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TriggerSettings.h"

namespace {

// Everything either file format or the read's resets may write.
struct SetupRecords {
    ProgramSettingsRecord program = ProgramSettings;
    AxisSettings axes[kAxisCount];
    FunctionKeySettings keys[kFunctionKeyCount];
    ManualMoveSettingsRecord manualMove = ManualMoveSettings;
    Io1SettingsRecord io1 = Io1Settings;
    TerminalSettingsRecord terminal = TerminalSettings;
    MeanderSettingsRecord meander = MeanderSettings;
    PositionListSettingsRecord positionList = PositionListSettings;
    HdiSettingsRecord hdi = HdiSettings;
    ScopeSettingsRecord scope = ScopeSettings;
    EncoderInfoSettingsRecord encoderInfo = EncoderInfoSettings;
    IoNamesRecord ioNames = IoNames;
    AuxIoSettingsRecord auxIo = AuxIoSettings;
    IoCardSettingsRecord ioCards = IoCardSettings;
    TriggerSettingsRecord trigger = TriggerSettings;
    SnapshotSettingsRecord snapshot = SnapshotSettings;
    int etsMode = EtsSettings.Mode;
    int etsPosMode = EtsSettings.PosMode;
    int moveDelay = ControllerState.MoveDelay;
    int movePause = ControllerState.MovePause;
    int uSteps = ControllerState.uSteps;

    SetupRecords() {
        std::copy(std::begin(AxisSettingsTable), std::end(AxisSettingsTable), axes);
        std::copy(std::begin(FunctionKeyTable), std::end(FunctionKeyTable), keys);
    }

    void Restore() const {
        ProgramSettings = program;
        std::copy(std::begin(axes), std::end(axes), AxisSettingsTable);
        std::copy(std::begin(keys), std::end(keys), FunctionKeyTable);
        ManualMoveSettings = manualMove;
        Io1Settings = io1;
        TerminalSettings = terminal;
        MeanderSettings = meander;
        PositionListSettings = positionList;
        HdiSettings = hdi;
        ScopeSettings = scope;
        EncoderInfoSettings = encoderInfo;
        IoNames = ioNames;
        AuxIoSettings = auxIo;
        IoCardSettings = ioCards;
        TriggerSettings = trigger;
        SnapshotSettings = snapshot;
        EtsSettings.Mode = etsMode;
        EtsSettings.PosMode = etsPosMode;
        ControllerState.MoveDelay = moveDelay;
        ControllerState.MovePause = movePause;
        ControllerState.uSteps = uSteps;
    }
};

}  // namespace

bool LoadSetupFile(SetupFileFormat mode, const std::filesystem::path& path) {
    const SetupRecords before;
    if (ReadSetupIni(mode, path, ProgramSections::Read)) return true;
    before.Restore();
    return false;
}
