// Which polls a timer tick gives the worker, by polling mode and phase.
#include "velquin/controller/PollSchedule.h"

#include "velquin/controller/FenloThread.h"

#include <gtest/gtest.h>

namespace {

// Mode 1 reads the positions in each of its four phases, after one query that changes with the
// phase. Mode 2 spreads its reads over the phases and takes positions in phase 3 alone. Modes 0, 3
// and -1 must give an empty list.
TEST(PollScheduleTest, CommandsByModeAndPhase) {
    using List = std::vector<PollCommand>;
    const PollCommand positions{TM_POLL_POSITIONS, 0};
    const struct {
        int mode;
        int phase;
        List commands;
    } cases[] = {
        {1, 0, {{TM_POLL_STATUS, 0}, positions}},
        {1, 1, {{TM_POLL_JOYSTICK, 0}, positions}},
        {1, 2, {{TM_POLL_SWITCHES, 0}, positions}},
        {1, 3, {{TM_POLL_SWITCHES, 0}, positions}},
        {2, 0, {{TM_POLL_SWITCHES, 1}, {TM_POLL_STATUS, 0}}},
        {2, 1, {{TM_READ_INFO, 0}}},
        {2, 2, {{TM_READ_INFO, 1}}},
        {2, 3, {positions}},
        {0, 0, {}},
        {3, 1, {}},
        {-1, 2, {}},
    };
    // The streamed mode and phase name the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(PollRound(c.mode, c.phase), c.commands) << "mode " << c.mode << " phase " << c.phase;
}

}  // namespace
