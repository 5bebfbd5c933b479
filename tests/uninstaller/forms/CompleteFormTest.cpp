// The result form: the removed program's name in the language's sentence, the restart
// offer by RestartState, and what OK does.
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "TestImages.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/WebAddress.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "win32/Restart.h"

namespace {

using namespace uninstalltest;
using uninstaller::UninstallComplete;

// The form is modal, so Show does not return until it is closed. Tests therefore hand over code to
// run while it is up, and afterwards check the exit code, the restart requests and the opened
// address.
class CompleteFormTest : public FormsFixture {
protected:
    static std::string TextOf(const forms::Control& control) { return win32test::Text(control.hWnd()); }
    // Shows the form; look runs while it is up, then OK is pressed. The exit code.
    static std::optional<int> ShowAndOk(const std::function<void()>& look = {}) {
        // Registered before Show, which blocks. look runs ahead of the click because OK closes the
        // form, and it is tested first because calling an empty std::function throws.
        win32test::RunDialog([look](HWND) {
            if (look) look();
            win32test::Click(UninstallComplete().Command1.hWnd());
        });
        return Run([] { UninstallComplete().Show(forms::ShowMode::Modal); });
    }
    // A browser for web addresses, so that opening one shows in DefaultBrowser.
    void AssociateBrowser() const {
        // The chain Windows follows for a web page: .html names the class htmlfile, whose open
        // command names the browser.
        installer::CreateRegistryKey("htmlfile\\shell\\open\\command", HKEY_CLASSES_ROOT);
        installer::CreateRegistryKey(".html", HKEY_CLASSES_ROOT);
        installer::SetRegistryValue(HKEY_CLASSES_ROOT, ".html", "", "htmlfile", 0, REG_SZ);
        installer::SetRegistryValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", "",
                                    "\"C:\\Browser\\browse.exe\" \"%1\"", 0, REG_SZ);
        // Emptied so that a value found after the form has closed comes from this test's own
        // address.
        installer::DefaultBrowser.clear();
        machine_.WriteFile(uninstaller::State.TempFolder + "\\keep.txt", "");
    }
};

struct ResultCase {
    const char* name;
    int base;
    const char* caption;
    const char* text;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CompleteTexts : public CompleteFormTest, public ::testing::WithParamInterface<ResultCase> {};

// Both texts are copied out while the form is up, since its windows are gone once it closes. The
// caption carries the name alone, the sentence the name with its version.
TEST_P(CompleteTexts, NameTheProgramAsTheLanguageDoes) {
    uninstaller::State.LanguageBase = GetParam().base;
    std::string caption, text;
    EXPECT_EQ(ShowAndOk([&] {
                  caption = win32test::Text(UninstallComplete().hWnd());
                  text = TextOf(UninstallComplete().lblProgramUninstalled);
              }),
              0);
    EXPECT_EQ(caption, GetParam().caption);
    EXPECT_EQ(text, GetParam().text);
}

// The Russian sentence takes the name where its "..." stands.
INSTANTIATE_TEST_SUITE_P(Languages, CompleteTexts,
                         ::testing::Values(ResultCase{"English", 100, "Velquin Uninstalled",
                                                      "Velquin 1.62 has been removed from your computer."},
                                           ResultCase{"French", 200, "Velquin D\xE9sinstall\xE9",
                                                      "Velquin 1.62 a \xE9t\xE9 supprim\xE9 de votre ordinateur."},
                                           ResultCase{"Russian", 1200, "???????? ?????????",
                                                      "????????? Velquin 1.62 ??????? ? ?????? ??????????."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without dots to replace, RemovedText puts up a message box and falls back to the name, a space
// and the text. With dots, a space and the name take their place, so "... removed" becomes "
// Velquin removed" with a leading space.
TEST_F(CompleteFormTest, ARussianTextWithoutDotsIsReportedAndNamesTheProgramFirst) {
    // Set up before the call, as the message box needs an answer for RemovedText to go on.
    win32test::AnswerMessageBox(IDOK);
    EXPECT_EQ(uninstaller::RemovedText("????????.", "Velquin 1.62"), "Velquin 1.62 ????????.");
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].request.text, "Error!!");
    EXPECT_EQ(uninstaller::RemovedText("... removed", "Velquin"), " Velquin removed") << "dots first";
}

struct RestartCase {
    const char* name;
    int restartState;
    // A diagnostic value that overrides restartState: REB2 makes state 0 act like 2, and REB1
    // makes state 2 act like 1.
    const char* diag;
    bool offered;
    bool checked;
    // Compared when the restart is offered; the case without an offer leaves it empty.
    const char* restartText;
    bool restarts;
    bool opensAddress;
};

class CompleteRestart : public CompleteFormTest, public ::testing::WithParamInterface<RestartCase> {};

// The restart and the address exclude one another: OK with the box ticked asks for the restart,
// and in the other cases it opens OPENURLUNINSTALL.
TEST_P(CompleteRestart, OffersTheRestartAndOkCarriesItOutOrOpensTheAddress) {
    const RestartCase& c = GetParam();
    AssociateBrowser();
    // Requests are counted from here, so any made earlier in the process do not matter.
    const std::size_t restartsBefore = win32::RestartRequests().size();
    uninstaller::State.RestartState = c.restartState;
    uninstaller::Definition.UNINSTDIAG = c.diag;
    uninstaller::Definition.OPENURLUNINSTALL = "https://fenlo.example/goodbye";
    bool shown = false, checked = false;
    std::string text;
    SIZE size{};
    EXPECT_EQ(ShowAndOk([&] {
                  const auto& form = UninstallComplete();
                  // IsWindowVisible also needs the parent window to be visible, so this can be
                  // asked only while the form is shown.
                  shown = IsWindowVisible(form.chkReboot.hWnd()) && IsWindowVisible(form.lblReboot.hWnd());
                  checked = form.chkReboot.Value() == 1;
                  text = TextOf(form.lblReboot);
                  RECT client{};
                  GetClientRect(form.hWnd(), &client);
                  size = c.offered ? SizeOf(form.hWnd()) : SIZE{client.right, client.bottom};
              }),
              0);
    EXPECT_EQ(shown, c.offered);
    EXPECT_EQ(checked, c.checked);
    if (c.offered) {
        EXPECT_EQ(text, c.restartText);
    }
    // Fifteen form units make a pixel, and adding 7 rounds to the nearest: 2455 gives 2462 / 15 =
    // 164, and 1695 gives 1702 / 15 = 113.
    EXPECT_EQ(size.cy, ((c.offered ? 2455 : 1695) + 7) / 15) << "outer height with the offer, else the inside";
    EXPECT_EQ(win32::RestartRequests().size() > restartsBefore, c.restarts);
    EXPECT_EQ(!installer::DefaultBrowser.empty(), c.opensAddress);
}

// Goes with an unticked box: the restart is offered but left to the user.
const char kPending[] = "Some components will not be removed until you next restart your computer.";
// Goes with a box that is ticked from the start, so pressing OK at once restarts.
const char kRequired[] = "The computer must be restarted to complete uninstallation.";

INSTANTIATE_TEST_SUITE_P(States, CompleteRestart,
                         ::testing::Values(RestartCase{"Nothing", 0, "", false, false, "", false, true},
                                           RestartCase{"Pending", 1, "", true, false, kPending, false, true},
                                           RestartCase{"Required", 2, "", true, true, kRequired, true, false},
                                           RestartCase{"DiagnosticReb2", 0, "REB2", true, true, kRequired, true, false},
                                           RestartCase{"DiagnosticReb1", 2, "REB1", true, false, kPending, false,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

// State 2 ticks the box, so closing the window without touching anything must request one restart
// and end with 0, just as OK does.
TEST_F(CompleteFormTest, TheUsersCloseBoxActsAsOk) {
    uninstaller::State.RestartState = 2;
    const std::size_t restartsBefore = win32::RestartRequests().size();
    win32test::RunDialog([](HWND dlg) { SendMessage(dlg, WM_CLOSE, 0, 0); });
    EXPECT_EQ(Run([] { UninstallComplete().Show(forms::ShowMode::Modal); }), 0);
    EXPECT_EQ(win32::RestartRequests().size(), restartsBefore + 1);
}

TEST_F(CompleteFormTest, IsSavedForALookWithTheRestartRequired) {
    // The picture needs real glyphs, so these fonts are put in for this test and taken out again
    // at its end.
    ASSERT_TRUE(present::InstallRealFonts());
    uninstaller::State.RestartState = 2;
    const std::size_t restartsBefore = win32::RestartRequests().size();
    ShowAndOk([] {
        POINT client{};
        const win32::Canvas canvas = ClientRender(UninstallComplete().hWnd(), client);
        EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("uninstall_complete.png")))
            << canvas.Width() << " x " << canvas.Height();
        // State 2 starts with the box ticked, so this click clears it. ShowAndOk presses OK after
        // this code has run, which is why no restart is requested.
        win32test::Click(UninstallComplete().chkReboot.hWnd());  // not now
    });
    EXPECT_EQ(win32::RestartRequests().size(), restartsBefore);
    present::UninstallRealFonts();
}

}  // namespace
