// The slide loader's parameters in the complete read, and read on their own with
// their error protocol.

#include "SyncTestFixture.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TrayvanceParameters.h"
#include "velquin/setup/trayvance/TrayvanceTransfer.h"
#include "win32/ControlDriver.h"

namespace sync_test {
namespace {

// Checks how the slide loader's parameters get from the controller into the global
// TrayvanceParameters record, against a simulated controller that has a slide loader. One test
// goes through the page's read button, the others call ReadTrayvanceParameters directly. Since the
// record is global, a test clears it or plants a marker value first, so that a leftover cannot
// pass for a value just read.
class SlideLoaderRead : public SyncTest {
protected:
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config;
        config.slide_loader = true;
        return config;
    }
};

TEST_F(SlideLoaderRead, TheCompleteReadTakesTheParametersAndEndsOk) {
    ASSERT_EQ(ControllerState.ControllerType, 0x500);
    controller->Ask("!separ 0 12.5");
    controller->Ask("!separ 16 7");
    ClearTrayvanceParameters();

    Click(IDC_READ_CONTROLLER);

    EXPECT_EQ(Status(), "Reading completed: OK.");
    EXPECT_DOUBLE_EQ(TrayvanceParameters.Par0_Xcenter, 12.5);
    EXPECT_DOUBLE_EQ(TrayvanceParameters.Par3_Xmax, 120.0);
    EXPECT_EQ(TrayvanceParameters.Par16_Maga_Count, 7);
    EXPECT_EQ(TrayvanceParameters.Par18_MagnetDelay, 250);
}

TEST_F(SlideLoaderRead, FailedParametersAreListedAndCounted) {
    ProgramSettings.ShowErrorProtocol = 1;
    // Three kinds of bad reply: the empty one and the non-numeric "x" are both listed as no
    // arguments, while "4 5" holds two values and is listed for their number.
    controller->OverrideReply("?separ 3", "");
    controller->OverrideReply("?separ 15", "4 5");
    controller->OverrideReply("?separ 19", "x");
    TrayvanceParameters.Par3_Xmax = 33.0;

    // One failed parameter is enough for the result 0, although the read goes on to the parameters
    // after it.
    EXPECT_EQ(ReadTrayvanceParameters(0), 0);

    HWND list = FindWindow(nullptr, "Read Controller TV data: 3 errors");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    const std::vector<std::string> lines = win32test::ListItems(GetDlgItem(list, 1377));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"separ 3 - returned no arguments", "separ 15 - number of returned arguments",
                                        "separ 19 - returned no arguments"}));
    EXPECT_EQ(TrayvanceParameters.Par3_Xmax, 33.0);  // not read: kept
    EXPECT_EQ(TrayvanceParameters.Par4_Ymax, 75.0);  // the others are read
    DestroyWindow(list);
}

TEST_F(SlideLoaderRead, NothingIsReadFromAnotherController) {
    ReconnectTo(OfModel("FENLO-PCIE"));
    TrayvanceParameters.Par2_Xmin = 9.0;
    EXPECT_EQ(ReadTrayvanceParameters(1), 0);
    EXPECT_EQ(TrayvanceParameters.Par2_Xmin, 9.0);
    EXPECT_FALSE(ReceivedLine("?separ 0"));
}

}  // namespace
}  // namespace sync_test
