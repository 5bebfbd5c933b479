#pragma once
// Task folders of the scheduler by their levels: "\A\B" is A, then A\B below it.

#include <string>
#include <vector>

namespace installer {

// "\A\B" (or "A\B\") -> {"\A", "\A\B"}; the root gives none.
std::vector<std::string> TaskFolderLevels(const std::string& folder);

// Makes each missing level from the top; failures are ignored (a level may exist).
void MakeTaskFolders(const std::string& folder);

// Deletes the folder and then each parent, deepest first; a level that still holds
// tasks or folders stays, and so do its parents.
void RemoveEmptyTaskFolders(const std::string& folder);

}  // namespace installer
