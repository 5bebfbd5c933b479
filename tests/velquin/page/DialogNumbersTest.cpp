// Numbers into and out of controls: the decimals shown, trailing zeros, the decimal
// comma, and the helpers that change the caller's buffer.
#include "velquin/page/DialogNumbers.h"

#include "velquin/texts/NumberHelpers.h"
#include "win32/TestDriver.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kEditId = 1234;

class DialogNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        m_dialog = CreateWindowEx(0, "Static", "", 0, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu argument carries the control ID, which is how
        // GetDlgItemDouble can find this edit by kEditId inside its parent.
        m_edit = CreateWindowEx(0, "Edit", "", WS_CHILD, 0, 0, 100, 20, m_dialog,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
        m_dialogWnd.Attach(m_dialog);
        m_editWnd.Attach(m_edit);
    }
    void TearDown() override {
        // Detaching leaves the CWnd members without a handle, so their destructors, which run
        // after TearDown, have no window to destroy.
        m_editWnd.Detach();
        m_dialogWnd.Detach();
        win32test::ResetThread();
    }

    HWND m_dialog = nullptr;
    HWND m_edit = nullptr;
    CWnd m_dialogWnd;
    CWnd m_editWnd;
};

TEST_F(DialogNumbers, SetDoubleTextShowsTheDecimalsAndStripsZerosOnRequest) {
    // A negative count of decimals acts like its positive: 100.0 with -2 gives "100.00". Stripping
    // takes only zeros after the point, and the point itself when nothing follows it, so 100.00
    // becomes "100" and not "1". The sign outlives rounding: -0.0004 at 3 decimals is -0.000,
    // stripped to "-0".
    const struct {
        double value;
        int decimals;
        int stripZeros;
        const char* text;
    } cases[] = {
        {1.5, 3, 1, "1.5"},       {2.0, 3, 1, "2"},
        {100.0, 2, 1, "100"},     {100.0, 2, 0, "100.00"},
        {100.0, -2, 0, "100.00"}, {100.0, -2, 1, "100"},
        {0.126, 2, 0, "0.13"},    {-3.26, 1, 0, "-3.3"},
        {7.0, 0, 1, "7"},         {1234.5678, 4, 1, "1234.5678"},
        {-0.0004, 3, 1, "-0"},
    };
    for (const auto& c : cases) {
        SetDoubleText(&m_editWnd, c.value, c.decimals, c.stripZeros);
        EXPECT_EQ(win32test::Text(m_edit), c.text) << c.value << " " << c.decimals << " " << c.stripZeros;
    }
}

TEST_F(DialogNumbers, GetDlgItemDoubleReadsTheControlsNumber) {
    // Reading stops at the first character that cannot belong to the number, and text without a
    // leading number counts as 0. Only the first comma is a decimal point: " 3,5,1" reads as 3.5
    // and stops at the second comma.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0.0},
        {"0,25", 0.25},
        {"12.5 mm", 12.5},
        {"abc", 0.0},
        {"-1e3", -1000.0},
        {" 3,5,1", 3.5},
        // Only the first 31 characters count: the number is cut there.
        {"0.12345678901234567890123456789999", 0.1234567890123456789012345678},
    };
    for (const auto& c : cases) {
        SetWindowText(m_edit, c.text);
        EXPECT_DOUBLE_EQ(GetDlgItemDouble(m_dialogWnd, kEditId), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(GetDlgItemDouble(m_dialogWnd, kEditId + 1), 0.0) << "no such control";
}

TEST(NumberBuffers, TheFirstCommaBecomesAPointInTheCallersBuffer) {
    // Integers are rounded, not cut, and an exact half goes up: 2.5 gives 3, -0.5 gives 0, while
    // -2.6 gives -3.
    const struct {
        const char* text;
        double number;
        int integer;
        const char* after;
    } cases[] = {
        {"1,5", 1.5, 2, "1.5"}, {"1,234,5", 1.234, 1, "1.234,5"}, {"2,5", 2.5, 3, "2.5"}, {"-2.6", -2.6, -3, "-2.6"},
        {"", 0.0, 0, ""},       {"-0,5", -0.5, 0, "-0.5"},
    };
    for (const auto& c : cases) {
        // Each function gets its own fresh copy, since the first call already turns the comma into
        // a point and would hide whether the second does so too.
        char number[32];
        std::strcpy(number, c.text);
        EXPECT_EQ(ParseNumber(number), c.number) << c.text;
        EXPECT_STREQ(number, c.after);
        char integer[32];
        std::strcpy(integer, c.text);
        EXPECT_EQ(ParseInteger(integer), c.integer) << c.text;
        EXPECT_STREQ(integer, c.after);
    }
}

TEST(NumberBuffers, ConstantTextsAreOnlyRead) {
    EXPECT_EQ(ParseNumber("1,5"), 1.5);  // a literal: writing into it would crash
    EXPECT_EQ(ParseInteger("2,5"), 3);
    const char* text = "0,25";
    EXPECT_EQ(ParseNumber(text), 0.25);
    EXPECT_STREQ(text, "0,25");
}

}  // namespace
