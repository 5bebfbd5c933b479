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

// When a motion record's call entered the library.
struct Entry {
    std::uint64_t stops = 0;  // the program's stop count
    std::uint64_t call = 0;   // the watched calls entered until then, this one included
};

// Puts the watch into the link's table, before the calls it passes on; afterCall runs
// on the calling thread each time a watched call returned.
void WatchMotionCalls(CControllerLink& link, fenlo::sim::Controller& controller, void (*afterCall)());

// Clears the controller's logs, for the next STOP.
void ClearMotionLog();

// The watched calls entered so far.
std::uint64_t CallsEntered();

// When the call that made the motion log's record at index (since the last clear)
// entered the library; none for a record no watched call made.
std::optional<Entry> EnteredAt(std::size_t index);

}  // namespace stop_soak
