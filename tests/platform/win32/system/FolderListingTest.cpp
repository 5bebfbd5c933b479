// The names-only listing lists what a search lists, without the data (lengths when asked).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "win32/FileSystem.h"
#include "win32/FolderListing.h"
#include "win32/TestSystem.h"

namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::pair<std::string, bool>>;  // name, folder; in listed order
using Lengths = std::vector<unsigned long long>;            // of each entry listed, a folder's 0

// What FindFirstFileEx and FindNextFile list, but "." and "..", and the error after the
// first call when it fails; lengths (optional): each entry's.
Entries Searched(const char* pattern, FINDEX_SEARCH_OPS search, DWORD& error, Lengths* lengths = nullptr) {
    Entries found;
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFileEx(pattern, FindExInfoBasic, &data, search, nullptr, 0);
    error = find == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (find == INVALID_HANDLE_VALUE) return found;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        found.emplace_back(name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
        if (lengths) lengths->push_back((ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
    } while (FindNextFile(find, &data));
    FindClose(find);
    return found;
}

Entries Listed(const char* pattern, FINDEX_SEARCH_OPS search, DWORD& error, Lengths* lengths = nullptr) {
    SetLastError(0);
    Entries found;
    const win32::ListedLengths asked = lengths ? win32::ListedLengths::Yes : win32::ListedLengths::No;
    for (const win32::ListedEntry& entry : win32::ListFolder(pattern, search, asked)) {
        found.emplace_back(entry.name, entry.folder);
        if (lengths) lengths->push_back(entry.bytes);
    }
    error = found.empty() ? GetLastError() : 0;
    return found;
}

class FolderListing : public ::testing::Test {
protected:
    FolderListing() {
        machine.WriteFile("C:\\Tree\\b.txt", "x");
        machine.WriteFile("C:\\Tree\\A.TXT", "x");
        machine.WriteFile("C:\\Tree\\a.dat", "a longer file");
        machine.WriteFile("C:\\Tree\\Sub\\inner.txt", "x");
        machine.WriteFile("C:\\Tree\\zed.dir\\inner.txt", "x");
        // Hidden: the folder gains the layer's attribute store, which no listing shows.
        SetFileAttributes("C:\\Tree\\b.txt", FILE_ATTRIBUTE_HIDDEN);
        fs::create_directory_symlink(machine.Host("C:\\Tree\\Sub"), machine.Host("C:\\Tree\\ToFolder"));
        fs::create_symlink(machine.Host("C:\\Tree\\b.txt"), machine.Host("C:\\Tree\\ToFile.txt"));
        fs::create_symlink(machine.Host("C:\\Tree\\gone.txt"), machine.Host("C:\\Tree\\Dangling.txt"));
    }

    // Both listings of each pattern, as each search, agree in entries, order and error;
    // asked for, in the lengths too.
    void ExpectSameListings(const std::vector<const char*>& patterns) {
        for (const char* pattern : patterns)
            for (const FINDEX_SEARCH_OPS search : {FindExSearchNameMatch, FindExSearchLimitToDirectories})
                for (const bool withLengths : {false, true}) {
                    SCOPED_TRACE(std::string(pattern) + (search == FindExSearchNameMatch ? " names" : " folders") +
                                 (withLengths ? " with lengths" : ""));
                    DWORD searchError = 0;
                    DWORD listError = 0;
                    Lengths searchedLengths, listedLengths;
                    const Entries expected = Searched(pattern, search, searchError, &searchedLengths);
                    EXPECT_EQ(Listed(pattern, search, listError, withLengths ? &listedLengths : nullptr), expected);
                    if (withLengths) {
                        EXPECT_EQ(listedLengths, searchedLengths);
                    }
                    if (searchError != 0) {
                        EXPECT_EQ(listError, searchError);
                    }
                }
    }

    win32::TestSystem machine;
};

TEST_F(FolderListing, ListsWhatASearchLists) {
    ExpectSameListings({
        "C:\\Tree\\*", "C:\\tree\\*.TXT", "C:\\Tree\\a*", "C:\\Tree\\?.txt",
        "C:\\Tree\\sub",       // one name: a folder
        "C:\\Tree\\A.txt",     // one name: a file, in another case
        "C:\\Tree\\none*",     // nothing matches
        "C:\\Tree\\Sub\\*",    // a folder that holds only a file
        "C:\\Missing\\*",      // no such folder
        "C:\\Tree\\b.txt\\*",  // a file taken for a folder
        "C:\\*",               // a drive's root
        "C:\\Tr*\\*",          // a wildcard above the last part
    });
}

// The kept listing follows changes made on the host: an entry of a type the folder
// told earlier is what it is now.
TEST_F(FolderListing, FollowsChangesOnTheHost) {
    ExpectSameListings({"C:\\Tree\\*"});
    fs::remove(machine.Host("C:\\Tree\\a.dat"));
    fs::create_directory(machine.Host("C:\\Tree\\a.dat"));
    fs::remove_all(machine.Host("C:\\Tree\\zed.dir"));
    std::ofstream(machine.Host("C:\\Tree\\zed.dir")) << "now a file";
    std::ofstream(machine.Host("C:\\Tree\\New.txt")) << "x";
    ExpectSameListings({"C:\\Tree\\*"});
    DWORD error = 0;
    const Entries listed = Listed("C:\\Tree\\*", FindExSearchNameMatch, error);
    const auto has = [&](const char* name, bool folder) {
        return std::find(listed.begin(), listed.end(), std::pair<std::string, bool>{name, folder}) != listed.end();
    };
    EXPECT_TRUE(has("a.dat", true));
    EXPECT_TRUE(has("zed.dir", false));
    EXPECT_TRUE(has("New.txt", false));
}

TEST_F(FolderListing, RefusesWhatASearchRefuses) {
    const struct {
        const char* pattern;
        FINDEX_SEARCH_OPS search;
        DWORD error;
    } cases[] = {
        {nullptr, FindExSearchNameMatch, ERROR_INVALID_PARAMETER},
        {"C:\\Tree\\*", FindExSearchLimitToDevices, ERROR_INVALID_PARAMETER},
        {"C:\\Tree\\<bad>\\*", FindExSearchNameMatch, ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern ? c.pattern : "(null)");
        SetLastError(0);
        EXPECT_TRUE(win32::ListFolder(c.pattern, c.search).empty());
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// Both list in the order of the names' upper case (Windows-1252), not of their bytes:
// a lower-case letter sorts among the capitals, before '[' and '_', and an accented
// lower-case letter among the accented capitals.
TEST_F(FolderListing, ListsInTheOrderOfTheUpperCase) {
    for (const char* name : {"_3", "\xE9.txt", "[1", "b.txt", "\xC8.txt", "z2"})
        machine.WriteFile(std::string("C:\\Order\\") + name, "x");
    const Entries all = {{"b.txt", false}, {"z2", false},       {"[1", false},
                         {"_3", false},    {"\xC8.txt", false}, {"\xE9.txt", false}};
    DWORD error = 0;
    EXPECT_EQ(Searched("C:\\Order\\*", FindExSearchNameMatch, error), all);
    EXPECT_EQ(Listed("C:\\Order\\*", FindExSearchNameMatch, error), all);
}

}  // namespace
