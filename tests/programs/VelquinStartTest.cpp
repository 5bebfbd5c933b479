// Velquin started as `make run` starts it, without a display: it prints its window
// tree and ends. The first start writes the working folder's ports file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CommandOutput.h"
#include "TestFiles.h"

namespace {

// What the command writes to standard output and standard error.
std::string Output(const std::string& command) { return fenlo_test::CommandOutput(command + " 2>&1"); }

TEST(VelquinStart, ThePortsFileOfTheFirstStartServesEveryLaterStart) {
    const fenlo_test::TemporaryFolder folder("velquin-start");
    const std::string buildFolder = std::filesystem::path(VELQUIN_PROGRAM).parent_path().parent_path().string();
    const std::string command = "env -u DISPLAY -u FENLO_PORTS FENLO_WIN32_ROOT='" + (folder / "machine").string() +
                                "' VELQUIN_DIR='" + (folder / "work").string() + "' bash '" RUN_VELQUIN_SCRIPT "' '" +
                                buildFolder + "'";
    Output(command);
    ASSERT_TRUE(std::filesystem::exists(folder / "work" / "fenlo-ports.txt"));
    const std::string second = Output(command);
    EXPECT_NE(second.find("#32770 \"Velquin"), std::string::npos) << second.substr(0, 2000);
    EXPECT_EQ(second.find("malformed"), std::string::npos) << second.substr(0, 2000);
}

// The main window's caption line of a Velquin started without a display in the folder.
std::string CaptionOfAStartIn(const std::filesystem::path& folder) {
    const std::string tree = Output("cd '" + folder.string() + "' && env -u DISPLAY -u FENLO_PORTS FENLO_WIN32_ROOT='" +
                                    (folder / "machine").string() + "' '" VELQUIN_PROGRAM "'");
    const std::size_t caption = tree.find("#32770 \"Velquin");
    return caption == std::string::npos ? tree.substr(0, 2000)
                                        : tree.substr(caption, tree.find('\n', caption) - caption);
}

// A Velquin.ini holds some 11 KB: one of more than 1 MB is no settings file. Velquin
// starts without it at once instead of reading it for seconds.
TEST(VelquinStart, AVelquinIniFarLargerThanAnyIsNotRead) {
    const fenlo_test::TemporaryFolder fresh("velquin-start");
    const std::string defaults = CaptionOfAStartIn(fresh.Path());
    const fenlo_test::TemporaryFolder folder("velquin-start");
    fenlo_test::WriteFileBytes(folder / "Velquin.ini",
                               "[Common]\r\nLanguage=1\r\n[Fenlo]\r\n" + std::string(2 << 20, '\n'));
    EXPECT_EQ(CaptionOfAStartIn(folder.Path()), defaults) << "the German of the file";
}

}  // namespace
