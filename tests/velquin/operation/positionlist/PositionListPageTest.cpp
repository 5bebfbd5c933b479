// The Position List page's table, files, snapshot array and drops, driven as a
// user drives them.

#include "PositionListFixture.h"

#include <filesystem>
#include <fstream>

namespace positionlist_test {
namespace {

using Table = std::vector<std::vector<std::string>>;

TEST_F(PositionListFixture, InsertAndDeleteRowsFollowTheSelection) {
    win32test::Click(Box(IDC_PL_INSERT_ROW));  // appends
    win32test::Click(Box(IDC_PL_INSERT_ROW));  // after the selected new row
    EXPECT_EQ(Rows(), (Table{{"1", "0", "0", "0", "0"}, {"2", "0", "0", "0", "0"}}));
    Load("1\n2\n3\n4\n");
    win32test::ClickListViewItem(List(), 2);  // row 3
    win32test::Click(Box(IDC_PL_INSERT_ROW));
    ASSERT_EQ(Rows().size(), 5u);
    EXPECT_EQ(Rows()[3], (std::vector<std::string>{"4", "0", "0", "0", "0"})) << "a new row 4, renumbered";
    EXPECT_EQ(Rows()[4][1], "4");
    EXPECT_EQ(win32test::ListViewSelection(List()), (std::vector<int>{3}));

    win32test::Click(Box(IDC_PL_DELETE_ROW));  // the selected row; the next one is selected
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows()[3][0], "4");
    EXPECT_EQ(win32test::ListViewSelection(List()), (std::vector<int>{3}));
    win32test::Click(Box(IDC_PL_DELETE_ALL));
    EXPECT_TRUE(Rows().empty());
    win32test::Click(Box(IDC_PL_DELETE_ROW));  // nothing to delete
    EXPECT_TRUE(Rows().empty());
}

TEST_F(PositionListFixture, InsertCurrentPositionTakesTheControllersPosition) {
    ASSERT_EQ(controller->Move(0x3, {1.5, -2, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
    Clock.AdvanceMillis(5000);
    win32test::Click(Box(IDC_PL_INSERT_POSITION));
    EXPECT_EQ(Rows(), (Table{{"1", "1.5", "-2", "0", "0"}}));
    DisconnectAndWorkOffline();
    SelectSlot(kPositionListSlot);
    win32test::Click(Box(IDC_PL_INSERT_POSITION));
    EXPECT_EQ(Rows().size(), 1u) << "only when connected";
}

TEST_F(PositionListFixture, SavedTablesLoadBackThroughTheChoosers) {
    Load("1.5 -2.25\n3 4 5 6\n");
    const std::string path = (WorkDir() / "saved").string();
    win32test::AnswerFileDialog(path);
    win32test::Click(Box(IDC_PL_SAVE));
    std::ifstream file(path + ".fpl", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.substr(0, 44), "    1.500000    -2.250000     0.000000     0");  // mm: "%12.6lf "
    const auto dialogs = win32test::FileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.title, "Save Position List: ");
    EXPECT_EQ(dialogs[0].request.defaultName, "Fenlo Position List");

    win32test::Click(Box(IDC_PL_DELETE_ALL));
    win32test::AnswerFileDialog(path);  // ".fpl" is added
    win32test::Click(Box(IDC_PL_LOAD));
    EXPECT_EQ(Rows(), (Table{{"1", "1.5", "-2.25", "0", "0"}, {"2", "3", "4", "5", "6"}}));
}

TEST_F(PositionListFixture, AFailedSaveShowsTheErrorAndKeepsTheOldFile) {
    Load("1\n");
    const std::filesystem::path path = WorkDir() / "kept.fpl";
    WriteWorkFile("kept.fpl", "old\n");
    std::filesystem::create_directory(path.string() + ".tmp");
    win32test::AnswerFileDialog(path.string());
    win32test::AnswerMessageBox(IDOK);
    win32test::Click(Box(IDC_PL_SAVE));
    EXPECT_EQ(ReadWorkFile("kept.fpl"), "old\n");
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Error while opening file.");
    EXPECT_EQ(boxes[0].request.caption, "ERROR");
}

TEST_F(PositionListFixture, AFileThatCannotBeOpenedLeavesTheTable) {
    Load("1\n");
    EXPECT_EQ(PositionListPage.ReadPositionListFile((WorkDir() / "missing.fpl").string()), 0);
    EXPECT_EQ(Rows().size(), 1u);
}

// A list of some thousand rows takes some hundred KB: a file of more than 1 MB is no
// list, and is refused with its reason before it holds the window.
// A list of count rows of one number each.
std::string ShortRows(std::size_t count) {
    std::string rows;
    for (std::size_t i = 0; i < count; ++i) rows += "1\n";
    return rows;
}

// A file far larger than any list, or of more rows than the table holds, is refused
// with its reason and leaves the table as it was: every list the page saves loads.
TEST_F(PositionListFixture, AFileFarLargerThanAnyListIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    const Case cases[] = {
        {"bytes", "5 6\n" + std::string(kMaxPositionListBytes, '\n'),
         "larger than 32 MB, far too large for a position list"},
        {"rows", ShortRows(kMaxPositionRows + 1), "holds more than 50000 rows, far too many for a position list"},
    };
    Load("1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32test::ResetModals();
        WriteWorkFile("huge.fpl", c.content);
        win32test::AnswerFileDialog((WorkDir() / "huge.fpl").string());
        win32test::AnswerMessageBox(IDOK);
        win32test::Click(Box(IDC_PL_LOAD));
        EXPECT_EQ(Rows(), (Table{{"1", "1", "0", "0", "0"}}));
        const auto boxes = win32test::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].request.text.find(c.reason), std::string::npos) << boxes[0].request.text;
        EXPECT_EQ(boxes[0].request.caption, "ERROR");
    }
}

// The table holds as many rows as a file loads: Insert row beyond them is refused
// with a beep, so that the list saved still loads.
TEST_F(PositionListFixture, ATableOfTheMostRowsTakesNoMore) {
    Load(ShortRows(kMaxPositionRows));
    ASSERT_EQ(static_cast<std::size_t>(ListView_GetItemCount(Box(IDC_PL_LIST))), kMaxPositionRows);
    win32test::Click(Box(IDC_PL_INSERT_ROW));
    EXPECT_EQ(static_cast<std::size_t>(ListView_GetItemCount(Box(IDC_PL_LIST))), kMaxPositionRows);
    EXPECT_EQ(win32test::Beeps().size(), 1u);
}

TEST_F(PositionListFixture, ADroppedListFillsTheTableExceptDuringARun) {
    WriteWorkFile("dropped.FPL", "7 8\n");
    win32test::DropFiles(MainWindow(), {(WorkDir() / "dropped.FPL").string()});
    EXPECT_EQ(Rows(), (Table{{"1", "7", "8", "0", "0"}}));

    PositionListSettings.WaitForKey = 1;
    Start();
    WriteWorkFile("other.fpl", "1\n2\n");
    win32test::DropFiles(MainWindow(), {(WorkDir() / "other.fpl").string()});
    EXPECT_EQ(Rows().size(), 1u) << "the running list keeps its table";
    win32test::Click(Box(IDC_PL_CANCEL));
    WaitForEnd();
}

// The start's controller has the snapshot feature.
class Snapshots : public PositionListFixture {
protected:
    // A right click in the list, answering the menu with command.
    void Menu(UINT command) {
        win32test::AnswerPopupMenu(command);
        RightClickInList();
    }
    // The button's release comes through the message loop, with the cursor there.
    void RightClickInList() {
        POINT point{20, 20};
        ::ClientToScreen(List(), &point);
        win32test::MoveCursor(point);
        ::PostMessage(List(), WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
        win32test::Pump();
    }
};

TEST_F(Snapshots, TheMenuReadsTheSnapshotArray) {
    controller->Ask("!snsa 1 1 2 3 4");
    controller->Ask("!snsa 2 5 6 7 8");
    Menu(ID_PL_READ_SNAPSHOTS);
    EXPECT_EQ(Rows(), (Table{{"1", "1", "2", "3", "4"}, {"2", "5", "6", "7", "8"}}));
    const auto menus = win32test::PopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].items, (std::vector<std::string>{"--> Read from Fenlo SnapShot Array",
                                                        "<-- Write to  Fenlo SnapShot Array", "Cancel / do nothing"}));
    EXPECT_EQ(win32test::Text(Box(IDC_PL_INSERT_ROW)), "> OK <");
    win32test::Advance(999);
    EXPECT_EQ(win32test::Text(Box(IDC_PL_INSERT_ROW)), "> OK <");
    win32test::Advance(1);
    EXPECT_EQ(win32test::Text(Box(IDC_PL_INSERT_ROW)), "Insert new row") << "after a second";
}

TEST_F(Snapshots, TheMenuWritesTheTableWithNumbersAsNumbers) {
    Load("1 2\n3 4\n");
    win32test::ClickListViewItem(List(), 0, 1);
    const HWND edit = ::GetDlgItem(List(), kCellEditId);
    ASSERT_NE(edit, nullptr);
    for (char ch : std::string("1,5")) ::SendMessage(edit, WM_CHAR, static_cast<WPARAM>(ch), 0);
    ::SetFocus(List());
    controller->ClearCommandLog();
    Menu(ID_PL_WRITE_SNAPSHOTS);
    const auto log = controller->CommandLog();
    EXPECT_EQ(log, (std::vector<std::string>{"!snsa 0", "!snsa 1 1.5 2 0 0", "!snsa 2 3 4 0 0"}));
    EXPECT_EQ(controller->SnapshotPositions().size(), 2u);
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

TEST_F(Snapshots, AnIncompleteWriteIsReported) {
    Load("1 2\n3 4\n");
    controller->RejectCommand("!snsa", 5);
    win32test::AnswerMessageBox(IDOK);
    Menu(ID_PL_WRITE_SNAPSHOTS);
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Error: Not all Snapshot positions transmitted!");
}

TEST_F(Snapshots, NoMenuWithoutTheSnapshotFeature) {
    fenlo::sim::ControllerConfig withoutSnapshots;
    withoutSnapshots.features &= ~0x800;
    ReconnectTo(withoutSnapshots);
    SelectSlot(kPositionListSlot);
    RightClickInList();
    EXPECT_TRUE(win32test::PopupMenus().empty());
}

}  // namespace
}  // namespace positionlist_test
