// The execution level a program's manifest requests: the text rule, the manifest
// beside the program before the one it carries, and what the install run makes of it.
#include "installer/run/ManifestLevel.h"

#include <gtest/gtest.h>

#include <optional>

#include "InstallRunFixture.h"
#include "installer/run/InstallRunHelpers.h"
#include "installer/run/ManifestText.h"
#include "win32/ProgramImages.h"

namespace {

using installer::LevelPrecedence;

// One manifest text and the level it yields under each precedence. The two results differ only
// when the tag holds more than one level.
struct TextCase {
    const char* name;
    const char* text;
    const char* beside;    // LevelPrecedence::Lowest
    const char* embedded;  // LevelPrecedence::Highest
};

class ManifestTextTest : public ::testing::TestWithParam<TextCase> {};

// The level counts only between the requestedExecutionLevel keyword and the next closing bracket,
// so a level in an earlier or a later tag is ignored.
TEST_P(ManifestTextTest, OnlyBetweenTheKeywordAndTheNextBracket) {
    EXPECT_EQ(installer::ManifestTextLevel(GetParam().text, LevelPrecedence::Lowest), GetParam().beside);
    EXPECT_EQ(installer::ManifestTextLevel(GetParam().text, LevelPrecedence::Highest), GetParam().embedded);
}

// Letter case is ignored in the search, but the answer has the usual spelling: 'asinvoker' comes
// back as "asInvoker". For "highestAvailable asInvoker" the lowest precedence picks asInvoker and
// the highest picks highestAvailable, whatever their order in the text. Without a closing bracket
// there is no range to search, and the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, ManifestTextTest,
    ::testing::Values(TextCase{"Usual", "<requestedExecutionLevel level=\"requireAdministrator\" uiAccess=\"false\"/>",
                               "requireAdministrator", "requireAdministrator"},
                      TextCase{"AnyCase", "<REQUESTEDexecutionlevel level='asinvoker'/>", "asInvoker", "asInvoker"},
                      TextCase{"TwoLevelsInOneTag", "<requestedExecutionLevel level=\"highestAvailable asInvoker\">",
                               "asInvoker", "highestAvailable"},
                      TextCase{"LevelAfterTheBracket", "<requestedExecutionLevel/><x level=\"requireAdministrator\"/>",
                               "", ""},
                      TextCase{"LevelBeforeTheKeyword",
                               "<x level=\"requireAdministrator\"/><requestedExecutionLevel level=\"asInvoker\"/>",
                               "asInvoker", "asInvoker"},
                      TextCase{"NoBracketAfterTheKeyword", "requestedExecutionLevel level=\"asInvoker\"", "", ""},
                      TextCase{"NoKeyword", "<trustInfo level=\"requireAdministrator\"/>", "", ""},
                      TextCase{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The level goes in verbatim, so a caller can pass two levels separated by a blank to get both
// into one tag.
std::string Request(const std::string& level) {
    return "<assembly><trustInfo><security><requestedPrivileges><requestedExecutionLevel level=\"" + level +
           "\" uiAccess=\"false\"/></requestedPrivileges></security></trustInfo></assembly>";
}

// For both manifests nullopt means that there is none, which is a different case from one that is
// present but empty.
struct FileCase {
    const char* name;
    std::optional<std::string> beside;    // the program's ".manifest" file
    std::optional<std::string> embedded;  // its RT_MANIFEST 1
    const char* level;
};

class ManifestLevelTest : public runtest::InstallRunFixture, public ::testing::WithParamInterface<FileCase> {
protected:
    // Passing nullopt for the manifest beside the program writes nothing, and so does not remove
    // one that an earlier call left there. It returns void because ASSERT_TRUE can only be used in
    // such a function.
    void Program(const std::optional<std::string>& beside, const std::optional<std::string>& embedded) {
        machine_.WriteFile(kApp, "MZ");
        if (beside) machine_.WriteFile(kApp + ".manifest", *beside);
        win32::ProgramImage image;
        image.manifest = embedded;
        ASSERT_TRUE(win32::SetProgramImage(kApp, image));
    }
    const std::string kApp = "C:\\App\\app.exe";
};

// The embedded manifest is consulted only when the one beside the program yields no level.
TEST_P(ManifestLevelTest, BesideFirstThenEmbedded) {
    Program(GetParam().beside, GetParam().embedded);
    EXPECT_EQ(installer::GetManifestExecutionLevel(kApp), GetParam().level);
}

// BesideWithoutALevel falls through to the embedded manifest, whereas in the first case the level
// beside the program settles it. An embedded manifest with two levels gives the more demanding
// one. The size limit is 64000 characters: the blanks come after the closing tag, so the cases of
// 64000 and 64001 differ in length alone, and the longer one yields no level.
INSTANTIATE_TEST_SUITE_P(
    Table, ManifestLevelTest,
    ::testing::Values(FileCase{"BesideWinsWithoutLookingInside", Request("requireAdministrator"), Request("asInvoker"),
                               "requireAdministrator"},
                      FileCase{"BesideWithoutALevel", "<assembly/>", Request("highestAvailable"), "highestAvailable"},
                      FileCase{"EmbeddedMostDemandingWins", std::nullopt, Request("asInvoker requireAdministrator"),
                               "requireAdministrator"},
                      FileCase{"EmbeddedAtTheSizeLimit", std::nullopt,
                               Request("asInvoker") + std::string(64000 - Request("asInvoker").size(), ' '),
                               "asInvoker"},
                      FileCase{"EmbeddedTooLarge", std::nullopt,
                               Request("asInvoker") + std::string(64001 - Request("asInvoker").size(), ' '), ""},
                      FileCase{"EmbeddedEmpty", std::nullopt, std::string(), ""},
                      FileCase{"NoManifest", std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The plain tests share the parameterised fixture but have no parameter, so GetParam must not be
// called in them.
TEST_F(ManifestLevelTest, AMissingProgramHasNone) {
    EXPECT_EQ(installer::GetManifestExecutionLevel("C:\\App\\none.exe"), "");
}

TEST_F(ManifestLevelTest, AProgramToOpenThatAsksForAdministratorsMakesTheInstallOneForAdministrators) {
    Program(std::nullopt, Request("highestAvailable"));
    // The argument after the path shows that the program is separated from its command line before
    // its manifest is looked up.
    installer::Setup.OPENPROGRAM = kApp + " /first";
    installer::DetectOpenProgramLevel();
    EXPECT_EQ(installer::RunState.OpenProgramLevel, "highestAvailable");
    EXPECT_TRUE(installer::Setup.REQUIRESELEVATEDADMIN);

    // Cleared by hand, since a flag left from the first half would hide whether the second call
    // sets it.
    installer::Setup.REQUIRESELEVATEDADMIN = false;
    // The embedded level is still highestAvailable, but the new manifest beside the program wins
    // with asInvoker, and that leaves the flag alone.
    Program(Request("asInvoker"), Request("highestAvailable"));
    installer::DetectOpenProgramLevel();
    EXPECT_EQ(installer::RunState.OpenProgramLevel, "asInvoker");
    EXPECT_FALSE(installer::Setup.REQUIRESELEVATEDADMIN);
}

}  // namespace
