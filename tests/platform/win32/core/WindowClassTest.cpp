// Window classes by name: found in any case of the letters, and only by the whole name.

#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using namespace coretest;

// The brackets test the case folding: in ASCII "[" and "{" differ by the same single bit as a
// capital and its small letter, so folding by that bit alone would wrongly match "Own_Class{1]".
constexpr const char* kOwnClass = "Own_Class[1]";

class WindowClasses : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = TestProc;
        wc.lpszClassName = kOwnClass;
        // Registration must succeed for every test, so it relies on TearDown having removed the
        // class after the one before.
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        // This also removes the class when a test has registered it again as "OWN_CLASS[1]",
        // because the name matches in any case.
        UnregisterClass(kOwnClass, nullptr);
        CoreTest::TearDown();
    }
    static HWND Make(const char* className) {
        return CreateWindowEx(0, className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
};

TEST_F(WindowClasses, AreFoundByTheirWholeNameInAnyCase) {
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"Own_Class[1]", true},  {"own_class[1]", true},
        {"OWN_CLASS[1]", true},  {"oWN_cLASS[1]", true},
        {"Own_Class[", false},   {"Own_Class[1]x", false},
        {"Own Class[1]", false}, {"Own_Class{1]", false},
        {"Own_Class[2]", false}, {"", false},
        {"button", true},        {"BUTTON", true},
    };
    for (const Case& c : cases) {
        // Cleared for each name, so that an error left by an earlier one can't pass for this
        // one's.
        SetLastError(0);
        const HWND hwnd = Make(c.name);
        EXPECT_EQ(hwnd != nullptr, c.found) << c.name;
        if (!c.found) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS)) << c.name;
        }
        if (hwnd) DestroyWindow(hwnd);
    }
}

TEST_F(WindowClasses, ARegisteredNameInAnotherCaseIsTakenAndUnregistersInAnyCase) {
    WNDCLASS again{};
    again.lpfnWndProc = TestProc;
    again.lpszClassName = "OWN_CLASS[1]";
    // The refused registration leaves the first class in place, which is why a single
    // UnregisterClass below is enough to make the name unknown.
    EXPECT_EQ(RegisterClass(&again), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    EXPECT_TRUE(UnregisterClass("own_CLASS[1]", nullptr));
    EXPECT_EQ(Make(kOwnClass), nullptr);
    EXPECT_NE(RegisterClass(&again), 0);  // free again, under its new spelling
    const HWND hwnd = Make("own_class[1]");
    EXPECT_NE(hwnd, nullptr);
    DestroyWindow(hwnd);
}

}  // namespace
