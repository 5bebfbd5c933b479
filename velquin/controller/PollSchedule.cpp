/*
 * Turns a polling mode and a tick phase into the commands for that tick, in list order, and keeps
 * no state.
 */
#include "velquin/controller/PollSchedule.h"

#include "velquin/controller/FenloThread.h"

std::vector<PollCommand> PollRound(int pollingMode, int phase) {
    const PollCommand positions{TM_POLL_POSITIONS, 0};
    if (pollingMode == 1) {
        // The mask lets the phase run on: 5 acts as 1. Phases 2 and 3 share the default.
        switch (phase & 3) {
            case 0: return {{TM_POLL_STATUS, 0}, positions};
            case 1: return {{TM_POLL_JOYSTICK, 0}, positions};
            default: return {{TM_POLL_SWITCHES, kSwitchesToManualMove}, positions};
        }
    }
    if (pollingMode == 2) {
        switch (phase & 3) {
            case 0: return {{TM_POLL_SWITCHES, kSwitchesToInfo}, {TM_POLL_STATUS, 0}};
            case 1: return {{TM_READ_INFO, 0}};
            case 2: return {{TM_READ_INFO, 1}};
            default: return {positions};
        }
    }
    return {};
}
