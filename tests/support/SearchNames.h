#pragma once
// What a search of the emulated machine finds, for the file tests.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "win32/FileSystem.h"

namespace fenlo_test {

// The names a search for pattern finds, each once; a search that ends otherwise than
// at its last name fails the test.
inline std::set<std::string> List(const char* pattern, FINDEX_SEARCH_OPS search = FindExSearchNameMatch) {
    std::set<std::string> names;
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFileEx(pattern, FindExInfoStandard, &data, search, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return names;
    do names.insert(data.cFileName);
    while (FindNextFile(find, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(find);
    return names;
}

}  // namespace fenlo_test
