#pragma once
// What the STOP soak counts, and its report.

#include <cstdint>

namespace stop_soak {

struct Figures {
    unsigned seed = 0;
    double hours = 0;  // the script's length
    long steps = 0;
    std::int64_t simulatedUs = 0;  // the clock's, runs to their end between steps included
    std::int64_t boundUs = 0;      // a STOP's longest allowed delay in real time

    long stops = 0;
    long displayStops = 0;  // Esc or the STOP button through the X display
    long coveredStops = 0;  // of those, clicks given as Esc: a window covered the button
    long greyedPresses = 0;
    long greyedTaken = 0;    // of those, the stop reached the controller all the same (before what came after)
    long stopsNotTaken = 0;  // STOP enabled and pressed, StopAxes never called: lost
    long heldBack = 0;       // the program never got to the press within the real-time wait, the clock standing
    long lateStops = 0;      // the window thread took a message that came after the press before StopAxes
    long overBound = 0;      // at the controller later than boundUs of real time: for reading, as load decides it
    std::int64_t longestVirtualUs = 0;
    std::int64_t longestRealUs = 0;
    long mostMessages = 0;  // window messages handled between the press and StopAxes
    long mostInputs = 0;    // of those, key presses and mouse buttons (clicks before it and its own)
    long movesAfterStop =
        0;  // every motion start after StopAxes reached the controller (after a lost STOP's press) ...
    long movesOnTheirWay = 0;   // ... but those whose call had entered the library before the STOP
    long movesLeftRunning = 0;  // of both, those no stop followed
    long hungStops = 0;         // STOPs while every library call hung

    long faults = 0;
    long pageChanges = 0;
    long longCalls = 0;
    long commandFiles = 0;
    long askedMoves = 0;
    long boxesAnswered = 0;
    long commandsNeverRun = 0;  // worker commands posted and neither run nor dropped, at the end

    bool Failed() const { return movesAfterStop > 0 || stopsNotTaken > 0 || heldBack > 0 || lateStops > 0; }
    void Report() const;
};

}  // namespace stop_soak
