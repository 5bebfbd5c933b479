// The position list run as the user starts it from the Position List page.

#include "PositionListFixture.h"

#include "velquin/resources/MainDialogIds.h"
#include "velquin/support/CrossThreadWrites.h"

namespace positionlist_test {
namespace {

using MoveList = std::vector<std::string>;

// Each row has its own X value (1, 3, 5), so a move log tells which rows were visited.
const char* const kThreeRows = "1 2\n3 4\n5 6\n";

// fromItem and toItem switch the two limits on, and valFrom and valTo are row numbers counted from
// 1. A limit that is switched off ignores its number.
struct RangeCase {
    const char* name;
    int fromItem, valFrom, toItem, valTo;
    MoveList moves;
};

// Cases print by name.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// The page fixture is already a GoogleTest test class, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ListRange : public PositionListFixture, public ::testing::WithParamInterface<RangeCase> {};

// The settings are filled in before Run, because Start copies them into the page's controls before
// it clicks.
TEST_P(ListRange, VisitsTheRowsOfTheRange) {
    const RangeCase& c = GetParam();
    Load(kThreeRows);
    PositionListSettings.FromItem = c.fromItem;
    PositionListSettings.ValFromItem = c.valFrom;
    PositionListSettings.ToItem = c.toItem;
    PositionListSettings.ValToItem = c.valTo;
    Run();
    EXPECT_EQ(Moves(), c.moves);
}

// Both limits are inclusive: from 2 visits rows 2 and 3, until 2 visits rows 1 and 2. An end
// beyond the table stops at the last row, but a start at 0 gives an empty range and is not moved
// up to row 1.
INSTANTIATE_TEST_SUITE_P(
    PositionList, ListRange,
    ::testing::Values(RangeCase{"All", 0, 1, 0, 1, {"A X1 Y2 Z0 A0", "A X3 Y4 Z0 A0", "A X5 Y6 Z0 A0"}},
                      RangeCase{"FromTwo", 1, 2, 0, 1, {"A X3 Y4 Z0 A0", "A X5 Y6 Z0 A0"}},
                      RangeCase{"UntilTwo", 0, 1, 1, 2, {"A X1 Y2 Z0 A0", "A X3 Y4 Z0 A0"}},
                      RangeCase{"UntilBeyondTheTable", 1, 3, 1, 9, {"A X5 Y6 Z0 A0"}},
                      RangeCase{"FromThreeUntilTwoIsEmpty", 1, 3, 1, 2, {}},
                      RangeCase{"FromZeroIsEmpty", 1, 0, 0, 1, {}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// No move happens that could end an endless loop, so the run has to notice the empty range by
// itself. If it kept looping, the wait inside Run would fail.
TEST_F(PositionListFixture, AnEmptyRangeEndsAtOnceAlsoInAnEndlessLoop) {
    Load(kThreeRows);
    PositionListSettings.FromItem = 1;
    PositionListSettings.ValFromItem = 3;
    PositionListSettings.ToItem = 1;
    PositionListSettings.ValToItem = 2;
    PositionListSettings.Loop = 1;
    Run();
    EXPECT_TRUE(Moves().empty());
}

// Two rows in three passes give six moves. The selection index counts from 0, so 1 means the
// second row.
TEST_F(PositionListFixture, LoopsRepeatThePassesAndCountThem) {
    Load("1\n2\n");
    PositionListSettings.Loops = 3;
    Run();
    EXPECT_EQ(Moves(), (MoveList{"A X1 Y0 Z0 A0", "A X2 Y0 Z0 A0", "A X1 Y0 Z0 A0", "A X2 Y0 Z0 A0", "A X1 Y0 Z0 A0",
                                 "A X2 Y0 Z0 A0"}));
    EXPECT_EQ(win32test::Text(Box(IDC_PL_LOOP_COUNT)), "3");
    EXPECT_EQ(win32test::ListViewSelection(List()), (std::vector<int>{1})) << "the last row visited";
    win32test::Click(Box(IDC_PL_CLEAR_COUNT));
    EXPECT_EQ(win32test::Text(Box(IDC_PL_LOOP_COUNT)), "0");
}

TEST_F(PositionListFixture, ThePassesAreCountedOnTheWindowThread) {
    Load("1\n");
    PositionListSettings.Loops = 2;
    // Set up before the run so that it sees the writes of the count's text from the start. The
    // check that Total is above 0 gives the check on Sent its meaning, since a watcher that saw
    // nothing would also report 0.
    const CrossThreadWrites writes(Box(IDC_PL_LOOP_COUNT), WM_SETTEXT);
    Run();
    EXPECT_EQ(win32test::Text(Box(IDC_PL_LOOP_COUNT)), "2");
    EXPECT_GT(writes.Total(), 0);
    EXPECT_EQ(writes.Sent(), 0) << "the page's count was shown by the worker";
}

TEST_F(PositionListFixture, AnEndlessLoopRunsUntilStop) {
    Load("1\n2\n");
    PositionListSettings.Loop = 1;
    Start();
    // With two rows a pass, the seventh move belongs to the fourth pass. Three passes are then
    // complete, which is why the count must be at least 3 after the stop.
    ASSERT_TRUE(win32test::PumpUntil([&] { return controller->MoveLog().size() >= 7; }));
    win32test::Click(Control(IDC_STOP));
    WaitForEnd();
    EXPECT_GE(PositionListPage.LoopCount, 3u);
}

// The log starts a relative move with R and an absolute one with A, so the row's values arrive as
// distances.
TEST_F(PositionListFixture, RelativeRowsMoveBy) {
    Load("1 -1\n");
    PositionListSettings.Relative = 1;
    Run();
    EXPECT_EQ(Moves(), (MoveList{"R X1 Y-1 Z0 A0"}));
}

TEST_F(PositionListFixture, ACommaCellIsReadAsADecimalComma) {
    Load("0\n");
    win32test::ClickListViewItem(List(), 0, 1);
    const HWND edit = ::GetDlgItem(List(), kCellEditId);
    ASSERT_NE(edit, nullptr);
    for (char ch : std::string("1,5")) ::SendMessage(edit, WM_CHAR, static_cast<WPARAM>(ch), 0);
    ::SetFocus(List());

    win32test::Pump();
    // The cell keeps the text as typed; the comma is turned into a decimal point only for the
    // move, which goes to X1.5.
    EXPECT_EQ(win32test::ListViewText(List(), 0, 1), "1,5");
    Run();
    EXPECT_EQ(Moves(), (MoveList{"A X1.5 Y0 Z0 A0"}));
}

// Run also waits for the Start box to be unchecked, so a page that stayed in its running state
// would fail here.
TEST_F(PositionListFixture, StartWithAnEmptyTableDoesNothing) {
    Run();
    EXPECT_TRUE(Moves().empty());
    EXPECT_FALSE(::IsWindowEnabled(Box(IDC_PL_HALT)));
}

TEST_F(PositionListFixture, EditingIsLockedDuringARun) {
    Load(kThreeRows);
    // The run now waits for a Step click before each move, which holds it still while the controls
    // are checked.
    PositionListSettings.WaitForKey = 1;
    Start();
    for (int id : {IDC_PL_INSERT_ROW, IDC_PL_INSERT_POSITION, IDC_PL_DELETE_ROW, IDC_PL_DELETE_ALL, IDC_PL_LOAD,
                   IDC_PL_SAVE, IDC_RUN_PAUSE_MODE, IDC_RUN_IO_OPTIONS})
        EXPECT_FALSE(::IsWindowEnabled(Box(id))) << id;
    win32test::Click(Box(IDC_PL_STEP));
    ASSERT_TRUE(win32test::PumpUntil([&] { return controller->MoveLog().size() == 1; }));
    EXPECT_EQ(win32test::ListViewSelection(List()), (std::vector<int>{0}));
    win32test::Click(Box(IDC_PL_STEP));
    ASSERT_TRUE(win32test::PumpUntil([&] { return controller->MoveLog().size() == 2; }));
    EXPECT_EQ(win32test::ListViewSelection(List()), (std::vector<int>{1})) << "the selection moves with the run";
    SelectSlot(kManualMoveSlot);  // hiding cancels
    WaitForEnd();
    // Row 3 was still waiting for its step, so cancelling must leave the log at two moves.
    EXPECT_EQ(Moves().size(), 2u);
}

}  // namespace
}  // namespace positionlist_test

namespace positionlist_test {
namespace {

TEST_F(PositionListFixture, ARunEndsAtItsFirstFailedMoveAndNamesTheRow) {
    Load("1 2\n3 4\n5 6\n7 8\n");
    PositionListSettings.AttachIO = 1;
    PositionListSettings.OptionOutput = 1;
    PositionListSettings.OptionInput = 1;  // no input to wait for
    // The first two moves go through and the third fails with code 27, whose text appears in the
    // message below. Row 4 must not be tried after that.
    controller->RefuseMove(2, 27);
    // The answer is prepared before the run, because the box comes up while Run is still waiting.
    win32test::AnswerMessageBox(IDOK);
    Run();
    EXPECT_EQ(Moves(), (MoveList{"A X1 Y2 Z0 A0", "A X3 Y4 Z0 A0"}));
    EXPECT_EQ(controller->TriggerLog().size(), 2u) << "no trigger after the failed move";
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text,
              "Row 3: the move failed.\n\nStop signal active. No move possible!\n\nThe run stopped there; nothing was "
              "triggered at that place.");
    EXPECT_EQ(boxes[0].request.caption, "Position List Error");
}

}  // namespace
}  // namespace positionlist_test
