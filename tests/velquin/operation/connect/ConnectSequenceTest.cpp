// Connecting from the Connect page: what the program learns of the controller,
// what the user sees, the failures' messages, the page shown afterwards and
// disconnecting.

#include "ConnectTestFixture.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ControllerTypes.h"
#include "velquin/settings/ProgramSettings.h"

#include <filesystem>
#include <fstream>

namespace connect_test {
namespace {

using ConnectSequence = ConnectTest;

// Drives the Connect page against simulated controllers and checks the result in three places:
// ControllerState, the controls of the page and main window, and the message boxes. The successful
// cases connect, compare and disconnect or close, so that the next round starts unconnected. The
// failures share one check of the message and one of the state left behind, and their fixtures
// differ in what they put in place before the program starts: no port, a file that is no library,
// or a library the program rejects.
struct ControllerCase {
    const char* name;
    const char* model;
    double firmware;
    int axes;
    int encoderKind;
    int features;  // further "?det" bits
    // What ControllerState holds afterwards.
    int type;
    // Can differ from the configured firmware: the controller known only by "?ver" is set to 1.3
    // and expected as 1.0.
    double knownFirmware;
    int trigger;
    int snapshot;
    int encoderType;
    int io1Card;
    int multiIoCard;
};

TEST_F(ConnectSequence, ConnectingLearnsTypeFirmwareAxesAndFeatures) {
    // The feature bits 0x2800 are expected back split, 0x2000 as trigger and 0x800 as snapshot.
    // The cards also depend on firmware and type: with both card bits set, 1.6 yields both cards
    // and 1.57 only the I/O-1 card, while 1.5 and the mini yield none from the I/O-1 bit alone.
    // Encoder kind 8 is the one case here that gives encoder type 1.
    const ControllerCase cases[] = {
        {"current PCI Express with both cards", "FENLO-PCIE", 1.6, 4, 1, 0x2800 | 0x10000 | 0x20000, kTypePciExpress,
         1.6, 0x2000, 0x800, 0, 1, 1},
        {"PCI Express before the I/O cards counted", "FENLO-PCIE", 1.5, 4, 1, 0x2800 | 0x10000, kTypePciExpress, 1.5,
         0x2000, 0x800, 0, 0, 0},
        {"I/O-1 card but firmware too old for multi-I/O", "FENLO-PCIE", 1.57, 3, 2, 0x10000 | 0x20000, kTypePciExpress,
         1.57, 0, 0, 0, 1, 0},
        {"PCI with an encoder type per axis", "FENLO-PCI-S", 1.45, 2, 8, 0, kTypePci, 1.45, 0, 0, 1, 0, 0},
        {"mini: cards never count", "FENLO-MINI", 1.58, 3, 0, 0x2000 | 0x10000, kTypeMini, 1.58, 0x2000, 0, 0, 0, 0},
        {"old controller known only by \"?ver\"", "", 1.3, 2, 1, 0x800, kTypeShortIdentification, 1.0, 0, 0x800, 0, 0,
         0},
    };
    // The fixture hands over a program that is already running. It is closed first, because each
    // round puts its own controller in place before it starts the program again.
    Close();
    for (const ControllerCase& c : cases) {
        SCOPED_TRACE(c.name);
        fenlo::sim::ControllerConfig config;
        config.model = c.model;
        config.firmware = c.firmware;
        config.axis_count = c.axes;
        config.encoder_kind = c.encoderKind;
        config.features = c.features;
        // The bench is one shared instance, so it is reset before this round's controller takes
        // port 1.
        fenlo::sim::Bench::Instance().Reset();
        controller = fenlo::sim::Bench::Instance().Put(1, config);
        Start();

        ClickConnect();

        EXPECT_EQ(ControllerState.Connected, 1);
        EXPECT_EQ(ControllerState.Busy, 0);
        EXPECT_EQ(ControllerState.ControllerType, c.type);
        EXPECT_DOUBLE_EQ(ControllerState.FirmwareVersion, c.knownFirmware);
        EXPECT_EQ(ControllerState.AxisCount, c.axes);
        EXPECT_EQ(ControllerState.EncoderKind, c.encoderKind);
        EXPECT_EQ(ControllerState.EncoderType, c.encoderType);
        EXPECT_EQ(ControllerState.TriggerFeature, c.trigger);
        EXPECT_EQ(ControllerState.SnapshotFeature, c.snapshot);
        EXPECT_EQ(ControllerState.Io1Card, c.io1Card);
        EXPECT_EQ(ControllerState.MultiIoCard, c.multiIoCard);
        if (*c.model) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. An empty model would match any text, which is why that case is left to the
            // check for a non-empty line below.
            EXPECT_EQ(InfoLine().rfind(c.model, 0), 0u) << InfoLine();
        }
        EXPECT_FALSE(InfoLine().empty());
        Close();
    }
}

TEST_F(ConnectSequence, TheUserSeesTheConnectionAndTheControlsFollowIt) {
    EXPECT_EQ(MainText(), "Not connected.");
    // The main window's lamp shows bitmap 197 while unconnected and 195 while connected; the
    // page's own lamp changes from 183 to 184.
    EXPECT_TRUE(ShowsBitmap(Control(IDC_LAMP), 197));
    EXPECT_TRUE(ShowsBitmap(Box(IDC_CONNECT_LAMP), 183));
    EXPECT_EQ(win32test::ComboItems(Box(IDC_CONNECT_PORT_LIST)), std::vector<std::string>{"COM1"});
    EXPECT_EQ(win32test::ComboItems(Box(IDC_CONNECT_BAUD_LIST)),
              (std::vector<std::string>{"9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(win32test::Text(Box(IDC_CONNECT_BAUD_LIST)), "57600");

    ClickConnect();

    EXPECT_EQ(MainText(), "COM1: 57600 Baud");
    EXPECT_TRUE(ShowsBitmap(Control(IDC_LAMP), 195));
    EXPECT_TRUE(ShowsBitmap(Box(IDC_CONNECT_LAMP), 184));
    EXPECT_TRUE(IsWindowEnabled(Tree()));
    EXPECT_FALSE(IsWindowEnabled(Box(IDC_CONNECT_PORT_LIST)));
    EXPECT_FALSE(IsWindowEnabled(Box(IDC_CONNECT_BAUD_LIST)));
    EXPECT_FALSE(IsWindowEnabled(Box(IDC_CONNECT_BOX)));
    EXPECT_FALSE(IsWindowEnabled(Box(IDC_BAUD_SEARCH_BOX)));
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_DISCONNECT_BOX)));
    EXPECT_TRUE(NewMessages().empty());

    // Connecting has moved on to another page, so the Connect page, slot 60, is brought back
    // before its box is clicked.
    SelectSlot(60);
    ClickDisconnect();

    EXPECT_EQ(ControllerState.Connected, 0);
    EXPECT_EQ(ControllerState.Busy, 0);
    EXPECT_EQ(MainText(), "Not connected.");
    EXPECT_TRUE(ShowsBitmap(Control(IDC_LAMP), 197));
    EXPECT_EQ(InfoLine(), "");
    EXPECT_FALSE(IsWindowEnabled(Tree()));
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_CONNECT_PORT_LIST)));
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_CONNECT_BOX)));
    EXPECT_FALSE(Checked(IDC_CONNECT_BOX));
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_BAUD_SEARCH_BOX)));
    EXPECT_FALSE(IsWindowEnabled(Box(IDC_DISCONNECT_BOX)));
    EXPECT_FALSE(Checked(IDC_DISCONNECT_BOX));

    // Connecting again works on the same controller.
    ClickConnect();
    EXPECT_EQ(ControllerState.Connected, 1);
}

TEST_F(ConnectSequence, AfterConnectingThePageShownLastIsShownAgain) {
    struct Case {
        int lastDialog;
        CPage* shown;
    };
    // Slots 61 and 2 bring back their own pages. Slot 60 is the Connect page itself, which is not
    // shown again: like 1 and 99 it leads to the manual move page.
    const Case cases[] = {
        {61, &InfoPage}, {2, &TerminalPage}, {60, &ManualMovePage}, {1, &ManualMovePage}, {99, &ManualMovePage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastDialog);
        // Set right before the click, so that the page shown depends on this value and not on the
        // slots selected in earlier rounds.
        ProgramSettings.LastDialog = c.lastDialog;
        ClickConnect();
        EXPECT_EQ(ShownPage(), c.shown);
        SelectSlot(60);
        ClickDisconnect();
    }
}

// --- Failures ----------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    int entry;  // of ConnectTexts
};

void ExpectFailureMessage(const std::vector<win32::MessageBoxRequest>& messages, const char* firstLine) {
    // A failed ASSERT leaves only this helper, not the calling test, but that is enough to keep
    // messages[0] from being read when the list is empty.
    ASSERT_EQ(messages.size(), 1u);
    // Only the beginning is compared, so further lines may follow the first one.
    EXPECT_EQ(messages[0].text.rfind(firstLine, 0), 0u) << messages[0].text;
    EXPECT_EQ(messages[0].caption, "Velquin");
    EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

class FailedConnection : public ConnectTest {
protected:
    // Checks more than the connection flag, so that an attempt which gives up halfway, with Busy
    // still set, the box still checked or the tree enabled, is noticed.
    void ExpectNotConnected() {
        EXPECT_EQ(ControllerState.Connected, 0);
        EXPECT_EQ(ControllerState.Busy, 0);
        EXPECT_FALSE(Checked(IDC_CONNECT_BOX));
        EXPECT_EQ(MainText(), "Not connected.");
        EXPECT_TRUE(ShowsBitmap(Control(IDC_LAMP), 197));
        EXPECT_FALSE(IsWindowEnabled(Tree()));
    }
};

constexpr const char* kConnectingFailed = "Connecting failed.";

TEST_F(FailedConnection, NoControllerOnThePortOrASilentOne) {
    Close();
    for (const char* name : {"nothing attached", "silent controller"}) {
        SCOPED_TRACE(name);
        fenlo::sim::Bench::Instance().Reset();
        // The conversion to std::string makes this compare the text; two plain character pointers
        // would compare addresses.
        if (std::string(name) == "nothing attached") {
            win32::SetSerialPorts(win32::ParseSerialPortSetting("COM1"));
        } else {
            controller = fenlo::sim::Bench::Instance().Put(1, {});
            // Silenced before the program starts, so the controller is present on the port but
            // answers nothing from the first command on.
            controller->SetSilent(true);
        }
        Start();
        ClickConnect();
        ExpectFailureMessage(NewMessages(), kConnectingFailed);
        ExpectNotConnected();
        EXPECT_TRUE(IsWindowEnabled(Box(IDC_CONNECT_BOX))) << "the user may try again";
        Close();
    }
}

TEST_F(FailedConnection, AWrongBaudRate) {
    // The other tests connect at the preselected 57600, so 9600 does not fit the default
    // controller.
    win32test::PickComboItem(Box(IDC_CONNECT_BAUD_LIST), "9600");
    ClickConnect();
    ExpectFailureMessage(NewMessages(), kConnectingFailed);
    ExpectNotConnected();
    // The chosen rate stays in the settings although the attempt failed.
    EXPECT_EQ(ProgramSettings.BaudRate, 9600);
}

// Prepare is emptied because the inherited one would put a controller at port 1.
class NoPort : public FailedConnection {
    std::string PortSetting() const override { return ""; }
    void Prepare() override {}
};

// The port list is empty: there is no port number to open.
TEST_F(NoPort, ReportsTheLibraryMessageAndKeepsTheStoredPort) {
    EXPECT_TRUE(win32test::ComboItems(Box(IDC_CONNECT_PORT_LIST)).empty());
    EXPECT_FALSE(IsWindowEnabled(Box(IDC_CONNECT_BOX)));
    // The Connect box is disabled here, so a click could not begin the attempt; the page's method
    // is called directly instead.
    ConnectPage.ConnectAtStart();
    win32test::Pump();
    ExpectFailureMessage(NewMessages(), "\"Fenlo_DLL.dll\" file not found.");
    ExpectNotConnected();
    EXPECT_STREQ(ProgramSettings.ComName, "COM1");
}

// The inherited Prepare still provides a working controller, so the failure can come only from the
// library file.
class BrokenLibrary : public FailedConnection {
    void Prepare() override {
        FailedConnection::Prepare();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the program looks for it.
        std::ofstream(WorkDir() / "Fenlo_DLL.dll") << "not a library";
    }
};

TEST_F(BrokenLibrary, ReportsTheLibraryAsNotFound) {
    ClickConnect();
    ExpectFailureMessage(NewMessages(), "\"Fenlo_DLL.dll\" file not found.");
    ExpectNotConnected();
}

class IncompleteLibrary : public FailedConnection {
    void Prepare() override {
        FailedConnection::Prepare();
        // Without further options copy_file fails if the target exists, so the work folder must
        // not hold a library of this name yet.
        std::filesystem::copy_file(std::filesystem::path(INCOMPLETE_LIBRARY_FOLDER) / "Fenlo_DLL.dll",
                                   WorkDir() / "Fenlo_DLL.dll");
    }
};

TEST_F(IncompleteLibrary, ReportsTheLibraryAsInvalid) {
    ClickConnect();
    ExpectFailureMessage(NewMessages(), "\"Fenlo_DLL.dll\" file invalid.");
    ExpectNotConnected();
}

}  // namespace
}  // namespace connect_test
