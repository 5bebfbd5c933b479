// The I/O 1 page against the simulated controller: inputs on timer ticks, the
// outputs, relay, AUX and analog commands, the read-backs, what type and firmware
// allow, and the page's picture.
#include "velquin/support/OperationFixture.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/support/PictureFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/io1/Io1Page.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "win32/Canvas.h"
#include "win32/ControlDriver.h"
#include "win32/TestDriver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace operation_test {
namespace {

// Operates the I/O 1 page as a user would and checks both ends: the controls on the page and the
// commands in the simulated controller's log. ShowPage comes first in nearly every test; it
// connects, selects the tree entry and empties the log. Click and Tick then cause the traffic,
// Received picks it out by prefix, and controller->Ask reads the state the controller really
// holds. Replies are overridden to see which ones the page refuses. Values that must outlast the
// page are checked in Io1Settings.
class Io1PageTest : public OperationFixture {
protected:
    // Connected to a PCI Express controller of this firmware that has both cards
    // (known from firmware 1.569979 on), the page shown on its tree entry.
    void ShowPage(int slot = kIo1Slot, double firmware = 1.6) {
        // The controller has to be in place before Connect, which identifies it and so decides
        // what the page offers.
        UseController(WithBothCards(firmware));
        Connect();
        SelectSlot(slot);
        ASSERT_EQ(ShownPage(), &Io1Page);
        // Last, so that the commands sent while connecting and showing the page are not counted by
        // a test.
        controller->ClearCommandLog();
    }
    HWND Item(int id) const { return PageControl(Io1Page, id); }
    bool Led(int id) const { return ShowsBitmap(Item(id), IDB_LED_ON); }
    bool Checked(int id) const { return SendMessage(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Click(int id) {
        win32test::Click(Item(id));
        // Handles the messages the click left in the queue before the caller looks at the result.
        win32test::Pump();
    }
    std::vector<std::string> Received(const std::string& prefix) const {
        std::vector<std::string> lines;
        // The prefix includes the leading character, so "?digin" does not pick up the card's
        // "?edigin". The lines keep the order they arrived in.
        for (const std::string& line : controller->CommandLog())
            if (line.starts_with(prefix)) lines.push_back(line);
        return lines;
    }
    // Runs the poll timers once more (200 ms) with the worker idle.
    void Tick() { RunPollTimer(1); }
};

TEST_F(Io1PageTest, ScriptedInputsLightTheirLedsOnTimerTicks) {
    ShowPage();
    const std::int64_t now = win32::NowMicros();
    // Input 3 is on from 0 to 500 ms and input 17 from 300 ms on. A tick is 200 ms, so the first,
    // at 200 ms, sees only input 3, and the third, at 600 ms, only input 17.
    controller->SetDigitalInput(false, 3, true, now, now + 500'000);
    controller->SetDigitalInput(false, 17, true, now + 300'000);
    Click(IDC_IO_POLL_DIGITAL);

    Tick();
    EXPECT_TRUE(Led(kInputLedIds[3]));
    EXPECT_FALSE(Led(kInputLedIds[17]));
    Tick();
    Tick();
    EXPECT_FALSE(Led(kInputLedIds[3]));
    EXPECT_TRUE(Led(kInputLedIds[17]));
    EXPECT_FALSE(Led(kInputLedIds[0]));
    EXPECT_FALSE(Received("?digin").empty());

    // Unchecked, the timer stops: no more reads.
    Click(IDC_IO_POLL_DIGITAL);
    // Cleared after the box is unchecked, or the reads of the earlier ticks would still be found.
    controller->ClearCommandLog();
    Tick();
    EXPECT_TRUE(Received("?digin").empty());
}

TEST_F(Io1PageTest, TheMultiIoEntryShowsTwelveInputsAndReadsItsCard) {
    // Starts from empty names: an input without a name shows its number, as input 3 does below.
    // The names are set before the page is shown.
    IoNames = IoNamesRecord{};
    std::snprintf(IoNames.Ein[2], sizeof IoNames.Ein[2], "Vacuum");
    std::snprintf(IoNames.Eout[1], sizeof IoNames.Eout[1], "Lamp");
    ShowPage(kMultiIoSlot);
    EXPECT_EQ(Io1Page.m_InputCount, 12);
    EXPECT_TRUE(IsWindowVisible(Item(kInputNameIds[11])));
    EXPECT_FALSE(IsWindowVisible(Item(kInputNameIds[12])));
    EXPECT_FALSE(IsWindowVisible(Item(kInputLedIds[12])));
    EXPECT_EQ(win32test::Text(Item(kInputNameIds[2])), "Vacuum");
    EXPECT_EQ(win32test::Text(Item(kInputNameIds[3])), "3");
    EXPECT_EQ(win32test::Text(Item(kOutputIds[1])), "Lamp");
    EXPECT_TRUE(IsWindowVisible(Item(IDC_IO_RELAY)));

    const std::int64_t now = win32::NowMicros();
    controller->SetDigitalInput(true, 1, true, now);
    Click(IDC_IO_READ_DIGITAL);
    EXPECT_TRUE(Led(kInputLedIds[1]));
    // One click is one query, and it goes to the card's inputs, not the controller's own.
    EXPECT_EQ(Received("?edigin").size(), 1u);
}

TEST_F(Io1PageTest, AnOldControllersCardHasSixteenInputs) {
    ShowPage();
    // No connection gives it: the identification finds cards only on PCI Express
    // controllers, never on one that answers only the short query.
    ControllerState.ControllerType = 1;
    // Changing the type alone does not alter the page; this call works out the number of inputs
    // again.
    Io1Page.ApplyLanguage();
    EXPECT_EQ(Io1Page.m_InputCount, 16);
    EXPECT_TRUE(IsWindowVisible(Item(kInputLedIds[15])));
    EXPECT_FALSE(IsWindowVisible(Item(kInputLedIds[16])));
}

TEST_F(Io1PageTest, OutputsRelayAndAuxReachTheController) {
    ShowPage(kMultiIoSlot);
    Click(kOutputIds[0]);
    Click(kOutputIds[5]);
    // Each command carries all eight outputs, so the second click has to repeat output 0 along
    // with output 5.
    EXPECT_EQ(Received("!edigout"), (std::vector<std::string>{"!edigout 10000000", "!edigout 10000100"}));
    EXPECT_EQ(controller->Ask("?edigout"), "10000100");
    Click(IDC_IO_RELAY);
    // Asked from the controller itself, which shows that the command arrived and was understood,
    // not just that the button changed.
    EXPECT_EQ(controller->Ask("?edigrly"), "1");
    EXPECT_EQ(Io1Settings.EDigRlyVal, 1);

    Click(kAuxOutputIds[0]);
    Click(kAuxOutputIds[2]);
    // This firmware takes one output at a time, as number and state. The read-back "1010" then
    // shows that setting output 2 left output 0 on.
    EXPECT_EQ(Received("!adigout"), (std::vector<std::string>{"!adigout 0 1", "!adigout 2 1"}));
    EXPECT_EQ(controller->Ask("?adigout"), "1010");
    EXPECT_EQ(ControllerState.Busy, 0);
}

TEST_F(Io1PageTest, OlderFirmwareSetsTheAuxOutputsAllAtOnce) {
    ShowPage(kIoSlot, 1.5);
    EXPECT_FALSE(IsWindowEnabled(Item(kAuxOutputIds[0])));  // output 0 from firmware 1.509
    Click(kAuxOutputIds[1]);
    Click(kAuxOutputIds[3]);
    // All four outputs travel in one command here, so the click on output 3 must repeat output 1.
    // Output 0 cannot be set and stays 0.
    EXPECT_EQ(Received("!adigout"), (std::vector<std::string>{"!adigout 0100", "!adigout 0101"}));
}

TEST_F(Io1PageTest, AuxIsOffBelowFirmware1_423AndItsPollSendsNothing) {
    ShowPage(kIoSlot, 1.42);
    for (int id : {IDC_IO_POLL_AUX, IDC_IO_READ_AUX, kAuxOutputIds[0], kAuxOutputIds[1], kAuxOutputIds[3],
                   kAuxLedIds[2], kAuxTextIds[3]})
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    // A disabled button takes no click, so the notification is sent straight to the page: the
    // handler must refuse by itself.
    SendMessage(Io1Page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_IO_READ_AUX, BN_CLICKED), 0);
    EXPECT_TRUE(Received("?adigin").empty());
}

TEST_F(Io1PageTest, AuxInputsAreTakenOnlyFromAFourCharacterReply) {
    ShowPage();
    controller->SetAuxInput(2, true, win32::NowMicros());
    Click(IDC_IO_READ_AUX);
    EXPECT_TRUE(Led(kAuxLedIds[1]));
    // Read by position, this reply would turn the LED off, as its second character is 0. The LED
    // staying on shows that the whole reply was dropped.
    controller->OverrideReply("?adigin", "00001");
    Click(IDC_IO_READ_AUX);
    EXPECT_TRUE(Led(kAuxLedIds[1]));  // five characters: ignored
}

struct ReadBackCase {
    const char* name;
    const char* reply;
    int expected;  // the outputs afterwards
};

void PrintTo(const ReadBackCase& c, std::ostream* os) { *os << c.name; }

class Io1ReadBack : public Io1PageTest, public ::testing::WithParamInterface<ReadBackCase> {};

TEST_P(Io1ReadBack, TakesOnlyARepliesOfZerosAndOnes) {
    ShowPage();
    // Gives the page a state no accepted reply contains, so 0x80 afterwards means the reply was
    // ignored.
    Click(kOutputIds[7]);  // 0x80 set on the page
    controller->OverrideReply("?digout", GetParam().reply);
    Click(IDC_IO_READ_BACK);
    int shown = 0;
    for (int i = 0; i < 8; ++i)
        if (Checked(kOutputIds[i])) shown |= 1 << i;
    EXPECT_EQ(shown, GetParam().expected);
    EXPECT_EQ(ControllerState.Busy, 0);
}

// The first character is output 0, so "11000000" is 0x03. Of a longer reply only the first eight
// characters count: "01000000" is 0x02. A foreign character or too few of them leaves 0x80.
INSTANTIATE_TEST_SUITE_P(Replies, Io1ReadBack,
                         ::testing::Values(ReadBackCase{"ZerosAndOnes", "11000000", 0x03},
                                           ReadBackCase{"LongerReply", "0100000011111", 0x02},
                                           ReadBackCase{"OtherCharacter", "1100x000", 0x80},
                                           ReadBackCase{"ShortReply", "1100", 0x80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Io1PageTest, AnalogOutputsPresetsAndTheirReads) {
    ShowPage();
    // A decimal comma is accepted in the field, but the command is written with a point.
    win32test::TypeText(Item(IDC_IO_ANALOG_OUT0), "12,5");
    win32test::TypeText(Item(IDC_IO_ANALOG_OUT1), "50");
    Click(IDC_IO_SET_ANALOG);
    EXPECT_EQ(Received("!anaout"), (std::vector<std::string>{"!anaout c 0 12.50", "!anaout c 1 50.00"}));
    // The slider has ten steps per percent, so 12.5 stands at 125.
    EXPECT_EQ(SendMessage(Item(IDC_IO_SLIDER0), TBM_GETPOS, 0, 0), 125);
    EXPECT_EQ(controller->Ask("?anaout"), "12.50 50.00 0.00");

    Click(IDC_IO_SET_PRESETS);
    // The presets are taken from the same two fields as the outputs, so output 1 has 50 here as
    // well.
    EXPECT_EQ(controller->Ask("?anaout p 1"), "50.00");

    // Changed behind the page's back and to different values, so the field shows which of the two
    // was read: 7.25 the output, 3.00 the preset.
    controller->Ask("!anaout c 0 7.25");
    controller->Ask("!anaout p 0 3");
    Click(IDC_IO_READ_ANALOG_OUT);
    EXPECT_EQ(win32test::Text(Item(IDC_IO_ANALOG_OUT0)), "7.25");
    Click(IDC_IO_READ_PRESETS);
    EXPECT_EQ(win32test::Text(Item(IDC_IO_ANALOG_OUT0)), "3.00");
    EXPECT_EQ(win32test::Text(Item(IDC_IO_ANALOG_OUT1)), "50.00");
    EXPECT_DOUBLE_EQ(Io1Settings.AnaOutVal[0], 3.0);
}

TEST_F(Io1PageTest, AHugeTypedValueGoesOutWholeWhileTheSliderStopsAtItsEnd) {
    ShowPage();
    win32test::TypeText(Item(IDC_IO_ANALOG_OUT0), "1e300");
    Click(IDC_IO_SET_ANALOG);
    const std::vector<std::string> sent = Received("!anaout c 0");
    ASSERT_EQ(sent.size(), 1u);
    // Written without an exponent, 1e300 has 301 digits before the point. The ones after the zeros
    // belong to the nearest double.
    EXPECT_TRUE(sent[0].starts_with("!anaout c 0 1000000000000000052504760255204420248704468")) << sent[0];
    // Shows that the long number was not cut to a short buffer.
    EXPECT_GT(sent[0].size(), 200u);
    EXPECT_EQ(SendMessage(Item(IDC_IO_SLIDER0), TBM_GETPOS, 0, 0), 1000);
}

TEST_F(Io1PageTest, TheFocusedSliderDrivesItsOutput) {
    ShowPage();
    CheckDlgButton(Io1Page.m_hWnd, IDC_IO_LOG1, BST_CHECKED);
    // The slider must have the focus before it is moved, as only then does its position count as
    // the user's input.
    SetFocus(Item(IDC_IO_SLIDER1));
    win32test::MoveTrackbar(Item(IDC_IO_SLIDER1), 500);
    // Delivers a pending paint at once, before the text is read.
    UpdateWindow(Item(IDC_IO_SLIDER1));
    win32test::Pump();
    EXPECT_EQ(win32test::Text(Item(IDC_IO_ANALOG_OUT1)), "15.05");
    const std::vector<std::string> sent = Received("!anaout c 1");
    ASSERT_FALSE(sent.empty());
    // Moving the slider may send more than one command; the last one has to carry the final value.
    EXPECT_EQ(sent.back(), "!anaout c 1 15.05");
}

TEST_F(Io1PageTest, TheAnalogInputFillsItsTextAndBar) {
    ShowPage();
    controller->SetAnalogInput(10, "640");
    Click(IDC_IO_READ_ANALOG);
    EXPECT_EQ(win32test::Text(Item(IDC_IO_ANALOG_IN)), "640");
    EXPECT_EQ(SendMessage(Item(IDC_IO_ANALOG_BAR), PBM_GETPOS, 0, 0), 640);
}

TEST_F(Io1PageTest, HidingStopsThePollsAndKeepsTheValues) {
    ShowPage();
    Click(IDC_IO_POLL_DIGITAL);
    Click(IDC_IO_POLL_ANALOG);
    Click(kOutputIds[2]);
    CheckDlgButton(Io1Page.m_hWnd, IDC_IO_LOG0, BST_CHECKED);
    // Another tree entry hides the page, which is when its values have to reach Io1Settings.
    SelectSlot(1);
    // Output 2 alone is bit 2, so 0x04.
    EXPECT_EQ(Io1Settings.DigOutVal, 0x04);
    EXPECT_EQ(Io1Settings.AnaSliderLog[0], 1);
    SelectSlot(kIo1Slot);
    EXPECT_FALSE(Checked(IDC_IO_POLL_DIGITAL));
    EXPECT_FALSE(Checked(IDC_IO_POLL_ANALOG));
    controller->ClearCommandLog();
    // The boxes could be cleared with a timer still running; a tick without a query rules that
    // out.
    Tick();
    EXPECT_TRUE(Received("?digin").empty());
}

// --- The page's picture --------------------------------------------------------------------

class Io1PagePicture : public PictureFixture<Io1PageTest> {};

TEST_F(Io1PagePicture, TwoActiveInputsShowGreenLedsAndTheRestGrey) {
    ShowPage();
    const std::int64_t now = win32::NowMicros();
    // No end time is given, so both inputs are still on when they are read and drawn.
    controller->SetDigitalInput(false, 2, true, now);
    controller->SetDigitalInput(false, 9, true, now);
    Click(IDC_IO_READ_DIGITAL);
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("io1-page.png")));

    for (int i = 0; i < 24; ++i) {
        const RECT led = InRender(Item(kInputLedIds[i]));
        // Taken from the middle of the LED, away from its edge and the background.
        const COLORREF centre = canvas.Pixel((led.left + led.right) / 2, (led.top + led.bottom) / 2);
        const bool green = GetGValue(centre) > 150 && GetRValue(centre) < 100;
        const bool grey = GetRValue(centre) == GetGValue(centre) && GetGValue(centre) == GetBValue(centre);
        // Every one of the 24 LEDs is checked, so an input shown at the wrong place fails twice:
        // grey where green is due, green where grey is.
        if (i == 2 || i == 9)
            EXPECT_TRUE(green) << i;
        else
            EXPECT_TRUE(grey) << i;
    }
}

}  // namespace
}  // namespace operation_test
