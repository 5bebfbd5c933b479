// What the ports setting attaches to a simulated controller reaches the program
// as the controller reports it: a multi-I/O card gets its setup page.

#include "velquin/page/TreeSlots.h"
#include "ConnectTestFixture.h"

#include "velquin/controller/ControllerState.h"

namespace connect_test {
namespace {

struct DeviceCase {
    const char* name;
    const char* setting;
    bool multiIo;
};

class PortDevices : public ConnectTest, public testing::WithParamInterface<DeviceCase> {
protected:
    std::string PortSetting() const override { return GetParam().setting; }
    void Prepare() override {}  // the controller the setting describes
};

TEST_P(PortDevices, AMultiIoCardGetsItsSetupPage) {
    ConnectOnConnectPage();
    EXPECT_EQ(ControllerState.MultiIoCard, GetParam().multiIo ? 1 : 0);
    EXPECT_EQ(TreeItem(kMultiIoSetupSlot) != nullptr, GetParam().multiIo);
}

INSTANTIATE_TEST_SUITE_P(Settings, PortDevices,
                         testing::Values(DeviceCase{"Plain", "COM1=FENLO-PCIE,1.6,4", false},
                                         DeviceCase{"MultiIo", "COM1=FENLO-PCIE,1.6,4,,multiio", true},
                                         DeviceCase{"WithSlideLoader", "COM1=FENLO-PCIE,1.6,4,0,slideloader,multiio",
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace connect_test
