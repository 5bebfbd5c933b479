/*
 * Parses task item texts into two global records. ProcessTaskItemText cuts the text into lines and
 * key/value pairs; a key table gives each known key a conversion kind and a member pointer;
 * Substituted swaps symbol names for numbers, and Store converts the result and writes the field.
 * CREATE pairs go to TaskDefinition and end the parse when one does not convert, while such RUN
 * and DELETE pairs are passed over. Times and "CURRENT USER" are resolved during the parse, so the
 * clock and the Impersonation state of that moment decide what the records hold.
 */
#include "installer/common/TaskItemText.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "installer/common/Impersonation.h"
#include "installer/common/TaskTime.h"
#include "installer/common/VbText.h"

namespace installer {

// A parse that fails keeps the fields stored before the failing line, so use the record only after
// ProcessTaskItemText has returned true.
TaskDefinitionValues TaskDefinition;
TaskRunValues TaskRunParameters;

namespace {

// ---- Symbols ----------------------------------------------------------------------

std::map<std::string, long long> DefinitionSymbols() {
    // Names here are upper case because Substituted looks them up through UCase; a lower-case
    // entry would never match. The map serves every CREATE key, so a name can have only one
    // number.
    std::map<std::string, long long> symbols = {
        {"TASK_LOGON_NONE", 0},
        {"TASK_LOGON_PASSWORD", 1},
        {"TASK_LOGON_S4U", 2},
        {"TASK_LOGON_INTERACTIVE_TOKEN", 3},
        {"TASK_LOGON_GROUP", 4},
        {"TASK_LOGON_SERVICE_ACCOUNT", 5},
        {"TASK_LOGON_INTERACTIVE_TOKEN_OR_PASSWORD", 6},
        {"TASK_RUNLEVEL_HIGHEST", 1},
        {"TASK_ACTION_EXEC", 0},
        {"TASK_ACTION_COM_HANDLER", 5},
        {"TASK_ACTION_SEND_EMAIL", 6},
        {"TASK_ACTION_SHOW_MESSAGE", 7},
        {"TASK_TRIGGER_EVENT", 0},
        {"TASK_TRIGGER_TIME", 1},
        {"TASK_TRIGGER_DAILY", 2},
        {"TASK_TRIGGER_WEEKLY", 3},
        {"TASK_TRIGGER_MONTHLY", 4},
        {"TASK_TRIGGER_MONTHLYDOW", 5},
        {"TASK_TRIGGER_IDLE", 6},
        {"TASK_TRIGGER_REGISTRATION", 7},
        {"TASK_TRIGGER_BOOT", 8},
        {"TASK_TRIGGER_LOGON", 9},
        {"TASK_TRIGGER_SESSION_STATE_CHANGE", 11},
        {"TASK_CONSOLE_CONNECT", 1},
        {"TASK_CONSOLE_DISCONNECT", 2},
        {"TASK_REMOTE_CONNECT", 3},
        {"TASK_REMOTE_DISCONNECT", 4},
        {"TASK_SESSION_LOCK", 7},
        {"TASK_SESSION_UNLOCK", 8},
        {"TASK_COMPATIBILITY_V1", 1},
        {"TASK_COMPATIBILITY_V2", 2},
        {"TASK_CREATE_OR_UPDATE", 6},
        {"THREAD_PRIORITY_BELOW_NORMAL", 7},
        {"THREAD_PRIORITY_NORMAL", 5},
        {"THREAD_PRIORITY_UPPERNORMAL", 4},
    };
    const char* const weekdays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    const char* const months[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                  "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    // One bit per day, so a list can be OR-ed: MONDAY is 2, WEDNESDAY is 8, and "MONDAY,WEDNESDAY"
    // gives 10.
    for (int i = 0; i < 7; ++i) symbols[weekdays[i]] = 1LL << i;
    for (int i = 0; i < 12; ++i) symbols[months[i]] = 1LL << i;
    // DAY_1 is 1, DAY_15 is 16384 and DAY_31 is 1 << 30, which still leaves the sign bit of the
    // 32-bit TRIGGERDAYSOFMONTH clear.
    for (int n = 1; n <= 31; ++n) symbols["DAY_" + std::to_string(n)] = 1LL << (n - 1);
    for (int n = 1; n <= 4; ++n) symbols["WEEK_" + std::to_string(n)] = 1LL << (n - 1);
    return symbols;
}

const std::map<std::string, long long>& Symbols(bool runText) {
    // Both tables are built on first use and live until the program ends, so the returned
    // reference stays valid. They are apart so that a CREATE text does not know the TASK_RUN_
    // names, nor a RUN text the weekday and month names.
    static const auto definition = DefinitionSymbols();
    static const std::map<std::string, long long> run = {{"TASK_RUN_NO_FLAGS", 0},
                                                         {"TASK_RUN_AS_SELF", 1},
                                                         {"TASK_RUN_IGNORE_CONSTRAINTS", 2},
                                                         {"TASK_RUN_USE_SESSION_ID", 4},
                                                         {"TASK_RUN_USER_SID", 8}};
    return runText ? run : definition;
}

// ---- Values -----------------------------------------------------------------------

enum class Kind { Text, User, Time, Int16, Int32, StrictInt16, Flag, List16, List32 };

template <typename Integer>
std::optional<Integer> Rounded(double value) {
    const double rounded = std::nearbyint(value);  // halves to the even integer
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. The test must come before the cast, since casting a double outside the target's
    // range is undefined. For 16 bits 32767.4 rounds to 32767 and passes, while 32768 gives
    // nothing.
    if (!(rounded >= std::numeric_limits<Integer>::min() && rounded <= std::numeric_limits<Integer>::max()))
        return std::nullopt;
    return static_cast<Integer>(rounded);
}

// TRUE and FALSE match in any case; otherwise a number is true unless it is 0. Text that is
// neither gives nothing rather than false, which makes a CREATE parse fail instead of quietly
// clearing the flag.
std::optional<bool> Truth(const std::string& value) {
    const std::string upper = UCase(Trim(value));
    if (upper == "TRUE") return true;
    if (upper == "FALSE") return false;
    if (const auto number = WholeNumber(value)) return *number != 0;
    return std::nullopt;
}

// "CURRENT USER": the logged-on user while impersonating, else the installer's account.
std::string UserValue(const std::string& value) {
    if (UCase(Trim(value)) != "CURRENT USER") return value;
    return Impersonation.Impersonating ? Trim(Impersonation.LoggedOnUser) : Impersonation.ProcessUser;
}

bool IsList(Kind kind) { return kind == Kind::List16 || kind == Kind::List32; }

// The value with its symbols replaced; a list's elements OR-ed into one number.
std::optional<std::string> Substituted(const std::string& value, bool split, bool runText) {
    const auto& symbols = Symbols(runText);
    std::vector<std::string> elements;
    // Only list keys are cut at commas; elsewhere a comma is ordinary text, so a description such
    // as "Updates, weekly" stays whole. A list without a comma yields one element.
    if (split) {
        std::size_t start = 0;
        for (std::size_t comma; (comma = value.find(',', start)) != std::string::npos; start = comma + 1)
            elements.push_back(value.substr(start, comma - start));
        elements.push_back(value.substr(start));
    } else {
        elements.push_back(value);
    }
    // The whole element must equal the symbol, and text fields are no exception: in a CREATE text
    // the task name "Monday" becomes "2", while "Monday backup" is kept.
    for (std::string& element : elements)
        if (const auto it = symbols.find(UCase(Trim(element))); it != symbols.end())
            element = std::to_string(it->second);
    // A single element skips the OR step and stays text, so a lone number reaches Store unrounded
    // and its range is judged there by the field's own type.
    if (elements.size() == 1) return Trim(elements[0]);
    std::int32_t combined = 0;
    for (const std::string& element : elements) {
        // Elements are rounded before they are combined, and one outside 32 bits voids the whole
        // list. The combined number goes back as text because Store converts it again, where a
        // 16-bit list key still has to fit its smaller range.
        const auto number = Rounded<std::int32_t>(Val(element));
        if (!number) return std::nullopt;
        combined |= *number;
    }
    return std::to_string(combined);
}

using Field = std::variant<std::string TaskDefinitionValues::*, std::int16_t TaskDefinitionValues::*,
                           std::int32_t TaskDefinitionValues::*, bool TaskDefinitionValues::*>;

// The kind must produce the type the member pointer names (Text, User and Time a string, Flag a
// bool). With a mismatched pair Store finds the matching result empty and refuses every value.
struct KeyRow {
    Kind kind;
    Field field;
};

using D = TaskDefinitionValues;

// Row names must be upper case, as the lookup goes through UCase. ACTIONEMAILATTACHMENT with and
// without "(0)" write the same field, so the later line wins.
const std::map<std::string, KeyRow>& DefinitionKeys() {
    static const std::map<std::string, KeyRow> keys = {
        {"TASKNAME", {Kind::Text, &D::TASKNAME}},
        {"TASKDESC", {Kind::Text, &D::TASKDESC}},
        {"TASKFOLDER", {Kind::Text, &D::TASKFOLDER}},
        {"TASKAUTHOR", {Kind::Text, &D::TASKAUTHOR}},
        {"ACTIONTYPE", {Kind::Int16, &D::ACTIONTYPE}},
        {"ACTIONEXE", {Kind::Text, &D::ACTIONEXE}},
        {"ACTIONEXEARGS", {Kind::Text, &D::ACTIONEXEARGS}},
        {"ACTIONEXEWORKINGDIRECTORY", {Kind::Text, &D::ACTIONEXEWORKINGDIRECTORY}},
        {"ACTIONSHOWMSGTEXT", {Kind::Text, &D::ACTIONSHOWMSGTEXT}},
        {"ACTIONSHOWMSGTITLE", {Kind::Text, &D::ACTIONSHOWMSGTITLE}},
        {"ACTIONEMAILSERVER", {Kind::Text, &D::ACTIONEMAILSERVER}},
        {"ACTIONEMAILFROM", {Kind::Text, &D::ACTIONEMAILFROM}},
        {"ACTIONEMAILREPLYTO", {Kind::Text, &D::ACTIONEMAILREPLYTO}},
        {"ACTIONEMAILTO", {Kind::Text, &D::ACTIONEMAILTO}},
        {"ACTIONEMAILSUBJECT", {Kind::Text, &D::ACTIONEMAILSUBJECT}},
        {"ACTIONEMAILBODY", {Kind::Text, &D::ACTIONEMAILBODY}},
        {"ACTIONEMAILATTACHMENT", {Kind::Text, &D::ACTIONEMAILATTACHMENT}},
        {"ACTIONEMAILATTACHMENT(0)", {Kind::Text, &D::ACTIONEMAILATTACHMENT}},
        {"LOGONTYPE", {Kind::Int16, &D::LOGONTYPE}},
        {"GROUPID", {Kind::Text, &D::GROUPID}},
        {"USERID", {Kind::User, &D::USERID}},
        {"PW", {Kind::Text, &D::PW}},
        {"HIDDEN", {Kind::Flag, &D::HIDDEN}},
        {"RUNELEVATED", {Kind::Flag, &D::RUNELEVATED}},
        {"RUNELEVATEDCREATEANYWAY", {Kind::Flag, &D::RUNELEVATEDCREATEANYWAY}},
        {"WAKETORUN", {Kind::Flag, &D::WAKETORUN}},
        {"PRIORITY", {Kind::Int16, &D::PRIORITY}},
        {"EXECUTIONTIMELIMIT", {Kind::Text, &D::EXECUTIONTIMELIMIT}},
        {"BLOCKHARDTERMINATE", {Kind::Flag, &D::BLOCKHARDTERMINATE}},
        {"NOBATTERYSTART", {Kind::Flag, &D::NOBATTERYSTART}},
        {"STOPIFGOINGONBATTERY", {Kind::Flag, &D::STOPIFGOINGONBATTERY}},
        {"STARTWHENAVAILABLE", {Kind::Flag, &D::STARTWHENAVAILABLE}},
        {"RUNONLYIFIDLE", {Kind::Flag, &D::RUNONLYIFIDLE}},
        {"IDLEDURATION", {Kind::Text, &D::IDLEDURATION}},
        {"IDLEWAITTIMEOUT", {Kind::Text, &D::IDLEWAITTIMEOUT}},
        {"STOPONIDLEEND", {Kind::Flag, &D::STOPONIDLEEND}},
        {"RESTARTONIDLE", {Kind::Flag, &D::RESTARTONIDLE}},
        {"MULTIPLEINSTANCES", {Kind::Int16, &D::MULTIPLEINSTANCES}},
        {"RESTARTCOUNT", {Kind::Int16, &D::RESTARTCOUNT}},
        {"RESTARTINTERVAL", {Kind::Text, &D::RESTARTINTERVAL}},
        {"RUNONLYIFNETWORKAVAIL", {Kind::Flag, &D::RUNONLYIFNETWORKAVAIL}},
        {"NETWORKNAME", {Kind::Text, &D::NETWORKNAME}},
        {"NETWORKID", {Kind::Text, &D::NETWORKID}},
        {"TRIGGERTYPE", {Kind::Int32, &D::TRIGGERTYPE}},
        {"TRIGGERSTARTTIME", {Kind::Time, &D::TRIGGERSTARTTIME}},
        {"TRIGGERSTOPTIME", {Kind::Time, &D::TRIGGERSTOPTIME}},
        {"TRIGGERREPEATINTERVAL", {Kind::Text, &D::TRIGGERREPEATINTERVAL}},
        {"TRIGGERREPEATDURATION", {Kind::Text, &D::TRIGGERREPEATDURATION}},
        {"TRIGGERREPEATSTOPATDURATIONEND", {Kind::Flag, &D::TRIGGERREPEATSTOPATDURATIONEND}},
        {"TRIGGERDAYSINTERVAL", {Kind::Int16, &D::TRIGGERDAYSINTERVAL}},
        {"TRIGGERWEEKSINTERVAL", {Kind::Int16, &D::TRIGGERWEEKSINTERVAL}},
        {"TRIGGERDAYSOFWEEK", {Kind::List16, &D::TRIGGERDAYSOFWEEK}},
        {"TRIGGERDAYSOFMONTH", {Kind::List32, &D::TRIGGERDAYSOFMONTH}},
        {"TRIGGERMONTHSOFYEAR", {Kind::List16, &D::TRIGGERMONTHSOFYEAR}},
        {"TRIGGERRUNONLASTDAYOFMONTH", {Kind::Flag, &D::TRIGGERRUNONLASTDAYOFMONTH}},
        {"TRIGGERWEEKSOFMONTH", {Kind::List16, &D::TRIGGERWEEKSOFMONTH}},
        {"TRIGGERRUNONLASTWEEKOFMONTH", {Kind::Flag, &D::TRIGGERRUNONLASTWEEKOFMONTH}},
        {"TRIGGERDELAY", {Kind::Text, &D::TRIGGERDELAY}},
        {"TRIGGERUSERID", {Kind::User, &D::TRIGGERUSERID}},
        {"TRIGGERSTATECHANGE", {Kind::StrictInt16, &D::TRIGGERSTATECHANGE}},
    };
    return keys;
}

// The value converted to kind and stored in target; false when it does not convert.
template <typename Record>
bool Store(
    Record& record,
    const std::variant<std::string Record::*, std::int16_t Record::*, std::int32_t Record::*, bool Record::*>& field,
    Kind kind, const std::string& value) {
    // The switch fills at most one of these, chosen by kind; the visit below then reads the one
    // that fits the field's type. If that one is empty, the record is left untouched and false is
    // returned.
    std::optional<std::string> text;
    std::optional<std::int16_t> int16;
    std::optional<std::int32_t> int32;
    std::optional<bool> flag;
    switch (kind) {
        case Kind::Text: text = value; break;
        case Kind::User: text = UserValue(value); break;
        // NOW forms become a fixed date and time here, relative to the moment of the parse.
        case Kind::Time: text = ParseTaskTime(value); break;
        case Kind::Int16:
        case Kind::List16: int16 = Rounded<std::int16_t>(Val(value)); break;
        case Kind::Int32:
        case Kind::List32: int32 = Rounded<std::int32_t>(Val(value)); break;
        case Kind::StrictInt16:
            if (const auto number = WholeNumber(value)) int16 = Rounded<std::int16_t>(*number);
            break;
        case Kind::Flag: flag = Truth(value); break;
    }
    return std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                if (!text) return false;
                record.*member = *text;
            } else if constexpr (std::is_same_v<Value, std::int16_t>) {
                if (!int16) return false;
                record.*member = *int16;
            } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                if (!int32) return false;
                record.*member = *int32;
            } else {
                if (!flag) return false;
                record.*member = *flag;
            }
            return true;
        },
        field);
}

using RunField = std::variant<std::string TaskRunValues::*, std::int16_t TaskRunValues::*,
                              std::int32_t TaskRunValues::*, bool TaskRunValues::*>;
struct RunRow {
    Kind kind;
    RunField field;
};

const std::map<std::string, RunRow>& RunKeys() {
    static const std::map<std::string, RunRow> keys = {
        {"TASKNAME", {Kind::Text, &TaskRunValues::Name}},
        {"TASKFOLDER", {Kind::Text, &TaskRunValues::Folder}},
        {"EXEPARAMS", {Kind::Text, &TaskRunValues::ExeParams}},
        {"SESSIONID", {Kind::Int16, &TaskRunValues::SessionId}},
        {"EXTRAFLAGS", {Kind::List16, &TaskRunValues::ExtraFlags}},
        {"USERACCT", {Kind::Text, &TaskRunValues::UserAccount}},
    };
    return keys;
}

const std::map<std::string, RunRow>& DeleteKeys() {
    static const std::map<std::string, RunRow> keys = {
        {"TASKNAME", {Kind::Text, &TaskRunValues::Name}},
        {"TASKFOLDER", {Kind::Text, &TaskRunValues::Folder}},
        {"NOSTOP", {Kind::Flag, &TaskRunValues::NoStop}},
    };
    return keys;
}

// A RUN or DELETE pair; a value that does not convert is passed over.
void SetTaskRunKey(const std::map<std::string, RunRow>& keys, bool symbols, const std::string& key,
                   const std::string& value) {
    const auto it = keys.find(UCase(key));
    if (it == keys.end()) return;
    // DELETE passes symbols as false, so its values stay literal. For RUN the final true selects
    // the TASK_RUN_ table: "TASK_RUN_AS_SELF,TASK_RUN_USE_SESSION_ID" becomes 1 | 4 = 5.
    const auto substituted = symbols ? Substituted(value, IsList(it->second.kind), true) : std::optional(value);
    if (substituted) (void)Store(TaskRunParameters, it->second.field, it->second.kind, *substituted);
}

std::string WithoutQuotes(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c != '"') out += c;
    return out;
}

}  // namespace

bool SetTaskDefinitionKey(const std::string& key, const std::string& value) {
    const auto it = DefinitionKeys().find(UCase(key));
    if (it == DefinitionKeys().end()) return true;
    const auto substituted = Substituted(value, IsList(it->second.kind), false);
    return substituted && Store(TaskDefinition, it->second.field, it->second.kind, *substituted);
}

bool ProcessTaskItemText(const std::string& text, const std::string& type, const std::string& separator) {
    // Both records are reset whatever the type, so nothing from an earlier text survives, even
    // when this parse fails.
    TaskDefinition = {};
    TaskRunParameters = {};
    const std::string kind = UCase(type);
    std::size_t start = 0;
    // The <= lets the empty rest after a final CR LF pass as one more line, which is then skipped.
    // After the last line start is size + 2, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 2;
        // An empty separator would be found at position 0 of every line, so it is treated as not
        // found and no line yields a pair.
        const std::size_t at = separator.empty() ? std::string::npos : line.find(separator);
        if (at == std::string::npos) continue;
        // Only the first separator splits, so with ":" the line TRIGGERSTARTTIME:NOWT10:30:00
        // keeps the colons of its value.
        const std::string key = Trim(line.substr(0, at));
        // The second Trim removes blanks that stood inside the quotes: " abc " ends up as abc.
        const std::string value = Trim(WithoutQuotes(Trim(line.substr(at + separator.size()))));
        // An empty value leaves the field as it is, so a RUN text with nothing after TASKFOLDER
        // keeps the default "\".
        if (value.empty()) continue;
        if (kind == "RUN") {
            SetTaskRunKey(RunKeys(), true, key, value);
        } else if (kind == "DELETE") {
            SetTaskRunKey(DeleteKeys(), false, key, value);
        } else if (kind == "CREATE" || kind.empty()) {
            if (!SetTaskDefinitionKey(key, value)) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace installer
