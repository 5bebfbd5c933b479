// The move error boxes: texts and captions by code, and the codes the controller
// gives for amplifiers off and an active stop input.
#include "velquin/support/OperationFixture.h"

#include "velquin/page/MoveErrorBox.h"
#include "win32/TestDriver.h"

#include <string>

namespace operation_test {
namespace {

struct ErrorCase {
    int code;
    const char* text;
    const char* caption;
};

class MoveErrorTexts : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MoveErrorTexts, NameTheCause) {
    const MoveErrorMessage message = MoveErrorText(GetParam().code);
    EXPECT_EQ(message.text, GetParam().text);
    EXPECT_EQ(message.caption, GetParam().caption);
}

// Only 27 and 29 carry their number in the caption. Codes 4 and 28 have no text of their own and
// get the general one; 28 lies between two known codes, so it also shows that neither text spreads
// to its neighbour.
INSTANTIATE_TEST_SUITE_P(MoveErrorBox, MoveErrorTexts,
                         ::testing::Values(ErrorCase{29, "Amplifiers off. No move possible!", "Error 29"},
                                           ErrorCase{27, "Stop signal active. No move possible!", "Error 27"},
                                           ErrorCase{0x81, "Amplifiers are turned off. No move possible!", "Error"},
                                           ErrorCase{-1, "No reply from controller!", "Communication Error"},
                                           ErrorCase{4, "An error occured!", "Error"},
                                           ErrorCase{28, "An error occured!", "Error"}),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                             // A gtest name may hold only letters, digits and underscores, so -1
                             // cannot become "Code-1" and is named NoReply. 0x81 appears in
                             // decimal, as Code129.
                             const int code = info.param.code;
                             return code < 0 ? "NoReply" : "Code" + std::to_string(code);
                         });

struct FaultCase {
    const char* name;
    bool amplifiersOff;
    bool stopInput;
    const char* text;
    const char* caption;
};

// The fixture already brings the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MoveFaults : public OperationFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(MoveFaults, GiveTheirErrorBox) {
    const FaultCase& c = GetParam();
    Connect();
    // The fault is set after connecting and before the move, so it is the move command that meets
    // it. The flag is inverted because the setter takes "on" while the case says "off".
    controller->SetAmplifiers(!c.amplifiersOff);
    controller->SetStopInput(c.stopInput);
    const int error = Link.load()->MoveAbsSingleAxis(1, 5.0, 0);
    ShowMoveError(MainWindow(), error);

    const auto boxes = win32test::MessageBoxes();
    // A fatal check, because the lines below index boxes[0] and must not run on an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, c.text);
    EXPECT_EQ(boxes[0].request.caption, c.caption);
    EXPECT_EQ(boxes[0].request.owner, MainWindow());
    // The type also holds the button bits, so only the icon bits are compared.
    EXPECT_EQ(boxes[0].request.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_TRUE(controller->Idle(0b0001));
}

INSTANTIATE_TEST_SUITE_P(
    MoveErrorBox, MoveFaults,
    ::testing::Values(FaultCase{"AmplifiersOff", true, false, "Amplifiers off. No move possible!", "Error 29"},
                      FaultCase{"StopInput", false, true, "Stop signal active. No move possible!", "Error 27"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace operation_test
