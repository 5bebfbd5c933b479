/*
 * Defines the shared state; RaiseRestartState takes the higher level, so 1 after 2 stays 2.
 */
#include "uninstaller/state/UninstallerState.h"

#include <algorithm>

namespace uninstaller {

UninstallerState State;
QuestionState Question;

void RaiseRestartState(int level) { State.RestartState = std::max(State.RestartState, level); }

void ResetUninstallerState() {
    State = {};
    Question = {};
}

}  // namespace uninstaller
