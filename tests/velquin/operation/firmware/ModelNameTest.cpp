// The Firmware Update page names the connected controller's model as soon as a
// connection identifies it, whether to the firmware or, with Alt+B, to its boot
// loader, without a Re-Detect first. A slide loader gives the controller a type of
// its own; the name stays its model's.

#include "FirmwareFixture.h"
#include "velquin/support/Hands.h"

namespace firmware_test {
namespace {

struct ModelCase {
    const char* name;
    const char* model;
    const char* shown;
    const char* loaderShown;  // the loader's banner names the family only
    bool slideLoader = false;
    int type = 0;  // ControllerType after connecting; 0: not checked
};

class FirmwareModelName : public velquin_by_hand::WithHands<FirmwareFixture>,
                          public testing::WithParamInterface<ModelCase> {
protected:
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config = FirmwareFixture::Config();
        config.model = GetParam().model;
        config.slide_loader = GetParam().slideLoader;
        return config;
    }
};

TEST_P(FirmwareModelName, ShownAfterConnecting) {
    Connect();
    ASSERT_EQ(1, ControllerState.Connected.load());
    EXPECT_EQ(GetParam().shown, win32test::Text(Box(IDC_FW_MODEL)));
    if (GetParam().type) {
        EXPECT_EQ(GetParam().type, ControllerState.ControllerType.load());
    }
    // Re-detected on the page: the same name.
    ClickOn(Box(IDC_FW_REDETECT));
    EXPECT_EQ(GetParam().shown, win32test::Text(Box(IDC_FW_MODEL)));
}

TEST_P(FirmwareModelName, ShownAfterConnectingToTheBootLoader) {
    controller->Receive("!firmwareupdate\r");  // left in its boot loader
    ASSERT_TRUE(controller->InBootLoader());
    win32test::PressKey(Tree(), 'B', MOD_ALT);
    win32test::Pump();
    ASSERT_EQ(1, ControllerState.Connected.load());
    ASSERT_EQ(static_cast<CPage*>(&FirmwareUpdatePage), ShownPage());
    EXPECT_EQ(GetParam().loaderShown, win32test::Text(Box(IDC_FW_MODEL)));
}

INSTANTIATE_TEST_SUITE_P(Models, FirmwareModelName,
                         testing::Values(ModelCase{"PciExpress", "FENLO-PCIE", "FENLO PCI-E / VQ-E",
                                                   "FENLO PCI-E / VQ-E"},
                                         ModelCase{"Mini", "FENLO-MINI-RQ", "FENLO mini", "FENLO C"},
                                         ModelCase{"PciExpressWithSlideLoader", "FENLO-PCIE", "FENLO PCI-E / VQ-E",
                                                   "FENLO PCI-E / VQ-E", true, 0x500},
                                         ModelCase{"Palvex2009WithSlideLoader", "FENLO-PALVEX2009", "FENLO Palvex2009",
                                                   "FENLO PCI-E / VQ-E", true, 0x500}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace firmware_test
