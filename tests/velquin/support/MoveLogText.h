#pragma once
// The simulated controller's move log as short texts for comparing runs: "R X1"
// for a relative move, "A X1 Y0" for an absolute one, the axes of the move only.

#include <cstdio>
#include <string>
#include <vector>

#include "fenlo/Controller.h"

inline std::vector<std::string> MoveLogText(fenlo::sim::Controller& controller) {
    std::vector<std::string> moves;
    for (const fenlo::sim::MoveRecord& m : controller.MoveLog()) {
        std::string text = m.mode == fenlo::sim::MoveMode::Relative ? "R" : "A";
        for (int axis = 0; axis < 4; ++axis) {
            if (!(m.mask >> axis & 1)) continue;
            char value[32];
            std::snprintf(value, sizeof value, " %c%g", "XYZA"[axis], m.values[axis]);
            text += value;
        }
        moves.push_back(text);
    }
    return moves;
}
