// The main window's own behaviour: the About box and the settings file that
// cannot be written.
#include <gtest/gtest.h>

#include "velquin/resources/MainDialogIds.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/settings/SafeFileWriter.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/TestDriver.h"
#include "TestFiles.h"

#include <filesystem>
#include <string>

namespace {

using MainWindowBehaviour = VelquinFixture;

}  // namespace

TEST_F(MainWindowBehaviour, TheSystemMenuOpensTheAboutBox) {
    std::string text;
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
    ASSERT_GT(GetMenuString(menu, 16, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text,
                 "Inf&o \xFC"
                 "ber Velquin...");  // one byte for the umlaut
}

TEST_F(MainWindowBehaviour, ASettingsFileThatCannotBeWrittenIsReported) {
    std::filesystem::create_directory(WorkDir() / "Velquin.ini");  // in the way of the file
    Close();
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Cannot write " + (WorkDir() / "Velquin.ini").string());
    EXPECT_EQ(boxes[0].request.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

// At exit the settings go to "Velquin.ini"; on a failing disk the user's last
// file stays whole and the user is told.
class SettingsAtExitOnAFailingDisk : public VelquinFixture, public ::testing::WithParamInterface<DiskFault> {
protected:
    ~SettingsAtExitOnAFailingDisk() override { InjectDiskFault(DiskFault::None); }
};

TEST_P(SettingsAtExitOnAFailingDisk, TheOldFileStaysAndTheUserIsTold) {
    const std::filesystem::path file = WorkDir() / "Velquin.ini";
    fenlo_test::WriteFileBytes(file, "[Common]\r\nLanguage=1\r\n");
    InjectDiskFault(GetParam(), 2000);
    Close();
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Cannot write " + file.string());
    EXPECT_EQ(fenlo_test::ReadFileBytes(file), "[Common]\r\nLanguage=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(EachFault, SettingsAtExitOnAFailingDisk,
                         ::testing::Values(DiskFault::CannotCreate, DiskFault::DiskFull, DiskFault::RenameRefused),
                         [](const auto& info) {
                             switch (info.param) {
                                 case DiskFault::CannotCreate: return "CannotCreate";
                                 case DiskFault::DiskFull: return "DiskFullPartway";
                                 default: return "RenameRefused";
                             }
                         });
