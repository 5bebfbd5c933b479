/*
 * Checks the functions that put the global settings records back to their defaults, and two small
 * helpers that derive the service mode and the language. The records are globals shared by the
 * whole test program, so the fixture fills them with SetDefaults before each of its tests; a test
 * then spoils some fields, calls one reset and looks at what changed and what did not. The axis
 * and ETS resets take an index, where -1 means all and an index beyond the table does nothing. The
 * locale test needs no records and therefore runs without the fixture.
 */
#include "velquin/settings/SettingsDefaults.h"

#include "velquin/support/SettingsFiles.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TriggerSettings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class SettingsDefaultsTest : public ::testing::Test {
protected:
    // Undoes what an earlier test left in the records, apart from the two StepRequest fields,
    // which SetDefaults leaves alone.
    void SetUp() override { SetDefaults(); }
};

// Takes samples from many records rather than whole ones. Where defaults differ by index, more
// than one entry is read: JoystickDir is 2 on axis 2 but 0 on axis 3, and the key names run from
// F-0 to F-12.
TEST_F(SettingsDefaultsTest, SetDefaultsFillsTheRecords) {
    EXPECT_STREQ(ProgramSettings.ComName, "COM1");
    EXPECT_EQ(ProgramSettings.BaudRate, 57600);
    EXPECT_EQ(ProgramSettings.FileVersion, 1.62);
    EXPECT_EQ(ProgramSettings.WinLeft, -1);
    EXPECT_EQ(AxisSettingsTable[0].Dimension, 2);
    EXPECT_EQ(AxisSettingsTable[2].JoystickDir, 2);
    EXPECT_EQ(AxisSettingsTable[3].JoystickDir, 0);
    EXPECT_EQ(AxisSettingsTable[1].MaxCurrent, -1.0);
    EXPECT_EQ(ManualMoveSettings.Ena[1], 1);
    EXPECT_EQ(ManualMoveSettings.Ena[2], 0);
    EXPECT_EQ(ManualMoveSettings.CalibStep[1], 2);
    EXPECT_EQ(PositionListSettings.Loops, 1u);
    EXPECT_EQ(HdiSettings.ZwAxis, 'z');
    EXPECT_EQ(HdiSettings.ZwTravel[1], 0.01);
    EXPECT_EQ(EncoderInfoSettings.WinShow[3], 1);
    EXPECT_EQ(TriggerSettings.TriggerFreq, 2500.0);
    EXPECT_EQ(SnapshotSettings.SnapshotFilter, 10);
    EXPECT_EQ(EtsSettings.Mode, 4);
    EXPECT_STREQ(EtsSettings.SlotInfo[3].StageSN, "--------");
    EXPECT_EQ(EtsStageTable[3][3].CurMax, 1.25);
    EXPECT_EQ(EtsOptionTable[0][2].CtrD1, 200);
    EXPECT_EQ(ControllerState.EtsPresentMask, 0);
    EXPECT_EQ(ControllerState.uSteps, 819200);
    EXPECT_STREQ(FunctionKeyTable[0].FKeyName, "F-0");
    EXPECT_STREQ(FunctionKeyTable[12].FKeyName, "F-12");
    EXPECT_STREQ(FunctionKeyTable[5].FKeyCommands, "!accel 0.2 0.2");
}

// CountX is the counter-check: it goes from 9 back to 1, which proves that the second SetDefaults
// did reset the Meander record while passing over its StepRequest.
TEST_F(SettingsDefaultsTest, SetDefaultsKeepsTheStepRequests) {
    MeanderSettings.StepRequest = -1;
    PositionListSettings.StepRequest = 1;
    MeanderSettings.CountX = 9;
    SetDefaults();
    EXPECT_EQ(MeanderSettings.StepRequest, -1);
    EXPECT_EQ(PositionListSettings.StepRequest, 1);
    EXPECT_EQ(MeanderSettings.CountX, 1);
    // Cleared by hand, because the SetDefaults in the next SetUp would keep these requests and
    // carry them into later tests.
    MeanderSettings.StepRequest = 0;
    PositionListSettings.StepRequest = 0;
}

TEST_F(SettingsDefaultsTest, SetAxisDefaultsResetsTheChosenAxes) {
    // Spoils one field of each group that a reset may reach. It runs again before each call, so a
    // default found afterwards can only come from that call.
    const auto changeAll = [] {
        for (AxisSettings& axis : AxisSettingsTable) axis.Vel = 77.0;
        ControllerState.MoveDelay = 5;
        ControllerState.MovePause = 6;
        TriggerSettings.TriggerMode = 3;
        SnapshotSettings.Home[2] = 4.0;
    };

    changeAll();
    // An axis other than 0 resets its own entry alone; the move times and the trigger stay as they
    // are.
    SetAxisDefaults(3);
    EXPECT_EQ(AxisSettingsTable[3].Vel, 10.0);
    EXPECT_EQ(AxisSettingsTable[3].JoystickDir, 0);
    EXPECT_EQ(AxisSettingsTable[2].Vel, 77.0);
    EXPECT_EQ(ControllerState.MoveDelay, 5);
    EXPECT_EQ(TriggerSettings.TriggerMode, 3);

    changeAll();
    // Axis 0 also takes MoveDelay and MovePause with it, though they belong to no single axis.
    SetAxisDefaults(0);
    EXPECT_EQ(AxisSettingsTable[0].Vel, 10.0);
    EXPECT_EQ(ControllerState.MoveDelay, 0);
    EXPECT_EQ(ControllerState.MovePause, 0);
    EXPECT_EQ(AxisSettingsTable[1].Vel, 77.0);

    changeAll();
    // The table ends at axis 3, so 4 must change nothing.
    SetAxisDefaults(4);
    EXPECT_EQ(AxisSettingsTable[0].Vel, 77.0);
    EXPECT_EQ(ControllerState.MoveDelay, 5);

    changeAll();
    // Only -1 reaches the trigger and snapshot records as well as all axes and the move times.
    SetAxisDefaults(-1);
    for (const AxisSettings& axis : AxisSettingsTable) EXPECT_EQ(axis.Vel, 10.0);
    EXPECT_EQ(TriggerSettings.TriggerMode, 0);
    EXPECT_EQ(SnapshotSettings.Home[2], 0.0);
    EXPECT_EQ(ControllerState.MovePause, 0);
}

// Stage data and options have separate resets. The stage reset leaves Vel0 at 1.0, while the
// option reset also clears the slot's Use entry.
TEST_F(SettingsDefaultsTest, EtsResetsTouchOnlyTheChosenSlots) {
    for (int slot = 0; slot < kEtsSlotCount; ++slot) {
        EtsStageTable[slot][1].VelMax = 1.0;
        EtsOptionTable[slot][1].Vel0 = 1.0;
        EtsSettings.Use[slot][1] = 1;
    }
    SetEtsDataDefaults(2);
    EXPECT_EQ(EtsStageTable[2][1].VelMax, 200.0);
    EXPECT_EQ(EtsStageTable[1][1].VelMax, 1.0);
    EXPECT_EQ(EtsOptionTable[2][1].Vel0, 1.0);

    // Slot 7 does not exist, so the call must be ignored and not fall back to slot 0.
    SetEtsOptionDefaults(7);
    EXPECT_EQ(EtsOptionTable[0][1].Vel0, 1.0);
    EXPECT_EQ(EtsSettings.Use[0][1], 1);

    SetEtsOptionDefaults(1);
    EXPECT_EQ(EtsOptionTable[1][1].Vel0, 25.0);
    EXPECT_EQ(EtsSettings.Use[1][1], 0);
    EXPECT_EQ(EtsSettings.Use[0][1], 1);

    SetEtsDataDefaults(-1);
    SetEtsOptionDefaults(-1);
    EXPECT_EQ(EtsStageTable[0][1].VelMax, 200.0);
    EXPECT_EQ(EtsSettings.Use[3][1], 0);
}

TEST_F(SettingsDefaultsTest, ServiceFlagFollowsTheMarkerFile) {
    TemporaryFolder folder;
    // The file is empty on purpose: its presence decides, not its content.
    WriteFileBytes(folder / "Service.ser", "");
    EXPECT_EQ(ReadServiceFlag(folder / "Service.ser"), 1);
    EXPECT_EQ(ProgramSettings.ServiceMode, 1);

    // A marker gone since turns service mode off again.
    EXPECT_EQ(ReadServiceFlag(folder / "Other.ser"), 0);
    EXPECT_EQ(ProgramSettings.ServiceMode, 0);

    // Turns the flag on again, so that the 0 after the folder case is a real change. A folder with
    // the marker's extension does not count as a marker.
    ASSERT_EQ(ReadServiceFlag(folder / "Service.ser"), 1);
    std::filesystem::create_directory(folder / "Folder.ser");
    EXPECT_EQ(ReadServiceFlag(folder / "Folder.ser"), 0);
    EXPECT_EQ(ProgramSettings.ServiceMode, 0);
}

// "dev" and "german" mark the limits of the match: a two-letter code must be the whole name or be
// followed by a separator, and the long names are matched with their capital letter. Anything
// else, even an empty name, gives English.
TEST(LanguageFromLocaleNameTest, MapsGermanAndFrenchOfAnyCountry) {
    const struct {
        const char* name;
        int language;
    } cases[] = {
        {"German_Germany.1252", kLanguageGerman},
        {"French_Canada.1252", kLanguageFrench},
        {"de_DE.UTF-8", kLanguageGerman},
        {"de_CH", kLanguageGerman},
        {"de", kLanguageGerman},
        {"fr_BE.UTF-8", kLanguageFrench},
        {"fr_FR@euro", kLanguageFrench},
        {"it_IT.UTF-8", kLanguageEnglish},
        {"en_US.UTF-8", kLanguageEnglish},
        {"C", kLanguageEnglish},
        {"", kLanguageEnglish},
        {"dev", kLanguageEnglish},
        {"german", kLanguageEnglish},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromLocaleName(c.name), c.language) << c.name;
}

}  // namespace
