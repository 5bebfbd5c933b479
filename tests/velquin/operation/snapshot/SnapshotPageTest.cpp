// The Snapshot page connected to a simulated controller: the mode list and its
// home edits, the round trip of Read, Write and Store, the counter, the enable box
// and the forced events.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/app/PageTreeLayout.h"
#include "velquin/operation/snapshot/SnapshotModes.h"
#include "velquin/operation/snapshot/SnapshotPage.h"
#include "velquin/operation/snapshot/SnapshotPageIds.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/TriggerSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace setup_test {
namespace {

// Works the Snapshot page through its controls while a simulated controller answers, then checks
// captions, the command log and SnapshotSettings. That record sits between page and controller:
// the controls change it, Write and Store send it, and Read fills it again. Tests that need a
// certain stored mode or axis count set it up before Show, because the page builds its list and
// enables its edits from them. The last cases need no window and check how a counter reply is
// parsed.
class SnapshotPageTest : public SetupPageFixture {
protected:
    void Show() { SelectSlot(kSnapshotSlot); }
    HWND Control(int id) const { return Item(SnapshotPage, id); }
    // CB_GETLBTEXT copies the whole entry without being told the buffer's size, so the entries
    // have to stay below 128 characters.
    std::vector<std::string> ModeItems() const {
        std::vector<std::string> items;
        const int count = static_cast<int>(SendMessage(Control(IDC_SNS_MODE), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[128] = {};
            SendMessage(Control(IDC_SNS_MODE), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    // CB_SETCURSEL moves the selection without notifying the parent, so the CBN_SELCHANGE that a
    // user's choice would cause is sent by hand. Without it the page would not learn of the new
    // mode.
    void ChooseMode(int mode) {
        SendMessage(Control(IDC_SNS_MODE), CB_SETCURSEL, mode, 0);
        SendMessage(SnapshotPage.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SNS_MODE, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(Control(IDC_SNS_MODE)));
    }
    bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
};

// The page changes nothing that moves: STOP has nothing to stop while it is shown.
TEST_F(SnapshotPageTest, ShowingThePageDisablesStopAndFocusesTheModeList) {
    // The Manual Move page comes first because STOP is enabled there; the later check then shows
    // that this page disabled it.
    SelectSlot(kManualMoveSlot);
    ASSERT_TRUE(IsWindowEnabled(win32test::Control(MainWindow(), IDC_STOP)));
    Show();
    EXPECT_FALSE(IsWindowEnabled(win32test::Control(MainWindow(), IDC_STOP)));
    EXPECT_EQ(GetFocus(), Control(IDC_SNS_MODE));
}

TEST_F(SnapshotPageTest, ReservedModesAreListedUpToTheStoredOne) {
    // A stored 12 lengthens the list to the 13 entries 0 to 12, so the selection index still
    // equals the mode number.
    SnapshotSettings.SnapshotMode = 12;
    Show();
    const std::vector<std::string> items = ModeItems();
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(items[0], "0: Capture Positions with F2 HDI Key (default)");
    EXPECT_EQ(items[8], "8: Position and Signal Capture at Trigger OUT Event");
    EXPECT_EQ(items[9], "9: Reserved");
    EXPECT_EQ(items[12], "12: Reserved");
    EXPECT_EQ(Selection(Control(IDC_SNS_MODE)), 12);
}

// A mode the list cannot show stays as it is: never stored as "no selection".
TEST_F(SnapshotPageTest, AModeBeyondTheListSurvivesShowHideAndWrite) {
    // Unlike 12, a stored 25 does not lengthen the list, which keeps nine entries and no
    // selection. The -1 the combo box then reports must reach neither the record on hide nor the
    // controller on Write.
    SnapshotSettings.SnapshotMode = 25;
    Show();
    EXPECT_EQ(ModeItems().size(), 9u);
    EXPECT_EQ(Selection(Control(IDC_SNS_MODE)), -1);
    SelectSlot(kManualMoveSlot);
    EXPECT_EQ(SnapshotSettings.SnapshotMode, 25);
    Show();
    Click(Control(IDC_SNS_WRITE));
    EXPECT_FALSE(ReceivedLine("!snsm -1"));
    EXPECT_EQ(SnapshotSettings.SnapshotMode, 25);
}

TEST_F(SnapshotPageTest, ModesTwoAndSevenOfferTheHomesOfTheAxesThatExist) {
    fenlo::sim::ControllerConfig twoAxes = Config();
    // With two axes, indices 0 and 1 have usable home edits in mode 7 and indices 2 and 3 do not.
    // Mode 3 then disables the home edits even of the axes that exist.
    twoAxes.axis_count = 2;
    ReconnectTo(twoAxes);
    Show();
    ChooseMode(7);
    EXPECT_EQ(SnapshotSettings.SnapshotMode, 7);
    for (int axis = 0; axis < 4; ++axis) {
        EXPECT_EQ(Enabled(kPrehomeIds[axis]), axis < 2) << axis;
        EXPECT_EQ(Enabled(kHomeIds[axis]), axis < 2) << axis;
    }
    ChooseMode(3);
    for (int axis = 0; axis < 4; ++axis) EXPECT_FALSE(Enabled(kHomeIds[axis])) << axis;
    EXPECT_EQ(TextOf(Control(kSnapshotHeadIds[0])), "X [mm]");
    EXPECT_EQ(TextOf(Control(kSnapshotHeadIds[2])), "Z");
}

TEST_F(SnapshotPageTest, WriteSendsTheTypedValuesAndReadShowsTheControllers) {
    Show();
    ChooseMode(2);
    Type(Control(kPrehomeIds[0]), "1,5");
    Type(Control(kHomeIds[1]), "-2");
    Type(Control(IDC_SNS_FILTER), "25");
    Click(Control(IDC_SNS_LOW));
    Click(Control(IDC_SNS_WRITE));
    EXPECT_EQ(TextOf(Control(IDC_SNS_WRITE)), "OK");
    EXPECT_FALSE(Enabled(IDC_SNS_WRITE));
    win32test::Advance(500);
    EXPECT_EQ(TextOf(Control(IDC_SNS_WRITE)), "Write to Controller");
    EXPECT_TRUE(Enabled(IDC_SNS_WRITE));
    EXPECT_EQ(SnapshotSettings.Prehome[0], 1.5);
    EXPECT_TRUE(ReceivedLine("!snsm 2"));
    EXPECT_TRUE(ReceivedLine("!snsf 25"));
    EXPECT_FALSE(ReceivedLine("!save"));

    // The record is emptied so that the values shown after Read must come from the controller.
    // They return in the page's own format: the typed 1,5 reads 1.5000.
    SnapshotSettings = SnapshotSettingsRecord{};
    Click(Control(IDC_SNS_READ));
    EXPECT_EQ(TextOf(Control(IDC_SNS_READ)), "OK");
    win32test::Advance(500);
    EXPECT_EQ(TextOf(Control(kPrehomeIds[0])), "1.5000");
    EXPECT_EQ(TextOf(Control(kHomeIds[1])), "-2.0000");
    EXPECT_EQ(TextOf(Control(IDC_SNS_FILTER)), "25");
    EXPECT_TRUE(IsChecked(Control(IDC_SNS_LOW)));
    EXPECT_EQ(Selection(Control(IDC_SNS_MODE)), 2);
}

TEST_F(SnapshotPageTest, StoreSavesAndARejectedSettingShowsError) {
    Show();
    Click(Control(IDC_SNS_STORE));
    EXPECT_TRUE(ReceivedLine("!save"));
    win32test::Advance(500);

    // Store sends the settings too, so refusing one of them is enough to make it fail. The error
    // stays longer than an OK: it is still there after 500 ms and gone after 750.
    controller->RejectCommand("!snsf", 5);
    Click(Control(IDC_SNS_STORE));
    EXPECT_EQ(TextOf(Control(IDC_SNS_STORE)), "ERROR!");
    win32test::Advance(500);
    EXPECT_EQ(TextOf(Control(IDC_SNS_STORE)), "ERROR!");
    win32test::Advance(250);
    EXPECT_EQ(TextOf(Control(IDC_SNS_STORE)), "Store in Controller");
}

TEST_F(SnapshotPageTest, ForcedEventsRaiseTheShownCounter) {
    Show();
    // The event number sent is the index plus one, so index 1 sends 2. The shown counter follows
    // without a click on Read.
    Click(Control(kForceEventIds[1]));
    EXPECT_TRUE(ReceivedLine("!snse 2"));
    EXPECT_EQ(TextOf(Control(IDC_SNS_COUNT)), "1");
    Click(Control(kForceEventIds[3]));
    EXPECT_EQ(TextOf(Control(IDC_SNS_COUNT)), "2");
    EXPECT_EQ(controller->SnapshotPositions().size(), 2u);
}

TEST_F(SnapshotPageTest, SetCountAndEnableSendAndReadTheCounterBack) {
    Show();
    Type(Control(IDC_SNS_COUNT), "3");
    Click(Control(IDC_SNS_SET_COUNT));
    EXPECT_TRUE(ReceivedLine("!snsc 3"));
    EXPECT_EQ(TextOf(Control(IDC_SNS_COUNT)), "3");
    Click(Control(IDC_SNS_ENABLE));
    EXPECT_TRUE(ReceivedLine("!sns 1"));
    EXPECT_EQ(SnapshotSettings.SnapshotOn, 1);
}

struct ReplyCase {
    const char* name;
    const char* reply;
    std::optional<int> count;
};

class CounterReplies : public ::testing::TestWithParam<ReplyCase> {};

// A longer reply is refused as a whole rather than cut to its first number: "7 8" gives no value,
// just as an empty reply and "OK" do.
TEST_P(CounterReplies, TakeExactlyOneNumber) { EXPECT_EQ(SingleNumber(GetParam().reply), GetParam().count); }

INSTANTIATE_TEST_SUITE_P(Snapshot, CounterReplies,
                         ::testing::Values(ReplyCase{"One", "7", 7}, ReplyCase{"Two", "7 8", std::nullopt},
                                           ReplyCase{"None", "", std::nullopt},
                                           ReplyCase{"Letters", "OK", std::nullopt}),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup_test
