// The intermediary's command line: the task it names and the parameter it hands over.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "installer/intermediary/IntermediaryCommand.h"

namespace {

using intermediary::IntermediaryCommand;
using intermediary::ReadIntermediaryCommand;

// Checks as plain string work how the intermediary's command line is read: the tail after the
// program name, the task and value in it, and the parameters passed on to the task's program.
// ReadIntermediaryCommand turns the tail into a command or nothing, and TaskParameters then cuts
// the program or number off the command's value. The tests are tables of inputs and expected
// results, so a new rule is mostly a new row.
struct ReadCase {
    const char* arguments;
    std::optional<IntermediaryCommand> read;
};

// The rows fix the rules: switches match in either case, outer blanks are dropped, blanks inside a
// task name stay, and a missing value reads as empty. Nothing is read when the task name is empty,
// the folder is missing or there is no task switch.
const ReadCase kReadCases[] = {
    {"/R:Velquin,\\Velquin /A:C:\\Program Files\\Velquin\\Velquin.exe -x",
     IntermediaryCommand{"Velquin", "\\Velquin", false, "C:\\Program Files\\Velquin\\Velquin.exe -x"}},
    {"  /r:Velquin Tools - 2,\\Fenlo Velquin /a:C:\\App\\tool.exe  ",
     IntermediaryCommand{"Velquin Tools - 2", "\\Fenlo Velquin", false, "C:\\App\\tool.exe"}},
    {"/U:Uninstall Velquin,\\Velquin /Z:3", IntermediaryCommand{"Uninstall Velquin", "\\Velquin", true, "3"}},
    {"/R:Velquin,\\Velquin", IntermediaryCommand{"Velquin", "\\Velquin", false, ""}},
    {"/R:Velquin /A:C:\\App\\tool.exe", std::nullopt},  // no task folder
    {"/R:,\\Velquin /A:C:\\App\\tool.exe", std::nullopt},
    {"/A:C:\\App\\tool.exe", std::nullopt},
    {"", std::nullopt},
};

TEST(IntermediaryCommand, ReadsTheTaskAndTheValue) {
    for (const ReadCase& c : kReadCases) {
        const auto read = ReadIntermediaryCommand(c.arguments);
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.arguments;
        // Rows that must fail end here, because both optionals are empty and have no fields to
        // compare.
        if (!read) continue;
        EXPECT_EQ(read->TaskName, c.read->TaskName) << c.arguments;
        EXPECT_EQ(read->TaskFolder, c.read->TaskFolder) << c.arguments;
        EXPECT_EQ(read->Uninstaller, c.read->Uninstaller) << c.arguments;
        EXPECT_EQ(read->Value, c.read->Value) << c.arguments;
    }
}

// The program's path matches in any case but must end at a blank or at the end of the value. With
// V.exe.bak it does not match, so the cut falls on the first blank, after C:\Program, and the rest
// of the path is handed over.
TEST(IntermediaryCommand, HandsOverWhatFollowsTheProgramOrTheNumber) {
    struct Case {
        const char* arguments;
        const char* taskProgram;
        const char* parameters;
    } cases[] = {
        // The program's path has blanks: the task's own program tells where it ends.
        {"/R:V,\\V /A:C:\\Program Files\\V\\V.exe -x C:\\My Data\\a.vqs", "c:\\program files\\v\\v.exe",
         "-x C:\\My Data\\a.vqs"},
        {"/R:V,\\V /A:C:\\Program Files\\V\\V.exe", "C:\\Program Files\\V\\V.exe", ""},
        {"/R:V,\\V /A:C:\\Program Files\\V\\V.exe.bak x", "C:\\Program Files\\V\\V.exe", "Files\\V\\V.exe.bak x"},
        {"/R:V,\\V /A:C:\\Tools\\other.exe -y", "C:\\Program Files\\V\\V.exe", "-y"},
        {"/U:V,\\V /Z:3", "C:\\Program Files\\V\\Uninstall.exe", ""},
        {"/U:V,\\V /Z:3 /LOG", "3", "/LOG"},
    };
    for (const auto& c : cases) {
        const auto command = ReadIntermediaryCommand(c.arguments);
        ASSERT_TRUE(command) << c.arguments;
        EXPECT_EQ(intermediary::TaskParameters(*command, c.taskProgram), c.parameters) << c.arguments;
    }
}

TEST(IntermediaryCommand, TheCommandLineTailFollowsTheProgramName) {
    // A quoted program name ends at its closing quote, so the blank in Program Files does not
    // split it. An unquoted one ends at the first blank, and further blanks are skipped.
    EXPECT_EQ(intermediary::CommandLineTail("\"C:\\Program Files\\V\\QormIntermediary.exe\" /R:V,\\V /A:x"),
              "/R:V,\\V /A:x");
    EXPECT_EQ(intermediary::CommandLineTail("QormIntermediary.exe   /U:V,\\V /Z:0"), "/U:V,\\V /Z:0");
    EXPECT_EQ(intermediary::CommandLineTail("QormIntermediary.exe"), "");
}

}  // namespace
