// Command files: line ends, long lines and empty lines.
#include "velquin/setup/functionkeys/CommandFile.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <string>
#include <vector>

namespace {

// The name becomes part of the test's own name, so it may hold letters, digits and underscores but
// no blanks.
struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> commands;
};

class CommandLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLines, AreSplitAtLineEndsAndEvery127Characters) {
    EXPECT_EQ(SplitCommandLines(GetParam().text), GetParam().commands);
}

// A line of 200 characters comes out as 127 and 73, while one of exactly 127 leaves no empty
// remainder behind. CR, LF and CRLF each end a line, and runs of them add no empty commands.
// Blanks around a command are part of it and stay.
INSTANTIATE_TEST_SUITE_P(
    CommandFile, CommandLines,
    ::testing::Values(SplitCase{"CrLf", "!accel 0.2 0.2\r\n?pos\r\n", {"!accel 0.2 0.2", "?pos"}},
                      SplitCase{"LfAndCrAlone", "!a 1\n!b 2\r!c 3", {"!a 1", "!b 2", "!c 3"}},
                      SplitCase{"EmptyLinesSkipped", "\r\n\r\n!a\n\n\r\r\n", {"!a"}},
                      SplitCase{"BlanksKept", "  !vel 1 \r\n", {"  !vel 1 "}},
                      SplitCase{"LongLine",
                                std::string(127, 'a') + std::string(73, 'b') + "\n",
                                {std::string(127, 'a'), std::string(73, 'b')}},
                      SplitCase{"Exactly127", std::string(127, 'c') + "\r\n!d", {std::string(127, 'c'), "!d"}},
                      SplitCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The status alone tells a file that could not be opened from one that is empty, since both give
// no commands.
TEST(CommandFile, AFileThatCannotBeOpenedGivesNothing) {
    EXPECT_EQ(ReadCommandFile("/nonexistent/dir/keys.fcl").status, WholeFileRead::CannotOpen);
}

// The file has an empty line in the middle and no line end after "?vel": the first is dropped and
// the last command still counts.
TEST(CommandFile, IsReadAsItStands) {
    const fenlo_test::TemporaryFolder folder("velquin-command-file");
    fenlo_test::WriteFileBytes(folder / "commands.fcl", "!accel 0.2 0.2\r\n\r\n?vel");
    const CommandFileRead read = ReadCommandFile(folder / "commands.fcl");
    ASSERT_EQ(read.status, WholeFileRead::Read);
    EXPECT_EQ(read.commands, (std::vector<std::string>{"!accel 0.2 0.2", "?vel"}));
}

}  // namespace
