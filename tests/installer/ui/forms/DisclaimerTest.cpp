// The disclaimer window: where a text goes, its texts by language, and its endings.
#include "installer/ui/Disclaimer.h"

#include <gtest/gtest.h>

#include <functional>

#include "FormsFixture.h"
#include "TestImages.h"
#include "forms/Controls.h"
#include "forms/ListControls.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/Notices.h"
#include "installer/common/StringTable.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Notice1.h"
#include "present/Fonts.h"
#include "present/Png.h"

namespace {

using installer::DisclaimerPlace;
using installertest::FormsFixture;

constexpr const char* kLicence = "C:\\Setup\\licence.txt";

// What the form showed, copied while it was up. The tests compare it after ShowDisclaimer has
// returned, when the form is no longer loaded and its controls can't be asked.
struct Seen {
    bool labelShown = false;
    bool textBoxShown = false;
    std::string labelText;
    std::string boxText;
};

// Sets up the name and version that make the caption, and offers the two sources of a text,
// UseFile and UseSection. A test picks one of them, then calls Show, which drives the real form
// through callbacks.
class DisclaimerTest : public FormsFixture {
protected:
    DisclaimerTest() {
        installer::Setup.NAME = "Velquin";
        // Starts with a blank since the caption joins name and version directly: "Velquin" and "
        // 2.1" give "Velquin 2.1 Information".
        installer::Setup.VERSION = " 2.1";
        // The install form object carries the source and path of the text, so it is reset before
        // and after each test to keep one test's choice out of the next.
        installer::ResetInstallFormObject();
    }
    ~DisclaimerTest() override { installer::ResetInstallFormObject(); }

    // Selects the file as the source: DisclaimerUseBy 1 goes with a path, 0 with the text in
    // Setup.DisclaimerText.
    static void UseFile(const std::string& path) {
        installer::InstallFormObject().DisclaimerUseBy = 1;
        installer::InstallFormObject().DFullFileToOpen = path;
    }
    static void UseSection(const std::string& text) {
        installer::InstallFormObject().DisclaimerUseBy = 0;
        installer::Setup.DisclaimerText = text;
    }
    // Shows the form as Install Now does; look runs while it is up, then act (Install
    // when none). The exit code when the installer ended.
    static std::optional<int> Show(const std::function<void(HWND)>& look, const std::function<void()>& act = {}) {
        // The callback captures this reference, so it must stay valid until ShowDisclaimer below
        // has returned.
        installer::DisclaimerForm& form = installer::Disclaimer();
        // The callback is handed over before the form opens, because ShowDisclaimer does not
        // return until something in the callback has ended the form.
        win32test::RunDialog([&](HWND dlg) {
            look(dlg);
            if (act)
                act();
            else
                form.cmdInstall.Press();
        });
        // An empty result means that ShowDisclaimer returned normally, as it does after Install; a
        // number means that the installer ended with that code.
        return installer::RunUntilExit([] { installer::ShowDisclaimer(); });
    }
    // Reads both controls, the hidden one included, so that a test can also check that the unused
    // one stayed empty.
    static Seen Look() {
        installer::DisclaimerForm& form = installer::Disclaimer();
        return {IsWindowVisible(form.lblDisclaimer.hWnd()) != FALSE,
                IsWindowVisible(form.txtDisclaimer.hWnd()) != FALSE, win32test::Text(form.lblDisclaimer.hWnd()),
                win32test::Text(form.txtDisclaimer.hWnd())};
    }
};

// One text and the control it belongs in. length counts characters, type is the value of
// DISCLAIMERTYPE, and the cases named Default use -1.
struct RouteCase {
    const char* name;
    bool fromFile;
    std::size_t length;
    int type;
    DisclaimerPlace place;
};

class DisclaimerRouteTest : public DisclaimerTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(DisclaimerRouteTest, TheTextGoesToTheLabelOrTheScrollingBox) {
    const RouteCase& c = GetParam();
    // length leaves out the two bytes of the mark: the file of File525Type0 has 527 bytes and
    // still goes to the label, so the mark must not be counted.
    const std::string text(c.length, 'w');
    installer::Setup.DISCLAIMERTYPE = static_cast<std::int16_t>(c.type);
    if (c.fromFile) {
        // The editor's mark in front never shows.
        machine_.WriteFile(kLicence, "\xFF\xFE" + text);
        UseFile(kLicence);
    } else {
        UseSection(text);
    }
    Seen seen;
    // No act is given, so Show presses Install, and the empty result confirms that the installer
    // went on.
    EXPECT_EQ(Show([&](HWND) { seen = Look(); }), std::nullopt);
    const bool inLabel = c.place == DisclaimerPlace::Label;
    EXPECT_EQ(seen.labelShown, inLabel);
    EXPECT_EQ(seen.textBoxShown, !inLabel);
    EXPECT_EQ(inLabel ? seen.labelText : seen.boxText, text);
    // The text must appear in one place: the control that was not chosen has to be empty, not just
    // hidden.
    EXPECT_EQ(inLabel ? seen.boxText : seen.labelText, "");
    // Asks the rule directly with the same numbers, so that the function and the form cannot drift
    // apart unnoticed.
    EXPECT_EQ(installer::DisclaimerPlaceFor(c.fromFile, c.length, c.type), c.place);
}

// For a file, type 0 uses the label up to 525 characters, while -1 and 1 use the box even at 500.
// For a section, type 0 keeps the label even at 600, type 1 uses the box, type 2 changes over
// between 525 and 526, and -1 changes somewhere between 500 and 600.
INSTANTIATE_TEST_SUITE_P(Routing, DisclaimerRouteTest,
                         ::testing::Values(RouteCase{"File600Type0", true, 600, 0, DisclaimerPlace::TextBox},
                                           RouteCase{"File500Type0", true, 500, 0, DisclaimerPlace::Label},
                                           RouteCase{"File525Type0", true, 525, 0, DisclaimerPlace::Label},
                                           RouteCase{"File500Default", true, 500, -1, DisclaimerPlace::TextBox},
                                           RouteCase{"File500Type1", true, 500, 1, DisclaimerPlace::TextBox},
                                           RouteCase{"Section600Type0", false, 600, 0, DisclaimerPlace::Label},
                                           RouteCase{"Section600Default", false, 600, -1, DisclaimerPlace::TextBox},
                                           RouteCase{"Section500Default", false, 500, -1, DisclaimerPlace::Label},
                                           RouteCase{"Section500Type1", false, 500, 1, DisclaimerPlace::TextBox},
                                           RouteCase{"Section526Type2", false, 526, 2, DisclaimerPlace::TextBox},
                                           RouteCase{"Section525Type2", false, 525, 2, DisclaimerPlace::Label}),
                         [](const auto& info) { return std::string(info.param.name); });

// Returning without an exit code is half of the check; the form must also be unloaded afterwards,
// so that the next call starts afresh.
TEST_F(DisclaimerTest, InstallHidesTheFormAndReturnsToInstallNow) {
    UseSection("Use at your own risk.\r\n");
    EXPECT_EQ(Show([](HWND dlg) { EXPECT_TRUE(IsWindowVisible(dlg)); }), std::nullopt);
    EXPECT_FALSE(installer::Disclaimer().Loaded());
}

// codeBefore is in Globals.ExitCode before the form opens; code is what the installer then ends
// with.
struct EndingCase {
    const char* name;
    int codeBefore;
    bool closeBox;
    int code;
};

class DisclaimerEndingTest : public DisclaimerTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(DisclaimerEndingTest, CancelAndTheCloseBoxEndTheInstaller) {
    UseSection("Use at your own risk.\r\n");
    installer::Globals.ExitCode = GetParam().codeBefore;
    installer::DisclaimerForm& form = installer::Disclaimer();
    // Runs inside Show while the form is up, so the window handle is fetched at that moment and
    // not when the lambda is made.
    const auto act = [&] {
        if (GetParam().closeBox)
            SendMessage(form.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            form.cmdCancel.Press();
    };
    EXPECT_EQ(Show([](HWND) {}, act), GetParam().code);
}

// Cancel ends with 22 whatever was set before. The close box gives 22 when the code was 0 but
// leaves an earlier code alone, so 5 stays 5.
INSTANTIATE_TEST_SUITE_P(Endings, DisclaimerEndingTest,
                         ::testing::Values(EndingCase{"Cancel", 0, false, 22},
                                           EndingCase{"CancelOverAnEarlierCode", 5, false, 22},
                                           EndingCase{"CloseBox", 0, true, 22},
                                           EndingCase{"CloseBoxKeepsAnEarlierCode", 5, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls ShowDisclaimer without Show, because the disclaimer itself must not open: the failure is
// met first, a notice is shown and the installer ends with 26.
TEST_F(DisclaimerTest, AFileThatCannotBeReadEndsWith26AndSaysWhy) {
    machine_.WriteFile(kLicence, "x");  // shorter than the editor's mark
    UseFile(kLicence);
    // Routes notices to the real Notice1 form, so that the message appears among the recorded
    // dialogs.
    installer::SetNoticeForm(&installer::Notice1::ShowText);
    EXPECT_EQ(installer::RunUntilExit([] { installer::ShowDisclaimer(); }), 26);
    // Taken back before the checks, as a failing ASSERT leaves the test at once and would skip a
    // later reset.
    installer::SetNoticeForm(nullptr);
    const auto shown = win32test::Dialogs();
    // Must be an assertion, since the next line reads the first entry.
    ASSERT_EQ(shown.size(), 1u) << "only the notice, never the disclaimer";
    EXPECT_EQ(shown[0].request.caption, "Notice");
    EXPECT_EQ(installer::Install.TheCaptionLine,
              std::string("The file: ") + kLicence +
                  " that contains information about the program cannot be accessed or is having trouble being read "
                  "correctly.  Perhaps it is too long?  You cannot install this program.");
}

// base is the number where the language's texts begin in the string table, 100 for English and 400
// for German. The expected texts are UTF-8 and go through AnsiFromUtf8, because the window texts
// they are compared with are ANSI.
struct LanguageCase {
    const char* name;
    int base;
    const char* agreement;  // UTF-8
    const char* install;
    const char* cancel;
};

class DisclaimerLanguageTest : public DisclaimerTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DisclaimerLanguageTest, TheTextsOfTheLanguage) {
    // Set before the form is shown, as the texts are read while it is up.
    installer::Globals.LanguageBase = GetParam().base;
    UseSection("Use at your own risk.\r\n");
    installer::DisclaimerForm& form = installer::Disclaimer();
    EXPECT_EQ(Show([&](HWND dlg) {
                  // The caption and the title label carry the same text, and it is expected to be
                  // the same in all three languages.
                  EXPECT_EQ(win32test::Text(dlg), "Velquin 2.1 Information");
                  EXPECT_EQ(win32test::Text(form.lblDisclaimerTitle.hWnd()), "Velquin 2.1 Information");
                  EXPECT_EQ(win32test::Text(form.Label1.hWnd()), installer::AnsiFromUtf8(GetParam().agreement));
                  EXPECT_EQ(win32test::Text(form.cmdInstall.hWnd()), installer::AnsiFromUtf8(GetParam().install));
                  EXPECT_EQ(win32test::Text(form.cmdCancel.hWnd()), installer::AnsiFromUtf8(GetParam().cancel));
              }),
              std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DisclaimerLanguageTest,
    ::testing::Values(
        LanguageCase{"English", 100,
                     "If you proceed with the install, you are stating that you have read this, understand it, and "
                     "agree to it.",
                     "Install", "Cancel"},
        LanguageCase{"German", 400,
                     "Wenn Sie die Installation fortsetzen, erklären Sie, dass Sie dies gelesen und verstanden haben "
                     "und ihm zustimmen.",
                     "Installieren", "Abbrechen"},
        LanguageCase{"Portuguese", 700,
                     "Se prosseguir com a instalação, declara que leu este texto, que o compreende e que o aceita.",
                     "Instalar", "Cancelar"}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks the languages from 200 to 1200 and compares each text with the English one at the same
// offset: text 27 of base 400 is string 427, set against 127.
TEST_F(DisclaimerTest, EveryLanguageHasItsOwnAgreementAndInstallTexts) {
    for (int base = 200; base <= 1200; base += 100) {
        for (const int n : {27, 29, 40}) {
            // Both buffers start as zeros, so a string missing from the table reads as empty and
            // is caught by the first check instead of comparing leftovers.
            char english[600]{};
            char own[600]{};
            LoadString(nullptr, static_cast<UINT>(100 + n), english, sizeof english);
            LoadString(nullptr, static_cast<UINT>(base + n), own, sizeof own);
            EXPECT_STRNE(own, "") << base << " " << n;
            EXPECT_STRNE(own, english) << base << " " << n;
        }
    }
}

// The long name is expected to raise the Install button from 12 to 14 points while Cancel stays at
// 12. The second pass with the short name shows that the larger font does not stick to the form
// object.
TEST_F(DisclaimerTest, ALongNameEnlargesTheInstallButtonsFontInWesternLanguages) {
    installer::Setup.NAME = "Velquin Motion Studio";
    UseSection("Use at your own risk.\r\n");
    EXPECT_EQ(Show([](HWND) {}), std::nullopt);
    // Read after the form has closed: the control object keeps its font setting without a window.
    EXPECT_EQ(installer::Disclaimer().cmdInstall.GetFont().Size, 14.0f);
    EXPECT_EQ(installer::Disclaimer().cmdCancel.GetFont().Size, 12.0f);
    installer::Setup.NAME = "Velquin";
    EXPECT_EQ(Show([](HWND) {}), std::nullopt);
    EXPECT_EQ(installer::Disclaimer().cmdInstall.GetFont().Size, 12.0f);
}

TEST_F(DisclaimerTest, TheFormIsSavedForALookWithItsBlueTitle) {
    // Comes before the form opens, because the picture and the pixel counts below depend on the
    // glyphs that are drawn. Without the fonts the test stops here.
    ASSERT_TRUE(present::InstallRealFonts());
    UseSection("Velquin drives motorised stages. Keep hands clear of moving parts while a stage travels.\r\n");
    EXPECT_EQ(Show([&](HWND dlg) {
                  // Carries out any pending paint first, so that the rendering shows the finished
                  // form.
                  UpdateWindow(dlg);
                  POINT origin{};
                  const win32::Canvas canvas = ClientRender(dlg, origin);
                  EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("disclaimer.png")));
                  // Counts the pixels in a control's rectangle that have exactly this colour.
                  // Blended pixels at the edges of letters do not match, so the limits below are
                  // minimums and not the full size of the text.
                  const auto count = [&](HWND control, COLORREF color) {
                      const RECT r = PlaceOf(control);
                      int n = 0;
                      // right and bottom lie just outside the rectangle, hence the strict
                      // comparisons. The places are relative to the client area, so origin is
                      // added to reach the canvas.
                      for (int y = r.top; y < r.bottom; ++y)
                          for (int x = r.left; x < r.right; ++x)
                              if (canvas.Pixel(origin.x + x, origin.y + y) == color) ++n;
                      return n;
                  };
                  installer::DisclaimerForm& form = installer::Disclaimer();
                  EXPECT_GT(count(form.lblDisclaimerTitle.hWnd(), RGB(0, 0, 192)), 100)
                      << "the caption repeated in dark blue";
                  EXPECT_GT(count(form.lblDisclaimer.hWnd(), RGB(0, 0, 0)), 300) << "the text in the large label";
                  // 8175 / 15 is 545 pixels, the width the label must have on screen.
                  EXPECT_EQ(PlaceOf(form.lblDisclaimer.hWnd()).right - PlaceOf(form.lblDisclaimer.hWnd()).left,
                            8175 / 15);
              }),
              std::nullopt);
    // Undoes InstallRealFonts, so that later tests do not run with the real fonts.
    present::UninstallRealFonts();
}

}  // namespace
