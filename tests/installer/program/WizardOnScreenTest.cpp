// The wizard's Change... on a real X server (Xvfb, started by the test; skipped
// without it): the user clicks a folder in the captured tree of "Select Folder" and OK,
// and the wizard shows the folder.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "Await.h"
#include "WizardFixture.h"
#include "XDisplayUser.h"
#include "XvfbServer.h"
#include "present/Presenter.h"
#include "win32/Controls.h"
#include "win32/ControlDriver.h"

// Named, so that its helpers stay apart from other files' in a unity batch.
namespace wizard_on_screen_test {
namespace {

using WizardOnScreenTest = installertest::WizardFixture;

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
    std::thread user([&] {
        present_test::XDisplayUser hand(server.Name());
        const unsigned long window = hand.WaitForTitled("Select Folder");
        HWND form = nullptr;
        fenlo_test::Await("the captured tree to list C:\\Apps", [&] {
            form = FindWindow(nullptr, "Select Folder");
            return form && IsWindowVisible(form) && TreeOf(form) &&
                   win32test::FindTreeItem(TreeOf(form), {"C:", "Apps"});
        });
        const HWND tree = TreeOf(form);
        // The message takes the item's handle in the rectangle it fills.
        RECT item{};
        const HTREEITEM handle = win32test::FindTreeItem(tree, {"C:", "Apps"});
        std::memcpy(&item, &handle, sizeof handle);
        SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item));
        hand.Click(window, InForm(form, tree, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
        const HWND text = GetDlgItem(form, installertest::kSelectFolderText);
        fenlo_test::Await("the folder's text to show C:\\Apps", [&] { return TextOf(text) == "C:\\Apps"; });
        const HWND ok = GetDlgItem(form, installertest::kSelectFolderOk);
        RECT r{};
        GetClientRect(ok, &r);
        hand.Click(window, InForm(form, ok, POINT{r.right / 2, r.bottom / 2}));
    });
    EXPECT_EQ(Click(Wizard().lblChangeSelFolder), std::nullopt);
    user.join();
    EXPECT_EQ(Wizard().RealCaption, "C:\\Apps");
    EXPECT_EQ(win32test::Text(Wizard().lblInstallPath.hWnd()), "C:\\Apps");
    presenter.reset();
}

}  // namespace
}  // namespace wizard_on_screen_test
