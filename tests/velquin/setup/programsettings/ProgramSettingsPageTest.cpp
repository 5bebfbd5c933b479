// The Program Settings page in the program: language and colour at once, the
// encoder display options, the axes' limits, and the delay list keeping a stored
// value exactly.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/auxio/AuxIoPageIds.h"
#include "velquin/setup/programsettings/ProgramSettingsPageIds.h"
#include "velquin/texts/TextTables.h"
#include "win32/Input.h"

namespace setup_test {
namespace {

// Drives the settings page of the running program through its real controls and checks the global
// settings behind them. A test puts values into ProgramSettings, EncoderInfoSettings or
// AxisSettingsTable, brings the page up with Show, acts on its controls and reads the globals or
// the window texts back. Order matters: values must be set before Show fills the controls, and
// typed limits are looked for only after Hide has left the page.
class ProgramSettingsPageTest : public SetupPageFixture {
protected:
    void TearDown() override {
        // Goes back to English before the base class takes the program down, because the language
        // is a global that outlives the test body.
        ProgramSettings.Language = kLanguageEnglish;
        SetupPageFixture::TearDown();
    }
    HWND Field(int id) const { return Item(ProgramSettingsPage, id); }
    void Show() { SelectSlot(kProgramSettingsSlot); }
    // Slot 23 merely stands for another page: what counts is that the settings page is left.
    void Hide() { SelectSlot(23); }
};

TEST_F(ProgramSettingsPageTest, ChoosingGermanRelabelsEveryPageAtOnce) {
    Show();
    win32test::PickComboItem(Field(IDC_PS_LANGUAGE), "Deutsch");
    win32test::Pump();
    EXPECT_EQ(ProgramSettings.Language, kLanguageGerman);
    // The tables are flat, with the texts of one language in a row: entry 4 in German is at
    // kLanguageGerman * count + 4.
    const auto german = [](const char* const* table, int count, int entry) {
        return std::string(table[kLanguageGerman * count + entry]);
    };
    EXPECT_EQ(TextOf(Field(IDC_PS_LANGUAGE_LABEL)), german(ProgramSettingsTexts, kProgramSettingsTextsCount, 4));
    EXPECT_EQ(TextOf(Field(IDC_PS_VMAX_LABEL)), german(AxisSetupTexts, kAxisSetupTextsCount, 57));
    const auto colours = win32test::ComboItems(Field(IDC_PS_COLOR));
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], german(ProgramSettingsTexts, kProgramSettingsTextsCount, 6));
    EXPECT_EQ(TextOf(Item(AuxIoPage, IDC_AUX_ETS_MODE_LABEL)),
              german(ProgramSettingsTexts, kProgramSettingsTextsCount, 12))
        << "another page follows at once";
    EXPECT_EQ(win32test::ComboItems(Field(IDC_PS_OSC_DATA))[0], "RAW ADC data (Default)") << "stays English";
}

TEST_F(ProgramSettingsPageTest, ChoosingWhiteStoresTheColour) {
    // Starts from the other value, so that the 0 below can only come from the pick.
    ProgramSettings.UseColor = 1;
    Show();
    win32test::PickComboItem(Field(IDC_PS_COLOR), 0);
    win32test::Pump();
    EXPECT_EQ(ProgramSettings.UseColor, 0);
}

TEST_F(ProgramSettingsPageTest, ADelayWithoutItsItemIsAddedAndKeptExactly) {
    for (int delay : {30, 5}) {
        SCOPED_TRACE(delay);
        EncoderInfoSettings.FastOscDelay = delay;
        Show();
        const auto items = win32test::ComboItems(Field(IDC_PS_FAST_OSC_DELAY));
        const int selected = Selection(Field(IDC_PS_FAST_OSC_DELAY));
        // The template's items have the indexes 0 to 3. The assertion also stops the test on a
        // selection of -1, which must not index items.
        ASSERT_GE(selected, 4) << "added after the template's four";
        EXPECT_EQ(items[selected], std::to_string(delay));
        Hide();
        EXPECT_EQ(EncoderInfoSettings.FastOscDelay, delay);
    }
    // 50 is the template's third item, so it is selected at index 2 rather than added.
    EncoderInfoSettings.FastOscDelay = 50;
    Show();
    EXPECT_EQ(Selection(Field(IDC_PS_FAST_OSC_DELAY)), 2);
}

TEST_F(ProgramSettingsPageTest, LimitsShownWithTheirDecimalsAndStoredAsTyped) {
    // VMax shows three decimals, so 12.34567 becomes 12.346; AMax shows two, so 0.5 becomes 0.50.
    AxisSettingsTable[0].VMax = 12.34567;
    AxisSettingsTable[1].AMax = 0.5;
    Show();
    EXPECT_EQ(TextOf(Field(IDC_PS_VMAX)), "12.346");
    EXPECT_EQ(TextOf(Field(IDC_PS_AMAX + 1)), "0.50");
    SetWindowText(Field(IDC_PS_VMAX + 2), "");
    // The edits' ids run on by axis, so + 2 is axis 2. The comma counts as a decimal point: "7,5"
    // is stored as 7.5.
    Type(Field(IDC_PS_VMAX + 2), "7,5");
    SetWindowText(Field(IDC_PS_AMAX + 3), "");
    Hide();
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].VMax, 7.5);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[3].AMax, 0.0) << "an empty edit stores 0";
}

TEST_F(ProgramSettingsPageTest, SettingsWithoutItemAreKept) {
    // Neither value matches an item, so showing and leaving the page must not replace it with a
    // list index.
    EncoderInfoSettings.OscColor = 5;
    EncoderInfoSettings.OscData = -3;
    Show();
    Hide();
    EXPECT_EQ(EncoderInfoSettings.OscColor, 5);
    EXPECT_EQ(EncoderInfoSettings.OscData, -3);
    EXPECT_EQ(ProgramSettings.Language, kLanguageEnglish);
}

TEST_F(ProgramSettingsPageTest, TheChoicesSurviveARestart) {
    Show();
    win32test::PickComboItem(Field(IDC_PS_OSC_COLOR), 0);
    win32test::PickComboItem(Field(IDC_PS_FAST_OSC_DELAY), "100");
    win32test::Pump();
    // There is no Hide before this: the picks must reach the settings without a change of page.
    Restart();
    EXPECT_EQ(EncoderInfoSettings.OscColor, 0);
    EXPECT_EQ(EncoderInfoSettings.FastOscDelay, 100);
}

}  // namespace
}  // namespace setup_test
