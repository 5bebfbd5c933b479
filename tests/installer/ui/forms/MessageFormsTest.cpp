// Notice1, InstallQuestion, CreateDir and InstallMSG as the user sees and answers them.
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "TestImages.h"
#include "forms/Controls.h"
#include "forms/PictureBox.h"
#include "installer/common/InstallLog.h"
#include "installer/ui/CreateDir.h"
#include "installer/ui/InstallMSG.h"
#include "installer/ui/InstallQuestion.h"
#include "installer/ui/Notice1.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Gdi.h"
#include "win32/Restart.h"

namespace {

using installertest::FormsFixture;

// Notice1's controls, in the order of its design.
constexpr int kNoticeLabel = 1000;
// The ids count up from 1000 in design order, and the tests find Notice1's controls by them
// through GetDlgItem. Moving a control in the design would shift these numbers.
constexpr int kNoticePicture = 1001;
constexpr int kNoticeOk = 1002;
constexpr int kNoticeKeepLog = 1003;
constexpr int kNoticeNoRestart = 1004;

// Notice1 is reached through its static calls and control ids, the other forms through their
// shared form objects. For a modal form the script is queued first and runs during Show;
// InstallMSG is shown without a mode, so the test reads it after Show returns and unloads it by
// hand.
class MessageFormsTest : public FormsFixture {
protected:
    // Shows Notice1 with text; look runs while it is up, then OK is pressed.
    static void ShowNotice(const std::string& text, const std::function<void(HWND)>& look) {
        // look runs before the click, because the control handles are no use once OK has closed
        // the notice.
        win32test::RunDialog([&](HWND dlg) {
            look(dlg);
            win32test::Click(GetDlgItem(dlg, kNoticeOk));
        });
        installer::Notice1::ShowText(text);
    }
};

struct NoticeWidthCase {
    const char* name;
    std::string text;
    // In pixels: 4935 / 15 = 329 exactly, and 6612 / 15 = 440.8, which becomes 441.
    int labelWidthPx;  // 4935 or 6612 twips
};

class NoticeWidthTest : public MessageFormsTest, public ::testing::WithParamInterface<NoticeWidthCase> {};

TEST_P(NoticeWidthTest, TheLabelWidensOnlyForLongTextsAndTheFormFollowsIt) {
    // Filled in while the notice is up and compared after it has closed.
    RECT label{}, ok{};
    SIZE form{};
    ShowNotice(GetParam().text, [&](HWND dlg) {
        label = PlaceOf(GetDlgItem(dlg, kNoticeLabel));
        ok = PlaceOf(GetDlgItem(dlg, kNoticeOk));
        form = SizeOf(dlg);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg, kNoticeOk)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, kNoticeKeepLog)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, kNoticeNoRestart)));
    });
    EXPECT_EQ(label.right - label.left, GetParam().labelWidthPx);
    // The form is 1080 twips left of the label, the label, and 200 right of it. Adding 7 before
    // dividing by 15 rounds to the nearest pixel: for 329 pixels, (1080 + 4935 + 200 + 7) / 15
    // gives 414.
    EXPECT_EQ(form.cx, (1080 + GetParam().labelWidthPx * 15 + 200 + 7) / 15);
    // OK sits 200 twips under the label as first wrapped, centred, the form 600 below it.
    EXPECT_GE(ok.top, label.bottom);
    // One pixel of play allows for the halves lost when positions are rounded.
    EXPECT_NEAR((ok.left + ok.right) / 2.0, form.cx / 2.0, 1.0);
    // The 600 twips are 40 pixels, so the form's height is OK's bottom edge plus 40.
    EXPECT_EQ(form.cy, (ok.bottom * 15 + 600 + 7) / 15);
}

// Forty and forty-one characters stand on either side of the limit: the first keeps the narrow
// label, the second gets the wide one.
INSTANTIATE_TEST_SUITE_P(
    Texts, NoticeWidthTest,
    ::testing::Values(NoticeWidthCase{"Forty", std::string(40, 'x'), 329},
                      NoticeWidthCase{"FortyOne", std::string(41, 'x'), 441},
                      NoticeWidthCase{"LongSentence",
                                      "Setup Error: the folder cannot be written to.  Choose another folder and try "
                                      "again, or ask the administrator of this computer for help.",
                                      441}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageFormsTest, ALongTextMakesTheNoticeTallerThanAShortOne) {
    SIZE shortForm{}, longForm{};
    ShowNotice("Done.", [&](HWND dlg) { shortForm = SizeOf(dlg); });
    std::string words;
    // Sixty words of five characters make 300, far past the widening limit, so the text must wrap
    // over several lines even in the wide label.
    for (int i = 0; i < 60; ++i) words += "word ";
    ShowNotice(words, [&](HWND dlg) { longForm = SizeOf(dlg); });
    EXPECT_GT(longForm.cy, shortForm.cy + 40);
}

struct KeepLogCase {
    const char* name;
    bool logInProgramFolder;
    bool criticalError;
    bool userChecks;
    bool shown;
    // The expected RemoveLogChosen: true when the box was shown and left unchecked, false when it
    // was checked or never shown.
    bool removeChosen;
};

class KeepLogTest : public MessageFormsTest, public ::testing::WithParamInterface<KeepLogCase> {};

TEST_P(KeepLogTest, TheBoxShowsAfterACriticalErrorWithTheLogInTheProgramFolder) {
    const KeepLogCase& c = GetParam();
    installer::Install.ProgramPath = "C:\\Program Files\\Velquin";
    installer::InstallLogFiles.LogFileName = "Install Log-Velquin.txt";
    // The matching path is written in capitals while ProgramPath is not, so the comparison of
    // folders must ignore case.
    installer::InstallLogFiles.LogFilePath = c.logInProgramFolder
                                                 ? "C:\\PROGRAM FILES\\VELQUIN\\Install Log-Velquin.txt"
                                                 : "C:\\Temp\\Install Log-Velquin.txt";
    installer::Globals.CriticalErrorLogged = c.criticalError;
    bool shown = false;
    std::string caption;
    ShowNotice("Setup Error: the install failed.", [&](HWND dlg) {
        // Visibility and caption are read before the click and before the notice closes.
        const HWND box = GetDlgItem(dlg, kNoticeKeepLog);
        shown = IsWindowVisible(box);
        caption = win32test::Text(box);
        if (c.userChecks) win32test::Click(box);
    });
    EXPECT_EQ(shown, c.shown);
    // The caption is set in every case, even when the box stays hidden.
    EXPECT_EQ(caption, "Don't remove Installation LOG file");
    EXPECT_EQ(installer::Globals.RemoveLogChosen, c.removeChosen);
    // Cleared here so that the log's name and path do not carry over into later tests.
    installer::InstallLogFiles = {};
}

// The first two cases differ only in the user's click and the last two each lack one condition, so
// both the folder and the critical error are needed for the box to appear.
INSTANTIATE_TEST_SUITE_P(Cases, KeepLogTest,
                         ::testing::Values(KeepLogCase{"LeftUnchecked", true, true, false, true, true},
                                           KeepLogCase{"Checked", true, true, true, true, false},
                                           KeepLogCase{"LogElsewhere", false, true, false, false, false},
                                           KeepLogCase{"NoCriticalError", true, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageFormsTest, TheRestartOfferRestartsUnlessTheUserDeclinesIt) {
    // The count is taken once and compared after each notice. The first adds one request, while
    // the declined one and the one without PatchReboot leave it at before + 1.
    const std::size_t before = win32::RestartRequests().size();
    installer::Install.PatchReboot = true;
    ShowNotice("Restart needed.", [](HWND dlg) { EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg, kNoticeNoRestart))); });
    EXPECT_EQ(win32::RestartRequests().size(), before + 1);
    // PatchReboot is not set again, so the offer must still stand after the first notice has acted
    // on it.
    ShowNotice("Restart needed.", [](HWND dlg) { win32test::Click(GetDlgItem(dlg, kNoticeNoRestart)); });
    EXPECT_EQ(win32::RestartRequests().size(), before + 1);
    installer::Install.PatchReboot = false;
    ShowNotice("No restart.", [](HWND) {});
    EXPECT_EQ(win32::RestartRequests().size(), before + 1);
}

TEST_F(MessageFormsTest, TheCloseBoxCarriesOutTheOffersToo) {
    const std::size_t before = win32::RestartRequests().size();
    installer::Install.PatchReboot = true;
    // Show takes no text, so the message has to be in TheCaptionLine beforehand; ShowText is given
    // it as an argument.
    installer::Install.TheCaptionLine = "Closed by its close box.";
    installer::Notice1::Show();  // no script: closed as by the close box
    EXPECT_EQ(win32::RestartRequests().size(), before + 1);
}

TEST_F(MessageFormsTest, TheJapaneseNoticeUsesTheJapaneseFont) {
    installer::Globals.LanguageBase = 800;
    ShowNotice("Japanese", [](HWND dlg) {
        LOGFONT font{};
        // WM_GETFONT returns the handle of the label's font, and GetObject copies out its
        // description.
        GetObject(reinterpret_cast<HFONT>(SendMessage(GetDlgItem(dlg, kNoticeLabel), WM_GETFONT, 0, 0)), sizeof font,
                  &font);
        // 128 is SHIFTJIS_CHARSET, the Japanese character set. A negative height gives the
        // character height in pixels: 12 points at 96 dots per inch are 16.
        EXPECT_EQ(font.lfCharSet, 128);
        EXPECT_EQ(font.lfHeight, -16);  // Arial 12's size kept
    });
}

TEST_F(MessageFormsTest, InstallQuestionAnswersAndItsCloseBoxSaysNo) {
    installer::InstallQuestionForm& question = installer::InstallQuestion();
    installer::Setup.InstallType = "Patch";
    std::string text;
    win32test::RunDialog([&](HWND dlg) {
        text = win32test::Text(question.Label1.hWnd());
        EXPECT_EQ(win32test::Text(dlg), "Question");
        win32test::Click(question.Command1.hWnd());
    });
    question.Show(forms::ShowMode::Modal);
    EXPECT_TRUE(question.ContinueSelected);
    // rfind with position 0 can match only at the start, so this checks how the text begins. The
    // wording follows InstallType, and the second showing checks the upgrade form of it.
    EXPECT_EQ(text.rfind("In order to patch this program", 0), 0u);
    // Two line breaks in a row, so a blank line stands between the advice and the question.
    EXPECT_NE(text.find("before clicking \"Yes.\"\r\n\r\nDo you want"), std::string::npos);

    installer::Setup.InstallType = "ApplicationWithUpgradeSupport";
    win32test::RunDialog([&](HWND) {
        text = win32test::Text(question.Label1.hWnd());
        win32test::Click(question.Command2.hWnd());
    });
    question.Show(forms::ShowMode::Modal);
    EXPECT_FALSE(question.ContinueSelected);
    EXPECT_EQ(text.rfind("In order to upgrade this program", 0), 0u);

    // Set to true first, so that false afterwards proves the close box gave the answer and it was
    // not left from the showing before.
    question.ContinueSelected = true;
    question.Show(forms::ShowMode::Modal);  // closed by its close box
    EXPECT_FALSE(question.ContinueSelected);
}

TEST_F(MessageFormsTest, InstallQuestionButtonsFollowItsText) {
    installer::InstallQuestionForm& question = installer::InstallQuestion();
    win32test::RunDialog([&](HWND dlg) {
        const RECT label = PlaceOf(question.Label1.hWnd());
        const RECT yes = PlaceOf(question.Command1.hWnd());
        const RECT no = PlaceOf(question.Command2.hWnd());
        EXPECT_EQ(label.right - label.left, 420);  // 6300 twips
        EXPECT_EQ(yes.top, no.top);
        // The label's height depends on how the text wraps, so the buttons are checked against its
        // bottom edge and not against a fixed position.
        EXPECT_GE(yes.top, label.bottom);
        EXPECT_EQ(no.left, 112);   // 1680: the buttons keep their left positions
        EXPECT_EQ(yes.left, 264);  // 3960
        // 7460 / 15 is 497.33, and the whole-number division gives a width of 497.
        EXPECT_EQ(SizeOf(dlg).cx, (960 + 6300 + 200) / 15);
        win32test::Click(question.Command1.hWnd());
    });
    question.Show(forms::ShowMode::Modal);
}

TEST_F(MessageFormsTest, CreateDirAsksAndClosingCountsAsNo) {
    installer::CreateDirForm& form = installer::CreateDir();
    win32test::RunDialog([&](HWND dlg) {
        EXPECT_EQ(win32test::Text(dlg), "Create Folder?");
        EXPECT_EQ(win32test::Text(form.Label1.hWnd()),
                  "The folder you selected does not exist.  Would you like to create this folder and install to it?");
        win32test::Click(form.Command1.hWnd());
    });
    form.Show(forms::ShowMode::Modal);
    EXPECT_TRUE(form.Create);
    win32test::RunDialog([&](HWND) { win32test::Click(form.Command2.hWnd()); });
    form.Show(forms::ShowMode::Modal);
    EXPECT_FALSE(form.Create);
    // Preset to true for the same reason as in the question form: the No before it had already
    // left false.
    form.Create = true;
    form.Show(forms::ShowMode::Modal);  // closed by its close box
    EXPECT_FALSE(form.Create);
}

TEST_F(MessageFormsTest, InstallMsgNamesTheProgramAndShortensWithoutAnimation) {
    installer::Setup.NAME = "Velquin";
    installer::Setup.AnimationOff = true;
    installer::InstallMSGForm& wait = installer::InstallMSG();
    // Show without a mode returns while the window is still up, so the checks below run against
    // the live form.
    wait.Show();
    EXPECT_EQ(win32test::Text(wait.hWnd()), "Installing Velquin");
    EXPECT_EQ(win32test::Text(wait.lblInstallMsg.hWnd()), "Installing Velquin.  Please wait...");
    // Without animation the whole window is 1575 / 15 = 105 pixels high. With it, the client area
    // alone is 1800 / 15 = 120.
    EXPECT_EQ(SizeOf(wait.hWnd()).cy, 1575 / 15);
    EXPECT_TRUE(installer::Install.NoAnimation);
    EXPECT_EQ(wait.Pointer(), forms::MousePointer::Hourglass);
    wait.Unload();
    // The first showing set this flag. It is cleared by hand, so the later check shows that a
    // showing with animation does not set it again.
    installer::Install.NoAnimation = false;
    installer::Setup.AnimationOff = false;
    wait.Show();
    EXPECT_EQ(ClientSizeOf(wait.hWnd()).cy, 1800 / 15);
    EXPECT_FALSE(installer::Install.NoAnimation);
    wait.Unload();
}

// The picture's opaque centre and its transparent corner over the box's background.
void ExpectMessagePicture(const win32::Canvas& canvas, POINT client, const RECT& box) {
    // The face colour is the background that must show through where the picture is transparent.
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    EXPECT_EQ(box.right - box.left, 48);
    // One pixel in from the top left corner, where a picture drawn without its mask would cover
    // the face colour.
    EXPECT_EQ(canvas.Pixel(client.x + box.left + 1, client.y + box.top + 1), face);
    // Halfway across the 48 pixel box and 40 pixels down, a spot that the picture must cover.
    const COLORREF centre = canvas.Pixel(client.x + box.left + 24, client.y + box.top + 40);
    EXPECT_NE(centre, face);
}

struct PictureCase {
    // Names the test case and also the saved picture file, so two cases with the same name would
    // overwrite each other's image.
    const char* name;
    int osMajor;
    bool question;
};

class MessagePictureTest : public MessageFormsTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(MessagePictureTest, TheFormsDrawTheirPictureOverTheirBackground) {
    ASSERT_TRUE(present::InstallRealFonts());
    // Replaces the fixture's version 6 before the form is shown, since the picture is chosen for
    // the system version.
    installer::OsInfo.OsMajorVersion = GetParam().osMajor;
    installer::Install.TheCaptionLine = "The program has been installed.";
    win32::Canvas canvas;
    POINT client{};
    RECT box{};
    // Takes the picture and the box's place while the window exists. They are kept in variables
    // outside, because the pixels are checked after the form has closed.
    auto look = [&](HWND dlg, HWND picture) {
        UpdateWindow(dlg);
        canvas = ClientRender(dlg, client);
        box = PlaceOf(picture);
    };
    if (GetParam().question) {
        installer::CreateDirForm& form = installer::CreateDir();
        // Neither script presses a button: these cases check the picture and not the answer.
        win32test::RunDialog([&](HWND dlg) { look(dlg, form.Picture1.hWnd()); });
        form.Show(forms::ShowMode::Modal);
    } else {
        win32test::RunDialog([&](HWND dlg) { look(dlg, GetDlgItem(dlg, kNoticePicture)); });
        installer::Notice1::Show();
    }
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath(std::string(GetParam().name) + ".png")));
    ExpectMessagePicture(canvas, client, box);
    present::UninstallRealFonts();
}

INSTANTIATE_TEST_SUITE_P(Looks, MessagePictureTest,
                         ::testing::Values(PictureCase{"Win7Notice", 6, false}, PictureCase{"XpNotice", 5, false},
                                           PictureCase{"Win7CreateDir", 6, true}, PictureCase{"XpCreateDir", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageFormsTest, QuestionAndWaitingWindowsAreSavedForALook) {
    // If the fonts cannot be installed the test stops here, before there is anything to uninstall.
    ASSERT_TRUE(present::InstallRealFonts());
    installer::Setup.NAME = "Velquin";
    installer::InstallQuestionForm& question = installer::InstallQuestion();
    win32test::RunDialog([&](HWND dlg) {
        UpdateWindow(dlg);
        EXPECT_TRUE(present::SavePng(present::RenderWindow(dlg), fenlo_test::ImagePath("install_question.png")));
        win32test::Click(question.Command2.hWnd());
    });
    question.Show(forms::ShowMode::Modal);
    installer::InstallMSG().Show();
    // The waiting window runs no script, so it is painted and rendered directly after Show and
    // then unloaded by hand.
    UpdateWindow(installer::InstallMSG().hWnd());
    EXPECT_TRUE(present::SavePng(present::RenderWindow(installer::InstallMSG().hWnd()),
                                 fenlo_test::ImagePath("install_msg.png")));
    installer::InstallMSG().Unload();
    present::UninstallRealFonts();
}

}  // namespace
