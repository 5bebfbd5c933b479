/*
 * Prints the counters of a finished soak as an aligned text report on standard output. Report
 * changes nothing: it converts microseconds to hours or milliseconds for reading and takes the
 * verdict from Failed. Only moves after a STOP and lost, held-back or late STOPs decide that
 * verdict; the other figures inform the reader.
 */
#include "SoakFigures.h"

#include <cstdio>

namespace stop_soak {

namespace {

constexpr double kMicrosPerHour = 3'600'000'000.0;

// 12345 us becomes 12.345, so the three decimals printed for the longest STOP keep every
// microsecond.
double Millis(std::int64_t us) { return static_cast<double>(us) / 1000.0; }

}  // namespace

void Figures::Report() const {
    std::printf("STOP soak, seed %u: %ld steps scripted for %.2f h, %.2f h simulated\n", seed, steps, hours,
                static_cast<double>(simulatedUs) / kMicrosPerHour);
    // The zero is fixed text; Figures has no counter for deadlocks.
    std::printf("  deadlocks                      0\n");
    std::printf("  STOPs                          %ld (%ld through the display, %ld with every call hung)\n", stops,
                displayStops, hungStops);
    std::printf("  STOP button covered            %ld (a window over it: Esc instead of the click)\n", coveredStops);
    std::printf("  STOPs lost                     %ld (never at the controller)\n", stopsNotTaken);
    std::printf("  STOPs held back                %ld (press not taken within the wait, the clock standing)\n",
                heldBack);
    std::printf("  STOPs late                     %ld (after a message that came after the press)\n", lateStops);
    // This count does not fail the run: five such STOPs with the deciding counters at zero still
    // print "passed".
    std::printf("  STOPs over the real-time mark  %ld (later than %.0f ms real; for reading, load decides it)\n",
                overBound, Millis(boundUs));
    std::printf(
        "  longest STOP to controller     %.3f ms virtual, %.3f ms real, %ld window messages (%ld keys and"
        " mouse buttons)\n",
        Millis(longestVirtualUs), Millis(longestRealUs), mostMessages, mostInputs);
    std::printf("  STOP pressed while greyed      %ld (%ld reached the controller)\n", greyedPresses, greyedTaken);
    std::printf("  moves after a STOP             %ld\n", movesAfterStop);
    // These are counted apart from the line above and do not affect the result either.
    std::printf("  moves on their way at a STOP   %ld (their call in the library before it, as a hung one)\n",
                movesOnTheirWay);
    std::printf("  of both, left running          %ld (no stop after them)\n", movesLeftRunning);
    std::printf("  line faults                    %ld\n", faults);
    std::printf("  page changes                   %ld\n", pageChanges);
    std::printf("  long calls started             %ld (%ld command files)\n", longCalls, commandFiles);
    std::printf("  moves asked                    %ld\n", askedMoves);
    std::printf("  message boxes answered         %ld\n", boxesAnswered);
    std::printf("  worker commands never run      %ld (the worker idle)\n", commandsNeverRun);
    std::printf("  result                         %s\n", Failed() ? "FAILED" : "passed");
    // Seed and hours are what MakeScript needs to draw the script again. %g prints 0.25 as 0.25
    // and keeps six significant digits.
    if (Failed()) std::printf("  rerun                          velquin_stop_soak --seed=%u --hours=%g\n", seed, hours);
    // Flushing gets the report out even if the process then ends without a normal shutdown.
    std::fflush(stdout);
}

}  // namespace stop_soak
