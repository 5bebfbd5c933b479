// The system-file question and the message form Notice2.
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "TestImages.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "win32/Gdi.h"

namespace {

using namespace uninstalltest;
using uninstaller::Notice2;
using uninstaller::SysBackupFiles;

// Both forms are modal, so each case sets up a callback first and then makes the call that opens
// the form; the callback must close it, or the call would not return.
class SystemFileAndNoticeTest : public FormsFixture {
protected:
    static std::string TextOf(const forms::Control& control) { return win32test::Text(control.hWnd()); }
    // Shows Notice2 with the text and caption through its hook; look runs while it is up.
    static void ShowNotice(const std::string& text, const std::string& caption, const std::function<void()>& look) {
        // Pressing the button after look closes the notice, so what look wants from the windows
        // has to be copied out while it runs.
        win32test::RunDialog([look](HWND) {
            look();
            win32test::Click(Notice2().Command1.hWnd());
        });
        uninstaller::ShowNotice2(text, caption);
    }
};

struct SystemFileCase {
    const char* name;
    bool restore;  // else the keep button
    bool answer;
};

class SystemFileAnswers : public SystemFileAndNoticeTest, public ::testing::WithParamInterface<SystemFileCase> {};

// Caption and button text are read in the callback along with the answer, because the form is on
// screen only then. The comparisons follow once the hook has returned.
TEST_P(SystemFileAnswers, RestoreOnlyByItsButton) {
    std::string caption, keep;
    win32test::RunDialog([&](HWND dlg) {
        caption = win32test::Text(dlg);
        keep = TextOf(SysBackupFiles().cmdNoRestore);
        auto& form = SysBackupFiles();
        win32test::Click((GetParam().restore ? form.cmdRestore : form.cmdNoRestore).hWnd());
    });
    EXPECT_EQ(uninstaller::Forms().ConfirmRestoreSystemFiles(), GetParam().answer);
    EXPECT_EQ(caption, "Velquin 1.62 Uninstall");
    EXPECT_EQ(keep, "DO NOT RESTORE OLD SYSTEM FILES!");
}

INSTANTIATE_TEST_SUITE_P(Answers, SystemFileAnswers,
                         ::testing::Values(SystemFileCase{"Restore", true, true}, SystemFileCase{"Keep", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing without a choice has to count as "keep", the answer that leaves the system files as they
// are.
TEST_F(SystemFileAndNoticeTest, TheSystemFileCloseBoxKeepsTheNewFiles) {
    win32test::RunDialog([](HWND dlg) { SendMessage(dlg, WM_CLOSE, 0, 0); });
    EXPECT_FALSE(uninstaller::Forms().ConfirmRestoreSystemFiles());
}

// Base 1000 is Traditional Chinese, whose charset is 136. The expected sizes are twips at 15 to
// the pixel: a form 285 pixels high, the second label at 144 and the restore button at 208.
TEST_F(SystemFileAndNoticeTest, FarEastLanguagesGiveTheSystemFileTextsMoreRoom) {
    uninstaller::State.LanguageBase = 1000;
    SIZE size{};
    RECT label2{}, restore{};
    win32test::RunDialog([&](HWND dlg) {
        size = SizeOf(dlg);
        label2 = PlaceOf(SysBackupFiles().Label2.hWnd());
        restore = PlaceOf(SysBackupFiles().cmdRestore.hWnd());
        EXPECT_EQ(SysBackupFiles().Label1.GetFont().Charset, 136);
        SendMessage(dlg, WM_CLOSE, 0, 0);
    });
    // The answer is of no interest here; the call just opens the form for the callback above.
    uninstaller::Forms().ConfirmRestoreSystemFiles();
    EXPECT_EQ(size.cy, 4275 / 15);
    EXPECT_EQ(label2.top, 2160 / 15);
    EXPECT_EQ(restore.top, 3120 / 15);
}

// Text and caption as the caller passes them, with what the form must make of them. An empty
// caption is shown as "Notice"; one that is given is shown unchanged.
struct NoticeCase {
    const char* name;
    std::string text;
    std::string caption;
    const char* shownCaption;
    // 5400 / 15 is 360 pixels; 6612 / 15 is 440.8 and is rounded to 441.
    int labelWidthPx;  // 5400 or 6612 twips
};

class NoticeLayout : public SystemFileAndNoticeTest, public ::testing::WithParamInterface<NoticeCase> {};

// The label takes one of two widths according to its text, and the form's width and the button's
// position have to follow from it.
TEST_P(NoticeLayout, TheFormFollowsItsText) {
    RECT label{}, ok{};
    SIZE form{};
    std::string caption;
    ShowNotice(GetParam().text, GetParam().caption, [&] {
        caption = win32test::Text(Notice2().hWnd());
        label = PlaceOf(Notice2().Label1.hWnd());
        ok = PlaceOf(Notice2().Command1.hWnd());
        form = SizeOf(Notice2().hWnd());
        EXPECT_EQ(TextOf(Notice2().Label1), GetParam().text);
        EXPECT_TRUE(IsWindowVisible(Notice2().Command1.hWnd()));
    });
    EXPECT_EQ(caption, GetParam().shownCaption);
    EXPECT_EQ(label.right - label.left, GetParam().labelWidthPx);
    // The form is 1080 + 200 twips wider than its label, rounded to the nearest pixel: 360 gives
    // (1080 + 5400 + 200 + 7) / 15 = 445, and 441 gives 526.
    EXPECT_EQ(form.cx, (1080 + GetParam().labelWidthPx * 15 + 200 + 7) / 15);
    // Compares the middle of the button with the middle of the form. It is done in doubles so that
    // an odd width does not lose its half pixel.
    EXPECT_NEAR((ok.left + ok.right) / 2.0, form.cx / 2.0, 1.0);
    EXPECT_GT(ok.top, label.top);
}

// The 40 letters need the narrow label, the long sentence the wide one.
INSTANTIATE_TEST_SUITE_P(
    Texts, NoticeLayout,
    ::testing::Values(NoticeCase{"ShortWithOwnCaption", std::string(40, 'x'), "", "Notice", 360},
                      NoticeCase{"LongWithCallersCaption",
                                 "Qorm Setup Uninstall Module.  Do NOT delete this program as it is most likely used "
                                 "by one or more programs on your computer for uninstall functionality.",
                                 "Qorm Setup v7.2 Uninstall Module", "Qorm Setup v7.2 Uninstall Module", 441}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemFileAndNoticeTest, NoticeShowsTheInformationPictureAndIsSavedForALook) {
    ASSERT_TRUE(present::InstallRealFonts());
    ShowNotice("The program has been removed.", "", [] {
        POINT client{};
        const win32::Canvas canvas = ClientRender(Notice2().hWnd(), client);
        EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("notice2.png")));
        const RECT box = PlaceOf(Notice2().Picture1.hWnd());
        // The corner of the picture box must show the form's own colour, and a point well inside
        // it must not; together they show that the picture was drawn and that its background lets
        // the form through.
        EXPECT_EQ(canvas.Pixel(client.x + box.left + 1, client.y + box.top + 1), GetSysColor(COLOR_3DFACE));
        EXPECT_NE(canvas.Pixel(client.x + box.left + 24, client.y + box.top + 40), GetSysColor(COLOR_3DFACE));
    });
    // The system-file form is saved in the same case while the real fonts are still installed.
    win32test::RunDialog([](HWND) {
        POINT client{};
        EXPECT_TRUE(present::SavePng(ClientRender(SysBackupFiles().hWnd(), client),
                                     fenlo_test::ImagePath("sys_backup_files.png")));
        win32test::Click(SysBackupFiles().cmdNoRestore.hWnd());
    });
    uninstaller::Forms().ConfirmRestoreSystemFiles();
    present::UninstallRealFonts();
}

}  // namespace
