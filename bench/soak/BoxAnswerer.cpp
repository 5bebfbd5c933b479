#include "BoxAnswerer.h"

#include "XDisplayUser.h"

#include <chrono>
#include <map>

namespace stop_soak {

BoxAnswerer::BoxAnswerer(const std::string& displayName, unsigned long mainWindow)
    : m_thread([this, displayName, mainWindow](std::stop_token stop) {
          using Clock = std::chrono::steady_clock;
          present_test::XDisplayUser user(displayName);
          std::map<unsigned long, Clock::time_point> answered;
          while (!stop.stop_requested()) {
              for (unsigned long box : user.ShownTopLevels()) {
                  if (box == mainWindow) continue;
                  const auto last = answered.find(box);
                  if (last != answered.end() && Clock::now() - last->second < std::chrono::milliseconds(500)) continue;
                  user.Key(box, "Return");
                  answered[box] = Clock::now();
                  ++m_answered;
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
      }) {}

}  // namespace stop_soak
