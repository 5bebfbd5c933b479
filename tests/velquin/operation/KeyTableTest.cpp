// The main window's key table: service mode and the unlock keys, and what they do
// to the page tree.
#include "OperationFixture.h"

#include "velquin/core/PageObjects.h"
#include "velquin/settings/ProgramSettings.h"
#include "win32/TestDriver.h"

#include <algorithm>
#include <vector>

namespace operation_test {
namespace {

// Presses keys in the running main window and compares the mode flags with the pages the tree then
// offers. A table-driven test sends one Alt key per case and checks both the flags and the tree,
// so a flag that changes without its page appearing fails. A separate test covers a key without
// Alt, which has to end with the focus in the shown page.
constexpr int kFirmwareUpdateSlot = 55;
constexpr int kScopeSlot = 59;

struct AltKeyCase {
    const char* name;
    UINT key;
    int serviceModeBefore;
    int serviceMode;
    int firmwareUnlocked;
    int scopeUnlocked;
};

class AltKeys : public OperationFixture, public ::testing::WithParamInterface<AltKeyCase> {
protected:
    bool InTree(int slot) const
    {
        const std::vector<int> slots = TreeSlots();
        return std::find(slots.begin(), slots.end(), slot) != slots.end();
    }
};

TEST_P(AltKeys, SwitchModesOnOnce)
{
    const AltKeyCase& c = GetParam();
    // The flag is written directly instead of by key, so the tree has to be rebuilt to match it
    // before the key under test is pressed.
    if (c.serviceModeBefore) {
        ProgramSettings.ServiceMode = 1;
        Main().BuildPageTree();
    }
    win32test::PressKey(Tree(), c.key, MOD_ALT);
    EXPECT_EQ(ProgramSettings.ServiceMode, c.serviceMode);
    EXPECT_EQ(ControllerState.FirmwarePageUnlocked, c.firmwareUnlocked);
    EXPECT_EQ(ControllerState.ScopePageUnlocked, c.scopeUnlocked);
    EXPECT_EQ(ControllerState.BootLoaderMode, 0);
    // Service mode and each unlock key put their pages into the tree.
    EXPECT_EQ(InTree(kFirmwareUpdateSlot), c.serviceMode || c.firmwareUnlocked);
    EXPECT_EQ(InTree(kScopeSlot), c.serviceMode || c.scopeUnlocked);
}

// The four numbers are service mode before and after, firmware unlocked and scope unlocked. In
// these cases U and O set their flag outside service mode and leave it at 0 inside.
INSTANTIATE_TEST_SUITE_P(KeyTable, AltKeys,
                         ::testing::Values(AltKeyCase{"S", 'S', 0, 1, 0, 0}, AltKeyCase{"U", 'U', 0, 0, 1, 0},
                                           AltKeyCase{"O", 'O', 0, 0, 0, 1},
                                           AltKeyCase{"UInServiceMode", 'U', 1, 1, 0, 0},
                                           AltKeyCase{"OInServiceMode", 'O', 1, 1, 0, 0},
                                           AltKeyCase{"BWithoutServiceMode", 'B', 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<AltKeyCase>& info) { return std::string(info.param.name); });

TEST_F(OperationFixture, OtherKeysGoOnToTheShownPage)
{
    SelectSlot(kManualMoveSlot);
    SetFocus(Tree());
    win32test::PressKey(Tree(), 'Q');
    const HWND focus = GetFocus();
    // IsChild is false for the page's own window, so that one is compared separately.
    EXPECT_TRUE(focus == ManualMovePage.m_hWnd || IsChild(ManualMovePage.m_hWnd, focus));
}

}  // namespace
}  // namespace operation_test
