#pragma once
// The soak's whole script, drawn from its seed before the run: what the user does in
// each step and when STOP is pressed, counted in the program's own progress (calls
// returned, the worker idle, a box shown), never in real time, so that a seed replays
// a run.

#include <cstdint>
#include <string>
#include <vector>

namespace stop_soak {

enum class Activity {
    None,          // STOP pressed on the Manual Move, Terminal, Meander or Position List page
    Greyed,        // on the Snapshot page, which greys STOP
    Move,          // a target typed, clicks on "> Absolute"
    Calibrate,     // CAL
    RangeMeasure,  // RM
    CommandFile,   // F8
    Meander,
    PositionList,
};

enum class LineState { Sound, Silent, Garbled, Cut, Unplugged, RefusingAMove };

struct Step {
    Activity activity = Activity::None;
    int page = 0;    // the page of Activity::None: 0 Manual Move, 1 Terminal, 2 Meander, 3 Position List
    int axes = 1;    // CAL and RM: bit 0 X .. bit 3 A
    int target = 0;  // Move: the X target
    int clicks = 1;  // Move: clicks on "> Absolute"
    LineState line = LineState::Sound;
    int refusedAfter = 0;     // RefusingAMove: moves accepted before the refused one
    bool press = true;        // else the step only starts its activity and lets time pass
    bool display = false;     // through the X display, else posted as the window layer's input
    bool escape = false;      // Esc, else the STOP button
    bool hung = false;        // every library call hangs from the press on
    int afterCalls = 0;       // the press comes once this many watched calls returned (0: with the input)
    std::int64_t passMs = 0;  // time that passes after the step
};

// The script for hours of the soak's own time: each STOP is watched for kWatchMs,
// and every step lets its passMs pass.
std::vector<Step> MakeScript(unsigned seed, double hours);

constexpr std::int64_t kWatchMs = 15'000;

std::string Describe(const Step& step);

}  // namespace stop_soak
