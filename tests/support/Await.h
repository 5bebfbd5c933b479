#pragma once
// A test's wait for what another thread or process does: it lasts until the condition
// holds, however busy the machine (WaitNote.h says why there is no bound).

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "WaitNote.h"

namespace fenlo_test {

// Until cond holds, looking again every pace (zero: as soon as this thread gets its
// turn again); what: what the test waits for, for the note of a hang. True then, so
// that a caller's ASSERT reads as the wait.
inline bool Await(const std::string& what, const std::function<bool()>& cond,
                  std::chrono::microseconds pace = std::chrono::milliseconds(1)) {
    const WaitNote note(what);
    while (!cond()) {
        if (pace.count() > 0)
            std::this_thread::sleep_for(pace);
        else
            std::this_thread::yield();
    }
    return true;
}

}  // namespace fenlo_test
