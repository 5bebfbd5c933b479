/*
 * Runs LoadSetupFile on an emulated machine and checks which source it reads, the definition file
 * or the installer's own resource, and which lines end up in Setup. Each test first prepares
 * files, resource, registry key and switches, then calls the loader through Run, which turns an
 * installer exit into a code that can be compared. One test goes on to FindSections, which works
 * on what the loader left behind.
 */
#include "installer/settings/LoadSetupFile.h"

#include <gtest/gtest.h>

#include "DefinitionFiles.h"
#include "InstallerFixture.h"
#include "installer/common/UiTexts.h"
#include "win32/Registry.h"

namespace {

using installertest::JoinLines;

// Compared as a whole with the notice, including the two spaces before "Setup aborted."
const std::string kSetupError =
    "Setup Error: The Setup definition file is missing the <PROGRAMINFO> and/or <INSTALL> sections.  Setup aborted.";

class LoadSetupFileTest : public installertest::InstallerFixture {
protected:
    void WriteDefinition(const std::string& text) { machine_.WriteFile("C:\\Qormset.dat", text); }
    void CarryResource(const std::string& text) {
        installer::RegisterOwnResource(installer::SETUP_DEFINITION_RESOURCE, installer::RT_RCDATA_TYPE, text);
    }
    // Only the key is created and no value is written, so its mere presence is what the loader
    // reacts to. ASSERT_EQ leaves this helper only, not the test that called it.
    static void InstallAuthoringTool() {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qorm Setup", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                 nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // Lines count from 1, so element 0 is skipped and must exist even when the count is 0.
    static std::vector<std::string> Loaded() {
        return {installer::Setup.SettingsLines.begin() + 1,
                installer::Setup.SettingsLines.begin() + 1 + installer::Setup.SettingsLineCount};
    }
};

TEST_F(LoadSetupFileTest, PlainFileIsUsedUnchanged) {
    const std::string sample = installertest::SampleDefinition();
    WriteDefinition(sample);
    // The marker file lets a definition file be used when there is neither a resource nor the
    // registry key. Without it the same setup ends with exit code 1, as a later test shows.
    machine_.WriteFile("C:\\bp-qormsetflag.dat", "");
    EXPECT_EQ(Run(installer::LoadSetupFile), std::nullopt);
    EXPECT_EQ(Loaded(), installer::SplitLines(sample));
    EXPECT_EQ(installer::Setup.SettingsLines[1], "<PUBLISHERINFO>");
}

TEST_F(LoadSetupFileTest, EncipheredResourceIsDecipheredAndWrittenOutOnRequest) {
    const std::vector<std::string> plain = {"<PROGRAMINFO>", "NAME:Velquin", "", "</PROGRAMINFO>"};
    CarryResource(installertest::Encipher(JoinLines(plain)));
    installer::Globals.CommandSwitches = "/datdiag";
    EXPECT_EQ(Run(installer::LoadSetupFile), std::nullopt);

    // Deciphering puts one extra line in front, so the 4 plain lines load as 5. The file written
    // for /datdiag has that line too.
    std::vector<std::string> expected = {""};
    expected.insert(expected.end(), plain.begin(), plain.end());
    EXPECT_EQ(Loaded(), expected);
    EXPECT_EQ(machine_.ReadFile("C:\\Qormset-noenc.dat"), JoinLines(expected));
}

TEST_F(LoadSetupFileTest, EncipheredFileIsDeciphered) {
    WriteDefinition(installertest::Encipher(installertest::SampleDefinition()));
    installer::Setup = {};
    machine_.WriteFile("C:\\bp-qormsetflag.dat", "");
    EXPECT_EQ(Run(installer::LoadSetupFile), std::nullopt);
    const auto sample = installer::SplitLines(installertest::SampleDefinition());
    // Stops the test before the indexing below if lines are missing. With the extra line in front,
    // SettingsLines[i] is sample[i - 2], so index 9 is sample[7].
    ASSERT_EQ(Loaded().size(), sample.size() + 1);
    EXPECT_EQ(installer::Setup.SettingsLines[1], "");
    EXPECT_EQ(installer::Setup.SettingsLines[2], sample[0]);
    EXPECT_EQ(installer::Setup.SettingsLines[9], "NAME:Velquin");
}

TEST_F(LoadSetupFileTest, SourceChoiceOnTheMachine) {
    struct Case {
        bool authoringTool;
        const char* switches;
        const char* expectedFirstLine;
    };
    // With both sources present the resource wins, unless /PS or the registry key selects the
    // file.
    const Case cases[] = {
        {false, "", "from the resource"},
        {false, "/PS", "from the file"},
        {true, "", "from the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        // This row's own machine hides nothing of machine_ but is separate from it, so the file is
        // written through it directly and not with WriteDefinition.
        win32::TestSystem machine;
        machine.WriteFile("C:\\Qormset.dat", "from the file\r\n");
        CarryResource("from the resource\r\n");
        if (c.authoringTool) InstallAuthoringTool();
        installer::Globals.CommandSwitches = c.switches;
        EXPECT_EQ(Run(installer::LoadSetupFile), std::nullopt);
        EXPECT_EQ(Loaded(), std::vector<std::string>{c.expectedFirstLine});
    }
}

TEST_F(LoadSetupFileTest, FileWithoutResourceRegistryOrMarkerEndsWithExitCode1) {
    WriteDefinition("<PROGRAMINFO>\r\n");
    EXPECT_EQ(Run(installer::LoadSetupFile), 1);
    EXPECT_EQ(Notices(), std::vector<std::string>{installer::UiText(installer::UI_TEXT_FILES_MISSING)});
    EXPECT_TRUE(fenlo_test::ReadFileBytes(machine_.Host("C:\\Qormset-noenc.dat")).empty());
}

TEST_F(LoadSetupFileTest, NothingToLoadEndsInFindSectionsWithExitCode2) {
    // The resource has both sections, yet /PS selects the file, which doesn't exist. The loader
    // returns normally with 0 lines instead of falling back to the resource, and FindSections is
    // the one that ends the installer.
    CarryResource(JoinLines({"<PROGRAMINFO>", "</PROGRAMINFO>", "<INSTALL>", "</INSTALL>"}));
    installer::Globals.CommandSwitches = "/PS";
    EXPECT_EQ(Run(installer::LoadSetupFile), std::nullopt);
    EXPECT_EQ(installer::Setup.SettingsLineCount, 0);
    EXPECT_EQ(Run(installer::FindSections), 2);
    EXPECT_EQ(Notices(), std::vector<std::string>{kSetupError});
}

// Tests both sides of the limit: 8000 lines load, and one more ends the installer with code 1.
TEST_F(LoadSetupFileTest, AtMost8000Lines) {
    machine_.WriteFile("C:\\bp-qormsetflag.dat", "");
    WriteDefinition(JoinLines(std::vector<std::string>(8000, "x")));
    EXPECT_EQ(Run(installer::LoadSetupFile), std::nullopt);
    EXPECT_EQ(installer::Setup.SettingsLineCount, 8000);

    WriteDefinition(JoinLines(std::vector<std::string>(8001, "x")));
    EXPECT_EQ(Run(installer::LoadSetupFile), 1);
}

TEST_F(LoadSetupFileTest, ResourceLinesEndAtAnyLineEndAndKeepTheirLastLine) {
    // The NUL is added as a char because a string literal would be cut off there. It ends the
    // text, so what follows is dropped, while "d" is kept without a line end. CR LF counts as one
    // end, otherwise a line would appear between "a" and "b".
    CarryResource(std::string("a\r\nb\nc\rd") + '\0' + "after the NUL\r\n");
    EXPECT_EQ(Run(installer::LoadSetupFile), std::nullopt);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

}  // namespace
