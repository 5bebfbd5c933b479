/*
 * Splits one line of text into prefix, keyword and arguments, and holds the conversions for axis
 * letters and numbers that the command handlers apply to those arguments.
 */
#include "fenlo/CommandLine.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace fenlo::sim {

CommandLine CommandLine::Parse(std::string_view line) {
    CommandLine cmd;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    cmd.text = std::string(line);
    if (!line.empty() && (line.front() == '?' || line.front() == '!')) {
        cmd.prefix = line.front();
        line.remove_prefix(1);
    }
    // The keyword ends at the first character that is not a letter, digit or underscore, so no
    // blank is needed after it: "!moa-5" gives "moa" and the argument "-5".
    std::size_t n = 0;
    while (n < line.size() && (std::isalnum(static_cast<unsigned char>(line[n])) || line[n] == '_')) ++n;
    for (char c : line.substr(0, n)) cmd.keyword += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::istringstream rest{std::string(line.substr(n))};
    for (std::string word; rest >> word;) cmd.args.push_back(word);
    return cmd;
}

int AxisFromLetter(std::string_view word) {
    if (word.size() != 1) return -1;
    switch (std::tolower(static_cast<unsigned char>(word[0]))) {
        case 'x': return 0;
        case 'y': return 1;
        case 'z': return 2;
        case 'a': return 3;
        default: return -1;
    }
}

// The whole text must be one finite number: "", "1.5x" and "inf" fail. out is overwritten even
// then.
bool ToNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// Fifteen digits print 0.1 as "0.1"; seventeen would give 0.10000000000000001.
std::string Shortest(double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

}  // namespace fenlo::sim
