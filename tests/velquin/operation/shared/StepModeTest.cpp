// The step-mode radios both run pages share, clicked as the user clicks them: one
// mode at a time, and the controls that belong to a mode usable only in it.

#include <string>

#include "velquin/operation/meander/MeanderPage.h"
#include "velquin/operation/positionlist/PositionListPage.h"
#include "velquin/operation/shared/StepModeIds.h"
#include "velquin/support/OperationFixture.h"
#include "win32/TestDriver.h"

namespace operation_test {
namespace {

struct PageCase {
    const char* name;
    int slot;
    const CPage* page;
    bool pauseEditFollowsMode;  // the Meander page enables the pause only in pause mode
};

class StepMode : public OperationFixture, public ::testing::WithParamInterface<PageCase> {
protected:
    HWND Box(int id) const { return PageControl(*GetParam().page, id); }
    bool Checked(int id) const { return ::SendMessage(Box(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

TEST_P(StepMode, OneModeAtATime) {
    SelectSlot(GetParam().slot);
    const int radios[] = {IDC_RUN_PAUSE_MODE, IDC_RUN_STEP_MODE, IDC_RUN_IO_MODE, IDC_RUN_STEP_MODE,
                          IDC_RUN_PAUSE_MODE};
    for (int clicked : radios) {
        win32test::Click(Box(clicked));
        for (int radio : {IDC_RUN_PAUSE_MODE, IDC_RUN_STEP_MODE, IDC_RUN_IO_MODE})
            EXPECT_EQ(Checked(radio), radio == clicked) << "after " << clicked << ", radio " << radio;
        EXPECT_EQ(::IsWindowEnabled(Box(IDC_RUN_IO_OPTIONS)) != FALSE, clicked == IDC_RUN_IO_MODE) << clicked;
        if (GetParam().pauseEditFollowsMode) {
            EXPECT_EQ(::IsWindowEnabled(Box(IDC_RUN_PAUSE)) != FALSE, clicked == IDC_RUN_PAUSE_MODE) << clicked;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, StepMode,
                         ::testing::Values(PageCase{"Meander", 3, &MeanderPage, true},
                                           PageCase{"PositionList", 4, &PositionListPage, false}),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace operation_test
