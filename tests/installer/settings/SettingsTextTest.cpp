/*
 * Checks that SplitLines cuts at CR LF, a lone LF and a lone CR, and that a final line end adds no
 * empty line.
 */
#include "installer/settings/SettingsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SplitLines, BreaksAtEachLineEndForm) {
    using Lines = std::vector<std::string>;
    // The row with a NUL gives explicit lengths, because a plain C string would stop at it.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n\r\r\n\n\rx", {"", "", "", "", "", "x"}},
        {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(installer::SplitLines(c.text), c.lines) << c.text;
}

}  // namespace
