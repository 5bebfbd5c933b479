// The correction data file: its exact bytes, and the controller commands that
// reading a file asks for, with the sections each table needs.
#include "velquin/setup/etscorrection/CorrectionFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Count steps are part of the plan but are left out here, so the lists in the tests hold only the
// commands and the save.
std::vector<std::string> Commands(const CorrectionPlan& plan) {
    std::vector<std::string> commands;
    for (const CorrectionStep& step : plan.steps)
        if (step.kind != CorrectionStep::Kind::Count) commands.push_back(CorrectionCommand(step));
    return commands;
}

// CorrCount is the last index, not the number of values: 3 goes with four lines. Each value
// carries its sign and is padded to six characters, as in "   +12", while a longer one such as
// "+123456" runs over uncut.
const std::string kFourPoints =
    "\r\n"
    "[CorrHeader\\Y]\r\n"
    "EtsNumber=2\r\n"
    "EtsStageSN=123456789\r\n"
    "CorrSN=C-77\r\n"
    "CorrName=Linear fit\r\n"
    "CorrDate=2026-12-01\r\n"
    "CorrScal=0.5\r\n"
    "CorrDist=10\r\n"
    "CorrCount=3\r\n"
    "\r\n"
    "[CorrData\\Y]\r\n"
    "   +12\r\n"
    "    -5\r\n"
    "    +0\r\n"
    "+123456\r\n";

// The table's first member is the axis, 1 for Y; the count is not given but follows from the four
// values.
TEST(CorrectionFileText, AFourPointTableByteForByte) {
    const CorrectionTable y{1, "C-77", "Linear fit", "2026-12-01", 0.5, 10, {12, -5, 0, 123456}};
    EXPECT_EQ(CorrectionFileText(2, "123456789", {y}), kFourPoints);
    EXPECT_EQ(CorrectionFileText(0, "1", {}), "") << "no table, no line";
}

TEST(CorrectionPlan, AFourPointTableSendsItsHeaderFourValuesAndOneSave) {
    const CorrectionPlan plan = PlanCorrectionText(kFourPoints, 3);
    EXPECT_EQ(plan.sections, 2);
    // Commands follow the order of the file, then the values by index, then the save. EtsNumber,
    // EtsStageSN and CorrCount send nothing themselves, and "!corrsn" alone has no axis letter.
    const std::vector<std::string> expected = {"!corrsn C-77",     "!corrname y Linear fit", "!corrdate y 2026-12-01",
                                               "!corrscal y 0.5",  "!corrdist y 10",         "!corrdata y 0 12",
                                               "!corrdata y 1 -5", "!corrdata y 2 0",        "!corrdata y 3 123456",
                                               "!etssave 3 520"};
    EXPECT_EQ(Commands(plan), expected) << "the file's slot and stage are not compared: slot 3 is saved";
    EXPECT_EQ(plan.steps.back().kind, CorrectionStep::Kind::Save);
    // For a save step the index holds the slot passed to the planner, 3, and not the file's
    // EtsNumber of 2.
    EXPECT_EQ(plan.steps.back().index, 3);
}

TEST(CorrectionPlan, SaveMaskPerAxis) {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const std::string letter(1, kAxisLetters[axis]);
        // Two values with a count of 1 make the smallest table used here that is saved, and the
        // text has plain line feeds instead of the CR LF that the writer puts out.
        const CorrectionPlan plan =
            PlanCorrectionText("[CorrHeader\\" + letter + "]\nCorrCount=1\n[CorrData\\" + letter + "]\n1\n2\n", 0);
        // Stops the test on an empty plan, as back() on an empty vector is undefined.
        ASSERT_FALSE(plan.steps.empty());
        // The mask is 8 plus one bit for the axis, starting at 256: 264 for X, 520 for Y, 1032 for
        // Z and 2056 for A.
        EXPECT_EQ(plan.steps.back().command, "!etssave 0 " + std::to_string(8 + (256 << axis)));
    }
}

struct PlanCase {
    const char* name;
    std::string file;
    std::vector<std::string> commands;
    // Stays empty for files without a fault, so those cases can leave it out.
    std::string fault = "";  // why the file is not whole
};

class CorrectionPlans : public testing::TestWithParam<PlanCase> {};

// Commands and fault are checked apart because a fault does not empty the plan: the steps that
// could be read are still there beside it.
TEST_P(CorrectionPlans, SendOnlyWhatAWholeTableOfItsOwnHeaderHolds) {
    const CorrectionPlan plan = PlanCorrectionText(GetParam().file, 1);
    EXPECT_EQ(Commands(plan), GetParam().commands);
    EXPECT_EQ(plan.fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorrectionPlans,
    testing::Values(
        PlanCase{"CountZeroSendsNoValues", "[CorrHeader\\X]\nCorrCount=0\n[CorrData\\X]\n5\n", {}},
        PlanCase{"IncompleteTableIsNotSaved",
                 "[CorrHeader\\X]\nCorrCount=2\n[CorrData\\X]\n5\n6\n",
                 {"!corrdata x 0 5", "!corrdata x 1 6"},
                 "the X axis' table holds 2 of its 3 values."},
        PlanCase{"LinesAfterTheLastIndexAreLeftOut",
                 "[CorrHeader\\X]\nCorrCount=1\n[CorrData\\X]\n5\n6\n7\n",
                 {"!corrdata x 0 5", "!corrdata x 1 6", "!etssave 1 264"}},
        PlanCase{"DataWithoutItsHeaderSendsNothing", "[CorrData\\Y]\n5\n6\n", {}},
        PlanCase{"DataAfterAnotherAxisHeaderSendsNothing",
                 "[CorrHeader\\X]\nCorrCount=1\n[CorrData\\Y]\n5\n6\n",
                 {},
                 "the X axis' header has no [CorrData] section after it."},
        PlanCase{"ASecondDataSectionNeedsItsOwnHeader",
                 "[CorrHeader\\X]\nCorrCount=1\n[CorrData\\X]\n5\n6\n[CorrData\\X]\n7\n8\n",
                 {"!corrdata x 0 5", "!corrdata x 1 6", "!etssave 1 264"}},
        PlanCase{"AnIncompleteTableDoesNotLendItsIndexToTheNext",
                 "[CorrHeader\\X]\nCorrCount=3\n[CorrData\\X]\n5\n[CorrHeader\\Y]\nCorrCount=1\n[CorrData\\Y]\n7\n8\n",
                 {"!corrdata x 0 5", "!corrdata y 0 7", "!corrdata y 1 8", "!etssave 1 520"},
                 "the X axis' table holds 1 of its 4 values."},
        PlanCase{"TheLargestCountCountsNoFurther",
                 "[CorrHeader\\X]\nCorrCount=2147483647\n[CorrData\\X]\n5\n",
                 {"!corrdata x 0 5"},
                 "CorrCount of the X axis is no whole number: \"2147483647\"."},
        PlanCase{"OtherSectionEndsTheTable",
                 "[CorrHeader\\X]\nCorrCount=1\n[CorrData\\X]\n5\n[Other]\n6\n",
                 {"!corrdata x 0 5"},
                 "the X axis' table holds 1 of its 2 values."},
        PlanCase{"HeaderKeysAreExact",
                 "[CorrHeader\\Z]\ncorrname=a\nCorrName =b\n  CorrName=  c d \n",
                 {"!corrname z c d "}},
        PlanCase{"HugeValuesAreHeldToTheIntRange",
                 "[CorrHeader\\A]\nCorrCount=1\n[CorrData\\A]\n99999999999\n-99999999999\n",
                 {"!corrdata a 0 2147483647", "!corrdata a 1 -2147483648", "!etssave 1 2056"},
                 "value 0 of the A axis' table is no whole number the controller takes: \"99999999999\"."},
        PlanCase{"NumbersAsTheControllerReadsThem",
                 "[CorrHeader\\Z]\nCorrScal=-0.5\nCorrDist=+12 \nCorrCount=+1\n[CorrData\\Z]\n  +5\n-6 \n",
                 {"!corrscal z -0.5", "!corrdist z +12 ", "!corrdata z 0 5", "!corrdata z 1 -6", "!etssave 1 1032"}},
        PlanCase{"ANanScale",
                 "[CorrHeader\\X]\nCorrScal=nan\n",
                 {"!corrscal x nan"},
                 "CorrScal of the X axis is no number: \"nan\"."},
        PlanCase{"AnInfiniteDistance",
                 "[CorrHeader\\X]\nCorrDist=inf\n",
                 {"!corrdist x inf"},
                 "CorrDist of the X axis is no number: \"inf\"."},
        PlanCase{"ADecimalComma",
                 "[CorrHeader\\Y]\nCorrScal=0,5\n",
                 {"!corrscal y 0,5"},
                 "CorrScal of the Y axis is no number: \"0,5\"."},
        PlanCase{"ACountInWords",
                 "[CorrHeader\\Y]\nCorrCount=three\n",
                 {},
                 "CorrCount of the Y axis is no whole number: \"three\"."},
        PlanCase{"AValueWithDecimals",
                 "[CorrHeader\\X]\nCorrCount=1\n[CorrData\\X]\n5\n6.5\n",
                 {"!corrdata x 0 5", "!corrdata x 1 6", "!etssave 1 264"},
                 "value 1 of the X axis' table is no whole number the controller takes: \"6.5\"."},
        PlanCase{"LineFeedsOnlyAndABracketInAValue", "[CorrHeader\\X]\nCorrName=left[right\n", {"!corrname x left"}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

// The lines would form a whole table of four values under section headings; without any they are
// passed over. The section count of 0 tells such a file from one whose sections merely yield no
// commands.
TEST(CorrectionPlan, AFileWithoutSectionsHasNoPlan) {
    const CorrectionPlan plan = PlanCorrectionText("CorrCount=3\n1\n2\n3\n4\n", 0);
    EXPECT_EQ(plan.sections, 0);
    EXPECT_TRUE(plan.steps.empty());
}

}  // namespace
