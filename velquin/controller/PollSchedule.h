#pragma once
// Which poll commands the main window's 200 ms timer gives the worker on a tick,
// by the polling mode of the page shown and the tick's phase (0..3).
//
//   mode 1 (Manual Move): status | joystick | switches | switches, each followed by
//                         the positions: the positions every tick
//   mode 2 (Info page):   switches and status | information | diagnosis | positions
//   other modes:          nothing

#include "win32/Types.h"

#include <vector>

// The main window's poll timer.
inline constexpr UINT kPollTimerId = 1;
inline constexpr UINT kPollIntervalMs = 200;

struct PollCommand {
    UINT code = 0;
    WPARAM wParam = 0;
    bool operator==(const PollCommand&) const = default;
};

std::vector<PollCommand> PollRound(int pollingMode, int phase);
