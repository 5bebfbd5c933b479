#pragma once
// The logged-on user's token, found through a process of the console session, and
// starts of programs as that user or at medium integrity from an elevated install.
// The process lists are parallel lists of executable names and decimal process ids.

#include <cstdint>
#include <string>
#include <vector>

namespace installer {

constexpr std::size_t kMaxUserTokenCandidates = 98;

// 0 no token, 1 UserToken obtained (another user's), 2 a revert failed.
std::int16_t AcquireUserToken(const std::vector<std::string>& names, const std::vector<std::string>& ids);
// One try: the process's token is kept when it belongs to another account than the
// installer's (their profile folders differ).
bool TryUserToken(unsigned long processId);
// Starts the command with the token of a medium-integrity process of the console
// session, Explorer's first; true when a start succeeded.
bool RunMediumIL(const std::string& command, const std::vector<std::string>& names, const std::vector<std::string>& ids,
                 bool hidden);
bool RunAsProcessUser(const std::string& command, unsigned long processId, bool hidden);
// Starts the command with UserToken in folder (empty: the program's folder),
// optionally waiting (the exit code goes to UserRunExitCode).
bool RunWithUserToken(const std::string& command, const std::string& folder, bool hidden, bool wait);

}  // namespace installer
