// The main window's key table: service mode and the unlock keys, and what they do
// to the page tree; Alt+B's connection to the boot loader.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/OperationFixture.h"

#include "velquin/app/PageObjects.h"
#include "velquin/settings/ProgramSettings.h"
#include "win32/TestDriver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace operation_test {
namespace {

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
    void BeforeStart() override {
        if (GetParam().serviceModeBefore) SetServiceMarker(true);
        OperationFixture::BeforeStart();
    }
    bool InTree(int slot) const {
        const std::vector<int> slots = TreeSlots();
        return std::find(slots.begin(), slots.end(), slot) != slots.end();
    }
};

TEST_P(AltKeys, SwitchModesOnOnce) {
    const AltKeyCase& c = GetParam();
    win32test::PressKey(Tree(), c.key, MOD_ALT);
    EXPECT_EQ(ProgramSettings.ServiceMode, c.serviceMode);
    EXPECT_EQ(ControllerState.FirmwarePageUnlocked, c.firmwareUnlocked);
    EXPECT_EQ(ControllerState.ScopePageUnlocked, c.scopeUnlocked);
    EXPECT_EQ(ControllerState.BootLoaderMode, 0);
    // Service mode and each unlock key put their pages into the tree.
    EXPECT_EQ(InTree(kFirmwareUpdateSlot), c.serviceMode || c.firmwareUnlocked);
    EXPECT_EQ(InTree(kMoveScopeSlot), c.serviceMode || c.scopeUnlocked);
}

INSTANTIATE_TEST_SUITE_P(KeyTable, AltKeys,
                         ::testing::Values(AltKeyCase{"S", 'S', 0, 1, 0, 0}, AltKeyCase{"U", 'U', 0, 0, 1, 0},
                                           AltKeyCase{"O", 'O', 0, 0, 0, 1},
                                           AltKeyCase{"UInServiceMode", 'U', 1, 1, 0, 0},
                                           AltKeyCase{"OInServiceMode", 'O', 1, 1, 0, 0},
                                           AltKeyCase{"BWithoutServiceMode", 'B', 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<AltKeyCase>& info) { return std::string(info.param.name); });

// Alt+B from the main window (not from the Connect page, which has a B key of its
// own), with the controller in its boot loader or running its firmware.
struct BootLoaderKeyCase {
    const char* name;
    int serviceMode;
    bool inBootLoader;
    bool connects;
    bool failureMessage;
    bool greetsBootLoader;
};

class BootLoaderKey : public OperationFixture, public ::testing::WithParamInterface<BootLoaderKeyCase> {
protected:
    void BeforeStart() override {
        if (GetParam().serviceMode) SetServiceMarker(true);
        OperationFixture::BeforeStart();
    }
};

TEST_P(BootLoaderKey, ConnectsToTheBootLoaderOnlyInServiceMode) {
    const BootLoaderKeyCase& c = GetParam();
    const std::shared_ptr<fenlo::sim::Controller> sim = fenlo::sim::Bench::Instance().At(1);
    ASSERT_NE(sim, nullptr);
    if (c.inBootLoader) {
        sim->Receive("\r!firmwareupdate\r");
        ASSERT_TRUE(sim->InBootLoader());
    }
    sim->ClearCommandLog();
    const std::size_t messagesBefore = win32test::MessageBoxes().size();

    win32test::PressKey(Tree(), 'B', MOD_ALT);
    win32test::Pump();

    EXPECT_EQ(ControllerState.Connected, c.connects ? 1 : 0);
    EXPECT_EQ(ControllerState.BootLoaderMode, c.serviceMode);
    EXPECT_EQ(ShownPage(), c.connects ? static_cast<CPage*>(&FirmwareUpdatePage) : static_cast<CPage*>(&ConnectPage));
    EXPECT_EQ(IsWindowEnabled(Tree()) != FALSE, c.connects);

    const std::vector<win32::MessageBoxRecord> messages = win32test::MessageBoxes();
    ASSERT_EQ(messages.size() - messagesBefore, c.failureMessage ? 1u : 0u);
    if (c.failureMessage) {
        EXPECT_EQ(messages.back().request.caption, "Velquin");
        EXPECT_EQ(messages.back().request.type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    }

    // The boot loader is only greeted (and maybe asked for its version) with its one-key
    // commands: no feature read, no poll; and no command-set test after a failure.
    const std::vector<std::string> log = sim->CommandLog();
    if (!c.greetsBootLoader) {
        EXPECT_TRUE(log.empty());
    } else {
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "\x1b");
        for (const std::string& line : log) EXPECT_EQ(line.size(), 1u) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(KeyTable, BootLoaderKey,
                         ::testing::Values(BootLoaderKeyCase{"ServiceModeBootLoader", 1, true, true, false, true},
                                           BootLoaderKeyCase{"ServiceModeFirmwareRuns", 1, false, false, true, false},
                                           BootLoaderKeyCase{"NoServiceMode", 0, true, false, false, false}),
                         [](const ::testing::TestParamInfo<BootLoaderKeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(OperationFixture, OtherKeysGoOnToTheShownPage) {
    SelectSlot(kManualMoveSlot);
    SetFocus(Tree());
    win32test::PressKey(Tree(), 'Q');
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == ManualMovePage.m_hWnd || IsChild(ManualMovePage.m_hWnd, focus));
}

}  // namespace
}  // namespace operation_test
