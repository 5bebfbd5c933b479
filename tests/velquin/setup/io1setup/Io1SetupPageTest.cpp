// The I/O1 Port Setup page in the program against a simulated controller with the
// I/O1 card: clicks store their words at once, Write sends them, a restart keeps
// them, Read brings back what the controller holds; names, gates and pictures.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/SentBesidesPolls.h"
#include "velquin/support/SetupPageFixture.h"
#include "velquin/support/PictureFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/controller/ControllerTypes.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/io1setup/Io1SetupPageIds.h"

#include <cstring>

namespace setup_test {
namespace {

// Follows three words of the I/O1 card, the block types, input inversions and output presets,
// between the page, IoCardSettings, the saved settings and the controller. Config gives the
// simulated controller its card bit. A click changes the word in IoCardSettings directly, while
// the Write and Read boxes transfer the words through the worker, so AwaitWorker has to come
// before a comparison. Further tests cover the labels from IoNames, the enabling of the boxes by
// card, model and service mode, and the drawn pictures.
class Io1SetupPageTest : public SetupPageFixture {
protected:
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config;
        // This feature bit stands for the I/O1 card; without it the name boxes are disabled.
        config.features |= 0x10000;
        return config;
    }
    HWND Field(int id) const { return Item(Io1SetupPage, id); }
    void Show() { SelectSlot(kIo1SetupSlot); }
};

TEST_F(Io1SetupPageTest, ClicksAreWrittenSurviveARestartAndReadBack) {
    IoCardSettings.IoCard1Typ = 0x3F;
    IoCardSettings.IoCard1InPol = 0;
    IoCardSettings.IoCard1OutPreset = 0;
    Show();
    // One bit per block, set for pull-up: clearing bit 1 turns 0x3F into 0x3D.
    Click(Field(kIo1BlockRadios[1].pullDown));
    EXPECT_EQ(IoCardSettings.IoCard1Typ, 0x3D) << "a radio stores at once";
    Click(Field(kIo1InversionBoxes[23]));
    EXPECT_EQ(IoCardSettings.IoCard1InPol, 1 << 23);
    Click(Field(kIo1PresetBoxes[2]));
    EXPECT_EQ(IoCardSettings.IoCard1OutPreset, 4);
    Click(Field(IDC_IOCARD_WRITE));
    AwaitWorker();
    // The controller's strings begin with bit 0: 0x3D reads 101111, bit 23 is the last of 24
    // characters, and the preset 4, which is bit 2, is the third of eight.
    EXPECT_EQ(controller->Ask("?digintyp"), "101111");
    EXPECT_EQ(controller->Ask("?diginpol"), "000000000000000000000001");
    EXPECT_EQ(controller->Ask("?digoutpreset"), "00100000");
    EXPECT_FALSE(IsChecked(Field(IDC_IOCARD_WRITE))) << "the box is released";

    Restart();
    EXPECT_EQ(IoCardSettings.IoCard1Typ, 0x3D);
    // Cleared so that the values found below come from the read and not from the restart.
    IoCardSettings.IoCard1Typ = IoCardSettings.IoCard1InPol = IoCardSettings.IoCard1OutPreset = 0;
    Show();
    Click(Field(IDC_IOCARD_READ));
    AwaitWorker();
    EXPECT_EQ(IoCardSettings.IoCard1Typ, 0x3D);
    EXPECT_EQ(IoCardSettings.IoCard1InPol, 1 << 23);
    EXPECT_EQ(IoCardSettings.IoCard1OutPreset, 4);
    EXPECT_TRUE(IsChecked(Field(kIo1BlockRadios[1].pullDown))) << "the page shows what was read";
    EXPECT_TRUE(IsChecked(Field(kIo1InversionBoxes[23])));
}

TEST_F(Io1SetupPageTest, RadiosKeepTheHighBitsAndBoxesReplaceTheWord) {
    IoCardSettings.IoCard1Typ = 0xFFFFFF;
    IoCardSettings.IoCard1InPol = 0x7FFFFFFF;
    IoCardSettings.IoCard1OutPreset = 0x1FF;
    Show();
    for (const PullRadios& block : kIo1BlockRadios) {
        EXPECT_TRUE(IsChecked(Field(block.pullUp)));
        EXPECT_FALSE(IsChecked(Field(block.pullDown)));
    }
    // The radios cover the low bits, one per block, and leave the others, so 0xFFFFFF stays. The
    // other two words are rebuilt from 24 and 8 boxes, which drops the higher bits: 0x7FFFFFFF
    // becomes 0xFFFFFF and 0x1FF becomes 0xFF.
    Io1SetupPage.StoreControls();
    EXPECT_EQ(IoCardSettings.IoCard1Typ, 0xFFFFFF);
    EXPECT_EQ(IoCardSettings.IoCard1InPol, 0xFFFFFF);
    EXPECT_EQ(IoCardSettings.IoCard1OutPreset, 0xFF);
}

TEST_F(Io1SetupPageTest, ClearToZeroShowsEveryBlockPullDownWithoutTransfer) {
    IoCardSettings.IoCard1Typ = 0xFFFFFF;
    IoCardSettings.IoCard1InPol = 5;
    IoCardSettings.IoCard1OutPreset = 3;
    Show();
    Click(Field(IDC_IOCARD_CLEAR));
    EXPECT_EQ(IoCardSettings.IoCard1Typ, 0);
    EXPECT_EQ(IoCardSettings.IoCard1InPol, 0);
    EXPECT_EQ(IoCardSettings.IoCard1OutPreset, 0);
    for (const PullRadios& block : kIo1BlockRadios) EXPECT_TRUE(IsChecked(Field(block.pullDown)));
    EXPECT_FALSE(IsChecked(Field(kIo1InversionBoxes[0])));
    EXPECT_TRUE(SentBesidesPolls(*controller).empty());
}

TEST_F(Io1SetupPageTest, BoxesShowTheNamesOrTheIndex) {
    std::strcpy(IoNames.In[3], "Door");
    IoNames.In[7][0] = '\0';
    std::strcpy(IoNames.Out[0], "Lamp");
    Show();
    EXPECT_EQ(TextOf(Field(kIo1InversionBoxes[3])), "Door");
    EXPECT_EQ(TextOf(Field(kIo1InversionBoxes[7])), "7");
    EXPECT_EQ(TextOf(Field(kIo1PresetBoxes[0])), "Lamp");
    EXPECT_EQ(TextOf(Field(kIo1PresetBoxes[5])), "5");
}

TEST_F(Io1SetupPageTest, EditLabelsWritesEachKeystrokeThroughAndRelabels) {
    Show();
    // The handler is registered before the click, as the dialog is modal and holds up the click
    // until it closes.
    win32test::RunDialog([](HWND dialog) {
        HWND list = GetDlgItem(dialog, 1289);
        EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 32) << "24 inputs and 8 outputs";
        // Items 0 to 23 are the inputs, so item 25 is output 25 - 24 = 1.
        win32test::PickComboItem(list, 25);
        win32test::TypeText(GetDlgItem(dialog, 1290), "Valve 2 of the left side!");
    });
    Click(Field(IDC_IOCARD_EDIT_LABELS));
    EXPECT_STREQ(IoNames.Out[1], "Valve 2 of the left sid") << "23 characters at most";
    EXPECT_EQ(TextOf(Field(kIo1PresetBoxes[1])), "Valve 2 of the left sid");
}

// Card presence and the slide-loader model's lock, for the name boxes; the radios
// are always usable.
struct GateCase {
    const char* name;
    bool card;
    bool slideLoader;
    bool serviceMode;
    bool boxesEnabled;
};

class Io1SetupGates : public Io1SetupPageTest, public ::testing::WithParamInterface<GateCase> {
protected:
    // Set in the constructor, which runs before SetUp, so the value is in place when the base
    // fixture sets up.
    Io1SetupGates() { serviceMode = GetParam().serviceMode; }
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config;
        if (GetParam().card) config.features |= 0x10000;
        config.slide_loader = GetParam().slideLoader;
        return config;
    }
};

TEST_P(Io1SetupGates, NameBoxesFollowTheCardAndTheLock) {
    const GateCase& c = GetParam();
    // Makes sure that the slide loader was recognised as such; otherwise the lock would not be
    // under test.
    ASSERT_EQ(ControllerState.ControllerType == kTypeSlideLoader, c.slideLoader);
    EXPECT_EQ(IsWindowEnabled(Field(kIo1InversionBoxes[0])) != FALSE, c.boxesEnabled);
    EXPECT_EQ(IsWindowEnabled(Field(kIo1PresetBoxes[7])) != FALSE, c.boxesEnabled);
    EXPECT_TRUE(IsWindowEnabled(Field(kIo1BlockRadios[0].pullUp)));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_IOCARD_CLEAR)));
}

// The boxes are enabled when the card is present and the model is either no slide loader or in
// service mode. Service mode lifts the lock but does not replace the card, as the last row shows.
INSTANTIATE_TEST_SUITE_P(Cases, Io1SetupGates,
                         ::testing::Values(GateCase{"Card", true, false, false, true},
                                           GateCase{"NoCard", false, false, false, false},
                                           GateCase{"SlideLoader", true, true, false, false},
                                           GateCase{"SlideLoaderInService", true, true, true, true},
                                           GateCase{"SlideLoaderInServiceNoCard", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Io1SetupPicture : public PictureFixture<Io1SetupPageTest> {};

TEST_F(Io1SetupPicture, BlockPicturesFollowTheRadiosAndThePageIsKeptAsAPng) {
    IoCardSettings.IoCard1Typ = 0x1;  // block 0 pull-up, block 1 pull-down
    Show();
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("io1-setup-page.png")));
    // The ids of the block pictures must be consecutive, since the block number is added to the
    // first one.
    const auto pixel = [&](int block, int x, int y) {
        return PixelIn(canvas, Field(IDC_IO1_BLOCK_PICTURE + block), x, y);
    };
    // The supply bar at the top of a pull-up picture, the ground bar at the bottom of a pull-down one.
    EXPECT_EQ(pixel(0, 8, 1), RGB(0, 0, 0));
    // The opposite end must be white: checking one bar alone would not notice a picture that had
    // both.
    EXPECT_EQ(pixel(0, 8, 21), RGB(255, 255, 255));
    EXPECT_EQ(pixel(1, 8, 21), RGB(0, 0, 0));
    EXPECT_EQ(pixel(1, 8, 1), RGB(255, 255, 255));
    EXPECT_EQ(pixel(0, 14, 6), RGB(224, 128, 0)) << "the resistor";
}

}  // namespace
}  // namespace setup_test
