// The main window's own behaviour: the About box and the settings file that
// cannot be written.
#include <gtest/gtest.h>

#include "velquin/resources/MainDialogIds.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/settings/SafeFileWriter.h"
#include "velquin/support/FullDisk.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/ModalHost.h"
#include "win32/TestDriver.h"
#include "TestFiles.h"

#include <filesystem>
#include <string>

namespace {

using MainWindowBehaviour = VelquinFixture;

}  // namespace

// IDD_ABOUTBOX has to come up exactly once for one WM_SYSCOMMAND, and its text must name the
// version.
TEST_F(MainWindowBehaviour, TheSystemMenuOpensTheAboutBox) {
    std::string text;
    // The callback is registered before the command is sent, since the dialog opens while
    // SendMessage is still running. It copies the text while it has the dialog's handle, so the
    // checks below work on the copy.
    win32test::RunDialog([&](HWND about) { text = win32test::Text(win32test::Control(about, IDC_ABOUT_TEXT)); });
    SendMessage(MainWindow(), WM_SYSCOMMAND, 16, 0);
    const auto dialogs = win32test::Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.templateId, IDD_ABOUTBOX);
    EXPECT_EQ(text, "Velquin 1.62");
}

TEST_F(MainWindowBehaviour, TheSystemMenuOffersTheAboutItemInWindows1252) {
    const HMENU menu = GetSystemMenu(MainWindow(), FALSE);
    char text[64] = {};
    // MF_BYCOMMAND makes 16 a command identifier, the one the test above sends, and not a position
    // in the menu. GetMenuString returns 0 for a missing item, which stops the test before the
    // text is compared.
    ASSERT_GT(GetMenuString(menu, 16, text, sizeof text, MF_BYCOMMAND), 0);
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows:
    // the "b" and "e" of "ber" would otherwise become part of the character.
    EXPECT_STREQ(text,
                 "Inf&o \xFC"
                 "ber Velquin...");  // one byte for the umlaut
}

TEST_F(MainWindowBehaviour, ASettingsFileThatCannotBeWrittenIsReported) {
    // A folder that already has the file's name makes it impossible to create or replace the file,
    // whatever rights the user has.
    std::filesystem::create_directory(WorkDir() / "Velquin.ini");  // in the way of the file
    // The answer has to be set before Close(), because the message box comes up during the call.
    win32test::AnswerMessageBox(IDCANCEL);
    Close();
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Cannot write " + (WorkDir() / "Velquin.ini").string());
    // The type also carries the button bits, so MB_ICONMASK cuts out the icon before the
    // comparison.
    EXPECT_EQ(boxes[0].request.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

// At exit the settings go to "Velquin.ini"; on a failing disk the user's last
// file stays whole and the user is told.
class SettingsAtExitOnAFailingDisk : public VelquinFixture, public ::testing::WithParamInterface<DiskFault> {
protected:
    // Clearing the fault in the destructor covers a failed ASSERT as well. A derived destructor
    // runs before its base's, so the fault is gone by the time the fixture cleans up.
    ~SettingsAtExitOnAFailingDisk() override { InjectDiskFault(DiskFault::None); }
};

TEST_P(SettingsAtExitOnAFailingDisk, TheOldFileStaysAndTheUserIsTold) {
    const std::filesystem::path file = WorkDir() / "Velquin.ini";
    // The old file is written before the fault is injected, so the fault can only meet the write
    // at exit.
    fenlo_test::WriteFileBytes(file, "[Common]\r\nLanguage=1\r\n");
    InjectDiskFault(GetParam(), 2000);
    win32test::AnswerMessageBox(IDCANCEL);
    Close();
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Cannot write " + file.string());
    // The comparison is byte for byte, line ends included, so even a rewrite with the same
    // settings in another form would fail.
    EXPECT_EQ(fenlo_test::ReadFileBytes(file), "[Common]\r\nLanguage=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(EachFault, SettingsAtExitOnAFailingDisk,
                         ::testing::Values(DiskFault::CannotCreate, DiskFault::DiskFull, DiskFault::RenameRefused),
                         [](const auto& info) {
                             // The default branch names RenameRefused. A further fault in the list
                             // needs its own case here, or two tests would get the same name,
                             // which GoogleTest refuses.
                             switch (info.param) {
                                 case DiskFault::CannotCreate: return "CannotCreate";
                                 case DiskFault::DiskFull: return "DiskFullPartway";
                                 default: return "RenameRefused";
                             }
                         });

// Closing on a full disk: the failure is said while the main window is still there,
// with Retry and Cancel. Cancel closes with the old settings file whole; Retry, once
// the user has made room, writes the session's settings.
struct CloseOnAFullDiskCase {
    const char* name;
    // The button id the box is answered with; it also decides whether the callback makes room and
    // which file content is expected.
    int answer;
};

class ClosingOnAFullDisk : public VelquinFixture, public ::testing::WithParamInterface<CloseOnAFullDiskCase> {
protected:
    // The old file must be written while there is still room, so Fill() comes after it. The
    // working folder is changed before the program starts, so its relative "Velquin.ini" lands on
    // the full disk.
    void BeforeStart() override {
        fenlo_test::WriteFileBytes(m_disk.Folder() / "Velquin.ini", kOld);
        m_disk.Fill();
        std::filesystem::current_path(m_disk.Folder());  // Velquin's working folder
    }

    static constexpr const char* kOld = "[Common]\r\nLanguage=0\r\n";
    // The initialiser uses WorkDir(), which works because the base class is constructed before
    // this member.
    FullDisk m_disk{WorkDir() / "disk"};
};

TEST_P(ClosingOnAFullDisk, TheFailureIsSaidWhileTheWindowIsThere) {
    const std::filesystem::path file = m_disk.Folder() / "Velquin.ini";
    // The handle is taken before Close(), so the callback and the owner check can still compare
    // against it once the window is gone.
    const HWND main = MainWindow();
    bool windowShown = false;
    win32test::AnswerMessageBoxWhen(GetParam().answer, [&] {
        // Both conditions are sampled inside the callback, at the time of the box; after Close()
        // returns they could no longer tell when the box came.
        windowShown = IsWindowVisible(main) && !win32::IsDialogEnded(main);
        // Only the Retry case makes room, and it does so before the box is answered, so the second
        // attempt finds space.
        if (GetParam().answer == IDRETRY) m_disk.MakeRoom();
        return true;
    });
    Close();
    const auto boxes = win32test::MessageBoxes();
    // One box in both cases: a retry that succeeds must not ask again, and Cancel must not lead to
    // a second report.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Cannot write " + file.string());
    EXPECT_EQ(boxes[0].request.type & MB_TYPEMASK, static_cast<UINT>(MB_RETRYCANCEL));
    EXPECT_EQ(boxes[0].request.owner, main);
    EXPECT_TRUE(windowShown) << "the box came after the main window had gone";
    const std::string text = fenlo_test::ReadFileBytes(file);
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with these lines. The old file has Language directly after [Common], gives npos here and
    // would fail.
    if (GetParam().answer == IDRETRY)
        EXPECT_EQ(text.rfind("[Common]\r\nFileVersion=1.62\r\n", 0), 0u) << "the retry wrote the settings";
    else
        EXPECT_EQ(text, kOld);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, ClosingOnAFullDisk,
                         ::testing::Values(CloseOnAFullDiskCase{"Cancel", IDCANCEL},
                                           CloseOnAFullDiskCase{"RetryAfterMakingRoom", IDRETRY}),
                         [](const auto& info) { return std::string(info.param.name); });
