// The Closed loop page in the program: the columns' values and lists, the gates,
// the bottom row stored into all four records, the type lists' colour and the
// controller menu.
#include "velquin/support/SentBesidesPolls.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/closedloop/ClosedLoopPageIds.h"
#include "velquin/setup/shared/ControllerMenu.h"
#include "velquin/texts/TextTables.h"
#include "win32/Gdi.h"

namespace setup_test {
namespace {

// Works on the page inside the running program: the tests fill the records, open the page by its
// slot and read the controls back.
class ClosedLoopPageTest : public SetupPageFixture {
protected:
    HWND Field(int id) const { return Item(ClosedLoopPage, id); }
    std::string Shown(int id) const { return TextOf(Field(id)); }
    // ApplyLanguage also fills the fields from the records again, so a test can change a record
    // while the page is open and then see the result.
    void Refresh() { ClosedLoopPage.ApplyLanguage(); }
};

// The target window in mm keeps at least four decimals and gets more when the value needs them: 2
// gives 2.0000, but 0.00005 gives 0.00005. In micro-steps it is shown as a whole number.
TEST_F(ClosedLoopPageTest, NumbersAreShownWithTheirDecimals) {
    const struct {
        const char* what;
        void (*set)(AxisSettings&);
        int control;
        const char* shown;
    } cases[] = {
        {"window 2 mm", [](AxisSettings& r) { r.TargetWindow = 2; }, kClTargetWindowIds[0], "2.0000"},
        {"window 0.05 mm", [](AxisSettings& r) { r.TargetWindow = 0.05; }, kClTargetWindowIds[0], "0.0500"},
        {"window 0.0005 mm", [](AxisSettings& r) { r.TargetWindow = 0.0005; }, kClTargetWindowIds[0], "0.0005"},
        {"window 0.00005 mm", [](AxisSettings& r) { r.TargetWindow = 0.00005; }, kClTargetWindowIds[0], "0.00005"},
        {"window 3 usteps",
         [](AxisSettings& r) {
             // Overrides the mm unit that the loop sets just before it calls this function.
             r.TargetWindow = 3;
             r.Dimension = 0;
         },
         kClTargetWindowIds[0], "3"},
        {"period 0.02", [](AxisSettings& r) { r.EncoderPeriod = 0.02; }, kClPeriodIds[1], "0.02"},
        {"period 1", [](AxisSettings& r) { r.EncoderPeriod = 1; }, kClPeriodIds[1], "1.0"},
        {"factor 2", [](AxisSettings& r) { r.ControllerFactor = 2; }, kClFactorIds[2], "2"},
        {"factor 1.5", [](AxisSettings& r) { r.ControllerFactor = 1.5; }, kClFactorIds[2], "1.5"},
        {"search velocity", [](AxisSettings& r) { r.EncoderRefSpeed = 5; }, kClSearchVelIds[0], "5.00"},
        {"search unit in mm", [](AxisSettings& r) { r.Dimension = 9; }, kClSearchVelUnitIds[1], "mm/s"},
        {"search unit otherwise", [](AxisSettings& r) { r.Dimension = 2; }, kClSearchVelUnitIds[1], "rev/s"},
    };
    SelectSlot(22);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The records are shared by the cases, so they are put back after each one. A unit or
        // window left behind would change what the next case shows.
        const AxisSettings saved[3] = {AxisSettingsTable[0], AxisSettingsTable[1], AxisSettingsTable[2]};
        // The change goes into all three column records because the cases look at different
        // columns, such as kClPeriodIds[1] and kClFactorIds[2].
        for (int k = 0; k < 3; ++k) {
            AxisSettingsTable[k].Dimension = 2;
            c.set(AxisSettingsTable[k]);
        }
        Refresh();
        EXPECT_EQ(Shown(c.control), c.shown);
        for (int k = 0; k < 3; ++k) AxisSettingsTable[k] = saved[k];
    }
}

// The page has three encoder columns but the table has four records, so the bottom row must also
// reach the one without a column.
TEST_F(ClosedLoopPageTest, TheBottomRowIsStoredIntoAllFourRecords) {
    AxisSettingsTable[0].Encoder = 1;
    SelectSlot(22);
    Type(Field(IDC_CL_TW_DELAY), "50");
    // Leaving the page is what stores the typed value; until then it is just text in the field.
    SelectSlot(23);
    for (const AxisSettings& r : AxisSettingsTable) EXPECT_EQ(r.ControllerTWDelay, 50);
}

TEST_F(ClosedLoopPageTest, TheActiveBoxesEnableTheirColumnsAndTheBottomRow) {
    // Y alone starts active, which is enough to enable the bottom row for the whole page.
    for (int k = 0; k < 3; ++k) AxisSettingsTable[k].Encoder = k == 1;
    SelectSlot(22);
    EXPECT_TRUE(IsWindowEnabled(Field(kClTypeIds[1])));
    EXPECT_FALSE(IsWindowEnabled(Field(kClTypeIds[0])));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_CL_CALL)));
    // This turns off the last active column, so the bottom row goes grey with it. Activating the
    // third column below brings the row back.
    Click(Field(kClActiveIds[1]));
    EXPECT_FALSE(IsWindowEnabled(Field(kClTargetWindowIds[1])));
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_CL_CALL)));
    Click(Field(kClActiveIds[2]));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_CL_CALL)));
    EXPECT_TRUE(IsWindowEnabled(Field(kClFactor2Ids[2])));
}

TEST_F(ClosedLoopPageTest, FirmwareGatesAtTheirThresholds) {
    // The rows sit on both sides of each limit. Lock-in mode needs more than 1.566, so 1.566
    // itself is still off, while the factor at rest is on at 1.327 and the search unit of Y at
    // 1.504. The search unit of X has no such gate and stays enabled even at 1.0.
    const struct {
        const char* name;
        const char* model;  // "": an old controller, which counts as firmware 1.0
        double firmware;
        int control;
        bool enabled;
    } cases[] = {
        {"lock-in mode at 1.566", "FENLO-PCIE", 1.566, kClLockInModeIds[0], false},
        {"lock-in mode above 1.566", "FENLO-PCIE", 1.5661, kClLockInModeIds[0], true},
        {"lock-in range at 1.566", "FENLO-PCIE", 1.566, kClLockInRangeIds[0], false},
        {"lock-in range of type 1", "", 1.566, kClLockInRangeIds[0], true},
        {"factor at rest at 1.326", "FENLO-PCIE", 1.326, kClFactor2Ids[0], false},
        {"factor at rest at 1.327", "FENLO-PCIE", 1.327, kClFactor2Ids[0], true},
        {"search unit of Y below 1.504", "FENLO-PCIE", 1.503, kClSearchVelUnitIds[1], false},
        {"search unit of Y at 1.504", "FENLO-PCIE", 1.504, kClSearchVelUnitIds[1], true},
        {"search unit of X stays", "FENLO-PCIE", 1.0, kClSearchVelUnitIds[0], true},
    };
    // Connects to a controller of the given model and firmware, then marks all three columns
    // active. An inactive column is disabled anyway and would hide what the firmware gate does.
    const auto show = [this](const char* model, double firmware) {
        ReconnectTo(OfModel(model, firmware));
        for (int k = 0; k < 3; ++k) AxisSettingsTable[k].Encoder = 1;
        SelectSlot(22);
        Refresh();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.model, c.firmware);
        // IsWindowEnabled returns a BOOL, for which any non-zero value means true, hence the
        // comparison with FALSE before it meets a bool.
        EXPECT_EQ(IsWindowEnabled(Field(c.control)) != FALSE, c.enabled);
    }
    // The firmware is 1.6 both times, so the model alone decides whether the positive search box
    // is visible.
    show("", 1.6);
    EXPECT_TRUE(IsWindowVisible(Field(kClSearchPositiveIds[0])));
    show("FENLO-PCIE", 1.6);
    EXPECT_FALSE(IsWindowVisible(Field(kClSearchPositiveIds[0])));
}

TEST_F(ClosedLoopPageTest, TypeListsWithoutConfigurationAreDarkBlueAndKeepTheirSelection) {
    // A universal encoder interface that reports no configuration.
    fenlo::sim::ControllerConfig universal = OfModel("FENLO-PCIE", 1.587);
    universal.encoder_kind = 8;
    // The callback makes the simulated controller answer 0 for its encoder configuration. The two
    // assertions after it make sure the program took this up, as the list texts and the colour
    // depend on it.
    ReconnectTo(universal, [](fenlo::sim::Controller& c) { c.SetValue("configencoder", "0"); });
    ASSERT_EQ(ControllerState.EncoderType, 1);
    ASSERT_EQ(ControllerState.EncoderConfig, 0);
    // Selects the type whose entry is marked as not configured. The page must still show it as
    // chosen and not fall back to another.
    AxisSettingsTable[0].EncType = 2;
    SelectSlot(22);
    const auto items = win32test::ComboItems(Field(kClTypeIds[0]));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], "2 - [1Vpp not configured]");
    EXPECT_EQ(Selection(Field(kClTypeIds[0])), 2);
    HDC dc = GetDC(Field(kClTypeIds[0]));
    // Sends the message a list box sends its parent before it is drawn. The page answers by
    // setting the text colour in the device context, where it can be read back without looking at
    // pixels.
    SendMessage(ClosedLoopPage.m_hWnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                reinterpret_cast<LPARAM>(Field(kClTypeIds[0])));
    EXPECT_EQ(GetTextColor(dc), RGB(16, 16, 128));
    ReleaseDC(Field(kClTypeIds[0]), dc);
    // The same controller without the callback, so it reports a configuration of its own. The list
    // must then be black, which shows that the blue came from the missing configuration.
    ReconnectTo(universal);
    SelectSlot(22);
    dc = GetDC(Field(kClTypeIds[0]));
    SendMessage(ClosedLoopPage.m_hWnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                reinterpret_cast<LPARAM>(Field(kClTypeIds[0])));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    ReleaseDC(Field(kClTypeIds[0]), dc);
}

TEST_F(ClosedLoopPageTest, ListsAndLabelsFollowTheTextTableInEveryLanguage) {
    SelectSlot(22);
    for (int language : {kLanguageGerman, kLanguageFrench}) {
        SCOPED_TRACE(language);
        ProgramSettings.Language = language;
        Refresh();
        // The table is one flat array with the languages one after the other, so entry 4 of
        // language 1 is at kClosedLoopTextsCount + 4.
        auto text = [language](int entry) { return ClosedLoopTexts[language * kClosedLoopTextsCount + entry]; };
        // The checks take lists and labels from different columns, so a column left in the old
        // language is noticed.
        EXPECT_EQ(win32test::ComboItems(Field(kClModeIds[0]))[4], text(4));
        EXPECT_EQ(win32test::ComboItems(Field(kClLockInModeIds[2]))[5], text(13));
        EXPECT_EQ(win32test::ComboItems(Field(kClRefMarkIds[1]))[0], text(26));
        EXPECT_EQ(Shown(kClRefMarkLabelIds[2]), text(24));
        EXPECT_EQ(Shown(kClLockInRangeLabelIds[1]), text(15));
    }
    ProgramSettings.Language = kLanguageEnglish;
}

TEST_F(ClosedLoopPageTest, TheControllerMenuSendsWhatThePageShows) {
    AxisSettingsTable[1].Encoder = 1;
    SelectSlot(22);
    Type(Field(kClFactorIds[1]), "3");
    RECT rect{};
    GetWindowRect(Field(kClFactorIds[1]), &rect);
    // Puts the cursor two pixels inside the field, the same point that the posted mouse messages
    // carry.
    win32test::MoveCursor(POINT{rect.left + 2, rect.top + 2});
    win32test::AnswerPopupMenu(ID_MENU_SEND_CONTROLLER);
    // The clicks are posted and not sent, so they pass through the message loop as real input
    // does. Nothing happens until Pump runs, and by then the menu answer must be set.
    PostMessage(Field(kClFactorIds[1]), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
    PostMessage(Field(kClFactorIds[1]), WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
    win32test::Pump();
    // The typed factor is in the record although the page was never left, so the menu command
    // stores the page before it sends.
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].ControllerFactor, 3);
    EXPECT_FALSE(SentBesidesPolls(*controller).empty()) << "the settings were sent";
}

}  // namespace
}  // namespace setup_test
