#pragma once
// The custom prerequisite checks' shared state and the evaluation of each kind of
// condition (CustomPrerequisiteChecks.cpp, CustomFileCondition.cpp,
// CustomRegistryCondition.cpp).

#include <string>

#include "installer/settings/SetupSettings.h"

namespace installer::custom {

enum class Outcome { Passed, Failed, Ignored };

// One prerequisite's evaluation: its log and the mode's bookkeeping.
class Evaluation {
public:
    Evaluation(CustomPrerequisite& prerequisite, bool logging);

    CustomPrerequisite& Prerequisite() { return prerequisite_; }
    [[nodiscard]] bool Logging() const { return logging_; }
    void Log(const std::string& line);

    [[nodiscard]] bool Failed() const { return failed_; }
    void SetFailed(bool failed) { failed_ = failed; }
    // After each condition: the mode decides what its outcome does.
    void Note(Outcome outcome);
    // The file and registry lists stop: OR satisfied, or AND already failed.
    [[nodiscard]] bool ListsDone() const;
    [[nodiscard]] bool OrMode() const { return prerequisite_.MODETOUSE == 1; }

private:
    CustomPrerequisite& prerequisite_;
    bool logging_;
    bool failed_ = false;
    bool anyPassed_ = false;
    bool orSatisfied_ = false;
};

Outcome CheckProgram(Evaluation& evaluation, std::string& command);
Outcome CheckFile(Evaluation& evaluation, const std::string& condition);
Outcome CheckRegistry(Evaluation& evaluation, std::size_t entry);

// The candidate key's existence for "[ORGREATER]" in keyPath; lines as the search
// writes them. rootName: "HKEY_LOCAL_MACHINE" ...
bool OrGreaterKeyExists(Evaluation& evaluation, HKEY root, const std::string& rootName, const std::string& keyText,
                        const std::string& keyPath);

// Ends the installer with exit code 15 and the message box of the failed switch.
[[noreturn]] void EndForRedirection(const std::string& reason);

}  // namespace installer::custom
