#pragma once
// Deletions of the file removal whose in-use failures (errors 70 and 75: the object is
// held, locked or not empty) leave the object to the next restart: a folder through the
// delete-later list, a file scheduled at once (RestartState 1, Question.List3). Other
// failures (a path that is already gone) are passed over.

#include <string>

namespace uninstaller {

// Whether a failed file operation's system error is one of the two "in use" errors.
bool InUseError(unsigned long systemError);

void DeleteOrLeaveToRestart(const std::string& file);
void RemoveFolderOrLeaveToRestart(const std::string& folder);
// Every file the pattern ("C:\x\*.*", "C:\x\*.dll") matches, its attributes cleared.
void DeleteMatchingOrLeaveToRestart(const std::string& pattern);

// A path the removal could not take now: a folder to the delete-later list, a file
// scheduled for deletion at the next restart.
void LeaveToRestart(const std::string& path);

}  // namespace uninstaller
