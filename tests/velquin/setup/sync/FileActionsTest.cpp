// The page's file actions: loading a setup INI file (also one in the Vexor
// layout), saving one, exporting the Vexor setup file in service mode, each
// through a file chooser that the test answers.
#include "SyncTestFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestFiles.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/TriggerSettings.h"
#include "velquin/setup/sync/SyncPageTexts.h"
#include "velquin/support/FullDisk.h"
#include "velquin/settings/VexorSetupFile.h"

namespace sync_test {
namespace {

class FileActions : public SyncTest {
protected:
    std::string FileText(const std::string& path) const {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    win32::FileDialogRequest LastChooser() const {
        const auto choosers = win32test::FileDialogs();
        return choosers.empty() ? win32::FileDialogRequest{} : choosers.back().request;
    }
};

TEST_F(FileActions, LoadingTakesEitherLayoutAndAppendsTheExtension) {
    AxisSettingsTable[1].Gear = 2.5;
    ASSERT_TRUE(WriteSetupIni(Path("own.ini")));
    // A Vexor file that does not name its layout: only the second attempt takes it.
    ASSERT_TRUE(ExportVxSetup(Path("old.vx")));
    std::string vexor = FileText(Path("old.vx"));
    vexor.erase(0, vexor.find("[Vexor\\X]"));
    std::ofstream(Path("old.vx"), std::ios::binary) << vexor;
    SetAxisDefaults(-1);
    std::ofstream(Path("empty.ini")) << "nothing of ours\n";
    const struct {
        const char* chosen;
        const char* status;
        double gear;  // Y's gear afterwards
    } cases[] = {
        {"own", "INI file loaded successfully.", 2.5},  // read as own.ini
        {"old.vx", "Vexor INI file loaded.", 2.5},
        {"empty.ini", "Error while loading INI file.", 1.0},
    };
    for (const auto& c : cases) {
        SetAxisDefaults(-1);
        win32test::AnswerFileDialog(Path(c.chosen));
        Click(IDC_LOAD_INI);
        EXPECT_EQ(Status(), c.status) << c.chosen;
        EXPECT_DOUBLE_EQ(AxisSettingsTable[1].Gear, c.gear) << c.chosen;
    }
}

// A read resets the axes before it parses: a file that does not load must not
// leave those defaults behind, nor half of what it held.
TEST_F(FileActions, AFileThatDoesNotLoadLeavesEverySettingAsItWas) {
    AxisSettingsTable[1].Gear = 2.5;
    AxisSettingsTable[3].MotorSteps = 800;
    TriggerSettings.TriggerMode = 3;
    ASSERT_TRUE(WriteSetupIni(Path("own.ini")));
    SetAxisDefaults(-1);
    win32test::AnswerFileDialog(Path("own.ini"));
    Click(IDC_LOAD_INI);
    ASSERT_EQ(Status(), "INI file loaded successfully.");
    win32test::AnswerFileDialog(Path("before.ini"));
    Click(IDC_SAVE_INI);

    const struct {
        const char* name;
        const char* text;
    } files[] = {
        {"text.ini", "nothing of ours\n"},
        {"program-only.ini", "[Common]\nFileVersion=1.62\n[Connect]\nBaudRate=9600\n"},
        {"cut.ini", "[Common]\nFileVersion=1.62\n[Fenlo\\Y]\nGear=7\n[Vexor\\X]\nGear=9\n"},
        {"vexor-without-axes.vx", "[Maeander]\nCountX=3\n[Chain]\nToPos=4\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        std::ofstream(Path(f.name), std::ios::binary) << f.text;
        win32test::AnswerFileDialog(Path(f.name));
        Click(IDC_LOAD_INI);
        EXPECT_EQ(Status(), "Error while loading INI file.");
        EXPECT_DOUBLE_EQ(AxisSettingsTable[1].Gear, 2.5);
        win32test::AnswerFileDialog(Path("after.ini"));
        Click(IDC_SAVE_INI);
        EXPECT_EQ(FileText(Path("after.ini")), FileText(Path("before.ini")));
    }
}

// The pages show what a load brought, rounded in the axes' units (Z's relieve speed in
// mm/s through a gear of 3.5): showing it must not store the rounded value back.
TEST_F(FileActions, ShowingALoadedFileChangesNoneOfItsValues) {
    std::ofstream(Path("geared.ini"), std::ios::binary) << "[Fenlo\\Z]\r\nGear=3.5\r\nCalBSpeed=0.5\r\n";
    win32test::AnswerFileDialog(Path("geared.ini"));
    Click(IDC_LOAD_INI);
    ASSERT_EQ(Status(), "INI file loaded successfully.");
    win32test::AnswerFileDialog(Path("before.ini"));
    Click(IDC_SAVE_INI);
    const std::string before = FileText(Path("before.ini"));
    const std::string zAxis = before.substr(before.find("[Fenlo\\Z]"));
    EXPECT_NE(zAxis.find("\r\nCalBSpeed=0.5\r\n"), std::string::npos) << zAxis;

    std::ofstream(Path("empty.ini"), std::ios::binary).flush();
    win32test::AnswerFileDialog(Path("empty.ini"));
    Click(IDC_LOAD_INI);
    EXPECT_EQ(Status(), "Error while loading INI file.");
    win32test::AnswerFileDialog(Path("after.ini"));
    Click(IDC_SAVE_INI);
    EXPECT_EQ(FileText(Path("after.ini")), before);
}

// A setup file holds some 11 KB: one of more than 1 MB is none, and is refused unread,
// with its reason, before it holds the window.
TEST_F(FileActions, AFileFarLargerThanAnyIniIsRefusedWithItsReason) {
    win32test::AnswerFileDialog(Path("before.ini"));
    Click(IDC_SAVE_INI);
    std::ofstream(Path("huge.ini"), std::ios::binary) << "[Fenlo\\Y]\r\nGear=7\r\n" << std::string(2 << 20, '\n');
    win32test::AnswerFileDialog(Path("huge.ini"));
    Click(IDC_LOAD_INI);
    EXPECT_EQ(Status(), "Error: file larger than 1 MB, too large for an INI file.");
    win32test::AnswerFileDialog(Path("after.ini"));
    Click(IDC_SAVE_INI);
    EXPECT_EQ(FileText(Path("after.ini")), FileText(Path("before.ini")));
}

TEST_F(FileActions, TheLoadChooserSpeaksTheUserLanguage) {
    const struct {
        int language;
        const char* title;
        const char* allFiles;
    } cases[] = {
        {kLanguageEnglish, "Load INI Setup File: ", "All files (*.*)"},
        {kLanguageGerman, "INI Setup Datei laden: ", "Alle Dateien (*.*)"},
        {kLanguageFrench,
         "Ouvrier fichier des donn\xE9"
         "es INI: ",
         "Tous fichiers (*.*)"},
    };
    for (const auto& c : cases) {
        ProgramSettings.Language = c.language;
        win32test::CancelFileDialog();
        Click(IDC_LOAD_INI);
        const win32::FileDialogRequest chooser = LastChooser();
        EXPECT_FALSE(chooser.save);
        EXPECT_EQ(chooser.title, c.title);
        ASSERT_EQ(chooser.filters.size(), 2u);
        EXPECT_EQ(chooser.filters[0].second, "*.ini;*.vx");
        EXPECT_EQ(chooser.filters[1].first, c.allFiles);
        EXPECT_EQ(Status(), "") << "a cancelled chooser shows nothing";
    }
}

TEST_F(FileActions, SavingWritesTheSetupIniFile) {
    AxisSettingsTable[2].MotorSteps = 800;
    win32test::AnswerFileDialog(Path("mine"));
    Click(IDC_SAVE_INI);
    EXPECT_EQ(Status(), "INI file saved successfully.");
    const win32::FileDialogRequest chooser = LastChooser();
    EXPECT_TRUE(chooser.save);
    EXPECT_EQ(chooser.title, "Save Velquin Setup INI File: ");
    EXPECT_TRUE(chooser.flags & OFN_OVERWRITEPROMPT);

    SetAxisDefaults(-1);
    ASSERT_TRUE(ReadSetupIni(SetupFileFormat::Velquin, Path("mine.ini"), ProgramSections::Read));
    EXPECT_EQ(AxisSettingsTable[2].MotorSteps, 800);
}

TEST_F(FileActions, AFileThatCannotBeOpenedIsReportedInABox) {
    win32test::AnswerFileDialog(Path("no-such-folder/setup.ini"));
    Click(IDC_SAVE_INI);
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Error while opening file.");
    EXPECT_EQ(boxes[0].request.caption, "ERROR");
    EXPECT_TRUE(boxes[0].request.type & MB_ICONERROR);
    EXPECT_EQ(Status(), "");
}

TEST(SaveOpenError, AWriteProtectedMediumIsNamed) {
    EXPECT_EQ(SaveOpenErrorText(19), "Error while opening file.\n\nWrite protected.");
    EXPECT_EQ(SaveOpenErrorText(5), "Error while opening file.");
}

TEST_F(FileActions, SavingReplacesAnExistingFileWhole) {
    // The chooser already asked about overwriting; nothing of the old file stays.
    std::ofstream(Path("keep.ini")) << "[Common]\r\nFileVersion=1.0\r\n\r\n" << std::string(10000, 'x');
    win32test::AnswerFileDialog(Path("keep.ini"));
    Click(IDC_SAVE_INI);
    const std::string text = FileText(Path("keep.ini"));
    EXPECT_EQ(text.rfind("[Common]\r\nFileVersion=1.62\r\n", 0), 0u);
    EXPECT_EQ(text.find("xxx"), std::string::npos);
}

// Save INI onto a full disk: the save fails and says so, and under the chosen name
// stays what was there before, nothing when there was nothing.
TEST_F(FileActions, ASaveOntoAFullDiskLeavesWhatWasThere) {
    FullDisk disk(WorkDir() / "disk");
    const std::string old = "[Common]\r\nFileVersion=1.0\r\n";
    fenlo_test::WriteFileBytes(disk.Folder() / "old.ini", old);
    disk.Fill();
    for (const char* name : {"new.ini", "old.ini"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = disk.Folder() / name;
        const bool existed = std::filesystem::exists(file);
        win32test::AnswerFileDialog(file.string());
        Click(IDC_SAVE_INI);
        EXPECT_EQ(Status(), "Error while saving INI file.");
        if (existed)
            EXPECT_EQ(FileText(file.string()), old);
        else
            EXPECT_FALSE(std::filesystem::exists(file)) << "an empty file was left under the chosen name";
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    }
}

TEST_F(FileActions, ExportIsOfferedInServiceModeOnly) {
    EXPECT_FALSE(IsWindowVisible(Box(IDC_EXPORT_VX)));
    RestartInServiceMode(true);
    ASSERT_TRUE(IsWindowVisible(Box(IDC_EXPORT_VX)));

    win32test::AnswerFileDialog(Path("vexor"));
    Click(IDC_EXPORT_VX);
    EXPECT_EQ(Status(), "Setup file successfully exported.");
    EXPECT_EQ(LastChooser().title, "Export VX Setup File: ");
    EXPECT_NE(FileText(Path("vexor.vx")).find("[Vexor]"), std::string::npos);

    win32test::AnswerFileDialog(Path("no-such-folder/vexor.vx"));
    Click(IDC_EXPORT_VX);
    EXPECT_EQ(Status(), "Error while writing Setup file.");
}

// Velquin's own export of the older family's file, loaded back through the page:
// what that layout holds comes back (velocities through a gear other than 1 too),
// and what it does not hold stays as it was.
TEST_F(FileActions, AnExportedVexorFileLoadsBackUnchanged) {
    RestartInServiceMode(true);
    AxisSettings& y = AxisSettingsTable[1];
    y.Gear = 2.5;
    y.Pitch = 4;
    y.VMax = 30;
    y.Vel = 12;
    ManualMoveSettings.VCal[1] = 10;
    AxisSettingsTable[2].Gear = 3;
    AxisSettingsTable[2].LimitSwRefPolarity = 0;
    AxisSettingsTable[3].CalBSpeed = 0.25;
    AxisSettingsTable[0].EncoderRefSpeed = 2;
    TriggerSettings.TriggerFreq = 1;
    TriggerSettings.TriggerDistance = 3;
    SnapshotSettings.SnapshotLevel = 1;
    ASSERT_TRUE(WriteSetupIni(Path("mine.ini")));
    win32test::AnswerFileDialog(Path("mine.ini"));
    Click(IDC_LOAD_INI);
    ASSERT_EQ(Status(), "INI file loaded successfully.");
    win32test::AnswerFileDialog(Path("before.ini"));
    Click(IDC_SAVE_INI);

    win32test::AnswerFileDialog(Path("old"));
    Click(IDC_EXPORT_VX);
    ASSERT_EQ(Status(), "Setup file successfully exported.");
    win32test::AnswerFileDialog(Path("old.vx"));
    Click(IDC_LOAD_INI);
    ASSERT_EQ(Status(), "INI file loaded successfully.");  // the file names its layout
    win32test::AnswerFileDialog(Path("after.ini"));
    Click(IDC_SAVE_INI);
    EXPECT_EQ(FileText(Path("after.ini")), FileText(Path("before.ini")));
}

}  // namespace
}  // namespace sync_test
