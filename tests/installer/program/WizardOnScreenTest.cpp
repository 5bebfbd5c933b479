// The wizard's Change... on a real X server (Xvfb, started by the test; skipped
// without it): the user clicks a folder in the captured tree of "Select Folder" and OK,
// and the wizard shows the folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "WizardFixture.h"
#include "XInput.h"
#include "XvfbServer.h"
#include "present/Presenter.h"
#include "win32/Controls.h"
#include "win32/ControlDriver.h"

// Last: Xlib's macros (None, Bitmap ...) must not meet the headers above.
#include <X11/Xlib.h>

// Named, so that its helpers stay apart from other files' in a unity batch.
namespace wizard_on_screen_test {
namespace {

using WizardOnScreenTest = installertest::WizardFixture;

// Polls the other side for at most a few seconds.
bool Within(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

HWND TreeOf(HWND form) {
    HWND found = nullptr;
    EnumChildWindows(
        form,
        [](HWND child, LPARAM out) {
            char name[32] = {};
            GetClassName(child, name, sizeof name);
            if (std::string(name) != "SysTreeView32") return TRUE;
            *reinterpret_cast<HWND*>(out) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The user's side: the display window titled title.
::Window DisplayWindowTitled(::Display* display, const std::string& title) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    ::Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// A point of a window, in its top-level form's display window (the client area).
POINT InForm(HWND form, HWND window, POINT point) {
    MapWindowPoints(window, form, &point, 1);
    return point;
}

std::string TextOf(HWND window) {
    char text[MAX_PATH] = {};
    GetWindowText(window, text, MAX_PATH);
    return text;
}

TEST_F(WizardOnScreenTest, AFolderClickedInTheTreeAndOkChangeTheWizardsFolder) {
    present_test::XvfbServer server;
    if (server.Name().empty()) GTEST_SKIP() << "Xvfb is not available";
    machine_.WriteFile("C:\\Apps\\keep.txt", "");
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    auto presenter = present::Presenter::Connect(server.Name());
    ASSERT_TRUE(presenter);
    presenter->Update();

    // The user, on the display: the tree's "Apps", then OK.
    std::atomic<bool> clickedFolder{false}, clickedOk{false};
    std::thread user([&] {
        ::Display* display = XOpenDisplay(server.Name().c_str());
        if (!display) return;
        HWND form = nullptr;
        ::Window window = 0;
        if (Within([&] {
                form = FindWindow(nullptr, "Select Folder");
                return form && IsWindowVisible(form) && TreeOf(form) &&
                       win32test::FindTreeItem(TreeOf(form), {"C:", "Apps"}) &&
                       (window = DisplayWindowTitled(display, "Select Folder")) != 0;
            })) {
            const HWND tree = TreeOf(form);
            // The message takes the item's handle in the rectangle it fills.
            RECT item{};
            const HTREEITEM handle = win32test::FindTreeItem(tree, {"C:", "Apps"});
            std::memcpy(&item, &handle, sizeof handle);
            SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item));
            const POINT at = InForm(form, tree, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
            present_test::SendClick(display, window, at.x, at.y);
            const HWND text = GetDlgItem(form, installertest::kSelectFolderText);
            if (Within([&] { return TextOf(text) == "C:\\Apps"; })) {
                clickedFolder = true;
                const HWND ok = GetDlgItem(form, installertest::kSelectFolderOk);
                RECT r{};
                GetClientRect(ok, &r);
                const POINT centre = InForm(form, ok, POINT{r.right / 2, r.bottom / 2});
                present_test::SendClick(display, window, centre.x, centre.y);
                clickedOk = true;
            }
        }
        XCloseDisplay(display);
    });
    EXPECT_EQ(Click(Wizard().lblChangeSelFolder), std::nullopt);
    user.join();
    EXPECT_TRUE(clickedFolder);
    EXPECT_TRUE(clickedOk);
    EXPECT_EQ(Wizard().RealCaption, "C:\\Apps");
    EXPECT_EQ(win32test::Text(Wizard().lblInstallPath.hWnd()), "C:\\Apps");
    presenter.reset();
}

}  // namespace
}  // namespace wizard_on_screen_test
