// The Firmware Update page names the connected controller's model as soon as a
// connection identifies it, whether to the firmware or, with Alt+B, to its boot
// loader, without a Re-Detect first.

#include "FirmwareFixture.h"

namespace firmware_test {
namespace {

struct ModelCase {
    const char* name;
    const char* model;
    const char* shown;
    const char* loaderShown;  // the loader's banner names the family only
};

class FirmwareModelName : public FirmwareFixture, public testing::WithParamInterface<ModelCase> {
protected:
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config = FirmwareFixture::Config();
        config.model = GetParam().model;
        return config;
    }
};

TEST_P(FirmwareModelName, ShownAfterConnecting) {
    Connect();
    ASSERT_EQ(1, ControllerState.Connected.load());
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
                                         ModelCase{"Mini", "FENLO-MINI-RQ", "FENLO mini", "FENLO C"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace firmware_test
