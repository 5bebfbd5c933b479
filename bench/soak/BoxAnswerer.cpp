/*
 * Polls the display from a thread of its own and gets rid of top-level windows other than the main
 * one. A map holds the time each window was first seen or last closed, which decides between
 * Return and the close box. The owner reaches the running thread only through two atomics.
 */
#include "BoxAnswerer.h"

#include "XDisplayUser.h"

#include <chrono>
#include <map>

namespace stop_soak {

// m_thread is declared last, so the atomics exist before the thread starts and outlive its join.
BoxAnswerer::BoxAnswerer(const std::string& displayName, unsigned long mainWindow)
    : m_thread([this, displayName, mainWindow](std::stop_token stop) {
          using Clock = std::chrono::steady_clock;
          present_test::XDisplayUser user(displayName);
          std::map<unsigned long, Clock::time_point> seen;  // when each box showed up
          while (!stop.stop_requested()) {
              // Forgetting the boxes during a pause gives one that is still open afterwards a
              // Return first, not an immediate close.
              if (!m_answering) seen.clear();
              for (unsigned long box : user.ShownTopLevels()) {
                  if (box == mainWindow || !m_answering) continue;
                  const auto [at, first] = seen.try_emplace(box, Clock::now());
                  if (first) {
                      user.Key(box, "Return");
                      ++m_answered;
                  } else if (Clock::now() - at->second > std::chrono::milliseconds(500)) {
                      user.Close(box);  // Return went elsewhere: the focus left the box
                      // The new time leaves the box another 500 ms before the next close.
                      at->second = Clock::now();
                  }
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
      }) {}

}  // namespace stop_soak
