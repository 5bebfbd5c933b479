// The command list's typing rules as a table: what the edit shows afterwards and
// where the selection is.
#include "velquin/setup/functionkeys/CommandListEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The filter runs after the edit has taken the keystroke, so each case starts from the text with
// the unwanted character already in it and the caret behind that character.
struct EditCase {
    const char* name;
    std::string typed;  // the edit's text after the keystroke
    int caret;          // selection start = end
    bool changed;
    std::string shown;
    int caretAfter;
};

// The caret moves back by the characters removed before it: "?!vel?\r\n?a" loses three question
// marks, so 10 becomes 7. A line holds 62 characters; with 40 + 1 + 22 = 63 the one just typed
// before the caret goes, not the last of the line.
const EditCase kEditCases[] = {
    {"PlainTextStays", "!vel 5", 6, false, "!vel 5", 6},
    {"QuestionMarkAtTheEndGoes", "!vel?", 5, true, "!vel", 4},
    {"QuestionMarkInTheMiddleGoesNotTheLastCharacter", "!v?el", 3, true, "!vel", 2},
    {"EveryQuestionMarkGoes", "?!vel?\r\n?a", 10, true, "!vel\r\na", 7},
    {"QuestionMarkBehindTheCaretKeepsTheCaret", "!vel 5?", 2, true, "!vel 5", 2},
    {"CommaBecomesPoint", "!vel 0,5", 7, true, "!vel 0.5", 7},
    {"The63rdCharacterGoes", std::string(40, 'a') + "X" + std::string(22, 'b'), 41, true,
     std::string(40, 'a') + std::string(22, 'b'), 40},
    {"ALongPasteIsCut", std::string(70, 'c'), 70, true, std::string(62, 'c'), 62},
    {"SixtyTwoCharactersStay", std::string(62, 'd'), 62, false, std::string(62, 'd'), 62},
};

class CommandListEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(CommandListEditTest, ShowsWhatTheListMayHold) {
    const EditCase& c = GetParam();
    CommandListEdit edit{c.typed, c.caret, c.caret};
    // The return value tells whether the text was altered, and it must be false for text that may
    // stay.
    EXPECT_EQ(FilterCommandList(edit), c.changed);
    EXPECT_EQ(edit.text, c.shown);
    EXPECT_EQ(edit.end, c.caretAfter);
    EXPECT_EQ(edit.start, c.caretAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandListEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Removing the "?" takes the end from 3 to 2. A start left at 3 would then lie behind the end, so
// it has to be pulled back to 2.
TEST(CommandListEdit, ASelectionEndingBeforeItsStartIsClosed) {
    CommandListEdit edit{"ab?", 3, 3};
    edit.start = 3;
    FilterCommandList(edit);
    EXPECT_EQ(edit.end, 2);
    EXPECT_EQ(edit.start, 2);
}

}  // namespace
