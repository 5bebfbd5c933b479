// The patch form as the program starts it over an installed Velquin 1.62: what its load
// shows (program found or not, patch installed or not, with or without PATCHINFO:) or
// how a passive or silent patch ends, Next and its restart endings, Cancel and the close
// box, a run that fails, the hidden keys, the button widths of the languages.
#include <gtest/gtest.h>

#include <filesystem>

#include "ClassicStartFixture.h"
#include "PatchFormFixture.h"
#include "installer/common/InstallLog.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "win32/Clock.h"
#include "win32/FileSystem.h"
#include "win32/Input.h"
#include "win32/Restart.h"

namespace {

using installertest::kPatchedFile;
using installertest::kVelquinFolder;
using installertest::PatchFormFixture;
using PatchFormTest = PatchFormFixture;

using installer::Holds;

// The texts the form shows in place of the description heading when there is nothing for the user
// to apply.
const std::string kInstalledAlready = "This update patch appears to already be installed.";
const std::string kNothingFound = "Nothing found to update/patch.";

const std::string kApply =
    "Click 'Next' to apply this patch to Velquin 1.62.  This patch can be removed later if you so choose.";

// ---- Load ---------------------------------------------------------------------------------

struct LoadCase {
    // One state of the machine and the definition, with what the form shows for it and how an
    // unattended start ends.
    const char* name;
    // The three flags steer Arrange(): Velquin 1.62 is installed, the patch's own uninstall entry
    // exists, the definition has a PATCHINFO line.
    bool found;
    bool installed;
    bool info;
    // Interactive: the texts shown (empty: hidden) and whether Next is offered.
    std::string description, patchInfo, instructions;
    bool next;
    // 0 means the patch was applied, 24 that its entry is already there, 25 that there is neither
    // an entry nor a program to patch.
    int unattendedExit;  // passive and silent
};

// Two results are easy to miss. Without PATCHINFO the "Click 'Next'" text moves up into the info
// label and the instructions stay empty. With the patch's entry present but no Velquin, the form
// says that nothing was found, while an unattended start ends with 24 and not 25.
const LoadCase kLoadCases[] = {
    {"FoundWithInfo", true, false, true, "Description", "Fixes the scope.", kApply, true, 0},
    {"FoundWithoutInfo", true, false, false, "", kApply, "", true, 0},
    {"InstalledWithInfo", true, true, true, kInstalledAlready, "", "", false, 24},
    {"InstalledWithoutInfo", true, true, false, kInstalledAlready, "", "", false, 24},
    {"NotFound", false, false, true, kNothingFound, "", "", false, 25},
    {"NotFoundWithoutInfo", false, false, false, kNothingFound, "", "", false, 25},
    {"NotFoundButInstalled", false, true, true, kNothingFound, "", "", false, 24},
    {"NotFoundButInstalledWithoutInfo", false, true, false, kNothingFound, "", "", false, 24},
};

class PatchLoad : public PatchFormFixture, public ::testing::WithParamInterface<LoadCase> {
protected:
    // Sets up the machine for both tests below and has to run before StartPatch(), which looks for
    // the installed program and the patch's entry while the form loads.
    void Arrange() {
        const LoadCase& c = GetParam();
        if (c.found) InstallVelquin();
        if (c.installed) MarkPatchInstalled();
        WritePatch(c.info ? std::vector<std::string>{"PATCHINFO:Fixes the scope."} : std::vector<std::string>{});
    }
};

TEST_P(PatchLoad, InteractiveShowsWhatTheUserCanDo) {
    const LoadCase& c = GetParam();
    Arrange();
    ASSERT_EQ(StartPatch(""), std::nullopt);
    installer::Patch1Form& form = Form();
    EXPECT_EQ(form.Caption(), "Fix1 1.0");
    EXPECT_EQ(form.lblPatchTitle.Caption(), "Fix1 1.0");
    const std::pair<const forms::Label*, std::string> labels[] = {{&form.lblPatchDescriptionTitle, c.description},
                                                                  {&form.lblPatchInfo, c.patchInfo},
                                                                  {&form.lblPatchInstructions, c.instructions}};
    // A label counts as shown only when it is visible and has text. For an empty expectation a
    // hidden label and a blank one are therefore equally good.
    for (const auto& [label, text] : labels) {
        EXPECT_EQ(Shows(*label) && !label->Caption().empty(), !text.empty()) << label->Caption();
        if (!text.empty()) {
            EXPECT_EQ(label->Caption(), text);
        }
    }
    // The underline marks the label as a heading, so it goes with the rows that can be applied. In
    // the row without PATCHINFO the font is still underlined though the label doesn't show.
    EXPECT_EQ(form.lblPatchDescriptionTitle.GetFont().Underline, c.next);
    EXPECT_EQ(Shows(form.cmdPatchNext), c.next);
    EXPECT_TRUE(Shows(form.cmdPatchCancel));
    // 5760 is where Next stands in the English layout. When Next is not offered Cancel moves there
    // from 4080, so no gap is left at the right.
    EXPECT_EQ(form.cmdPatchCancel.Left(), c.next ? 4080 : 5760) << "Cancel in Next's place";
}

TEST_P(PatchLoad, PassiveAndSilentEndOrApplyThePatch) {
    const LoadCase& c = GetParam();
    Arrange();
    const std::string before = c.found ? machine_.ReadFile(kPatchedFile) : "";
    // A refused start must leave the machine unchanged, so both modes can run one after the other
    // on it. The rows that apply the patch leave the loop after /PASSIVE; the silent success is
    // covered by the SilentNone row of PatchReboot.
    for (const char* mode : {"/PASSIVE", "/SILENT"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(StartPatch(mode), c.unattendedExit);
        EXPECT_TRUE(Notices().empty());
        EXPECT_EQ(Exists(kVelquinFolder + "\\Fix1.txt"), c.unattendedExit == 0) << "nothing touched before";
        if (c.unattendedExit == 0) {
            // Applying the patch also changes Velquin's own definition file, hidden and read-only
            // though it is.
            EXPECT_NE(machine_.ReadFile(kPatchedFile), before);
            break;  // the patch is installed now
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PatchLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Next and the restart ---------------------------------------------------------------

struct RebootCase {
    // One REBOOT value with the switches of the start, and the notice, restart request and exit
    // code it must lead to.
    const char* name;
    int reboot;
    std::string switches;
    std::string notice;  // empty: none shown
    bool restarts;
    int exit;
};

const std::string kSuccess = "The update patch was installed successfully.";
const std::string kRestart =
    "Your computer must be restarted in order for this program to work correctly. When you click OK, your computer "
    "will restart. Please save any open documents before clicking OK.";

// REBOOT:2 is the value to watch: the interactive run doesn't restart, but a silent or passive one
// does. With /NORESTART or /IU no restart is requested and the code is 3010, the Windows code for
// success with a restart still needed. Interactively REBOOT:1 puts the restart text behind the
// success text in a single message.
const RebootCase kRebootCases[] = {
    {"InteractiveNone", 0, "", kSuccess, false, 0},
    {"InteractiveAsked", 1, "", kSuccess + "\r\n" + kRestart, true, 0},
    {"InteractiveNeverRestarts", 2, "", kSuccess, false, 0},
    {"SilentNone", 0, "/SILENT", "", false, 0},
    {"SilentAsked", 1, "/SILENT", "", true, 0},
    {"SilentOther", 2, "/SILENT", "", true, 0},
    {"PassiveOther", 2, "/PASSIVE", "", true, 0},
    {"SilentNoRestart", 2, "/SILENT /NORESTART", "", false, 3010},
    {"SilentForAnUpdater", 1, "/SILENT /IU", "", false, 3010},
};

class PatchReboot : public PatchFormFixture, public ::testing::WithParamInterface<RebootCase> {};

// An unattended start does the whole run inside StartPatch(), so its code is final. Interactively
// that call only shows the form, and the code comes from the click on Next.
TEST_P(PatchReboot, TheRunEndsAsRebootAsks) {
    const RebootCase& c = GetParam();
    InstallVelquin();
    WritePatch({}, {"REBOOT:" + std::to_string(c.reboot)});
    // The list of requests may already hold some, so the check further down compares with this
    // count and not with zero.
    const std::size_t restarts = win32::RestartRequests().size();
    std::optional<int> code = StartPatch(c.switches);
    std::vector<std::string> notices;
    if (c.switches.empty()) {
        ASSERT_EQ(code, std::nullopt);
        // The message is closed as by its close box: its restart box stays unticked.
        win32test::RunDialog([&](HWND) { notices.push_back(installer::Install.TheCaptionLine); });
        code = Click(Form().cmdPatchNext);
    }
    EXPECT_EQ(code, c.exit);
    EXPECT_EQ(notices, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    EXPECT_EQ(win32::RestartRequests().size(), restarts + (c.restarts ? 1 : 0));
    EXPECT_EQ(machine_.ReadFile(kVelquinFolder + "\\Fix1.txt"), "fixed");
    // The flag must be down again at the end, or a later run in the same process would begin with
    // a restart pending.
    EXPECT_FALSE(installer::Install.PatchReboot);
    EXPECT_FALSE(Exists(installer::InstallLogFiles.LogFilePath)) << "the log goes";
}

INSTANTIATE_TEST_SUITE_P(Cases, PatchReboot, ::testing::ValuesIn(kRebootCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder comes from the installed Velquin: the definition names none, and Next asks for none.
TEST_F(PatchFormTest, NextGoesIntoTheFoundFolderAndShowsItsWindowAtLeastFourSeconds) {
    InstallVelquin();
    WritePatch();
    ASSERT_EQ(StartPatch(""), std::nullopt);
    // Read from the virtual clock, which moves itself forward during waits, so the four seconds
    // cost the test no real time.
    const std::int64_t before = win32::NowMillis();
    EXPECT_EQ(Click(Form().cmdPatchNext), 0);
    EXPECT_GE(win32::NowMillis() - before, 4000) << "a fast run keeps the waiting window 4 s more";
    EXPECT_EQ(installer::Install.ProgramPath, kVelquinFolder);
    EXPECT_TRUE(Exists(kVelquinFolder + "\\Fix1.txt"));
}

// Each ending closes the installer, so the form is started anew before the next one is tried.
TEST_F(PatchFormTest, CancelAndTheCloseBoxEndWith22) {
    InstallVelquin();
    WritePatch();
    ASSERT_EQ(StartPatch(""), std::nullopt);
    EXPECT_EQ(Click(Form().cmdPatchCancel), 22);
    ASSERT_EQ(StartPatch(""), std::nullopt);
    EXPECT_EQ(CloseBox(), 22);
    // An exit code set already stays.
    ASSERT_EQ(StartPatch(""), std::nullopt);
    // Set while the form is open: closing fills in 22 only when no other code is there, so 7 has
    // to come back.
    installer::Globals.ExitCode = 7;
    EXPECT_EQ(CloseBox(), 7);
    EXPECT_FALSE(Exists(kVelquinFolder + "\\Fix1.txt"));
}

// Reaches into the running installation through the step line observer, which is called while the
// click on Next is still being handled.
TEST_F(PatchFormTest, DuringTheRunCancelAndTheCloseBoxAreIgnored) {
    InstallVelquin();
    WritePatch();
    ASSERT_EQ(StartPatch(""), std::nullopt);
    std::vector<std::optional<int>> nested;
    installer::SetStepLineObserver([&](const std::string& line) {
        // Acts on one step only. The observer gets the other step lines too, and clicking on each
        // would add more results than the check expects.
        if (!Holds(line, " - BEGIN Copying Files")) return;
        nested.push_back(Click(Form().cmdPatchCancel));
        nested.push_back(CloseBox());
    });
    EXPECT_EQ(Click(Form().cmdPatchNext), 0);
    // The observer refers to the local list, so it must be taken off before the test ends; the
    // fixture's destructor would do it only after the list is gone.
    installer::SetStepLineObserver(nullptr);
    // An empty result means that the nested click or close didn't end the installer. Exactly two
    // entries also show that the step was reached, and just once.
    EXPECT_EQ(nested, (std::vector<std::optional<int>>{std::nullopt, std::nullopt}));
}

// A run-time error after the hook: text 37, the rollback takes the patch's line out of
// Velquin's file again, 23.
TEST_F(PatchFormTest, AFailedRunRollsBackAndEndsWith23) {
    InstallVelquin();
    WritePatch();
    const std::string before = machine_.ReadFile(kPatchedFile);
    // Both ways of running fail on the same machine. The second pass compares with the same
    // earlier content, which works only if the first rollback was complete.
    for (const char* mode : {"", "/SILENT"}) {
        SCOPED_TRACE(mode);
        // Has to be set before StartPatch(), because the silent run is already over when that call
        // returns. The thrown error stands for a run-time error in the middle of the installation.
        installer::SetStepLineObserver([](const std::string& line) {
            if (Holds(line, " - BEGIN Processing Links")) throw installer::VbError{5, "Invalid procedure call"};
        });
        std::optional<int> code = StartPatch(mode);
        if (*mode == '\0') code = Click(Form().cmdPatchNext);
        installer::SetStepLineObserver(nullptr);
        EXPECT_EQ(code, 23);
        EXPECT_EQ(installer::Install.TheCaptionLine, installer::UiText(installer::UI_TEXT_INSTALL_ERROR));
        EXPECT_EQ(machine_.ReadFile(kPatchedFile), before);
        // The content alone is not enough: the rollback writes to a hidden, read-only file and
        // both attributes must be there afterwards.
        EXPECT_EQ(GetFileAttributes(kPatchedFile.c_str()), DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY});
        EXPECT_FALSE(Exists(kVelquinFolder + "\\Fix1.txt"));
        EXPECT_FALSE(Exists(kVelquinFolder + "\\qormpatch.dat"));
    }
    // Read after both failed runs, and the file must hold the line just once.
    EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat"),
              "An error occurred while trying to install.\r\n");
}

TEST_F(PatchFormTest, AltF12KeepsTheLog) {
    InstallVelquin();
    WritePatch();
    ASSERT_EQ(StartPatch(""), std::nullopt);
    // The answer is laid ready before the key is pressed, since the message box opens while the
    // key is being handled and would otherwise wait for a user.
    win32test::AnswerMessageBox(IDOK);
    win32test::PressKey(Form().hWnd(), VK_F12, MOD_ALT);
    EXPECT_TRUE(installer::Globals.ShowLogAtExit);
    EXPECT_EQ(Click(Form().cmdPatchNext), 0);
    // The opposite of the ending in PatchReboot, where the log is gone after a run without this
    // key.
    EXPECT_TRUE(Exists(installer::InstallLogFiles.LogFilePath));
}

TEST_F(PatchFormTest, AMissingDisclaimerFileIsPassedOver) {
    InstallVelquin();
    // No licence.txt is written to the setup folder, so the DISCLAIMER section names a file that
    // can't be read. The patch must still go through to 0.
    WritePatch({}, {}, {{"DISCLAIMER", {"ENGLISH<USE>licence.txt"}}});
    ASSERT_EQ(StartPatch(""), std::nullopt);
    EXPECT_EQ(Click(Form().cmdPatchNext), 0);
    EXPECT_TRUE(Exists(kVelquinFolder + "\\Fix1.txt"));
}

// ---- Languages ----------------------------------------------------------------------------

struct LanguageCase {
    const char* language;
    bool wider;
    // Left empty for JAPANESE and RUSSIAN, where only the button sizes are checked and not the
    // caption.
    std::string next;
};

// Only the languages with longer button words get the wide layout. ENGLISH, JAPANESE and RUSSIAN
// keep the normal one.
const LanguageCase kLanguageCases[] = {
    {"ENGLISH", false, "Next >"},      {"FRENCH", true, "Suivant >"}, {"SPANISH", true, "Siguiente >"},
    {"GERMAN", true, "Weiter >"},      {"ITALIAN", true, "Avanti >"}, {"DUTCH", true, "Volgende >"},
    {"PORTUGESE", true, "Seguinte >"}, {"JAPANESE", false, ""},       {"RUSSIAN", false, ""},
};

// Velquin is installed once and each round writes a new definition and starts again, so no
// language may leave anything behind that changes the next round's layout.
TEST_F(PatchFormTest, TheLongerEuropeanWordsWidenBothButtons) {
    InstallVelquin();
    for (const LanguageCase& c : kLanguageCases) {
        SCOPED_TRACE(c.language);
        WritePatch({}, {}, {}, {std::string("USELANGUAGE:") + c.language});
        ASSERT_EQ(StartPatch(""), std::nullopt);
        const installer::Patch1Form& form = Form();
        // Both buttons grow by 1000 towards the left. Next keeps its right edge, 5760 + 1455 =
        // 4760 + 2455 = 7215. Cancel has to move by 2000, its own growth and Next's, and so the
        // gap between them stays 225: 5760 - 5535 before and 4760 - 4535 after.
        EXPECT_EQ(form.cmdPatchCancel.Left(), c.wider ? 2080 : 4080);
        EXPECT_EQ(form.cmdPatchCancel.Width(), c.wider ? 2455 : 1455);
        EXPECT_EQ(form.cmdPatchNext.Left(), c.wider ? 4760 : 5760);
        EXPECT_EQ(form.cmdPatchNext.Width(), c.wider ? 2455 : 1455);
        if (!c.next.empty()) {
            EXPECT_EQ(form.cmdPatchNext.Caption(), c.next);
        }
    }
}

}  // namespace
