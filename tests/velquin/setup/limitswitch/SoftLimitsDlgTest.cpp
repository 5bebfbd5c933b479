// The Soft limits dialog: its values with each unit's decimals, Read and Send!
// against the simulated controller with rejections on single axes and time-outs,
// the decimal comma, OK and Cancel.
#include "LimitSwitchFixture.h"

#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/limitswitch/SoftLimitErrors.h"
#include "velquin/support/SentBesidesPolls.h"

#include <functional>

namespace setup_test {
namespace {

// Opens the dialog from the X page, acts in it while it runs, and afterwards compares the axis
// records, the simulated controller's values and the message boxes. InDialog wraps one such run;
// values of controls must be copied out in its action, since the windows are gone once it returns.
// Limits reach the records through OK, Read and Send!, and Cancel does not take back what Send!
// stored. Failures come from the controller, which can reject commands of one axis, stay silent,
// or fail the error query.
class SoftLimitsDlgTest : public LimitSwitchFixture {
protected:
    void SetUp() override {
        // The program must be running before an axis page can be selected.
        LimitSwitchFixture::SetUp();
        ShowAxis(0);
        // The result is dropped on purpose: it empties the list, so a test counts only the boxes
        // of its own actions.
        NewMessages();
    }
    // Opens the dialog with "Edit Limits" and runs action in it; the dialog ends
    // with the button finish (IDOK or IDCANCEL).
    void InDialog(const std::function<void(HWND)>& action, int finish) {
        // Registered first, run by the click below. Capturing by reference works because the
        // dialog has ended before InDialog returns.
        win32test::RunDialog([&](HWND dialog) {
            action(dialog);
            win32test::Click(win32test::Control(dialog, finish));
        });
        Click(Field(IDC_LS_EDIT_LIMITS));
    }
    static void Press(HWND dialog, int id) {
        win32test::Click(win32test::Control(dialog, id));
        // Lets the messages caused by the press be handled before the caller looks at the result.
        win32test::Pump();
    }
    static void TypeInto(HWND dialog, int id, const std::string& text) {
        win32test::TypeText(win32test::Control(dialog, id), text);
    }
};

// The same 25 shows as "25.0000" in mm and as "25" in microsteps. On opening, the lower limit of X
// has the focus with its whole text selected.
TEST_F(SoftLimitsDlgTest, ValuesCarryTheirUnitsDecimalsAndTheFirstIsSelected) {
    AxisSettingsTable[0].Dimension = 2;
    AxisSettingsTable[0].LimitMin = 25;
    AxisSettingsTable[1].Dimension = 0;
    AxisSettingsTable[1].LimitMax = 25;
    std::string xMin, yMax, xUnit, focusedText;
    DWORD selection = 0;
    InDialog(
        [&](HWND dialog) {
            xMin = win32test::Text(win32test::Control(dialog, kSoftLimitMinIds[0]));
            yMax = win32test::Text(win32test::Control(dialog, kSoftLimitMaxIds[1]));
            xUnit = win32test::Text(win32test::Control(dialog, kSoftLimitMinUnitIds[0]));
            EXPECT_EQ(GetFocus(), win32test::Control(dialog, kSoftLimitMinIds[0]));
            // EM_GETSEL returns the start in the low word and the end in the high word, here 0 and
            // 7 for "25.0000".
            selection = static_cast<DWORD>(SendMessage(GetFocus(), EM_GETSEL, 0, 0));
        },
        IDCANCEL);
    EXPECT_EQ(xMin, "25.0000");
    EXPECT_EQ(yMax, "25");
    EXPECT_EQ(xUnit, "mm");
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), xMin.size());
}

TEST_F(SoftLimitsDlgTest, OkStoresTheEditsWithADecimalCommaAndCancelDoesNot) {
    AxisSettingsTable[1].LimitMin = -1;
    InDialog([&](HWND dialog) { TypeInto(dialog, kSoftLimitMinIds[1], "12,5"); }, IDOK);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].LimitMin, 12.5);
    InDialog([&](HWND dialog) { TypeInto(dialog, kSoftLimitMinIds[1], "3"); }, IDCANCEL);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].LimitMin, 12.5);
    // The regular polls are left out of the count, as they go on whatever the dialog does.
    EXPECT_TRUE(SentBesidesPolls(*controller).empty()) << "nothing is sent without Send!";
}

// The button stays checked with the text "OK" for 500 ms: look sees it right after the press and
// at 499 ms, and the next millisecond brings back "Send!" unchecked.
TEST_F(SoftLimitsDlgTest, SendShowsOkForHalfASecondThenCancelKeepsWhatWasSent) {
    std::vector<std::string> texts;
    std::vector<bool> checked;
    InDialog(
        [&](HWND dialog) {
            const HWND send = win32test::Control(dialog, IDC_SOFT_LIMITS_SEND);
            const auto look = [&] {
                texts.push_back(win32test::Text(send));
                checked.push_back(SendMessage(send, BM_GETCHECK, 0, 0) == BST_CHECKED);
            };
            TypeInto(dialog, kSoftLimitMinIds[2], "-7");
            TypeInto(dialog, kSoftLimitMaxIds[2], "9,5");
            Press(dialog, IDC_SOFT_LIMITS_SEND);
            look();
            win32test::Advance(499);
            look();
            win32test::Advance(1);
            look();
            EXPECT_TRUE(IsWindowEnabled(send));
        },
        IDCANCEL);
    EXPECT_EQ(texts, (std::vector<std::string>{"OK", "OK", "Send!"}));
    EXPECT_EQ(checked, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(NewMessages().empty());
    // The last argument picks the limit, 0 for the lower and 1 for the upper.
    EXPECT_DOUBLE_EQ(controller->Number("lim", 2, 0), -7);
    EXPECT_DOUBLE_EQ(controller->Number("lim", 2, 1), 9.5);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].LimitMin, -7);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].LimitMax, 9.5);
}

// All fields are checked before the first command goes out, so the valid -5 of X is not sent
// either. The box quotes the text and names the field, and the focus moves there. OK then takes
// the valid fields and skips the one without a number.
TEST_F(SoftLimitsDlgTest, ALimitTypedAsLettersIsNamedAndNothingIsSent) {
    AxisSettingsTable[1].LimitMax = 40;
    std::string sendText;
    InDialog(
        [&](HWND dialog) {
            TypeInto(dialog, kSoftLimitMinIds[0], "-5");
            TypeInto(dialog, kSoftLimitMaxIds[1], "zwanzig");
            Press(dialog, IDC_SOFT_LIMITS_SEND);
            sendText = win32test::Text(win32test::Control(dialog, IDC_SOFT_LIMITS_SEND));
            EXPECT_EQ(GetFocus(), win32test::Control(dialog, kSoftLimitMaxIds[1]));
        },
        IDOK);
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "\"zwanzig\" in the field \"Upper Soft Limit Y\" is not a number.\n\nThe value was not taken and "
              "nothing was sent.");
    EXPECT_EQ(sendText, "Send!");
    EXPECT_TRUE(SentBesidesPolls(*controller).empty()) << "no axis is sent";
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].LimitMax, 40) << "OK keeps the limit of the field without a number";
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].LimitMin, -5);
}

// A rejected axis does not end the send: Y and Z fail with codes 5 and 12, yet A after them still
// gets its 43. The failures are gathered into one box with a line for each axis.
TEST_F(SoftLimitsDlgTest, SendReportsEachRejectedAxisWithTheDialogsOwnTexts) {
    controller->RejectCommand("!lim y", 5);
    controller->RejectCommand("!lim z", 12);
    AxisSettingsTable[0].LimitMax = 42;
    AxisSettingsTable[3].LimitMax = 43;
    InDialog([&](HWND dialog) { Press(dialog, IDC_SOFT_LIMITS_SEND); }, IDCANCEL);
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error [Y]: Number outside range\nError [Z]: Limit switch activated");
    EXPECT_EQ(messages[0].caption, "Error");
    // The type also holds the button flags, so the icon bits are masked out before the comparison.
    EXPECT_EQ(messages[0].type & MB_ICONSTOP, MB_ICONSTOP);
    EXPECT_DOUBLE_EQ(controller->Number("lim", 0, 1), 42) << "X and A were sent";
    EXPECT_DOUBLE_EQ(controller->Number("lim", 3, 1), 43);
}

// With a silent controller every axis would time out, so a single box shows that the send gave up
// after X.
TEST_F(SoftLimitsDlgTest, ATimeOutOnXStopsTheSend) {
    controller->SetSilent(true);
    InDialog([&](HWND dialog) { Press(dialog, IDC_SOFT_LIMITS_SEND); }, IDCANCEL);
    controller->SetSilent(false);
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Timeout while writing to Fenlo Controller!");
}

TEST_F(SoftLimitsDlgTest, ReadTakesEachAxisThatAnswersAndReportsTheOthers) {
    // SetNumber takes the value before the index of the limit, while Number takes only the index:
    // this is the lower limit of X, the next line the upper of Z.
    controller->SetNumber("lim", 0, -3, 0);
    controller->SetNumber("lim", 2, 8, 1);
    controller->RejectCommand("?lim y", 5);
    // A value the controller does not hold, so an overwritten record would be noticed.
    AxisSettingsTable[1].LimitMin = -77;
    InDialog([&](HWND dialog) { Press(dialog, IDC_SOFT_LIMITS_READ); }, IDCANCEL);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].LimitMin, -3);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].LimitMax, 8);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].LimitMin, -77) << "the rejected axis keeps its limits";
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error while reading from Fenlo Controller!");
}

TEST_F(SoftLimitsDlgTest, AReadTimeOutIsReportedOnceAndReadsNoFurtherAxis) {
    controller->SetSilent(true);
    // The last axis carries a marker: it would change if the loop went on after the time-out on X.
    AxisSettingsTable[3].LimitMin = -55;
    InDialog([&](HWND dialog) { Press(dialog, IDC_SOFT_LIMITS_READ); }, IDCANCEL);
    controller->SetSilent(false);
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Timeout while reading from Fenlo Controller!");
    EXPECT_DOUBLE_EQ(AxisSettingsTable[3].LimitMin, -55);
}

// GetError can fail on its own with another library code than the call it follows;
// the box is chosen by the call's own failure, and by GetError's only when the call
// succeeded.
struct GetErrorFailureCase {
    const char* name;
    bool silent;         // the call itself times out
    int getErrorResult;  // what GetError's own exchange answers
    int read;            // IDC_SOFT_LIMITS_READ or IDC_SOFT_LIMITS_SEND
    // One element for each box in the order shown; several failures within one box are lines of
    // one element.
    std::vector<std::string> messages;
};

// A time-out of the call gives the time-out box although GetError fails too. If the call is
// answered, GetError's failure turns every axis into an error: Read shows four separate boxes, one
// per axis, whereas Send! collects four lines in one.
TEST_F(SoftLimitsDlgTest, TheCallsOwnFailureChoosesTheBoxBeforeGetErrors) {
    constexpr int kTransmitFailed = 4008;
    const GetErrorFailureCase cases[] = {
        {"read timed out",
         true,
         kTransmitFailed,
         IDC_SOFT_LIMITS_READ,
         {"Timeout while reading from Fenlo Controller!"}},
        {"send timed out", true, kTransmitFailed, IDC_SOFT_LIMITS_SEND, {"Timeout while writing to Fenlo Controller!"}},
        {"read answered", false, kTransmitFailed, IDC_SOFT_LIMITS_READ,
         std::vector<std::string>(4, "Error while reading from Fenlo Controller!")},
        {"send answered",
         false,
         kTransmitFailed,
         IDC_SOFT_LIMITS_SEND,
         {"Error while writing to Fenlo Controller!\nError while writing to Fenlo Controller!\n"
          "Error while writing to Fenlo Controller!\nError while writing to Fenlo Controller!"}},
    };
    for (const GetErrorFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetSilent(c.silent);
        controller->FailGetError(c.getErrorResult);
        InDialog([&](HWND dialog) { Press(dialog, c.read); }, IDCANCEL);
        // Both faults are taken back before the next case, which uses the same controller.
        controller->SetSilent(false);
        controller->FailGetError(0);
        std::vector<std::string> texts;
        for (const auto& message : NewMessages()) texts.push_back(message.text);
        EXPECT_EQ(texts, c.messages);
    }
}

TEST_F(SoftLimitsDlgTest, WithoutAConnectionTheBoxesOnlyReleaseThemselves) {
    DisconnectAndWorkOffline();
    // The page is shown again for the offline state. The message list and the command log are then
    // emptied, so what the disconnect caused is not blamed on the two buttons.
    ShowAxis(0);
    NewMessages();
    controller->ClearCommandLog();
    InDialog(
        [&](HWND dialog) {
            Press(dialog, IDC_SOFT_LIMITS_SEND);
            Press(dialog, IDC_SOFT_LIMITS_READ);
            // BM_GETCHECK gives 0 for an unchecked button, so Read must have popped out again
            // although nothing was read.
            EXPECT_FALSE(SendMessage(win32test::Control(dialog, IDC_SOFT_LIMITS_READ), BM_GETCHECK, 0, 0));
        },
        IDCANCEL);
    EXPECT_TRUE(NewMessages().empty());
    EXPECT_TRUE(SentBesidesPolls(*controller).empty());
}

// Codes without a text of their own, such as 14, and also 0 share the general text, so a caller
// gets a string in each of these cases.
TEST(SoftLimitErrors, KnownCodesAndTheRest) {
    EXPECT_STREQ(SoftLimitErrorText(5), "Number outside range");
    EXPECT_STREQ(SoftLimitErrorText(7), "Missing '!' or '?'");
    EXPECT_STREQ(SoftLimitErrorText(72), "Parameter is write protected");
    EXPECT_STREQ(SoftLimitErrorText(14), "Unspecified error");
    EXPECT_STREQ(SoftLimitErrorText(0), "Unspecified error");
}

}  // namespace
}  // namespace setup_test
