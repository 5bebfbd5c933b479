/*
 * Shows the real Notice1 form and drives it through the test driver, checking its caption, its
 * text and that its button closes it. The form takes its input from the shared Install state, so a
 * test sets those fields before calling ShowAndPressOk.
 */
#include "installer/ui/Notice1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/InstallFormState.h"
#include "win32/TestDriver.h"
#include "win32/Window.h"

namespace {

class Notice1Test : public ::testing::Test {
protected:
    Notice1Test() {
        installer::ResetInstallerGlobals();
        installer::Install = {};
    }
    ~Notice1Test() override { win32test::ResetModals(); }

    // Shows Notice1, reads it as the user sees it and presses its button.
    static std::pair<std::string, std::string> ShowAndPressOk() {
        std::string caption;
        std::string text;
        // The handler is given before Show because Show doesn't return until the form is closed.
        // It can capture the locals by reference, since they live until then.
        win32test::RunDialog([&](HWND dlg) {
            caption = win32test::Text(dlg);
            // The label, then OK: the form numbers its controls in the order it adds them.
            std::vector<HWND> controls;
            for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                controls.push_back(child);
            // Windows are walked in stacking order, so sorting by control number is what puts the
            // label at 0 and the button at 1.
            std::ranges::sort(controls, {}, [](HWND child) { return GetDlgCtrlID(child); });
            text = win32test::Text(controls.at(0));
            win32test::Click(controls.at(1));
        });
        installer::Notice1::Show();
        return {caption, text};
    }
};

TEST_F(Notice1Test, ShowsTheCaptionLineUntilClosed) {
    installer::Install.TheCaptionLine = "Setup Error: something.";
    const auto [caption, text] = ShowAndPressOk();
    EXPECT_EQ(caption, "Notice");
    EXPECT_EQ(text, "Setup Error: something.");
    ASSERT_EQ(win32test::Dialogs().size(), 1u);
    EXPECT_TRUE(win32test::Dialogs()[0].answered);
}

// Showing the form uses up the caption, so the second call falls back to "Notice".
TEST_F(Notice1Test, OwnCaptionIsUsedOnce) {
    installer::Install.TheCaptionFrmCapt = "Velquin Setup";
    EXPECT_EQ(ShowAndPressOk().first, "Velquin Setup");
    EXPECT_EQ(installer::Install.TheCaptionFrmCapt, "");
    EXPECT_EQ(ShowAndPressOk().first, "Notice");
}

}  // namespace
