/*
 * Checks that setup files in the Vexor layout are read into the global settings tables and written
 * out from them again. The fixture restores the defaults before each test, and its Import helper
 * writes a text to a file and passes it to ReadSetupIni, after which the tests look at the
 * globals. The velocities are the delicate part: gear and pitch convert them in both directions,
 * so the order of the keys in the file must not matter. Exports are compared as text, so key order
 * and number format count too.
 */
#include "velquin/settings/VexorSetupFile.h"

#include "velquin/support/SettingsFiles.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/FixedText.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/TriggerSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

// The settings are globals, so without the reset in SetUp a value set by one test would carry over
// into the next.
class VexorSetupFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults();
        ProgramSettings.Language = kLanguageEnglish;
    }

    // Overwrites the same In.vx on each call and resets no settings itself, so a second Import in
    // one test works on what the first one left. The result is that of ReadSetupIni.
    bool Import(const std::string& content, SetupFileFormat mode = SetupFileFormat::Vexor,
                ProgramSections sections = ProgramSections::Read) {
        WriteFileBytes(m_folder / "In.vx", content);
        return ReadSetupIni(mode, m_folder / "In.vx", sections);
    }

    TemporaryFolder m_folder;
};

TEST_F(VexorSetupFileTest, ImportsWithTheConversions) {
    const std::string file =
        "[Options]\r\nSendPars=1\r\nEncPos=1\r\n"
        "[Common]\r\nLanguage=2\r\n"
        "[Vexor]\r\nComName=COM5\r\nBaudRate=9600\r\nControllerTimeout=3000\r\n"
        "TriggerDistance=2.5\r\nTriggerAxis=3\r\n"
        "[Vexor\\X]\r\nGear=2\r\nPitch=1\r\nVMax=20\r\nVel=8\r\nVCal=4\r\n"
        "LimitSwRefPolarity=0\r\nLimitSw0Polarity=1\r\nControllerFactor=3\r\nDimension=1\r\n"
        "[Vexor\\Y]\r\nVMax=20\r\nGear=2\r\n"
        "[Vexor\\Z]\r\nLimitSwRefActive=1\r\nHomePos=12.5\r\n"
        "[Vexor\\CalibPar]\r\nCalibStep3=4\r\nRMStep1=8\r\nCalDir2=1\r\n"
        "[Vexor\\CalibPar\\CalibOffset]\r\nZ=0.5\r\n"
        "[Vexor\\CalibPar\\RMOffset]\r\nA=-1.5\r\n"
        "[Maeander]\r\nMaeIO=1\r\nAbsPos=1\r\nCountX=7\r\n"
        "[Chain]\r\nComplete=1\r\nToPos=9\r\nChainIO=1\r\n"
        "[DigIONames]\r\nIn5=Start\r\nOut8=ignored\r\n"
        "[KeyJS]\r\nNumPad=1\r\n"
        "[FKeys\\3]\r\nFKeyName=Vexor key\r\nShowFKeyName=1\r\n";
    // Complete=1 in the file must turn FromItem to 0, so it starts at another value here to make
    // the change visible.
    PositionListSettings.FromItem = 1;
    ASSERT_TRUE(Import(file, SetupFileFormat::Velquin));  // the file names its format

    EXPECT_EQ(ProgramSettings.SendPars, 1);
    EXPECT_EQ(ProgramSettings.ShowEncPos, 1);
    EXPECT_EQ(ProgramSettings.Language, kLanguageFrench);
    EXPECT_STREQ(ProgramSettings.ComName, "COM5");
    EXPECT_EQ(ProgramSettings.BaudRate, 9600);
    // The file has one ControllerTimeout in [Vexor], and it is copied to each axis.
    for (const AxisSettings& axis : AxisSettingsTable) EXPECT_EQ(axis.ControllerTimeout, 3000);
    EXPECT_EQ(TriggerSettings.TriggerDistance, 2.5);
    EXPECT_EQ(TriggerSettings.TriggerAxis, 3);

    const AxisSettings& x = AxisSettingsTable[0];
    // A velocity from the file is multiplied by Pitch and divided by Gear: VMax is 20 * 1 / 2 =
    // 10, Vel is 8 * 1 / 2 = 4 and VCal is 4 * 1 / 2 = 2.
    EXPECT_EQ(x.VMax, 10.0);
    EXPECT_EQ(x.Vel, 4.0);
    EXPECT_EQ(ManualMoveSettings.VCal[0], 2.0);
    // The file holds the limit switch polarities inverted: its 0 is stored as 1 and its 1 as 0.
    EXPECT_EQ(x.LimitSwRefPolarity, 1);
    EXPECT_EQ(x.LimitSw0Polarity, 0);
    // A single ControllerFactor key sets both factors of the axis.
    EXPECT_EQ(x.ControllerFactor, 3.0);
    EXPECT_EQ(x.ControllerFactor2, 3.0);
    EXPECT_EQ(x.Dimension, 1);
    EXPECT_EQ(AxisSettingsTable[1].VMax, 10.0);  // Gear came after VMax: converted with the file's gear
    EXPECT_EQ(AxisSettingsTable[2].LimitSwRefActive, 1);
    EXPECT_EQ(ManualMoveSettings.HomePos[2], 12.5);
    // The numbered keys count axes from 1 and the tables from 0, so CalibStep3 lands in index 2,
    // RMStep1 in index 0 and CalDir2 in axis 1.
    EXPECT_EQ(ManualMoveSettings.CalibStep[2], 4);
    EXPECT_EQ(ManualMoveSettings.RmStep[0], 8);
    EXPECT_EQ(AxisSettingsTable[1].CalDirection, 1);
    EXPECT_EQ(AxisSettingsTable[2].CalibOffset, 0.5);
    EXPECT_EQ(AxisSettingsTable[3].RmOffset, -1.5);
    EXPECT_EQ(MeanderSettings.AttachIO, 1);
    EXPECT_EQ(MeanderSettings.EnaJoy, 1);
    EXPECT_EQ(MeanderSettings.CountX, 7);
    EXPECT_EQ(PositionListSettings.FromItem, 0);
    EXPECT_EQ(PositionListSettings.ToItem, 9);
    EXPECT_EQ(PositionListSettings.AttachIO, 1);
    EXPECT_STREQ(IoNames.In[5], "Start");
    EXPECT_EQ(ManualMoveSettings.CurJoyKeys, 1);
    EXPECT_STREQ(FunctionKeyTable[3].FKeyName, "Vexor key");
    EXPECT_EQ(FunctionKeyTable[3].ShowFKeyName, 1);

    // Complete=0 is the opposite case and sets FromItem to 1. The text also ends its lines with a
    // bare \n, which is read like \r\n.
    Import("[Chain]\nComplete=0\n[Vexor]\n");
    EXPECT_EQ(PositionListSettings.FromItem, 1);
}

TEST_F(VexorSetupFileTest, SkippingProgramSettingsStillTakesThePort) {
    // Skip leaves [Common] and [Options] alone, so Language and AutoConnect keep their values,
    // while the keys of [Vexor] are still taken.
    EXPECT_TRUE(Import("[Common]\nLanguage=2\n[Options]\nAutoConnect=1\n[Vexor]\nComName=COM7\nShowProt=1\n",
                       SetupFileFormat::Vexor, ProgramSections::Skip));
    EXPECT_EQ(ProgramSettings.Language, kLanguageEnglish);
    EXPECT_EQ(ProgramSettings.AutoConnect, 0);
    EXPECT_STREQ(ProgramSettings.ComName, "COM7");
    EXPECT_EQ(ProgramSettings.ShowProt, 1);
}

TEST_F(VexorSetupFileTest, AZeroGearGivesNoInfiniteVelocity) {
    // Converting with these numbers would compute 20 * 0 / 0. The velocities are expected as they
    // stand in the file instead, and the stored Gear becomes 1 so that later conversions have a
    // usable divisor.
    Import("[Vexor\\X]\nGear=0\nPitch=0\nVMax=20\nVel=5\n");
    EXPECT_EQ(AxisSettingsTable[0].VMax, 20.0);
    EXPECT_EQ(AxisSettingsTable[0].Vel, 5.0);
    EXPECT_EQ(AxisSettingsTable[0].Gear, 1.0);

    // The export converts the other way and divides by Pitch, so here a pitch of 0 is the critical
    // input. VMax must then go out unconverted, as 100.
    AxisSettingsTable[1].Pitch = 0.0;
    ASSERT_TRUE(ExportVxSetup(m_folder / "Out.vx"));
    // The line ends in the search text make it match a whole line, so VMax=1000 would not pass.
    EXPECT_NE(SectionText(ReadFileBytes(m_folder / "Out.vx"), "[Vexor\\Y]").find("\r\nVMax=100\r\n"),
              std::string::npos);
}

TEST_F(VexorSetupFileTest, FormatMarkersDecideHowAFileIsRead) {
    EXPECT_FALSE(Import("[Vexor]\nBaudRate=4800\n[Fenlo\\X]\nBaudRate=1200\n[Vexor]\n"));  // last names Vexor
    // A result of false does not undo the read: the BaudRate from the first [Vexor] section stays.
    EXPECT_EQ(ProgramSettings.BaudRate, 4800);
    // This text has no plain [Vexor] section to name the format, so the caller's mode decides. The
    // same text succeeds as Vexor and fails as Velquin.
    EXPECT_TRUE(Import("[Vexor\\X]\nVMax=5\n", SetupFileFormat::Vexor));
    EXPECT_EQ(AxisSettingsTable[0].VMax, 5.0);
    EXPECT_FALSE(Import("[Vexor\\X]\nVMax=5\n", SetupFileFormat::Velquin));
    // These sections do not make a read succeed by themselves, yet their values are stored.
    EXPECT_FALSE(Import("[Maeander]\nCountX=3\n[Chain]\n[DigIONames]\n"));
    EXPECT_EQ(MeanderSettings.CountX, 3);
}

TEST_F(VexorSetupFileTest, ExportWritesTheVexorLayout) {
    AxisSettings& x = AxisSettingsTable[0];
    x.Gear = 2.0;
    x.Pitch = 4.0;
    // The next three values change on their way into the file: Active -1 is written as 0,
    // ControllerFactor 2.4 as 2 and TriggerDistance 0.75 as 1.
    x.Active = -1;
    x.ControllerFactor = 2.4;
    TriggerSettings.TriggerDistance = 0.75;
    ASSERT_TRUE(ExportVxSetup(m_folder / "Out.vx"));
    const std::string file = ReadFileBytes(m_folder / "Out.vx");

    // Nine characters are the seven of "[Vexor]" plus \r\n, so nothing may stand before the first
    // section.
    EXPECT_EQ(file.substr(0, 9), "[Vexor]\r\n");
    EXPECT_EQ(SectionText(file, "[Vexor]"),
              Lines({"[Vexor]", "InterfaceType=1", "ComName=COM1", "BaudRate=57600", "ShowProt=0", "ShowCmdList=0",
                     "ControllerCall=5", "ControllerTWDelay=250", "ControllerTimeout=2000", "FactorMode=0", "CorrTbl=0",
                     "Trigger=0", "TriggerAxis=1", "TriggerMode=0", "TriggerSignal=40", "TriggerDistance=1"}));
    EXPECT_EQ(SectionText(file, "[Options]"), Lines({"[Options]", "Demo=0"}));
    // With Gear 2 and Pitch 4 the default VMax of 100 is written as 100 * 2 / 4 = 50. The whole
    // section is compared, so adding, dropping or moving a key breaks this check.
    EXPECT_EQ(SectionText(file, "[Vexor\\X]"), Lines({"[Vexor\\X]",
                                                      "Active=0",
                                                      "Pitch=4",
                                                      "MotorCurrent=1",
                                                      "CurrentReduction=100",
                                                      "EncoderPeriod=0.5",
                                                      "LinearEncoder=0",
                                                      "SoftLimit=1",
                                                      "LimitMin=-1000",
                                                      "LimitMax=1000",
                                                      "LimitSw0Active=1",
                                                      "LimitSw0Polarity=1",
                                                      "LimitSwRefActive=0",
                                                      "LimitSwRefPolarity=1",
                                                      "LimitSwEndActive=1",
                                                      "LimitSwEndPolarity=1",
                                                      "TVRMode=0",
                                                      "FactorTVR=1",
                                                      "VCal=5",
                                                      "ACal=0.5",
                                                      "VMax=50",
                                                      "AMax=1",
                                                      "LinearMotor=0",
                                                      "HomePos=0",
                                                      "Dimension=2",
                                                      "Gear=2",
                                                      "Encoder=0",
                                                      "EncoderRefSignal=0",
                                                      "TargetWindow=0.001",
                                                      "ControllerMode=0",
                                                      "ControllerSteps=0.1",
                                                      "ControllerFactor=2",
                                                      "DisplayVelUnit=1",
                                                      "JoystickDir=2",
                                                      "Accel=0.1",
                                                      "Vel=5",
                                                      "AxisDirection=0"}));
    // Axis A is looked at separately because its JoystickDir is written as 0, where X has 2.
    EXPECT_NE(SectionText(file, "[Vexor\\A]").find("\r\nJoystickDir=0\r\n"), std::string::npos);
    const std::string tail =
        Lines({"[Vexor\\FactorPitch]", "X=1", "Y=1", "Z=1", "A=1"}) +
        Lines({"[Vexor\\CalibPar]", "CalibStep1=1", "CalibStep2=2", "CalibStep3=0", "CalibStep4=0", "RMStep1=1",
               "RMStep2=2", "RMStep3=0", "RMStep4=0", "CalDir1=0", "CalDir2=0", "CalDir3=0", "CalDir4=0"}) +
        Lines({"[Vexor\\CalibPar\\CalibOffset]", "X=0", "Y=0", "Z=0", "A=0"}) +
        Lines({"[Vexor\\CalibPar\\RMOffset]", "X=0", "Y=0", "Z=0", "A=0"});
    // The sizes are unsigned, so for a file shorter than the tail the subtraction below would wrap
    // to a huge offset. The assertion stops the test first.
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
    // Section Y has to start exactly where section X ends, with nothing between them.
    EXPECT_EQ(file.find("[Vexor\\Y]"), file.find("[Vexor\\X]") + SectionText(file, "[Vexor\\X]").size());
}

TEST_F(VexorSetupFileTest, AnExportedFileImportsBack) {
    // Pitch is written before the velocities and Gear after them: the velocities
    // convert back with the file's Gear all the same.
    AxisSettings& z = AxisSettingsTable[2];
    // With these numbers Vel goes into the file as 12 * 2.5 / 1.5 = 20 and VMax as 40 * 2.5 / 1.5
    // = 66.666..., which cannot be written exactly.
    z.Pitch = 1.5;
    z.Gear = 2.5;
    z.Vel = 12.0;
    z.VMax = 40.0;
    z.LimitSwEndPolarity = 1;
    z.CalibOffset = 0.25;
    ManualMoveSettings.VCal[2] = 6.0;
    ManualMoveSettings.RmStep[3] = 4;
    MeanderSettings.CountY = 5;
    ASSERT_TRUE(ExportVxSetup(m_folder / "Out.vx"));

    SetDefaults();
    // CountY is set by hand after the reset, so the last check asks that the import leaves it
    // alone, not that the file carried it.
    MeanderSettings.CountY = 5;
    ASSERT_TRUE(ReadSetupIni(SetupFileFormat::Velquin, m_folder / "Out.vx", ProgramSections::Read));
    EXPECT_EQ(z.Pitch, 1.5);
    // The file holds 12 decimals of the converted values.
    EXPECT_NEAR(z.Vel, 12.0, 1e-9);
    EXPECT_NEAR(z.VMax, 40.0, 1e-9);
    EXPECT_NEAR(ManualMoveSettings.VCal[2], 6.0, 1e-9);
    EXPECT_EQ(z.LimitSwEndPolarity, 1);
    EXPECT_EQ(z.CalibOffset, 0.25);
    EXPECT_EQ(ManualMoveSettings.RmStep[3], 4);
    EXPECT_EQ(MeanderSettings.CountY, 5);
}

TEST_F(VexorSetupFileTest, AnExportThatCannotBeWrittenFails) {
    // NoFolder does not exist, and the export has to report the failure instead of creating it.
    EXPECT_FALSE(ExportVxSetup(m_folder / "NoFolder" / "Out.vx"));
}

}  // namespace
