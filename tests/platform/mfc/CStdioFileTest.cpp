/*
 * Checks how CStdioFile translates line ends, splits lines and reports a failed open, using real
 * files in a temporary folder that belongs to the fixture. Expected bytes are written and read by
 * helpers that bypass CStdioFile, so a mistake in its translation cannot cancel itself out on the
 * way back. Reading goes through one loop that collects lines until ReadString returns false.
 */
#include "mfc/CStdioFile.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "win32/Errors.h"

namespace {

namespace fs = std::filesystem;

class CStdioFileTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return (folder / name).string(); }
    std::string Bytes(const char* name) const { return fenlo_test::ReadFileBytes(folder / name); }
    void WriteBytes(const char* name, const std::string& bytes) const {
        fenlo_test::WriteFileBytes(folder / name, bytes);
    }
    // An empty line does not end the loop, since ReadString reports success apart from the text.
    // The open is checked with EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    std::vector<std::string> Lines(const char* name, UINT flags) const {
        CStdioFile file;
        EXPECT_TRUE(file.Open(PathOf(name).c_str(), CFile::modeRead | flags));
        std::vector<std::string> lines;
        CString line;
        while (file.ReadString(line)) lines.push_back(line.str());
        return lines;
    }

    fenlo_test::TemporaryFolder folder{"mfc-stdio"};
};

TEST_F(CStdioFileTest, TextModeWritesCrLfAndReadsItBackAsLines) {
    {
        // The inner scope ends the file object, which closes the file before its bytes are
        // compared.
        CStdioFile file;
        ASSERT_TRUE(file.Open(PathOf("a.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        file.WriteString("[Common]\nFileVersion=1.62\n\nlast");
    }
    EXPECT_EQ(Bytes("a.txt"), "[Common]\r\nFileVersion=1.62\r\n\r\nlast");
    const std::vector<std::string> expected{"[Common]", "FileVersion=1.62", "", "last"};
    EXPECT_EQ(Lines("a.txt", CFile::typeText), expected);
}

TEST_F(CStdioFileTest, BinaryModeKeepsLineEndsAsTheyAre) {
    WriteBytes("b.hex", ":10\r\n:00\n\r:FF\r\n");
    // Binary mode splits at LF alone and drops only that, so the CR of "\n\r" opens the third
    // line.
    const std::vector<std::string> binary{":10\r", ":00", "\r:FF\r"};
    EXPECT_EQ(Lines("b.hex", CFile::typeBinary), binary);
    const std::vector<std::string> text{":10", ":00", "\r:FF"};  // a lone CR stays, as on Windows
    EXPECT_EQ(Lines("b.hex", CFile::typeText), text);

    CStdioFile file;
    ASSERT_TRUE(file.Open(PathOf("b.hex").c_str(), CFile::modeRead | CFile::typeText));
    char buffer[8];
    ASSERT_NE(file.ReadString(buffer, sizeof buffer), nullptr);
    // The char buffer form keeps the line end as a single LF, while the CString form drops it.
    EXPECT_STREQ(buffer, ":10\n");
}

TEST_F(CStdioFileTest, OpenReportsFailuresAndNoTruncateKeepsTheContent) {
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(PathOf("missing.ini").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ERROR_FILE_NOT_FOUND);

    WriteBytes("keep.txt", "old\n");
    // Without modeNoTruncate, modeCreate would empty the existing file.
    ASSERT_TRUE(
        file.Open(PathOf("keep.txt").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
    EXPECT_EQ(file.GetLength(), 4u);
    file.SeekToEnd();
    // No type flag was given, yet the new LF becomes CR LF: text is the default. The old bytes
    // stay as they are.
    file.WriteString("new\n");
    file.Close();
    EXPECT_EQ(Bytes("keep.txt"), "old\nnew\r\n");
}

}  // namespace
