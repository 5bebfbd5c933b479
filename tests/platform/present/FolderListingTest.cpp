// The choosers' view of the file system: patterns, path pieces in both styles and
// a folder's listing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FolderListing.h"

namespace {

using present::PathStyle;

TEST(FolderListingTest, PatternsMatchIgnoringCaseAsWindowsDoes) {
    // "*.*" has to take "README", which has no dot, while "?" stands for exactly one character, so
    // "a?.dat" takes "a1.dat" and refuses "a12.dat". A pattern covers the whole name:
    // "run.txt.bak" fails "*.txt" although it contains ".txt".
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"run.TXT", "*.txt", true},        {"run.txt.bak", "*.txt", false},
        {"README", "*.*", true},           {"a1.dat", "a?.dat", true},
        {"a12.dat", "a?.dat", false},      {"x.dat", "*", true},
        {"scan_3.csv", "scan*.csv", true}, {"", "*.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(present::MatchesPattern(c.name, c.pattern), c.matches);
    }
    // The blank after the semicolon is trimmed and the empty pieces of ";;" are dropped, so two
    // patterns come out, not four.
    EXPECT_EQ(present::SplitPatterns("*.txt; *.dat;;"), (std::vector<std::string>{"*.txt", "*.dat"}));
}

TEST(FolderListingTest, PathPiecesInBothStyles) {
    // A root keeps its separator: the folder of "C:\Data" is "C:\", since "C:" alone means the
    // drive's current folder on Windows. A trailing separator makes the two functions differ:
    // SplitPath reads "C:\Data\" as the folder "C:\Data" with an empty name, while ParentOf goes
    // up to "C:\". A root is its own parent, and a bare name comes back from ParentOf unchanged.
    struct Case {
        const char* path;
        PathStyle style;
        const char* folder;  // SplitPath's
        const char* name;
        const char* parent;  // ParentOf the whole path
    } cases[] = {
        {"C:\\Data\\run.txt", PathStyle::Windows, "C:\\Data", "run.txt", "C:\\Data"},
        {"C:\\Data", PathStyle::Windows, "C:\\", "Data", "C:\\"},
        {"C:\\", PathStyle::Windows, "C:\\", "", "C:\\"},
        {"C:\\Data\\", PathStyle::Windows, "C:\\Data", "", "C:\\"},
        {"/home/x/run.txt", PathStyle::Native, "/home/x", "run.txt", "/home/x"},
        {"/home/", PathStyle::Native, "/home", "", "/"},
        {"/", PathStyle::Native, "/", "", "/"},
        {"run.txt", PathStyle::Native, "", "run.txt", "run.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto [folder, name] = present::SplitPath(c.path, c.style);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(present::ParentOf(c.path, c.style), c.parent);
    }
    // The root already ends in a separator, so Join adds none here; "/tmp" below needs one.
    EXPECT_EQ(present::Join("C:\\", "a.txt", PathStyle::Windows), "C:\\a.txt");
    EXPECT_EQ(present::Join("/tmp", "a.txt", PathStyle::Native), "/tmp/a.txt");
    EXPECT_EQ(present::StyleOf("D:\\x"), PathStyle::Windows);
    EXPECT_EQ(present::StyleOf("/tmp/x"), PathStyle::Native);
}

TEST(FolderListingTest, AFolderListsItsFoldersAndTheMatchingFilesSortedIgnoringCase) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("present_listing_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "beta");
    std::filesystem::create_directories(root / "Alpha");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // listing.
    for (const char* name : {"b.txt", "A.TXT", "c.dat"}) std::ofstream(root / name) << "x";
    // The pattern filters files only: both folders are listed although neither name matches
    // "*.txt".
    const present::FolderContents contents = present::ListFolder(root.string(), PathStyle::Native, {"*.txt"});
    EXPECT_EQ(contents.folders, (std::vector<std::string>{"Alpha", "beta"}));
    EXPECT_EQ(contents.files, (std::vector<std::string>{"A.TXT", "b.txt"}));
    // A folder that does not exist gives an empty listing, not an exception.
    EXPECT_TRUE(present::ListFolder((root / "missing").string(), PathStyle::Native, {"*.*"}).files.empty());
    std::filesystem::remove_all(root);
}

// The chooser speaks the programs' Windows-1252: a name the host keeps in UTF-8 lists
// with its letters, one in another encoding by its bytes, and a folder named with
// umlauts lists from its 1252 name.
TEST(FolderListingTest, HostNamesListInThe1252OfTheProgramsAndTheirFoldersOpenBy1252Names) {
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("present_names_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    // The literal is split because a hex escape takes in every hex digit that follows: "\x9Fe"
    // would be read as one number.
    std::filesystem::create_directories(root /
                                        "Gr\xC3\xB6\xC3\x9F"
                                        "e");
    // The first name is UTF-8. In the second, the byte E4 followed by "m" is not valid UTF-8, so
    // it stands for a name in another encoding.
    for (const char* name : {"M\xC3\xBCller.fpl", "Kr\xE4mer.fpl"})
        std::ofstream(root /
                      "Gr\xC3\xB6\xC3\x9F"
                      "e" /
                      name)
            << "x";
    const present::FolderContents top = present::ListFolder(root.string(), PathStyle::Native, {"*.*"});
    EXPECT_EQ(top.folders, std::vector<std::string>{"Gr\xF6\xDF"
                                                    "e"});
    // On disk the folder's name holds C3 B6 C3 9F, here it holds F6 DF, so the path opens only if
    // it is translated back to the host's bytes.
    const std::string folder = root.string() +
                               "/Gr\xF6\xDF"
                               "e";
    EXPECT_TRUE(present::IsFolder(folder, PathStyle::Native));
    const present::FolderContents inside = present::ListFolder(folder, PathStyle::Native, {"*.fpl"});
    EXPECT_EQ(inside.files, (std::vector<std::string>{"Kr\xE4mer.fpl", "M\xFCller.fpl"}));
    // A listed name must lead back to its file, whether the listing converted it (C3 BC to FC) or
    // passed its bytes on (E4).
    for (const std::string& name : inside.files)
        EXPECT_TRUE(present::Exists(present::Join(folder, name, PathStyle::Native), PathStyle::Native)) << name;
    std::filesystem::remove_all(root);
}

}  // namespace
