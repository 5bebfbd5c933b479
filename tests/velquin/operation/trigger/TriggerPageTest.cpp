// The Trigger page connected to a simulated controller: the mode built from the
// radios and boxes and shown from a typed number, the output controls' gates, the
// round trip of Read, Write and Store, TRIGGER ON, the forced trigger and the
// counter.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/operation/trigger/TriggerPage.h"
#include "velquin/operation/trigger/TriggerPageIds.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/TriggerSettings.h"
#include "win32/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace setup_test {
namespace {

// Works the Trigger page through its controls against a simulated controller and checks what it
// shows, stores in TriggerSettings and sends. The mode runs both ways: radios and boxes build a
// number, and a typed number sets the radios, boxes and pictures, with this text in place of the
// pictures for a number the table does not know. Write and Store send the record, Read replaces
// it, and TRIGGER ON sends it before switching. Failed stores show on the button itself, while
// failed switches and counter writes open a message box.
constexpr const char* kUnknownText = "Trigger Mode unknown!\nAdditional settings may be neccessary.";

// Shared helpers for the page's controls. Show comes after a test has set TriggerSettings or
// reconnected, since the page takes its first state from them; the control helpers are used once
// it is shown.
class TriggerPageTest : public SetupPageFixture {
protected:
    void Show() { SelectSlot(kTriggerSlot); }
    HWND Control(int id) const { return Item(TriggerPage, id); }
    bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
    bool Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }
    bool Checked(int id) const { return IsChecked(Control(id)); }
    // Sets a check box to the wanted state by clicking it when needed.
    void SetBox(int id, bool checked) {
        // A click toggles the box, so clicking one that is already right would undo it.
        if (Checked(id) != checked) Click(Control(id));
    }
    // Pictures and unknown-mode text exclude each other, so the check also requires the text to be
    // hidden. ShowsUnknown is its counterpart and requires both pictures to be hidden.
    bool ShowsPictures(int mode, int polarity) const {
        return Visible(IDC_TRG_MODE_PICTURE) && ShowsBitmap(Control(IDC_TRG_MODE_PICTURE), mode) &&
               ShowsBitmap(Control(IDC_TRG_POLARITY_PICTURE), polarity) && !Visible(IDC_TRG_UNKNOWN);
    }
    bool ShowsUnknown() const {
        return Visible(IDC_TRG_UNKNOWN) && TextOf(Control(IDC_TRG_UNKNOWN)) == kUnknownText &&
               !Visible(IDC_TRG_MODE_PICTURE) && !Visible(IDC_TRG_POLARITY_PICTURE);
    }
};

// --- The mode from the controls ------------------------------------------------------------

struct BuiltCase {
    const char* name;
    // The control id of the start event's radio, written as a number: 1022 goes with the modes
    // from the start, 1027 with those at half the distance.
    int startRadio;
    bool high;
    bool positive;
    bool negative;
    const char* shownMode;  // the number in the mode edit afterwards
    int picture;            // 0: the unknown-mode text
    int polarity;
    // False for the periodic, forced and position-reached starts, which take no direction.
    bool directionsEnabled;
};

class ModeBuilt : public TriggerPageTest, public ::testing::WithParamInterface<BuiltCase> {};

TEST_P(ModeBuilt, FromTheRadiosAndBoxes) {
    const BuiltCase& c = GetParam();
    // 50 is not in the table, so the page opens without a start event and the edit holds a number
    // that none of the built modes equals. When the controls make no mode, as with a start but no
    // direction, that 50 has to stay.
    TriggerSettings.TriggerMode = 50;
    Show();
    Click(Control(c.high ? IDC_TRG_HIGH : IDC_TRG_LOW));
    SetBox(IDC_TRG_POSITIVE, c.positive);
    SetBox(IDC_TRG_NEGATIVE, c.negative);
    // The start radio is clicked last because some starts disable the direction boxes, which could
    // then no longer be set. It also completes the choice, so the number is read right after it.
    Click(Control(c.startRadio));
    EXPECT_EQ(TextOf(Control(IDC_TRG_MODE)), c.shownMode);
    if (c.picture)
        EXPECT_TRUE(ShowsPictures(c.picture, c.polarity));
    else
        EXPECT_TRUE(ShowsUnknown());
    EXPECT_EQ(Enabled(IDC_TRG_POSITIVE), c.directionsEnabled);
    EXPECT_EQ(Enabled(IDC_TRG_NEGATIVE), c.directionsEnabled);
}

// Low polarity and the directions together pick the number. From the start, high and positive give
// 0, while low with both directions gives 4; periodic low gives 101 even with the positive box
// checked.
INSTANTIATE_TEST_SUITE_P(
    Trigger, ModeBuilt,
    ::testing::Values(
        BuiltCase{"HalfDistanceLowNegative", 1027, false, false, true, "11", IDB_TRG_HALF_NEG, IDB_TRG_LOW, true},
        BuiltCase{"StartHighPositive", 1022, true, true, false, "0", IDB_TRG_START_POS, IDB_TRG_HIGH, true},
        BuiltCase{"StartLowBoth", 1022, false, true, true, "4", IDB_TRG_START_BOTH, IDB_TRG_LOW, true},
        BuiltCase{"StartWithoutDirectionKeepsTheNumber", 1022, true, false, false, "50", 0, 0, true},
        BuiltCase{"PeriodicLow", 1308, false, true, false, "101", IDB_TRG_PERIODIC_LOW, IDB_TRG_LOW, false},
        BuiltCase{"ForcedHigh", 1026, true, false, false, "102", IDB_TRG_FORCED_HIGH, IDB_TRG_HIGH, false},
        BuiltCase{"PositionReachedLow", 1307, false, false, false, "105", IDB_TRG_POSITION, IDB_TRG_LOW, false}),
    [](const ::testing::TestParamInfo<BuiltCase>& info) { return std::string(info.param.name); });

// --- The typed mode shown --------------------------------------------------------------------

struct TypedCase {
    const char* name;
    const char* typed;
    const char* model;  // "": an older controller that answers only "?ver"
    double firmware;
    int startRadio;  // 0: none checked
    bool high;
    bool low;
    bool positive;
    bool negative;
    // Whether the force button is usable. That takes a forced mode and also a controller that
    // supports it, so 102 appears with true and with false.
    bool force;
    int picture;  // 0: the unknown-mode text
};

class ModeTyped : public TriggerPageTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ModeTyped, ChecksItsControls) {
    const TypedCase& c = GetParam();
    // The controller is replaced before the page is shown, so that the page judges the force
    // button by the new model and firmware.
    fenlo::sim::ControllerConfig config = OfModel(c.model, c.firmware);
    config.features |= 0x2000;  // the trigger, which the older controllers may have too
    ReconnectTo(config);
    Show();
    Type(Control(IDC_TRG_MODE), c.typed);
    // Typing alone updates the record; no Write is needed.
    EXPECT_EQ(TriggerSettings.TriggerMode, std::stoi(c.typed));
    // With startRadio 0 no id matches, so each of the start radios has to be unchecked.
    for (int id : kStartEventIds) EXPECT_EQ(Checked(id), id == c.startRadio) << id;
    EXPECT_EQ(Checked(IDC_TRG_HIGH), c.high);
    EXPECT_EQ(Checked(IDC_TRG_LOW), c.low);
    EXPECT_EQ(Checked(IDC_TRG_POSITIVE), c.positive);
    EXPECT_EQ(Checked(IDC_TRG_NEGATIVE), c.negative);
    EXPECT_EQ(Enabled(IDC_TRG_FORCE), c.force);
    if (c.picture)
        EXPECT_TRUE(Visible(IDC_TRG_MODE_PICTURE) && ShowsBitmap(Control(IDC_TRG_MODE_PICTURE), c.picture));
    else
        EXPECT_TRUE(ShowsUnknown());
}

// The three forced cases differ in the controller: the known model with firmware 1.6 allows
// forcing, while an empty model or firmware 1.262 does not, although the mode is shown just the
// same. Mode 50 clears even both polarity radios.
INSTANTIATE_TEST_SUITE_P(Trigger, ModeTyped,
                         ::testing::Values(TypedCase{"Forced", "102", VelquinFixture::kUnknownModel, 1.6, 1026, true,
                                                     false, false, false, true, IDB_TRG_FORCED_HIGH},
                                           TypedCase{"ForcedOnAShortController", "102", "", 1.6, 1026, true, false,
                                                     false, false, false, IDB_TRG_FORCED_HIGH},
                                           TypedCase{"ForcedOnOldFirmware", "103", VelquinFixture::kUnknownModel, 1.262,
                                                     1026, false, true, false, false, false, IDB_TRG_FORCED_LOW},
                                           TypedCase{"HalfDistanceBoth", "7", VelquinFixture::kUnknownModel, 1.6, 1027,
                                                     true, false, true, true, false, IDB_TRG_HALF_BOTH},
                                           TypedCase{"StartNegativeLow", "5", VelquinFixture::kUnknownModel, 1.6, 1022,
                                                     false, true, false, true, false, IDB_TRG_START_NEG},
                                           TypedCase{"Unknown", "50", VelquinFixture::kUnknownModel, 1.6, 0, false,
                                                     false, false, false, false, 0}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// --- Page behaviour --------------------------------------------------------------------------

TEST_F(TriggerPageTest, ShowingThePageDisablesStopAndFocusesTheMode) {
    // The fixture has opened the main window by now, so STOP and the focus can be read straight
    // after the change of page.
    Show();
    EXPECT_FALSE(IsWindowEnabled(win32test::Control(MainWindow(), IDC_STOP)));
    EXPECT_EQ(GetFocus(), Control(IDC_TRG_MODE));
}

// Without "standard" or without the type bit the Delay+Width values are dropped, so
// a write sends the pulse width alone. The start's PCI Express controller has the bit.
TEST_F(TriggerPageTest, DelayWidthGoesWithTheStandardOutputModeOnly) {
    TriggerSettings.TriggerOutput = 3;  // both pins, standard
    TriggerSettings.TriggerSignal = 40;
    Show();
    ASSERT_TRUE(Enabled(IDC_TRG_DELAY_WIDTH1));
    Type(Control(IDC_TRG_DELAY_WIDTH1), "5");
    Type(Control(IDC_TRG_DELAY_WIDTH2), "7");
    Click(Control(IDC_TRG_WRITE));
    // The pulse width comes first, followed by the two Delay+Width values in the order of their
    // edits.
    EXPECT_TRUE(ReceivedLine("!trigs 40 5 7"));
    // Lets the Write button leave its OK state, in which it is disabled, so that the second click
    // counts.
    win32test::Advance(500);

    // The lines of the first write are removed, or they could satisfy the checks on the second.
    controller->ClearCommandLog();
    Click(Control(IDC_TRG_PRECISE_WIDTH));
    EXPECT_FALSE(Enabled(IDC_TRG_DELAY_WIDTH1));
    EXPECT_EQ(TextOf(Control(IDC_TRG_DELAY_WIDTH1)), "");
    EXPECT_EQ(TextOf(Control(IDC_TRG_DELAY_WIDTH2)), "");
    EXPECT_TRUE(Enabled(IDC_TRG_B_WIDTH_LABEL));
    Click(Control(IDC_TRG_WRITE));
    EXPECT_TRUE(ReceivedLine("!trigs 40"));
    // Leaving standard for precise width turns the stored 3 into 7, with both pins still on.
    EXPECT_TRUE(ReceivedLine("!trigo 7"));
    EXPECT_EQ(TriggerSettings.TriggerDelayWidth2, 0);
}

TEST_F(TriggerPageTest, WithoutTheTypeBitThereIsNoDelayWidthNorPreciseDelay) {
    // This model lacks the type bit. Reconnecting comes before the settings are filled in, so the
    // 5 and 7 are in the record when the page is shown.
    ReconnectTo(OfModel(kUnknownModel));
    TriggerSettings.TriggerOutput = 3;
    TriggerSettings.TriggerDelayWidth1 = 5;
    TriggerSettings.TriggerDelayWidth2 = 7;
    Show();
    EXPECT_FALSE(Enabled(IDC_TRG_DELAY_WIDTH1));
    EXPECT_FALSE(Enabled(IDC_TRG_PRECISE_DELAY));
    EXPECT_TRUE(Enabled(IDC_TRG_PRECISE_WIDTH));
    // Showing the page clears the stored values as well, so a later write cannot send numbers the
    // user cannot see.
    EXPECT_EQ(TriggerSettings.TriggerDelayWidth1, 0);
    EXPECT_EQ(TriggerSettings.TriggerDelayWidth2, 0);
    Click(Control(IDC_TRG_TAKT_PIN));  // off: no output mode at all
    EXPECT_FALSE(Enabled(IDC_TRG_STANDARD));
    EXPECT_FALSE(Enabled(IDC_TRG_PRECISE_WIDTH));
}

// A typed distance with a decimal comma is the number the user means.
TEST_F(TriggerPageTest, WriteSendsTheTypedValuesAndReadShowsTheControllers) {
    Show();
    Type(Control(IDC_TRG_MODE), "11");
    // The second entry, index 1, is the y axis and is sent by its letter.
    win32test::PickComboItem(Control(IDC_TRG_AXIS), 1);
    Type(Control(IDC_TRG_DISTANCE), "12,5");
    Type(Control(IDC_TRG_SIGNAL), "30");
    Type(Control(IDC_TRG_FREQ), "1000,25");
    Click(Control(IDC_TRG_WRITE));
    EXPECT_EQ(TextOf(Control(IDC_TRG_WRITE)), "OK");
    EXPECT_FALSE(Enabled(IDC_TRG_WRITE));
    win32test::Advance(500);
    EXPECT_EQ(TextOf(Control(IDC_TRG_WRITE)), "Write");
    EXPECT_TRUE(Enabled(IDC_TRG_WRITE));
    EXPECT_EQ(TriggerSettings.TriggerDistance, 12.5);
    EXPECT_TRUE(ReceivedLine("!trigd 12.5"));
    EXPECT_TRUE(ReceivedLine("!trigm 11"));
    EXPECT_TRUE(ReceivedLine("!triga y"));
    EXPECT_TRUE(ReceivedLine("!trigs 30"));
    // Write leaves the values unsaved in the controller; saving belongs to Store.
    EXPECT_FALSE(ReceivedLine("!save"));

    // With the record back at its defaults, what the page shows after Read must come from the
    // controller. The distance returns with four decimals, 12.5000, and mode 11 brings back the
    // pictures for half distance, negative and low.
    TriggerSettings = TriggerSettingsRecord{};
    Click(Control(IDC_TRG_READ));
    EXPECT_EQ(TextOf(Control(IDC_TRG_READ)), "OK");
    win32test::Advance(500);
    EXPECT_EQ(TextOf(Control(IDC_TRG_READ)), "Read");
    EXPECT_EQ(TextOf(Control(IDC_TRG_MODE)), "11");
    EXPECT_EQ(Selection(Control(IDC_TRG_AXIS)), 1);
    EXPECT_EQ(TextOf(Control(IDC_TRG_DISTANCE)), "12.5000");
    EXPECT_EQ(TextOf(Control(IDC_TRG_SIGNAL)), "30");
    EXPECT_EQ(TextOf(Control(IDC_TRG_FREQ)), "1000.25");
    EXPECT_TRUE(ShowsPictures(IDB_TRG_HALF_NEG, IDB_TRG_LOW));
}

TEST_F(TriggerPageTest, StoreSavesAndARejectedSettingShowsError) {
    Show();
    Click(Control(IDC_TRG_STORE));
    EXPECT_TRUE(ReceivedLine("!save"));
    win32test::Advance(500);
    EXPECT_EQ(TextOf(Control(IDC_TRG_STORE)), "Store");

    // Store sends the mode along with the other settings, so refusing that one command makes the
    // whole store fail.
    controller->RejectCommand("!trigm", 5);
    Click(Control(IDC_TRG_STORE));
    EXPECT_EQ(TextOf(Control(IDC_TRG_STORE)), "ERROR!");
    win32test::Advance(500);
    // An OK is gone after 500 ms, but an error stays on the button longer: it is still there now
    // and gone 250 ms later.
    EXPECT_EQ(TextOf(Control(IDC_TRG_STORE)), "ERROR!");
    win32test::Advance(250);
    EXPECT_EQ(TextOf(Control(IDC_TRG_STORE)), "Store");
    EXPECT_TRUE(Enabled(IDC_TRG_STORE));
}

TEST_F(TriggerPageTest, ForceTriggersOnceAndShowsTheRaisedCounter) {
    Show();
    // 102 is a forced mode, which makes the button usable. The counter is read back after each
    // click, and the button stays usable for the next one.
    Type(Control(IDC_TRG_MODE), "102");
    Click(Control(IDC_TRG_FORCE));
    EXPECT_TRUE(ReceivedLine("trigger"));
    EXPECT_EQ(TextOf(Control(IDC_TRG_COUNTER)), "1");
    Click(Control(IDC_TRG_FORCE));
    EXPECT_EQ(TextOf(Control(IDC_TRG_COUNTER)), "2");
    EXPECT_TRUE(Enabled(IDC_TRG_FORCE));
}

TEST_F(TriggerPageTest, TheCounterIsSetAndReadBack) {
    Show();
    Type(Control(IDC_TRG_COUNTER), "42");
    Click(Control(IDC_TRG_SET_COUNT));
    EXPECT_EQ(controller->Number("trigcount"), 42);
    // The controller's number is changed behind the page's back, so the 7 shown afterwards can
    // only come from the click on Read. The 42 still in the edit would give a failed read away.
    controller->SetNumber("trigcount", 0, 7);
    Click(Control(IDC_TRG_READ_COUNT));
    EXPECT_EQ(TextOf(Control(IDC_TRG_COUNTER)), "7");
}

// On sends the whole set-up first; off only switches.
TEST_F(TriggerPageTest, TriggerOnSendsTheSettingsOffOnlyTheState) {
    Show();
    Type(Control(IDC_TRG_MODE), "100");
    Click(Control(IDC_TRG_ON));
    EXPECT_TRUE(ReceivedLine("!trigm 100"));
    EXPECT_EQ(controller->Number("trig"), 1);
    // The first click logged a mode command, so the log is emptied before checking that switching
    // off sends none.
    controller->ClearCommandLog();
    Click(Control(IDC_TRG_ON));
    EXPECT_EQ(controller->Number("trig"), 0);
    EXPECT_FALSE(ReceivedLineStarting("!trigm"));
}

// A switch or counter the controller did not take is told as other pages tell a
// failed write. The fault comes before the last click only.
struct SendFailCase {
    const char* name;
    std::function<void(fenlo::sim::Controller&)> fault;
    // Typed into the counter edit in each case, though only the case that clicks Set Count depends
    // on it.
    const char* counter;
    std::vector<int> clicks;
};

// Cases print by name.
void PrintTo(const SendFailCase& c, std::ostream* os) { *os << c.name; }

class SendFails : public TriggerPageTest, public ::testing::WithParamInterface<SendFailCase> {};

TEST_P(SendFails, ShowsTheWriteErrorBox) {
    Show();
    Type(Control(IDC_TRG_MODE), "100");
    Type(Control(IDC_TRG_COUNTER), GetParam().counter);
    const std::vector<int>& clicks = GetParam().clicks;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        // The clicks before the last one work normally. Switching off needs this: the first click
        // has to turn the trigger on over a sound line before the second meets the unplugged one.
        if (i + 1 == clicks.size()) GetParam().fault(*controller);
        Click(Control(clicks[i]));
    }
    const auto boxes = win32test::MessageBoxes();
    // Exactly one box also means that the earlier clicks raised none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Error while writing to Fenlo Controller!");
    EXPECT_EQ(boxes[0].request.caption, "Error");
    EXPECT_EQ(boxes[0].request.type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
}

// The first case refuses a setting and not the switch itself, because switching on sends the
// settings too. The last one injects no fault: the controller refuses -5 by itself.
INSTANTIATE_TEST_SUITE_P(
    TriggerPage, SendFails,
    ::testing::Values(SendFailCase{"SwitchOnRejected",
                                   [](fenlo::sim::Controller& c) { c.RejectCommand("!trigm", 5); },
                                   "0",
                                   {IDC_TRG_ON}},
                      SendFailCase{"SwitchOffUnplugged",
                                   [](fenlo::sim::Controller& c) { c.SetLineFault(fenlo::sim::LineFault::Unplugged); },
                                   "0",
                                   {IDC_TRG_ON, IDC_TRG_ON}},
                      // The controller counts from 0.
                      SendFailCase{"NegativeCounter", [](fenlo::sim::Controller&) {}, "-5", {IDC_TRG_SET_COUNT}}),
    [](const ::testing::TestParamInfo<SendFailCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerPageTest, SwitchesThatWorkShowNoBox) {
    Show();
    Type(Control(IDC_TRG_MODE), "100");
    // On, off and set counter in turn, the same three actions that fail in SendFails, here with
    // nothing in their way.
    for (int id : {IDC_TRG_ON, IDC_TRG_ON, IDC_TRG_SET_COUNT}) Click(Control(id));
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

TEST_F(TriggerPageTest, SettingsSurviveHideAndShow) {
    Show();
    Type(Control(IDC_TRG_MODE), "9");
    Type(Control(IDC_TRG_DISTANCE), "0,25");
    // Leaving the page without a Write must still keep the typed values in the record, with 0,25
    // read as 0.25.
    SelectSlot(kManualMoveSlot);
    EXPECT_EQ(TriggerSettings.TriggerMode, 9);
    EXPECT_EQ(TriggerSettings.TriggerDistance, 0.25);
    Show();
    EXPECT_EQ(TextOf(Control(IDC_TRG_MODE)), "9");
    // Low is not stored by itself; it follows from mode 9 when the page is shown again.
    EXPECT_TRUE(Checked(IDC_TRG_LOW));
    EXPECT_EQ(TextOf(Control(IDC_TRG_DISTANCE)), "0.2500");
}

}  // namespace
}  // namespace setup_test
