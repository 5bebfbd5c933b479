#pragma once
// One controller command as received: prefix, keyword, arguments.

#include <string>
#include <string_view>
#include <vector>

namespace fenlo::sim {

struct CommandLine {
    char prefix = 0;                // '?', '!' or 0 for the commands without one
    std::string keyword;            // lower case
    std::vector<std::string> args;  // blank-separated, as received
    std::string text;               // the whole line without CR/LF

    static CommandLine Parse(std::string_view line);
};

// 0-3 for an axis letter x, y, z, a (either case), -1 otherwise.
int AxisFromLetter(std::string_view word);

// The whole text as a finite number; false (out unspecified) otherwise.
bool ToNumber(const std::string& text, double& out);

// As short as exact.
std::string Shortest(double value);

}  // namespace fenlo::sim
