// The Trayvance page in the program, against a simulated controller with a slide
// loader: reading and writing the parameters, storing them in the ETS, clearing
// the device (with the controller's reset), the device functions, "< POS", the
// parameter file, and what is open to whom.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TrayvanceParameters.h"
#include "velquin/setup/trayvance/TrayvancePageIds.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace setup_test {
namespace {

// Drives the Trayvance page as a user would, by typing, clicking and answering boxes, while a
// simulated controller with a slide loader answers on the other side. The tests compare places
// that have to agree: the page's fields and button labels, the global TrayvanceParameters record,
// and what the controller holds or has logged. Answers for message boxes and file dialogs are
// queued before the click that opens them. Derived fixtures change the controller through Config()
// or the firmware member, which has to happen before SetUp() runs.
class TrayvancePageTest : public SetupPageFixture {
protected:
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config;
        config.slide_loader = true;
        config.firmware = firmware;
        config.ets_slots = {0};
        return config;
    }
    // Has to be set before SetUp(), because the parameter fields and the transfer buttons are
    // closed outside service mode.
    TrayvancePageTest() { serviceMode = true; }
    void SetUp() override {
        SetupPageFixture::SetUp();
        Show();
    }
    void Show() {
        SelectSlot(kTrayvanceSlot);
        ASSERT_EQ(ShownPage(), &TrayvancePage);
    }
    HWND Field(int id) const { return Item(TrayvancePage, id); }
    // Clicks the button; its result text, read before the 750 ms pass.
    std::string Press(int id) {
        Click(Field(id));
        const std::string result = TextOf(Field(id));
        // Lets the result text give way to the button's usual label, so that the next press does
        // not start out from the old result.
        win32test::Advance(750);
        return result;
    }
    bool Received(const std::string& line) const {
        const auto log = controller->CommandLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // GoogleTest constructs the whole fixture before SetUp(), so a value set by a derived
    // constructor is in place when Config() is asked from there on.
    double firmware = 1.6;
};

TEST_F(TrayvancePageTest, AFullReadEndsOkAndShowsTheParameters) {
    controller->Ask("!separ 3 12.5");
    controller->Ask("!separ 16 7");
    EXPECT_EQ(Press(IDC_TV_READ), "> OK <");
    EXPECT_EQ(TextOf(Field(kTrayvanceEdits[3])), "12.5000");
    EXPECT_EQ(TextOf(Field(kTrayvanceEdits[16])), "7");
    EXPECT_EQ(TextOf(Field(IDC_TV_READ)), "Read from Controller") << "the label returns";
    EXPECT_FALSE(IsChecked(Field(IDC_TV_READ)));
    EXPECT_EQ(ControllerState.Busy, 0);
}

TEST_F(TrayvancePageTest, WritingSendsWhatIsTypedAndReadsItBack) {
    // The comma is taken as a decimal point: 7,9 goes out as 7.900000, whereas the count 12 is
    // sent without decimals.
    Type(Field(kTrayvanceEdits[0]), "7,9");
    Type(Field(kTrayvanceEdits[15]), "12");
    EXPECT_EQ(Press(IDC_TV_WRITE), "> OK <");
    EXPECT_DOUBLE_EQ(controller->SlideLoaderParameter(0), 7.9);
    EXPECT_EQ(controller->SlideLoaderParameter(15), 12);
    EXPECT_TRUE(Received("!separ 0 7.900000"));
    EXPECT_TRUE(Received("!separ 15 12"));
}

TEST_F(TrayvancePageTest, ARejectedParameterMakesTheWriteAnError) {
    ProgramSettings.ShowErrorProtocol = 1;
    // Error 5 answers each "!separ" line. The write carries on after a rejected parameter, so all
    // 21 end up in the list rather than the first alone.
    controller->RejectCommand("!separ", 5);
    EXPECT_EQ(Press(IDC_TV_WRITE), "> ERROR! <");
    HWND list = FindWindow(nullptr, "Write Controller TV data: 21 errors");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(win32test::ListItems(GetDlgItem(list, 1377))[0], "separ 0 - FENLO reported error 5");
    DestroyWindow(list);
}

TEST_F(TrayvancePageTest, StoringKeepsTheParametersInTheEts) {
    ASSERT_EQ(TextOf(Field(IDC_TV_ETS_LABEL)), "- ETS Data Not Present -");
    EXPECT_EQ(Press(IDC_TV_STORE), "> OK <");
    EXPECT_TRUE(Received("!etssesave"));
    EXPECT_EQ(TextOf(Field(IDC_TV_ETS_LABEL)), "- ETS Data Present -");
}

TEST_F(TrayvancePageTest, ClearingAsksFirstThenResetsTheDevice) {
    controller->Ask("!separ 2 99");
    win32test::AnswerMessageBox(IDCANCEL);
    // A plain Click instead of Press(): a canceled clear shows no result text, so the label must
    // be unchanged at once.
    Click(Field(IDC_TV_CLEAR));
    EXPECT_FALSE(Received("!etsseclr"));
    EXPECT_EQ(TextOf(Field(IDC_TV_CLEAR)), "Clear to Defaults");
    EXPECT_FALSE(IsChecked(Field(IDC_TV_CLEAR)));

    win32test::AnswerMessageBox(IDOK);
    EXPECT_EQ(Press(IDC_TV_CLEAR), "> OK <");
    EXPECT_TRUE(Received("reset"));
    EXPECT_EQ(controller->SlideLoaderParameter(2), 5.0) << "the device's defaults";
    EXPECT_EQ(TrayvanceParameters.Par2_Xmin, 5.0) << "read back";
    const auto boxes = win32test::MessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].request.text, "This will erase the current Trayvance configuration.");
    // The mask drops the other style bits, such as the icon and the button set, and leaves the
    // default button: the second one, so Enter alone does not confirm.
    EXPECT_EQ(boxes[0].request.type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
}

TEST_F(TrayvancePageTest, AControllerThatNeverComesBackFailsTheClear) {
    // The restart outlasts the page's wait, so the clear fails although the user confirmed it.
    controller->SetRestartTime(10000);
    win32test::AnswerMessageBox(IDOK);
    EXPECT_EQ(Press(IDC_TV_CLEAR), "> ERROR! <");
}

struct FunctionCase {
    const char* name;
    int button;
    const char* keyword;
    int errorCode;
    const char* result;
};

// Code 0 is success. A failed function shows "> ERROR <" without the exclamation mark that the
// failed transfers show, and the comparison is exact.
const FunctionCase kFunctionCases[] = {
    {"InitOk", IDC_TV_INIT, "cal", 0, "> OK <"},     {"InitFails", IDC_TV_INIT, "cal", 12, "> ERROR <"},
    {"EjectOk", IDC_TV_EJECT, "eject", 0, "> OK <"}, {"EjectFails", IDC_TV_EJECT, "eject", 3, "> ERROR <"},
    {"PutOk", IDC_TV_PUT, "putslide", 0, "> OK <"},  {"GetFails", IDC_TV_GET, "getslide", 9, "> ERROR <"},
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// beside the one the page fixture already has.
class DeviceFunctionTest : public TrayvancePageTest, public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(DeviceFunctionTest, ReportsTheDevicesResult) {
    const FunctionCase& c = GetParam();
    controller->SetSlideLoaderFunction(c.keyword, 30000, c.errorCode);
    if (c.button == IDC_TV_INIT) win32test::AnswerMessageBox(IDOK);
    EXPECT_EQ(Press(c.button), c.result);
    EXPECT_EQ(ControllerState.Busy, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceFunctionTest, ::testing::ValuesIn(kFunctionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayvancePageTest, GetSlideSendsColumnAndRow) {
    Type(Field(IDC_TV_COLUMN), "2");
    Type(Field(IDC_TV_ROW), "3");
    EXPECT_EQ(Press(IDC_TV_GET), "> OK <");
    EXPECT_TRUE(Received("!getslide 2 3"));
}

TEST_F(TrayvancePageTest, PositionIsTakenInMillimetres) {
    AxisSettingsTable[1].Dimension = 1;  // µm on the display
    AxisSettingsTable[1].Pitch = 1.0;
    AxisSettingsTable[1].Gear = 1.0;
    controller->SetPosition(1, 2500.0);
    double shown = 0;
    // The link counts axes from 1 and the simulated controller from 0, so both calls mean Y. A
    // displayed 2500 µm has to arrive in the parameter as 2.5 mm.
    ASSERT_EQ(Link.load()->GetPosSingleAxis(2, &shown), 0);
    Click(Field(kTrayvancePositionButtons[1]));  // parameter 1, Y
    EXPECT_DOUBLE_EQ(TrayvanceParameters.Par1_Ycenter, shown / 1000.0);

    fenlo::sim::ControllerConfig twoAxes = Config();
    twoAxes.axis_count = 2;
    ReconnectTo(twoAxes);
    Show();
    const double before = TrayvanceParameters.Par0_Xcenter;
    // Moves the axis away first, so that a position taken here would show as a changed parameter.
    controller->SetPosition(0, 1234.0);
    Click(Field(kTrayvancePositionButtons[0]));
    EXPECT_EQ(TrayvanceParameters.Par0_Xcenter, before) << "fewer than three axes: nothing";
}

TEST_F(TrayvancePageTest, TheFileRoundTripsAndAFailedLoadChangesNothing) {
    TrayvanceParameters.Par4_Ymax = 42.125;
    TrayvanceParameters.Par17_Gripper_Count = 3;
    TrayvancePage.ApplyLanguage();
    const std::string base = (WorkDir() / "set").string();
    // Given without an extension: the page adds ".tv" on saving, and the load below finds the same
    // file from the same bare name.
    win32test::AnswerFileDialog(base);
    EXPECT_EQ(Press(IDC_TV_SAVE), "> OK <");
    ASSERT_TRUE(std::filesystem::exists(base + ".tv"));

    ClearTrayvanceParameters();
    win32test::AnswerFileDialog(base);
    EXPECT_EQ(Press(IDC_TV_LOAD), "> OK <");
    EXPECT_EQ(TrayvanceParameters.Par4_Ymax, 42.125);
    EXPECT_EQ(TextOf(Field(kTrayvanceEdits[17])), "3");

    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the page opens it. It has no [TRAYVANCE] section, which makes the load fail.
    std::ofstream(base + "-other.tv") << "[ETS]\r\nPar4_Ymax=1\r\n";
    win32test::AnswerFileDialog(base + "-other.tv");
    EXPECT_EQ(Press(IDC_TV_LOAD), "> ERROR! <");
    EXPECT_EQ(TrayvanceParameters.Par4_Ymax, 42.125);
    win32test::CancelFileDialog();
    EXPECT_EQ(Press(IDC_TV_LOAD), "> CANCELED <");
}

TEST_F(TrayvancePageTest, OutsideServiceModeOnlyTheDeviceFunctionsAreOpen) {
    RestartInServiceMode(false);
    Show();
    EXPECT_FALSE(IsWindowEnabled(Field(kTrayvanceEdits[0])));
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_TV_READ)));
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_TV_LOAD)));
    EXPECT_FALSE(IsWindowEnabled(Field(kTrayvancePositionButtons[0])));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_TV_INIT)));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_TV_COLUMN)));
}

class OlderFirmware : public TrayvancePageTest {
protected:
    OlderFirmware() { firmware = 1.58; }
};

TEST_F(OlderFirmware, ThePriorityParametersAreNeitherEditableNorSent) {
    EXPECT_FALSE(IsWindowEnabled(Field(kTrayvanceEdits[19])));
    EXPECT_FALSE(IsWindowEnabled(Field(kTrayvanceEdits[20])));
    EXPECT_TRUE(IsWindowEnabled(Field(kTrayvanceEdits[18])));
    EXPECT_EQ(Press(IDC_TV_WRITE), "> OK <") << "not supported is no error";
    EXPECT_FALSE(Received("!separ 19 0.000000"));
    // Reading still asks for parameter 19, and the missing support is not counted as an error.
    EXPECT_TRUE(Received("?separ 19"));
}

// A controller kept in its Orvis command set, switched over at connect: the reset
// brings it back in its Orvis set, and the page switches it over again.
class OrvisSlideLoader : public TrayvancePageTest {
protected:
    // Extends the base configuration, so the slide loader, firmware and ETS slot stay as in the
    // other tests.
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config = TrayvancePageTest::Config();
        config.orvis_active = true;
        return config;
    }
    void SetUp() override {
        // Queued before the base's SetUp() connects, since connecting opens both boxes; the
        // answers are used up in this order.
        win32test::AnswerMessageBox(IDYES);  // switch to the native set
        win32test::AnswerMessageBox(IDOK);   // remember to switch back
        TrayvancePageTest::SetUp();
    }
};

TEST_F(OrvisSlideLoader, TheResetSwitchesTheControllerOverAgain) {
    ASSERT_EQ(ControllerState.Connected, 1);
    ASSERT_EQ(ControllerState.OrvisWasActive, 1);
    win32test::AnswerMessageBox(IDOK);
    EXPECT_EQ(Press(IDC_TV_CLEAR), "> OK <") << "read back in the native set";
    const auto log = controller->CommandLog();
    const auto reset = std::find(log.begin(), log.end(), "reset");
    ASSERT_NE(reset, log.end());
    // Silent while it restarts; then its Orvis set answers "ge" and it is switched over.
    const auto switched = std::find(reset, log.end(), "1 setipreter");
    ASSERT_NE(switched, log.end());
    // There is an entry before it, because the search began at "reset" itself, which is a
    // different line.
    EXPECT_EQ(*(switched - 1), "ge");
    EXPECT_GT(std::count(reset, switched, "?err"), 0) << "the native query was tried as well";
    EXPECT_EQ(Press(IDC_TV_READ), "> OK <");
}

TEST_F(OrvisSlideLoader, AfterOrvisTheResetAsksInBothCommandSets) {
    ASSERT_EQ(ControllerState.OrvisWasActive, 1);
    win32test::AnswerMessageBox(IDOK);
    EXPECT_EQ(Press(IDC_TV_CLEAR), "> OK <");
    const auto log = controller->CommandLog();
    const auto reset = std::find(log.begin(), log.end(), "reset");
    ASSERT_NE(reset, log.end());
    // While it restarts the controller logs the raw lines.
    const auto sent = [&](const std::string& query) {
        // Compared by prefix, as a raw line can hold more than the query; Received() would need
        // the exact line.
        return std::any_of(reset, log.end(), [&](const std::string& line) { return line.starts_with(query); });
    };
    EXPECT_TRUE(sent("ge"));
    EXPECT_TRUE(sent("?err")) << "every other query";
}

}  // namespace
}  // namespace setup_test
