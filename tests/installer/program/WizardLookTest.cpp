// The wizard's look in the design layout, kept as pictures for a person to look at
// (test-images/wizard_*.png) and checked where the pixels are the behaviour; and the
// program without a display, which prints the wizard's window tree and ends as by its
// close box.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "RelayedRouter.h"
#include "TestImages.h"
#include "TestNames.h"
#include "WizardFixture.h"
#include "installer/common/InstallLog.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Canvas.h"
#include "win32/Paint.h"

namespace {

using installertest::SectionLines;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPathBack = RGB(216, 228, 248);
constexpr COLORREF kArrowBlue = RGB(0, 64, 160);
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);

class WizardLookTest : public installertest::WizardFixture {
protected:
    WizardLookTest() { fonts_ = present::InstallRealFonts(); }
    ~WizardLookTest() override {
        installer::SetStepLineObserver(nullptr);
        if (fonts_) present::UninstallRealFonts();
    }

    // The wizard as the screen shows it, saved under the name.
    win32::Canvas Picture(const char* name) {
        const HWND hwnd = Wizard().hWnd();
        UpdateWindow(hwnd);
        win32::Canvas canvas = present::RenderWindow(hwnd);
        EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath(name)));
        return canvas;
    }
    // A control's place in the picture.
    static RECT Place(const forms::Control& control) {
        RECT window{}, inner{};
        GetWindowRect(Wizard().hWnd(), &window);
        GetWindowRect(control.hWnd(), &inner);
        OffsetRect(&inner, -window.left, -window.top);
        return inner;
    }
    static int Count(const win32::Canvas& canvas, const forms::Control& control, COLORREF colour) {
        return win32::CountPixels(canvas, Place(control), colour);
    }
    static int Ink(const win32::Canvas& canvas, const forms::Control& control, COLORREF background) {
        return win32::CountOtherPixels(canvas, Place(control), background);
    }

    bool fonts_ = false;
    presenttest::RelayedRouter router_;
};

TEST_F(WizardLookTest, TheFolderPage) {
    ASSERT_TRUE(fonts_);
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    const win32::Canvas canvas = Picture("wizard_folder.png");
    installer::Wizard1Form& wizard = Wizard();
    // The left picture, stretched over its place: the sky at the top, blue.
    const RECT left = Place(wizard.imgLeft);
    EXPECT_EQ(left.right - left.left, 160);
    const COLORREF sky = canvas.Pixel((left.left + left.right) / 2, left.top + 4);
    EXPECT_GT(GetBValue(sky), GetRValue(sky) + 80);
    // The white page right of it, the pale folder label, the blue link, the arrow.
    EXPECT_EQ(canvas.Pixel(left.right + 8, Place(wizard.lblInstallPath).bottom + 6), kWhite);
    const RECT path = Place(wizard.lblInstallPath);
    EXPECT_EQ(canvas.Pixel(path.right - 3, (path.top + path.bottom) / 2), kPathBack);
    EXPECT_GT(Ink(canvas, wizard.lblInstallPath, kPathBack), 50) << "the folder's text";
    EXPECT_GT(Count(canvas, wizard.lblChangeSelFolder, kLinkBlue), 20);
    EXPECT_GT(Count(canvas, wizard.cmdGoNext, kArrowBlue), 40);
    EXPECT_GT(Ink(canvas, wizard.lblMainTitle, kWhite), 200);
    EXPECT_GT(Ink(canvas, wizard.chkDesktop, kWhite), 50);
}

TEST_F(WizardLookTest, TheInformationPage) {
    ASSERT_TRUE(fonts_);
    WriteWizardDefinition({{"DISCLAIMER", {"Use at your own risk.", "No warranty of any kind."}}});
    ASSERT_EQ(StartWizard(), std::nullopt);
    ASSERT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
    const win32::Canvas canvas = Picture("wizard_information.png");
    installer::Wizard1Form& wizard = Wizard();
    EXPECT_GT(Ink(canvas, wizard.txtInfoText, kWhite), 300) << "the text and the scroll bar";
    EXPECT_GT(Ink(canvas, wizard.InfoAgree, kWhite), 50);
    EXPECT_GT(Ink(canvas, wizard.InfoDisagree, kWhite), 50);
    EXPECT_GT(Count(canvas, wizard.cmdGoBack, kArrowBlue), 40);
    EXPECT_EQ(Count(canvas, wizard.lblInstallPath, kPathBack), 0) << "the folder page is gone";
}

// WIZARD2 and WIZARD3 lock Next on the information page by disabling it: its arrow is
// greyed until the user agrees, and again when he takes the agreement back, also after
// clicks on Change... and Next that keep a button's enabled look while they are handled.
class WizardLockedNextLookTest : public WizardLookTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WizardLockedNextLookTest, TheLockedNextIsDrawnDisabled) {
    ASSERT_TRUE(fonts_);
    const std::string style = GetParam();
    WriteWizardDefinition({{"DISCLAIMER", {"Use at your own risk."}}}, {}, {"GUITYPE:" + style});
    ASSERT_EQ(StartWizard(), std::nullopt);
    installer::Wizard1Form& wizard = Wizard();
    forms::CommandButton& next = style == "WIZARD3" ? wizard.cmdGoNext2 : wizard.cmdGoNext;
    ASSERT_EQ(Click(wizard.lblChangeSelFolder), std::nullopt);  // the browser is cancelled
    ASSERT_EQ(Click(next), std::nullopt);
    ASSERT_EQ(wizard.WhichScreen, 2);
    const struct {
        forms::Control* option;
        bool enabledLook;
    } steps[] = {{nullptr, false}, {&wizard.InfoAgree, true}, {&wizard.InfoDisagree, false}};
    for (const auto& step : steps) {
        if (step.option) {
            ASSERT_EQ(Click(*step.option), std::nullopt);
        }
        const int arrow = Count(Picture("wizard_locked_next.png"), next, kArrowBlue);
        if (step.enabledLook)
            EXPECT_GT(arrow, 40) << "agreed: Next is drawn enabled";
        else
            EXPECT_EQ(arrow, 0) << "locked: Next is drawn disabled";
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, WizardLockedNextLookTest, ::testing::Values("WIZARD2", "WIZARD3"));

// The agree option's box reaches down over the top of the disagree option below it.
// The disagree option, made later, lies above: its whole caption shows in every
// language, and a press on that strip chooses it, as a person's press through the
// input layer finds it.
class WizardOverlapTest : public WizardLookTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WizardOverlapTest, TheDisagreeOptionLiesAboveTheAgreeOption) {
    ASSERT_TRUE(fonts_);
    WriteWizardDefinition({{"DISCLAIMER", {"Use at your own risk."}}}, {},
                          {"GUITYPE:WIZARD2", std::string("USELANGUAGE:") + GetParam()});
    ASSERT_EQ(StartWizard(), std::nullopt);
    installer::Wizard1Form& wizard = Wizard();
    ASSERT_EQ(Click(wizard.cmdGoNext), std::nullopt);
    ASSERT_EQ(wizard.WhichScreen, 2);
    RECT strip{};
    const RECT agree = Place(wizard.InfoAgree), disagree = Place(wizard.InfoDisagree);
    ASSERT_TRUE(IntersectRect(&strip, &agree, &disagree)) << "the two options overlap";
    const win32::Canvas canvas = Picture(("wizard_disagree_" + fenlo_test::NameFrom(GetParam()) + ".png").c_str());
    EXPECT_GT(win32::CountOtherPixels(canvas, strip, kWhite), 20) << "the top of the disagree option's caption";

    ASSERT_EQ(Click(wizard.InfoAgree), std::nullopt);
    ASSERT_FALSE(wizard.NextLocked);
    RECT window{};
    GetWindowRect(wizard.hWnd(), &window);
    const POINT press{window.left + strip.left + 40, window.top + (strip.top + strip.bottom) / 2};
    ASSERT_EQ(Run([&] {
                  router_.Press(wizard.hWnd(), press, present::MouseButton::Left, {}, 1000);
                  win32test::Pump();
                  router_.Release(wizard.hWnd(), press, present::MouseButton::Left, {});
                  win32test::Pump();
              }),
              std::nullopt);
    EXPECT_EQ(wizard.InfoDisagree.Value(), 1);
    EXPECT_EQ(wizard.InfoAgree.Value(), 0);
    EXPECT_TRUE(wizard.NextLocked);
}

INSTANTIATE_TEST_SUITE_P(Languages, WizardOverlapTest,
                         ::testing::Values("ENGLISH", "FRENCH", "SPANISH", "GERMAN", "ITALIAN", "DUTCH", "PORTUGESE",
                                           "JAPANESE", "KOREAN", "CHINESE-TRAD", "CHINESE-SIMP", "RUSSIAN"),
                         [](const auto& info) { return fenlo_test::NameFrom(info.param); });

TEST_F(WizardLookTest, TheInstallingPage) {
    ASSERT_TRUE(fonts_);
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    win32::Canvas canvas;
    int lines = 0;
    installer::SetStepLineObserver([&](const std::string&) {
        if (++lines == 12) canvas = Picture("wizard_installing.png");
    });
    ASSERT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
    ASSERT_GT(canvas.Width(), 0);
    installer::Wizard1Form& wizard = Wizard();
    EXPECT_GT(Count(canvas, wizard.picProgress0, GetSysColor(COLOR_HIGHLIGHT)), 100) << "the bar has moved";
    EXPECT_EQ(Count(canvas, wizard.cmdGoEnd, kArrowBlue), 0);
    EXPECT_GT(Ink(canvas, wizard.lblMainTitle, kWhite), 200);
}

TEST_F(WizardLookTest, TheFinishPages) {
    ASSERT_TRUE(fonts_);
    for (const char* reboot : {"REBOOT:0", "REBOOT:1"}) {
        WriteWizardDefinition({{"MISCELLANEOUS", {reboot, "OPENPROGRAM:<PROGRAMFOLDER>\\Velquin.exe"}}});
        ASSERT_EQ(StartWizard(), std::nullopt);
        ASSERT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
        const bool restart = std::string(reboot) == "REBOOT:1";
        const win32::Canvas canvas = Picture(restart ? "wizard_finish_reboot.png" : "wizard_finish.png");
        installer::Wizard1Form& wizard = Wizard();
        EXPECT_GT(Ink(canvas, wizard.cmdFinish, GetSysColor(COLOR_BTNFACE)), 50) << "OK";
        const forms::Control& shown =
            restart ? static_cast<const forms::Control&>(wizard.lblRestart) : wizard.chkFinish;
        EXPECT_GT(Ink(canvas, shown, kWhite), 200);
        if (restart) {
            EXPECT_GT(Ink(canvas, wizard.chkReboot, kWhite), 50);
        }
        EXPECT_EQ(Click(wizard.cmdFinish), 0);
        std::filesystem::remove_all(machine_.Host(installer::Install.ProgramPath));
    }
}

// Every style in every layout, in English and in German: the page fills the window,
// the left picture its frame, and the style's buttons show their captions.
struct LookCase {
    const char* style;
    int screenWidth;  // 800: layout 0, 1024: layout 2, 1280: layout 3
    const char* language;
};

std::string LookName(const ::testing::TestParamInfo<LookCase>& info) {
    const LookCase& c = info.param;
    const int layout = c.screenWidth < 1024 ? 0 : c.screenWidth == 1024 ? 2 : 3;
    return std::string(c.style) + "Layout" + std::to_string(layout) + c.language;
}

class WizardStyleLookTest : public WizardLookTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(WizardStyleLookTest, ThePageFillsTheWindowAndTheButtonsShowTheirCaptions) {
    ASSERT_TRUE(fonts_);
    const LookCase& c = GetParam();
    win32::SetScreenSize(c.screenWidth, c.screenWidth < 1024 ? 600 : 768);
    WriteWizardDefinition({}, {}, {std::string("GUITYPE:") + c.style, std::string("USELANGUAGE:") + c.language});
    ASSERT_EQ(StartWizard(), std::nullopt);
    const win32::Canvas canvas = Picture("wizard.png");
    installer::Wizard1Form& wizard = Wizard();

    // The white page reaches the window's right edge and the buttons' row.
    RECT client{};
    GetClientRect(wizard.hWnd(), &client);
    POINT corner{client.right - 2, 0};
    ClientToScreen(wizard.hWnd(), &corner);
    RECT window{};
    GetWindowRect(wizard.hWnd(), &window);
    const RECT path = Place(wizard.lblInstallPath);
    EXPECT_EQ(canvas.Pixel(corner.x - window.left, path.bottom + 4), kWhite) << "right edge";
    const RECT left = Place(wizard.imgLeft);
    EXPECT_EQ(canvas.Pixel(left.right + 4, left.bottom - 4), kWhite) << "bottom of the page";
    // The left picture fills its frame to the bottom, not the form's grey.
    const COLORREF bottom = canvas.Pixel((left.left + left.right) / 2, left.bottom - 3);
    EXPECT_NE(bottom, GetSysColor(COLOR_BTNFACE));
    EXPECT_NE(bottom, kWhite);
    // The folder and its pale label, the blue link, the instructions.
    EXPECT_GT(Ink(canvas, wizard.lblInstallPath, kPathBack), 50);
    EXPECT_GT(Count(canvas, wizard.lblChangeSelFolder, kLinkBlue), 20);
    EXPECT_GT(Ink(canvas, wizard.lblMainTitle, kWhite), 200);
    // The style's buttons inside the window, with their captions or arrows.
    const bool wizard3 = std::string(c.style) >= "WIZARD3";
    const forms::Control& next = wizard3 ? static_cast<const forms::Control&>(wizard.cmdGoNext2) : wizard.cmdGoNext;
    const forms::Control& cancel = wizard3 ? static_cast<const forms::Control&>(wizard.cmdGoEnd2) : wizard.cmdGoEnd;
    for (const forms::Control* button : {&next, &cancel}) {
        const RECT place = Place(*button);
        EXPECT_LE(place.bottom, canvas.Height());
        EXPECT_LE(place.right, canvas.Width());
        EXPECT_GT(Ink(canvas, *button, GetSysColor(COLOR_BTNFACE)), 60);
    }
    const RECT nextPlace = Place(next), cancelPlace = Place(cancel);
    EXPECT_LE(cancelPlace.right, nextPlace.left) << "Cancel stays left of Next";
}

std::vector<LookCase> EveryLook() {
    std::vector<LookCase> looks;
    for (const char* style : {"WIZARD1", "WIZARD2", "WIZARD3", "WIZARD4", "WIZARD6"})
        for (const int width : {800, 1024, 1280})
            for (const char* language : {"ENGLISH", "GERMAN"}) looks.push_back({style, width, language});
    return looks;
}

INSTANTIATE_TEST_SUITE_P(Styles, WizardStyleLookTest, ::testing::ValuesIn(EveryLook()), LookName);

TEST_F(WizardLookTest, WithoutADisplayTheProgramPrintsTheWizardAndEndsAsByItsCloseBox) {
    WriteWizardDefinition();
    const std::string command = std::string("DISPLAY= FENLO_WIN32_ROOT='") + machine_.Root() + "' '" +
                                BRIMTAL2_PROGRAM + "' '" + machine_.Root() + "/c/Setup/Qormset.dat'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    std::array<char, 4096> chunk{};
    while (const std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) printed.append(chunk.data(), n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 22);
    EXPECT_NE(printed.find("Velquin 1.62 Install"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Welcome to the install wizard for Velquin 1.62"), std::string::npos);
}

}  // namespace
