// The leftover list and its confirmation: what is listed, in which language, and what
// the answers leave in RemoveFiles.
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "TestImages.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "uninstaller/run/RunUninstall.h"
#include "win32/Controls.h"

namespace {

using namespace uninstalltest;
using uninstaller::UninstallRemainConfirm;
using uninstaller::UninstallRemainingFiles;

const std::string kLeftoverFolder = "C:\\Program Files (x86)\\Fenlo\\Velquin";

// Paths numbered from 0, so the entry at index i ends in "run<i>.log"; a count of 0 gives an empty
// list.
std::vector<std::string> Leftovers(int count) {
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) entries.push_back(kLeftoverFolder + "\\Data\\run" + std::to_string(i) + ".log");
    return entries;
}

// "Remove Files", then the confirmation's answer.
void PressRemoveThen(bool reallySure) {
    // The confirmation's answer has to be set up before the click below, because that click opens
    // the confirmation modally and comes back only when it has been answered.
    win32test::RunDialog([reallySure](HWND) {
        auto& confirm = UninstallRemainConfirm();
        win32test::Click((reallySure ? confirm.cmdYesRemove : confirm.cmdNoRemove).hWnd());
    });
    win32test::Click(UninstallRemainingFiles().Command1.hWnd());
}

// Asks through the same hook table the uninstaller uses, so the cases cover the path from the list
// of entries to the returned answer as well as the form itself.
class LeftoverFormsTest : public FormsFixture {
protected:
    static std::string TextOf(const forms::Control& control) { return win32test::Text(control.hWnd()); }
    static int Lines() {
        return static_cast<int>(SendMessage(UninstallRemainingFiles().List1.hWnd(), LB_GETCOUNT, 0, 0));
    }
    static std::string Line(int index) {
        // LB_GETTEXT is told no buffer size, so a line read here must fit in 511 characters and
        // the terminating zero. The buffer starts zeroed, so an index without a line gives an
        // empty string.
        char text[512] = {};
        SendMessage(UninstallRemainingFiles().List1.hWnd(), LB_GETTEXT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The leftover question through its hook; look runs on the shown list, then answer.
    static bool Ask(const std::vector<std::string>& entries, const std::function<void()>& look,
                    const std::function<void()>& answer) {
        // Set up before the hook is called, since the hook blocks while the list is open. The
        // callback holds copies of look and answer; the locals which look itself captures by
        // reference stay alive, because Ask returns only after the form is closed.
        win32test::RunDialog([=](HWND) {
            if (look) look();
            answer();
        });
        return uninstaller::Forms().ConfirmRemoveFiles(entries);
    }
};

// Indexes 0 to 32000 are listed, which makes 32001 lines; the last one is therefore
// entries[32000], and the remaining 7999 entries are left out without a message in the list.
TEST_F(LeftoverFormsTest, OfFortyThousandEntriesTheFirst32001AreListed) {
    const std::vector<std::string> entries = Leftovers(40000);
    int lines = 0;
    std::string last;
    Ask(
        entries, [&] { lines = Lines(), last = Line(lines - 1); },
        [] { win32test::Click(UninstallRemainingFiles().Command2.hWnd()); });
    EXPECT_EQ(lines, 32001);
    EXPECT_EQ(last, entries[32000]);
}

// With UNINSTDIAG "REM" the list starts with 30 sample lines. Four entries are passed, one of them
// only spaces, so 30 + 3 = 33 lines are expected and the first real entry stands at index 30.
TEST_F(LeftoverFormsTest, DiagnosticSamplesComeFirstAndBlankEntriesAreSkipped) {
    uninstaller::Definition.UNINSTDIAG = "REM";
    std::vector<std::string> entries = Leftovers(3);
    // Placed between real entries, so that skipping it must not end the listing early.
    entries.insert(entries.begin() + 1, "   ");
    int lines = 0;
    std::string first, afterSamples;
    Ask(
        entries, [&] { lines = Lines(), first = Line(0), afterSamples = Line(30); },
        [] { win32test::Click(UninstallRemainingFiles().Command2.hWnd()); });
    EXPECT_EQ(lines, 33);
    EXPECT_EQ(first,
              "C:\\My Folder\\My Subfolder is really fairly long\\My 2nd subfolder is almost as long\\My file.exe");
    EXPECT_EQ(afterSamples, entries[0]);
}

// A list box scrolls sideways only when its horizontal extent is larger than its client width. The
// extent is not derived from the lines by Windows; the form has to set it with the text it adds.
TEST_F(LeftoverFormsTest, TheListScrollsAcrossItsWidestLine) {
    std::vector<std::string> entries = Leftovers(2);
    // The 200 wide letters make this line broader than the list, and it comes last, so the extent
    // has to take account of later lines too.
    entries.push_back(kLeftoverFolder + "\\" + std::string(200, 'w') + ".txt");
    int extent = 0, width = 0;
    Ask(
        entries,
        [&] {
            const HWND list = UninstallRemainingFiles().List1.hWnd();
            extent = static_cast<int>(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0));
            RECT client{};
            GetClientRect(list, &client);
            width = client.right;
        },
        [] { win32test::Click(UninstallRemainingFiles().Command2.hWnd()); });
    EXPECT_GT(extent, width);
}

// One way to answer the list, with the value ConfirmRemoveFiles has to return for it.
struct AnswerCase {
    const char* name;
    std::function<void()> answer;
    bool removes;
};

class LeftoverAnswers : public LeftoverFormsTest, public ::testing::WithParamInterface<AnswerCase> {};

// Of the four answers only "Remove Files" followed by "Yes" returns true. Saying no to the
// confirmation, pressing the second button and using the close box all have to leave the files
// alone.
TEST_P(LeftoverAnswers, RemoveOnlyWhenConfirmedTwice) {
    EXPECT_EQ(Ask(Leftovers(2), {}, GetParam().answer), GetParam().removes);
    // The list has to be off the screen when the hook returns, whichever way it was answered.
    EXPECT_FALSE(IsWindowVisible(UninstallRemainingFiles().hWnd()));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LeftoverAnswers,
    ::testing::Values(
        AnswerCase{"RemoveAndSure", [] { PressRemoveThen(true); }, true},
        AnswerCase{"RemoveButNotSure", [] { PressRemoveThen(false); }, false},
        AnswerCase{"DoNotRemove", [] { win32test::Click(UninstallRemainingFiles().Command2.hWnd()); }, false},
        AnswerCase{"CloseBox", [] { SendMessage(UninstallRemainingFiles().hWnd(), WM_CLOSE, 0, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeftoverFormsTest, TheConfirmationsCloseBoxSaysNo) {
    win32test::RunDialog([](HWND) {
        // Set up inside the outer callback, when the list is already open, so it is used for the
        // confirmation that the next click brings up.
        win32test::RunDialog([](HWND confirm) { SendMessage(confirm, WM_CLOSE, 0, 0); });
        win32test::Click(UninstallRemainingFiles().Command1.hWnd());
    });
    EXPECT_FALSE(uninstaller::Forms().ConfirmRemoveFiles(Leftovers(1)));
}

// Shows the list three times, in English, German and English again, without unloading it in
// between. Texts and layout therefore have to be set at each showing, in both directions; a form
// that only changed them for foreign languages would keep the German ones in the last pass.
TEST_F(LeftoverFormsTest, EnglishNamesTheProgramOtherLanguagesTakeTheirTextsAndAShorterText) {
    std::string english, button;
    RECT list{};
    Ask(
        Leftovers(1), [&] { english = TextOf(UninstallRemainingFiles().lblRemainingTitle); },
        [] { win32test::Click(UninstallRemainingFiles().Command2.hWnd()); });
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins and leaves its end open.
    EXPECT_EQ(english.rfind("Some files and/or folders that were not added by Velquin exist in the folder", 0), 0u);

    uninstaller::State.LanguageBase = 400;
    std::string german, caption;
    Ask(
        Leftovers(1),
        [&] {
            const auto& form = UninstallRemainingFiles();
            german = TextOf(form.lblRemainingTitle);
            button = TextOf(form.Command1);
            caption = win32test::Text(form.hWnd());
            list = PlaceOf(form.List1.hWnd());
        },
        [] { win32test::Click(UninstallRemainingFiles().Command2.hWnd()); });
    EXPECT_EQ(german.rfind("Das Programm wurde entfernt", 0), 0u);
    EXPECT_EQ(button, "Ja - Entfernen");
    EXPECT_EQ(caption, "Velquin 1.62 Deinstallieren");
    // Adding 7 before the division rounds to the nearest pixel: 1480 / 15 is 98.67, and 1487 / 15
    // gives 99 where plain truncation would give 98.
    EXPECT_EQ(list.top, (1480 + 7) / 15);
    // 2460 twips are 164 pixels; one pixel either way is left for rounding.
    EXPECT_NEAR(list.bottom - list.top, 2460 / 15, 1);

    uninstaller::State.LanguageBase = 100;
    Ask(
        Leftovers(1),
        [&] {
            button = TextOf(UninstallRemainingFiles().Command1);
            list = PlaceOf(UninstallRemainingFiles().List1.hWnd());
        },
        [] { win32test::Click(UninstallRemainingFiles().Command2.hWnd()); });
    EXPECT_EQ(button, "Remove Files") << "English again after German";
    // 132 pixels against 99 in German: the longer English text pushes the list down.
    EXPECT_EQ(list.top, 1980 / 15);
}

// Opens the confirmation directly instead of through the list, so the answer is read from the
// form's ReallySure flag.
TEST_F(LeftoverFormsTest, TheConfirmationSpeaksTheLanguage) {
    uninstaller::State.LanguageBase = 200;
    std::string text, yes, no;
    win32test::RunDialog([&](HWND) {
        auto& confirm = UninstallRemainConfirm();
        text = TextOf(confirm.Label1);
        yes = TextOf(confirm.cmdYesRemove);
        no = TextOf(confirm.cmdNoRemove);
        win32test::Click(confirm.cmdNoRemove.hWnd());
    });
    UninstallRemainConfirm().Show(forms::ShowMode::Modal);
    // The accented letters are single Windows-1252 bytes, not UTF-8.
    EXPECT_EQ(text, "Voulez-vous vraiment supprimer ces fichiers ?  Ils ne pourront pas \xEAtre restaur\xE9s.");
    EXPECT_EQ(yes, "Oui");
    EXPECT_EQ(no, "Non");
    EXPECT_FALSE(UninstallRemainConfirm().ReallySure);
}

TEST_F(LeftoverFormsTest, BothFormsAreSavedForALook) {
    ASSERT_TRUE(present::InstallRealFonts());
    Ask(
        Leftovers(12),
        [] {
            POINT client{};
            EXPECT_TRUE(present::SavePng(ClientRender(UninstallRemainingFiles().hWnd(), client),
                                         fenlo_test::ImagePath("uninstall_remaining_files.png")));
        },
        [] {
            // The confirmation exists only while "Remove Files" is being handled, so its picture
            // is taken from inside the answer, and "No" then closes it.
            win32test::RunDialog([](HWND) {
                POINT client{};
                EXPECT_TRUE(present::SavePng(ClientRender(UninstallRemainConfirm().hWnd(), client),
                                             fenlo_test::ImagePath("uninstall_remain_confirm.png")));
                win32test::Click(UninstallRemainConfirm().cmdNoRemove.hWnd());
            });
            win32test::Click(UninstallRemainingFiles().Command1.hWnd());
        });
    // The fixture does not take the real fonts off again, so the case has to do it for the ones
    // that follow.
    present::UninstallRealFonts();
}

}  // namespace
