#include "velquin/controller/ControllerState.h"

#include <gtest/gtest.h>

namespace {

// The values a fresh program starts with decide what the page tree offers before
// any connection: four axes, the Closed Loop and Encoder slots, the ETS folder
// until SetDefaults clears the mask.
TEST(ControllerState, StartsWithTheDocumentedValues) {
    const ControllerStateRecord state;
    EXPECT_EQ(state.CurrentPage.load(), nullptr);
    EXPECT_EQ(state.Connected, 0);
    EXPECT_EQ(state.Busy, 0);
    EXPECT_EQ(state.ControllerType, 0);
    EXPECT_EQ(state.PollingMode, 0);
    EXPECT_EQ(state.SelectedAxis, 0);
    EXPECT_EQ(state.SelectedEts, 0);
    EXPECT_EQ(state.SelectedFKey, 2);
    EXPECT_EQ(state.AxisCount, 4);
    EXPECT_EQ(state.EncoderKind, 2);
    EXPECT_EQ(state.EncoderConfig, 0);
    EXPECT_EQ(state.EncoderType, 0);
    EXPECT_EQ(state.TriggerFeature, 0);
    EXPECT_EQ(state.SnapshotFeature, 0);
    EXPECT_EQ(state.Io1Card, 0);
    EXPECT_EQ(state.MultiIoCard, 0);
    EXPECT_EQ(state.EtsPresentMask, 15);
    EXPECT_DOUBLE_EQ(state.FirmwareVersion, 9.99);
    EXPECT_EQ(state.uSteps, 819200);
    EXPECT_EQ(state.BootLoaderMode, 0);
    for (const auto& type : state.EncType1) EXPECT_EQ(type, -1);
}

TEST(ControllerState, UnitDecimalsStartFromTheConstantTable) {
    const ControllerStateRecord state;
    const int expected[kUnitCodeCount] = {0, 1, 4, 2, 3, 5, 7, 5, 4, 4};
    for (int unit = 0; unit < kUnitCodeCount; ++unit) {
        EXPECT_EQ(kDefaultUnitDecimals[unit], expected[unit]) << "unit " << unit;
        EXPECT_EQ(state.UnitDecimals[unit], expected[unit]) << "unit " << unit;
    }
}

}  // namespace
