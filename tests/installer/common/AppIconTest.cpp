// The form's big icon on the program's hidden owner window.
#include "installer/common/AppIcon.h"

#include <gtest/gtest.h>

#include "forms/Form.h"
#include "win32/Gdi.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/Resources.h"
#include "win32/TestDriver.h"
#include "win32/Window.h"

namespace {

// The hidden owner window belongs to the thread and not to one form, so the form is unloaded first
// and the thread's window state reset after it.
class AppIconTest : public ::testing::Test {
protected:
    ~AppIconTest() override {
        form_.Unload();
        win32test::ResetThread();
    }
    static HICON OwnerIcon() {
        return reinterpret_cast<HICON>(SendMessage(forms::Form::OwnerWindow(), WM_GETICON, ICON_BIG, 0));
    }
    forms::Form form_{"Setup", 100, 50};
};

TEST_F(AppIconTest, TheFormsIconGoesToTheHiddenOwner) {
    win32::IconResource icon;
    icon.id = 77;
    icon.width = 2;
    icon.height = 2;
    // The image is 2 by 2, so the pixels and the mask need four entries each.
    icon.pixels.assign(4, RGB(1, 2, 3));
    icon.mask.assign(4, 0);
    win32::RegisterIcon(icon);
    form_.SetIcon(LoadIcon(nullptr, MAKEINTRESOURCE(77)));
    form_.Load();
    // This has to hold first: an icon on the owner window matters only if that window really owns
    // the loaded form.
    ASSERT_EQ(GetWindow(form_.hWnd(), GW_OWNER), forms::Form::OwnerWindow());
    EXPECT_TRUE(installer::SetAppIcon(form_));
    EXPECT_EQ(OwnerIcon(), form_.Icon());
}

TEST_F(AppIconTest, AFormWithoutAnIconGivesTheWindowsLogo) {
    form_.Load();
    EXPECT_TRUE(installer::SetAppIcon(form_));
    EXPECT_EQ(OwnerIcon(), LoadIcon(nullptr, IDI_WINLOGO));
}

TEST_F(AppIconTest, AFormThatIsNotLoadedChangesNothing) {
    // The icon is compared with its earlier value and not with null, so the test does not depend
    // on what the owner window carried before.
    const HICON before = OwnerIcon();
    EXPECT_FALSE(installer::SetAppIcon(form_));
    EXPECT_EQ(OwnerIcon(), before);
}

}  // namespace
