/*
 * Checks that the settings can be saved to an INI file and loaded again without loss, and that the
 * reader copes with files written by hand or by older versions. WriteSetupIni and ReadSetupIni
 * work on global records, so most tests fill the records, write or read a file in a temporary
 * folder, and then inspect the records or the bytes. The round trips compare two snapshots of all
 * stored records, one taken before the save and one after the load, with SetDefaults between them
 * so that old values cannot pass as loaded ones. Hooks stand in for the program's port question
 * and Connect page, except in one test that uses the connected program.
 */
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/SetupRecords.h"

#include "velquin/support/SettingsFiles.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/TestDriver.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/FixedText.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIniHooks.h"
#include "velquin/settings/TriggerSettings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

// Gives every field it is handed another value, each different from the last.
class Changer {
public:
    // The fold over the comma operator runs from left to right, so the values depend on the order
    // of the arguments and are the same on each run. Arrays are passed whole and unfolded by the
    // array overload below.
    template <typename... Fields>
    void operator()(Fields&... fields) {
        (Change(fields), ...);
    }

private:
    // Runs from 3 to 52 and then starts again: count 0 gives 3, count 49 gives 52, count 50 gives
    // 3. The values stay clear of 0, 1 and 2, which many switches have as defaults.
    void Change(int& field) { field = 3 + m_count++ % 50; }
    // Stays near four billion, above the largest 32-bit signed number, so a writer or reader that
    // treats the field as int loses the value and the round trip shows it.
    void Change(unsigned& field) { field = 4000000000u - m_count++; }
    // Runs from -12.75 to 50.625 in steps of 1.625. These are multiples of one eighth, so they are
    // exact in binary and have at most three decimals, which lets the round trip compare them for
    // equality.
    void Change(double& field) { field = -12.75 + 1.625 * (m_count++ % 40); }
    // A SharedValue cannot bind to int&, so the new value is made in a plain int and then stored
    // through the wrapper's assignment.
    void Change(SharedValue<int>& field) {
        int value = field;
        Change(value);
        field = value;
    }
    // Calls Change for each element, which picks this overload again for an array of arrays, so
    // tables of any depth are filled down to the single numbers.
    template <typename T, std::size_t N>
    void Change(T (&fields)[N]) {
        for (T& field : fields) Change(field);
    }
    int m_count = 0;
};

// Every field that "Velquin.ini" stores gets a value other than its default.
void ChangeEveryStoredField() {
    // One Changer serves all records, so its count runs on from one to the next and neighbouring
    // axes or keys get different values. A field newly added to the file belongs here too: left at
    // its default, it would pass the round trip even if it were never written.
    Changer change;
    ProgramSettingsRecord& p = ProgramSettings;
    SetText(p.ComName, "COM12");
    change(p.BaudRate, p.AutoConnect, p.ScanEts, p.SendPars, p.ShowProt, p.UseColor, p.ShowEncPos, p.ShowErrorProtocol,
           p.WinFlags, p.WinShow, p.WinLeft, p.WinRight, p.WinTop, p.WinBottom);
    p.Language = kLanguageFrench;
    // 61 is the highest dialog number the reader accepts; 62 would come back as 1. Language
    // likewise needs one of its known values, so neither is left to the Changer.
    p.LastDialog = 61;

    for (AxisSettings& x : AxisSettingsTable) {
        change(x.Active, x.Gear, x.Pitch, x.AxisDirection, x.Autostatus, x.MotorCurrent, x.CurrentReduction,
               x.CurrentDelay, x.MotorSteps, x.MotorTable, x.VMax, x.AMax, x.Vel, x.SecVel, x.Accel, x.StopAccel,
               x.AccelFunc, x.JoystickMode, x.JoystickDir, x.JoyWindow, x.JoyCurve, x.JoyChangeAxis, x.JoyVel,
               x.KeySpeed1, x.KeySpeed2, x.HwFilter, x.HwFactor, x.HwFactorB, x.TbFactor, x.HdiMode, x.NoSetLimit,
               x.SoftLimit, x.LimitMin, x.LimitMax, x.LimitSw0Type, x.LimitSw0Active, x.LimitSw0Polarity,
               x.LimitSwRefType, x.LimitSwRefActive, x.LimitSwRefPolarity, x.LimitSwEndType, x.LimitSwEndActive,
               x.LimitSwEndPolarity, x.LimitSwDirection, x.CalMode, x.ExtMode, x.CalRequired, x.CalDirection,
               x.CalibOffset, x.RmOffset, x.CalVel1, x.CalVel2, x.RmVel1, x.RmVel2, x.CalTimeout, x.Encoder, x.EncType,
               x.EncDir, x.EncNas, x.EncoderRefSignal, x.EncoderRefDir, x.EncoderPeriod, x.TargetWindow,
               x.ControllerMode, x.ControllerFactor, x.ControllerFactor2, x.ControllerSteps, x.ControllerTWDelay,
               x.ControllerTimeout, x.ControllerCall, x.CtrSM, x.BackLash, x.AngleCorr, x.ModuloMode, x.EcoMove);
        // Overrides what the Changer has just set, because Gear and Pitch must be positive. A
        // negative number such as -12.75 would be read back as 1 and break the comparison.
        x.Gear = 2.5;
        x.Pitch = 0.75;
        // Must lie in the range the reader accepts: 12 and -1 are refused, 9 is kept.
        x.Dimension = 9;
        // Written with only six decimals and raised to 0.01 when smaller, so the value has to be
        // short and above that limit.
        x.CalBSpeed = 0.125;
        // The file holds a hundred times this value: 0.75 is saved as 75 and divided again on
        // reading. The result must lie between 0.01 and 10 to come back unchanged.
        x.EncoderRefSpeed = 0.75;
    }

    ManualMoveSettingsRecord& m = ManualMoveSettings;
    change(m.Ena, m.CurJoyKeys, m.CurJoyType, m.AnyKey, m.CurJoyStep, m.CurJoySpeed, m.CalibStep, m.RmStep, m.HomePos,
           m.VCal, m.ACal, m.UseCalVelAccel);
    Io1SettingsRecord& io = Io1Settings;
    change(io.DigOutVal, io.EDigOutVal, io.EDigRlyVal, io.AdigOutVal, io.AnaOutVal, io.AnaSliderLog);
    change(TerminalSettings.ProtCommands, TerminalSettings.Timeout);
    MeanderSettingsRecord& me = MeanderSettings;
    change(me.Unidir, me.CountX, me.CountY, me.CountZ, me.LenX, me.LenY, me.LenZ, me.PosB, me.Pause, me.WaitForKey,
           me.AttachIO, me.SwapXY, me.EnaJoy, me.UpdateStatusPos, me.MCmd, me.MoveBackToStartPos, me.EndlessLoop,
           me.OptionInput, me.OptionOutput, me.IoInPol, me.Edge, me.Keyboard, me.HdiKey, me.AuxIoIn);
    PositionListSettingsRecord& l = PositionListSettings;
    change(l.FromItem, l.ToItem, l.ValFromItem, l.ValToItem, l.Loop, l.Relative, l.Loops, l.Pause, l.WaitForKey,
           l.AttachIO, l.OptionInput, l.OptionOutput, l.IoInPol, l.Edge, l.Keyboard, l.HdiKey, l.AuxIoIn);
    change(HdiSettings.KeyMode, HdiSettings.ZwTravel, HdiSettings.JoySpeed);
    // Stored as a letter and not as a number, so it is set by hand.
    HdiSettings.ZwAxis = 'a';
    ScopeSettingsRecord& s = ScopeSettings;
    change(s.Function, s.Source, s.Value, s.YMax, s.YMin, s.YAuto, s.Measure, s.Return);
    EncoderInfoSettingsRecord& e = EncoderInfoSettings;
    change(e.FastOsc, e.OscData, e.OscColor, e.FastOscDelay);
    // Only the channels X, Y and Z have keys in the file, but the arrays have a further entry.
    // Changing the arrays whole would alter that entry too, and it would then differ after the
    // load.
    for (int c = 0; c < 3; ++c)
        change(e.AmpWindow[c], e.WinFlags[c], e.WinShow[c], e.WinLeft[c], e.WinRight[c], e.WinTop[c], e.WinBottom[c]);

    for (int n = 0; n < 24; ++n) SetText(IoNames.In[n], "In name " + std::to_string(n));
    for (int n = 0; n < 8; ++n) {
        // The bytes above 0x7F are single-byte accented letters. They must come back unaltered, so
        // the file is neither converted to another encoding nor stripped of them.
        SetText(IoNames.Out[n], "Ausgang \xE4\xF6\xFC " + std::to_string(n));
        SetText(IoNames.Eout[n], "Eout " + std::to_string(n));
    }
    for (int n = 0; n < 12; ++n) SetText(IoNames.Ein[n], "Ein " + std::to_string(n));
    change(AuxIoSettings.StatusOut, AuxIoSettings.StopPol, AuxIoSettings.NoLed);
    IoCardSettingsRecord& c = IoCardSettings;
    change(c.IoCard1Typ, c.IoCard1InPol, c.IoCard1OutPreset, c.IoCard2Typ, c.IoCard2InPol, c.IoCard2OutPreset);

    // Starts at 1 because the file has sections for the keys 1 to 12 only; key 0 is not saved and
    // must keep its default.
    for (int n = 1; n < kFunctionKeyCount; ++n) {
        FunctionKeySettings& k = FunctionKeyTable[n];
        change(k.FKeyType, k.ShowFKeyName, k.Vel, k.KeyJSVel, k.KeyJSVec, k.DialogCall);
        SetText(k.FKeyName, "Key " + std::to_string(n));
        // Mixes both kinds of line end, since the one-line encoding in the file has to tell
        // "\\r\\n" from "\\n".
        SetText(k.FKeyCommands, "!vel x 2\r\n?pos\n!moa 1 " + std::to_string(n));
        SetText(k.FKeyFileName, "/home/Andr\xE9/keys " + std::to_string(n) + ".fcl");
    }

    TriggerSettingsRecord& t = TriggerSettings;
    change(t.TriggerFreq, t.TriggerDistance, t.TriggerSignal, t.TriggerMode, t.TriggerOutput, t.TriggerComp,
           t.TriggerBWidth, t.TriggerBDelay, t.TriggerBFrequ, t.Trigger, t.TriggerEncoder);
    // Set by hand because the reader replaces an axis that is out of range, such as 9, by 1.
    t.TriggerAxis = 4;
    change(SnapshotSettings.SnapshotMode, SnapshotSettings.SnapshotLevel, SnapshotSettings.SnapshotFilter,
           SnapshotSettings.Prehome, SnapshotSettings.Home);
    // Of the ETS record only these two fields are changed, as the rest of it is not expected to
    // come back from this file.
    change(EtsSettings.Mode, EtsSettings.PosMode);
    ControllerState.MoveDelay = 33;
    ControllerState.MovePause = 44;
    ControllerState.uSteps = 12800;
}

// Every record that the file touches, to compare before and after.
using StoredRecords = SetupRecords;

// Goes record by record, so that a failure names the record, and for axes and keys also the index.
// The checks do not stop at the first difference, so one run shows all records that failed.
void ExpectSameRecords(const StoredRecords& a, const StoredRecords& b) {
    EXPECT_TRUE(a.program == b.program);
    for (int n = 0; n < kAxisCount; ++n) EXPECT_TRUE(a.axes[n] == b.axes[n]) << "axis " << n;
    for (int n = 0; n < kFunctionKeyCount; ++n) EXPECT_TRUE(a.keys[n] == b.keys[n]) << "function key " << n;
    EXPECT_TRUE(a.manualMove == b.manualMove);
    EXPECT_TRUE(a.io1 == b.io1);
    EXPECT_TRUE(a.terminal == b.terminal);
    EXPECT_TRUE(a.meander == b.meander);
    EXPECT_TRUE(a.positionList == b.positionList);
    EXPECT_TRUE(a.hdi == b.hdi);
    EXPECT_TRUE(a.scope == b.scope);
    EXPECT_TRUE(a.encoderInfo == b.encoderInfo);
    EXPECT_TRUE(a.ioNames == b.ioNames);
    EXPECT_TRUE(a.auxIo == b.auxIo);
    EXPECT_TRUE(a.ioCards == b.ioCards);
    EXPECT_TRUE(a.trigger == b.trigger);
    EXPECT_TRUE(a.snapshot == b.snapshot);
    EXPECT_TRUE(a.ets == b.ets);
    EXPECT_EQ(a.moveDelay, b.moveDelay);
    EXPECT_EQ(a.movePause, b.movePause);
    EXPECT_EQ(a.uSteps, b.uSteps);
}

class SetupIniTest : public ::testing::Test {
protected:
    // The hooks go first, so no callback of an earlier test can run. The language is set
    // explicitly because the byte comparison expects Language=0 whatever language SetDefaults
    // chooses.
    void SetUp() override {
        SetSetupIniHooks({});
        SetDefaults();
        ProgramSettings.Language = kLanguageEnglish;
    }
    // The hooks of some tests capture local variables by reference. Those are gone once the test
    // body ends, so the hooks must not stay installed.
    void TearDown() override { SetSetupIniHooks({}); }

    // Reads a file of this content in the setup INI format.
    bool Read(const std::string& content, ProgramSections sections = ProgramSections::Read) {
        WriteFileBytes(m_folder / "In.ini", content);
        // The result is the reader's own: it can be false although values were taken, for example
        // from a file with only [Common]. Many tests therefore ignore it and look at the records.
        return ReadSetupIni(SetupFileFormat::Velquin, m_folder / "In.ini", sections);
    }

    // Saves the records as they are now and returns the bytes. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value. Out.ini stays in the folder, and
    // several tests load it from there after calling this.
    std::string Written() {
        EXPECT_TRUE(WriteSetupIni(m_folder / "Out.ini"));
        return ReadFileBytes(m_folder / "Out.ini");
    }

    // The framework builds a new fixture for each test, so each one starts with its own folder and
    // finds no In.ini or Out.ini of another.
    TemporaryFolder m_folder;
};

TEST_F(SetupIniTest, DefaultsSurviveAWriteAndARead) {
    const StoredRecords before;
    const std::string file = Written();
    SetDefaults();
    // Differs from the saved language, so the final comparison holds only if the reader really
    // takes Language from the file.
    ProgramSettings.Language = kLanguageGerman;
    ASSERT_TRUE(ReadSetupIni(SetupFileFormat::Velquin, m_folder / "Out.ini", ProgramSections::Read));
    ExpectSameRecords(before, StoredRecords{});
}

// After the save, SetDefaults wipes the changed values. A field that the writer leaves out, or
// that the reader does not know, is then still at its default and differs from the first snapshot.
TEST_F(SetupIniTest, EveryStoredFieldSurvivesAWriteAndARead) {
    ChangeEveryStoredField();
    const StoredRecords before;
    const std::string file = Written();
    SetDefaults();
    ASSERT_TRUE(ReadSetupIni(SetupFileFormat::Velquin, m_folder / "Out.ini", ProgramSections::Read));
    ExpectSameRecords(before, StoredRecords{});
}

// Fixes key names, key order, number format and line ends, since a round trip alone would not
// notice if the writer and the reader changed a name together. Comparing whole sections also
// catches an extra key.
TEST_F(SetupIniTest, WritesTheDocumentedLayoutByteForByte) {
    const std::string file = Written();
    // The 18 characters are the section line with its line end, 8 + 2, and the first 8 of the key.
    // Nothing may come before them, neither a byte order mark nor a blank line.
    EXPECT_EQ(file.substr(0, 18), "[Common]\r\nFileVers");
    EXPECT_EQ(SectionText(file, "[Common]"),
              Lines({"[Common]", "FileVersion=1.62", "Language=0", "ShowEncPos=0", "LastDialog=1", "UseColor=1",
                     "ShowErrorProtocol=0", "WinFlags=0", "WinShow=1", "WinLeft=-1", "WinTop=-1", "WinRight=-1",
                     "WinBottom=-1"}));
    EXPECT_EQ(SectionText(file, "[Connect]"), Lines({"[Connect]", "ComName=COM1", "BaudRate=57600", "AutoConnect=0",
                                                     "ScanEts=0", "SendPars=0", "ShowProt=0"}));
    EXPECT_EQ(SectionText(file, "[DLG\\3]"), Lines({"[DLG\\3]", "ProtCommands=1", "Timeout=1000"}));
    // Keys count from 1 and array elements from 0: ZwTravel2 is ZwTravel[1], hence 0.01.
    EXPECT_EQ(SectionText(file, "[DLG\\Hdi]"),
              Lines({"[DLG\\Hdi]", "JoySpeed1=10", "JoySpeed2=10", "JoySpeed3=10", "JoySpeed4=10", "ZwTravel1=0.1",
                     "ZwTravel2=0.01", "ZwTravel3=1", "ZwAxis=z", "KeyMode=0"}));
    // Four-axis arrays take the letters X, Y, Z and A in place of numbers. An empty text still
    // gets its key, as FKeyFileName shows.
    EXPECT_EQ(SectionText(file, "[FKeys\\2]"),
              Lines({"[FKeys\\2]", "FKeyType=0", "ShowFKeyName=0", "FKeyName=F-2", "FKeyCommands=!accel 0.2 0.2",
                     "FKeyFileName=", "DialogCall=1", "VelX=10", "VelY=10", "VelZ=10", "VelA=10", "KeyJSVecX=1",
                     "KeyJSVecY=1", "KeyJSVecZ=1", "KeyJSVecA=1", "KeyJSVelX=10", "KeyJSVelY=10", "KeyJSVelZ=10",
                     "KeyJSVelA=10"}));
    // The five shared keys come first, followed by seven lines for each of the three channels, 26
    // lines with the heading. The channel part is generated because only the letter differs.
    std::vector<std::string> encoderInfo = {"[EncoderInfo]", "OscColor=1", "OscData=0", "FastOsc=0", "FastOscDelay=20"};
    for (const char channel : {'X', 'Y', 'Z'})
        for (const char* line : {"AmpWindow%=0", "WinFlags%=0", "WinShow%=1", "WinLeft%=-1", "WinTop%=-1",
                                 "WinRight%=-1", "WinBottom%=-1"}) {
            std::string text = line;
            text[text.find('%')] = channel;
            encoderInfo.push_back(text);
        }
    std::string expectedEncoderInfo;
    for (const std::string& line : encoderInfo) expectedEncoderInfo += line + "\r\n";
    // The additional line end is the blank line that closes a section.
    EXPECT_EQ(SectionText(file, "[EncoderInfo]"), expectedEncoderInfo + "\r\n");
    // A is the fourth axis, index 3, and so has JoystickDir 0. EncoderRefSpeed shows 500 for a
    // field value of 5, as the file holds it a hundredfold.
    EXPECT_EQ(SectionText(file, "[Fenlo\\A]"), Lines({"[Fenlo\\A]",
                                                      "Active=1",
                                                      "Dimension=2",
                                                      "Gear=1",
                                                      "Pitch=1",
                                                      "AxisDirection=0",
                                                      "Autostatus=1",
                                                      "MotorCurrent=1",
                                                      "CurrentReduction=100",
                                                      "CurrentDelay=0",
                                                      "EcoMove=0",
                                                      "MotorSteps=200",
                                                      "MotorTable=0",
                                                      "ExtMode=0",
                                                      "ModuloMode=0",
                                                      "VMax=100",
                                                      "AMax=1",
                                                      "Vel=10",
                                                      "SecVel=10",
                                                      "Accel=0.1",
                                                      "StopAccel=0.5",
                                                      "AccelFunc=0",
                                                      "JoystickMode=2",
                                                      "JoystickDir=0",
                                                      "JoyWindow=14",
                                                      "JoyCurve=0",
                                                      "JoyVel=20",
                                                      "JoyChangeAxis=0",
                                                      "KeySpeed1=1",
                                                      "KeySpeed2=10",
                                                      "HwFilter=1",
                                                      "HwFactor=1",
                                                      "HwFactorB=14",
                                                      "TbFactor=1",
                                                      "HdiMode=1",
                                                      "NoSetLimit=0",
                                                      "SoftLimit=1",
                                                      "LimitMin=-1000",
                                                      "LimitMax=1000",
                                                      "LimitSw0Type=1",
                                                      "LimitSw0Active=1",
                                                      "LimitSw0Polarity=0",
                                                      "LimitSwRefType=1",
                                                      "LimitSwRefActive=0",
                                                      "LimitSwRefPolarity=0",
                                                      "LimitSwEndType=1",
                                                      "LimitSwEndActive=1",
                                                      "LimitSwEndPolarity=0",
                                                      "LimitSwDirection=0",
                                                      "CalRequired=0",
                                                      "CalDirection=0",
                                                      "CalibOffset=0",
                                                      "RmOffset=0",
                                                      "CalBSpeed=50",
                                                      "CalMode=0",
                                                      "CalTimeout=60",
                                                      "CalVel1=10",
                                                      "CalVel2=0.5",
                                                      "RmVel1=10",
                                                      "RmVel2=0.5",
                                                      "Encoder=0",
                                                      "EncTTL=0",
                                                      "EncType=0",
                                                      "EncDir=0",
                                                      "EncNas=0",
                                                      "EncoderRefSignal=0",
                                                      "EncoderRefDir=0",
                                                      "EncoderRefSpeed=500",
                                                      "EncoderPeriod=0.5",
                                                      "TargetWindow=0.001",
                                                      "ControllerMode=0",
                                                      "ControllerFactor=2",
                                                      "ControllerFactor2=2",
                                                      "ControllerSteps=0.1",
                                                      "ControllerTWDelay=250",
                                                      "ControllerTimeout=2000",
                                                      "ControllerCall=5",
                                                      "CtrSM=0",
                                                      "BackLash=0",
                                                      "AngleCorr=0"}));
    // The 17 characters are 2 for the line end before the key, 11 for the key with its value, and
    // 4 for the two line ends after it. The last section thus ends with a blank line like the
    // others.
    EXPECT_EQ(file.substr(file.size() - 17), "\r\nAngleCorr=0\r\n\r\n");
}

TEST_F(SetupIniTest, SectionsComeInTheDocumentedOrder) {
    const std::string file = Written();
    std::vector<std::string> sections;
    // Looks for a bracket right after a line end, which skips [Common] because nothing stands
    // before it. From the line end at position at, the name begins at at + 2 and includes the
    // closing bracket, which gives the length find(']') - at - 1.
    for (std::size_t at = file.find("\r\n[", 0); at != std::string::npos; at = file.find("\r\n[", at + 1))
        sections.push_back(file.substr(at + 2, file.find(']', at) - at - 1));
    std::vector<std::string> expected = {"[Connect]", "[DLG\\1]", "[DLG\\2]",   "[DLG\\3]",
                                         "[DLG\\4]",  "[DLG\\5]", "[DLG\\Hdi]", "[IONames]"};
    for (int n = 1; n <= 12; ++n) expected.push_back("[FKeys\\" + std::to_string(n) + "]");
    for (const char* name : {"[EncoderInfo]", "[Scope]", "[ETS]", "[IoCard1]", "[IoCard2]", "[Fenlo]", "[Fenlo\\X]",
                             "[Fenlo\\Y]", "[Fenlo\\Z]", "[Fenlo\\A]"})
        expected.push_back(name);
    EXPECT_EQ(sections, expected);
}

TEST_F(SetupIniTest, NumbersAreWrittenInTheirFormat) {
    // Reals are written with up to twelve decimals, without trailing zeros and without an
    // exponent. So 1e-13 rounds to plain 0, a third ends after twelve digits, and 1e22 is written
    // out in full.
    const struct {
        double value;
        const char* line;
    } reals[] = {{2.5, "Value=2.5"},     {100.0, "Value=100"},
                 {0.0, "Value=0"},       {-0.25, "Value=-0.25"},
                 {0.001, "Value=0.001"}, {1.0 / 3.0, "Value=0.333333333333"},
                 {1e-13, "Value=0"},     {1e22, "Value=10000000000000000000000"}};
    for (const auto& c : reals) {
        ScopeSettings.Value = c.value;
        // The line ends on both sides make the match exact; without the second one, "Value=0"
        // would also be found in "Value=0.001".
        EXPECT_NE(Written().find(std::string("\r\n") + c.line + "\r\n"), std::string::npos) << c.line;
    }
    ScopeSettings.Function = -1;
    EXPECT_NE(Written().find("\r\nFunction=-1\r\n"), std::string::npos);
    // CalBSpeed has a format of its own with six decimals: 0.12345678 becomes 0.123457.
    AxisSettingsTable[1].CalBSpeed = 0.12345678;
    EXPECT_NE(SectionText(Written(), "[Fenlo\\Y]").find("\r\nCalBSpeed=0.123457\r\n"), std::string::npos);
}

TEST_F(SetupIniTest, LongNumbersAreWrittenWholeAndReadBack) {
    // Beyond the old 64-character line; within the reader's 255-character pieces.
    AxisSettingsTable[2].LimitMax = 1e200;
    // The longest line here: 9 characters for "LimitMin=", one for the sign and 221 digits make
    // 231, still below 255. As all digits are written, the value read back is exactly equal.
    AxisSettingsTable[2].LimitMin = -1e220;
    Written();
    SetDefaults();
    ASSERT_TRUE(ReadSetupIni(SetupFileFormat::Velquin, m_folder / "Out.ini", ProgramSections::Read));
    EXPECT_EQ(AxisSettingsTable[2].LimitMax, 1e200);
    EXPECT_EQ(AxisSettingsTable[2].LimitMin, -1e220);
}

// A number too long for the reader's line would come back as another number:
// it is written as the largest one the line holds, which then stays as it is.
TEST_F(SetupIniTest, ANumberBeyondTheLineIsWrittenAsTheLargestItHolds) {
    AxisSettingsTable[0].LimitMax = 1.01e306;
    AxisSettingsTable[0].LimitMin = -std::numeric_limits<double>::max();
    const std::string first = Written();
    SetDefaults();
    ASSERT_TRUE(ReadSetupIni(SetupFileFormat::Velquin, m_folder / "Out.ini", ProgramSections::Read));
    EXPECT_EQ(AxisSettingsTable[0].LimitMax, 1e220);
    EXPECT_EQ(AxisSettingsTable[0].LimitMin, -1e220);
    // The second save works on the limited values and must give the same bytes, so repeated saving
    // and loading does not shift the numbers further.
    EXPECT_EQ(Written(), first);
}

// In the file a carriage return becomes ":" and a line feed ";", so "\\r\\n" is written as ":;". A
// colon or semicolon that is part of a command would be read as a line end, so the writer leaves
// it out: "a:b;c" is saved as "abc" and comes back that way.
TEST_F(SetupIniTest, CommandListsAreEncodedOnOneLine) {
    SetText(FunctionKeyTable[3].FKeyCommands, "!vel x 5\r\n?pos a:b;c\n!moa");
    const std::string file = Written();
    EXPECT_NE(SectionText(file, "[FKeys\\3]").find("\r\nFKeyCommands=!vel x 5:;?pos abc;!moa\r\n"), std::string::npos);
    SetDefaults();
    ASSERT_TRUE(ReadSetupIni(SetupFileFormat::Velquin, m_folder / "Out.ini", ProgramSections::Read));
    EXPECT_STREQ(FunctionKeyTable[3].FKeyCommands, "!vel x 5\r\n?pos abc\n!moa");
}

TEST_F(SetupIniTest, ReadsAHandWrittenFile) {
    // Each line tries one liberty of a hand-written file. Blanks around names, bare line feeds and
    // a decimal comma are accepted; a key in the wrong case, an unknown key, and keys of an
    // unknown section are passed over. Where a key comes twice, the last one counts, so CountX
    // ends as 6.
    const std::string file =
        "[Common]\r\n"
        "FileVersion=1.5\r\n"
        "  Language = 2 \r\n"
        "language=1\r\n"
        "ShowEncPos=1\n"
        "[ Connect ]\n"
        "ComName=COM3 [the left port]\r\n"
        "BaudRate=9600\r\n"
        "Unknown=5\r\n"
        "[DLG\\4]\r\n"
        "Pause=1,25\r\n"
        "CountX=4\r\n"
        "CountX=6\r\n"
        "CountY\r\n"
        "[Fenlo\\Y]\r\n"
        "LimitSwRefActive=1\r\n"
        "Vel=" +
        std::string(300, '7') +
        "\r\n"
        "JoySpeed2=42\r\n"
        "[Other]\r\n"
        "Vel=99\r\n"
        "[IONames]\r\n"
        "In3=Door sensor\r\n"
        "In24=too far\r\n"
        "In-1=negative\r\n"
        "Out2=\r\n"
        "Ein11=" +
        std::string(30, 'n') +
        "\r\n"
        "Eout7=Lamp\r\n";
    // The file has "Out2=" with nothing after it. An empty name must not erase the one already
    // there.
    SetText(IoNames.Out[2], "kept");
    EXPECT_TRUE(Read(file));
    EXPECT_EQ(ProgramSettings.FileVersion, 1.5);
    EXPECT_EQ(ProgramSettings.Language, kLanguageFrench);
    EXPECT_EQ(ProgramSettings.ShowEncPos, 1);
    // The text ends at the opening bracket, while the blank before it stays part of the value.
    EXPECT_STREQ(ProgramSettings.ComName, "COM3 ");
    EXPECT_EQ(ProgramSettings.BaudRate, 9600);
    EXPECT_EQ(MeanderSettings.Pause, 1.25);
    EXPECT_EQ(MeanderSettings.CountX, 6);
    EXPECT_EQ(MeanderSettings.CountY, 0);
    EXPECT_EQ(AxisSettingsTable[1].LimitSwRefActive, 1);
    EXPECT_EQ(AxisSettingsTable[0].LimitSwRefActive, 0);
    // The reader takes lines in pieces of 255 characters. "Vel=" uses 4 of them, which leaves 251
    // sevens, or about 7.78e250. The other 49 sevens form a piece without a known key and have no
    // effect.
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].Vel, 7.7777777777777777e250);
    // JoySpeed2 stands in the section of axis Y here, yet it is accepted and goes to the Hdi
    // record, the same place that [DLG\\Hdi] fills.
    EXPECT_EQ(HdiSettings.JoySpeed[1], 42.0);
    EXPECT_STREQ(IoNames.In[3], "Door sensor");
    // 23 is the last index, so In24 must be dropped and not end up in a neighbouring name.
    EXPECT_STREQ(IoNames.In[23], "");
    EXPECT_STREQ(IoNames.Out[2], "kept");
    // Names are cut to 23 characters; the 30 given here lose their last seven.
    EXPECT_EQ(std::string(IoNames.Ein[11]), std::string(23, 'n'));
    EXPECT_STREQ(IoNames.Eout[7], "Lamp");
}

TEST_F(SetupIniTest, FixUpsRepairImpossibleValues) {
    // EncoderRefSpeed depends on the file version. At 1.36 the number is taken as it is, so 3
    // stays 3 and 29 is limited to 10. At 1.4 and in files that name no version it is divided by
    // 100: 500 gives 5, 3 gives 0.03, and 0 is raised to the lower limit 0.01.
    const struct {
        const char* lines;
        double AxisSettings::*field;
        double expected;
    } axisCases[] = {
        {"[Fenlo\\X]\nPitch=0\n", &AxisSettings::Pitch, 1.0},
        {"[Fenlo\\X]\nGear=-2\n", &AxisSettings::Gear, 1.0},
        {"[Fenlo\\X]\nEncoderRefSpeed=500\n", &AxisSettings::EncoderRefSpeed, 5.0},
        {"[Common]\nFileVersion=1.36\n[Fenlo\\X]\nEncoderRefSpeed=3\n", &AxisSettings::EncoderRefSpeed, 3.0},
        {"[Common]\nFileVersion=1.36\n[Fenlo\\X]\nEncoderRefSpeed=29\n", &AxisSettings::EncoderRefSpeed, 10.0},
        {"[Common]\nFileVersion=1.4\n[Fenlo\\X]\nEncoderRefSpeed=3\n", &AxisSettings::EncoderRefSpeed, 0.03},
        {"[Fenlo\\X]\nEncoderRefSpeed=0\n", &AxisSettings::EncoderRefSpeed, 0.01},
        {"[Fenlo\\X]\nCalBSpeed=0.001\n", &AxisSettings::CalBSpeed, 0.01},
    };
    for (const auto& c : axisCases) {
        // Also puts FileVersion back to 1.62, so that the 1.36 of one case has no say in how the
        // next one is read.
        SetDefaults();
        Read(c.lines);
        EXPECT_DOUBLE_EQ(AxisSettingsTable[0].*c.field, c.expected) << c.lines;
    }

    // A refused Dimension leaves the value before it: 3 followed by -1 stays 3. EncTTL=1 sets
    // EncType to 1, and since both keys write the same field, the later one wins. The last case is
    // too large for a 32-bit int and must still end as a valid language.
    const struct {
        const char* lines;
        // A plain function pointer is enough because the lambdas capture nothing. It also lets a
        // case read a shared value through load(), which a pointer to an int member could not do.
        int (*field)();  // reads the field
        int expected;
    } intCases[] = {
        {"[Common]\nLanguage=7\n", [] { return ProgramSettings.Language; }, kLanguageGerman},
        {"[Common]\nLanguage=-1\n", [] { return ProgramSettings.Language; }, kLanguageGerman},
        {"[Common]\nLastDialog=62\n", [] { return ProgramSettings.LastDialog; }, 1},
        {"[Common]\nLastDialog=61\n", [] { return ProgramSettings.LastDialog; }, 61},
        {"[Fenlo\\Z]\nDimension=12\n", [] { return AxisSettingsTable[2].Dimension.load(); }, 2},
        {"[Fenlo\\Z]\nDimension=3\nDimension=-1\n", [] { return AxisSettingsTable[2].Dimension.load(); }, 3},
        {"[Fenlo]\nTriggerAxis=9\n", [] { return TriggerSettings.TriggerAxis; }, 1},
        {"[Fenlo]\nTriggerAxis=0\n", [] { return TriggerSettings.TriggerAxis; }, 0},
        {"[Fenlo\\X]\nEncType=4\nEncTTL=1\n", [] { return AxisSettingsTable[0].EncType; }, 1},
        {"[Fenlo\\X]\nEncTTL=1\nEncType=4\n", [] { return AxisSettingsTable[0].EncType; }, 4},
        {"[Common]\nLanguage=99999999999\n", [] { return ProgramSettings.Language; }, kLanguageGerman},
    };
    for (const auto& c : intCases) {
        SetDefaults();
        Read(c.lines);
        EXPECT_EQ(c.field(), c.expected) << c.lines;
    }
}

// A file that gives only ControllerFactor gets the same value in the second factor. The writer
// puts ControllerFactor2 after ControllerFactor, so its own value has the last word.
TEST_F(SetupIniTest, ControllerFactorSetsBothFactorsUnlessTheSecondFollows) {
    Read("[Fenlo\\Y]\nControllerFactor=3.5\n");
    EXPECT_EQ(AxisSettingsTable[1].ControllerFactor2, 3.5);
    Read("[Fenlo\\Y]\nControllerFactor=3.5\nControllerFactor2=1.5\n");
    EXPECT_EQ(AxisSettingsTable[1].ControllerFactor, 3.5);
    EXPECT_EQ(AxisSettingsTable[1].ControllerFactor2, 1.5);
}

// The file names only [DLG\\3], so the other changes come from the reset at the start of a read.
// Axes, trigger, snapshot and move times must not mix old values with those of the file, while a
// record such as the scope's keeps its values if the file does not mention it.
TEST_F(SetupIniTest, ReadResetsOnlyAxesTriggerAndSnapshot) {
    AxisSettingsTable[3].Vel = 55.0;
    TriggerSettings.TriggerFreq = 1.0;
    ScopeSettings.YMax = 9.0;
    ControllerState.MoveDelay = 7;
    EXPECT_TRUE(Read("[DLG\\3]\nTimeout=500\n"));
    EXPECT_EQ(AxisSettingsTable[3].Vel, 10.0);
    EXPECT_EQ(TriggerSettings.TriggerFreq, 2500.0);
    EXPECT_EQ(ControllerState.MoveDelay, 0);
    EXPECT_EQ(ScopeSettings.YMax, 9.0);
    EXPECT_EQ(TerminalSettings.Timeout, 500);
}

// [Common] and [Connect] do not count towards success, although their values are taken even when
// the read returns false. A counted section may be empty, and text around its brackets does not
// matter.
TEST_F(SetupIniTest, SucceedsOnlyWithACountedSection) {
    EXPECT_FALSE(Read("[Common]\nLanguage=2\n[Connect]\nBaudRate=19200\n"));
    EXPECT_EQ(ProgramSettings.Language, kLanguageFrench);
    EXPECT_EQ(ProgramSettings.BaudRate, 19200);
    EXPECT_FALSE(Read(""));
    EXPECT_TRUE(Read("[Fenlo]\n"));
    EXPECT_TRUE(Read("xx [DLG\\5] yy\n"));
}

// The first [DLG\\3] would be enough for success, but the Vexor heading overrides that. What was
// read before it stays at 300, and the second Timeout after it is never reached.
TEST_F(SetupIniTest, AVexorSectionStopsTheReadWithFailure) {
    EXPECT_FALSE(Read("[DLG\\3]\nTimeout=300\n[Vexor\\X]\n[Fenlo]\n[DLG\\3]\nTimeout=400\n"));
    EXPECT_EQ(TerminalSettings.Timeout, 300);
}

TEST_F(SetupIniTest, AFileThatCannotBeOpenedChangesNothing) {
    AxisSettingsTable[0].Vel = 55.0;
    EXPECT_FALSE(ReadSetupIni(SetupFileFormat::Velquin, m_folder / "Missing.ini", ProgramSections::Read));
    // The path of a folder must be refused like a missing file. Both have to be noticed before the
    // reset of the axes, or Vel would already be back at 10.
    EXPECT_FALSE(ReadSetupIni(SetupFileFormat::Velquin, m_folder.Path(), ProgramSections::Read));
    EXPECT_EQ(AxisSettingsTable[0].Vel, 55.0);
    EXPECT_EQ(ProgramSettings.FileVersion, 1.62);
}

// Tries a folder that does not exist and a target name already taken by a folder. No .tmp file may
// be left beside the target, neither after the failure nor after the successful replacement at the
// end.
TEST_F(SetupIniTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    EXPECT_FALSE(WriteSetupIni(m_folder / "NoFolder" / "Out.ini"));
    std::filesystem::create_directory(m_folder / "Taken.ini");
    EXPECT_FALSE(WriteSetupIni(m_folder / "Taken.ini"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "Taken.ini.tmp"));

    WriteFileBytes(m_folder / "Old.ini", "old");
    EXPECT_TRUE(WriteSetupIni(m_folder / "Old.ini"));
    EXPECT_EQ(ReadFileBytes(m_folder / "Old.ini").substr(0, 8), "[Common]");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "Old.ini.tmp"));
}

TEST_F(SetupIniTest, SkippingProgramSettingsKeepsCommonAndConnect) {
    SetText(ProgramSettings.ComName, "COM4");
    int connectReads = 0;
    // The second hook is the one told that a [Connect] section was read. The first, the port
    // question, is left empty.
    SetSetupIniHooks({{}, [&] { ++connectReads; }});
    // [DLG\\3] is there to show that skipping affects only the two program sections: its Timeout
    // is still taken and makes the read succeed.
    EXPECT_TRUE(Read("[Common]\nLanguage=2\n[Connect]\nComName=COM9\n[DLG\\3]\nTimeout=5\n", ProgramSections::Skip));
    EXPECT_EQ(ProgramSettings.Language, kLanguageEnglish);
    EXPECT_STREQ(ProgramSettings.ComName, "COM4");
    EXPECT_EQ(TerminalSettings.Timeout, 5);
    EXPECT_EQ(connectReads, 0);
    EXPECT_EQ(ConnectSectionRead, 0);
}

TEST_F(SetupIniTest, AConnectSectionRefreshesTheConnectPage) {
    int connectReads = 0;
    // The heading alone triggers the hook, even though the section contains no known key.
    // ConnectSectionRead describes the latest read only, so the second file sets it back to 0
    // while the count stays at 1.
    SetSetupIniHooks({{}, [&] { ++connectReads; }});
    Read("[Connect]\nNothingKnown=1\n[Fenlo]\n");
    EXPECT_EQ(connectReads, 1);
    EXPECT_EQ(ConnectSectionRead, 1);
    Read("[Fenlo]\n");
    EXPECT_EQ(connectReads, 1);
    EXPECT_EQ(ConnectSectionRead, 0);
}

TEST_F(SetupIniTest, WithoutAConnectionTheFilesPortIsTakenUnasked) {
    int questions = 0;
    // The first hook is the question. It would answer true here, so the count proves that it was
    // not called, and COM9 proves that the file's port was taken.
    SetSetupIniHooks({[&] {
                          ++questions;
                          return true;
                      },
                      {}});
    SetText(ProgramSettings.ComName, "COM2");
    Read("[Connect]\nComName=COM9\n");
    EXPECT_EQ(questions, 0);
    EXPECT_STREQ(ProgramSettings.ComName, "COM9");
    Read("[Connect]\nComName=COM123456789\n");
    // A port name holds seven characters, so the rest of the digits is cut off.
    EXPECT_STREQ(ProgramSettings.ComName, "COM1234");
}

TEST_F(SetupIniTest, AnUnattendedReadKeepsTheConnectedPort) {
    // The program always asks while connected; this is the reader's own default
    // without the question, which no connection of the program reaches.
    ControllerState.Connected = 1;
    SetText(ProgramSettings.ComName, "COM2");
    Read("[Connect]\nComName=COM123456789\n");
    // The flag is global, so it is cleared right after the read to keep this pretended connection
    // from outliving the test.
    ControllerState.Connected = 0;
    EXPECT_STREQ(ProgramSettings.ComName, "COM2");
}

// The question of the running program, connected through its Connect page to COM1.
using SetupIniWhileConnected = VelquinFixture;

// The cases build on each other and must stay in this order. The first leaves COM1 in place, so
// the second still finds a difference and asks; its No takes over COM9, and only then does the
// third file name the port already set.
TEST_F(SetupIniWhileConnected, AnotherPortIsAskedAboutAndTheSamePortIsNot) {
    ConnectOnConnectPage();
    const TemporaryFolder folder;
    WriteFileBytes(folder / "In.ini", "[Connect]\nComName=COM9\n");
    struct Case {
        int answer;  // 0: no question expected
        const char* portAfter;
    };
    // Yes keeps the connected port, No takes the file's; then the file names the
    // port there is.
    for (const Case c : {Case{IDYES, "COM1"}, Case{IDNO, "COM9"}, Case{0, "COM9"}}) {
        SCOPED_TRACE(c.portAfter);
        // The list of boxes keeps growing over the cases, so the number of new ones is found as a
        // difference.
        const std::size_t before = win32test::MessageBoxes().size();
        // The answer has to be ready before the read, because the question comes up while
        // ReadSetupIni is running. In the last case none is prepared, as no box may appear.
        if (c.answer) win32test::AnswerMessageBox(c.answer);
        ReadSetupIni(SetupFileFormat::Velquin, folder / "In.ini", ProgramSections::Read);
        EXPECT_EQ(win32test::MessageBoxes().size() - before, c.answer ? 1u : 0u);
        EXPECT_STREQ(ProgramSettings.ComName, c.portAfter);
    }
}

TEST_F(SetupIniTest, TextsDropControlCharactersButKeepAccents) {
    Read(
        "[FKeys\\4]\n"
        "FKeyName=" +
        std::string(30, 'k') +
        "\n"
        "FKeyFileName=/data/M\xFCller\x01/a.fcl\n"
        "FKeyCommands=" +
        std::string(60, 'c') +
        "\xE9;xyz\n"
        "[DLG\\Hdi]\n"
        "ZwAxis=\n");
    EXPECT_EQ(std::string(FunctionKeyTable[4].FKeyName), std::string(23, 'k'));
    EXPECT_STREQ(FunctionKeyTable[4].FKeyFileName, "/data/M\xFCller/a.fcl");
    // Commands are cut to 63 characters after decoding: 60 letters, the accented one, the line
    // feed made from ";" and the x. The y and z no longer fit.
    EXPECT_EQ(std::string(FunctionKeyTable[4].FKeyCommands), std::string(60, 'c') + "\xE9\nx");
    // An empty ZwAxis in the file leaves the axis as it was.
    EXPECT_EQ(HdiSettings.ZwAxis, 'z');

    // With no axis set, the key is written with an empty value, so no null byte gets into the
    // file.
    HdiSettings.ZwAxis = '\0';
    EXPECT_NE(Written().find("\r\nZwAxis=\r\n"), std::string::npos);
}

// The reader removes blanks before a value, so blanks that only stand first once the
// control characters are left out would not survive a save: they go at once.
TEST_F(SetupIniTest, BlanksUncoveredByLeftOutCharactersGoAsTheFileWouldLoseThem) {
    // In the first key the form feed is left out, and the two blanks behind it would then lead the
    // value, so they go too and "!accel 1 1" remains. In the second key nothing but blanks is left
    // over, which must give an empty text.
    Read(
        "[FKeys\\2]\nFKeyCommands=\x0c  !accel 1 1\nFKeyFileName=\x01\x02 keys.fcl\n"
        "[FKeys\\3]\nFKeyCommands=\x0c \nFKeyFileName=\x01 \n");
    EXPECT_STREQ(FunctionKeyTable[2].FKeyCommands, "!accel 1 1");
    EXPECT_STREQ(FunctionKeyTable[2].FKeyFileName, "keys.fcl");
    EXPECT_STREQ(FunctionKeyTable[3].FKeyCommands, "");
    EXPECT_STREQ(FunctionKeyTable[3].FKeyFileName, "");
}

}  // namespace
