// The mouse over the WIZARD3 wizard: the button under it is hot and the others are
// not, the Change link turns purple, and the form itself clears both; the link's and
// Next's click flag keeps a disabled button's look until the mouse is over the form.
#include <gtest/gtest.h>

#include "WizardFixture.h"
#include "installer/common/XPButtons.h"
#include "installer/ui/RunShownForms.h"
#include "present/Renderer.h"
#include "win32/Canvas.h"
#include "win32/Messages.h"
#include "win32/TestDriver.h"

// Named, so that its helpers stay apart from other files' in a unity batch.
namespace wizard_hover_test {
namespace {

constexpr COLORREF kLinkBlue = RGB(0, 0, 255);
constexpr COLORREF kLinkHover = RGB(192, 0, 192);

class WizardHoverTest : public installertest::WizardFixture {
protected:
    void StartWizard3(const std::vector<installertest::SectionLines>& extra = {}) {
        WriteWizardDefinition(extra, {}, {"GUITYPE:WIZARD3"});
        ASSERT_EQ(StartWizard(), std::nullopt);
    }
    static void MoveOver(const forms::Control& control) { MoveTo(control.hWnd()); }
    static void MoveTo(HWND hwnd, POINT offset = {4, 4}) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        win32test::MoveCursor(POINT{r.left + offset.x, r.top + offset.y});
    }
    // A spot of the form with no control: the white page right of the title, below
    // the small picture (7700, 1000 twips).
    static void MoveOverTheForm() {
        POINT spot{7700 / 15, 1000 / 15};
        ClientToScreen(Wizard().hWnd(), &spot);
        ASSERT_EQ(WindowFromPoint(spot), Wizard().hWnd());
        win32test::MoveCursor(spot);
    }
    static std::vector<bool> Hot() {
        const installer::Wizard1Form& wizard = Wizard();
        return std::vector<bool>(std::begin(wizard.HotButtons), std::end(wizard.HotButtons));
    }
    static int LinkPixels(COLORREF colour) {
        const win32::Canvas canvas = present::RenderWindow(Wizard().hWnd());
        RECT window{}, link{};
        GetWindowRect(Wizard().hWnd(), &window);
        GetWindowRect(Wizard().lblChangeSelFolder.hWnd(), &link);
        OffsetRect(&link, -window.left, -window.top);
        return win32::CountPixels(canvas, link, colour);
    }
};

TEST_F(WizardHoverTest, TheButtonUnderTheMouseIsTheOnlyHotOne) {
    StartWizard3();
    installer::Wizard1Form& wizard = Wizard();
    MoveOver(wizard.cmdGoNext2);
    EXPECT_EQ(Hot(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(wizard.HotButtonIndex, 4);
    EXPECT_TRUE(installer::XPButtonWizard.PictureButtonHovered) << "the painter draws Next hovered";
    MoveOver(wizard.cmdGoEnd2);
    EXPECT_EQ(Hot(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(wizard.HotButtonIndex, 3);
    MoveOver(wizard.cmdGoEnd2);
    EXPECT_EQ(wizard.HotButtonIndex, 3) << "an already hot button is not drawn again";
    MoveOver(wizard.lblInstallPath);
    EXPECT_EQ(Hot(), (std::vector<bool>{false, false, true, false, false})) << "other controls change nothing";
    MoveOverTheForm();
    EXPECT_EQ(Hot(), std::vector<bool>(5, false));
    EXPECT_FALSE(installer::XPButtonWizard.PictureButtonHovered);
}

TEST_F(WizardHoverTest, TheChangeLinkTurnsPurpleUnderTheMouseAndBlueOverTheForm) {
    StartWizard3();
    installer::Wizard1Form& wizard = Wizard();
    EXPECT_GT(LinkPixels(kLinkBlue), 20);
    MoveOver(wizard.lblChangeSelFolder);
    EXPECT_EQ(wizard.lblChangeSelFolder.ForeColor(), kLinkHover);
    EXPECT_GT(LinkPixels(kLinkHover), 20);
    EXPECT_EQ(LinkPixels(kLinkBlue), 0);
    MoveOver(wizard.cmdGoNext2);
    EXPECT_EQ(wizard.lblChangeSelFolder.ForeColor(), kLinkHover) << "only the form clears it";
    MoveOverTheForm();
    EXPECT_EQ(wizard.lblChangeSelFolder.ForeColor(), kLinkBlue);
    EXPECT_GT(LinkPixels(kLinkBlue), 20);
}

TEST_F(WizardHoverTest, TheClickFlagLastsUntilTheMouseIsOverTheForm) {
    StartWizard3();
    installer::Wizard1Form& wizard = Wizard();
    ASSERT_EQ(Click(wizard.lblChangeSelFolder), std::nullopt);  // the browser is cancelled
    EXPECT_TRUE(installer::XPButtonWizard.SuppressDisabledLook);
    MoveOver(wizard.cmdGoEnd2);
    EXPECT_TRUE(installer::XPButtonWizard.SuppressDisabledLook);
    MoveOverTheForm();
    EXPECT_FALSE(installer::XPButtonWizard.SuppressDisabledLook);
}

TEST_F(WizardHoverTest, BackToTheFolderPageTakesNextsHoverAway) {
    StartWizard3({{"DISCLAIMER", {"Use at your own risk."}}});
    installer::Wizard1Form& wizard = Wizard();
    MoveOver(wizard.cmdGoNext2);
    ASSERT_EQ(Click(wizard.cmdGoNext2), std::nullopt);
    ASSERT_EQ(wizard.WhichScreen, 2);
    EXPECT_TRUE(wizard.HotButtons[3]);
    ASSERT_EQ(Click(wizard.cmdGoBack2), std::nullopt);
    ASSERT_EQ(wizard.WhichScreen, 1);
    EXPECT_FALSE(wizard.HotButtons[3]);
    EXPECT_EQ(wizard.HotButtonIndex, 4);
}

TEST_F(WizardHoverTest, TheProgramsOwnLoopDeliversTheScreensMouseMoves) {
    StartWizard3();
    // As the screen posts them: a move over the link, then the close box.
    PostMessage(Wizard().lblChangeSelFolder.hWnd(), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    PostMessage(Wizard().hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Run([] { installer::ui::RunShownForms(true, {}); }), 22);
    EXPECT_EQ(Wizard().lblChangeSelFolder.ForeColor(), kLinkHover);
}

TEST_F(WizardHoverTest, TheStylesGoToThePainterAsThePicturesPlace) {
    StartWizard3();
    installer::Wizard1Form& wizard = Wizard();
    // Back and Cancel with the picture left, Next and OK with it right.
    const std::pair<const forms::CommandButton*, int> places[] = {
        {&wizard.cmdGoBack2, 0}, {&wizard.cmdFinish2, 1}, {&wizard.cmdGoEnd2, 0}, {&wizard.cmdGoNext2, 1}};
    for (const auto& [button, alignment] : places) {
        EXPECT_EQ(GetProp(button->hWnd(), "XPButton"), static_cast<const void*>(button));
        EXPECT_EQ(reinterpret_cast<INT_PTR>(GetProp(button->hWnd(), "XPAlignment")), alignment);
    }
    EXPECT_TRUE(installer::XPButtonWizard.Wizard3Style);
}

}  // namespace
}  // namespace wizard_hover_test
