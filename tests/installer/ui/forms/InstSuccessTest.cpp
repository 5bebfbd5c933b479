// The success window: its offers, the restart, and OK acting once.
#include "installer/ui/InstSuccess.h"

#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "TestImages.h"
#include "forms/Controls.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "win32/Restart.h"

namespace {

using installertest::FormsFixture;

// The tests fill Setup, which decides what the window offers, then show the one form object that
// InstSuccess() returns and finish it with OK. Because that object is shared, a reference taken
// before ShowAndOk can be used inside the script and still read after the window has closed.
class InstSuccessTest : public FormsFixture {
protected:
    InstSuccessTest() {
        installer::Setup.NAME = "Velquin";
        // The leading space belongs to the value: name and version are joined directly, giving
        // "Velquin 2.1" in the success text.
        installer::Setup.VERSION = " 2.1";
    }
    // Shows the form; look runs while it is up, then OK is clicked.
    void ShowAndOk(const std::function<void(HWND)>& look) {
        installer::InstSuccessForm& form = installer::InstSuccess();
        // The script is queued before Show, since a modal Show returns only after the window has
        // closed. Capturing by reference is sound because this call is still running when the
        // script does its work.
        win32test::RunDialog([&](HWND dlg) {
            look(dlg);
            form.cmdOK.Press();
        });
        form.Show(forms::ShowMode::Modal);
    }
};

TEST_F(InstSuccessTest, WithoutOffersTheWindowIsShortAndOkMovesUp) {
    installer::InstSuccessForm& form = installer::InstSuccess();
    ShowAndOk([&](HWND dlg) {
        EXPECT_EQ(win32test::Text(dlg), "Install Successful");
        EXPECT_EQ(win32test::Text(form.lblInstallSuccess.hWnd()),
                  "Velquin 2.1 has been successfully installed on your computer!");
        // Sizes are in twips at 15 to the pixel: the whole window is 2580 / 15 = 172 pixels high
        // and OK sits at 1200 / 15 = 80.
        EXPECT_EQ(SizeOf(dlg).cy, 2580 / 15);
        EXPECT_EQ(PlaceOf(form.cmdOK.hWnd()).top, 1200 / 15);
        EXPECT_FALSE(IsWindowVisible(form.chkOpenProgram.hWnd()));
        EXPECT_FALSE(IsWindowVisible(form.chkReadme.hWnd()));
        EXPECT_FALSE(IsWindowVisible(form.chkRestartNo.hWnd()));
    });
    EXPECT_TRUE(form.FinishStarted);
}

TEST_F(InstSuccessTest, AnUncheckedProgramOfferShowsUncheckedAndTheReadmeBoxHides) {
    installer::Setup.OPENPROGRAM = "C:\\Program Files\\Velquin\\Velquin.exe";
    installer::Setup.OpenProgramChecked = false;
    installer::InstSuccessForm& form = installer::InstSuccess();
    ShowAndOk([&](HWND dlg) {
        // With an offer the client area is measured, 3240 / 15 = 216 pixels, while the short
        // window above is measured with its frame.
        EXPECT_EQ(ClientSizeOf(dlg).cy, 3240 / 15);
        EXPECT_TRUE(IsWindowVisible(form.chkOpenProgram.hWnd()));
        EXPECT_EQ(win32test::Text(form.chkOpenProgram.hWnd()), "Open the Velquin program when you click OK");
        EXPECT_EQ(form.chkOpenProgram.Value(), 0);
        EXPECT_FALSE(IsWindowVisible(form.chkReadme.hWnd()));
    });
    // Read again after closing, to show that OK leaves the user's choice as it was.
    EXPECT_EQ(form.chkOpenProgram.Value(), 0);
}

struct RestartCase {
    const char* name;
    int reboot;
    bool userDeclines;
    // The number of restart requests that this showing must add.
    std::size_t restarts;
};

class InstSuccessRestartTest : public InstSuccessTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(InstSuccessRestartTest, OkRestartsUnlessDeclined) {
    installer::Setup.REBOOT = static_cast<std::int16_t>(GetParam().reboot);
    // A program offer is set as well, to show that a pending restart hides it.
    installer::Setup.OPENPROGRAM = "C:\\Program Files\\Velquin\\Velquin.exe";
    installer::InstSuccessForm& form = installer::InstSuccess();
    // Requests are compared as a difference, so any already in the list do not count.
    const std::size_t before = win32::RestartRequests().size();
    ShowAndOk([&](HWND) {
        EXPECT_TRUE(IsWindowVisible(form.chkRestartNo.hWnd()));
        EXPECT_TRUE(IsWindowVisible(form.lblRestartTitle.hWnd()));
        EXPECT_FALSE(IsWindowVisible(form.chkOpenProgram.hWnd()));
        EXPECT_EQ(win32test::Text(form.lblRestartTitle.hWnd()),
                  "Your computer must be restarted in order for this program to work correctly. When you click OK, "
                  "your computer will restart. Please save any open documents before clicking OK.");
        if (GetParam().userDeclines) win32test::Click(form.chkRestartNo.hWnd());
    });
    EXPECT_EQ(win32::RestartRequests().size() - before, GetParam().restarts);
}

// The last case shows that a REBOOT value of 2 leads to a restart just as 1 does.
INSTANTIATE_TEST_SUITE_P(Cases, InstSuccessRestartTest,
                         ::testing::Values(RestartCase{"Restart", 1, false, 1}, RestartCase{"Declined", 1, true, 0},
                                           RestartCase{"OtherValueActsAsOne", 2, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstSuccessTest, ADoubleClickOnOkActsOnceAndTheCloseBoxActsToo) {
    installer::Setup.MSGONSUCCESSEND = "Thank you.";
    int notices = 0;
    win32test::RunDialog([&](HWND) {
        installer::InstSuccessForm& form = installer::InstSuccess();
        // Queued before the press below, because that press is what opens the end message. The
        // inner script therefore runs while the first press has not yet returned, and its own
        // press reaches OK a second time.
        win32test::RunDialog([&](HWND) {  // the end message; OK is clicked again meanwhile
            ++notices;
            form.cmdOK.Press();
        });
        form.cmdOK.Press();
    });
    installer::InstSuccess().Show(forms::ShowMode::Modal);
    EXPECT_EQ(notices, 1);
    installer::InstSuccess().Show(forms::ShowMode::Modal);  // no script: its close box
    EXPECT_TRUE(installer::InstSuccess().FinishStarted);
}

TEST_F(InstSuccessTest, TheFormIsSavedForALook) {
    ASSERT_TRUE(present::InstallRealFonts());
    // Both offers are set, so the picture shows the window with the program and readme boxes
    // together.
    installer::Setup.OPENPROGRAM = "C:\\Program Files\\Velquin\\Velquin.exe";
    installer::Setup.OPENREADME = "C:\\Program Files\\Velquin\\Readme.txt";
    ShowAndOk([](HWND dlg) {
        // Pending painting is carried out first, so that the saved picture shows the finished
        // controls.
        UpdateWindow(dlg);
        EXPECT_TRUE(present::SavePng(present::RenderWindow(dlg), fenlo_test::ImagePath("inst_success.png")));
    });
    present::UninstallRealFonts();
}

}  // namespace
