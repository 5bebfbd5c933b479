/*
 * Runs the startup load and the exit save in a temporary folder and checks the reported source
 * together with the global settings. The first test adds files step by step, so each load also
 * sees the files left by the steps before. The second saves a changed value and loads it again.
 */
#include "velquin/settings/StartupSettings.h"

#include "velquin/support/SettingsFiles.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupSettingsTest, ReadsVelquinIniOrElseTheVexorFile) {
    TemporaryFolder folder;
    EXPECT_EQ(LoadStartupSettings(folder.Path()), StartupSettingsSource::Defaults);
    EXPECT_EQ(ProgramSettings.ServiceMode, 0);

    WriteFileBytes(folder / "TALBOR4.INI", "[Vexor]\r\nBaudRate=4800\r\n");
    EXPECT_EQ(LoadStartupSettings(folder.Path()), StartupSettingsSource::VexorFallback);
    EXPECT_EQ(ProgramSettings.BaudRate, 4800);

    // A Velquin.ini without a counted section fails, so the Vexor file is read too.
    WriteFileBytes(folder / "Velquin.ini", "[Connect]\r\nShowProt=1\r\n");
    // ShowProt=1 stands in the failed Velquin.ini alone, so a failed read keeps the values it
    // took.
    EXPECT_EQ(LoadStartupSettings(folder.Path()), StartupSettingsSource::VexorFallback);
    EXPECT_EQ(ProgramSettings.ShowProt, 1);

    WriteFileBytes(folder / "Velquin.ini", "[DLG\\3]\r\nTimeout=700\r\n");
    WriteFileBytes(folder / "Service.ser", "");
    EXPECT_EQ(LoadStartupSettings(folder.Path()), StartupSettingsSource::SetupIni);
    // TALBOR4.INI still says 4800. The 57600 shows that a good Velquin.ini keeps that file from
    // being read.
    EXPECT_EQ(ProgramSettings.BaudRate, 57600);
    EXPECT_EQ(TerminalSettings.Timeout, 700);
    EXPECT_EQ(ProgramSettings.ServiceMode, 1);
}

TEST(StartupSettingsTest, ExitWritesVelquinIniInTheWorkingDirectory) {
    TemporaryFolder folder;
    LoadStartupSettings(folder.Path());
    TerminalSettings.Timeout = 1234;
    ASSERT_TRUE(SaveSettingsAtExit(folder.Path()));
    EXPECT_EQ(LoadStartupSettings(folder.Path()), StartupSettingsSource::SetupIni);
    EXPECT_EQ(TerminalSettings.Timeout, 1234);
    EXPECT_FALSE(SaveSettingsAtExit(folder / "Missing"));
}

}  // namespace
