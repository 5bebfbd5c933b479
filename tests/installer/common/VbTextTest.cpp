/*
 * Checks the text helpers that convert numbers, trim, change case, search and compare, along with
 * the log name filter and the cut at a zero byte. The number tests set a lenient reader, which
 * takes what it can from the start of a text, against a strict one that wants the whole text to be
 * a number. The searches and comparisons that ignore case are held to a plain definition: they
 * must agree with upper-casing the text by UCase and then using the ordinary string operation.
 * UCase is itself tested byte by byte, since those tests lean on it.
 */
#include "installer/common/VbText.h"

#include <gtest/gtest.h>

#include <utility>

#include "installer/common/LogSafeName.h"
#include "installer/common/OwnResources.h"

namespace {

// Reading stops at the first character that cannot continue the number, and blanks between digits
// are skipped, so "1 0" is 10. An exponent mark without digits is dropped, which makes "2E" 2.
// Hexadecimal values that fit 16 bits are signed: &HFFFF is -1, while &H10000 is 65536.
TEST(Val, LeadingNumberRule) {
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12},  {"1 0", 10},        {" \t-3.5\n", -3.5}, {"abc", 0},   {"", 0},
        {"1.2.3", 1.2}, {"1e3x", 1000},     {"2E", 2},           {"&H10", 16}, {"&hFF", 255},
        {"&HFFFF", -1}, {"&H10000", 65536}, {"&O17", 15},        {"+.5", 0.5}, {"-", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(installer::Val(text), value) << text;
}

// The range applies to the rounded value: 32767.5 would round to 32768 and -32768.6 to -32769, so
// both give no value instead of wrapping around.
TEST(RoundToInt16, HalvesToEvenWithinRange) {
    const std::pair<double, std::optional<std::int16_t>> cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {0.4, 0},
        {32767, 32767},
        {-32768, -32768},
        {32767.5, std::nullopt},
        {40000, std::nullopt},
        {-32768.6, std::nullopt},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(installer::RoundToInt16(value), expected) << value;
}

// Blanks around the number are allowed but not inside it, unlike in Val. Forms that the C
// library's own number parser accepts, such as "inf", "nan" and "0x10", have to be refused.
TEST(WholeNumber, TheWholeTextMustBeANumber) {
    EXPECT_EQ(installer::WholeNumber(" 3 "), 3.0);
    EXPECT_EQ(installer::WholeNumber("-1.5"), -1.5);
    EXPECT_EQ(installer::WholeNumber("&H1F"), 31.0);
    for (const char* text : {"", "  ", "1x", "1 0", "inf", "nan", "0x10", "&H", "&HZ"})
        EXPECT_EQ(installer::WholeNumber(text), std::nullopt) << text;
}

// Trimming stops at the tab, as it removes spaces and nothing else, so the space in front of the
// tab stays too. After returns what follows the first match, or an empty string when there is
// none.
TEST(TextRules, TrimOnlyBlanksAndUpperCaseAscii) {
    EXPECT_EQ(installer::Trim("  a b \t "), "a b \t");
    EXPECT_EQ(installer::Trim("   "), "");
    EXPECT_EQ(installer::UCase("Caf\xE9 x"), "CAF\xE9 X");
    EXPECT_EQ(installer::After("KEY:VALUE:X", "KEY:"), "VALUE:X");
    EXPECT_EQ(installer::After("KEY", "NONE"), "");
}

// Every byte, at every place of texts long and short, upper-cased as one byte alone is.
TEST(TextRules, UpperCaseOfEveryByteWhereverItStands) {
    // The expected result is worked out here without UCase: just a to z change, and bytes from
    // 0x80 up stay as they are.
    const auto upper = [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
    // The lengths lie just below, at and above eight bytes, and 23 is two groups of eight with
    // seven left over, so an error at such a boundary would show.
    for (const std::size_t length : {1u, 7u, 8u, 9u, 23u}) {
        for (int c = 0; c < 256; ++c) {
            for (std::size_t at = 0; at < length; ++at) {
                // The filler is a lower-case letter so that the bytes around the tested one must
                // be converted as well.
                std::string text(length, 'q');
                text[at] = static_cast<char>(c);
                std::string expected(length, 'Q');
                expected[at] = upper(static_cast<unsigned char>(c));
                ASSERT_EQ(installer::UCase(text), expected) << "byte " << c << " at " << at << " of " << length;
            }
        }
    }
}

// The text is upper-cased for the search but the part is not, so looking for "name" in "name"
// finds nothing. Start positions at and past the end are included: an empty part is found at 1 in
// "ab" but not at 3.
TEST(FindInUpper, FindsWhatASearchOfTheUpperCasedTextFinds) {
    struct Case {
        const char* text;
        const char* part;
        std::size_t from;
    };
    const Case cases[] = {
        {"a <windowsFolder>\\x", "<WINDOWSFOLDER>", 0},
        {"<to> <TO>", "<TO>", 1},
        {"<TO>", "<TO>", 4},
        {"<TO>", "<TO>", 5},
        {"ab", "", 1},
        {"ab", "", 3},
        {"<T", "<TO>", 0},
        {"x<to", "<TO>", 0},
        {"name:v", "NAME:", 0},
        {"xnAme:", "NAME:", 0},
        {"name", "name", 0},
        {"caf\xE9<", "CAF\xC9<", 0},
        {"caf\xE9<", "CAF\xE9<", 0},
        {"<<<TO>", "<TO>", 0},
        {"/endmsgonstartup", "/ENDMSGONSTARTUP", 0},
    };
    for (const auto& [text, part, from] : cases)
        EXPECT_EQ(installer::FindInUpper(text, part, from), installer::UCase(text).find(part, from))
            << text << " / " << part << " from " << from;
}

// The pairs "[" and "{" and \xE9 and \xC9 differ by 0x20 just as the two cases of a letter do, yet
// they must count as different. The long paths differ near their end or in length alone.
TEST(SameInUpper, AgreesWithComparingTheUpperCasedTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Setup\\a.txt", "c:\\SETUP\\A.TXT"},
        {"ab", "abc"},
        {"", ""},
        {"a", "b"},
        {"caf\xE9", "CAF\xC9"},
        {"[", "{"},
        {"a\xE9", "A\xE9"},
        {"C:\\Program Files\\Fenlo\\file.dat", "C:\\PROGRAM FILES\\FENLO\\FILE.DAT"},
        {"C:\\Program Files\\Fenlo\\file.dat", "C:\\Program Files\\Fenlo\\file.dot"},
        {"C:\\Program Files\\Fenlo\\file.dat", "C:\\Program Files\\Fenlo\\file.da"},
    };
    for (const auto& [a, b] : cases)
        EXPECT_EQ(installer::SameInUpper(a, b), installer::UCase(a) == installer::UCase(b)) << a << " / " << b;
}

// Upper-casing moves letters past '[' .. '`' and leaves bytes from 0x80 up, whose values
// count without their sign.
TEST(BeforeInUpper, AgreesWithComparingTheUpperCasedTexts) {
    // The underscore lies between the upper-case and lower-case letters: as written it comes
    // before "b", but after upper-casing "B" comes before it.
    const std::pair<const char*, const char*> cases[] = {
        {"file2.dat", "FILE10.DAT"},
        {"ab", "abc"},
        {"", ""},
        {"", "a"},
        {"a", "A"},
        {"a", "["},
        {"_", "b"},
        {"caf\xE9", "cafe"},
        {"\xE9", "z"},
        {"Part7", "part7\\x"},
        // Past the first eight bytes, on a case difference and on a real one.
        {"C:\\Program Files\\Fenlo\\File2.dat", "c:\\program files\\fenlo\\file10.dat"},
        {"C:\\Program Files\\Fenlo\\Part7", "C:\\Program Files\\Fenlo\\part7\\x"},
        {"C:\\Tree\\Module1\\Part48", "C:\\Tree\\module10"},
        {"C:\\Tree\\Module1_", "C:\\Tree\\module1a"},
        {"12345678abcdefgh\xE9", "12345678ABCDEFGHz"},
    };
    // Both orders are tried, so texts that are equal apart from case must come before each other
    // in neither direction, as a sort needs.
    for (const auto& [a, b] : cases) {
        EXPECT_EQ(installer::BeforeInUpper(a, b), installer::UCase(a) < installer::UCase(b)) << a << " / " << b;
        EXPECT_EQ(installer::BeforeInUpper(b, a), installer::UCase(b) < installer::UCase(a)) << b << " / " << a;
    }
}

// Letters and digits stay; blanks, dots, brackets and other signs are dropped without a
// substitute, so "2.1" runs together as "21".
TEST(GetLogSafeName, RemovesBlanksAndSpecialCharacters) {
    EXPECT_EQ(installer::GetLogSafeName("Velquin 2.1 (x64) [Beta]!"), "Velquin21x64Beta");
    EXPECT_EQ(installer::GetLogSafeName("a<>{}@#$%^&*;:,?/\\'+~`\"b"), "ab");
}

// The explicit length puts a zero byte inside the string, which the plain literal could not do,
// and everything from that byte on must go.
TEST(AnsiPtrToString, CutsAtTheFirstNul) {
    EXPECT_EQ(installer::AnsiPtrToString(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(installer::AnsiPtrToString("plain"), "plain");
}

}  // namespace
