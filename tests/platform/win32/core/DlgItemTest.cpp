// Finding a dialog's controls by id: the first in z-order with that id, however the
// children or their ids changed since the last look.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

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

// Ids in no order, repeated and negative: each is found, the first in z-order wins, and
// an id between two others is not taken for either.
TEST_F(DlgItems, FindsEachIdAmongManyChildrenWhateverTheirOrder) {
    const int ids[] = {40, -3, 7, 1000, 7, 12, 65535, 0, 41, -3, 39, 12};
    std::vector<HWND> children;
    for (int id : ids) children.push_back(Child(id));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto first = std::find(std::begin(ids), std::end(ids), ids[i]) - std::begin(ids);
        EXPECT_EQ(GetDlgItem(parent_, ids[i]), children[static_cast<std::size_t>(first)]) << "id " << ids[i];
    }
    for (int missing : {-4, 1, 8, 13, 38, 42, 999, 1001, 65536})
        EXPECT_EQ(GetDlgItem(parent_, missing), nullptr) << "id " << missing;

    SetWindowLongPtr(children[0], GWLP_ID, 8);  // 40 renamed: gone, 8 found
    EXPECT_EQ(GetDlgItem(parent_, 40), nullptr);
    EXPECT_EQ(GetDlgItem(parent_, 8), children[0]);
    DestroyWindow(children[2]);  // the first 7: the second takes its place
    EXPECT_EQ(GetDlgItem(parent_, 7), children[4]);
}

}  // namespace
