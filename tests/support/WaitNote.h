#pragma once
// A test's wait for what the program's threads do has no bound of real time: any
// bound fails a sound run on a busy machine, and a hang ends at the test's time-out
// (CTest's), the hang detector. So that the time-out's output names the hang, a
// wait that lasts says once on standard error what it waits for; the result never
// depends on it.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

namespace fenlo_test {

class WaitNote {
public:
    // Held for the wait's length; what: what the test waits for.
    explicit WaitNote(std::string what)
        : m_thread([what = std::move(what)](std::stop_token stop) {
              std::mutex mutex;  // guards nothing: the wait needs one
              std::condition_variable_any ended;
              std::unique_lock lock(mutex);
              ended.wait_for(lock, stop, kQuiet, [] { return false; });
              if (!stop.stop_requested()) std::fprintf(stderr, "The test still waits for %s.\n", what.c_str());
          }) {}

private:
    static constexpr std::chrono::seconds kQuiet{60};
    std::jthread m_thread;
};

}  // namespace fenlo_test
