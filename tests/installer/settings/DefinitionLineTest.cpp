#include "installer/settings/DefinitionLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(DefinitionLine, ValueFollowsTheFirstOccurrenceOfTheKeyInAnyCase) {
    const struct {
        const char* line;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"  Name:Velquin 2 ", "NAME:", "Velquin 2"},
        {"name:", "NAME:", ""},
        {"X:NAME:a NAME:b", "NAME:", "a NAME:b"},  // the first one counts
        {"SHORTNAME:x", "NAME:", "x"},             // inside a longer word
        {"NAME :x", "NAME:", std::nullopt},        // blank before the colon
        {"AME:x", "NAME:", std::nullopt},          // cut at the line's start
        {"NAME", "NAME:", std::nullopt},           // no colon at all
        {"A:B:C", "B:", "C"},                      // after another colon
        {"NAMENAME:NAME:x", "NAME:", "NAME:x"},
        {"PATH:C:\\Program Files", "PATH:", "C:\\Program Files"},
        {"a <TO> b", "<TO>", " b"},  // a key without a colon
        {"<to>", "<TO>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installer::DefinitionLine(c.line).Value(c.key), c.value) << c.line << " / " << c.key;
}

}  // namespace
