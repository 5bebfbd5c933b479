#pragma once
// An install log read back as its step texts: each line from its " - " on (the time in
// front differs from run to run).

#include <sstream>
#include <string>
#include <vector>

namespace runtest {

inline std::vector<std::string> StepTexts(const std::string& log) {
    std::vector<std::string> texts;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto step = line.find(" - ");
        if (step != std::string::npos) texts.push_back(line.substr(step));
    }
    return texts;
}

}  // namespace runtest
