/*
 * Pins down what CString returns when it formats, searches, slices, splits, trims and edits text,
 * mostly at the edges: positions out of range, empty arguments and searches that find nothing.
 * Nearly all tests work on strings of their own. The last one also registers a string resource,
 * which CString then loads by its number.
 */
#include "mfc/CString.h"

#include <gtest/gtest.h>

#include <vector>

#include "win32/Resources.h"

namespace {

TEST(CStringTest, FormatWritesNumbersWithADecimalPoint) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // The second case rounds at the last digit kept: -0.126 with two decimals gives -0.13. In
    // "%.1lf" the l changes nothing for a double.
    const Case cases[] = {
        {1.5, "%.3f", "1.500"}, {-0.126, "%.2f", "-0.13"},           {12345.678, "%.1lf", "12345.7"},
        {2.0, "%g", "2"},       {0.001, "%.12lf", "0.001000000000"},
    };
    for (const auto& c : cases) {
        CString text;
        text.Format(c.format, c.value);
        EXPECT_EQ(text, c.expected) << c.format;
    }
}

TEST(CStringTest, FormatTakesCStringArgumentsAndAppends) {
    const CString name("X");
    CString text;
    // A CString goes to %s directly, with no cast to a character pointer.
    text.Format("%s=%d", name, 42);
    text.AppendFormat(" [%s]", CString("mm"));
    EXPECT_EQ(text, "X=42 [mm]");
}

TEST(CStringTest, FindMidLeftRightClampAsMfcDoes) {
    const CString text("Axis X: 12.5 mm");
    EXPECT_EQ(text.Find(':'), 6);
    EXPECT_EQ(text.Find("mm"), 13);
    // The only capital X is at 5, before the start position.
    EXPECT_EQ(text.Find('X', 6), -1);
    // An empty search text is found at the start position itself.
    EXPECT_EQ(text.Find("", 3), 3);
    EXPECT_EQ(text.Find('A', 99), -1);
    EXPECT_EQ(text.ReverseFind(' '), 12);
    EXPECT_EQ(text.FindOneOf("0123456789"), 8);
    EXPECT_EQ(text.Mid(8, 4), "12.5");
    EXPECT_EQ(text.Mid(13), "mm");
    // A negative start becomes 0 and the count stays 4, so the result is not shortened by the
    // three missing places.
    EXPECT_EQ(text.Mid(-3, 4), "Axis");
    EXPECT_EQ(text.Mid(40), "");
    EXPECT_EQ(text.Left(100), text);
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Right(2), "mm");
    EXPECT_EQ(text.SpanIncluding("Axis "), "Axis ");
    EXPECT_EQ(text.SpanExcluding(":"), "Axis X");
}

TEST(CStringTest, TokenizeSkipsEmptyTokensAndEndsWithMinusOne) {
    const CString text(";;1.5; 2 ;;-3;");
    std::vector<CString> tokens;
    int position = 0;
    // Tokenize moves position on and sets it to -1 only when no token is left. The loop therefore
    // tests position and not the token, and the empty string of that last call is never stored.
    for (CString token = text.Tokenize(";", position); position != -1; token = text.Tokenize(";", position))
        tokens.push_back(token);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], "1.5");
    EXPECT_EQ(tokens[1], " 2 ");
    EXPECT_EQ(tokens[2], "-3");
    position = 0;
    EXPECT_EQ(CString(";;;").Tokenize(";", position), "");
    EXPECT_EQ(position, -1);
}

TEST(CStringTest, CaseMappingCoversWindows1252Letters) {
    // a-umlaut, o-umlaut, e-acute, s-caron, oe, y-diaeresis; sharp s, micro sign and
    // the division sign have no upper-case partner and stay.
    CString text("\xE4\xF6\xE9\x9A\x9C\xFF abc \xDF\xB5\xF7");
    text.MakeUpper();
    // The distance between the cases varies, so a fixed offset would not do: E4 to C4 is 20 hex,
    // 9A to 8A is 10 hex, and FF goes to 9F.
    EXPECT_EQ(text, "\xC4\xD6\xC9\x8A\x8C\x9F ABC \xDF\xB5\xF7");
    text.MakeLower();
    EXPECT_EQ(text, "\xE4\xF6\xE9\x9A\x9C\xFF abc \xDF\xB5\xF7");
    EXPECT_EQ(CString("\xC4RGER").CompareNoCase("\xE4rger"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    // Compare goes by character code: 'b' is 62 hex and 'B' is 42 hex.
    EXPECT_GT(CString("b").Compare("B"), 0);
}

TEST(CStringTest, TrimRemovesWhiteSpaceOrTheGivenCharacters) {
    EXPECT_EQ(CString(" \t x y \r\n").Trim(), "x y");
    EXPECT_EQ(CString("  x ").TrimLeft(), "x ");
    EXPECT_EQ(CString("  x ").TrimRight(), "  x");
    EXPECT_EQ(CString("000120.500").TrimRight('0'), "000120.5");
    EXPECT_EQ(CString("000120.500").TrimLeft('0'), "120.500");
    // The argument is a set of characters, not a sequence, so both kinds of bracket go from both
    // ends.
    EXPECT_EQ(CString("[[x]]").Trim("[]"), "x");
    EXPECT_EQ(CString("   ").Trim(), "");
}

TEST(CStringTest, ReplaceRemoveInsertDeleteReportCountsAndLengths) {
    CString text("1,5;2,25");
    EXPECT_EQ(text.Replace(',', '.'), 2);
    EXPECT_EQ(text, "1.5;2.25");
    EXPECT_EQ(text.Replace(";", " ; "), 1);
    EXPECT_EQ(text, "1.5 ; 2.25");
    // An empty search text matches nothing and leaves the string alone.
    EXPECT_EQ(text.Replace("", "x"), 0);
    EXPECT_EQ(text.Remove(' '), 2);
    // Insert returns the new length: 8 characters plus 2.
    EXPECT_EQ(text.Insert(0, "v="), 10);
    // An index past the end appends.
    EXPECT_EQ(text.Insert(99, '!'), 11);
    EXPECT_EQ(text, "v=1.5;2.25!");
    // Only 6 characters follow index 5, so the count of 100 is cut to 6 and the remaining length,
    // 5, is returned.
    EXPECT_EQ(text.Delete(5, 100), 5);
    EXPECT_EQ(text, "v=1.5");
}

TEST(CStringTest, BufferAccessAndResourceStrings) {
    CString text;
    // GetBuffer(16) gives room for 16 characters and the terminator, hence 17 here. ReleaseBuffer
    // without an argument then measures the text up to its terminator.
    std::snprintf(text.GetBuffer(16), 17, "%s", "abc");
    text.ReleaseBuffer();
    EXPECT_EQ(text.GetLength(), 3);
    char* raw = text.GetBufferSetLength(2);
    raw[1] = 'z';
    text.ReleaseBuffer(2);
    EXPECT_EQ(text, "az");

    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and "be" would be read as part of it.
    win32::RegisterString(30001,
                          "Inf&o \xFC"
                          "ber Velquin...");
    CString loaded;
    EXPECT_TRUE(loaded.LoadString(30001));
    EXPECT_EQ(loaded,
              "Inf&o \xFC"
              "ber Velquin...");
    // MAKEINTRESOURCE puts the number in a pointer, which the constructor takes as a resource to
    // load and not as text.
    EXPECT_EQ(CString(MAKEINTRESOURCE(30001)), loaded);
    // A failed load also clears the text loaded before.
    EXPECT_FALSE(loaded.LoadString(30002));
    EXPECT_TRUE(loaded.IsEmpty());
}

}  // namespace
