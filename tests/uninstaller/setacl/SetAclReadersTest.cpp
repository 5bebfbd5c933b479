// The permissions helper's command-line reader, its backup file and its DACL editing.
#include <gtest/gtest.h>

#include <variant>

#include "uninstaller/setacl/AclEdit.h"
#include "uninstaller/setacl/SetAclBackup.h"
#include "uninstaller/setacl/SetAclOptions.h"

namespace {

using namespace setacl;

// Checks the parts of the permissions helper that work on text alone, with no files or registry
// involved. Words() turns a '|'-separated text into the argument list that ReadArguments takes,
// and the answer is either Options or an ArgumentError with its exit code. The backup tests write
// entries with BackupLine and read them back with ReadBackup, and the last group edits DACL texts
// with ApplyAce and looks up the rights, inheritance flags and parts behind them.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // "<=" and not "<", so that a closing '|' yields a last empty word: "a|" gives "a" and "".
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        words.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return words;
}

TEST(SetAclArguments, TheCallSitesCommandsRead) {
    const auto ace = ReadArguments(Words(
        "-on|C:\\App Data|-ot|FILE|-actn|ace|-ace|n:S-1-5-32-545;p:read_ex;m:grant;s:y;w:dacl|-log|C:\\T\\o1.dat"));
    // ASSERT, because std::get throws if the variant holds the error instead.
    ASSERT_TRUE(std::holds_alternative<Options>(ace));
    const Options& a = std::get<Options>(ace);
    EXPECT_EQ(a.objectName, "C:\\App Data");
    EXPECT_EQ(a.objectType, ObjectType::File);
    ASSERT_EQ(a.aces.size(), 1u);
    // s:y says that the trustee is written as a SID, which is the true in the second field. The
    // object type above was given as FILE, so its case does not matter.
    EXPECT_EQ(a.aces[0], (AceSpec{"S-1-5-32-545", true, "read_ex", AceMode::Grant}));
    EXPECT_EQ(a.logFile, "C:\\T\\o1.dat");

    const auto list =
        ReadArguments(Words("-on|HKCU\\Software\\Fenlo|-ot|reg|-actn|list|-lst|f:sddl;w:d,o|-rec|yes|-bckp|C:\\b.dat"));
    ASSERT_TRUE(std::holds_alternative<Options>(list));
    const Options& l = std::get<Options>(list);
    // The fields stand for DACL, SACL, owner and group in this order, so w:d,o sets the first and
    // the third.
    EXPECT_EQ(l.listParts, (DescriptorParts{true, false, true, false}));
    // "yes" is another spelling of cont_obj, not a mode of its own.
    EXPECT_EQ(l.recursion, Recursion::ContainersAndObjects);
    EXPECT_EQ(l.backupFile, "C:\\b.dat");

    const auto restore = ReadArguments(Words("-on|dummy entry|-ot|file|-actn|restore|-bckp|C:\\b.dat"));
    ASSERT_TRUE(std::holds_alternative<Options>(restore));
    // Each reads back from its own arguments.
    for (const auto* read : {&ace, &list, &restore})
        EXPECT_EQ(ReadArguments(ArgumentsOf(std::get<Options>(*read))), *read);
}

// A command line the reader must turn down, before any object is looked at, and the code it gives.
struct RefusedCase {
    const char* name;
    const char* arguments;  // words split at '|'
    ExitCode code;
};

class RefusedArguments : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedArguments, GiveTheirExitCode) {
    const auto read = ReadArguments(Words(GetParam().arguments));
    ASSERT_TRUE(std::holds_alternative<ArgumentError>(read));
    EXPECT_EQ(std::get<ArgumentError>(read).code, GetParam().code);
}

// The rows are usable commands with one thing spoiled, so the code can be put down to that fault.
// An unknown permission word has a code of its own; the others share ParametersIncorrect.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedArguments,
    ::testing::Values(
        RefusedCase{"NoObject", "-ot|file|-actn|ace|-ace|n:x;p:full", ExitCode::ParametersIncorrect},
        RefusedCase{"UnknownOption", "-on|C:\\A|-ot|file|-actn|ace|-ace|n:x;p:full|-silent|1",
                    ExitCode::ParametersIncorrect},
        RefusedCase{"OptionWithoutValue", "-on|C:\\A|-ot|file|-actn", ExitCode::ParametersIncorrect},
        RefusedCase{"TwiceTheObject", "-on|C:\\A|-on|C:\\B|-ot|file|-actn|ace|-ace|n:x;p:full",
                    ExitCode::ParametersIncorrect},
        RefusedCase{"UnknownType", "-on|C:\\A|-ot|prn|-actn|ace|-ace|n:x;p:full", ExitCode::ParametersIncorrect},
        RefusedCase{"UnknownPermission", "-on|C:\\A|-ot|file|-actn|ace|-ace|n:x;p:everything",
                    ExitCode::PermissionsInvalid},
        RefusedCase{"UnknownMode", "-on|C:\\A|-ot|file|-actn|ace|-ace|n:x;p:full;m:steal",
                    ExitCode::ParametersIncorrect},
        RefusedCase{"SaclAce", "-on|C:\\A|-ot|file|-actn|ace|-ace|n:x;p:full;w:sacl", ExitCode::ParametersIncorrect},
        RefusedCase{"AceWithoutTrustee", "-on|C:\\A|-ot|file|-actn|ace|-ace|p:full", ExitCode::ParametersIncorrect},
        RefusedCase{"ListWithoutBackup", "-on|C:\\A|-ot|file|-actn|list|-lst|f:sddl;w:d",
                    ExitCode::ParametersIncorrect},
        RefusedCase{"ListOfNoPart", "-on|C:\\A|-ot|file|-actn|list|-lst|f:sddl;w:|-bckp|C:\\b",
                    ExitCode::ParametersIncorrect},
        RefusedCase{"RestoreWithAnAce", "-on|x|-ot|file|-actn|restore|-bckp|C:\\b|-ace|n:x;p:full",
                    ExitCode::ParametersIncorrect}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetAclBackup, LinesRoundTripAndBadLinesAreCounted) {
    const std::vector<BackupEntry> entries = {
        {"C:\\A \"quoted\" B", ObjectType::File, "D:P(A;OICI;FA;;;SY)"},
        {"HKEY_CURRENT_USER\\Software\\X", ObjectType::Registry, "O:BAD:(A;CI;KA;;;BA)"}};
    std::string text;
    for (const auto& entry : entries) text += BackupLine(entry);
    // Quotes inside a field are doubled, as in CSV, so a name containing them can still be told
    // from the end of the field.
    EXPECT_EQ(BackupLine(entries[0]), "\"C:\\A \"\"quoted\"\" B\",file,\"D:P(A;OICI;FA;;;SY)\"\r\n");
    // Four lines follow: an empty one, which is skipped without counting, then one without fields,
    // one with an unknown object type and one with text after its last field. That makes three bad
    // lines, and the good entries before them are still read.
    text += "\r\nnot a line\n\"C:\\B\",disk,\"D:\"\n\"C:\\C\",file,\"D:\" trailing\n";
    const BackupContent read = ReadBackup(text);
    EXPECT_EQ(read.entries, entries);
    EXPECT_EQ(read.badLines, 3u);
}

TEST(AclEdit, EachModeChangesOnlyTheTrusteesOwnAces) {
    // The Users group appears twice, as an inherited entry (ID) under its alias BU and as an
    // explicit one under its SID. Editing must see both spellings as one trustee and yet leave the
    // inherited entry alone.
    const std::string dacl = "P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICIID;0x1200a9;;;BU)(A;;FR;;;S-1-5-32-545)";
    EXPECT_EQ(ApplyAce(dacl, AceMode::Set, "S-1-5-32-545", "0x1301bf", "OICI"),
              "P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICIID;0x1200a9;;;BU)(A;OICI;0x1301bf;;;BU)");
    EXPECT_EQ(ApplyAce(dacl, AceMode::Revoke, "s-1-5-32-545", "", ""),
              "P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICIID;0x1200a9;;;BU)");
    // Deny goes in front of the allow entries but behind the P flag, because Windows evaluates
    // entries in order and an earlier allow would win.
    EXPECT_EQ(ApplyAce(dacl, AceMode::Deny, "S-1-1-0", "FW", "OICI"),
              "P(D;OICI;FW;;;WD)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICIID;0x1200a9;;;BU)(A;;FR;;;S-1-5-32-545)");
    EXPECT_EQ(ApplyAce(dacl, AceMode::Grant, "S-1-5-21-7-1001", "FA", ""), dacl + "(A;;FA;;;S-1-5-21-7-1001)");
    // S-1-5-18 is SY, whose entry already grants FA with OICI, so repeating a grant does not make
    // the list grow.
    EXPECT_EQ(ApplyAce(dacl, AceMode::Grant, "S-1-5-18", "FA", "OICI"), dacl) << "already granted";
    // The entry is not closed. The answer is nullopt and not a half-edited DACL that might be
    // written back.
    EXPECT_EQ(ApplyAce("(A;;FA;;;SY", AceMode::Grant, "S-1-5-18", "FA", ""), std::nullopt);
}

TEST(AclEdit, PermissionWordsByObjectTypeAndTheSddlsParts) {
    EXPECT_EQ(PermissionRights("change", ObjectType::File), "0x1301bf");
    EXPECT_EQ(PermissionRights("read", ObjectType::Registry), "KR");
    // nullopt for a word that does not exist for this type, so the caller can refuse it instead of
    // setting empty rights.
    EXPECT_EQ(PermissionRights("read_ex", ObjectType::Registry), std::nullopt);
    EXPECT_EQ(InheritanceFlags("full", ObjectType::File, true), "OICI");
    // Listing makes sense for folders alone, so files inherit nothing (no OI).
    EXPECT_EQ(InheritanceFlags("list_folder", ObjectType::File, true), "CI");
    EXPECT_EQ(InheritanceFlags("full", ObjectType::File, false), "");
    // "O:BAD:" has no separator: the owner is BA and the D already begins the DACL.
    EXPECT_EQ(PartsOfSddl("O:BAD:(A;;FA;;;S-1-5-32-544)"), (DescriptorParts{true, false, true, false}));
    // An empty SACL still counts as present, and the S of "SY" is not taken for a second part,
    // since no colon follows it.
    EXPECT_EQ(PartsOfSddl("S:G:SY"), (DescriptorParts{false, true, false, true}));
}

}  // namespace
