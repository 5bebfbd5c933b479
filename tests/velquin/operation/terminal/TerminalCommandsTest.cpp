// The Command Terminal's text rules and its protocol file.
#include "velquin/operation/terminal/TerminalCommands.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Checks the terminal's text functions without a window: how a typed command is cleaned up, which
// baud rate it asks for, how command and reply become a protocol line, and how those lines reach a
// file. Only the file tests touch the disk, inside a temporary folder.
TEST(TerminalCommands, CommandTextTurnsCommasIntoPointsAndIsCut) {
    EXPECT_EQ(TerminalCommandText("!moa 1,5 2,25"), "!moa 1.5 2.25");
    EXPECT_EQ(TerminalCommandText(std::string(200, 'a')).size(), 126u);
}

TEST(TerminalCommands, BaudRequests) {
    struct Case {
        const char* command;
        int current;
        std::optional<int> rate;
    };
    // A rate comes back only when it is known and differs from the current one, so 57600 at 57600
    // gives nothing. The last case shows that a baud command is also found behind another command
    // and its CR.
    const Case cases[] = {
        {"!baud 115200\r", 57600, 115200},      {"!baud 57600\r", 57600, std::nullopt},
        {"!baud 12345\r", 57600, std::nullopt}, {"!baud\r", 57600, std::nullopt},
        {"?baud\r", 57600, std::nullopt},       {"!save\r!baud 9600\r", 57600, 9600},
    };
    for (const Case& c : cases) EXPECT_EQ(RequestedBaudRate(c.command, c.current), c.rate) << c.command;
}

TEST(TerminalCommands, ProtocolLines) {
    EXPECT_EQ(TerminalProtocolLine(true, "?pos\r", "1.0 2.0\r"), "?pos --> 1.0 2.0");
    EXPECT_EQ(TerminalProtocolLine(true, "?pos\r", ""), "?pos --> ");
    // With the command left out and no reply there is nothing to list, and the line is empty.
    EXPECT_EQ(TerminalProtocolLine(false, "?pos\r", ""), "");
    EXPECT_EQ(TerminalProtocolLine(false, "?pos\r", "a\r\r"), "a\r") << "one CR only";
    EXPECT_EQ(ServicePrintHeader(), "Velquin Version 1.62 Service Print:");
    EXPECT_EQ(TerminalTimeoutMs(-5), 0);
    EXPECT_EQ(TerminalTimeoutMs(1000), 1000);
}

class ProtocolFile : public ::testing::Test {
protected:
    static std::string Read(const std::filesystem::path& path) { return fenlo_test::ReadFileBytes(path); }
    fenlo_test::TemporaryFolder dir{"velquin-terminal"};
};

TEST_F(ProtocolFile, ANameWithoutExtensionGetsTxt) {
    EXPECT_EQ(ProtocolFilePath("/tmp/log"), "/tmp/log.txt");
    EXPECT_EQ(ProtocolFilePath("/tmp/log.csv"), "/tmp/log.csv");
    // Only the last part of the path counts: the dot in the folder a.b is no extension.
    EXPECT_EQ(ProtocolFilePath("/tmp/a.b/log"), "/tmp/a.b/log.txt");
}

TEST_F(ProtocolFile, LinesAreWrittenWithLineFeeds) {
    const auto path = dir / "p.txt";
    ASSERT_EQ(WriteProtocolFile(path.string(), {"?pos --> 1.0", "second"}), ProtocolSave::Saved);
    EXPECT_EQ(Read(path), "?pos --> 1.0\nsecond\n");
    // No temporary file may stay beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(ProtocolFile, AMissingFolderIsReported) {
    const auto path = dir / "missing" / "p.txt";
    EXPECT_EQ(WriteProtocolFile(path.string(), {"x"}), ProtocolSave::CannotOpen);
    EXPECT_EQ(ProtocolSaveErrorText(ProtocolSave::CannotOpen), "Error while opening file.");
    EXPECT_EQ(ProtocolSaveErrorText(ProtocolSave::WriteProtected), "Error while opening file.\n\nWrite protected.");
}

}  // namespace
