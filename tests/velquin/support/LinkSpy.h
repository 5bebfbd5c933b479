#pragma once
// Watches some of the program's controller-library calls: the spy puts itself into
// the link's entry table, records each call as text and passes it on to the
// library. It stays in place for the link's life (Unload clears the table); installing
// it again on the same link changes nothing but the records.

#include <optional>
#include <string>
#include <vector>

class CControllerLink;

namespace operation_test {

// Records MoveEx, MoveAbsSingleAxis, MoveRelSingleAxis, SetPos, SetVel, GetPos,
// SetAbortFlag, StopAxes, GetError, CalibrateEx, RMeasureEx, SetVelSingleAxis and
// SetAccelSingleAxis of this link from now on.
void InstallLinkSpy(CControllerLink& link);

// The calls since the last clear, e.g. "MoveEx(1.5 2 0 0 rel 0 wait 0 count 2)".
std::vector<std::string> SpiedCalls();
// The calls whose text starts with name.
std::vector<std::string> SpiedCalls(const std::string& name);
void ClearSpiedCalls();

// GetPos answers result without asking the library; nullopt passes it on again.
void FailGetPos(std::optional<int> result);
// GetError succeeds with code without asking the library; nullopt passes it on again.
void ForceGetError(std::optional<int> code);

}  // namespace operation_test
