// CWnd's handle maps: permanent objects, temporary wrappers, subclassing and the end
// of a window.
#include <gtest/gtest.h>

#include "mfc/Afx.h"
#include "win32/TestDriver.h"

namespace {

class CWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
        // For a child window the menu argument carries the control id, here 7. The raw call leaves
        // the edit without a CWnd object of its own.
        edit = CreateWindowEx(0, "Edit", "12", WS_CHILD | WS_VISIBLE, 5, 5, 80, 20, parent, reinterpret_cast<HMENU>(7),
                              nullptr, nullptr);
        ASSERT_NE(edit, nullptr);
    }
    void TearDown() override {
        // Destroying the parent takes the edit with it.
        parent.DestroyWindow();
        win32test::ResetThread();
    }

    CWnd parent;
    HWND edit = nullptr;
};

TEST_F(CWndTest, ForeignWindowsGetOneStableTemporaryWrapper) {
    // No permanent object exists for the edit, so a temporary wrapper is made, and FromHandle
    // finds the same one again.
    CWnd* first = parent.GetDlgItem(7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_hWnd, edit);
    EXPECT_EQ(CWnd::FromHandle(edit), first);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
    EXPECT_EQ(parent.GetDlgItem(99), nullptr);
    // The parent was created through its own object, so that very object comes back and not a
    // wrapper.
    EXPECT_EQ(first->GetParent(), &parent);
    CString text;
    first->GetWindowText(text);
    EXPECT_EQ(text, "12");
}

TEST_F(CWndTest, SubclassingBindsTheObjectUntilTheWindowEnds) {
    CEdit bound;
    ASSERT_TRUE(bound.SubclassDlgItem(7, &parent));
    EXPECT_EQ(CWnd::FromHandle(edit), &bound);
    EXPECT_FALSE(CEdit().SubclassWindow(edit));  // one object per window
    bound.SetWindowText("35");
    EXPECT_EQ(parent.GetDlgItemInt(7), 35u);
    // The window is ended by its handle, past the object, which must still notice and let go.
    EXPECT_TRUE(DestroyWindow(edit));
    EXPECT_EQ(bound.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
}

TEST_F(CWndTest, AnObjectThatEndsFirstTakesItsWindowAlong) {
    HWND hwnd = nullptr;
    {
        CWnd child;
        ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 8));
        hwnd = child.m_hWnd;
        EXPECT_EQ(parent.GetDlgItem(8), &child);
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(parent.GetDlgItem(8), nullptr);
}

// A window object that deletes itself when its window ends.
class CSelfDeleting : public CWnd {
public:
    // The flag lives in the test, so it can still be read after the object is gone.
    explicit CSelfDeleting(bool& deleted) : m_deleted(deleted) {}
    ~CSelfDeleting() override { m_deleted = true; }

protected:
    // This is the last call a window object gets, so nothing may touch its members afterwards.
    void PostNcDestroy() override { delete this; }

private:
    bool& m_deleted;
};

TEST_F(CWndTest, PostNcDestroyMayDeleteTheObject) {
    bool deleted = false;
    // Must come from new, because PostNcDestroy deletes it.
    auto* wnd = new CSelfDeleting(deleted);
    ASSERT_TRUE(wnd->Create(nullptr, "self", 0, CRect(0, 0, 5, 5), &parent, 9));
    // Copied first, since wnd is invalid after DestroyWindow.
    const HWND hwnd = wnd->m_hWnd;
    DestroyWindow(hwnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

}  // namespace
