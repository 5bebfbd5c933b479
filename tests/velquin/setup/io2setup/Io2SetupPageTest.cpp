// The Multi I/O Port Setup page in the program against a simulated controller with
// the multi-I/O card.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/settings/IoSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/io2setup/Io2SetupPageIds.h"
#include "win32/Input.h"

#include <cstring>

namespace setup_test {
namespace {

// Drives the page with clicks and compares three places: the global IoCardSettings and IoNames,
// the simulated controller's answers, and the states and texts of the controls. Config sets the
// feature bit of the card for the controller the program connects to. The page takes its display
// from the settings, so a test fills them first and then calls Show. Clicks on the boxes change
// the settings at once, whereas Write and Read need AwaitWorker before their results are compared.
class Io2SetupPageTest : public SetupPageFixture {
protected:
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config;
        config.features |= 0x20000;
        return config;
    }
    HWND Field(int id) const { return Item(Io2SetupPage, id); }
    void Show() { SelectSlot(kMultiIoSetupSlot); }
};

// Bit n of a setting is character n, from the left, of the controller's answer: 1 << 9 puts the 1
// in the tenth place, 0x80 in the eighth.
TEST_F(Io2SetupPageTest, ClicksAreWrittenSurviveARestartAndReadBack) {
    IoCardSettings.IoCard2Typ = 0;
    IoCardSettings.IoCard2InPol = 0;
    IoCardSettings.IoCard2OutPreset = 0;
    Show();
    Click(Field(1748));  // row 9's pull-up radio
    EXPECT_EQ(IoCardSettings.IoCard2Typ, 1 << 9);
    Click(Field(kIo2InvertBoxes[6]));
    EXPECT_EQ(IoCardSettings.IoCard2InPol, 1 << 6);
    Click(Field(kIo2PresetBoxes[7]));
    EXPECT_EQ(IoCardSettings.IoCard2OutPreset, 0x80);
    Click(Field(IDC_IOCARD_WRITE));
    AwaitWorker();
    EXPECT_EQ(controller->Ask("?edigintyp"), "000000000100");
    EXPECT_EQ(controller->Ask("?ediginpol"), "000000100000");
    EXPECT_EQ(controller->Ask("?edigoutpreset"), "00000001");

    Restart();
    // Zeroed after the restart, so the values checked below can only come from the controller
    // through Read.
    IoCardSettings.IoCard2Typ = IoCardSettings.IoCard2InPol = IoCardSettings.IoCard2OutPreset = 0;
    Show();
    Click(Field(IDC_IOCARD_READ));
    AwaitWorker();
    EXPECT_EQ(IoCardSettings.IoCard2Typ, 1 << 9);
    EXPECT_EQ(IoCardSettings.IoCard2InPol, 1 << 6);
    EXPECT_EQ(IoCardSettings.IoCard2OutPreset, 0x80);
    EXPECT_TRUE(IsChecked(Field(1748)));
}

TEST_F(Io2SetupPageTest, AllPullUpAndClearToZero) {
    // All twelve type bits set: every row must start as pull-up, so that Clear has something to
    // change in each.
    IoCardSettings.IoCard2Typ = 0xFFF;
    Show();
    for (const PullRadios& row : kIo2Radios) EXPECT_TRUE(IsChecked(Field(row.pullUp)));
    Click(Field(IDC_IOCARD_CLEAR));
    for (const PullRadios& row : kIo2Radios) EXPECT_TRUE(IsChecked(Field(row.pullDown)));
    EXPECT_EQ(IoCardSettings.IoCard2Typ, 0);
    EXPECT_EQ(IoCardSettings.IoCard2InPol, 0);
    EXPECT_EQ(IoCardSettings.IoCard2OutPreset, 0);
}

TEST_F(Io2SetupPageTest, NamesAndTheSlideLoaderLock) {
    std::strcpy(IoNames.Ein[11], "Pump");
    // An empty name makes the row show its index instead, here "0".
    IoNames.Ein[0][0] = '\0';
    std::strcpy(IoNames.Eout[3], "Fan");
    Show();
    EXPECT_EQ(TextOf(Field(kIo2NameTexts[11])), "Pump");
    EXPECT_EQ(TextOf(Field(kIo2NameTexts[0])), "0");
    EXPECT_EQ(TextOf(Field(kIo2PresetBoxes[3])), "Fan");
    EXPECT_EQ(TextOf(Field(kIo2InvertBoxes[3])), "INVERT");
    fenlo::sim::ControllerConfig slideLoader = Config();
    slideLoader.slide_loader = true;
    ReconnectTo(slideLoader);
    // The lock checked below depends on this type; it covers names and output presets, while
    // inversion and pull-up stay editable.
    ASSERT_EQ(ControllerState.ControllerType, 0x500);
    Show();
    EXPECT_FALSE(IsWindowEnabled(Field(kIo2NameTexts[4])));
    EXPECT_FALSE(IsWindowEnabled(Field(kIo2PresetBoxes[4])));
    EXPECT_TRUE(IsWindowEnabled(Field(kIo2InvertBoxes[4])));
    EXPECT_TRUE(IsWindowEnabled(Field(kIo2Radios[4].pullUp)));
}

TEST_F(Io2SetupPageTest, EnterLeavesThePageShown) {
    Show();
    // Enter in a Windows dialog normally means IDOK, which would close the page.
    win32test::PressKey(Field(kIo2InvertBoxes[0]), VK_RETURN);
    EXPECT_TRUE(IsWindowVisible(Io2SetupPage.m_hWnd));
}

TEST_F(Io2SetupPageTest, EditLabelsOffersTwelveInputs) {
    Show();
    // Handed over before the click that opens the dialog. Item 11 of the list is input 11, the
    // last of the twelve.
    win32test::RunDialog([](HWND dialog) {
        HWND list = GetDlgItem(dialog, 1289);
        EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 20);
        win32test::PickComboItem(list, 11);
        win32test::TypeText(GetDlgItem(dialog, 1290), "Z");
    });
    Click(Field(IDC_IOCARD_EDIT_LABELS));
    EXPECT_STREQ(IoNames.Ein[11], "Z");
    EXPECT_EQ(TextOf(Field(kIo2NameTexts[11])), "Z");
}

}  // namespace
}  // namespace setup_test
