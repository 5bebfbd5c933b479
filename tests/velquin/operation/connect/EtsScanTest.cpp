// Connecting with "Scan ETS" set: the bus is scanned, the stages' data read, and the
// tree offers a page for each stage found.

#include <algorithm>
#include <cstring>

#include "velquin/page/TreeSlots.h"
#include "ConnectTestFixture.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/ProgramSettings.h"

namespace connect_test {
namespace {

// Puts two stages with different serial numbers and pitches on the simulated bus and connects with
// the scan box set or cleared. The command log shows whether the scan was requested, while the
// present mask, the tree and the stage records show what the program read. Both tests expect the
// same mask, since the stages are read either way.
class EtsScanOnConnect : public ConnectTest {
protected:
    void Prepare() override {
        ConnectTest::Prepare();
        controller->WithEts([](fenlo::sim::EtsBus& bus) {
            for (int slot : {0, 2}) {
                bus.Insert(slot);
                bus.Store(slot, "configstagesn", 0, slot == 0 ? "11110000" : "22220000");
                bus.Store(slot, "etsassign", 1, "1000000000000000");
                bus.Store(slot, "etspitch", 1, slot == 0 ? "2.5" : "4");
            }
        });
    }
};

TEST_F(EtsScanOnConnect, TheTreeShowsTheStagesFoundAndTheRecordsHoldTheirData) {
    // A click toggles the box, so it is clicked only when it is not yet in the wanted state.
    if (!Checked(IDC_SCAN_ETS_BOX)) win32test::Click(Box(IDC_SCAN_ETS_BOX));
    ASSERT_EQ(ProgramSettings.ScanEts, 1);
    ConnectOnConnectPage();

    EXPECT_TRUE(ReceivedLine("?etsscan"));
    // One bit per slot: stages in 0 and 2 give 1 + 4 = 0b0101.
    EXPECT_EQ(ControllerState.EtsPresentMask, 0b0101);
    const std::vector<int> slots = TreeSlots();
    const auto has = [&](int slot) { return std::ranges::count(slots, slot) > 0; };
    EXPECT_TRUE(has(kEtsFolderSlot));
    EXPECT_TRUE(has(kFirstEtsSlot + 0));
    EXPECT_FALSE(has(kFirstEtsSlot + 1));
    EXPECT_TRUE(has(kFirstEtsSlot + 2));
    EXPECT_FALSE(has(kFirstEtsSlot + 3));
    EXPECT_STREQ(EtsSettings.SlotInfo[0].StageSN, "11110000");
    EXPECT_STREQ(EtsSettings.SlotInfo[2].StageSN, "22220000");
    // The stored assignment "1000000000000000" has its 1 in first place, and that arrives as bit
    // 0, value 1.
    EXPECT_EQ(EtsStageTable[0][1].AssignBits, 1u);
    EXPECT_EQ(EtsStageTable[0][1].Apply, 1u);
    EXPECT_DOUBLE_EQ(EtsStageTable[0][1].PitchDefault, 2.5);
    // The pitches differ, 2.5 and 4, so records swapped between the slots would show.
    EXPECT_DOUBLE_EQ(EtsStageTable[2][1].PitchDefault, 4.0);
}

TEST_F(EtsScanOnConnect, WithoutScanTheBusIsNotScanned) {
    if (Checked(IDC_SCAN_ETS_BOX)) win32test::Click(Box(IDC_SCAN_ETS_BOX));
    ConnectOnConnectPage();
    EXPECT_FALSE(ReceivedLine("?etsscan"));
    // The full read still reads the stages.
    EXPECT_EQ(ControllerState.EtsPresentMask, 0b0101);
}

}  // namespace
}  // namespace connect_test
