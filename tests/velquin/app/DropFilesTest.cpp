// Files dropped on the main window reach their readers by extension, in any case
// of the extension, with the path opened as it was given.
#include "velquin/support/OperationFixture.h"

#include "velquin/settings/PageSettings.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/VexorSetupFile.h"
#include "win32/TestDriver.h"

#include <string>
#include <vector>

namespace operation_test {
namespace {

class DropFilesTest : public OperationFixture {
protected:
    // A settings file of the format with X's home position 12.5; afterwards the
    // program's own value is 0 again.
    std::string WriteSettingsFile(const std::string& name, SetupFileFormat format) {
        const std::string path = (WorkDir() / name).string();
        ManualMoveSettings.HomePos[0] = 12.5;
        const bool written = format == SetupFileFormat::Velquin ? WriteSetupIni(path) : ExportVxSetup(path);
        EXPECT_TRUE(written) << path;
        ManualMoveSettings.HomePos[0] = 0.0;
        return path;
    }
    void Drop(const std::vector<std::string>& paths) { win32test::DropFiles(MainWindow(), paths); }
};

TEST_F(DropFilesTest, ASetupIniFileIsReadWhateverTheCaseOfItsExtension) {
    Drop({WriteSettingsFile("Other.Ini", SetupFileFormat::Velquin)});
    EXPECT_EQ(ManualMoveSettings.HomePos[0], 12.5);
}

// A file read flashes the caption once; one that could not be read does not.
TEST_F(DropFilesTest, AFileReadFlashesTheCaptionOnce) {
    Drop({(WorkDir() / "missing.ini").string()});
    EXPECT_EQ(win32::FlashOf(MainWindow()).flashes, 0);
    Drop({WriteSettingsFile("Other.ini", SetupFileFormat::Velquin)});
    EXPECT_EQ(win32::FlashOf(MainWindow()).flashes, 1);
    EXPECT_TRUE(win32::FlashOf(MainWindow()).flashed);
}

TEST_F(DropFilesTest, AVexorSetupFileIsReadInItsOwnLayout) {
    Drop({WriteSettingsFile("stage.vX", SetupFileFormat::Vexor)});
    EXPECT_EQ(ManualMoveSettings.HomePos[0], 12.5);
}

TEST_F(DropFilesTest, FilesWithoutAKnownExtensionAreLeftAlone) {
    const std::string inFolder = (WorkDir() / "my.settings").string();
    std::filesystem::create_directory(inFolder);
    const std::string plain = WriteSettingsFile("my.settings/plain", SetupFileFormat::Velquin);
    const std::string longExtension = WriteSettingsFile("data.inixx", SetupFileFormat::Velquin);
    Drop({plain, longExtension, (WorkDir() / "missing.ini").string()});
    EXPECT_EQ(ManualMoveSettings.HomePos[0], 0.0);
}

TEST_F(DropFilesTest, SeveralFilesAreReadInTheirOrder) {
    const std::string first = WriteSettingsFile("first.ini", SetupFileFormat::Velquin);
    ManualMoveSettings.HomePos[0] = 7.0;
    const std::string second = (WorkDir() / "second.ini").string();
    ASSERT_TRUE(WriteSetupIni(second));
    ManualMoveSettings.HomePos[0] = 0.0;
    Drop({first, second});
    EXPECT_EQ(ManualMoveSettings.HomePos[0], 7.0);
}

}  // namespace
}  // namespace operation_test
