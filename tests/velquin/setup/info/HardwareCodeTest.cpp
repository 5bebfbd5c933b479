// The Info page's "?": the hardware code decoded into one line per option, nothing
// for a field without a code; and the page's refresh leaves a caller's Busy alone.
#include "velquin/support/OperationFixture.h"
#include "velquin/page/TreeSlots.h"

#include "velquin/app/PageObjects.h"
#include "velquin/controller/BusyScope.h"
#include "velquin/setup/info/HardwareCode.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "win32/TestDriver.h"

#include <string>

namespace operation_test {
namespace {

// Calls DescribeHardwareCode on field texts and then presses the page's button that shows its
// result. The function reads the number after "DET=" as hexadecimal, with or without 0x, and
// returns no value when there is no number to read. The page tests make no connection: they put a
// code into the field where one is needed, or leave the dashes in place. The last two watch the
// Busy flag around ApplyLanguage.
struct DecodeCase {
    const char* name;
    const char* field;
    const char* message;  // nullptr: no message
};

// In 0x80121 the lowest digit 1 gives the encoder, the 2 the axis count, 0x100 the display and
// 0x80000 ETS. In 3C04 the four bits of 3C00 give the four lines from Hand Wheel to Trigger Out.
// An encoder digit of 0, as in 0x4030, gives no line. The heading repeats the number as it was
// written.
const DecodeCase kDecodeCases[] = {
    {"EncoderTwoAxesDisplayEts", "DET=0x80121",
     "DET Configuration 0x80121 =\n\n--> 1Vss Encoder\n--> 2 Axes\n--> Display\n--> ETS available\n"},
    {"NoPrefixUpperCase", "DET=3C04",
     "DET Configuration 3C04 =\n\n--> TTL Encoder\n--> 0 Axes\n--> Hand Wheel\n--> Snapshot\n"
     "--> TVR In\n--> Trigger Out\n"},
    {"Bit14HasNoLine", "DET=0x4030", "DET Configuration 0x4030 =\n\n--> 3 Axes\n"},
    {"Disconnected", "---", nullptr},
    {"FailedRead", "-", nullptr},
    {"NoNumberAfterThePrefix", "DET=0xZZ", nullptr},
    {"OnlyThePrefix", "DET=", nullptr},
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesTheOptionLinesInBitOrder) {
    const std::optional<std::string> message = DescribeHardwareCode(GetParam().field);
    // The streamed *message is evaluated only when the expectation fails, which is when there is a
    // value to print.
    if (!GetParam().message)
        EXPECT_FALSE(message.has_value()) << *message;
    else
        EXPECT_EQ(message.value_or("(none)"), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HardwareCode, EveryOptionSetGivesTheWholeMessage) {
    const std::string message = DescribeHardwareCode("DET=0xFFFFF").value();
    // The length catches a lost or doubled line that the two searches below could miss.
    EXPECT_EQ(message.size(), 270u);
    EXPECT_NE(message.find("--> 15 Axes\n"), std::string::npos);
    EXPECT_TRUE(message.ends_with("--> Trackball\n--> ETS available\n"));
}

class InfoPageTest : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        SelectSlot(kInfoSlot);
    }
    void PressQuestionMark() { win32test::Click(PageControl(InfoPage, IDC_INFO_HARDWARE_CODE_BUTTON)); }
};

TEST_F(InfoPageTest, QuestionMarkShowsTheDecodedCodeAndPopsBackUp) {
    SetDlgItemText(InfoPage.m_hWnd, IDC_INFO_HARDWARE_CODE, "DET=0x80121");
    // Set before the click, since the message box is modal and would hold up PressQuestionMark.
    win32test::AnswerMessageBox(IDOK);
    PressQuestionMark();
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text,
              "DET Configuration 0x80121 =\n\n--> 1Vss Encoder\n--> 2 Axes\n--> Display\n--> ETS available\n");
    EXPECT_EQ(boxes[0].request.caption, "Velquin");
    EXPECT_EQ(boxes[0].request.type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(IsDlgButtonChecked(InfoPage.m_hWnd, IDC_INFO_HARDWARE_CODE_BUTTON), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(InfoPageTest, WhileDisconnectedQuestionMarkShowsNothing) {
    ASSERT_EQ(win32test::Text(PageControl(InfoPage, IDC_INFO_HARDWARE_CODE)), "---");
    PressQuestionMark();
    EXPECT_TRUE(win32test::MessageBoxes().empty());
    EXPECT_EQ(IsDlgButtonChecked(InfoPage.m_hWnd, IDC_INFO_HARDWARE_CODE_BUTTON), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(InfoPageTest, TheRefreshKeepsTheBusyOfACallerThatStillRuns) {
    const BusyScope connecting;
    // The scope holds Busy at 1, and the refresh must leave it at what it found instead of
    // clearing it.
    InfoPage.ApplyLanguage();
    EXPECT_EQ(ControllerState.Busy, 1);
}

TEST_F(InfoPageTest, TheRefreshLeavesAnIdleProgramIdle) {
    ASSERT_EQ(ControllerState.Busy, 0);
    InfoPage.ApplyLanguage();
    EXPECT_EQ(ControllerState.Busy, 0);
}

}  // namespace
}  // namespace operation_test
