/*
 * Checks the two steps of reading INI text separately: NextIniPiece takes the next piece off the
 * front of the content, and SplitIniLine turns one piece into key and value.
 */
#include "velquin/settings/IniTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// NextIniPiece shortens the view it is given, which ends the loop. The pieces point into the
// content, so that must outlive them.
std::vector<std::string_view> Pieces(std::string_view content) {
    std::vector<std::string_view> pieces;
    while (!content.empty()) pieces.push_back(NextIniPiece(content));
    return pieces;
}

TEST(IniTokenizerTest, SplitsLinesIntoKeyAndValue) {
    // A '[' after the '=' ends the value but keeps the blank before it: "COM2 [remark]" gives
    // "COM2 ". Keys are cut at 64 characters.
    const struct {
        std::string piece;
        std::string key;
        const char* value;
    } cases[] = {
        {"Vel=10\r\n", "Vel", "10"},
        {"Vel=10\n", "Vel", "10"},
        {"   Vel  =  2.5\n", "Vel", "2.5"},
        {"[ Common ]\r\n", "[Common]", ""},
        {"ComName=COM2 [remark]\r\n", "ComName", "COM2 "},
        {"FKeyName=a[b]=c\n", "FKeyName", "a"},
        {"Pause\r\n", "Pause", ""},
        {"=5\n", "", "5"},
        {"   \r\n", "", ""},
        {"Name=  x y  \r\n", "Name", "x y  "},
        {"A=b\rc\n", "A", "bc"},
        {std::string(70, 'K') + "=1\n", std::string(64, 'K'), "1"},
    };
    for (const auto& c : cases) {
        const IniKeyValue line = SplitIniLine(c.piece);
        EXPECT_EQ(line.key, c.key) << c.piece;
        EXPECT_EQ(line.value, c.value) << c.piece;
    }
}

TEST(IniTokenizerTest, ReadsLongLinesIn255CharacterPieces) {
    // The line has 4 + 300 + 2 = 306 characters; after a piece of 255, 51 remain: 49 v and the
    // line end.
    const std::string longLine = "Key=" + std::string(300, 'v') + "\r\n";
    const std::string content = "[A]\r\n" + longLine + "Last=1";
    const auto pieces = Pieces(content);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], "[A]\r\n");
    EXPECT_EQ(pieces[1].size(), 255u);
    EXPECT_EQ(pieces[2], std::string(49, 'v') + "\r\n");
    EXPECT_EQ(pieces[3], "Last=1");
}

TEST(IniTokenizerTest, APieceEndsAtANulByte) {
    // The length 13 is given because the constructor would otherwise stop at the NUL.
    const std::string content("A=1\0junk\nB=2\n", 13);
    const auto pieces = Pieces(content);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], "A=1");
    EXPECT_EQ(pieces[1], "B=2\n");
}

}  // namespace
