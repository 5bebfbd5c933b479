/*
 * Pins down how the number helpers read and write text, through tables of inputs with their
 * expected results. Doubles are compared exactly, so a result off by one bit fails. The parsing
 * cases also fix what bad input gives: zero or the number read so far, and the type's limit on
 * overflow, not an error.
 */
#include "velquin/texts/NumberHelpers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <string>

namespace {

struct NumberCase {
    const char* text;
    double expected;
};

TEST(NumberHelpersTest, ParseNumberReadsTheLeadingDecimalNumber) {
    // A comma counts as the decimal point and a second one ends the number: "1,234,5" gives 1.234.
    // An exponent without digits is dropped ("1e" gives 1), and "0x10" stops at the x.
    const NumberCase cases[] = {
        {"1,5", 1.5}, {"1,234,5", 1.234}, {"", 0.0},     {"-3e2x", -300.0}, {"abc", 0.0},       {"  2.25 mm", 2.25},
        {"+.5", 0.5}, {"5.", 5.0},        {"1e", 1.0},   {"-", 0.0},        {"1e999", DBL_MAX}, {"-1e999", -DBL_MAX},
        {"inf", 0.0}, {"nan", 0.0},       {"0x10", 0.0}, {"\t7", 7.0},      {"12 a,5", 12.0},   {"1e-400", 0.0},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(ParseNumber(c.text), c.expected) << '"' << c.text << '"';
}

// Half up means towards plus infinity, the floor of x + 0.5: 2.5 gives 3, but -2.5 gives -2.
TEST(NumberHelpersTest, ParseIntegerRoundsHalfUpAndClamps) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"2,5", 3},
        {"-0.5", 0},
        {"-2.6", -3},
        {"-2.5", -2},
        {"2.4", 2},
        {"", 0},
        {"x", 0},
        {"3e9", INT_MAX},
        {"-3e9", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << c.text << '"';
}

// The same text goes through both bases: "12.9" gives 12 and 0x12. A minus sign gives 0 instead of
// wrapping, and 4294967295 is exactly the decimal maximum but, read as ten hex digits, too large
// for 32 bits.
TEST(NumberHelpersTest, ParseUnsignedAndHexScanTheirDigits) {
    const struct {
        const char* text;
        unsigned decimal;
        unsigned hex;
    } cases[] = {
        {"42", 42, 0x42},
        {" +7x", 7, 7},
        {"0x1F", 0, 0x1F},
        {"ff", 0, 0xFF},
        {"", 0, 0},
        {"-5", 0, 0},
        {"99999999999", UINT_MAX, UINT_MAX},
        {"4294967295", UINT_MAX, UINT_MAX},
        {"0x", 0, 0},
        {"12.9", 12, 0x12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseUnsigned(c.text), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(ParseHex(c.text), c.hex) << '"' << c.text << '"';
    }
}

TEST(NumberHelpersTest, RoundDigitsUsesFloorOfScaledValue) {
    // Scaled by 100 the double gives about 100.49999999999999; adding 0.5 and taking the floor
    // leaves 100, so 1.0 and not 1.01.
    EXPECT_EQ(RoundDigits(1.005, 2), 1.0);  // 1.005 lies just below 1.005
    EXPECT_EQ(RoundDigits(2.4, -3), 2.0);
    EXPECT_EQ(RoundDigits(2.5, 0), 3.0);
    EXPECT_EQ(RoundDigits(-2.5, 0), -2.0);
    EXPECT_EQ(RoundDigits(0.123456789, 6), 0.123457);
    EXPECT_EQ(RoundDigits(0.1234, 18), 0.1234);
    EXPECT_EQ(RoundDigits(0.1234, 200), 0.1234);
}

TEST(NumberHelpersTest, FormatNumberTrimsAndPadsDecimals) {
    // decimals is the most places written, minDecimals the fewest left after trailing zeros are
    // trimmed; -1 trims none, so 100.0 with 2 decimals gives "100.00". Zeros before the point
    // stay.
    const struct {
        double value;
        int decimals;
        int minDecimals;
        const char* expected;
    } cases[] = {
        {1.5, 3, 0, "1.5"},
        {2.0, 3, 0, "2"},
        {100.0, 2, 0, "100"},
        {100.0, 2, -1, "100.00"},
        {100.0, -2, 0, "100"},
        {2.0, 2, 1, "2.0"},
        {1.23456, 3, 1, "1.235"},
        {0.5, 2, 2, "0.50"},
        {-0.25, 12, 0, "-0.25"},
        {7.0, 0, 0, "7"},
        {0.001, 12, 0, "0.001"},
        {1e-13, 12, 0, "0"},
        {1e20, 2, 0, "100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.minDecimals), c.expected)
            << c.value << " " << c.decimals << " " << c.minDecimals;
}

TEST(NumberHelpersTest, FormatNumberWritesTheLargestDoubleWhole) {
    const std::string text = FormatNumber(-DBL_MAX, 12, 0);
    // The twelve zero decimals must be trimmed with their point, or the length would be 323.
    EXPECT_EQ(text.size(), 310u);  // sign and 309 digits
    EXPECT_EQ(ParseNumber(text), -DBL_MAX);
}

// The program's numbers keep the point under a locale whose decimal separator is a
// comma (when such a locale is installed).
TEST(NumberHelpersTest, ConversionsIgnoreTheProcessLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // EXPECT and not ASSERT, so a failure still reaches the line that restores the locale.
    EXPECT_EQ(FormatNumber(2.5, 3, 0), "2.5");
    EXPECT_EQ(ParseNumber("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
