#pragma once
// What the simulated controller's motion log says about a STOP, for the on-screen
// STOP tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "fenlo/Controller.h"

namespace velquin_present {

inline bool IsStop(const fenlo::sim::MotionRecord& r) { return r.kind == fenlo::sim::MotionKind::Stop; }

// Whether the controller was told to stop.
inline bool StopReached(fenlo::sim::Controller& controller) {
    return std::ranges::any_of(controller.MotionLog(), IsStop);
}

// Every start of motion the controller took after the first stop it was told; how
// many came before that stop in *before, when asked. Fails when no stop came.
inline std::vector<fenlo::sim::MotionRecord> StartsAfterStop(fenlo::sim::Controller& controller,
                                                             int* before = nullptr) {
    const std::vector<fenlo::sim::MotionRecord> log = controller.MotionLog();
    const auto stop = std::ranges::find_if(log, IsStop);
    EXPECT_NE(stop, log.end()) << "STOP did not reach the controller";
    if (before) *before = static_cast<int>(std::count_if(log.begin(), stop, [](const auto& r) { return !IsStop(r); }));
    std::vector<fenlo::sim::MotionRecord> after;
    std::copy_if(stop, log.end(), std::back_inserter(after), [](const auto& r) { return !IsStop(r); });
    return after;
}

}  // namespace velquin_present
