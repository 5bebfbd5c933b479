// The program's strings and bitmaps: registered ones and those a source makes when first
// asked for.
#include "win32/Resources.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class Resources : public ::testing::Test {
protected:
    Resources() { win32::ClearResources(); }
    ~Resources() override { win32::ClearResources(); }

    // The source knows ids 100 to 199 and counts how often it is asked.
    int asked = 0;
    void SetCountingSource() {
        win32::SetStringSource([this](UINT id) -> std::optional<std::string> {
            ++asked;
            if (id < 100 || id > 199) return std::nullopt;
            return "text " + std::to_string(id);
        });
    }
};

TEST_F(Resources, ASourceAnswersWhatIsNotRegisteredOnceAndForAll) {
    win32::RegisterString(150, "registered");
    SetCountingSource();
    struct Case {
        UINT id;
        std::optional<std::string> text;
    } cases[] = {{101, "text 101"}, {150, "registered"}, {101, "text 101"}, {250, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(win32::FindString(c.id), c.text) << c.id;
    EXPECT_EQ(asked, 2) << "101 once, 250 each time; never 150";

    char buffer[16] = {};
    EXPECT_EQ(LoadString(nullptr, 102, buffer, sizeof buffer), 8);
    EXPECT_EQ(std::string(buffer), "text 102");
    const char* pointer = nullptr;
    EXPECT_EQ(LoadString(nullptr, 103, reinterpret_cast<LPSTR>(&pointer), 0), 8);
    EXPECT_EQ(std::string(pointer, 8), "text 103");
}

TEST_F(Resources, ClearingForgetsTheSource) {
    SetCountingSource();
    ASSERT_EQ(win32::FindString(120), "text 120");
    win32::ClearResources();
    EXPECT_EQ(win32::FindString(120), std::nullopt);
    EXPECT_EQ(win32::FindString(121), std::nullopt);
}

// A bitmap drawn on demand is drawn once, by the first load, and a bitmap registered
// later replaces it (and the other way round).
TEST_F(Resources, ABitmapSourceDrawsOnFirstLoadOnly) {
    int drawn = 0;
    const auto source = [&drawn](COLORREF colour) {
        return [&drawn, colour] {
            ++drawn;
            return win32::BitmapResource{0, 1, 1, {colour}};
        };
    };
    win32::RegisterBitmapSource(7, source(RGB(1, 2, 3)));
    EXPECT_EQ(drawn, 0);
    for (int load = 0; load < 2; ++load) {
        const auto bitmap = win32::FindBitmap(7);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->id, 7);
        EXPECT_EQ(bitmap->pixels, std::vector<COLORREF>{RGB(1, 2, 3)});
    }
    EXPECT_EQ(drawn, 1);

    win32::RegisterBitmap(win32::BitmapResource{7, 1, 1, {RGB(4, 5, 6)}});
    EXPECT_EQ(win32::FindBitmap(7)->pixels, std::vector<COLORREF>{RGB(4, 5, 6)});
    win32::RegisterBitmapSource(7, source(RGB(7, 8, 9)));
    EXPECT_EQ(win32::FindBitmap(7)->pixels, std::vector<COLORREF>{RGB(7, 8, 9)});
    EXPECT_EQ(drawn, 2);

    win32::RegisterBitmapSource(8, source(RGB(1, 1, 1)));
    win32::ClearResources();
    EXPECT_EQ(win32::FindBitmap(8), nullptr);
    EXPECT_EQ(drawn, 2);
}

}  // namespace
