// The uninstall definition file's text as the uninstaller reads it: keys, items,
// sections and the files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/settings/SetupSettings.h"
#include "uninstaller/definition/UninstallDefinitionText.h"

namespace {

using uninstaller::DefinitionFault;
using uninstaller::ParseUninstallDefinition;
using uninstaller::TaskAudience;
using uninstaller::UninstallDefinition;

// The end line of a complete definition. File() puts it last, and the NoEndLine case cuts it off
// again to get InformationMissing.
const std::string kEnd = "*****END OF UNINSTALL DEFINITION FILE FOR Velquin 1.62*****";

// Ends each line with CR LF, the last one too; WithoutLastLine counts on that when it strips the
// final two characters.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// A definition with the given PROGRAMINFO, MISCELLANEOUS and REGISTRY lines, one file
// entry and the end line.
std::string File(const std::vector<std::string>& info, const std::vector<std::string>& misc = {},
                 const std::vector<std::string>& registry = {}) {
    // Every section is opened and closed even when its list is empty, so File({}) is a definition
    // the parser accepts and a test passes only the lines it is about. The one file entry has to
    // be there: a list without any is refused, as the NoFileEntry case shows.
    std::vector<std::string> lines = {"<PROGRAMINFO>"};
    lines.insert(lines.end(), info.begin(), info.end());
    lines.insert(lines.end(), {"</PROGRAMINFO>", "<MISCELLANEOUS>"});
    lines.insert(lines.end(), misc.begin(), misc.end());
    lines.insert(lines.end(),
                 {"</MISCELLANEOUS>", "<UNINSTALLFILES>", "C:\\P\\a.exe", "</UNINSTALLFILES>", "<REGISTRY>"});
    lines.insert(lines.end(), registry.begin(), registry.end());
    lines.insert(lines.end(), {"</REGISTRY>", kEnd});
    return Joined(lines);
}

// For texts that must be accepted. The check is an EXPECT, so after a fault the test goes on with
// whatever the definition holds; tests that index into a list therefore ASSERT its size first.
UninstallDefinition Parsed(const std::string& text) {
    UninstallDefinition definition;
    EXPECT_EQ(ParseUninstallDefinition(text, definition), DefinitionFault::None);
    return definition;
}

// File({}) holds no key at all, so the values expected here are the defaults. REMPROGFOLDER is on
// until a file says 0, while ADMINREQ is off until a file says 1.
TEST(DefinitionText, DefaultsWhenTheKeysAreMissing) {
    const UninstallDefinition d = Parsed(File({}));
    EXPECT_EQ(d.NAME, "");
    EXPECT_EQ(d.TYPE, "Application");
    EXPECT_TRUE(d.REMPROGFOLDER);
    EXPECT_FALSE(d.ADMINREQ);
    EXPECT_EQ(d.LANGUAGE, 0);
    EXPECT_EQ(d.Files, std::vector<std::string>{"C:\\P\\a.exe"});
}

// A key may follow other text on its line, as in "ab name:" and "xADMINREQ:1", and its value is
// what comes after the colon. "ab name:Velquin Pro" thus gives "Velquin Pro", its case kept
// although the key is in lower case.
TEST(DefinitionText, KeysAreFoundAnywhereInAnyCaseAndKeepTheValuesCase) {
    const UninstallDefinition d =
        Parsed(File({"ab name:Velquin Pro", "VERSION:   ", "  type: patch ", "REMPROGFOLDER:0", "xADMINREQ:1",
                     "ADMREQTHREAD:2", "USEDINSTALLMODE:2", "64BITMODE:1", "LOGGEDON_USER_ACCOUNT:PC\\User"},
                    {"language:400", "AUTOKEEPEXTRAFILES:1", "UNINSTDIAG:lang,Rem", "OVFOLDERNUM:3", "SFBFOLDERNUM:2",
                     "ADDEDAUTORUNUNINSTALLTO: C:\\P\\Qormun.dat", "UNINSTALLSHELLREFRESH:1", "NOVIRTUALSTOREPROCESS:1",
                     "OPENURLUNINSTALL:http://x.example/Bye"}));
    EXPECT_EQ(d.NAME, "Velquin Pro");
    // Blanks alone count as no version, so the result is empty and lacks the leading blank that
    // "1.62" gets in the next test.
    EXPECT_EQ(d.VERSION, "");
    EXPECT_TRUE(d.IsPatch());
    EXPECT_FALSE(d.REMPROGFOLDER);
    EXPECT_TRUE(d.ADMINREQ);
    EXPECT_TRUE(d.ADMREQTHREAD);
    EXPECT_EQ(d.USEDINSTALLMODE, 2);
    // The key in the file is 64BITMODE; a C++ member cannot start with a digit, hence the
    // different name.
    EXPECT_EQ(d.SixtyFourBitMode, 1);
    EXPECT_EQ(d.LOGGEDON_USER_ACCOUNT, "PC\\User");
    EXPECT_EQ(d.LANGUAGE, 400);
    EXPECT_EQ(d.AUTOKEEPEXTRAFILES, 1);
    // UNINSTDIAG holds a comma-separated list, here "lang,Rem", and Diag finds a name in it
    // whatever the case on either side.
    EXPECT_TRUE(d.Diag("LANG"));
    EXPECT_TRUE(d.Diag("REM"));
    EXPECT_FALSE(d.Diag("SYS"));
    EXPECT_EQ(d.OVFOLDERNUM, 3);
    EXPECT_EQ(d.SFBFOLDERNUM, 2);
    EXPECT_EQ(d.ADDEDAUTORUNUNINSTALLTO, "C:\\P\\Qormun.dat");
    EXPECT_EQ(d.UNINSTALLSHELLREFRESH, 1);
    EXPECT_TRUE(d.NOVIRTUALSTOREPROCESS);
    EXPECT_EQ(d.OPENURLUNINSTALL, "http://x.example/Bye");
    // The chance is 1 when the address carries no <RANDOM> part.
    EXPECT_EQ(d.OpenUrlChance, 1);
}

// The file says "1.62" without a blank and VERSION comes out as " 1.62", so code that uses it must
// not expect the bare number. The address is cut at <RANDOM>, and the 5 behind the marker becomes
// OpenUrlChance.
TEST(DefinitionText, AVersionKeepsItsLeadingBlankAndTheRandomPartIsSplitOff) {
    const UninstallDefinition d = Parsed(File({"VERSION:1.62"}, {"OPENURLUNINSTALL:http://x.example<RANDOM>5"}));
    EXPECT_EQ(d.VERSION, " 1.62");
    EXPECT_EQ(d.OPENURLUNINSTALL, "http://x.example");
    EXPECT_EQ(d.OpenUrlChance, 5);
}

// One NAME stands before <PROGRAMINFO> and another inside MISCELLANEOUS. Both must be ignored,
// which a search through the whole text would not manage.
TEST(DefinitionText, KeysOutsideTheirSectionAreNotRead) {
    const UninstallDefinition d = Parsed("NAME:Outside\r\n" + File({}, {"NAME:Misc"}));
    EXPECT_EQ(d.NAME, "");
}

TEST(DefinitionText, FileEntriesAreTrimmedFoldersGetAllTheirFilesBlankLinesGo) {
    // A trailing backslash marks a folder: "C:\P\Data\" becomes "C:\P\Data\*.*", while "C:\P"
    // stays as it is. The flag line is kept as an entry in its own place, so the order of the list
    // matters. Joined is used directly because File() has a fixed file list.
    const std::string text =
        Joined({"<PROGRAMINFO>", "</PROGRAMINFO>", "<UNINSTALLFILES>", "  C:\\P\\a.exe  ", "", "C:\\P\\Data\\",
                "--SETUPCREATEDFOLDERSFLAG--", "C:\\P", "</UNINSTALLFILES>", kEnd});
    EXPECT_EQ(Parsed(text).Files,
              (std::vector<std::string>{"C:\\P\\a.exe", "C:\\P\\Data\\*.*", "--SETUPCREATEDFOLDERSFLAG--", "C:\\P"}));
}

TEST(DefinitionText, MissingOptionalSectionsAndCommentOnlyRegistryGiveEmptyLists) {
    // MISCELLANEOUS, RUNPROGRAMS and REMOVEPROGRAMFOLDERS are absent here, and Parsed still
    // expects no fault. In REGISTRY a line starting with '*' and an empty line yield no item.
    const std::string text = Joined({"<PROGRAMINFO>", "NAME:V", "</PROGRAMINFO>", "<UNINSTALLFILES>", "C:\\P\\a",
                                     "</UNINSTALLFILES>", "<REGISTRY>", "* a comment", "", "</REGISTRY>", kEnd});
    const UninstallDefinition d = Parsed(text);
    EXPECT_TRUE(d.DeleteKeys.empty() && d.CreateKeys.empty() && d.DeleteValues.empty() && d.SetKeyValues.empty());
    EXPECT_TRUE(d.RunPrograms.empty() && d.RemoveProgramFolders.empty() && d.Tasks.empty());
}

TEST(DefinitionText, TheLastSectionMarkerWins) {
    // Both blocks are complete, so the parser has a choice; the NAME of the earlier one must not
    // survive.
    const std::string text = Joined({"<PROGRAMINFO>", "NAME:First", "</PROGRAMINFO>", "<PROGRAMINFO>", "NAME:Second",
                                     "</PROGRAMINFO>", "<UNINSTALLFILES>", "C:\\P\\a", "</UNINSTALLFILES>", kEnd});
    EXPECT_EQ(Parsed(text).NAME, "Second");
}

TEST(DefinitionText, RunProgramsAndFoldersToRemove) {
    // <nowait> does two things: it clears Wait and ends the command, so the " x" behind it is
    // dropped. A line without it is waited for, and the empty line between the two makes no
    // program. The folders keep the file's order, here the inner one before its parent.
    const std::string text =
        Joined({"<PROGRAMINFO>", "</PROGRAMINFO>", "<UNINSTALLFILES>", "C:\\P\\a", "</UNINSTALLFILES>", "<RUNPROGRAMS>",
                " C:\\P\\clean.exe /all ", "", "C:\\P\\bye.exe<nowait> x", "</RUNPROGRAMS>", "<REMOVEPROGRAMFOLDERS>",
                " C:\\Program Files\\Fenlo\\Velquin ", "C:\\Program Files\\Fenlo", "</REMOVEPROGRAMFOLDERS>", kEnd});
    const UninstallDefinition d = Parsed(text);
    ASSERT_EQ(d.RunPrograms.size(), 2u);
    EXPECT_EQ(d.RunPrograms[0].CommandLine, "C:\\P\\clean.exe /all");
    EXPECT_TRUE(d.RunPrograms[0].Wait);
    EXPECT_EQ(d.RunPrograms[1].CommandLine, "C:\\P\\bye.exe");
    EXPECT_FALSE(d.RunPrograms[1].Wait);
    EXPECT_EQ(d.RemoveProgramFolders,
              (std::vector<std::string>{"C:\\Program Files\\Fenlo\\Velquin", "C:\\Program Files\\Fenlo"}));
}

// ---- Registry items --------------------------------------------------------------------

struct SetKeyValueCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and free of
    // blanks and punctuation.
    const char* name;
    const char* line;
    // False for a line that yields no item; the fields after it are then not compared.
    bool read;
    const char* key;
    const char* valueName;
    const char* data;
    // Expected in upper case however the line writes it, and STRING when the line gives no type.
    const char* type;
    const char* condition;  // null: no condition
    const char* usingFile;
    // 1 when the line has no <LINENUM>, even if it names no source file.
    int lineNumber;
};

class SetKeyValueLines : public ::testing::TestWithParam<SetKeyValueCase> {};

// Parsed expects no fault for the malformed lines too: a SETKEYVALUE that cannot be cut into its
// fields is left out, and the rest of the file still counts.
TEST_P(SetKeyValueLines, MarkersCutTheFields) {
    const SetKeyValueCase& c = GetParam();
    const UninstallDefinition d = Parsed(File({}, {}, {c.line}));
    ASSERT_EQ(d.SetKeyValues.size(), c.read ? 1u : 0u);
    if (!c.read) return;
    const auto& item = d.SetKeyValues[0];
    EXPECT_EQ(item.Key, c.key);
    EXPECT_EQ(item.ValueName, c.valueName);
    EXPECT_EQ(item.Data, c.data);
    EXPECT_EQ(item.ValueType, c.type);
    // A line without <IF> carries the installer's NoValueMarker as its condition, so a reader of
    // Condition has to compare with that marker.
    EXPECT_EQ(item.Condition, c.condition ? c.condition : installer::NoValueMarker);
    EXPECT_EQ(item.UsingFile, c.usingFile);
    EXPECT_EQ(item.LineNumber, c.lineNumber);
}

// The order of the markers matters. In "<TO>d<IF>old<TYPE>DWORD" the type stands behind the
// condition and is not read: the condition is "old" and the type stays STRING. With <TYPE> first,
// both are read. <VALUE> has to come before <TO>, and both after the statement, or the line is
// dropped. "(Default)" becomes an empty value name, and empty data is still an item.
const SetKeyValueCase kSetKeyValueCases[] = {
    {"Plain", "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<VALUE>Path<TO>C:\\P", true,
     "HKEY_CURRENT_USER\\Software\\Fenlo", "Path", "C:\\P", "STRING", nullptr, "", 1},
    {"Dword", "setkeyvalue: HKLM\\S <value> Count <to> 7 <type>dword", true, "HKLM\\S", "Count", "7", "DWORD", nullptr,
     "", 1},
    {"TypeThenCondition", "SETKEYVALUE:K<VALUE>V<TO>d<TYPE>dword<IF><EXIST>", true, "K", "V", "d", "DWORD", "<EXIST>",
     "", 1},
    {"ConditionBeforeTypeKeepsString", "SETKEYVALUE:K<VALUE>V<TO>d<IF>old<TYPE>DWORD", true, "K", "V", "d", "STRING",
     "old", "", 1},
    {"ConditionAndSource", "SETKEYVALUE:K<VALUE>V<TO><IF>x<USING>C:\\a.txt<LINENUM>4", true, "K", "V", "", "STRING",
     "x", "C:\\a.txt", 4},
    {"SourceWithoutLineNumber", "SETKEYVALUE:K<VALUE>V<TO>d<USING> C:\\a.txt ", true, "K", "V", "d", "STRING", nullptr,
     "C:\\a.txt", 1},
    {"EmptyDataAndDefaultValue", "SETKEYVALUE:K<VALUE>(Default)<TO>", true, "K", "", "", "STRING", nullptr, "", 1},
    {"NoValueMarker", "SETKEYVALUE:K<TO>d", false, "", "", "", "", nullptr, "", 0},
    {"NoToMarker", "SETKEYVALUE:K<VALUE>V", false, "", "", "", "", nullptr, "", 0},
    {"ToBeforeTheKey", "<TO>SETKEYVALUE:K<VALUE>V", false, "", "", "", "", nullptr, "", 0},
    {"ToBeforeValue", "SETKEYVALUE:K<TO>d<VALUE>V", false, "", "", "", "", nullptr, "", 0},
};

// The generator turns the name field into the suffix, so one case can be run alone, such as
// Cases/SetKeyValueLines.MarkersCutTheFields/Dword.
INSTANTIATE_TEST_SUITE_P(Cases, SetKeyValueLines, ::testing::ValuesIn(kSetKeyValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefinitionText, KeyAndValueDeletionsInFileOrder) {
    // Each kind of statement goes to its own list, so the order is kept within a kind but not
    // between kinds. The second DELETEVALUE names no value and is dropped, which leaves one item.
    const UninstallDefinition d =
        Parsed(File({}, {},
                    {"DELETEKEY: HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo ", "createkey:HKCU\\A",
                     "DELETEVALUE:HKCU\\A<VALUE> Path ", "DELETEVALUE:HKCU\\B", "DELETEKEY:HKCU\\A\\B"}));
    EXPECT_EQ(d.DeleteKeys, (std::vector<std::string>{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo", "HKCU\\A\\B"}));
    EXPECT_EQ(d.CreateKeys, std::vector<std::string>{"HKCU\\A"});
    ASSERT_EQ(d.DeleteValues.size(), 1u);
    EXPECT_EQ(d.DeleteValues[0].Key, "HKCU\\A");
    EXPECT_EQ(d.DeleteValues[0].ValueName, "Path");
}

// Old data carried back by an undo line is data, not a further statement.
TEST(DefinitionText, AStatementInsideALinesDataIsNotOneOfItsOwn) {
    // Finding statements anywhere in a line, as the PROGRAMINFO keys are found, would turn this
    // line into the deletion of HKEY_LOCAL_MACHINE\SOFTWARE. Only the SETKEYVALUE that starts the
    // line counts.
    const UninstallDefinition d =
        Parsed(File({}, {}, {"SETKEYVALUE:HKCU\\A<VALUE>Note<TO>DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE"}));
    EXPECT_TRUE(d.DeleteKeys.empty());
    ASSERT_EQ(d.SetKeyValues.size(), 1u);
    EXPECT_EQ(d.SetKeyValues[0].Data, "DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE");
}

// ---- MISCELLANEOUS items ---------------------------------------------------------------

TEST(DefinitionText, RightsAclLinesAndTheirUserFlag) {
    // Three MODIFYRIGHTS lines go in and two come out, since the one without <TYPE> is dropped.
    // <IMP> makes an ACL line the logged-on user's and is cut out of the arguments, whether it
    // stands at the end or in front.
    const UninstallDefinition d = Parsed(
        File({}, {"MODIFYRIGHTS:PC\\User<TYPE>ADD<RIGHT>SeServiceLogonRight",
                  "MODIFYRIGHTS: PC\\Svc <TYPE>REMOVE<RIGHT> SeBatchLogonRight", "MODIFYRIGHTS:PC\\NoType<RIGHT>X",
                  "ACLCUSTOMLINE:-on C:\\P -ot file", "ACLCUSTOMLINE:-on HKCU\\A -ot reg <IMP>",
                  "ACLCUSTOMLINE:<IMP>-on \"dummy entry\" -ot file -actn restore -bckp \"C:\\P\\r1.dat\""}));
    ASSERT_EQ(d.Rights.size(), 2u);
    EXPECT_EQ(d.Rights[0].Account, "PC\\User");
    EXPECT_EQ(d.Rights[0].Change, uninstaller::RightChange::Add);
    EXPECT_EQ(d.Rights[0].Right, "SeServiceLogonRight");
    EXPECT_EQ(d.Rights[1].Account, "PC\\Svc");
    EXPECT_EQ(d.Rights[1].Change, uninstaller::RightChange::Remove);
    EXPECT_EQ(d.Rights[1].Right, "SeBatchLogonRight");
    ASSERT_EQ(d.AclLines.size(), 3u);
    EXPECT_EQ(d.AclLines[0].Arguments, "-on C:\\P -ot file");
    EXPECT_FALSE(d.AclLines[0].AsLoggedOnUser);
    EXPECT_EQ(d.AclLines[1].Arguments, "-on HKCU\\A -ot reg");
    EXPECT_TRUE(d.AclLines[1].AsLoggedOnUser);
    // The installer's restore line as the user: the marker in front.
    EXPECT_EQ(d.AclLines[2].Arguments, "-on \"dummy entry\" -ot file -actn restore -bckp \"C:\\P\\r1.dat\"");
    EXPECT_TRUE(d.AclLines[2].AsLoggedOnUser);
    // True for the whole definition, although the first ACL line has no <IMP>.
    EXPECT_TRUE(d.AclDoneAsLoggedOnUser);
}

TEST(DefinitionText, TaskBlocksKeepTheirLinesAndReadingGoesOnAfterThem) {
    // Lines inside a task block are collected, not read as keys, so "NAME:NotAKey" ends up in the
    // task's text. LANGUAGE stands between two blocks to prove that ordinary reading resumes after
    // /TASKSCHEDULERITEM.
    const UninstallDefinition d =
        Parsed(File({}, {"TASKSCHEDULERITEM:UNINSTALLRUN", "  TaskName:Clean ", "NAME:NotAKey", "AppliesTo:NonAdmin",
                         "/TASKSCHEDULERITEM", "LANGUAGE:400", "TASKSCHEDULERITEM:UNINSTALLDELETE", "NADoWhere:ADMIN",
                         "TaskName:Helper", "/TASKSCHEDULERITEM"}));
    ASSERT_EQ(d.Tasks.size(), 2u);
    EXPECT_EQ(d.Tasks[0].Kind, "UNINSTALLRUN");
    // Each line is trimmed and gets CR LF in front of it, so the text begins with a line break and
    // does not end with one. The audience line is both read into AppliesTo and left in the text.
    EXPECT_EQ(d.Tasks[0].Text, "\r\nTaskName:Clean\r\nNAME:NotAKey\r\nAppliesTo:NonAdmin");
    EXPECT_EQ(d.Tasks[0].AppliesTo, TaskAudience::NonAdministrators);
    EXPECT_EQ(d.Tasks[1].NaDoWhere, TaskAudience::Administrators);
    EXPECT_EQ(d.Tasks[1].Text, "\r\nNADoWhere:ADMIN\r\nTaskName:Helper");
    EXPECT_EQ(d.LANGUAGE, 400);
    EXPECT_EQ(d.NAME, "");
}

struct AudienceCase {
    const char* name;
    const char* line;
    // A case's line sets at most one of the two audiences; the other is expected to stay Everyone,
    // the default.
    TaskAudience appliesTo;
    TaskAudience naDoWhere;
};

class AudienceValues : public ::testing::TestWithParam<AudienceCase> {};

// The line is the block's only content, so neither audience can come from anywhere else.
TEST_P(AudienceValues, AreReadInTheirOrder) {
    const AudienceCase& c = GetParam();
    const UninstallDefinition d = Parsed(File({}, {"TASKSCHEDULERITEM:UNINSTALLRUN", c.line, "/TASKSCHEDULERITEM"}));
    ASSERT_EQ(d.Tasks.size(), 1u);
    EXPECT_EQ(d.Tasks[0].AppliesTo, c.appliesTo);
    EXPECT_EQ(d.Tasks[0].NaDoWhere, c.naDoWhere);
}

// Mixed values show which test wins. "ALL 1" and "NONADMIN1" both give Administrators, so a 1
// outranks the words around it, and "nonadmin" gives NonAdministrators although it contains
// "admin". NADoWhere is stricter about its words: " ADMIN" with a blank in front is not recognised
// and leaves Everyone.
const AudienceCase kAudienceCases[] = {
    {"AppliesAll", "APPLIESTO:ALL", TaskAudience::Everyone, TaskAudience::Everyone},
    {"AppliesZero", "APPLIESTO:0", TaskAudience::Everyone, TaskAudience::Everyone},
    {"AppliesNonAdmin", "APPLIESTO:nonadmin", TaskAudience::NonAdministrators, TaskAudience::Everyone},
    {"AppliesNonDashAdmin", "APPLIESTO:Non-Admin", TaskAudience::NonAdministrators, TaskAudience::Everyone},
    {"AppliesTwo", "APPLIESTO:2", TaskAudience::NonAdministrators, TaskAudience::Everyone},
    {"AppliesAdmin", "APPLIESTO:Admin", TaskAudience::Administrators, TaskAudience::Everyone},
    {"AppliesOne", "APPLIESTO:1", TaskAudience::Administrators, TaskAudience::Everyone},
    {"AppliesAllAndOne", "APPLIESTO:ALL 1", TaskAudience::Administrators, TaskAudience::Everyone},
    {"AppliesNonAdminAndOne", "APPLIESTO:NONADMIN1", TaskAudience::Administrators, TaskAudience::Everyone},
    {"DoWhereNonAdmin", "NADoWhere:NON-ADMIN", TaskAudience::Everyone, TaskAudience::NonAdministrators},
    {"DoWhereAdmin", "NADoWhere:ADMIN", TaskAudience::Everyone, TaskAudience::Administrators},
    {"DoWhereAdminNotAtStart", "NADoWhere: ADMIN", TaskAudience::Everyone, TaskAudience::Everyone},
    {"DoWhereOne", "NADoWhere:1", TaskAudience::Everyone, TaskAudience::Administrators},
    {"DoWhereTwo", "NADoWhere:2", TaskAudience::Everyone, TaskAudience::NonAdministrators},
};

INSTANTIATE_TEST_SUITE_P(Cases, AudienceValues, ::testing::ValuesIn(kAudienceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Files refused ----------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    std::string text;
    // A required section that is absent gives SectionsMissing; one that is there but left open,
    // empty or without its opening marker gives InformationMissing.
    DefinitionFault fault;
};

class RefusedFiles : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFiles, NameTheirFault) {
    // Only the fault is checked; what a refused text leaves in the definition is not part of the
    // contract tested here.
    UninstallDefinition d;
    EXPECT_EQ(ParseUninstallDefinition(GetParam().text, d), GetParam().fault);
}

// Drops the final CR LF, then cuts behind the CR LF before it: "a\r\nb\r\n" becomes "a\r\n". The
// text must have at least two lines, each ended by CR LF.
std::string WithoutLastLine(const std::string& text) {
    const std::string cut = text.substr(0, text.size() - 2);
    return cut.substr(0, cut.rfind("\r\n") + 2);
}

// These texts are built before main runs, and objects in one source file are initialised in the
// order they are defined, so kEnd has to stay above this table. OnlyFileEntries lacks both the end
// line and PROGRAMINFO and gives SectionsMissing, so the absent section is reported first. A blank
// line is no file entry, and a number out of range refuses the whole file instead of falling back
// to a default.
const RefusedCase kRefusedCases[] = {
    {"Empty", "", DefinitionFault::SectionsMissing},
    {"NoEndLine", WithoutLastLine(File({"NAME:V"})), DefinitionFault::InformationMissing},
    {"TruncatedInTheFileList", Joined({"<PROGRAMINFO>", "</PROGRAMINFO>", "<UNINSTALLFILES>", "C:\\P\\a.exe", "C:\\P"}),
     DefinitionFault::InformationMissing},
    {"FileListLeftOpen", Joined({"<PROGRAMINFO>", "</PROGRAMINFO>", "<UNINSTALLFILES>", "C:\\P\\a.exe", kEnd}),
     DefinitionFault::InformationMissing},
    {"ProgramInfoLeftOpen",
     Joined({"<PROGRAMINFO>", "NAME:V", "<UNINSTALLFILES>", "C:\\P\\a", "</UNINSTALLFILES>", kEnd}),
     DefinitionFault::InformationMissing},
    {"NoProgramInfo", Joined({"<UNINSTALLFILES>", "C:\\P\\a", "</UNINSTALLFILES>", kEnd}),
     DefinitionFault::SectionsMissing},
    {"OnlyFileEntries", Joined({"<UNINSTALLFILES>", "C:\\P\\a", "</UNINSTALLFILES>"}),
     DefinitionFault::SectionsMissing},
    {"ProgramInfoEndOnly", Joined({"</PROGRAMINFO>", "<UNINSTALLFILES>", "C:\\P\\a", "</UNINSTALLFILES>", kEnd}),
     DefinitionFault::InformationMissing},
    {"NoFileEntry", Joined({"<PROGRAMINFO>", "</PROGRAMINFO>", "<UNINSTALLFILES>", " ", "</UNINSTALLFILES>", kEnd}),
     DefinitionFault::InformationMissing},
    {"NumberOutOfRange", File({"USEDINSTALLMODE:99999"}), DefinitionFault::InformationMissing},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFiles, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
