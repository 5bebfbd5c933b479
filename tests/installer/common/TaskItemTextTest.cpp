// The task item text: keys, symbols, lists, value kinds and the three item types.
#include "installer/common/TaskItemText.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "installer/common/Impersonation.h"

namespace {

using installer::TaskDefinition;
using installer::TaskRunParameters;

// Create parses its text as a CREATE item with a colon between key and value; RUN and DELETE texts
// call ProcessTaskItemText directly.
class TaskItemTextTest : public runtest::RunFixture {
protected:
    static bool Create(const std::string& text) { return installer::ProcessTaskItemText(text, "CREATE", ":"); }
};

TEST_F(TaskItemTextTest, DefaultsBeforeAnyKey) {
    // A value left by an earlier item must not survive, so the field is made dirty first and even
    // an empty text has to put it back.
    TaskDefinition.PRIORITY = 9;
    ASSERT_TRUE(Create(""));
    // Comparing with a fresh value shows that every compared field was reset. The literal checks
    // after it pin the defaults themselves, which that comparison would not notice if they
    // changed.
    EXPECT_EQ(TaskDefinition, installer::TaskDefinitionValues{});
    EXPECT_EQ(TaskDefinition.MULTIPLEINSTANCES, 2);
    EXPECT_EQ(TaskDefinition.TRIGGERTYPE, -1);
    EXPECT_EQ(TaskDefinition.PRIORITY, 0);
    EXPECT_EQ(TaskRunParameters.SessionId, -99);
    EXPECT_EQ(TaskRunParameters.Folder, "\\");
}

// One CREATE line and what it stores (read back by a field accessor).
struct StoreCase {
    const char* name;
    const char* line;
    // A lambda without captures converts to this function pointer. Each one returns its field as
    // text, so numbers, flags and strings can share one table.
    std::string (*read)();
    const char* stored;
};

// Takes the widest integer so that flags and fields of different widths all print as plain
// numbers.
std::string Str(std::int64_t n) { return std::to_string(n); }

class CreateValueTest : public TaskItemTextTest, public ::testing::WithParamInterface<StoreCase> {};

// The task name goes first so that rows about ignored lines can check that "Backup" is still
// there, and so that the row with a second name shows the later line winning.
TEST_P(CreateValueTest, TheLineStoresItsConvertedValue) {
    ASSERT_TRUE(Create(std::string("TaskName:Backup\r\n") + GetParam().line));
    EXPECT_EQ(GetParam().read(), GetParam().stored);
}

// List entries become bits that are combined: days 1, 15 and 31 give 1 + 16384 + 1073741824 =
// 1073758209, Monday and Friday give 2 + 32 = 34. A bare number joins as its own value, so
// JANUARY,4,DECEMBER is 1 + 4 + 2048 = 2053. Symbols are replaced in text fields too, which is why
// a task named Monday is stored as "2". The line is split at its first colon, so later colons stay
// in the value. Numbers are read leniently in most fields, with halves rounded to the even
// neighbour.
INSTANTIATE_TEST_SUITE_P(
    Table, CreateValueTest,
    ::testing::Values(
        StoreCase{"DaysOfMonthList", "TRIGGERDAYSOFMONTH:DAY_1,DAY_15,DAY_31",
                  [] { return Str(TaskDefinition.TRIGGERDAYSOFMONTH); }, "1073758209"},
        StoreCase{"TwoWeekdays", "TriggerDaysOfWeek: MONDAY, friday",
                  [] { return Str(TaskDefinition.TRIGGERDAYSOFWEEK); }, "34"},
        StoreCase{"OneWeekday", "TRIGGERDAYSOFWEEK:MONDAY", [] { return Str(TaskDefinition.TRIGGERDAYSOFWEEK); }, "2"},
        StoreCase{"MonthsAndNumbers", "TRIGGERMONTHSOFYEAR:JANUARY,4,DECEMBER",
                  [] { return Str(TaskDefinition.TRIGGERMONTHSOFYEAR); }, "2053"},
        StoreCase{"WeeksOfMonth", "TRIGGERWEEKSOFMONTH:WEEK_2,WEEK_4",
                  [] { return Str(TaskDefinition.TRIGGERWEEKSOFMONTH); }, "10"},
        StoreCase{"SymbolAsAName", "TASKNAME:Monday", [] { return TaskDefinition.TASKNAME; }, "2"},
        StoreCase{"QuotedProgram", "ACTIONEXE:\"C:\\Program Files\\App\\app.exe\"",
                  [] { return TaskDefinition.ACTIONEXE; }, "C:\\Program Files\\App\\app.exe"},
        StoreCase{"ValueKeepsItsColons", "ACTIONEXEARGS:/log:C:\\x.txt", [] { return TaskDefinition.ACTIONEXEARGS; },
                  "/log:C:\\x.txt"},
        StoreCase{"EmptyValueSkipped", "TASKDESC:   ", [] { return TaskDefinition.TASKDESC; }, ""},
        StoreCase{"LogonSymbol", "LOGONTYPE:TASK_LOGON_PASSWORD", [] { return Str(TaskDefinition.LOGONTYPE); }, "1"},
        StoreCase{"TriggerSymbol", "TRIGGERTYPE:task_trigger_session_state_change",
                  [] { return Str(TaskDefinition.TRIGGERTYPE); }, "11"},
        StoreCase{"PrioritySymbol", "PRIORITY:THREAD_PRIORITY_BELOW_NORMAL",
                  [] { return Str(TaskDefinition.PRIORITY); }, "7"},
        StoreCase{"LeadingNumber", "RESTARTCOUNT:3 times", [] { return Str(TaskDefinition.RESTARTCOUNT); }, "3"},
        StoreCase{"HalfToEvenDown", "PRIORITY:2.5", [] { return Str(TaskDefinition.PRIORITY); }, "2"},
        StoreCase{"HalfToEvenUp", "PRIORITY:3.5", [] { return Str(TaskDefinition.PRIORITY); }, "4"},
        StoreCase{"NoNumberIsZero", "MULTIPLEINSTANCES:none", [] { return Str(TaskDefinition.MULTIPLEINSTANCES); },
                  "0"},
        StoreCase{"FlagWord", "HIDDEN:TRUE", [] { return Str(TaskDefinition.HIDDEN); }, "1"},
        StoreCase{"FlagNumber", "WAKETORUN:-1", [] { return Str(TaskDefinition.WAKETORUN); }, "1"},
        StoreCase{"FlagZero", "RUNELEVATED:0", [] { return Str(TaskDefinition.RUNELEVATED); }, "0"},
        StoreCase{"StrictNumber", "TRIGGERSTATECHANGE:TASK_SESSION_LOCK",
                  [] { return Str(TaskDefinition.TRIGGERSTATECHANGE); }, "7"},
        StoreCase{"AttachmentAlias", "ACTIONEMAILATTACHMENT(0):C:\\r.txt",
                  [] { return TaskDefinition.ACTIONEMAILATTACHMENT; }, "C:\\r.txt"},
        StoreCase{"KeyInAnyCaseWithBlanks", "  taskFolder :  \\Fenlo  ", [] { return TaskDefinition.TASKFOLDER; },
                  "\\Fenlo"},
        StoreCase{"UnknownKeyIgnored", "APPLIESTO:1", [] { return TaskDefinition.TASKNAME; }, "Backup"},
        StoreCase{"LineWithoutSeparator", "TASKNAME Other", [] { return TaskDefinition.TASKNAME; }, "Backup"},
        StoreCase{"LaterLineWins", "TASKNAME:Second", [] { return TaskDefinition.TASKNAME; }, "Second"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value that does not convert ends a CREATE parse; the lines after it are not read.
struct RefusedCase {
    const char* name;
    const char* line;
};

class RefusedValueTest : public TaskItemTextTest, public ::testing::WithParamInterface<RefusedCase> {};

// The refused line stands between two good ones. The first keeps its stored value, as a failed
// parse does not undo what it has already read, and the last must never be reached.
TEST_P(RefusedValueTest, TheParseFailsAndStopsThere) {
    EXPECT_FALSE(Create(std::string("TASKNAME:First\r\n") + GetParam().line + "\r\nTASKDESC:after"));
    EXPECT_EQ(TaskDefinition.TASKNAME, "First");
    EXPECT_EQ(TaskDefinition.TASKDESC, "") << "the lines after it are not read";
}

// Each row fails for its own reason: "yes" is no truth value, 40000 exceeds the 16-bit limit of
// 32767, and 3000000000 exceeds the 32-bit limit of 2147483647. DAY_31 is 2 to the power of 30,
// too wide for the weekday field. TRIGGERSTATECHANGE wants a whole number, so "3x" is refused
// although RESTARTCOUNT accepts "3 times".
INSTANTIATE_TEST_SUITE_P(Table, RefusedValueTest,
                         ::testing::Values(RefusedCase{"FlagYes", "HIDDEN:yes"},
                                           RefusedCase{"Int16TooLarge", "PRIORITY:40000"},
                                           RefusedCase{"Int32TooLarge", "TRIGGERTYPE:3000000000"},
                                           RefusedCase{"StrictNotWhole", "TRIGGERSTATECHANGE:3x"},
                                           RefusedCase{"ListTooWideFor16Bits", "TRIGGERDAYSOFWEEK:DAY_31"},
                                           RefusedCase{"UnreadableTime", "TRIGGERSTARTTIME:T25:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The words "current user" are replaced in any letter case, both for the account and for the
// trigger's user. The Impersonating flag picks which name is used, and the blanks around the
// logged-on user's name are trimmed.
TEST_F(TaskItemTextTest, CurrentUserIsTheInstallersAccountOrTheLoggedOnUserWhileImpersonating) {
    installer::Impersonation.ProcessUser = "PC\\Admin";
    installer::Impersonation.LoggedOnUser = " PC\\Jane ";
    ASSERT_TRUE(Create("USERID:current user\r\nTRIGGERUSERID:CURRENT USER"));
    EXPECT_EQ(TaskDefinition.USERID, "PC\\Admin");
    EXPECT_EQ(TaskDefinition.TRIGGERUSERID, "PC\\Admin");
    installer::Impersonation.Impersonating = true;
    ASSERT_TRUE(Create("USERID:Current User"));
    EXPECT_EQ(TaskDefinition.USERID, "PC\\Jane");
    // The flag is global, so it is put back for whatever runs next.
    installer::Impersonation.Impersonating = false;
}

// RUN texts are more forgiving than CREATE texts: a value that does not convert leaves its field
// alone, and the parse goes on and succeeds. SESSIONID:99999 therefore keeps the default of -99
// and the USERACCT line after it is still read. Keys that belong to other item types are skipped,
// so HIDDEN:yes does no harm here although it ends a CREATE parse. The item type itself may be
// written in lower case.
TEST_F(TaskItemTextTest, RunTextsTakeRunSymbolsAndKeepFieldsWhoseValueDoesNotConvert) {
    ASSERT_TRUE(
        installer::ProcessTaskItemText("TASKNAME:Sync\r\nTASKFOLDER:\\Fenlo\r\nEXEPARAMS:-now\r\nEXTRAFLAGS:TASK_RUN_"
                                       "AS_SELF, TASK_RUN_IGNORE_CONSTRAINTS"
                                       "\r\nSESSIONID:99999\r\nUSERACCT:PC\\Jane\r\nNOSTOP:1\r\nHIDDEN:yes",
                                       "run", ":"));
    EXPECT_EQ(TaskRunParameters.Name, "Sync");
    EXPECT_EQ(TaskRunParameters.Folder, "\\Fenlo");
    EXPECT_EQ(TaskRunParameters.ExeParams, "-now");
    // The two symbols combine as 1 + 2.
    EXPECT_EQ(TaskRunParameters.ExtraFlags, 3);
    EXPECT_EQ(TaskRunParameters.SessionId, -99) << "out of range: unchanged";
    EXPECT_EQ(TaskRunParameters.UserAccount, "PC\\Jane");
    EXPECT_FALSE(TaskRunParameters.NoStop) << "not a RUN key";
}

// DELETE shares TaskRunParameters with RUN but fills fewer of its fields, so EXEPARAMS is skipped.
// An unreadable truth value is ignored as in a RUN text and does not fail the parse.
TEST_F(TaskItemTextTest, DeleteTextsTakeNameFolderAndNoStopOnly) {
    ASSERT_TRUE(installer::ProcessTaskItemText("TASKNAME:Sync\r\nNOSTOP:yes\r\nEXEPARAMS:-x", "DELETE", ":"));
    EXPECT_EQ(TaskRunParameters.Name, "Sync");
    EXPECT_FALSE(TaskRunParameters.NoStop) << "yes is no truth value: ignored";
    EXPECT_EQ(TaskRunParameters.ExeParams, "");
    ASSERT_TRUE(installer::ProcessTaskItemText("TASKNAME:Sync\r\nNOSTOP:True", "DELETE", ":"));
    EXPECT_TRUE(TaskRunParameters.NoStop);
    // The same value becomes "2" in a CREATE text. Here it has to stay as written, or the wrong
    // task would be looked up by name.
    ASSERT_TRUE(installer::ProcessTaskItemText("TASKNAME:Monday", "DELETE", ":"));
    EXPECT_EQ(TaskRunParameters.Name, "Monday") << "no symbols in a DELETE text";
}

// The item type is not checked up front but when a key and value pair is handled. A text without
// any pair therefore succeeds even under an unknown type, and the first real pair makes it fail.
TEST_F(TaskItemTextTest, AnEmptyTypeCreatesAndAnUnknownTypeFailsAtItsFirstPair) {
    EXPECT_TRUE(installer::ProcessTaskItemText("TASKNAME:A", "", ":"));
    EXPECT_EQ(TaskDefinition.TASKNAME, "A");
    EXPECT_TRUE(installer::ProcessTaskItemText("no pairs here", "UNINSTALLCREATE", ":"));
    EXPECT_FALSE(installer::ProcessTaskItemText("TASKNAME:A", "UNINSTALLCREATE", ":"));
}

}  // namespace
