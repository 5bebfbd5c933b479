// The shell's taskbar list: made from Windows 7 on, a progress per window that the
// screen is told about, and taken away with its window.
#include <gtest/gtest.h>

#include "win32/Rect.h"
#include "win32/ScreenDamage.h"
#include "win32/TaskbarList.h"
#include "win32/TestSystem.h"
#include "win32/Window.h"

namespace taskbar_list_test {
namespace {

// Checks the progress that ITaskbarList3 keeps for each window, and that changes to it mark the
// screen as damaged. Make sets the Windows version in the system profile and then creates the list
// through COM, so a test calls it before using list_. The tests set values and states through the
// interface, then read them back with TaskbarProgressOf and collect the damage with TakeDamage.
// The fixture owns both the list and the window.
class TaskbarList : public ::testing::Test {
protected:
    TaskbarList() {
        window_ = CreateWindowEx(0, "Static", "Setup", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~TaskbarList() override {
        if (list_) list_->Release();
        if (IsWindow(window_)) DestroyWindow(window_);
    }
    // Overwrites list_ without releasing it, so a caller that makes several lists must release
    // each one first. On failure made stays null, and so does list_.
    HRESULT Make(DWORD major, DWORD minor) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            p.version->major = major;
            p.version->minor = minor;
        });
        void* made = nullptr;
        const HRESULT result =
            CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &made);
        list_ = static_cast<ITaskbarList3*>(made);
        return result;
    }

    win32::TestSystem machine_;
    HWND window_ = nullptr;
    ITaskbarList3* list_ = nullptr;
};

TEST_F(TaskbarList, OnlyWindowsSevenAndLaterShowProgress) {
    struct Case {
        DWORD major, minor;
        // 5.1 is Windows XP and 6.0 is Vista: the class is known there, but not this interface,
        // hence E_NOINTERFACE. 6.1 is Windows 7.
        HRESULT result;
    } cases[] = {{5, 1, E_NOINTERFACE}, {6, 0, E_NOINTERFACE}, {6, 1, S_OK}, {6, 2, S_OK}, {10, 0, S_OK}};
    for (const Case& c : cases) {
        EXPECT_EQ(Make(c.major, c.minor), c.result) << c.major << "." << c.minor;
        EXPECT_EQ(list_ != nullptr, c.result == S_OK);
        if (list_) list_->Release();
        list_ = nullptr;
    }
    void* made = nullptr;
    // An interface id is passed as the class id, so the class itself is unknown and the error
    // differs from the one for old versions.
    EXPECT_EQ(CoCreateInstance(IID_ITaskbarList3, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &made),
              REGDB_E_CLASSNOTREG)
        << "no other class is served";
    EXPECT_EQ(made, nullptr);
}

TEST_F(TaskbarList, AValueShowsUntilTheStateGoesBackToNone) {
    ASSERT_EQ(Make(6, 1), S_OK);
    EXPECT_FALSE(win32::TaskbarProgressOf(window_));
    (void)win32::TakeDamage(window_);
    ASSERT_EQ(list_->SetProgressValue(window_, 37, 100), S_OK);
    auto shown = win32::TaskbarProgressOf(window_);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->completed, 37u);
    EXPECT_EQ(shown->total, 100u);
    EXPECT_EQ(shown->state, TBPF_NORMAL) << "a value turns a button without progress normal";
    // The damage was taken once before the value was set, so what is found here stems from the
    // progress and not from creating the window.
    const RECT told = win32::TakeDamage(window_);
    EXPECT_FALSE(IsRectEmpty(&told)) << "the screen is told";

    ASSERT_EQ(list_->SetProgressState(window_, TBPF_PAUSED), S_OK);
    // 250 of 200 is stored as 200 of 200.
    ASSERT_EQ(list_->SetProgressValue(window_, 250, 200), S_OK);
    shown = win32::TaskbarProgressOf(window_);
    EXPECT_EQ(shown->state, TBPF_PAUSED) << "a value keeps a state that is set";
    EXPECT_EQ(shown->completed, 200u) << "never more than the total";

    ASSERT_EQ(list_->SetProgressState(window_, TBPF_NOPROGRESS), S_OK);
    EXPECT_FALSE(win32::TaskbarProgressOf(window_));
    const RECT gone = win32::TakeDamage(window_);
    EXPECT_FALSE(IsRectEmpty(&gone));
}

TEST_F(TaskbarList, EachWindowKeepsItsOwnAndLosesItWithTheWindow) {
    ASSERT_EQ(Make(6, 1), S_OK);
    const HWND other = CreateWindowEx(0, "Static", "Other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(list_->SetProgressValue(window_, 1, 4), S_OK);
    ASSERT_EQ(list_->SetProgressValue(other, 3, 4), S_OK);
    EXPECT_EQ(win32::TaskbarProgressOf(window_)->completed, 1u);
    EXPECT_EQ(win32::TaskbarProgressOf(other)->completed, 3u);
    // other is destroyed while its progress is still set; the entry must go with it, and the one
    // of window_ must stay.
    DestroyWindow(other);
    EXPECT_FALSE(win32::TaskbarProgressOf(other));
    EXPECT_TRUE(win32::TaskbarProgressOf(window_));
}

TEST_F(TaskbarList, BadWindowsAndStatesAreRefused) {
    ASSERT_EQ(Make(6, 1), S_OK);
    EXPECT_EQ(list_->SetProgressValue(reinterpret_cast<HWND>(0x7), 1, 2), E_INVALIDARG);
    // 3 joins TBPF_INDETERMINATE, 1, and TBPF_NORMAL, 2; a state has to be a single flag.
    EXPECT_EQ(list_->SetProgressState(window_, static_cast<TBPFLAG>(3)), E_INVALIDARG);
    EXPECT_EQ(list_->SetProgressState(nullptr, TBPF_NORMAL), E_INVALIDARG);
    // The refused state on window_ left no entry behind.
    EXPECT_FALSE(win32::TaskbarProgressOf(window_));
}

}  // namespace
}  // namespace taskbar_list_test
