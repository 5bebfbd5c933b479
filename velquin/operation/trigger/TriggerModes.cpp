/*
 * Translates between a trigger mode number and the choices it stands for: start event, level and
 * directions. Both lookups scan one constant table, BuildTriggerMode from choices to number and
 * FindTriggerMode from number to row, so the two directions cannot disagree. Anything without a
 * row gives an empty optional.
 */
#include "velquin/operation/trigger/TriggerModes.h"

#include "velquin/operation/trigger/TriggerPageIds.h"

#include <iterator>

namespace {

using S = TriggerStart;

// Columns are mode, start, high, positive, negative and two bitmap ids. Modes from 100 up hold
// false for both directions, as those play no part there.
constexpr TriggerModeInfo kModes[] = {
    {0, S::FromStart, true, true, false, IDB_TRG_START_POS, IDB_TRG_HIGH},
    {1, S::FromStart, true, true, true, IDB_TRG_START_BOTH, IDB_TRG_HIGH},
    {2, S::FromStart, true, false, true, IDB_TRG_START_NEG, IDB_TRG_HIGH},
    {3, S::FromStart, false, true, false, IDB_TRG_START_POS, IDB_TRG_LOW},
    {4, S::FromStart, false, true, true, IDB_TRG_START_BOTH, IDB_TRG_LOW},
    {5, S::FromStart, false, false, true, IDB_TRG_START_NEG, IDB_TRG_LOW},
    {6, S::HalfDistance, true, true, false, IDB_TRG_HALF_POS, IDB_TRG_HIGH},
    {7, S::HalfDistance, true, true, true, IDB_TRG_HALF_BOTH, IDB_TRG_HIGH},
    {8, S::HalfDistance, true, false, true, IDB_TRG_HALF_NEG, IDB_TRG_HIGH},
    {9, S::HalfDistance, false, true, false, IDB_TRG_HALF_POS, IDB_TRG_LOW},
    {10, S::HalfDistance, false, true, true, IDB_TRG_HALF_BOTH, IDB_TRG_LOW},
    {11, S::HalfDistance, false, false, true, IDB_TRG_HALF_NEG, IDB_TRG_LOW},
    {100, S::Periodic, true, false, false, IDB_TRG_PERIODIC_HIGH, IDB_TRG_HIGH},
    {101, S::Periodic, false, false, false, IDB_TRG_PERIODIC_LOW, IDB_TRG_LOW},
    {102, S::Forced, true, false, false, IDB_TRG_FORCED_HIGH, IDB_TRG_HIGH},
    {103, S::Forced, false, false, false, IDB_TRG_FORCED_LOW, IDB_TRG_LOW},
    {104, S::PositionReached, true, false, false, IDB_TRG_POSITION, IDB_TRG_HIGH},
    {105, S::PositionReached, false, false, false, IDB_TRG_POSITION, IDB_TRG_LOW},
};

bool TakesDirections(TriggerStart start) { return start == S::FromStart || start == S::HalfDistance; }

}  // namespace

std::optional<int> BuildTriggerMode(std::optional<TriggerStart> start, bool high, bool positive, bool negative) {
    if (!start) return std::nullopt;
    // The directions only count for the position-bound events; the others ignore them.
    const bool directions = TakesDirections(*start);
    // FromStart, high, with both directions gives 1; with neither direction no row fits and the
    // result is empty. Periodic and low gives 101 whatever the directions are.
    for (const TriggerModeInfo& info : kModes)
        if (info.start == *start && info.high == high &&
            (!directions || (info.positive == positive && info.negative == negative)))
            return info.mode;
    return std::nullopt;
}

std::optional<TriggerModeInfo> FindTriggerMode(int mode) {
    for (const TriggerModeInfo& info : kModes)
        if (info.mode == mode) return info;
    return std::nullopt;
}

// Repeats the numbers of the two Forced rows, so a change to those rows has to be made here as
// well.
bool TriggerModeIsForced(int mode) { return mode == 102 || mode == 103; }
