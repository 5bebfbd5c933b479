// The ETS page: what it shows of a slot, editing and programming the ETS, erasing,
// the service menus, the file actions and the firmware rules.
#include "velquin/support/SentBesidesPolls.h"
#include "velquin/support/EtsPagesFixture.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"

namespace setup_test {
namespace {

using EtsPageTest = EtsPagesFixture;

// The serial numbers end in their slot's number, so a page still holding the other slot's text
// would fail here. The return to slot 0 shows that the page is filled anew at a change of slot and
// not just when it first appears.
TEST_F(EtsPageTest, TheTreeShowsBothSlotsAndThePageTheirStages) {
    ShowEts(2);
    EXPECT_TRUE(IsWindowVisible(EtsPage.m_hWnd));
    EXPECT_EQ(ControllerState.SelectedEts, 2);
    EXPECT_EQ(TextOf(Ctl(IDC_ETS_SN)), "12345672");
    EXPECT_EQ(TextOf(Ctl(IDC_ETS_TITLE)), "ETS[2] Firmware: 3, 117.20h, ETS Mode: 4 + Service Mode");
    ShowEts(0);
    EXPECT_EQ(TextOf(Ctl(IDC_ETS_SN)), "12345670");
}

TEST_F(EtsPageTest, TheSlotsTreeItemIsOpenExactlyWhileTheSlotHasOptionData) {
    // The same bit is used as the mask and tested in the answer, so any other state bits the tree
    // returns cannot count as open.
    const auto expanded = [this](int slot) {
        return (SendMessage(Tree(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(TreeItem(kFirstEtsSlot + slot)),
                            TVIS_EXPANDED) &
                TVIS_EXPANDED) != 0;
    };
    EtsSettings.Use[0][2] = 1;
    ShowEts(0);
    EXPECT_TRUE(expanded(0));
    EtsSettings.Use[0][2] = 0;
    // The detour over slot 2 leaves slot 0 and selects it again, so the item is judged after the
    // flag has changed.
    ShowEts(2);
    ShowEts(0);
    EXPECT_FALSE(expanded(0));
}

TEST_F(EtsPageTest, EditedValuesAreProgrammedAndComeBackAfterARestartAndRescan) {
    ShowEts(2);
    Click(Ctl(kEtsAxisRadios[1]));
    Click(Ctl(IDC_ETS_APPLY));
    Click(Ctl(kEtsContentBoxes[0]));
    // A decimal comma is typed here and a point for the backlash below; both must be read as
    // decimals, and the pitch comes back as "2.5000".
    Type(Ctl(IDC_ETS_PITCH), "2,5");
    Click(Ctl(kEtsContentBoxes[16]));
    Type(Ctl(IDC_ETS_BACKLASH), "1.5");
    // With this box off, the write is followed by an erase of the user data, which the last check
    // of the test looks for as mask 4 on slot 2.
    CheckItemOf(IDC_ETS_WRITE_USER, false);
    Click(Ctl(IDC_ETS_WRITE));
    win32test::Advance(250);  // ">OK<" shown
    EXPECT_FALSE(IsChecked(Ctl(IDC_ETS_WRITE)));
    EXPECT_EQ(TextOf(Ctl(IDC_ETS_WRITE)), "Program ETS");

    controller->Restart();
    // Emptying the program's own record of slot 2, axis Y, means that what the page shows below
    // can only have come from the scan of the restarted controller.
    EtsStageTable[2][1] = {};
    ASSERT_EQ(ScanEtsBus(1, 1), 1);
    ShowEts(2);
    Click(Ctl(kEtsAxisRadios[1]));
    EXPECT_EQ(TextOf(Ctl(IDC_ETS_PITCH)), "2.5000");
    EXPECT_EQ(TextOf(Ctl(IDC_ETS_BACKLASH)), "1.5");
    EXPECT_TRUE(IsChecked(Ctl(kEtsContentBoxes[0])));
    EXPECT_TRUE(IsChecked(Ctl(kEtsContentBoxes[16])));
    EXPECT_TRUE(IsChecked(Ctl(IDC_ETS_APPLY)));
    // The mark belongs to the axis whose Apply box was programmed; X was never applied and must
    // stay without one.
    EXPECT_EQ(TextOf(Ctl(kEtsAppliedMarks[1])), "----");
    EXPECT_EQ(TextOf(Ctl(kEtsAppliedMarks[0])), "");
    EXPECT_EQ(Received("!etsclear   2 4").size(), 1u) << "the user data is erased";
}

// The grid shows what the ETS holds once "Program ETS" is over, without a second scan.
TEST_F(EtsPageTest, TheContentGridShowsWhatProgrammingStored) {
    ShowEts(0);
    // Gathers the check state of the grid's boxes row by row into one list, so that a whole grid
    // can be compared with another in a single step.
    const auto grid = [this] {
        std::vector<bool> shown;
        for (const auto& row : kEtsGrid)
            for (int id : row) shown.push_back(IsChecked(Ctl(id)));
        return shown;
    };
    const std::vector<bool> empty = grid();
    CheckItemOf(IDC_ETS_WRITE_USER, true);
    Click(Ctl(IDC_ETS_WRITE));
    win32test::Advance(250);
    ASSERT_EQ(TextOf(Ctl(IDC_ETS_WRITE)), "Program ETS");
    const std::vector<bool> programmed = grid();
    // Without this check a grid that never changes would pass the comparison after the scan as
    // well.
    EXPECT_NE(programmed, empty);

    // The scan reads the ETS again, so an equal grid means that the page showed the stored
    // contents and not merely what it had asked for.
    ASSERT_EQ(ScanEtsBus(1, 1), 1);
    EXPECT_EQ(grid(), programmed) << "a later scan finds the same";
}

TEST_F(EtsPageTest, WithoutUserDataTheEtsLosesItsUserDataOnlyAfterASuccessfulWrite) {
    ShowEts(0);
    CheckItemOf(IDC_ETS_WRITE_USER, false);
    Click(Ctl(IDC_ETS_WRITE));
    EXPECT_EQ(Received("!etsclear   0 4").size(), 1u);
    win32test::Advance(250);

    // The erase from the successful write is still in the log and would otherwise be taken for one
    // sent by the failed write.
    controller->ClearCommandLog();
    // The save is the command refused, so the write fails at the point that must come before any
    // erase.
    controller->RejectCommand("!etssave", 72);
    win32test::AnswerMessageBox(IDOK);  // "Error writing to ETS[0]"
    Click(Ctl(IDC_ETS_WRITE));
    EXPECT_TRUE(Received("!etsclear   0 4").empty()) << "a failed write erases nothing";
    // The answer was queued before the click because the box opens during it; none left over
    // proves that the error was really shown.
    EXPECT_EQ(win32test::PendingAnswers(), 0u);
}

TEST_F(EtsPageTest, CancelOnTheSerialNumberQuestionWritesNothing) {
    ShowEts(0);
    // Dashes in place of a serial number make the write ask its question first, and the queued
    // Cancel answers it.
    Type(Ctl(IDC_ETS_SN), "--------");
    win32test::AnswerMessageBox(IDCANCEL);
    Click(Ctl(IDC_ETS_WRITE));
    // The text "!ets" matches both the save and the erase commands, so one check covers them.
    EXPECT_TRUE(Received("!ets").empty());
    EXPECT_TRUE(Received("!configstagesn").empty());
    // A cancelled write shows its error word for 500 ms, after which the box must carry its usual
    // label again.
    win32test::Advance(500);
    EXPECT_EQ(TextOf(Ctl(IDC_ETS_WRITE)), "Program ETS");
    EXPECT_EQ(win32test::PendingAnswers(), 0u);
}

TEST_F(EtsPageTest, WriteWhileClearIsCheckedOnlyUnchecksWrite) {
    ShowEts(0);
    // BM_SETCHECK sets the mark without the click notification, so the Clear action itself does
    // not run and only the write has to deal with the checked box.
    SendMessage(Ctl(IDC_ETS_CLEAR), BM_SETCHECK, BST_CHECKED, 0);
    Click(Ctl(IDC_ETS_WRITE));
    EXPECT_FALSE(IsChecked(Ctl(IDC_ETS_WRITE)));
    // Commands from the regular polling are left out of the count, as they may arrive at any time
    // and say nothing about the write.
    EXPECT_TRUE(SentBesidesPolls(*controller).empty());
}

// Each action's result word stays on its box for its time while the window goes on
// (the clock moves only as the test moves it), then the box is released.
struct ResultWordCase {
    const char* name;
    int box;
    const char* word;
    // The exact length in milliseconds: the word must still stand one millisecond before it and be
    // gone when it is reached.
    std::int64_t shownMs;
    const char* label;
};

class EtsResultWords : public EtsPagesFixture, public testing::WithParamInterface<ResultWordCase> {};

// Looks at the box three times: right after the click, at the last millisecond of the word and at
// its end. For "Write" that is at 0, 249 and 250 ms, with the box checked twice and then released.
TEST_P(EtsResultWords, StayForTheirTimeWithoutHoldingTheWindow) {
    const ResultWordCase& c = GetParam();
    ShowEts(0);
    std::string name = c.name;
    // The case's name selects the preparation, so renaming a case in the list below without
    // changing it here would drop its refusal or its queued answer. "Write" and "Scan" need none.
    if (name == "WriteFailed") {
        controller->RejectCommand("!etssave", 72);
        win32test::AnswerMessageBox(IDOK);  // "Error writing to ETS[0]"
    } else if (name == "WriteCancelled") {
        Type(Ctl(IDC_ETS_SN), "--------");
        win32test::AnswerMessageBox(IDCANCEL);
    } else if (name == "Clear") {
        win32test::AnswerMessageBox(IDYES);
    }
    std::vector<std::string> texts;
    std::vector<bool> checked;
    const auto look = [&] {
        texts.push_back(TextOf(Ctl(c.box)));
        checked.push_back(IsChecked(Ctl(c.box)));
    };
    // Must come before the click: with a clock that moves by itself the time at the first look
    // would be unknown, and the one-millisecond border could not be tested.
    Clock.SetAutoAdvance(false);
    Click(Ctl(c.box));
    look();
    win32test::Advance(c.shownMs - 1);
    look();
    win32test::Advance(1);
    look();
    EXPECT_EQ(texts, (std::vector<std::string>{c.word, c.word, c.label}));
    EXPECT_EQ(checked, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(win32test::PendingAnswers(), 0u);
}

// Success keeps its word for 250 ms and failure for 500 ms; a cancelled write counts as a failure
// although no command was refused.
INSTANTIATE_TEST_SUITE_P(Actions, EtsResultWords,
                         testing::Values(ResultWordCase{"Write", IDC_ETS_WRITE, ">OK<", 250, "Program ETS"},
                                         ResultWordCase{"WriteFailed", IDC_ETS_WRITE, ">ERROR<", 500, "Program ETS"},
                                         ResultWordCase{"WriteCancelled", IDC_ETS_WRITE, ">ERROR<", 500, "Program ETS"},
                                         ResultWordCase{"Clear", IDC_ETS_CLEAR, ">OK<", 250, "Clear ETS"},
                                         ResultWordCase{"Scan", IDC_ETS_SCAN, ">OK<", 250, "Scan and Read ETS"}),
                         [](const testing::TestParamInfo<ResultWordCase>& info) { return info.param.name; });

struct EraseCase {
    const char* name;
    double firmware;
    // The menu entry's identifier plus an axis offset: nothing added means all axes, and 1 to 4
    // mean X, Y, Z and A. ID_ETS_ERASE_FACTORY + 3 therefore gives "z". The Trayvance entry has no
    // offset and goes to "x".
    int command;
    const char* sent;  // "" nothing
};

// The ETS pages on a controller of the case's firmware.
template <class Case>
class EtsPagesAtFirmware : public EtsPagesFixture, public testing::WithParamInterface<Case> {
protected:
    // Keeps the fixture's configuration and replaces the firmware alone. The "this->" is required
    // because GetParam comes from a base class that depends on the template parameter.
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config = EtsPagesFixture::Config();
        config.firmware = this->GetParam().firmware;
        return config;
    }
};

using EtsEraseCommands = EtsPagesAtFirmware<EraseCase>;

TEST_P(EtsEraseCommands, ByFirmware) {
    ShowEts(0);
    // The command goes straight to the page as if chosen from the menu, so each case tests the
    // command text without opening a menu.
    SendMessage(EtsPage.m_hWnd, WM_COMMAND, GetParam().command, 0);
    win32test::Pump();
    // An empty text stands for an empty list, not for a list holding one empty command.
    const std::vector<std::string> expected =
        GetParam().sent[0] ? std::vector<std::string>{GetParam().sent} : std::vector<std::string>{};
    EXPECT_EQ(Received("!etsclear"), expected);
}

// The last number is a sum of parts: 1 serial number, 2 factory data, 4 user data, 8 correction,
// 16 option data. Erasing all is thus 15 below 1.464 and 31 from there on, when option data joins;
// at 1.56 the mask is left out altogether. Where no axis is named, a blank fills the place of its
// letter. The neighbouring firmware numbers, such as 1.463 and 1.464, hold each limit from both
// sides.
INSTANTIATE_TEST_SUITE_P(Menu, EtsEraseCommands,
                         testing::Values(EraseCase{"AllFrom1_56", 1.56, ID_ETS_ERASE_ALL, "!etsclear 0"},
                                         EraseCase{"AllFrom1_464", 1.464, ID_ETS_ERASE_ALL, "!etsclear   0 31"},
                                         EraseCase{"AllBelow", 1.463, ID_ETS_ERASE_ALL, "!etsclear   0 15"},
                                         EraseCase{"SerialNumber", 1.6, ID_ETS_ERASE_SN, "!etsclear   0 1"},
                                         EraseCase{"FactoryOfZ", 1.6, ID_ETS_ERASE_FACTORY + 3, "!etsclear z 0 2"},
                                         EraseCase{"UserData", 1.6, ID_ETS_ERASE_USER, "!etsclear   0 4"},
                                         EraseCase{"CorrectionOfAll", 1.6, ID_ETS_ERASE_CORR, "!etsclear   0 8"},
                                         EraseCase{"OptionOfY", 1.464, ID_ETS_ERASE_OPTION + 2, "!etsclear y 0 16"},
                                         EraseCase{"OptionBelow1_464", 1.463, ID_ETS_ERASE_OPTION, ""},
                                         EraseCase{"Trayvance", 1.569989, ID_ETS_ERASE_TRAYVANCE, "!etsclear x 0 32"},
                                         EraseCase{"TrayvanceBelow1_569989", 1.5699, ID_ETS_ERASE_TRAYVANCE, ""}),
                         [](const testing::TestParamInfo<EraseCase>& info) { return info.param.name; });

TEST_F(EtsPageTest, RightClicksOpenTheFieldsEraseMenuOrThePageMenuOnlyInServiceMode) {
    ShowEts(0);
    // The choice is queued first because the menu opens and is answered within the right click.
    win32test::AnswerPopupMenu(ID_ETS_ERASE_USER);
    RightClickOn(kEtsGrid[1][2]);
    EXPECT_EQ(Received("!etsclear"), (std::vector<std::string>{"!etsclear   0 4"}));

    controller->ClearCommandLog();
    win32test::AnswerPopupMenu(ID_ETS_ERASE_CORR + 4);
    RightClickOn(kEtsGrid[2][3]);
    EXPECT_EQ(Received("!etsclear"), (std::vector<std::string>{"!etsclear a 0 8"}));

    // Gives X a value of its own, so that the whole-record comparison below shows that the copy
    // reached the other axes.
    EtsStageTable[0][0].VelMax = 77;
    win32test::AnswerPopupMenu(ID_ETS_COPY_ALL);
    RightClickOn(IDC_ETS_TITLE);
    for (int axis = 0; axis < kAxisCount; ++axis) EXPECT_EQ(EtsStageTable[0][axis], EtsStageTable[0][0]);

    RestartOutsideServiceMode();
    ShowEts(0);
    win32test::AnswerPopupMenu(ID_ETS_ERASE_ALL);
    RightClickOn(kEtsGrid[1][0]);
    // Here the unused answer is the proof: had a menu opened, it would have taken the choice and
    // left none pending.
    EXPECT_EQ(win32test::PendingAnswers(), 1u) << "no menu outside service mode";
    // Removes the answer that was left over on purpose, so it cannot reach a later dialog or menu.
    win32test::ResetModals();
}

struct SerialNumberCase {
    const char* name;
    double firmware;
    const char* stored;  // what typing "123456789" stores
};

using EtsSerialNumber = EtsPagesAtFirmware<SerialNumberCase>;

// The two firmwares stand on either side of the limit: eight digits are stored at 1.402 and all
// nine at 1.403.
TEST_P(EtsSerialNumber, TakesNineDigitsAbove1_402) {
    ShowEts(0);
    Type(Ctl(IDC_ETS_SN), "123456789");
    // Moves the field's text into the slot's record; typing alone is not what the test relies on.
    EtsPage.StoreControls();
    EXPECT_STREQ(EtsSettings.SlotInfo[0].StageSN, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Firmware, EtsSerialNumber,
                         testing::Values(SerialNumberCase{"Firmware1_402", 1.402, "12345689"},
                                         SerialNumberCase{"Firmware1_403", 1.403, "123456789"}),
                         [](const auto& info) { return std::string(info.param.name); });

class EtsPageTwoAxes : public EtsPagesFixture {
protected:
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config = EtsPagesFixture::Config();
        config.axis_count = 2;
        return config;
    }
};

TEST_F(EtsPageTwoAxes, ReadFenloSetupAppliesXAndYAndFillsAll) {
    ShowEts(0);
    // Z and A, which this controller lacks, start with different Apply values, so leaving them
    // alone can be told from setting both to 0 or both to 1.
    EtsStageTable[0][2].Apply = 0;
    EtsStageTable[0][3].Apply = 1;
    for (int axis = 0; axis < kAxisCount; ++axis) AxisSettingsTable[axis].Pitch = 1 + axis;
    // The axis range -3 to 9 reaches past both ends and must be cut to the axes that exist, so all
    // four records are filled.
    ASSERT_EQ(EtsPage.FillFromAxisSettings(0, -3, 9), 1);
    const unsigned apply[] = {1, 1, 0, 1};
    for (int axis = 0; axis < kAxisCount; ++axis) {
        EXPECT_EQ(EtsStageTable[0][axis].Apply, apply[axis]);
        EXPECT_EQ(EtsStageTable[0][axis].AssignBits, 0x3B7F9Du);
        EXPECT_EQ(EtsStageTable[0][axis].PitchDefault, 1 + axis);
    }
    // A slot number of 4 is refused with 0, even though its axis range is valid.
    EXPECT_EQ(EtsPage.FillFromAxisSettings(4, 0, 3), 0);
}

TEST_F(EtsPageTest, FirmwareAndAxisRulesOfTheFields) {
    ShowEts(0);
    Click(Ctl(IDC_ETS_APPLY));
    // The first click may have switched Apply off if it was on already; the second puts it back,
    // so the test continues with it checked from either start.
    if (!IsChecked(Ctl(IDC_ETS_APPLY))) Click(Ctl(IDC_ETS_APPLY));
    Click(Ctl(kEtsContentBoxes[kEtsAngleCorr]));
    EXPECT_FALSE(IsWindowEnabled(Ctl(IDC_ETS_ANGLE_CORR))) << "angle correction only on Y";
    Click(Ctl(kEtsContentBoxes[kEtsSwitchCal]));
    // Checking the calibration switch's box brings the range switch's box with it, without a click
    // of its own.
    EXPECT_TRUE(IsChecked(Ctl(kEtsContentBoxes[kEtsSwitchRm])));
    EXPECT_TRUE(IsWindowEnabled(Ctl(IDC_ETS_RM_SWITCH)));
    Click(Ctl(kEtsAxisRadios[1]));
    // Changing the axis stores X's boxes in its record; 0x300 is the two switch bits, 0x100 and
    // 0x200, which must both be set.
    EXPECT_EQ(EtsStageTable[0][0].AssignBits & 0x300u, 0x300u);
    if (!IsChecked(Ctl(IDC_ETS_APPLY))) Click(Ctl(IDC_ETS_APPLY));
    // Clicks only when the box is off, as a click on a checked box would clear it and disable the
    // field that is tested next.
    if (!IsChecked(Ctl(kEtsContentBoxes[kEtsAngleCorr]))) Click(Ctl(kEtsContentBoxes[kEtsAngleCorr]));
    EXPECT_TRUE(IsWindowEnabled(Ctl(IDC_ETS_ANGLE_CORR)));

    RestartOutsideServiceMode();
    ShowEts(0);
    for (int id : {IDC_ETS_APPLY, IDC_ETS_WRITE, IDC_ETS_CLEAR, IDC_ETS_SCAN, IDC_ETS_OPEN, IDC_ETS_SAVE, IDC_ETS_SN,
                   kEtsContentBoxes[0]})
        EXPECT_FALSE(IsWindowEnabled(Ctl(id))) << id;
}

// Type 1 with polarity 1 has an entry, number 2, while type 7 has none and gives -1. Going back to
// X stores Y's controls, and an empty selection must not overwrite type 7 or the active flag.
TEST_F(EtsPageTest, ASwitchCombinationNoEntryShowsLeavesTheListEmptyAndTheRecordAsItWas) {
    EtsStageTable[0][0].Sw0Active = 1;
    EtsStageTable[0][0].Sw0Type = 1;
    EtsStageTable[0][0].Sw0Polarity = 1;
    EtsStageTable[0][1].Sw0Active = 1;
    EtsStageTable[0][1].Sw0Type = 7;
    ShowEts(0);
    EXPECT_EQ(Selection(Ctl(IDC_ETS_CAL_SWITCH)), 2);
    Click(Ctl(kEtsAxisRadios[1]));
    EXPECT_EQ(Selection(Ctl(IDC_ETS_CAL_SWITCH)), -1);
    Click(Ctl(kEtsAxisRadios[0]));
    EXPECT_EQ(EtsStageTable[0][1].Sw0Type, 7);
    EXPECT_EQ(EtsStageTable[0][1].Sw0Active, 1);
}

TEST_F(EtsPageTest, SavedAndOpenedFilesAndAFileWithoutSections) {
    ShowEts(0);
    EtsStageTable[0][3].VelMax = 42.5;
    // Saving turns bit 15 into bit 16 in the record, 0x8000 to 0x10000. The file holds that value
    // in two halves of 16 bits, hence AssignBits 0x0000 and AssignBitsExt 0x0001.
    EtsStageTable[0][3].AssignBits = 0x8000;
    // The name is given without an ending; the file is then expected as "stage.ets".
    win32test::AnswerFileDialog(Path("stage"));
    Click(Ctl(IDC_ETS_SAVE));
    const std::string text = FileText(Path("stage.ets"));
    EXPECT_NE(text.find("CurrentAxis=A\r\nApply=0\r\nAssignBits=0x0000\r\nAssignBitsExt=0x0001\r\n"),
              std::string::npos);
    EXPECT_EQ(EtsStageTable[0][3].AssignBits, 0x10000u);

    // Changes the value after saving, so 42.5 can return only from the file.
    EtsStageTable[0][3].VelMax = 1;
    win32test::AnswerFileDialog(Path("stage.ets"));
    Click(Ctl(IDC_ETS_OPEN));
    EXPECT_EQ(EtsStageTable[0][3].VelMax, 42.5);

    // The key is a known one but stands under no section, so its 3 must not be taken over and the
    // error box must appear.
    std::ofstream(Path("other.ets")) << "VelMax=3\n";
    win32test::AnswerFileDialog(Path("other.ets"));
    win32test::AnswerMessageBox(IDOK);
    Click(Ctl(IDC_ETS_OPEN));
    EXPECT_EQ(win32test::PendingAnswers(), 0u) << "the file's fault is shown";
    EXPECT_EQ(EtsStageTable[0][3].VelMax, 42.5);
    EXPECT_FALSE(IsChecked(Ctl(IDC_ETS_OPEN)));
}

}  // namespace
}  // namespace setup_test
