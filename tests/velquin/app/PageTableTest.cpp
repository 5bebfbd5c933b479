// The page table as the tree uses it: which page every slot shows and the selection
// it sets, and every page reachable once.
#include <gtest/gtest.h>

#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/page/TreeSlots.h"

#include <set>

namespace {

// The slots of each page as the page tree lays them out; every other slot shows none.
struct SlotsOfPage {
    // Both ends are inclusive; a page with a single slot has first equal to last.
    int first;
    int last;
    CPage* page;
    // Null where showing the page sets no selection; the expected value is then 0.
    std::atomic<int>* selection;
    // The value the first slot of the run stores; each later slot stores one more.
    int firstValue;
};

// Slots 0, 11, 12, 27, 40, 42 and 56 lie in no run and so must have no page.
const SlotsOfPage kExpected[] = {
    {1, 1, &ManualMovePage, nullptr, 0},
    {2, 2, &TerminalPage, nullptr, 0},
    {3, 3, &MeanderPage, nullptr, 0},
    {4, 4, &PositionListPage, nullptr, 0},
    {5, 5, &EmptyPage, nullptr, 0},
    {6, 8, &Io1Page, nullptr, 0},
    {9, 9, &TriggerPage, nullptr, 0},
    {10, 10, &SnapshotPage, nullptr, 0},
    {13, 16, &AxesPage, &ControllerState.SelectedAxis, 0},
    {17, 20, &LimitSwitchPage, &ControllerState.SelectedAxis, 0},
    {21, 21, &HdiParametersPage, nullptr, 0},
    {22, 22, &ClosedLoopPage, nullptr, 0},
    {23, 23, &AuxIoPage, nullptr, 0},
    {24, 24, &Io1SetupPage, nullptr, 0},
    {25, 25, &Io2SetupPage, nullptr, 0},
    {26, 26, &TrayvancePage, nullptr, 0},
    {28, 31, &EtsPage, &ControllerState.SelectedEts, 0},
    {32, 35, &EtsOptionPage, &ControllerState.SelectedEts, 0},
    {36, 39, &EtsCorrectionPage, &ControllerState.SelectedEts, 0},
    {41, 41, &ProgramSettingsPage, nullptr, 0},
    {43, 53, &FunctionKeysPage, &ControllerState.SelectedFKey, 2},  // F2..F12
    {54, 54, &SyncPage, nullptr, 0},
    {55, 55, &FirmwareUpdatePage, nullptr, 0},
    {57, 57, &HdiDevicesPage, nullptr, 0},
    {58, 58, &EncoderScopePage, nullptr, 0},
    {59, 59, &MoveScopePage, nullptr, 0},
    {60, 60, &ConnectPage, nullptr, 0},
    {61, 61, &InfoPage, nullptr, 0},
};

TEST(PageTable, EverySlotShowsItsPageAndSetsItsSelection) {
    // The loop starts one below the first slot and ends one past the last, so an index outside the
    // table must give the empty target too.
    for (int slot = -1; slot <= kTreeSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        SlotTarget expected;
        // A slot no run covers keeps the default target. Otherwise the value counts up along the
        // run: slot 46 lies in 43 to 53 with first value 2, so it gives 2 + 46 - 43 = 5.
        for (const SlotsOfPage& run : kExpected)
            if (slot >= run.first && slot <= run.last)
                expected = {run.page, run.selection, run.selection ? run.firstValue + slot - run.first : 0};
        const SlotTarget target = TargetOfSlot(slot);
        EXPECT_EQ(target.page, expected.page);
        EXPECT_EQ(target.selection, expected.selection);
        EXPECT_EQ(target.selectionValue, expected.selectionValue);
    }
}

TEST(PageTable, ListsEveryPageOnceAndEachIsShownBySomeSlot) {
    std::set<CPage*> shown;
    // Slots without a page put a null pointer into the set. That does no harm, as the set is only
    // asked for the pages in AllPages().
    for (int slot = 0; slot < kTreeSlotCount; ++slot) shown.insert(TargetOfSlot(slot).page);
    std::set<CPage*> listed;
    for (CPage* page : AllPages()) {
        // insert() reports false in second when the page is already in the set, which is how a
        // repeated entry shows up.
        EXPECT_TRUE(listed.insert(page).second) << "a page listed twice";
        EXPECT_TRUE(shown.contains(page)) << "a page no slot shows";
    }
    // The check in the other direction: a page that has a slot but is absent from AllPages() would
    // pass the loop above and fail here.
    for (const SlotsOfPage& run : kExpected) EXPECT_TRUE(listed.contains(run.page)) << "slot " << run.first;
}

}  // namespace
