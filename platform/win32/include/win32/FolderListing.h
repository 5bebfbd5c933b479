#pragma once
// The layer's own listing of a folder (Windows has none like it), for a caller that
// needs no more of each entry than its name, whether it is a folder and maybe its
// length, as a walk of a folder tree does. Windows reads FindFirstFile's data from the
// folder itself; on the host each entry's status is a call of its own, made here only
// for an entry whose type the folder does not tell (a link) or whose length is asked.

#include <string>
#include <vector>

#include "win32/FileSystem.h"

namespace win32 {

struct ListedEntry {
    std::string name;
    bool folder = false;
    unsigned long long bytes = 0;  // a file's length, with ListedLengths::Yes
};

enum class ListedLengths {
    No,
    Yes,  // each entry's status is read, as FindFirstFile reads it, and the folder is not kept:
          // a walk for lengths passes through many folders once each
};

// The entries FindFirstFileEx(pattern, FindExInfoBasic, ..., search) and FindNextFile
// list, but "." and "..", in the same order. Empty where they list nothing else; where
// FindFirstFileEx fails, with its error set.
std::vector<ListedEntry> ListFolder(LPCSTR pattern, FINDEX_SEARCH_OPS search,
                                    ListedLengths lengths = ListedLengths::No);

}  // namespace win32
