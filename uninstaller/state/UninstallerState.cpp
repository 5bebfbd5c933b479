#include "uninstaller/state/UninstallerState.h"

#include <algorithm>

#include "uninstaller/definition/UninstallDefinition.h"

namespace uninstaller {

UninstallerState State;
QuestionState Question;
UninstallDefinition Definition;

void RaiseRestartState(int level) { State.RestartState = std::max(State.RestartState, level); }

void ResetUninstallerState() {
    State = {};
    Question = {};
    Definition = {};
}

}  // namespace uninstaller
