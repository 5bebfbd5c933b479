#pragma once
// The program's calls into the controller library that may start motion, watched at
// the link's entry table. A call that entered the library before the program counted
// a STOP (CControllerLink::StopCount) is already on its way, as one hung inside the
// library is: the motion it makes after the stop is the library's order, not a
// motion the program sent after the STOP. The soak names those apart.

#include <cstddef>
#include <cstdint>
#include <optional>

class CControllerLink;

namespace fenlo::sim {
class Controller;
}

namespace stop_soak {

// Puts the watch into the link's table, before the calls it passes on.
void WatchMotionCalls(CControllerLink& link, fenlo::sim::Controller& controller);

// Clears the controller's logs, for the next STOP.
void ClearMotionLog();

// The program's stop count when the call that made the motion log's record at index
// (since the last clear) entered the library; none for a record no watched call made.
std::optional<std::uint64_t> StopsWhenEntered(std::size_t index);

}  // namespace stop_soak
