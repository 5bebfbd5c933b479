// The I/O Options dialog as both run pages open it from their "I/O Options" box:
// what it shows of the stored options, what the controller's firmware offers, the
// joystick note, and what OK and Cancel leave in the caller's settings.

#include <functional>
#include <string>

#include "velquin/page/TreeSlots.h"
#include "velquin/operation/meander/MeanderPage.h"
#include "velquin/operation/positionlist/PositionListPage.h"
#include "velquin/operation/shared/IoOptionsDlgIds.h"
#include "velquin/operation/shared/StepModeIds.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/support/OperationFixture.h"
#include "win32/ControlDriver.h"
#include "win32/TestDriver.h"

namespace operation_test {
namespace {

class IoOptions : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        Connect();
        // Clears what connecting may have left in the record of dialogs, so that each test starts
        // with an empty one.
        win32test::ResetModals();
    }
    // Shows the page, puts it into "Attach I/O" mode and opens the dialog from its
    // box; action runs inside the dialog.
    void Open(int slot, const std::function<void(HWND)>& action) {
        SelectSlot(slot);
        // The two pages are of different classes, so one branch is cast to the base class to give
        // the conditional expression a common type.
        const CPage& page = slot == kMeanderSlot ? static_cast<const CPage&>(MeanderPage) : PositionListPage;
        win32test::Click(PageControl(page, IDC_RUN_IO_MODE));
        // The action is handed over before the click, because the click opens the dialog and the
        // action must be ready by then. It has to close the dialog itself, with OK or Cancel, for
        // the test to go on.
        win32test::RunDialog(action);
        win32test::Click(PageControl(page, IDC_RUN_IO_OPTIONS));
        EXPECT_EQ(::SendMessage(PageControl(page, IDC_RUN_IO_OPTIONS), BM_GETCHECK, 0, 0), BST_UNCHECKED)
            << "the box is unchecked again";
    }
    static bool Checked(HWND dialog, int id) {
        return ::SendMessage(win32test::Control(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(win32test::Control(dialog, id)) != FALSE; }
    // IsWindowVisible also needs the parent windows to be visible, so this is only meaningful
    // while the dialog is on the screen.
    static bool Visible(HWND dialog, int id) { return ::IsWindowVisible(win32test::Control(dialog, id)) != FALSE; }
    // The index counts from 0 and is -1 when nothing is selected.
    static int Selection(HWND dialog, int id) {
        return static_cast<int>(::SendMessage(win32test::Control(dialog, id), CB_GETCURSEL, 0, 0));
    }
    static void Ok(HWND dialog) { win32test::Click(win32test::Control(dialog, IDOK)); }
};

// The stored choice 1 belongs to a radio button that is checked but hidden, so the dialog seems to
// have no input selected. OK must still read that button back, or opening and confirming the
// dialog would change the setting without the user seeing it.
TEST_F(IoOptions, TheHiddenKeyboardChoiceIsKept) {
    MeanderSettings.OptionInput = 1;
    Open(kMeanderSlot, [](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, IDC_IO_INPUT_KEYBOARD));
        EXPECT_FALSE(Visible(dialog, IDC_IO_INPUT_KEYBOARD));
        EXPECT_FALSE(Visible(dialog, IDC_IO_KEYBOARD));
        for (int id : {IDC_IO_INPUT_NONE, IDC_IO_INPUT_HDI_KEY, IDC_IO_INPUT_AUX})
            EXPECT_FALSE(Checked(dialog, id)) << id;
        Ok(dialog);
    });
    EXPECT_EQ(MeanderSettings.OptionInput, 1);
}

// One value lies above the list and one below it, 7 and -3. Both fall back to entry 0, and OK then
// overwrites the stored values with 0. Merely showing the dialog does not correct them.
TEST_F(IoOptions, AStoredChoiceOutsideTheListShowsDisabledAndOkStoresIt) {
    MeanderSettings.OptionInput = 2;
    MeanderSettings.HdiKey = 7;
    MeanderSettings.AuxIoIn = -3;
    Open(kMeanderSlot, [](HWND dialog) {
        EXPECT_EQ(Selection(dialog, IDC_IO_HDI_KEY), 0);
        EXPECT_EQ(win32test::Text(win32test::Control(dialog, IDC_IO_HDI_KEY)), "Disabled");
        EXPECT_EQ(Selection(dialog, IDC_IO_AUX_INPUT), 0);
        Ok(dialog);
    });
    EXPECT_EQ(MeanderSettings.HdiKey, 0);
    EXPECT_EQ(MeanderSettings.AuxIoIn, 0);
}

// One controller and the choices it should enable: the model and firmware describe the simulated
// controller, and the three flags are the expected states of the radio buttons.
struct GateCase {
    const char* name;
    const char* model;  // "": an older controller that answers only "?ver"
    double firmware;
    bool auxInput;
    bool hdiKey;
    bool triggerOut;
};

class IoOptionsGate : public IoOptions, public ::testing::WithParamInterface<GateCase> {};

TEST_P(IoOptionsGate, OffersWhatTheFirmwareCanDo) {
    const GateCase& c = GetParam();
    ReconnectTo(OfModel(c.model, c.firmware));
    Open(kPositionListSlot, [&](HWND dialog) {
        EXPECT_EQ(Enabled(dialog, IDC_IO_INPUT_AUX), c.auxInput);
        EXPECT_EQ(Enabled(dialog, IDC_IO_INPUT_HDI_KEY), c.hdiKey);
        EXPECT_EQ(Enabled(dialog, IDC_IO_OUTPUT_TRIGGER), c.triggerOut);
        EXPECT_FALSE(Enabled(dialog, IDC_IO_OUTPUT_SHUTTER)) << "never offered";
        EXPECT_TRUE(Enabled(dialog, IDC_IO_INPUT_NONE));
        // Leaves by Cancel, so that the case stores nothing in the settings.
        win32test::Click(win32test::Control(dialog, IDC_IO_CANCEL));
    });
}

// The versions enclose the limit of each feature. HDI keys are missing at 1.10 and present at
// 1.20, the trigger output is missing at 1.20 and present at 1.263, and the AUX input is missing
// at 1.263 and present at 1.6. The last case has firmware 1.6 but no model, and gets none of them:
// the version number alone is not enough.
INSTANTIATE_TEST_SUITE_P(Firmware, IoOptionsGate,
                         ::testing::Values(GateCase{"Recent", "FENLO-PCIE", 1.6, true, true, true},
                                           GateCase{"OneTwenty", "FENLO-PCIE", 1.20, false, true, false},
                                           GateCase{"OneTwoSixThree", "FENLO-PCIE", 1.263, false, true, true},
                                           GateCase{"BeforeHdiKeys", "FENLO-PCIE", 1.10, false, false, false},
                                           GateCase{"ShortIdentificationOnly", "", 1.6, false, false, false}),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

struct NoteCase {
    const char* name;
    int slot;
    // Goes into the Meander settings in every case, also when the dialog is opened from the
    // Position List page.
    int enaJoy;
    const char* radio;  // the HDI key radio's text
    // Whether the note is visible once the HDI key is chosen. The asterisks in the radio's text go
    // with it.
    bool noteShown;
    const char* note;
};

class IoOptionsNote : public IoOptions, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(IoOptionsNote, TheHdiKeyChoiceAsksForTheJoystick) {
    const NoteCase& c = GetParam();
    MeanderSettings.EnaJoy = c.enaJoy;
    // Both pages start without an input choice, so the note is hidden and the key list disabled
    // until the test clicks.
    MeanderSettings.OptionInput = 0;
    PositionListSettings.OptionInput = 0;
    Open(c.slot, [&](HWND dialog) {
        EXPECT_FALSE(Visible(dialog, IDC_IO_NOTE));
        EXPECT_FALSE(Enabled(dialog, IDC_IO_HDI_KEY));
        win32test::Click(win32test::Control(dialog, IDC_IO_INPUT_HDI_KEY));
        EXPECT_EQ(win32test::Text(win32test::Control(dialog, IDC_IO_INPUT_HDI_KEY)), c.radio);
        EXPECT_EQ(Visible(dialog, IDC_IO_NOTE), c.noteShown);
        // The text is compared even when the note is hidden: the Meander case with the joystick
        // enabled expects the same words, only not shown.
        EXPECT_EQ(win32test::Text(win32test::Control(dialog, IDC_IO_NOTE)), c.note);
        EXPECT_TRUE(Enabled(dialog, IDC_IO_HDI_KEY));
        EXPECT_TRUE(Enabled(dialog, IDC_IO_EDGE));
        EXPECT_FALSE(Enabled(dialog, IDC_IO_ACTIVE_LOW)) << "polarity is for the AUX input";
        // Moving from the HDI key to AUX must undo the first choice: the note goes, the key list
        // is disabled, and the AUX list and polarity become available. The edge box stays enabled
        // for both inputs.
        win32test::Click(win32test::Control(dialog, IDC_IO_INPUT_AUX));
        EXPECT_FALSE(Visible(dialog, IDC_IO_NOTE));
        for (int id : {IDC_IO_AUX_INPUT, IDC_IO_ACTIVE_LOW, IDC_IO_ACTIVE_HIGH, IDC_IO_EDGE})
            EXPECT_TRUE(Enabled(dialog, id)) << id;
        EXPECT_FALSE(Enabled(dialog, IDC_IO_HDI_KEY));
        win32test::Click(win32test::Control(dialog, IDC_IO_CANCEL));
    });
}

// The Meander page knows its own joystick option and drops the note when that is on. The Position
// List case also has enaJoy at 1 and still shows the note, so it does not follow the Meander's
// option.
INSTANTIATE_TEST_SUITE_P(Pages, IoOptionsNote,
                         ::testing::Values(NoteCase{"MeanderWithoutJoystick", kMeanderSlot, 0, "HDI Key **", true,
                                                    "** Meander Option \"Joystick\" must be enabled!"},
                                           NoteCase{"MeanderWithJoystick", kMeanderSlot, 1, "HDI Key", false,
                                                    "** Meander Option \"Joystick\" must be enabled!"},
                                           NoteCase{"PositionList", kPositionListSlot, 1, "HDI Key **", true,
                                                    "** Please make sure that the Joystick is enabled"}),
                         [](const ::testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

TEST_F(IoOptions, OkFillsOnlyTheCallersSettings) {
    // The starting values differ from the expected ones, so the checks after OK can't pass on old
    // values. Edge starts at 0 because its click switches the box over.
    PositionListSettings.OptionInput = 0;
    PositionListSettings.Edge = 0;
    MeanderSettings.OptionInput = 0;
    Open(kPositionListSlot, [](HWND dialog) {
        win32test::Click(win32test::Control(dialog, IDC_IO_INPUT_AUX));
        win32test::PickComboItem(win32test::Control(dialog, IDC_IO_AUX_INPUT), "SnapShot2");
        win32test::Click(win32test::Control(dialog, IDC_IO_ACTIVE_LOW));
        win32test::Click(win32test::Control(dialog, IDC_IO_EDGE));
        win32test::Click(win32test::Control(dialog, IDC_IO_OUTPUT_TRIGGER));
        Ok(dialog);
    });
    const PositionListSettingsRecord& s = PositionListSettings;
    // AUX is stored as input 3, SnapShot2 as AUX input 2, active low as polarity 0 and the trigger
    // as output 1.
    EXPECT_EQ(s.OptionInput, 3);
    EXPECT_EQ(s.AuxIoIn, 2);
    EXPECT_EQ(s.IoInPol, 0);
    EXPECT_EQ(s.Edge, 1);
    EXPECT_EQ(s.OptionOutput, 1);
    EXPECT_EQ(MeanderSettings.OptionInput, 0) << "the Meander's options stay";
}

// Each round clicks choices that differ from the stored ones, no input against 3 and the trigger
// against 0. A dialog that wrote to the settings at the click, and not at OK, would fail here.
TEST_F(IoOptions, CancelAndClosingChangeNothing) {
    MeanderSettings.OptionInput = 3;
    MeanderSettings.AuxIoIn = 1;
    MeanderSettings.OptionOutput = 0;
    // A copy, not a reference, since it must keep the old values if the dialog changes the
    // settings.
    const MeanderSettingsRecord before = MeanderSettings;
    for (bool closeByEsc : {false, true}) {
        Open(kMeanderSlot, [&](HWND dialog) {
            win32test::Click(win32test::Control(dialog, IDC_IO_INPUT_NONE));
            win32test::Click(win32test::Control(dialog, IDC_IO_OUTPUT_TRIGGER));
            // IDCANCEL is the command Windows sends a dialog for the Esc key. The visible Cancel
            // button has an id of its own, so the two ways out are tried separately.
            if (closeByEsc)
                ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            else
                win32test::Click(win32test::Control(dialog, IDC_IO_CANCEL));
        });
        EXPECT_EQ(MeanderSettings.OptionInput, before.OptionInput);
        EXPECT_EQ(MeanderSettings.AuxIoIn, before.AuxIoIn);
        EXPECT_EQ(MeanderSettings.OptionOutput, before.OptionOutput);
    }
}

}  // namespace
}  // namespace operation_test
