#pragma once
// One walk of a wildcard record's source serves the disk check before the install and
// the copy after it: the check walks the tree once, with each file's length as the
// folder lists it, and keeps what it found for the copy of that record.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace installer {

struct SourceWalk {
    std::vector<std::string> Folders;  // every folder below the source (recursive walks)
    // By folder (the source's own too): the matching files' names (a folder's files share
    // its path). The paths share their start: hashing one beats comparing it down a tree.
    std::unordered_map<std::string, std::vector<std::string>> FilesIn;
    unsigned long long Bytes = 0;  // what the matching files hold
};

// Walks the folder's files that match the walker pattern (recursive: its whole tree)
// and keeps the walk for TakeSourceWalk, in place of an earlier one of that source.
const SourceWalk& WalkSourceForCheck(const std::string& folder, const std::string& pattern, bool recursive);

// The walk the check kept of that source, handed over once; none when there is none.
std::optional<SourceWalk> TakeSourceWalk(const std::string& folder, const std::string& pattern, bool recursive);

// Every kept walk goes (the run's state is reset).
void ForgetSourceWalks();

}  // namespace installer
