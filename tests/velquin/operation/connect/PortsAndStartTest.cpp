// The port list, the start options, connecting at start-up, the baud rate search,
// the offline mode and the boot-loader connection of service mode.

#include "ConnectTestFixture.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/texts/TextTables.h"
#include "velquin/settings/ProgramSettings.h"

#include <algorithm>

namespace connect_test {
namespace {

using StartOptions = ConnectTest;

// Works the connect page through its own controls and checks after each step the global settings
// and controller state, the texts and page shown, and the messages raised. The derived fixtures
// override the port setting, the controller's configuration or the preparation, so that a test
// meets other ports, another baud rate or the boot loader. Settings and state are globals that
// each step changes for the next, so the order inside a test matters. Where a setting has to last
// from one run to the next, the test closes and starts the program itself.
TEST_F(StartOptions, AutoConnectConnectsAtTheNextStart) {
    win32test::Click(Box(IDC_AUTO_CONNECT_BOX));
    EXPECT_EQ(ProgramSettings.AutoConnect, 1);
    Close();

    Start();
    EXPECT_EQ(ControllerState.Connected, 1);
    EXPECT_EQ(ShownPage(), &ManualMovePage);
    EXPECT_EQ(win32test::Text(MainWindow()).find("[Offline]"), std::string::npos);
    EXPECT_TRUE(NewMessages().empty());
    Close();

    // The port has gone meanwhile.
    win32::SetSerialPorts({});
    // AutoConnect is still 1 from the first run, so this start tries a port that is no longer
    // there. It must end in one message and on the connect page, not on the manual page as before.
    Start();
    EXPECT_EQ(ControllerState.Connected, 0);
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    // With position 0, rfind can match only at the very start, so this checks how the message
    // begins and leaves open what follows.
    EXPECT_EQ(messages[0].text.rfind("\"Fenlo_DLL.dll\" file not found.", 0), 0u);
    EXPECT_EQ(ShownPage(), &ConnectPage);
}

// Dropping the port list down scans the ports again; the start options must stay
// what the user chose, since connecting stores them.
TEST_F(StartOptions, ARescanKeepsTheStartOptions) {
    win32test::Click(Box(IDC_AUTO_CONNECT_BOX));
    win32test::Click(Box(IDC_SEND_SETUP_RADIO));
    ASSERT_EQ(ProgramSettings.SendPars, 1);

    win32test::PickComboItem(Box(IDC_CONNECT_PORT_LIST), "COM1");
    EXPECT_TRUE(Checked(IDC_AUTO_CONNECT_BOX));
    EXPECT_TRUE(Checked(IDC_SEND_SETUP_RADIO));
    EXPECT_FALSE(Checked(IDC_READ_SETUP_RADIO));

    // Emptied here so that the "!" lines found below can only come from this connection.
    controller->ClearCommandLog();
    ClickConnect();
    // Connecting stores what the boxes show, so a rescan that had reset one of them would turn up
    // here as a 0.
    EXPECT_EQ(ProgramSettings.AutoConnect, 1);
    EXPECT_EQ(ProgramSettings.SendPars, 1);
    const std::vector<std::string> log = controller->CommandLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("!"); }))
        << "the program's settings were sent, not read";
}

TEST_F(StartOptions, TheBoxesAndRadiosStoreTheirSettings) {
    struct Case {
        int id;
        // A pointer to member lets one loop check a different settings field for each box.
        int ProgramSettingsRecord::*field;
    };
    for (const Case c : {Case{IDC_AUTO_CONNECT_BOX, &ProgramSettingsRecord::AutoConnect},
                         Case{IDC_SCAN_ETS_BOX, &ProgramSettingsRecord::ScanEts},
                         Case{IDC_PROTOCOL_BOX, &ProgramSettingsRecord::ShowProt}}) {
        SCOPED_TRACE(c.id);
        // Each box has to start unchecked: the first click stores 1, the second 0. The two radios
        // further down share the one field SendPars, so only a click on the other radio brings it
        // back to 0.
        win32test::Click(Box(c.id));
        EXPECT_EQ(ProgramSettings.*c.field, 1);
        win32test::Click(Box(c.id));
        EXPECT_EQ(ProgramSettings.*c.field, 0);
    }
    win32test::Click(Box(IDC_SEND_SETUP_RADIO));
    EXPECT_EQ(ProgramSettings.SendPars, 1);
    win32test::Click(Box(IDC_READ_SETUP_RADIO));
    EXPECT_EQ(ProgramSettings.SendPars, 0);
}

TEST_F(StartOptions, TheTextsFollowTheLanguage) {
    // English comes last, which leaves the program in the language that the literal texts of the
    // other tests are written in.
    for (int language : {kLanguageGerman, kLanguageFrench, kLanguageEnglish}) {
        SCOPED_TRACE(language);
        ProgramSettings.Language = language;
        Main().UpdateLanguage(0);
        // The table holds one language after the other, so entry 2 of a language lies at language
        // * kConnectTextsCount + 2. The main window's table is laid out the same way with its own
        // count.
        const auto text = [language](int entry) { return ConnectTexts[language * kConnectTextsCount + entry]; };
        EXPECT_EQ(win32test::Text(Box(IDC_PORT_LABEL)), text(0));
        EXPECT_EQ(win32test::Text(Box(IDC_CONNECT_BOX)), text(2));
        EXPECT_EQ(win32test::Text(Box(IDC_SEND_SETUP_RADIO)), text(10));
        EXPECT_EQ(MainText(), std::string(MainWindowTexts[language * kMainWindowTextsCount + 5]));
    }
}

// --- Ports from COM10 on -----------------------------------------------------------------

class TwoPorts : public ConnectTest {
    std::string PortSetting() const override { return "COM9=FENLO-PCIE,1.6,4; COM10=FENLO-PCI-S,1.45,2"; }
    void Prepare() override {}
};

TEST_F(TwoPorts, EachPortIsOpenedUnderItsOwnName) {
    EXPECT_EQ(win32test::ComboItems(Box(IDC_CONNECT_PORT_LIST)), (std::vector<std::string>{"COM9", "COM10"}));
    struct Case {
        const char* port;
        int type;  // tells which controller answered
    };
    // The two controllers report different types, so opening the wrong port would fail on
    // ControllerType even though a connection came about.
    for (const Case c : {Case{"COM9", 0x100}, Case{"COM10", 0x10}}) {
        SCOPED_TRACE(c.port);
        win32test::PickComboItem(Box(IDC_CONNECT_PORT_LIST), c.port);
        EXPECT_STREQ(ProgramSettings.ComName, c.port);
        ClickConnect();
        EXPECT_EQ(ControllerState.Connected, 1);
        EXPECT_EQ(ControllerState.ControllerType, c.type);
        EXPECT_EQ(MainText(), std::string(c.port) + ": 57600 Baud");
        EXPECT_TRUE(NewMessages().empty());
        // Slot 60 is selected before the click that lets the port go; the next round then starts
        // disconnected.
        SelectSlot(60);
        ClickDisconnect();
    }
}

// --- Baud rates ----------------------------------------------------------------------------

class FastController : public ConnectTest {
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config;
        // The other tests connect at 57600 baud; this controller talks at another rate, so it has
        // to be searched for.
        config.baud = 115200;
        return config;
    }
};

TEST_F(FastController, TheBaudSearchFindsTheRateAndConnects) {
    win32test::Click(Box(IDC_BAUD_SEARCH_BOX));
    win32test::Pump();
    EXPECT_EQ(ControllerState.Connected, 1);
    EXPECT_EQ(ProgramSettings.BaudRate, 115200);
    EXPECT_EQ(MainText(), "COM1: 115200 Baud");
    // The box releases itself when the search ends and stays disabled while connected. After a
    // failed search, as in the next test, it is enabled again.
    EXPECT_FALSE(Checked(IDC_BAUD_SEARCH_BOX));
    EXPECT_FALSE(IsWindowEnabled(Box(IDC_BAUD_SEARCH_BOX)));
    EXPECT_TRUE(NewMessages().empty());
}

using NoController = ConnectTest;

TEST_F(NoController, AFailedBaudSearchEndsInOneFailedConnection) {
    fenlo::sim::Bench::Instance().Reset();
    // COM1 is listed with no controller named behind it, so the search has a port to try but gets
    // no answer.
    win32::SetSerialPorts(win32::ParseSerialPortSetting("COM1"));
    win32test::Click(Box(IDC_BAUD_SEARCH_BOX));
    win32test::Pump();
    EXPECT_EQ(ControllerState.Connected, 0);
    // One message for the whole search: the single rates that fail must not each raise their own.
    EXPECT_EQ(NewMessages().size(), 1u);
    EXPECT_FALSE(Checked(IDC_BAUD_SEARCH_BOX));
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_BAUD_SEARCH_BOX)));
    EXPECT_EQ(MainText(), "Not connected.");
}

TEST_F(StartOptions, ABaudRateSetElsewhereIsSelectedAndShown) {
    ClickConnect();
    struct Case {
        long baud;
        const char* listed;
        const char* shown;
    };
    // 1234 is not a rate of the list: the list falls back to 9600, while the setting and the main
    // text keep 1234. With 115200 all three agree.
    for (const Case c : {Case{115200, "115200", "COM1: 115200 Baud"}, Case{1234, "9600", "COM1: 1234 Baud"}}) {
        SCOPED_TRACE(c.baud);
        ConnectPage.SelectBaudRate(c.baud);
        EXPECT_EQ(win32test::Text(Box(IDC_CONNECT_BAUD_LIST)), c.listed);
        EXPECT_EQ(ProgramSettings.BaudRate, c.baud);
        EXPECT_EQ(MainText(), c.shown);
    }
}

// --- Offline mode --------------------------------------------------------------------------

TEST_F(StartOptions, OfflineModeAssumesAFullControllerAndBlinksUntilConnected) {
    // The lamp switches the offline mode on while Connected stays 0. The state is filled as if a
    // four-axis controller were there; the mask 15 is binary 1111, four bits set.
    win32test::Click(Box(IDC_CONNECT_LAMP));

    EXPECT_EQ(ControllerState.Connected, 0);
    EXPECT_EQ(ControllerState.AxisCount, 4);
    EXPECT_EQ(ControllerState.ControllerType, 0x500);
    EXPECT_DOUBLE_EQ(ControllerState.FirmwareVersion, 9.99);
    EXPECT_EQ(ControllerState.EtsPresentMask, 15);
    EXPECT_NE(ControllerState.TriggerFeature, 0);
    EXPECT_EQ(ControllerState.Io1Card, 1);
    EXPECT_TRUE(IsWindowEnabled(Tree()));
    EXPECT_TRUE(IsWindowVisible(Control(IDC_ENCODER)));
    EXPECT_EQ(MainText(), "Offline Mode.");

    struct Tick {
        int mainLamp;
        int pageLamp;
    };
    // Both lamps swap their bitmap every 1500 ms. The third tick expects the first pair again,
    // which tells a blink from a single change.
    for (const Tick tick : {Tick{234, 235}, Tick{197, 183}, Tick{234, 235}}) {
        win32test::Advance(1500);
        EXPECT_TRUE(ShowsBitmap(Control(IDC_LAMP), tick.mainLamp));
        EXPECT_TRUE(ShowsBitmap(Box(IDC_CONNECT_LAMP), tick.pageLamp));
    }

    ClickConnect();
    EXPECT_EQ(ControllerState.Connected, 1);
    EXPECT_EQ(ControllerState.ControllerType, 0x100);
    // Time enough for two more swaps. Bitmap 195 is neither of the main lamp's blink pictures, 234
    // and 197, so a blink still running would be noticed whichever one it showed.
    win32test::Advance(3000);
    EXPECT_TRUE(ShowsBitmap(Control(IDC_LAMP), 195)) << "no blinking once connected";

    // Not while connected.
    SelectSlot(60);
    win32test::Click(Box(IDC_CONNECT_LAMP));
    EXPECT_EQ(MainText(), "COM1: 57600 Baud");
}

// --- The boot loader (service mode) ---------------------------------------------------------

class ServiceMode : public ConnectTest {
    void Prepare() override {
        ConnectTest::Prepare();
        // The file is empty, so only its presence in the working folder can count.
        WriteWorkFile("Service.ser", "");
    }
};

TEST_F(ServiceMode, KeyBConnectsToTheBootLoaderWithoutFeatures) {
    controller->Receive("\r!firmwareupdate\r");
    // Without the boot loader running, the rest would check an ordinary connection, so the test
    // stops here.
    ASSERT_TRUE(controller->InBootLoader());

    win32test::PressKey(Box(IDC_CONNECT_PORT_LIST), 'B');
    win32test::Pump();

    EXPECT_EQ(ControllerState.Connected, 1);
    EXPECT_EQ(ControllerState.BootLoaderMode, 1);
    EXPECT_EQ(ControllerState.AxisCount, 4);
    // Four axes are assumed, as offline, but without trigger and I/O card, and the firmware page
    // comes up instead of the manual page.
    EXPECT_EQ(ControllerState.TriggerFeature, 0);
    EXPECT_EQ(ControllerState.Io1Card, 0);
    EXPECT_EQ(ShownPage(), &FirmwareUpdatePage);
    EXPECT_TRUE(NewMessages().empty());
}

}  // namespace
}  // namespace connect_test
