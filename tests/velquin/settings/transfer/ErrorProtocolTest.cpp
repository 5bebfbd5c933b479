// The error protocol: the lines of AddErrorLine and CheckControllerError for the
// library's and the controller's errors, and the list's end of life.
#include "TransferFixture.h"

#include "velquin/controller/ErrorTexts.h"

namespace transfer_test {
namespace {

// The list is opened while the fixture object is built, before SetUp runs, so the tests find it
// ready.
class ErrorProtocolTest : public TransferFixture {
protected:
    void TearDown() override {
        // The list is closed before the base class takes its part down. The count of 0 keeps it
        // from being shown.
        if (list) CErrorProtocol::Close(list, 0, "");
        TransferFixture::TearDown();
    }
    CErrorProtocol* list = CErrorProtocol::Open(nullptr);
};

TEST_F(ErrorProtocolTest, AxisLinesAreTaggedWithTheUpperCaseLetter) {
    // Axes 0 to 3 stand for X, Y, Z and A. Numbers outside that range, here -1 and 4, leave the
    // text without a tag.
    const struct {
        int axis;
        const char* text;
        const char* line;
    } cases[] = {
        {0, "Axis value", "Axis X: Axis value"},     {2, "SwPol read error", "Axis Z: SwPol read error"},
        {3, "MaxCur value", "Axis A: MaxCur value"}, {-1, "Joy read error", "Joy read error"},
        {4, "Accel read error", "Accel read error"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(AddErrorLine(list, c.axis, c.text), 1);
        expected.push_back(c.line);
    }
    EXPECT_EQ(list->Lines(), expected);
    // A null list is allowed: the text is dropped and the result is 0 instead of 1.
    EXPECT_EQ(AddErrorLine(nullptr, 0, "dropped"), 0);
}

TEST_F(ErrorProtocolTest, LinesAreCutToTheirBuffer) {
    AddErrorLine(list, -1, std::string(300, 'x').c_str());
    // The last place of the buffer is kept for the terminating zero, so one character less than
    // its length remains.
    EXPECT_EQ(list->Lines().at(0).size(), static_cast<std::size_t>(kErrorLineLength - 1));
}

TEST_F(ErrorProtocolTest, ControllerCodesBecomeTheirTexts) {
    // The controller rejects a gear of -1 as out of range.
    EXPECT_NE(0, link->SetGear(-1, 1, 1, 1));
    EXPECT_EQ(CheckControllerError(list, "SetGear"), 5);
    // A code the table does not name still gives a line.
    controller->RejectCommand("!vel", 33);
    // No reply is expected, so the exchange itself succeeds although the controller refuses the
    // command. The code 33 comes to light in the check that follows.
    EXPECT_TRUE(link->Exchange("!vel x 1\r", kNoReply, std::chrono::milliseconds(100)).Ok());
    EXPECT_EQ(CheckControllerError(list, "Vel X"), 33);
    const std::vector<std::string> expected{"SetGear: Error 5 (number outside range)", "Vel X: Error 33 ()"};
    EXPECT_EQ(list->Lines(), expected);
}

TEST_F(ErrorProtocolTest, ALibraryFailureNamesTheLibrarysText) {
    controller->SetSilent(true);
    EXPECT_EQ(link->Exchange("?vel x\r", 31, std::chrono::milliseconds(100)).result, 4007);
    // A library failure is returned with its own number and gives a line of another form than a
    // controller code. The name in it is the caller's label, not the command that failed.
    EXPECT_EQ(CheckControllerError(list, "SetGear"), 4007);
    EXPECT_EQ(list->Lines(), std::vector<std::string>{"Error SetGear: Timeout"});
}

TEST_F(ErrorProtocolTest, NoErrorAddsNothingAndAQuietCheckClearsTheError) {
    EXPECT_EQ(CheckControllerError(list, "SetGear"), 0);
    EXPECT_NE(0, link->SetGear(-1, 1, 1, 1));
    // Without a list the code is still returned and cleared, which is why the next check finds 0.
    EXPECT_EQ(CheckControllerError(nullptr, ""), 5);
    EXPECT_EQ(CheckControllerError(list, "SetGear"), 0);
    EXPECT_TRUE(list->Lines().empty());
}

TEST(ErrorTextsTest, LibraryAndControllerTables) {
    const struct {
        int result;
        const char* text;
    } library[] = {
        {4001, "Error N: DLL reported an error"},     {4003, "Error N: DLL reported an error"},
        {4004, "Error N: Communication Error"},       {4006, "Error N: Controller not connected"},
        {4008, "Error N: Transmitting data failed"},  {4009, "Error N: DLL instruction aborted"},
        {4010, "Error N: Instruction not supported"}, {-1, "Error N: Communication Error"},
    };
    for (const auto& c : library) EXPECT_EQ(LibraryErrorText(c.result, "N"), c.text) << c.result;
    EXPECT_STREQ(ControllerErrorText(7), "missing '!' or '?'");
    EXPECT_STREQ(ControllerErrorText(75), "axis correction was disabled or not enabled");
    // Codes without an entry, gaps inside the table as well as numbers beyond its ends, still give
    // a string and not null, so the result can be put into a line directly.
    for (int code : {0, 15, 28, 54, 76, -5}) EXPECT_STREQ(ControllerErrorText(code), "") << code;
}

// Derives from the plain fixture because the tests here open and close their own lists.
class ErrorProtocolEndTest : public TransferFixture {};

TEST_F(ErrorProtocolEndTest, ShownOnlyWithErrorsAndTheSetting) {
    const struct {
        int show;
        int count;
        const char* caption;  // "" : not shown
    } cases[] = {
        {1, 1, "Title: 1 error"},
        {1, 2, "Title: 2 errors"},
        {1, 0, ""},
        {0, 3, ""},
    };
    for (const auto& c : cases) {
        ProgramSettings.ShowErrorProtocol = c.show;
        CErrorProtocol* list = CErrorProtocol::Open(nullptr);
        ASSERT_NE(list, nullptr);
        // One line is added in each case, whatever the count. The number in the caption therefore
        // comes from the count given to Close: a count of 2 reads "2 errors" above a single line.
        AddErrorLine(list, -1, "line");
        CErrorProtocol::Close(list, c.count, "Title");
        std::string caption;
        const auto lines = ShownProtocol("Title", &caption);
        EXPECT_EQ(caption, c.caption) << c.show << " " << c.count;
        EXPECT_EQ(lines.size(), *c.caption ? 1u : 0u);
        win32test::ResetThread();
    }
}

}  // namespace
}  // namespace transfer_test
