/*
 * Checks how text is split into lines, shortened with an ellipsis and stripped of its & prefixes,
 * with no device context or font involved. Each case passes a string, DT_ flags and a width to
 * LayoutText, together with Measure, which makes widths plain arithmetic: a width of 100 holds ten
 * characters. The first test compares only the text of the lines, through Texts, and the second
 * also compares the underline string that goes with a line.
 */
#include "gdi/TextLayout.h"

#include <gtest/gtest.h>

#include "win32/Gdi.h"

namespace {

using win32::gdi::LayoutText;
using win32::gdi::TextLine;

// Every character is 10 pixels wide.
int Measure(std::string_view text) { return static_cast<int>(text.size()) * 10; }

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& line : lines) out.push_back(line.text);
    return out;
}

TEST(TextLayout, Lines) {
    const struct {
        const char* name;
        const char* text;
        UINT format;
        // The width is in pixels. At 100, "the quick" takes 90 and fits, but adding " brown" would
        // need 150, so the line breaks there. At 160 a path has 16 characters: "/home" (5), "..."
        // (3) and "/velquin" (8) fill them exactly.
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"line ends", "one\r\ntwo\nthree\rfour", 0, 1000, {"one", "two", "three", "four"}},
        {"single line drops line ends", "one\r\ntwo", DT_SINGLELINE, 1000, {"onetwo"}},
        {"word break", "the quick brown fox", DT_WORDBREAK, 100, {"the quick", "brown fox"}},
        {"a long word keeps its line", "a extraordinarily b", DT_WORDBREAK, 50, {"a", "extraordinarily", "b"}},
        {"no break without the flag", "the quick brown fox", 0, 50, {"the quick brown fox"}},
        {"ellipsis", "abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS, 60, {"abc..."}},
        {"ellipsis not needed", "abc", DT_SINGLELINE | DT_END_ELLIPSIS, 60, {"abc"}},
        {"path ellipsis keeps the last part",
         "/home/user/settings/velquin",
         DT_SINGLELINE | DT_PATH_ELLIPSIS,
         160,
         {"/home.../velquin"}},
        {"path that fits", "/home/a", DT_SINGLELINE | DT_PATH_ELLIPSIS, 160, {"/home/a"}},
        {"path ellipsis without separator", "abcdefghij", DT_SINGLELINE | DT_PATH_ELLIPSIS, 60, {"abc..."}},
        {"Windows path",
         "C:\\Program Files\\Fenlo\\Velquin",
         DT_SINGLELINE | DT_PATH_ELLIPSIS,
         150,
         {"C:\\P...\\Velquin"}},
        {"empty", "", 0, 100, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(LayoutText(c.text, c.format, c.width, Measure)), c.lines);
    }
}

TEST(TextLayout, Prefixes) {
    const struct {
        const char* text;
        UINT format;
        const char* shown;
        // This string is as long as the shown text, with an underscore below the marked character
        // and spaces elsewhere. In "Save &As" the A is at index 5 once the & is gone, so five
        // spaces come first.
        const char* underline;
    } cases[] = {
        {"&Open", 0, "Open", "_   "},
        {"Save &As", 0, "Save As", "     _ "},
        {"Fish && Chips", 0, "Fish & Chips", "            "},
        {"&Open", DT_NOPREFIX, "&Open", "     "},
        {"&Open", DT_HIDEPREFIX, "Open", "    "},
        {"end&", 0, "end&", "    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The width of 1000 is far more than any of these texts needs, so only the prefix handling
        // can change them.
        const auto lines = LayoutText(c.text, c.format | DT_SINGLELINE, 1000, Measure);
        // This has to be an ASSERT, since lines[0] is read right after it.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.shown);
        EXPECT_EQ(lines[0].underline, c.underline);
    }
}

}  // namespace
