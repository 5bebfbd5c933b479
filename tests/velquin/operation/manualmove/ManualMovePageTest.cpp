// The Manual Move page against the simulated controller: target moves with the
// axis sets that make one MoveEx or single-axis calls, set/get, home, the limit
// marks, which axes the page offers, and what showing and leaving it do.
#include "velquin/support/OperationFixture.h"

#include "velquin/controller/FenloThread.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"

#include <set>
#include <string>
#include <vector>

namespace operation_test {
namespace {

// Works the page through its own controls and checks both ends: the calls a spy records on the
// link, and the positions the simulated controller reaches. A test sets up the controller first,
// then connects and shows the page, checks axes, types targets and clicks a button. Axes must be
// checked before typing, since the edits of axes not offered ignore keys. SpiedCalls("Move")
// gathers MoveEx and the single-axis calls alike, and the list grows until ClearSpiedCalls. Moves
// are sent without waiting, so simulated time has to pass before a position is reached.
class ManualMovePageTest : public OperationFixture {
protected:
    HWND PageItem(int id) const { return PageControl(ManualMovePage, id); }

    // Types into the target edits of the axes offered now (the others ignore keys).
    void TypeTargets(const std::vector<std::string>& texts) {
        // texts may be shorter than four; the edits of the remaining axes are then left alone.
        for (std::size_t axis = 0; axis < texts.size(); ++axis)
            win32test::TypeText(PageItem(kTargetIds[axis]), texts[axis]);
    }
    // Types the targets with all four axes offered, then checks exactly mask.
    void SetTargets(const std::vector<std::string>& texts, int mask) {
        AxisSettingsTable[3].JoystickDir = 2;  // A is offered in Continuous mode too
        CheckAxes(0b1111);
        TypeTargets(texts);
        // Unchecking comes after typing, so the text stays in the edits of axes that are no longer
        // checked. The SetPos and typo tests depend on that.
        CheckAxes(mask);
    }
    // The limit marks now visible, by id.
    std::set<int> VisibleMarks() const {
        std::set<int> visible;
        // 1325 and 1326 are X's marks, 1320 and 1316 Y's, 1321 and 1322 Z's, 1323 and 1324 A's.
        // IsWindowVisible also needs visible parents, so with another page showing the set would
        // be empty.
        for (int id : {1316, 1320, 1321, 1322, 1323, 1324, 1325, 1326})
            if (IsWindowVisible(PageItem(id))) visible.insert(id);
        return visible;
    }
    // SendMessage returns after the page has handled the report, so the marks can be checked
    // straight away. Bit 0 is X's negative end and bit 8 its positive end; Y, Z and A follow in
    // the next bits.
    void ReportSwitches(int bits) { SendMessage(ManualMovePage.m_hWnd, UM_SWITCH_STATE, bits, 0); }
};

TEST_F(ManualMovePageTest, TypedTargetsOfXAndYMoveTheStageWithOneMoveEx) {
    ConnectAndShowManualMove();
    CheckAxes(0b0011);
    TypeTargets({"1,5", "2"});
    win32test::Click(PageItem(IDC_MM_ABSOLUTE));

    // "wait 0" means that the call does not wait for the stage. Busy must be back at 0 once the
    // click returns, and the positions are checked only after three simulated seconds.
    EXPECT_EQ(SpiedCalls("Move"), std::vector<std::string>{"MoveEx(1.5 2 0 0 rel 0 wait 0 count 2)"});
    EXPECT_EQ(ControllerState.Busy, 0);
    win32test::Advance(3000);
    EXPECT_NEAR(controller->Position(0), 1.5, 1e-9);
    EXPECT_NEAR(controller->Position(1), 2.0, 1e-9);
}

TEST_F(ManualMovePageTest, ThePositionFieldsFollowTheMoveThroughThePolls) {
    ConnectAndShowManualMove();
    CheckAxes(0b0011);
    TypeTargets({"1,5", "2"});
    win32test::Click(PageItem(IDC_MM_ABSOLUTE));
    // There is no Advance in this test: running the poll timer has to bring both the move and the
    // shown positions to their end.
    RunPollTimer(15);
    EXPECT_EQ(win32test::Text(Control(kPositionIds[0])), "1.5000");  // mm: four decimals
    EXPECT_EQ(win32test::Text(Control(kPositionIds[1])), "2.0000");
}

// mask has bit 0 for X. calls lists the complete expected calls in the order they are sent, so an
// extra, missing or swapped call fails the case.
struct AxisSetCase {
    const char* name;
    int mask;
    int relative;
    std::vector<std::string> calls;
};

class AxisSets : public ManualMovePageTest, public ::testing::WithParamInterface<AxisSetCase> {};

TEST_P(AxisSets, MakeOneMoveExOnlyForXYAndXYZAndAll) {
    const AxisSetCase& c = GetParam();
    ConnectAndShowManualMove();
    // The same targets serve every case. The empty Z counts as 0, and A's 4 is handed to MoveEx
    // even for XYZ, where count 3 leaves it out of the move.
    SetTargets({"1,5", "2", "", "4"}, c.mask);
    win32test::Click(PageItem(c.relative ? IDC_MM_RELATIVE : IDC_MM_ABSOLUTE));
    EXPECT_EQ(SpiedCalls("Move"), c.calls);
    EXPECT_EQ(ControllerState.Busy, 0);
}

// Single-axis calls number the axes from 1 while the mask starts at bit 0: XZ, 0b0101, calls axes
// 1 and 3. Z's empty target makes an absolute move to 0, not a skipped axis. With nothing checked,
// the click sends nothing.
INSTANTIATE_TEST_SUITE_P(
    ManualMove, AxisSets,
    ::testing::Values(
        AxisSetCase{"X", 0b0001, 0, {"MoveAbsSingleAxis(1 1.5 wait 0)"}},
        AxisSetCase{"XZ", 0b0101, 0, {"MoveAbsSingleAxis(1 1.5 wait 0)", "MoveAbsSingleAxis(3 0 wait 0)"}},
        AxisSetCase{"XYZ", 0b0111, 0, {"MoveEx(1.5 2 0 4 rel 0 wait 0 count 3)"}},
        AxisSetCase{"AllRelative", 0b1111, 1, {"MoveEx(1.5 2 0 4 rel 1 wait 0 count 4)"}},
        AxisSetCase{"YARelative", 0b1010, 1, {"MoveRelSingleAxis(2 2 wait 0)", "MoveRelSingleAxis(4 4 wait 0)"}},
        AxisSetCase{"YZ", 0b0110, 0, {"MoveAbsSingleAxis(2 2 wait 0)", "MoveAbsSingleAxis(3 0 wait 0)"}},
        AxisSetCase{"None", 0b0000, 0, {}}),
    [](const ::testing::TestParamInfo<AxisSetCase>& info) { return std::string(info.param.name); });

TEST_F(ManualMovePageTest, AxesBeyondTheAxisCountAreNeitherOfferedNorMoved) {
    // The controller is chosen before connecting, because the page takes its axes from the
    // connection.
    UseController({.axis_count = 2});
    ConnectAndShowManualMove();
    EXPECT_EQ(win32test::Text(PageItem(kAxisCheckIds[1])), "Y");
    EXPECT_EQ(win32test::Text(PageItem(kAxisCheckIds[2])), "--");
    EXPECT_EQ(win32test::Text(PageItem(kUnitLabelIds[2])), "");

    // Z is checked on purpose although the controller has no such axis. If the box counted, the
    // call would read count 3 instead of 2.
    CheckAxes(0b0111);
    TypeTargets({"1", "2"});
    win32test::Click(PageItem(IDC_MM_ABSOLUTE));
    EXPECT_EQ(SpiedCalls("Move"), std::vector<std::string>{"MoveEx(1 2 0 0 rel 0 wait 0 count 2)"});
}

TEST_F(ManualMovePageTest, AnAxisSwitchedOffShowsNoLetter) {
    // The axis exists but is switched off, so its letter gives way to "--" and its unit stays. An
    // axis beyond the axis count, as in the test above, loses its unit too.
    controller->SetNumber("axis", 0, 0);
    ConnectAndShowManualMove();
    EXPECT_EQ(win32test::Text(PageItem(kAxisCheckIds[0])), "--");
    EXPECT_EQ(win32test::Text(PageItem(kUnitLabelIds[0])), "mm");
}

// Window texts are Windows-1252 like the tables: "µm" is the one byte 0xB5 before the
// "m"; a UTF-8 form would be drawn as "Âµm".
TEST_F(ManualMovePageTest, UnitLabelsKeepTheirWindows1252Bytes) {
    controller->SetNumber("dim", 0, 1);
    ConnectAndShowManualMove();
    // The hex escape ends at the "m", which is no hex digit. A following letter from a to f would
    // be drawn into the escape and need a split literal.
    EXPECT_EQ(win32test::Text(PageItem(kUnitLabelIds[0])), "\xB5m");
}

TEST_F(ManualMovePageTest, NothingMovesWhileNotConnected) {
    // The spy is installed by hand because this test does not connect. Without it the empty call
    // lists below would prove nothing.
    InstallLinkSpy(*Link.load());
    SelectSlot(kManualMoveSlot);
    CheckAxes(0b0011);
    for (int button : {IDC_MM_ABSOLUTE, IDC_MM_RELATIVE, IDC_MM_HOME, IDC_MM_SET_POS, IDC_MM_SET_ZERO})
        win32test::Click(PageItem(button));
    EXPECT_TRUE(SpiedCalls("Move").empty());
    EXPECT_TRUE(SpiedCalls("SetPos").empty());
}

TEST_F(ManualMovePageTest, SetPosSetsAllFourCountersWhateverIsChecked) {
    ConnectAndShowManualMove();
    // Only X is checked when the button is clicked, so the 3 that arrives at Z shows that the
    // check boxes play no part in setting positions.
    SetTargets({"1,5", "2", "3", "4"}, 0b0001);
    win32test::Click(PageItem(IDC_MM_SET_POS));
    EXPECT_EQ(SpiedCalls("SetPos"), std::vector<std::string>{"SetPos(1.5 2 3 4)"});
    EXPECT_NEAR(controller->Position(2), 3.0, 1e-9);

    // Drops the first SetPos, so that the next list holds the zeroing call alone.
    ClearSpiedCalls();
    win32test::Click(PageItem(IDC_MM_SET_ZERO));
    EXPECT_EQ(SpiedCalls("SetPos"), std::vector<std::string>{"SetPos(0 0 0 0)"});
    EXPECT_NEAR(controller->Position(2), 0.0, 1e-9);
}

// targets fills the edits from X onwards and may be shorter than four. mask is what is checked at
// the click, which need not cover every typed field.
struct TypoCase {
    const char* name;
    int button;
    int mask;
    std::vector<std::string> targets;
    const char* warning;  // empty: no box, the move goes out
};

class TypedTargetTypos : public ManualMovePageTest, public ::testing::WithParamInterface<TypoCase> {};

// A stage must not drive to 0 on a typo: the field is named and nothing is sent.
TEST_P(TypedTargetTypos, MoveOrSetNothingAndNameTheField) {
    const TypoCase& c = GetParam();
    ConnectAndShowManualMove();
    SetTargets(c.targets, c.mask);
    win32test::Click(PageItem(c.button));
    const auto boxes = win32test::MessageBoxes();
    // Tests the first character: a case with an empty warning expects the move to go out and no
    // box to appear.
    if (*c.warning) {
        EXPECT_TRUE(SpiedCalls("Move").empty());
        EXPECT_TRUE(SpiedCalls("SetPos").empty());
        // ASSERT rather than EXPECT, since boxes[0] would read past the end of an empty list.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].request.text, c.warning);
        EXPECT_EQ(boxes[0].request.caption, "Manual Move");
    } else {
        EXPECT_TRUE(boxes.empty());
        EXPECT_FALSE(SpiedCalls("Move").empty());
    }
    // Busy has to be 0 after a refusal as well as after a move.
    EXPECT_EQ(ControllerState.Busy, 0);
    win32test::Advance(3000);
    // The three seconds give a wrongly sent move time to show. X stays at 0 in the refused cases
    // and reaches 1 in the one that goes out.
    EXPECT_NEAR(controller->Position(0), *c.warning ? 0.0 : 1.0, 1e-9);
}

// In RelativeY and SetPosUncheckedZ valid targets come before the bad one, so every field in use
// must be parsed before anything is sent. A move reads the checked axes only, which is why "oops"
// in the unchecked Y does no harm. SetPos reads all four and refuses an unchecked Z.
INSTANTIATE_TEST_SUITE_P(
    ManualMove, TypedTargetTypos,
    ::testing::Values(TypoCase{"AbsoluteX",
                               IDC_MM_ABSOLUTE,
                               0b0001,
                               {"abc"},
                               "The X target \"abc\" is not a number.\n\nNothing was moved or set."},
                      TypoCase{"RelativeY",
                               IDC_MM_RELATIVE,
                               0b0011,
                               {"1", "2x"},
                               "The Y target \"2x\" is not a number.\n\nNothing was moved or set."},
                      TypoCase{"SetPosUncheckedZ",
                               IDC_MM_SET_POS,
                               0b0001,
                               {"1", "2", "z"},
                               "The Z target \"z\" is not a number.\n\nNothing was moved or set."},
                      TypoCase{"UncheckedAxisIgnored", IDC_MM_ABSOLUTE, 0b0001, {"1", "oops"}, ""}),
    [](const ::testing::TestParamInfo<TypoCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    int language;  // as the setup INI file holds it
    const char* text;
    const char* caption;
};

class TargetRefusals : public ManualMovePageTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // The language has to be in the setup file before the program starts, so it is written in this
    // hook and not in the test body.
    void BeforeStart() override {
        ManualMovePageTest::BeforeStart();
        WriteWorkFile("Velquin.ini", "[Common]\r\nLanguage=" + std::to_string(GetParam().language) + "\r\n");
    }
};

// Why nothing moved is told in the language the program speaks.
TEST_P(TargetRefusals, SpeakTheUsersLanguage) {
    const RefusalCase& c = GetParam();
    ConnectAndShowManualMove();
    // X is valid and Y is not, so the message must name Y, and X must not move on its own.
    SetTargets({"1", "abc"}, 0b0011);
    win32test::Click(PageItem(IDC_MM_ABSOLUTE));
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, c.text);
    EXPECT_EQ(boxes[0].request.caption, c.caption);
    EXPECT_TRUE(SpiedCalls("Move").empty());
}

// The accented letters are single Windows-1252 bytes, as in the unit labels: \xFC is ü and \xE9 is
// é.
INSTANTIATE_TEST_SUITE_P(
    ManualMove, TargetRefusals,
    ::testing::Values(
        RefusalCase{"English", 0, "The Y target \"abc\" is not a number.\n\nNothing was moved or set.", "Manual Move"},
        RefusalCase{"German", 1,
                    "Der Zielwert f\xFCr Y \"abc\" ist keine Zahl.\n\nEs wurde nichts bewegt oder gesetzt.",
                    "Manuelles Fahren"},
        RefusalCase{"French", 2,
                    "La cible de Y \"abc\" n'est pas un nombre.\n\nRien n'a \xE9t\xE9 d\xE9plac\xE9 "
                    "ni r\xE9gl\xE9.",
                    "D\xE9placer manuelle"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(ManualMovePageTest, PosToHomeStoresTheCheckedAxesAndHomeMovesThere) {
    ConnectAndShowManualMove();
    // Both axes start from the same -1.0, so the one that gets stored stands out from the one that
    // must be left alone.
    ManualMoveSettings.HomePos[0] = ManualMoveSettings.HomePos[1] = -1.0;
    controller->SetPosition(0, 7.0);
    controller->SetPosition(1, 8.0);
    CheckAxes(0b0001);
    win32test::Click(PageItem(IDC_MM_SET_AS_HOME));
    EXPECT_EQ(ManualMoveSettings.HomePos[0], 7.0);
    EXPECT_EQ(ManualMoveSettings.HomePos[1], -1.0);
    // The box works like a button: it is unchecked again once the position has been taken.
    EXPECT_EQ(IsDlgButtonChecked(ManualMovePage.m_hWnd, IDC_MM_SET_AS_HOME), static_cast<UINT>(BST_UNCHECKED));

    CheckAxes(0b0011);
    ClearSpiedCalls();
    win32test::Click(PageItem(IDC_MM_HOME));
    // X goes to the 7 just stored and Y to its older -1, both in one call because X and Y are
    // checked.
    EXPECT_EQ(SpiedCalls("Move"), std::vector<std::string>{"MoveEx(7 -1 0 0 rel 0 wait 0 count 2)"});
}

TEST_F(ManualMovePageTest, PosToHomeWithAFailingPositionReadKeepsHome) {
    ConnectAndShowManualMove();
    ManualMoveSettings.HomePos[0] = 5.0;
    CheckAxes(0b0001);
    // From here the position read fails with -1. It must be tried exactly once, and the former
    // home of 5.0 must survive. The box springs back as it does after a successful read.
    FailGetPos(-1);
    win32test::Click(PageItem(IDC_MM_SET_AS_HOME));
    EXPECT_EQ(SpiedCalls("GetPos").size(), 1u);
    EXPECT_EQ(ManualMoveSettings.HomePos[0], 5.0);
    EXPECT_EQ(IsDlgButtonChecked(ManualMovePage.m_hWnd, IDC_MM_SET_AS_HOME), static_cast<UINT>(BST_UNCHECKED));
}

// bits is the switch report as the page receives it, and visible holds the ids of the marks that
// must show, with all others hidden.
struct MarkCase {
    const char* name;
    int axisCount;
    int bits;
    std::set<int> visible;
};

class LimitMarks : public ManualMovePageTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(LimitMarks, ShowTheSwitchesOfTheAxesThatExist) {
    const MarkCase& c = GetParam();
    UseController({.axis_count = c.axisCount});
    ConnectAndShowManualMove();
    ReportSwitches(c.bits);
    EXPECT_EQ(VisibleMarks(), c.visible);
}

// 0xC0C sets both ends of Z (0x404) and of A (0x808). On three axes A's marks 1323 and 1324 drop
// out, and on two axes nothing is left to show.
INSTANTIATE_TEST_SUITE_P(ManualMove, LimitMarks,
                         ::testing::Values(MarkCase{"XNegative", 4, 0x001, {1325}},
                                           MarkCase{"XPositive", 4, 0x100, {1326}},
                                           MarkCase{"YBothEnds", 4, 0x202, {1320, 1316}},
                                           MarkCase{"ZAndA", 4, 0xC0C, {1321, 1322, 1323, 1324}},
                                           MarkCase{"ZAndAOnThreeAxes", 3, 0xC0C, {1321, 1322}},
                                           MarkCase{"ZAndAOnTwoAxes", 2, 0xC0C, {}}, MarkCase{"None", 4, 0, {}}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST_F(ManualMovePageTest, ARepeatedSwitchReportRedrawsNothingUntilThePageIsShownAgain) {
    ConnectAndShowManualMove();
    ReportSwitches(0x001);
    ShowWindow(PageItem(1325), SW_HIDE);  // so that a redraw would show
    // The bits are the same as last time, so the page leaves the marks alone and the one hidden by
    // hand stays hidden.
    ReportSwitches(0x001);
    EXPECT_TRUE(VisibleMarks().empty());

    // Showing the page again must also forget the last reported bits. Otherwise the 0x001 below
    // would count as a repeat and its mark would stay hidden.
    SelectSlot(60);
    SelectSlot(kManualMoveSlot);
    EXPECT_TRUE(VisibleMarks().empty()) << "showing the page hides the marks";
    ReportSwitches(0x001);
    EXPECT_EQ(VisibleMarks(), std::set<int>{1325});
}

TEST_F(ManualMovePageTest, WithZOnlyConfigurationOnlyZIsOffered) {
    fenlo::sim::ControllerConfig zOnly;
    zOnly.z_only = true;
    UseController(zOnly);
    ConnectAndShowManualMove();
    // All four are checked, so an axis left out can be blamed on the Z-only configuration and not
    // on its box.
    CheckAxes(0b1111);
    for (int axis = 0; axis < 4; ++axis) {
        // != FALSE turns the BOOL into a bool, so that it compares properly with axis == 2.
        EXPECT_EQ(IsWindowEnabled(PageItem(kTargetIds[axis])) != FALSE, axis == 2) << "target " << axis;
        EXPECT_EQ(IsWindowEnabled(PageItem(kJoystickEditIds[axis])) != FALSE, axis == 2) << "joystick " << axis;
    }
}

TEST_F(ManualMovePageTest, AnUncheckedAxisGetsItsDisabledArrows) {
    ConnectAndShowManualMove();
    CheckAxes(0b0011);
    // Returns the handle of the bitmap the picture control holds. Comparing handles shows that the
    // image changed, not which image it is now.
    const auto image = [&](int id) { return SendMessage(PageItem(id), STM_GETIMAGE, IMAGE_BITMAP, 0); };
    const LRESULT rightUsable = image(IDC_MM_ARROW_RIGHT);
    const LRESULT diagonalUsable = image(IDC_MM_ARROW_UP_RIGHT);
    // Only X is unchecked. The right arrow loses its axis, and the up-right arrow changes too
    // because a diagonal needs both X and Y.
    CheckAxes(0b0010);
    EXPECT_NE(image(IDC_MM_ARROW_RIGHT), rightUsable);
    EXPECT_NE(image(IDC_MM_ARROW_UP_RIGHT), diagonalUsable);
    EXPECT_FALSE(IsWindowEnabled(PageItem(kTargetIds[0])));
    EXPECT_TRUE(IsWindowEnabled(PageItem(kTargetIds[1])));
    EXPECT_EQ(ManualMoveSettings.Ena[0], 0);
    EXPECT_EQ(ManualMoveSettings.Ena[1], 1);
}

TEST_F(ManualMovePageTest, ShowingAsksForPositionPollsAndLeavingStopsTheAxes) {
    ConnectAndShowManualMove();
    EXPECT_EQ(ControllerState.PollingMode, 1);
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_STOP)));
    EXPECT_TRUE(IsWindowVisible(Control(IDC_JOYSTICK)));

    CheckAxes(0b0001);
    // 90 is far enough away for the stage to be still under way after the 500 ms below.
    TypeTargets({"90"});
    win32test::Click(PageItem(IDC_MM_ABSOLUTE));
    win32test::Advance(500);
    // Only a running move can show that leaving the page stops it, so the test ends here if X is
    // already idle.
    ASSERT_FALSE(controller->Idle(0b0001));

    SelectSlot(60);
    // No simulated time passes between leaving and this check: X has to be stopped by the page
    // change itself, and the position below confirms that it fell short of 90.
    EXPECT_TRUE(controller->Idle(0b0001));
    EXPECT_EQ(SpiedCalls("StopAxes").size(), 1u);
    EXPECT_FALSE(IsWindowVisible(Control(IDC_JOYSTICK)));
    EXPECT_LT(controller->Position(0), 90.0);
}

TEST_F(ManualMovePageTest, JoystickValuesAreTakenWhenTypedButNotRoundedByShowingThem) {
    // Set before the page is shown. The edit has room for one decimal and reads 12.3, but filling
    // it must not count as typing, or the setting would be rounded from 12.34 to 12.3.
    ManualMoveSettings.CurJoySpeed[0] = 12.34;
    ConnectAndShowManualMove();
    EXPECT_EQ(win32test::Text(PageItem(kJoystickEditIds[0])), "12.3");
    EXPECT_EQ(ManualMoveSettings.CurJoySpeed[0], 12.34);

    win32test::TypeText(PageItem(kJoystickEditIds[0]), "0,5");
    EXPECT_EQ(ManualMoveSettings.CurJoySpeed[0], 0.5);
    // The same edits now stand for the step widths. What is typed goes to CurJoyStep, and the
    // speed of 0.5 entered before stays untouched.
    win32test::Click(PageItem(IDC_MM_STEPS));
    win32test::TypeText(PageItem(kJoystickEditIds[0]), "2,25");
    EXPECT_EQ(ManualMoveSettings.CurJoyStep[0], 2.25);
    EXPECT_EQ(ManualMoveSettings.CurJoySpeed[0], 0.5);
}

}  // namespace
}  // namespace operation_test
