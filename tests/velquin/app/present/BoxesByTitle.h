#pragma once
// A person at the display who, on a thread of their own, answers each window that
// opens over the main one by its title, as that title's rule says, until the test
// lets them go. A window no rule names is noted and closed by its close box.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "XDisplayUser.h"
#include "win32/Windows.h"

namespace velquin_present {

class BoxesByTitle {
public:
    // What the person does with a window: shown is its display window, window the
    // program's. True when done with it: it is not looked at again.
    using Rule = std::function<bool(present_test::XDisplayUser& hand, unsigned long shown, HWND window)>;

    BoxesByTitle(const std::string& display, unsigned long mainWindow, std::map<std::string, Rule> rules)
        : m_thread([this, display, mainWindow, rules = std::move(rules)](std::stop_token stop) mutable {
              present_test::XDisplayUser hand(display);
              std::set<unsigned long> done;
              while (!stop.stop_requested()) {
                  for (const unsigned long shown : hand.ShownTopLevels()) {
                      if (shown == mainWindow || done.contains(shown)) continue;
                      const std::string title = hand.Title(shown);
                      if (title.empty()) continue;  // going, or not named yet
                      // A display window outlives its window a little: only the program's count.
                      const HWND window = FindWindow(nullptr, title.c_str());
                      if (!window) continue;
                      const auto rule = rules.find(title);
                      if (rule == rules.end()) {
                          Note(title);
                          hand.Close(shown);
                          done.insert(shown);
                      } else if (rule->second(hand, shown, window)) {
                          done.insert(shown);
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the server's pace
              }
          }) {}

    // The titles of the windows no rule named, once the person has gone.
    std::vector<std::string> Unexpected() {
        m_thread.request_stop();
        m_thread.join();
        const std::lock_guard lock(m_mutex);
        return m_unexpected;
    }

    // A rule: the click on the window's control id.
    static Rule Click(int id) {
        return [id](present_test::XDisplayUser& hand, unsigned long shown, HWND window) {
            if (!GetDlgItem(window, id)) return false;  // its buttons not yet made
            hand.Click(shown, present_test::CentreOnDisplay(window, GetDlgItem(window, id)));
            return true;
        };
    }

private:
    void Note(const std::string& title) {
        const std::lock_guard lock(m_mutex);
        m_unexpected.push_back(title);
    }

    std::mutex m_mutex;  // guards m_unexpected
    std::vector<std::string> m_unexpected;
    std::jthread m_thread;  // last: it uses the members above
};

}  // namespace velquin_present
