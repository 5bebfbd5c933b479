#pragma once
// The step measurement's commands and the reading of its replies, apart from the
// controller and the windows.
//
// The measurement polls one signal of one axis: `Function` 0 the encoder
// amplitude, 1 the velocity, 2 the closed-loop difference; `Source` 0..3 the axis.
// In distance mode the axis moves `Value` (axis units) with the controller's
// status reports on, and its end report ends the measurement; in time mode it runs
// `Value` seconds.

#include <string>
#include <string_view>

// The query for one sample; empty for an unknown function or axis.
std::string StepQuery(int function, int source, double firmwareVersion);
// The command that starts a distance measurement: reports on, the relative move,
// then the first query.
std::string StepStartCommand(int source, double distance, const std::string& query);
// The return move: reports off, the move back by -distance.
std::string StepReturnCommand(int source, double distance);
// With the return move off, only the reports are switched off again.
inline constexpr const char* kStatusReportsOff = "!autostatus 0\r";

// How long a measurement may run, in ms: distance mode 600000; time mode the value
// in whole ms, at most that.
int StepTimeLimitMs(bool distanceMode, double value);

enum class StepReply {
    EndOfMove,  // distance mode: the controller's five-character "@" report
    Sample,     // exactly one number
    Invalid,    // anything else
};
// Reads one reply; for a Sample, *value is the number, its sign turned for the
// closed-loop difference of firmware below 1.488.
StepReply ReadStepReply(std::string_view reply, bool distanceMode, int function, double firmwareVersion, double* value);
