// Held lines come out in the order of the events they tell: what follows an open mark
// waits for it, lines put at a mark go before what followed it, a drop takes away
// what came after a mark.
#include "installer/common/HeldLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using installer::HeldLines;

TEST(HeldLines, WhatFollowsAnOpenMarkWaitsForIt) {
    HeldLines held;
    held.Append("a;");
    const HeldLines::Mark first = held.AddMark();
    held.Append("b;");
    const HeldLines::Mark second = held.AddMark();
    held.Append("c;");
    EXPECT_EQ(held.TakeWritable(), "a;");
    held.AppendAt(second, "2;");
    held.Close(second);
    EXPECT_EQ(held.TakeWritable(), "");  // the first mark still waits
    held.AppendAt(first, "1;");
    held.Append("d;");
    held.Close(first);
    EXPECT_EQ(held.TakeWritable(), "1;b;2;c;d;");
    EXPECT_EQ(held.Size(), 0U);
    held.Append("e;");
    EXPECT_EQ(held.Size(), 2U);
    EXPECT_EQ(held.TakeWritable(), "e;");
}

TEST(HeldLines, ADropTakesAwayWhatCameAfterTheMark) {
    HeldLines held;
    held.Append("a;");
    const HeldLines::Mark failing = held.AddMark();
    held.Append("b;");
    held.AddMark();
    held.Append("c;");
    held.DropAfter(failing);
    EXPECT_EQ(held.Size(), 2U);
    held.AppendAt(failing, "failed;");
    held.Close(failing);
    held.Append("tail;");
    EXPECT_EQ(held.TakeWritable(), "a;failed;tail;");
    // Marks made after the drop work as before.
    const HeldLines::Mark next = held.AddMark();
    held.Append("z;");
    held.Close(next);
    EXPECT_EQ(held.TakeWritable(), "z;");
}

// As a run of copies uses them: written parts make room for later ones, long lines too.
TEST(HeldLines, PartsWrittenOutComeBackEmpty) {
    HeldLines held;
    std::string expected;
    std::string written;
    std::vector<HeldLines::Mark> open;
    for (int i = 0; i < 2000; ++i) {
        const std::string line = std::string(static_cast<std::size_t>(i % 7 == 0 ? 700 : 20), 'a' + i % 26) + ";";
        open.push_back(held.AddMark());
        held.Append(line);
        expected += line;
        if (open.size() == 64) {
            for (const HeldLines::Mark mark : open) held.Close(mark);
            open.clear();
        }
        if (i % 500 == 499) written += held.TakeWritable();
    }
    for (const HeldLines::Mark mark : open) held.Close(mark);
    written += held.TakeWritable();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(held.Size(), 0U);
}

}  // namespace
