/*
 * Picks the wording of the encoder type list and the decimals of a target window from plain
 * values.
 */
#include "velquin/setup/closedloop/EncoderTexts.h"

#include <algorithm>

std::array<std::string, 3> EncoderTypeItems(int universalOption, int encoderConfig, double firmware) {
    const bool configured = encoderConfig != 0;
    if (universalOption && firmware >= 1.587)
        return {configured ? "0 - MR analog" : "0 - [MR not configured]", "1 - TTL/RS422",
                configured ? "2 - 1Vpp analog" : "2 - [1Vpp not configured]"};
    return {configured ? "0 - Analog SIN/COS" : "0 - [Analog not configured]", "1 - TTL/RS422",
            "2 - [universal interface not available (1Vpp option)]"};
}

int TargetWindowDecimals(double value, int unitDecimals) {
    if (unitDecimals <= 0 || value <= 0) return unitDecimals;
    constexpr struct {
        double below;
        int decimals;
    } kSteps[] = {{0.000001, 11}, {0.00001, 10}, {0.0001, 9}, {0.001, 8}, {0.01, 7}, {0.1, 6}, {1, 5}};
    // The limits ascend, so the first match is the tightest: 0.00005 with 4 unit decimals passes
    // the first two steps, falls below 0.0001 and gets 9.
    for (const auto& step : kSteps)
        if (value < step.below) return std::max(unitDecimals, step.decimals);
    return unitDecimals;
}
