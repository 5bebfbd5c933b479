// Finding a dialog's controls by id: the first in z-order with that id, however the
// children or their ids changed since the last look.

#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using namespace coretest;

class DlgItems : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        parent_ = CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(parent_);
        CoreTest::TearDown();
    }
    HWND Child(int id) const {
        return CreateWindowEx(0, "Static", "", WS_CHILD, 0, 0, 10, 10, parent_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    HWND parent_ = nullptr;
};

TEST_F(DlgItems, FollowsNewChildrenChangedIdsTheZOrderReparentingAndDestruction) {
    const HWND first = Child(10);
    EXPECT_EQ(GetDlgItem(parent_, 10), first);
    EXPECT_EQ(GetDlgItem(parent_, 11), nullptr);

    const HWND second = Child(11);  // made after the last look
    EXPECT_EQ(GetDlgItem(parent_, 11), second);

    SetWindowLongPtr(second, GWLP_ID, 12);  // a new id, the same children
    EXPECT_EQ(GetDlgItem(parent_, 11), nullptr);
    EXPECT_EQ(GetDlgItem(parent_, 12), second);

    SetWindowLongPtr(second, GWLP_ID, 10);  // two with one id: the first in z-order
    EXPECT_EQ(GetDlgItem(parent_, 10), first);
    SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetDlgItem(parent_, 10), second);

    const HWND moved = Child(13);
    EXPECT_EQ(GetDlgItem(parent_, 13), moved);
    SetParent(moved, nullptr);  // out of the dialog, as a window of its own
    EXPECT_EQ(GetDlgItem(parent_, 13), nullptr);
    SetParent(moved, parent_);
    EXPECT_EQ(GetDlgItem(parent_, 13), moved);

    DestroyWindow(second);
    EXPECT_EQ(GetDlgItem(parent_, 10), first);
    DestroyWindow(first);
    EXPECT_EQ(GetDlgItem(parent_, 10), nullptr);
}

}  // namespace
