/*
 * Keeps a copy of the settings records a setup file can change, so that a caller can put them
 * back. Construction copies the global records and Restore writes them all back. As a read changes
 * the globals directly, the object has to be created before it. Of ControllerState only the three
 * fields stored in the file are kept, which leaves the connection state alone.
 */
#include "velquin/settings/SetupRecords.h"

#include <algorithm>
#include <iterator>

#include "velquin/controller/ControllerState.h"

SetupRecords::SetupRecords()
    : program(ProgramSettings),
      manualMove(ManualMoveSettings),
      io1(Io1Settings),
      terminal(TerminalSettings),
      meander(MeanderSettings),
      positionList(PositionListSettings),
      hdi(HdiSettings),
      scope(ScopeSettings),
      encoderInfo(EncoderInfoSettings),
      ioNames(IoNames),
      auxIo(AuxIoSettings),
      ioCards(IoCardSettings),
      trigger(TriggerSettings),
      snapshot(SnapshotSettings),
      ets(EtsSettings),
      moveDelay(ControllerState.MoveDelay),
      movePause(ControllerState.MovePause),
      uSteps(ControllerState.uSteps) {
    // Arrays cannot be copied in the initializer list, so these two tables follow in the body.
    std::copy(std::begin(AxisSettingsTable), std::end(AxisSettingsTable), axes);
    std::copy(std::begin(FunctionKeyTable), std::end(FunctionKeyTable), keys);
}

// Must mirror the constructor: a record added to only one of them would not be restored. The copy
// stays unchanged, so Restore can be called again.
void SetupRecords::Restore() const {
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
    EtsSettings = ets;
    ControllerState.MoveDelay = moveDelay;
    ControllerState.MovePause = movePause;
    ControllerState.uSteps = uSteps;
}
