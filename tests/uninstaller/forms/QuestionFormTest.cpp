// The start form as the user sees and answers it: its texts in the language, its
// picture in the look of the Windows version, and what its buttons and close box do.
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "StartFixture.h"
#include "TestImages.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "uninstaller/forms/ShowFormOnTop.h"
#include "uninstaller/start/UninstallStart.h"
#include "win32/FileSystem.h"
#include "win32/Gdi.h"
#include "win32/Restart.h"
#include "win32/SystemMetrics.h"
#include "win32/SystemProfile.h"

namespace {

using namespace uninstalltest;
using uninstaller::UninstQuestion;

class QuestionFormTest : public FormsFixture {
protected:
    // Runs after the fixture's constructor, whose resets would otherwise wipe the settings file
    // name. The file has to exist because the cases change and read its attributes; its content
    // "x" is no real definition and serves only cases that do not run the removal.
    QuestionFormTest() {
        machine_.WriteFile(kDefinition, "x");
        uninstaller::Question.UninstallSettingsFile = kDefinition;
    }
    static std::string TextOf(const forms::Control& control) { return win32test::Text(control.hWnd()); }
    static DWORD Attributes() { return GetFileAttributes(kDefinition.c_str()); }
};

// A language base with the texts the loaded form must show for it.
struct QuestionTextCase {
    const char* name;
    int base;
    const char* caption;
    // Written as Windows-1252 bytes. The German literal is split after \xF6 because the "c" that
    // follows is a hex digit and would be taken into the escape. The Russian row expects question
    // marks for the letters, with spaces and the program's name intact.
    const char* question;
    const char* yes;
    const char* no;
};

class QuestionTexts : public QuestionFormTest, public ::testing::WithParamInterface<QuestionTextCase> {};

TEST_P(QuestionTexts, FollowTheLanguage) {
    // Has to be set before Load, which is where the form takes its texts.
    uninstaller::State.LanguageBase = GetParam().base;
    UninstQuestion().Load();
    EXPECT_EQ(win32test::Text(UninstQuestion().hWnd()), GetParam().caption);
    EXPECT_EQ(TextOf(UninstQuestion().lblUninstallTitle), GetParam().question);
    EXPECT_EQ(TextOf(UninstQuestion().cmdUninstallYes), GetParam().yes);
    EXPECT_EQ(TextOf(UninstQuestion().cmdUninstallNo), GetParam().no);
}

// The English question names the program; the others do not.
INSTANTIATE_TEST_SUITE_P(
    Languages, QuestionTexts,
    ::testing::Values(QuestionTextCase{"English", 100, "Uninstall Velquin 1.62",
                                       "Are you sure you want to remove Velquin 1.62 from your computer?", "Yes", "No"},
                      QuestionTextCase{"German", 400, "Deinstallieren Velquin 1.62",
                                       "M\xF6"
                                       "chten Sie das Programm wirklich von Ihrem Computer entfernen?",
                                       "Ja", "Nein"},
                      QuestionTextCase{"Russian", 1200, "???????? Velquin 1.62",
                                       "?? ????????????? ?????? ??????? ????????? ? ???????????", "??", "???"}),
    [](const auto& info) { return std::string(info.param.name); });

// Base 900 is the Korean one, and 129 is HANGUL_CHARSET. The question, a button and the form
// itself are checked separately, since each has a font of its own.
TEST_F(QuestionFormTest, FarEastLanguagesTakeTheirFontOnTheQuestionAndButtons) {
    uninstaller::State.LanguageBase = 900;
    UninstQuestion().Load();
    EXPECT_EQ(UninstQuestion().lblUninstallTitle.GetFont().Charset, 129);
    EXPECT_EQ(UninstQuestion().lblUninstallTitle.GetFont().Size, 12);
    EXPECT_EQ(UninstQuestion().cmdUninstallNo.GetFont().Charset, 129);
    EXPECT_EQ(UninstQuestion().GetFont().Charset, 129);
    // Loading the form must leave the chosen language as it was, because later forms read the same
    // value.
    EXPECT_EQ(uninstaller::State.LanguageBase, 900);
}

TEST_F(QuestionFormTest, NoRestoresTheDefinitionsAttributesAndEndsWithTheCopyGoingAtRestart) {
    // Starts without the hidden and read-only attributes, so that finding them at the end can only
    // be the work of the "No" button.
    SetFileAttributes(kDefinition.c_str(), FILE_ATTRIBUTE_NORMAL);
    machine_.WriteFile(kTemp + "\\Uninstall-Velquin.exe", "the working copy");
    // Makes the process look as if it ran from the copy in the temp folder. Windows does not
    // delete the file of a running program, so the copy can go only at the next restart.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.programImagePath = kTemp + "\\Uninstall-Velquin.exe"; });
    uninstaller::Forms().ShowQuestion();
    EXPECT_EQ(Run([] { win32test::Click(UninstQuestion().cmdUninstallNo.hWnd()); }), 0);
    // The mask keeps just the two attributes of interest, and both have to be set; other bits may
    // have any value.
    EXPECT_EQ(Attributes() & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
              DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY});
    EXPECT_FALSE(win32::PendingFileOperations().empty()) << "the working copy is deleted at the next restart";
}

// The counterpart of the "No" case: it also ends with exit code 0, but the definition file stays
// visible.
TEST_F(QuestionFormTest, TheCloseBoxEndsWithoutRestoringTheAttributes) {
    SetFileAttributes(kDefinition.c_str(), FILE_ATTRIBUTE_NORMAL);
    uninstaller::ShowFormOnTop(UninstQuestion(), true, false, true, SW_SHOWNORMAL);
    EXPECT_EQ(Run([] { SendMessage(UninstQuestion().hWnd(), WM_CLOSE, 0, 0); }), 0);
    EXPECT_EQ(Attributes() & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(QuestionFormTest, TheCloseBoxIsIgnoredWhileProcessesAreClosed) {
    uninstaller::ShowFormOnTop(UninstQuestion(), true, false, true, SW_SHOWNORMAL);
    // Set after the form is shown, so only the closing is affected by it.
    uninstaller::State.ClosingProcesses = true;
    // An empty result means that WM_CLOSE was handled and returned without ending the program; an
    // exit code of 0 would be the ordinary close.
    EXPECT_EQ(Run([] { SendMessage(UninstQuestion().hWnd(), WM_CLOSE, 0, 0); }), std::nullopt);
    EXPECT_TRUE(IsWindowVisible(UninstQuestion().hWnd()));
}

TEST_F(QuestionFormTest, PleaseWaitReplacesTheQuestionAndHidesTheButtons) {
    UninstQuestion().Load();
    uninstaller::Forms().PleaseWait();
    EXPECT_EQ(TextOf(UninstQuestion().lblUninstallTitle), "Please wait...");
    EXPECT_FALSE(IsWindowVisible(UninstQuestion().cmdUninstallYes.hWnd()));
    EXPECT_FALSE(IsWindowVisible(UninstQuestion().cmdUninstallNo.hWnd()));
}

TEST_F(QuestionFormTest, ShownCentredInFrontButNotTopMost) {
    uninstaller::Forms().ShowQuestion();
    const HWND form = UninstQuestion().hWnd();
    RECT place{};
    GetWindowRect(form, &place);
    EXPECT_TRUE(IsWindowVisible(form));
    // Half of the space the form leaves over on the screen; for example, a form 400 pixels wide on
    // a screen of 1024 starts at 312. One pixel is allowed for halving an odd number.
    EXPECT_NEAR(place.left, (GetSystemMetrics(SM_CXSCREEN) - (place.right - place.left)) / 2, 1);
    EXPECT_NEAR(place.top, (GetSystemMetrics(SM_CYSCREEN) - (place.bottom - place.top)) / 2, 1);
    EXPECT_EQ(GetWindowLong(form, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    // Shows the same form again with other flags and expects the topmost style this time, which
    // proves that the check above can tell the two states apart.
    uninstaller::ShowFormOnTop(UninstQuestion(), false, true, false, SW_SHOWNORMAL);
    EXPECT_NE(GetWindowLong(form, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

// A Windows version and diagnostic setting with the look they must lead to. whiteBand is both the
// expected visibility of Shape1 and the choice of the expected background colour.
struct LookCase {
    const char* name;
    int osMajor;
    const char* diag;
    bool whiteBand;
};

class QuestionLook : public QuestionFormTest, public ::testing::WithParamInterface<LookCase> {};

// Windows 7 draws a white band behind the picture and the question; the XP look
// (Windows before 6, or UNINSTDIAG "FONTXP") the form's own colour.
TEST_P(QuestionLook, DrawsThePictureOfTheLook) {
    ASSERT_TRUE(present::InstallRealFonts());
    // Version and diagnostic setting are written over the fixture's values before Load, so the
    // form already finds them when it picks its look.
    installer::OsInfo.OsMajorVersion = GetParam().osMajor;
    uninstaller::Definition.UNINSTDIAG = GetParam().diag;
    UninstQuestion().Load();
    ShowWindow(UninstQuestion().hWnd(), SW_SHOWNORMAL);
    POINT client{};
    const win32::Canvas canvas = ClientRender(UninstQuestion().hWnd(), client);
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath(std::string(GetParam().name) + ".png")));
    // A place inside the form; the client offset is added to it below because the canvas has an
    // origin of its own.
    const RECT box = PlaceOf(UninstQuestion().Picture1.hWnd());
    const COLORREF expected = GetParam().whiteBand ? RGB(255, 255, 255) : GetSysColor(COLOR_3DFACE);
    // One pixel in from the corner, where the picture is expected to let the background through.
    // The second point lies near the form's own corner, and the third well inside the picture,
    // where something other than background must have been drawn.
    EXPECT_EQ(canvas.Pixel(client.x + box.left + 1, client.y + box.top + 1), expected) << "the picture's corner";
    EXPECT_EQ(canvas.Pixel(client.x + 2, client.y + 2), expected) << "behind the picture";
    EXPECT_NE(canvas.Pixel(client.x + box.left + 24, client.y + box.top + 40), expected) << "the picture itself";
    EXPECT_EQ(UninstQuestion().Shape1.Visible(), GetParam().whiteBand);
    present::UninstallRealFonts();
}

// The third row keeps Windows 7's major version and differs from the first only in the diagnostic
// setting, so it shows that "FONTXP" alone switches the look.
INSTANTIATE_TEST_SUITE_P(Looks, QuestionLook,
                         ::testing::Values(LookCase{"Windows7", 6, "", true}, LookCase{"WindowsXp", 5, "", false},
                                           LookCase{"FontXpOnWindows7", 6, "FONTXP", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The forms as a person sees them: English, and German without the program's name.
TEST_F(QuestionFormTest, EnglishAndGermanAreSavedForALook) {
    ASSERT_TRUE(present::InstallRealFonts());
    for (const auto& [base, file] :
         {std::pair{100, "uninst_question_english.png"}, std::pair{400, "uninst_question_german.png"}}) {
        uninstaller::State.LanguageBase = base;
        UninstQuestion().Load();
        ShowWindow(UninstQuestion().hWnd(), SW_SHOWNORMAL);
        POINT client{};
        EXPECT_TRUE(present::SavePng(ClientRender(UninstQuestion().hWnd(), client), fenlo_test::ImagePath(file)));
        // Lets the next pass load the form afresh in its own language.
        UninstQuestion().Unload();
    }
    present::UninstallRealFonts();
}

// The whole interactive removal in this process: the start shows the question, "Yes"
// removes the program, the user's own file left in its folder is confirmed for removal,
// the result form's OK ends the uninstaller.
TEST_F(QuestionFormTest, YesRemovesTheProgramAndOkEnds) {
    machine_.WriteFile(kProgram + "\\Velquin.exe", "program");
    machine_.WriteFile(kProgram + "\\notes.txt", "the user's");
    // Replaces the "x" from the constructor, because the removal really reads the definition here.
    machine_.WriteFile(kDefinition, DefinitionText({"REMPROGFOLDER:1"}));
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.programImagePath = kTemp + "\\Uninstall-Velquin.exe"; });
    // An empty result is required: the start only shows the question and returns, and the removal
    // waits for the click on "Yes".
    ASSERT_EQ(Run([] { uninstaller::Main(kDefinition + " /PP /RUNFROMUN"); }), std::nullopt);
    ASSERT_TRUE(IsWindowVisible(UninstQuestion().hWnd()));
    EXPECT_EQ(win32test::Text(UninstQuestion().hWnd()), "Uninstall Velquin 1.62");
    std::vector<std::string> listed;
    std::string result;
    // Prepares the answers before "Yes" is pressed, since that one click runs through the whole
    // removal. The order inside matters: the confirmation's callback is set up and used up by the
    // click on Command1, and only then is the result form's callback set up, ready for the dialog
    // that follows when the list has closed.
    win32test::RunDialog([&](HWND) {
        listed = uninstaller::UninstallRemainingFiles().List1.Items();
        win32test::RunDialog([](HWND) { win32test::Click(uninstaller::UninstallRemainConfirm().cmdYesRemove.hWnd()); });
        win32test::Click(uninstaller::UninstallRemainingFiles().Command1.hWnd());
        win32test::RunDialog([&](HWND) {
            result = win32test::Text(uninstaller::UninstallComplete().lblProgramUninstalled.hWnd());
            // The question has to be gone by the time the result is shown.
            EXPECT_FALSE(IsWindowVisible(UninstQuestion().hWnd()));
            win32test::Click(uninstaller::UninstallComplete().Command1.hWnd());
        });
    });
    // The 0 comes from the result form's OK, pressed by the innermost callback while this click is
    // still being handled.
    EXPECT_EQ(Run([] { win32test::Click(UninstQuestion().cmdUninstallYes.hWnd()); }), 0);
    // Velquin.exe must not appear here: the list is for what the removal itself left behind.
    EXPECT_EQ(listed, std::vector<std::string>{kProgram + "\\notes.txt"});
    EXPECT_EQ(result, "Velquin 1.62 has been removed from your computer.");
    // INVALID_FILE_ATTRIBUTES is what GetFileAttributes returns for a path that does not exist.
    EXPECT_EQ(GetFileAttributes(kProgram.c_str()), INVALID_FILE_ATTRIBUTES) << "the program folder is gone";
}

}  // namespace
