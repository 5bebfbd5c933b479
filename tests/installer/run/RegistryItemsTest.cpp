/*
 * Runs the installer's registry steps and checks what the registry holds afterwards and, in
 * several tests, which undo lines the steps added to UninstallRegistryLines. The tests put items
 * in the global installer::Setup, call the matching Process function and look up the result, which
 * the registry helpers leave in the shared installer::RegistryValue. The fixture first selects the
 * 32-bit view and makes the test key. Values meant as already present must be set before the step
 * runs, because the undo lines are built from them.
 */
#include "installer/run/RegistryItems.h"

#include <gtest/gtest.h>

#include <cstring>

#include "InstallRunFixture.h"
#include "installer/common/RegistryHelpers.h"

namespace {

installer::SetupSettings& Definition() { return installer::Setup; }

// The registry calls take the root and the key apart, while the items name both in one path; kPath
// is that joined form.
const char* const kKey = "SOFTWARE\\Fenlo";
const std::string kPath = std::string("HKEY_LOCAL_MACHINE\\") + kKey;

class RegistryItemsTest : public runtest::InstallRunFixture {
protected:
    RegistryItemsTest() {
        // The chosen view outlives a test, so each one starts by selecting the 32-bit view again.
        installer::SetRegistryAccess32();
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegCloseKey(key);
        // Tests compare the whole list of undo lines, so one left from elsewhere would fail them.
        Definition().UninstallRegistryLines.clear();
    }

    static void SetText(const char* name, const std::string& text, DWORD type = REG_SZ) {
        HKEY key = nullptr;
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key);
        // The size includes the terminating null, as string values need; with REG_BINARY, "bin" is
        // therefore stored as four bytes.
        RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                      static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }
    static void SetNumber(const char* name, DWORD number) {
        HKEY key = nullptr;
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key);
        RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
        RegCloseKey(key);
    }
    // The lookup fills the shared RegistryValue; returning it by value gives the caller a copy
    // that later lookups cannot change. Whether the value was found is not reported.
    static installer::SharedRegistryValue Read(const char* name) {
        installer::RegValueExists(HKEY_LOCAL_MACHINE, kKey, name);
        return installer::RegistryValue;
    }
    static void AddSet(const std::string& name, const std::string& data, const std::string& type,
                       const std::string& condition) {
        installer::SetKeyValueItem item;
        item.Key = kPath;
        item.ValueName = name;
        item.Data = data;
        item.ValueType = type;
        // An empty condition is turned into the marker for "none given", so a table row with ""
        // writes whatever was there before.
        item.Condition = condition.empty() ? installer::NoValueMarker : condition;
        item.LineNumber = 1;
        item.SourceLine = "SETKEYVALUE:" + kPath + "<VALUE>" + name + "<TO>" + data;
        Definition().SetKeyValues.push_back(item);
    }
};

// SETKEYVALUE: the condition decides the write; the undo line sets back what was there.
struct SetCase {
    const char* name;
    // "e:<text>" is understood as well: an expandable string (REG_EXPAND_SZ).
    const char* existing;  // "" none, "t:<text>", "d:<number>", "b:" a binary value
    const char* type;
    const char* data;
    const char* condition;
    // "x:<text>" is understood as well and requires REG_EXPAND_SZ. With "t:" only the text is
    // compared, not the type; with "d:" both type and number are.
    const char* after;     // the value afterwards ("t:..." / "d:..."); "" unchanged
    const char* undoLine;  // "" none
};

class SetKeyValueTest : public RegistryItemsTest, public ::testing::WithParamInterface<SetCase> {};

// Each row sets up value V, runs one SETKEYVALUE item on it and compares the value and the full
// list of undo lines.
TEST_P(SetKeyValueTest, ConditionAndUndoLine) {
    const SetCase& c = GetParam();
    const std::string existing = c.existing;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "t: old " stores " old " with its spaces.
    if (existing.rfind("t:", 0) == 0) SetText("V", existing.substr(2));
    if (existing.rfind("e:", 0) == 0) SetText("V", existing.substr(2), REG_EXPAND_SZ);
    if (existing.rfind("d:", 0) == 0) SetNumber("V", static_cast<DWORD>(std::stoul(existing.substr(2))));
    if (existing == "b:") SetText("V", "bin", REG_BINARY);
    AddSet("V", c.data, c.type, c.condition);
    installer::ProcessSetKeyValueItems();
    const auto value = Read("V");
    const std::string after = c.after;
    if (after.rfind("t:", 0) == 0) {
        EXPECT_EQ(value.Text, after.substr(2));
    } else if (after.rfind("x:", 0) == 0) {
        EXPECT_EQ(value.Type, static_cast<DWORD>(REG_EXPAND_SZ));
        EXPECT_EQ(value.Text, after.substr(2));
    } else if (after.rfind("d:", 0) == 0) {
        EXPECT_EQ(value.Type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(value.Number, std::stoul(after.substr(2)));
    }
    // An empty undoLine expects an empty list, not a list holding one empty line.
    const std::vector<std::string> undo =
        std::string(c.undoLine).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.undoLine};
    EXPECT_EQ(Definition().UninstallRegistryLines, undo);
}

const std::string P = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo";
// A text condition is met when the old value contains it. Numbers are compared the same way, as
// decimal text: 15 contains "5" and is overwritten, 7 does not and stays. An old value that a
// statement cannot restore exactly (binary, text holding <TO>, expandable text without variables)
// gets no undo line at all; a DELETEVALUE there would remove a value that existed before the
// install.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetKeyValueTest,
    ::testing::Values(SetCase{"NewValueUndoneByDelete", "", "STRING", "x", "", "t:x",
                              "DELETEVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>V"},
                      SetCase{"OldTextKeptUntrimmed", "t: old ", "STRING", "x", "", "t:x",
                              "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>V<TO> old "},
                      SetCase{"TwoPercentSignsExpand", "", "STRING", "%ProgramFiles%\\Fenlo", "",
                              "x:%ProgramFiles%\\Fenlo", "DELETEVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>V"},
                      SetCase{"NotExistWritesOnlyAMissingValue", "t:keep", "STRING", "x", "<NOTEXIST>", "t:keep", ""},
                      SetCase{"ExistWritesAnExistingValue", "t:old", "STRING", "x", "<EXIST>", "t:x",
                              "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>V<TO>old"},
                      SetCase{"TextConditionIsCaseSensitive", "t:xABCx", "STRING", "x", "abc", "t:xABCx", ""},
                      SetCase{"TextConditionContained", "t:xabcx", "STRING", "x", "abc", "t:x",
                              "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>V<TO>xabcx"},
                      SetCase{"DwordConditionAsDecimalText", "d:15", "DWORD", "7", "5", "d:7",
                              "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>V<TO>15<TYPE>DWORD"},
                      SetCase{"DwordConditionNotMet", "d:7", "DWORD", "9", "5", "d:7", ""},
                      SetCase{"OldDwordComesBackAsDword", "d:3", "STRING", "x", "", "t:x",
                              "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>V<TO>3<TYPE>DWORD"},
                      SetCase{"OldValueOfAnotherTypeIsNotDeletedAtUninstall", "b:", "STRING", "x", "", "t:x", ""},
                      SetCase{"OldTextWithAStatementMarkerIsNotRecorded", "t:a<TO>b", "STRING", "x", "", "t:x", ""},
                      SetCase{"OldExpandTextWithoutVariablesIsNotRecordedAsText", "e:plain", "STRING", "x", "", "t:x",
                              ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Only levels that were missing get a line: Software has none, and the repeated path adds nothing
// because its keys exist by then. Undone from the last line to the first, B goes before its parent
// A.
TEST_F(RegistryItemsTest, CreateKeyRecordsEveryNewLevelShallowestFirst) {
    Definition().CreateKeys = {"HKEY_CURRENT_USER\\Software\\A\\B", "HKEY_CURRENT_USER\\Software\\A\\B", "Software\\C"};
    installer::ProcessCreateKeyItems();
    EXPECT_EQ(Definition().UninstallRegistryLines,
              (std::vector<std::string>{"DELETEKEY:HKEY_CURRENT_USER\\Software\\A",
                                        "DELETEKEY:HKEY_CURRENT_USER\\Software\\A\\B",
                                        "DELETEKEY:HKEY_CURRENT_USER\\Software\\C"}));  // takes the root before it
    EXPECT_TRUE(installer::RegKeyExists(HKEY_CURRENT_USER, "Software\\C"));
}

// An empty value name means the key's default value, so its undo line has nothing between <VALUE>
// and <TO>. The refused SOFTWARE key leaves no undo line, and the deleted Sub key is recorded as a
// CREATEKEY.
TEST_F(RegistryItemsTest, DeleteValueOfTheDefaultValueAndDeleteKey) {
    SetText("", "default text");
    Definition().DeleteValues = {{kPath, ""}};
    Definition().DeleteKeys = {kPath + "\\Sub", "HKEY_LOCAL_MACHINE\\SOFTWARE"};
    HKEY key = nullptr;
    // The key has to exist before the delete step runs, or there would be nothing to delete and
    // record.
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo\\Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegCloseKey(key);
    installer::ProcessDeleteValueItems();
    installer::ProcessDeleteKeyItems();
    EXPECT_EQ(
        Definition().UninstallRegistryLines,
        (std::vector<std::string>{"SETKEYVALUE:" + kPath + "<VALUE><TO>default text", "CREATEKEY:" + kPath + "\\Sub"}));
    EXPECT_FALSE(installer::RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo\\Sub"));
    EXPECT_TRUE(installer::RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE"));  // has subkeys: refused
}

TEST_F(RegistryItemsTest, SourceFileLineBecomesTheData) {
    // The file has two lines of text. LineNumber 3 below still yields the second one, with the
    // spaces around it trimmed, and the item's own Data is replaced.
    machine_.WriteFile("C:\\Setup\\serial.txt", "first\r\n  second  \r\n");
    AddSet("Serial", "unused", "STRING", "");
    Definition().SetKeyValues.back().UsingFile = "C:\\Setup\\serial.txt";
    Definition().SetKeyValues.back().LineNumber = 3;
    installer::ProcessSetKeyValueItems();
    EXPECT_EQ(Read("Serial").Text, "second");
}

// Only .abc produces statements; .company and .exe add neither keys nor values. The class name is
// "file" plus the extension without its dot, here fileabc.
TEST_F(RegistryItemsTest, FileTypeAssociationsBecomeStatements) {
    Definition().FileTypes = {{".abc", "C:\\P\\app.exe", "C:\\P\\app.exe"}, {".company", "x", "x"}, {".exe", "y", "y"}};
    installer::AddFileTypeAssociations();
    EXPECT_EQ(Definition().CreateKeys,
              (std::vector<std::string>{"HKEY_CLASSES_ROOT\\.abc", "HKEY_CLASSES_ROOT\\fileabc\\shell\\open\\command",
                                        "HKEY_CLASSES_ROOT\\fileabc\\DefaultIcon"}));
    ASSERT_EQ(Definition().SetKeyValues.size(), 3u);
    // The quotes around %1 keep a document path with spaces together as one argument.
    EXPECT_EQ(Definition().SetKeyValues[1].Data, "C:\\P\\app.exe \"%1\"");
    // Cleared after the statements were added, so the true expected below must come from
    // processing the items.
    Definition().FORCESHELLUPDATE = false;
    installer::ProcessCreateKeyItems();
    installer::ProcessSetKeyValueItems();
    EXPECT_TRUE(Definition().FORCESHELLUPDATE);
    // The default value of the extension's key names the class that holds the open command and the
    // icon.
    installer::RegValueExists(HKEY_CLASSES_ROOT, ".abc", "");
    EXPECT_EQ(installer::RegistryValue.Text, "fileabc");
}

TEST_F(RegistryItemsTest, ItemsOfA64BitInstallGoToThe64BitView) {
    installer::SelectRegistryItemAccess(true, true);
    AddSet("Bits", "64", "STRING", "");
    // SOFTWARE has separate 32-bit and 64-bit views, so a value written to one does not show in
    // the other.
    Definition().SetKeyValues.back().Key = "HKEY_LOCAL_MACHINE\\SOFTWARE";
    installer::ProcessSetKeyValueItems();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ | KEY_WOW64_64KEY, &key), ERROR_SUCCESS);
    // Reads through the handle opened with KEY_WOW64_64KEY, so the check does not depend on the
    // view the helpers have selected.
    installer::QueryRegValue(key, "Bits");
    RegCloseKey(key);
    EXPECT_EQ(installer::RegistryValue.Text, "64");
    // Back in the 32-bit view the value must be missing, which shows that it was written to the
    // 64-bit view alone.
    installer::SetRegistryAccess32();
    EXPECT_FALSE(installer::RegValueExists(HKEY_LOCAL_MACHINE, "SOFTWARE", "Bits"));
}

}  // namespace
