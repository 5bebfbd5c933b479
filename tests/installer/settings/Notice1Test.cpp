#include "installer/ui/Notice1.h"

#include <gtest/gtest.h>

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
        win32test::RunDialog([&](HWND dlg) {
            caption = win32test::Text(dlg);
            const HWND label = GetWindow(dlg, GW_CHILD);
            text = win32test::Text(label);
            win32test::Click(GetWindow(label, GW_HWNDNEXT));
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

TEST_F(Notice1Test, OwnCaptionIsUsedOnce) {
    installer::Install.TheCaptionFrmCapt = "Velquin Setup";
    EXPECT_EQ(ShowAndPressOk().first, "Velquin Setup");
    EXPECT_EQ(installer::Install.TheCaptionFrmCapt, "");
    EXPECT_EQ(ShowAndPressOk().first, "Notice");
}

}  // namespace
