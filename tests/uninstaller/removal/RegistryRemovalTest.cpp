// The REGISTRY section undone: keys and values back, made keys gone from the last to the
// first, conditions, "<USING>" data, the uninstall entry under "/NR", and the logged-on
// user's hive when the uninstaller acts for him.
#include "RemovalFixture.h"
#include "installer/common/Impersonation.h"
#include "installer/settings/SetupSettings.h"
#include "uninstaller/removal/RegistryRemoval.h"
#include "uninstaller/removal/UninstallRegistry.h"
#include "win32/Processes.h"
#include "win32/Security.h"

namespace {

using namespace removaltest;

// Windows compares key names without regard to case, so the definition lines below that spell this
// path in capitals or in lower case still reach the same keys.
const std::string kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Each case fills the shared Definition with what an uninstall definition file would list, makes
// the registry state with the installer's own helpers, runs one or more undo steps and reads the
// registry back. Keys, values and checks all go through the registry view in force at the time,
// which is state shared with the code under test.
class RegistryRemovalTest : public RemovalFixture {
protected:
    // Done before a case makes its first key, so that its keys land in the view the undo steps
    // use. A case that changes the mode or the view afterwards has to select again.
    RegistryRemovalTest() { uninstaller::SelectRegistryItemView(); }

    static void MakeKey(HKEY root, const std::string& key) { installer::CreateRegistryKey(key, root); }
    // The key is made first, so a case can set a value without preparing its key.
    static void SetText(HKEY root, const std::string& key, const std::string& name, const std::string& text) {
        MakeKey(root, key);
        installer::SetRegistryValue(root, key, name, text, 0, REG_SZ);
    }
    static bool KeyExists(HKEY root, const std::string& key) { return installer::RegKeyExists(root, key); }
    // The value's text (a number as its text); nothing when it does not read.
    static std::optional<std::string> Value(HKEY root, const std::string& key, const std::string& name) {
        // RegValueExists also loads what it finds into the shared installer::RegistryValue, which
        // the next line reads; another lookup in between would replace it. An absent value gives
        // nullopt, which stays distinct from an empty text.
        if (!installer::RegValueExists(root, key, name)) return std::nullopt;
        return installer::RegistryValue.Type == REG_DWORD ? std::to_string(installer::RegistryValue.Number)
                                                          : installer::RegistryValue.Text;
    }

    // Without a type and condition this is a plain text that is put back unconditionally.
    // UsingFile and LineNumber are left for the caller to set.
    static installer::SetKeyValueItem Item(const std::string& key, const std::string& name, const std::string& data,
                                           const std::string& type = "STRING",
                                           const std::string& condition = installer::NoValueMarker) {
        installer::SetKeyValueItem item;
        item.Key = key;
        item.ValueName = name;
        item.Data = data;
        item.ValueType = type;
        item.Condition = condition;
        return item;
    }

    // Old keys come back before old values, so a value can go into a key that CreateKeys has just
    // brought back, and values are deleted before the keys that hold them.
    static void UndoAll() {
        uninstaller::RestoreRegistryKeys();
        uninstaller::RestoreRegistryValues();
        uninstaller::DeleteRegistryValues();
        uninstaller::DeleteRegistryKeys();
    }
};

// DeleteKeys lists parents before children, as an install makes them. Walked from the end, Axes
// goes first, then Velquin, then Fenlo; walked from the start, Fenlo would still have a key below
// it and stay.
TEST_F(RegistryRemovalTest, KeysGoFromTheLastToTheFirstAndDeletedOnesComeBack) {
    MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo\\Velquin\\Axes");
    MakeKey(HKEY_CURRENT_USER, "SOFTWARE\\Fenlo");
    // A path without a root means HKEY_LOCAL_MACHINE: the two bare lines must remove the keys made
    // there, or Fenlo could not go.
    Definition.DeleteKeys = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo", "SOFTWARE\\Fenlo\\Velquin",
                             "SOFTWARE\\Fenlo\\Velquin\\Axes", "HKEY_CURRENT_USER\\SOFTWARE\\Fenlo"};
    // The case makes neither Old Tool nor Settings, so the missing parent has to be made on the
    // way.
    Definition.CreateKeys = {"HKEY_CURRENT_USER\\SOFTWARE\\Old Tool\\Settings"};
    UndoAll();
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo")) << "children first, then the parent";
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Fenlo"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Old Tool\\Settings"));
}

TEST_F(RegistryRemovalTest, AKeyWithKeysOfItsOwnStays) {
    // This makes Fenlo as well, with a key below it that no definition line names. Deleting Fenlo
    // with its whole tree would take that key along.
    MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo\\Someone Else's");
    Definition.DeleteKeys = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo"};
    UndoAll();
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo\\Someone Else's"));
}

// With registry processing off, DeleteRegistryKeys leaves all the listed keys, and
// DeleteUninstallEntry then removes just the line it recognises as the entry. It recognises it by
// the capital spelling of the path, not by which key the path reaches.
TEST_F(RegistryRemovalTest, NoRegistryProcessingRemovesOnlyTheUninstallEntry) {
    MakeKey(HKEY_LOCAL_MACHINE, kUninstallKey + "\\Velquin");
    MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo");
    MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lower");
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Path", "new");
    Definition.DeleteKeys = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo",
                             // lower case: not the entry as the installer writes it
                             "HKEY_LOCAL_MACHINE\\software\\microsoft\\windows\\currentversion\\uninstall\\Lower",
                             "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\Velquin"};
    Definition.SetKeyValues = {Item("HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo", "Path", "old")};
    Definition.DeleteValues = {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo", "Path"}};
    // The same key that the lower-case line names, made so that its survival at the end means
    // something.
    MakeKey(HKEY_LOCAL_MACHINE, kUninstallKey + "\\Lower");
    Question.NOREGISTRYPROCESS = true;
    uninstaller::DeleteRegistryKeys();
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey + "\\Velquin")) << "the entry goes last";
    uninstaller::DeleteUninstallEntry();
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey + "\\Velquin"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey + "\\Lower"));
    // Reading the value also shows that its key stayed, although DeleteKeys names it.
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Path"), "new");
}

// The two views keep separate keys under one path, so the same entry is made in both and only the
// 64-bit one may go.
TEST_F(RegistryRemovalTest, TheUninstallEntryOfASixtyFourBitInstallGoesFromTheSixtyFourBitView) {
    Definition.SixtyFourBitMode = 2;
    installer::SetRegistryAccess64();
    MakeKey(HKEY_LOCAL_MACHINE, kUninstallKey + "\\Velquin");
    installer::SetRegistryAccess32();
    MakeKey(HKEY_LOCAL_MACHINE, kUninstallKey + "\\Velquin");
    // The setup above left the 32-bit view on and changed the mode after the constructor had
    // selected a view, so the choice is made afresh.
    uninstaller::SelectRegistryItemView();
    Definition.DeleteKeys = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\Velquin"};
    uninstaller::DeleteUninstallEntry();
    // KeyExists looks through the view in force, hence a switch before each check.
    installer::SetRegistryAccess64();
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey + "\\Velquin"));
    installer::SetRegistryAccess32();
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey + "\\Velquin")) << "another program's, in the other view";
}

// The type decides both how the current value is written and which value is to be restored;
// written tells whether the restored one must replace it.
struct ConditionCase {
    const char* name;
    std::optional<std::string> current;  // nothing: no value
    std::string type, condition;
    bool written;
};

class Condition : public RegistryRemovalTest, public ::testing::WithParamInterface<ConditionCase> {};

// Only the restoring step runs. For "Contained" the current text "C:\Fenlo;C:\Tools" holds the
// condition "C:\Fenlo", so "old" is written; for "Other" the text "C:\Tools" does not, so it
// stays.
TEST_P(Condition, DecidesWhetherTheOldValueComesBack) {
    const ConditionCase& c = GetParam();
    MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo");
    if (c.current) {
        if (c.type == "DWORD")
            installer::SetRegistryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "V", "",
                                        static_cast<std::uint32_t>(std::stoul(*c.current)), REG_DWORD);
        else
            SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "V", *c.current);
    }
    // Differs from every current value in the table, so a written value cannot be mistaken for one
    // left alone.
    const std::string restored = c.type == "DWORD" ? "7" : "old";
    Definition.SetKeyValues = {Item("HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo", "V", restored, c.type, c.condition)};
    uninstaller::RestoreRegistryValues();
    // Value turns a number into text, so one comparison serves both types. For "Missing" both
    // sides are nullopt: a condition on an absent value must not create it.
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "V"), c.written ? std::optional(restored) : c.current);
}

// "None" and "Missing" both start without a value; only the condition sets them apart.
const ConditionCase kConditionCases[] = {
    {"None", std::nullopt, "STRING", installer::NoValueMarker, true},
    {"Equal", "C:\\Fenlo", "STRING", "C:\\Fenlo", true},
    {"Contained", "C:\\Fenlo;C:\\Tools", "STRING", "C:\\Fenlo", true},
    {"Other", "C:\\Tools", "STRING", "C:\\Fenlo", false},
    {"Missing", std::nullopt, "STRING", "C:\\Fenlo", false},
    {"NumberEqual", "3", "DWORD", "3", true},
    {"NumberOther", "4", "DWORD", "3", false},
};

// The names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Condition, ::testing::ValuesIn(kConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryRemovalTest, TwoPercentSignsMakeAnExpandableText) {
    MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo");
    // Both items are of type STRING, so the data alone decides: "%ProgramFiles%\Fenlo" has two
    // percent signs and becomes expandable, "50% speed" has one and stays plain.
    Definition.SetKeyValues = {Item("HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo", "Two", "%ProgramFiles%\\Fenlo"),
                               Item("SOFTWARE\\Fenlo", "One", "50% speed")};
    uninstaller::RestoreRegistryValues();
    // An assertion, because the type on the next line is only meaningful after a successful
    // lookup.
    ASSERT_TRUE(installer::RegValueExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Two"));
    EXPECT_EQ(installer::RegistryValue.Type, static_cast<DWORD>(REG_EXPAND_SZ));
    ASSERT_TRUE(installer::RegValueExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "One"));
    EXPECT_EQ(installer::RegistryValue.Type, static_cast<DWORD>(REG_SZ));
}

TEST_F(RegistryRemovalTest, AUsingLineTakesItsDataFromTheFile) {
    MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo");
    machine_.WriteFile(kProgram + "\\old.txt", "first\r\n  second value  \r\nthird\r\n");
    auto item = Item("HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo", "V", "fallback");
    item.UsingFile = kProgram + "\\old.txt";
    item.LineNumber = 2;
    auto beyond = Item("SOFTWARE\\Fenlo", "Last", "fallback");
    beyond.UsingFile = kProgram + "\\old.txt";
    beyond.LineNumber = 9;
    auto missing = Item("SOFTWARE\\Fenlo", "Missing", "fallback");
    missing.UsingFile = kProgram + "\\gone.txt";
    missing.LineNumber = 1;
    Definition.SetKeyValues = {item, beyond, missing};
    uninstaller::RestoreRegistryValues();
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "V"), "second value");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Last"), "third");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Missing"), "fallback");
}

// The deletion leaves a mark in the shared State; the case checks that mark, not a call to the
// shell.
TEST_F(RegistryRemovalTest, ClassesRootItemsTellTheShell) {
    MakeKey(HKEY_CLASSES_ROOT, ".fvq");
    Definition.DeleteKeys = {"HKEY_CLASSES_ROOT\\.fvq"};
    uninstaller::DeleteRegistryKeys();
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".fvq"));
    EXPECT_TRUE(State.ClassesRootTouched);
}

// An administrator's account removes what the install did for the standard user at the
// desktop: HKEY_CURRENT_USER is that user's hive.
TEST_F(RegistryRemovalTest, ActingForTheLoggedOnUserUndoesHisHive) {
    // Two different accounts, so that the process's own hive and the desktop user's hive are
    // different keys.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-500", true, "C:\\Users\\Admin"};
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
    });
    MakeKey(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Fenlo");
    MakeKey(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Fenlo\\Velquin");
    // The same path in the administrator's own hive, to catch a deletion that goes to the wrong
    // user.
    MakeKey(HKEY_CURRENT_USER, "Software\\Fenlo\\Velquin");
    HANDLE token = nullptr;
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
    // The undo steps find the token in this shared state, so it must be in place before they run;
    // CloseUserToken at the end gives it up.
    installer::Impersonation.UserToken = token;
    State.ActForUser = true;
    Definition.DeleteKeys = {"HKEY_CURRENT_USER\\Software\\Fenlo", "HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin"};
    Definition.SetKeyValues = {Item("HKEY_CURRENT_USER\\Software\\Old", "V", "jane's")};
    Definition.CreateKeys = {"HKEY_CURRENT_USER\\Software\\Old"};
    UndoAll();
    // Each step that took on the user's identity must have dropped it again by now.
    EXPECT_FALSE(installer::Impersonation.Impersonating);
    EXPECT_FALSE(KeyExists(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Fenlo"));
    // Software\Old was not there before: the key had to be brought back in her hive first, then
    // its value.
    EXPECT_EQ(Value(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Old", "V"), "jane's");
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Fenlo\\Velquin")) << "the administrator's own stays";
    installer::CloseUserToken();
}

}  // namespace
