#pragma once
// The execution level a program's manifest text requests. Only the text between the
// first "requestedExecutionLevel" and the next ">" counts, compared upper-cased.

#include <string>

namespace installer {

enum class LevelPrecedence {
    Lowest,   // a manifest beside the program: asInvoker before highestAvailable before requireAdministrator
    Highest,  // an embedded manifest: the most demanding level named wins
};

// "asInvoker", "highestAvailable", "requireAdministrator" or "" (no keyword, no ">"
// after it, or no level between them).
std::string ManifestTextLevel(const std::string& text, LevelPrecedence precedence);

}  // namespace installer
