// The ETS correction page: a correction data file into the ETS and back, the
// results it shows, the erase, and what every action rescans.
#include "velquin/support/EtsPagesFixture.h"

namespace setup_test {
namespace {

// Four values stand under CorrCount=3, because the points are numbered from 0 and a table holds
// one value more than its count. The same string is loaded and later compared with the file
// written back, so its leading blank line, its CRLF ends and the signed values padded to six
// characters all have to match what the page writes.
const std::string kFourPoints =
    "\r\n[CorrHeader\\Y]\r\nEtsNumber=2\r\nEtsStageSN=12345672\r\nCorrSN=C-77\r\nCorrName=fit\r\n"
    "CorrDate=2026-12-01\r\nCorrScal=0.5\r\nCorrDist=10\r\nCorrCount=3\r\n\r\n[CorrData\\Y]\r\n   +12\r\n    -5\r\n"
    "    +0\r\n  +456\r\n";

class EtsCorrectionPageTest : public EtsPagesFixture {
protected:
    // The third correction slot is shown, index 2 from the first. That index returns in the
    // expectations as EtsNumber=2, "!etssave 2 ..." and StoredCorrections(2), so another slot here
    // means changing them too.
    void SetUp() override {
        EtsPagesFixture::SetUp();
        SelectSlot(kFirstEtsCorrectionSlot + 2);
        ASSERT_TRUE(IsWindowVisible(EtsCorrectionPage.m_hWnd));
    }
    HWND Ctl(int id) const { return Item(EtsCorrectionPage, id); }
    // Lines are counted from 1 as on the page: 1 takes the file name or the outcome, 3 the X axis
    // and 4 the Y axis.
    std::string Line(int n) const { return TextOf(Ctl(kCorrStateLines[n - 1])); }
    void Load(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the click reads it. Binary mode keeps the "\r\n" pairs as written.
        std::ofstream(Path(name), std::ios::binary) << text;
        // The answer is queued before the click, since the chooser opens and must be answered
        // while the click is still being handled.
        win32test::AnswerFileDialog(Path(name));
        Click(Ctl(IDC_CORR_FILE_TO_ETS));
    }
};

TEST_F(EtsCorrectionPageTest, AFourPointFileIsProgrammedSavedAndWrittenBackByteForByte) {
    Load("y.cor", kFourPoints);
    const std::vector<std::string> values = {"!corrdata y 0 12", "!corrdata y 1 -5", "!corrdata y 2 0",
                                             "!corrdata y 3 456"};
    // Received picks logged commands by their beginning and keeps their order, so this checks the
    // index running from 0 to 3 as well as the values, with "+12" sent as plain 12.
    EXPECT_EQ(Received("!corrdata"), values);
    EXPECT_EQ(Received("!etssave"), (std::vector<std::string>{"!etssave 2 520"}));
    EXPECT_EQ(Line(1), "y.cor");
    EXPECT_EQ(Line(3), "X Axis:  No Points programmed");
    // The line reports the file's CorrCount, 3, and not the four values that were sent.
    EXPECT_EQ(Line(4), "Y Axis:    3 Points programmed");
    EXPECT_EQ(TextOf(Ctl(IDC_CORR_AXES)), "ETS Correction Data for: Y") << "rescanned";
    // This looks into the simulated bus itself: the commands being sent does not yet show that the
    // table was stored.
    Ets([](fenlo::sim::EtsBus& bus) {
        EXPECT_EQ(bus.StoredCorrections(2).axes[1].values, (std::vector<int>{12, -5, 0, 456}));
    });

    // The name is given without an extension, and the page has to add ".cor" before it writes.
    win32test::AnswerFileDialog(Path("back"));
    win32test::AnswerMessageBox(IDOK);
    Click(Ctl(IDC_CORR_ETS_TO_FILE));
    EXPECT_EQ(FileText(Path("back.cor")), kFourPoints);
    EXPECT_EQ(Line(1), "back.cor");
    EXPECT_EQ(Line(4), "Y Axis:    3 Points saved");
}

TEST_F(EtsCorrectionPageTest, AControllerWithoutTablesGivesAnEmptyFile) {
    win32test::AnswerFileDialog(Path("none"));
    win32test::AnswerMessageBox(IDOK);  // "[It was no correction data available]"
    Click(Ctl(IDC_CORR_ETS_TO_FILE));
    EXPECT_EQ(FileText(Path("none.cor")), "");
    // No answer left over means that both the chooser and the message box really appeared.
    EXPECT_EQ(win32test::PendingAnswers(), 0u);
}

TEST_F(EtsCorrectionPageTest, ARefusedValueLeavesTheAxisUnsaved) {
    controller->RejectCommand("!corrdata", 5);
    Load("y.cor", kFourPoints);
    // The save comes after the values have been accepted, so one refusal must keep it from being
    // sent; otherwise a partly filled table would be stored.
    EXPECT_TRUE(Received("!etssave").empty());
    EXPECT_EQ(Line(4), "Y Axis:  No Points programmed");
    EXPECT_EQ(Line(1), "[It was no correction data programmed]");
}

TEST_F(EtsCorrectionPageTest, AnATableCountsAsProgrammed) {
    // Bare "\n" ends and a header with nothing but CorrCount are enough: a count of 1 calls for
    // the two values 7 and 8. The save's second number depends on the axis, 2056 here against 520
    // for Y.
    Load("a.cor", "[CorrHeader\\A]\nCorrCount=1\n[CorrData\\A]\n7\n8\n");
    EXPECT_EQ(Received("!etssave"), (std::vector<std::string>{"!etssave 2 2056"}));
    EXPECT_EQ(Line(1), "a.cor");
    EXPECT_EQ(Line(3), "X Axis:  No Points programmed");
}

TEST_F(EtsCorrectionPageTest, AFileWithoutSectionsProgramsNothingAndSaysSo) {
    win32test::AnswerMessageBox(IDOK);
    Load("none.cor", "CorrCount=1\n1\n2\n");
    EXPECT_EQ(Line(1), "[Error. It was no correction data programmed]");
    EXPECT_EQ(win32test::PendingAnswers(), 0u);
    // The short prefix also catches "!corrdata", so no correction command of either kind may have
    // gone out.
    EXPECT_TRUE(Received("!corr").empty());
}

// The controller takes a header's values as they stand: a file is checked whole
// before its first line goes out, and one that is not sends nothing and says why.
TEST_F(EtsCorrectionPageTest, AFileThatIsNotWholeSendsNothingAndSaysWhy) {
    // Each case spoils one spot of the good file. The first is cut before "+0", leaving 12 and -5
    // where CorrCount=3 asks for four values; the other two swap the scale for text of the same
    // length.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } files[] = {
        {"cut.cor", kFourPoints.substr(0, kFourPoints.find("    +0")), "the Y axis' table holds 2 of its 4 values."},
        {"nan.cor", std::string(kFourPoints).replace(kFourPoints.find("0.5"), 3, "nan"),
         "CorrScal of the Y axis is no number: \"nan\"."},
        {"comma.cor", std::string(kFourPoints).replace(kFourPoints.find("0.5"), 3, "0,5"),
         "CorrScal of the Y axis is no number: \"0,5\"."},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The log is cleared for each file and each gets its own message box answer, so what one
        // case sent or asked cannot hide the failure of the next.
        controller->ClearCommandLog();
        win32test::AnswerMessageBox(IDOK);
        Load(f.name, f.text);
        EXPECT_TRUE(Received("!corr").empty());
        EXPECT_TRUE(Received("!etssave").empty());
        EXPECT_EQ(Line(1), "[Error. It was no correction data programmed]");
        const auto boxes = win32test::MessageBoxes();
        ASSERT_FALSE(boxes.empty());
        // The boxes pile up over the loop, so the last one belongs to the file just loaded.
        EXPECT_NE(boxes.back().request.text.find(f.reason), std::string::npos) << boxes.back().request.text;
    }
}

TEST_F(EtsCorrectionPageTest, AFileOverTheSizeLimitSaysSo) {
    win32test::AnswerMessageBox(IDOK);
    // The file starts with a complete, valid table and is padded with 17 x 1048576 line ends, so
    // its size is the one reason left to refuse it.
    Load("huge.cor", kFourPoints + std::string(17 << 20, '\n'));
    EXPECT_TRUE(Received("!corr").empty());
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].request.text.find("larger than 16 MB, far too large for correction data"), std::string::npos)
        << boxes[0].request.text;
}

TEST_F(EtsCorrectionPageTest, CancelledChoosersStillRescanAndWriteNothing) {
    win32test::CancelFileDialog();
    Click(Ctl(IDC_CORR_FILE_TO_ETS));
    EXPECT_EQ(Received("?etsscan").size(), 1u);
    std::ofstream(Path("old.cor")) << "old";
    win32test::CancelFileDialog();
    Click(Ctl(IDC_CORR_ETS_TO_FILE));
    // The log is not cleared in between, so the count of 2 stands for one scan after each of the
    // two cancelled choosers.
    EXPECT_EQ(Received("?etsscan").size(), 2u);
    EXPECT_FALSE(IsChecked(Ctl(IDC_CORR_ETS_TO_FILE)));
}

TEST_F(EtsCorrectionPageTest, AFailedReadKeepsTheOldFile) {
    // The table is programmed first so that the ETS has data to read; the refusal is set up
    // afterwards and concerns the query "?corrdata", not the load.
    Load("y.cor", kFourPoints);
    std::ofstream(Path("old.cor")) << "old";
    controller->RejectCommand("?corrdata", 5);
    win32test::AnswerFileDialog(Path("old.cor"));
    win32test::AnswerMessageBox(IDOK);  // the transfer failed
    Click(Ctl(IDC_CORR_ETS_TO_FILE));
    EXPECT_EQ(FileText(Path("old.cor")), "old");
    EXPECT_EQ(Line(1), "");
    EXPECT_EQ(win32test::PendingAnswers(), 0u);
    const auto choosers = win32test::FileDialogs();
    ASSERT_FALSE(choosers.empty());
    EXPECT_TRUE(choosers.back().request.flags & OFN_OVERWRITEPROMPT) << "an existing file is not replaced unasked";
}

TEST_F(EtsCorrectionPageTest, EraseAskedAndReported) {
    Load("y.cor", kFourPoints);
    win32test::AnswerMessageBox(IDNO);
    Click(Ctl(IDC_CORR_ERASE));
    EXPECT_EQ(Line(1), "ETS correction data not erased.");
    EXPECT_TRUE(Received("!etsclear").empty());

    win32test::AnswerMessageBox(IDYES);
    Click(Ctl(IDC_CORR_ERASE));
    // The blanks count: the slot is padded in this command, unlike in "!etssave 2 520".
    EXPECT_EQ(Received("!etsclear"), (std::vector<std::string>{"!etsclear   2 8"}));
    EXPECT_EQ(Line(1), "ETS correction data erased.");
    EXPECT_EQ(TextOf(Ctl(IDC_CORR_AXES)), "ETS Correction Data for: [No correction data in ETS]");

    // A refusal by the controller must end in the same text as answering No. The user confirms
    // here, so the text has to come from the command's result and not from the answer.
    controller->RejectCommand("!etsclear", 71);
    win32test::AnswerMessageBox(IDYES);
    Click(Ctl(IDC_CORR_ERASE));
    EXPECT_EQ(Line(1), "ETS correction data not erased.");
}

}  // namespace
}  // namespace setup_test
