// The words the status polls build and the images the main window shows for them.
#include "velquin/controller/StatusWords.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusWordsTest, AxisStateMarks) {
    const struct {
        int word;
        int axis;
        int image;
    } cases[] = {
        {0x80 | 0x40 | 0x1, 0, 247},  // the controller error wins over everything
        {0x80, 3, 247},
        {0x1, 0, 311},                          // amplifiers off
        {0x40 | 0x1, 0, 245},                   // active
        {0x40 | 0x2 | 0x200, 1, 308},           // closed loop
        {0x40 | 0x4 | 0x400 | 0x4000, 2, 269},  // closed loop, second state wins
        {0x40 | 0x80000, 3, 310},               // reported 0
        {0x40 | 0x100000, 0, 246},              // reported -1
        {0x40 | 0x10000 | 0x100000, 0, 310},
        {0x40, 1, 311},        // nothing reported
        {0x40 | 0x1, 1, 311},  // X's bits do not touch Y
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxisStateBitmap(c.word, c.axis), c.image) << std::hex << c.word << " axis " << c.axis;
}

TEST(StatusWordsTest, LimitBars) {
    const struct {
        int word;
        int axis;
        int image;
    } cases[] = {
        {0x0, 0, 300},
        {0x1, 0, 301},
        {0x5, 0, 330},
        {0x2, 0, 302},
        {0x6, 0, 302},  // the correction flag shows only
                        // with the first limit
        {0x3, 0, 303},
        {0x7, 0, 331},
        {0x4, 0, 300},
        {0x3000, 3, 303},
        {0x3000, 2, 300},
        {0x0500, 2, 330},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitBarBitmap(c.word, c.axis), c.image) << std::hex << c.word << " axis " << c.axis;
}

TEST(StatusWordsTest, EncoderMarkers) {
    const struct {
        int word;
        int axis;
        int image;
    } cases[] = {
        {0x101, 0, 334}, {0x100, 0, 304}, {0x110, 0, 333}, {0x001, 0, 306}, {0x010, 0, 305},
        {0x000, 0, 304}, {0x808, 3, 334}, {0x080, 3, 305}, {0x011, 0, 306}, {0x001, 1, 304},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncoderMarkerBitmap(c.word, c.axis), c.image) << std::hex << c.word << " axis " << c.axis;
}

TEST(StatusWordsTest, AxisReportsOnlyTheValuesRead) {
    const int values[4] = {1, 0, -1, 1};
    EXPECT_EQ(AxisReportBits(values, 4), 0x1 | 0x20000 | 0x400000 | 0x8);
    EXPECT_EQ(AxisReportBits(values, 1), 0x1);
    const int odd[4] = {2, -2, 1, 0};
    EXPECT_EQ(AxisReportBits(odd, 4), 0x4 | 0x80000);
}

TEST(StatusWordsTest, LimitWordFromLetters) {
    const struct {
        const char* reply;
        int word;
    } cases[] = {
        {"------------", 0},      {"A---D-------", 0x3}, {"-A-A-D-D----", 0x10 | 0x20 | 0x1000 | 0x2000},
        {"DDDDAAAALLUU", 0},  // letters in the wrong places count for nothing
        {"AAAADDDD----", 0x3333},
    };
    for (const auto& c : cases) EXPECT_EQ(LimitWordFromStatusLimit(c.reply), c.word) << c.reply;
}

TEST(StatusWordsTest, EncoderStateCoversOnlyMaskedAxes) {
    const int referenced[4] = {1, 0, 1, 0};
    const int failing[4] = {0, 1, 1, 1};
    EXPECT_EQ(EncoderStateWord(0xF, referenced, failing), 0x10 | 0x2 | 0x40 | 0x8 | 0x200 | 0x400 | 0x800);
    EXPECT_EQ(EncoderStateWord(0x1, referenced, failing), 0x10);
    EXPECT_EQ(EncoderStateWord(0x0, referenced, failing), 0);
}

}  // namespace
