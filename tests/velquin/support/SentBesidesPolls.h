#pragma once
// What the program sent a simulated controller besides the status and encoder polls
// it makes on its own while connected: those go on at their own pace on the
// auto-advancing clock, whatever page is shown, so "nothing was sent" means none of
// the rest.

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fenlo/Controller.h"

inline std::vector<std::string> SentBesidesPolls(fenlo::sim::Controller& controller) {
    static const std::set<std::string> polls = {"?axis",   "?ctrstatus", "?ctrstatus 1", "?statuslimit",
                                                "?corrst", "?encpos -1", "?encerr"};
    std::vector<std::string> sent;
    std::ranges::copy_if(controller.CommandLog(), std::back_inserter(sent),
                         [](const std::string& line) { return !polls.contains(line); });
    return sent;
}
