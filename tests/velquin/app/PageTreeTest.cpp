// The page tree in the main window: what it holds, what a click shows, labels in
// three languages.
#include <gtest/gtest.h>

#include "velquin/controller/ControllerState.h"
#include "velquin/app/PageObjects.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/ControlDriver.h"
#include "win32/TestDriver.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The tree is enabled by a connection or offline mode; these tests click in it.
class PageTree : public VelquinFixture {
protected:
    // The base SetUp has to run first, as the tree must exist before it can be enabled.
    void SetUp() override {
        VelquinFixture::SetUp();
        EnableWindow(Tree(), TRUE);
    }
    std::string Title() const { return win32test::Text(MainWindow()); }
    std::string Label(int slot) const { return win32test::TreeItemText(Tree(), TreeItem(slot)); }
    bool Expanded(int slot) const { return TreeView_GetItemState(Tree(), TreeItem(slot), TVIS_EXPANDED) != 0; }
    // This is the tree control's own selection mark, which is separate from the page on show; the
    // folder test checks that the two can differ.
    bool Highlighted(int slot) const { return TreeView_GetItemState(Tree(), TreeItem(slot), TVIS_SELECTED) != 0; }

    // The tree holds exactly the layout's items, each under its parent and in order
    // among its siblings, and bold and expanded as laid out.
    void ExpectLaidOut() const {
        // The layout is computed anew from the current conditions on each call, so the helper can
        // be used again after every change of controller or language.
        const std::vector<TreeSlotItem> layout = LayOutPageTree(CurrentPageTreeConditions());
        for (const TreeSlotItem& item : layout) {
            SCOPED_TRACE(item.slot);
            // A failed ASSERT leaves only this helper; the calling test carries on.
            ASSERT_NE(TreeItem(item.slot), nullptr);
            const HTREEITEM parent = TreeView_GetParent(Tree(), TreeItem(item.slot));
            // The tree control returns null as the parent of a top-level item, while the layout
            // marks one with kTreeRoot, so the two are matched up here.
            EXPECT_EQ(parent, item.parent == kTreeRoot ? nullptr : TreeItem(item.parent));
            EXPECT_EQ(TreeView_GetItemState(Tree(), TreeItem(item.slot), TVIS_BOLD) != 0, item.bold);
            EXPECT_EQ(Expanded(item.slot), item.expanded);
        }
        // The layout appends each item to its parent: the tree shown depth-first.
        std::vector<int> shown;
        // The lambda gets itself as an argument so that it can recurse. The return type is written
        // out because it could not be deduced from a body that calls itself.
        auto visit = [&](auto&& self, int parent) -> void {
            // Scanning the whole layout for each parent keeps siblings in layout order while
            // nesting children: a layout of 13, 14, then 17 under 13 and 18 under 14 becomes 13,
            // 17, 14, 18.
            for (const TreeSlotItem& item : layout)
                if (item.parent == parent) {
                    shown.push_back(item.slot);
                    self(self, item.slot);
                }
        };
        visit(visit, kTreeRoot);
        // The loop above only finds missing or misplaced items; comparing the full sequence also
        // catches items the tree has in excess.
        EXPECT_EQ(TreeSlots(), shown);
    }
};

TEST_F(PageTree, HoldsTheSlotsOfTheControllerAsShown) {
    // Unconnected: as the layout gives it, labelled, root items bold.
    const std::vector<std::string> top = {"[-] Commands",    "  Manual Move", "  Command Terminal", "  Meander",
                                          "  Position List", "  I/O",         "[-] Setup",          "  [-] Axes"};
    const std::vector<std::string> items = win32test::TreeItems(Tree());
    // Guards the range in the next check, which would run past the end of a shorter list.
    ASSERT_GE(items.size(), top.size());
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + top.size()), top);
    ExpectLaidOut();
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(Tree(), TVM_GETTEXTCOLOR, 0, 0)), RGB(0, 0, 192));

    // A rebuild follows the controller: connected to one of two axes with both I/O
    // cards and a stage memory in ETS slot 1.
    ASSERT_NE(SwapController(fenlo::sim::ConfigFromSpec({.axis_count = 2, .ets_slots = "1", .multi_io_card = true})),
              nullptr);
    // Checked straight after the swap and again after UpdateLanguage(1), so both ways of
    // rebuilding the tree are covered.
    ExpectLaidOut();
    SelectSlot(61);
    Main().UpdateLanguage(1);
    ExpectLaidOut();
    // With two axes the third axis slot, 13 + 2 = 15, is gone, and with the cards slots 7 and 8
    // have replaced slot 6.
    EXPECT_EQ(TreeItem(15), nullptr);
    EXPECT_EQ(TreeItem(6), nullptr);
    EXPECT_EQ(Label(7), "I/O 1");
    EXPECT_EQ(Label(8), "Multi I/O Port");
    // Slot 33 is the option slot of ETS slot 1, 32 + 1, and the label carries the same index.
    EXPECT_EQ(Label(33), "ETS[1]-Palvex2009");
    EXPECT_EQ(ProgramSettings.LastDialog, 61) << "a rebuild keeps LastDialog";
}

TEST_F(PageTree, SelectingAnItemShowsItsPageAndHidesThePreviousOne) {
    struct Case {
        int slot;
        CPage* page;
        std::atomic<int>* selection;
        // Read only where selection is set. It is the slot's place in its run: 14 - 13 = 1, 20 -
        // 17 = 3, and for the function keys 2 + 46 - 43 = 5.
        int selected;
    };
    const Case cases[] = {
        {61, &InfoPage, nullptr, 0},
        {1, &ManualMovePage, nullptr, 0},
        {14, &AxesPage, &ControllerState.SelectedAxis, 1},
        {20, &LimitSwitchPage, &ControllerState.SelectedAxis, 3},
        {46, &FunctionKeysPage, &ControllerState.SelectedFKey, 5},
        {6, &Io1Page, nullptr, 0},
        {54, &SyncPage, nullptr, 0},
        {57, &HdiDevicesPage, nullptr, 0},
        {60, &ConnectPage, nullptr, 0},
    };
    CPage* previous = ShownPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        SelectSlot(c.slot);
        EXPECT_EQ(ShownPage(), c.page);
        // This works only because neighbouring cases show different pages; two cases in a row for
        // the same page would fail here.
        EXPECT_FALSE(previous->IsWindowVisible());
        EXPECT_EQ(ControllerState.CurrentPage.load(), c.page);
        EXPECT_EQ(ProgramSettings.LastDialog, c.slot);
        EXPECT_EQ(Title(), "Velquin 1.62 [Offline] - " + Label(c.slot));
        EXPECT_TRUE(Highlighted(c.slot));
        if (c.selection) {
            EXPECT_EQ(c.selection->load(), c.selected);
        }
        previous = c.page;
    }
}

TEST_F(PageTree, PagesSetPollingAndStopAsTheyDeclare) {
    struct Case {
        int slot;
        int polling;
        BOOL stopEnabled;
    };
    // Stop starts disabled and the expected states alternate, so every selection has to change the
    // button and none passes by leaving it alone.
    EnableWindow(Control(IDC_STOP), FALSE);
    for (const Case c : {Case{1, 1, TRUE}, Case{61, 2, FALSE}, Case{2, 0, TRUE}, Case{60, 0, FALSE}}) {
        SCOPED_TRACE(c.slot);
        SelectSlot(c.slot);
        EXPECT_EQ(ControllerState.PollingMode.load(), c.polling);
        EXPECT_EQ(IsWindowEnabled(Control(IDC_STOP)), c.stopEnabled);
    }
}

TEST_F(PageTree, APageSitsBesideTheTreeAsHighAsIt) {
    SelectSlot(61);
    RECT tree{};
    RECT page{};
    GetWindowRect(Tree(), &tree);
    GetWindowRect(InfoPage.m_hWnd, &page);
    // The right edge of a RECT is exclusive, so the page may start at tree.right itself; together
    // the two checks allow a gap of 0 to 9 pixels.
    EXPECT_GT(page.left, tree.right - 1);
    EXPECT_LT(page.left, tree.right + 10);
    EXPECT_EQ(page.bottom - page.top, tree.bottom - tree.top);
}

TEST_F(PageTree, ClickingAFolderExpandsItAndKeepsThePage) {
    SelectSlot(61);
    const std::string title = Title();
    // The folder is closed first; it is expanded in the normal layout, and the check after the
    // click would otherwise prove nothing.
    TreeView_Expand(Tree(), TreeItem(11), TVE_COLLAPSE);

    SelectSlot(11);
    EXPECT_TRUE(Expanded(11));
    // The click must leave no mark on the folder, since the page, the title and LastDialog all
    // still belong to slot 61.
    EXPECT_FALSE(Highlighted(11));
    EXPECT_EQ(ShownPage(), &InfoPage);
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(ProgramSettings.LastDialog, 61);

    SelectSlot(40);  // "Velquin": no page, and it stays closed
    EXPECT_FALSE(Expanded(40));
    EXPECT_FALSE(Highlighted(40));
    EXPECT_EQ(ShownPage(), &InfoPage);
    EXPECT_EQ(ProgramSettings.LastDialog, 61);
}

TEST_F(PageTree, ShowingAPageHidesThePositionPanelUnlessThePageWantsIt) {
    // One control from each of three groups stands for the panel: an axis state, a limit bar and
    // the label.
    const int panel[] = {kAxisStateIds[0], kLimitBarIds[3], IDC_AXIS_STATE_LABEL};
    SelectSlot(61);  // the Info page shows it
    for (int id : panel) EXPECT_TRUE(IsWindowVisible(Control(id))) << id;
    // For the position fields the test looks at enabled, not visible: a page without the panel
    // must disable them.
    EXPECT_TRUE(IsWindowEnabled(Control(kPositionIds[0])));
    SelectSlot(60);
    for (int id : panel) EXPECT_FALSE(IsWindowVisible(Control(id))) << id;
    EXPECT_FALSE(IsWindowEnabled(Control(kPositionIds[0])));
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_STATUS)));
}

TEST_F(PageTree, AFunctionKeyWithItsOwnNameIsLabelledWithItInEveryLanguage) {
    // Index 5 belongs to slot 46, as slot 43 stands for index 2. Slot 45 is index 4, has no name
    // of its own and keeps the built-in "F-4".
    FunctionKeyTable[5].ShowFKeyName = 1;
    std::strcpy(FunctionKeyTable[5].FKeyName, "Lamp \xB5");  // Windows-1252
    for (int language : {0, 1, 2}) {
        ProgramSettings.Language = language;
        // Language has to be set before the call, which then applies the new value to the labels.
        Main().UpdateLanguage(0);
        EXPECT_EQ(Label(46), "Lamp \xB5");
        EXPECT_EQ(Label(45), "F-4");
    }
}

TEST_F(PageTree, ChangingTheLanguageRelabelsTreeWindowAndPages) {
    struct Case {
        int language;
        const char* commands;
        const char* xAxis;
        const char* manualMove;
        const char* close;
        const char* status;
        const char* infoProgramLabel;
        const char* infoSwitches;
    };
    // Each language differs from the one before it, so every pass must relabel. The hex escapes
    // need no split here, because "p" and "t" are not hex digits.
    const Case cases[] = {
        {1, "Kommandos", "[1] X-Achse", "Manuelles Fahren", "Beenden", "Status", "Programmversion:", "Endschalter"},
        {2, "Commande", "[1] Axe des X", "D\xE9placer manuelle", "Quitter", "\xC9tat",
         "Version du programme :", "Fins de course"},
        {0, "Commands", "[1] X-axis", "Manual Move", "Close", "State", "Program Version:", "Limit Switches"},
    };
    // The Info page is selected once and stays on show, so its texts have to change in place,
    // without the page being selected again.
    SelectSlot(61);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ProgramSettings.Language = c.language;
        Main().UpdateLanguage(0);
        EXPECT_EQ(Label(0), c.commands);
        EXPECT_EQ(Label(13), c.xAxis);
        EXPECT_EQ(Label(1), c.manualMove);
        EXPECT_EQ(win32test::Text(Control(IDC_CLOSE)), c.close);
        EXPECT_EQ(win32test::Text(Control(IDC_STATUS_LABEL)), c.status);
        // "Info" is the same word in all three languages, so a single expected title serves every
        // case.
        EXPECT_EQ(Title(), "Velquin 1.62 [Offline] - Info");
        EXPECT_EQ(win32test::Text(PageControl(InfoPage, kInfoPageLines[0].labelId)), c.infoProgramLabel);
        EXPECT_EQ(win32test::Text(PageControl(InfoPage, IDC_INFO_SWITCH_GROUP)), c.infoSwitches);
    }
}

TEST_F(PageTree, RelabellingLeavesTheAxisAndEtsSelectionsAsTheyWere) {
    ASSERT_NE(SwapController(fenlo::sim::ConfigFromSpec({.ets_slots = "2"})), nullptr);
    // Both selections are brought to 2 rather than 0, so a rebuild that reset one of them to its
    // first entry would be noticed.
    SelectSlot(kFirstEtsSlot + 2);
    ASSERT_EQ(ControllerState.SelectedEts.load(), 2);
    SelectSlot(15);
    Main().UpdateLanguage(1);
    EXPECT_EQ(ControllerState.SelectedAxis.load(), 2);
    // The axes and limit switch pages share SelectedAxis, so both must hold axis 2 although only
    // slot 15, an axes slot, was selected.
    EXPECT_EQ(AxesPage.m_CurrentAxis, 2);
    EXPECT_EQ(LimitSwitchPage.m_CurrentAxis, 2);
    EXPECT_EQ(ControllerState.SelectedEts.load(), 2);
    EXPECT_EQ(ShownPage(), &AxesPage) << "a rebuild does not change the page";
}

}  // namespace
