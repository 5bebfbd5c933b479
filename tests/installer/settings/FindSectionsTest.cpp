/*
 * Checks how the lines of a definition are turned into start and end line numbers, one pair for
 * each section or message block. A test hands its lines over with SetLines, runs FindSections
 * through Run and reads the pairs from the global Setup with BoundsOf. Lines count from 1, and 0
 * means that the marker was not found. A definition without complete PROGRAMINFO and INSTALL
 * markers ends the installer with exit code 2.
 */
#include <gtest/gtest.h>

#include "InstallerFixture.h"
#include "installer/settings/LoadSetupFile.h"

namespace {

using installer::Block;

// Takes the place of the fade timer and starts out as running, so that a stop made by the
// installer can be seen afterwards.
class StubFadeTimer : public installer::FadeTimerControl {
public:
    bool IsRunning() const override { return running; }
    void SetRunning(bool on) override { running = on; }
    bool running = true;
};

class FindSectionsTest : public installertest::InstallerFixture {};

// Gives start and end as one pair, so that a failed comparison prints both numbers.
std::pair<int, int> BoundsOf(Block b) {
    return {installer::Setup.Bounds(b).StartLine, installer::Setup.Bounds(b).EndLine};
}

// Start and end are noted independently of each other, and their order is not checked: a section
// may end before it starts and the run still goes through.
TEST_F(FindSectionsTest, BoundsOfSectionsAndMessageBlocks) {
    SetLines({
        "<PROGRAMINFO>",                // 1
        "NAME:x",                       // 2
        "</PROGRAMINFO>",               // 3
        "   <install>   ",              // 4: any case, blanks around
        "</Install>",                   // 5
        "<GUI>",                        // 6
        "MsgOnStartup:Hello",           // 7
        "World",                        // 8
        "/endmsgonstartup",             // 9
        "</GUI>",                       // 10
        "</LINKS>",                     // 11: closed before it opens
        "<LINKS>",                      // 12
        "<DISCLAIMER>",                 // 13
        "This text quotes <INSTALL>.",  // 14: moves INSTALL's start
        "</DISCLAIMER>",                // 15
    });
    EXPECT_EQ(Run(installer::FindSections), std::nullopt);
    EXPECT_EQ(BoundsOf(Block::PROGRAMINFO), std::make_pair(1, 3));
    EXPECT_EQ(BoundsOf(Block::INSTALL), std::make_pair(14, 5));
    EXPECT_EQ(BoundsOf(Block::GUI), std::make_pair(6, 10));
    EXPECT_EQ(BoundsOf(Block::MSGONSTARTUP), std::make_pair(7, 9));
    EXPECT_EQ(BoundsOf(Block::LINKS), std::make_pair(12, 11));
    EXPECT_EQ(BoundsOf(Block::DISCLAIMER), std::make_pair(13, 15));
    EXPECT_EQ(BoundsOf(Block::REGISTRY), std::make_pair(0, 0));
    EXPECT_EQ(BoundsOf(Block::MSGONSUCCESSEND), std::make_pair(0, 0));
}

// Markers are searched for inside the line, not compared with the whole of it, so text around them
// does not hide them and one line can give several bounds.
TEST_F(FindSectionsTest, EveryMarkerALineHoldsCountsWhereverItStands) {
    SetLines({
        "<PROGRAMINFO></programinfo><INSTALL>",                // 1: three markers on one line
        "x</INSTALL",                                          // 2: cut off at the line's end
        "</INSTALL>",                                          // 3
        ":msgOnStartup:msgonstartup:",                         // 4: the colon after the name
        "SUCCESSEND: MSGONSUCCESSEND",                         // 5: colon too early, name without one
        "<<REGISTRY>>x/endmsgonstartup//",                     // 6: markers among their own characters
        "MSGONFOLDERCHANGE:/ENDMSGONFOLDERCHANGE</REGISTRY>",  // 7
    });
    EXPECT_EQ(Run(installer::FindSections), std::nullopt);
    EXPECT_EQ(BoundsOf(Block::PROGRAMINFO), std::make_pair(1, 1));
    EXPECT_EQ(BoundsOf(Block::INSTALL), std::make_pair(1, 3));
    EXPECT_EQ(BoundsOf(Block::MSGONSTARTUP), std::make_pair(4, 6));
    EXPECT_EQ(BoundsOf(Block::MSGONSUCCESSEND), std::make_pair(0, 0));
    EXPECT_EQ(BoundsOf(Block::REGISTRY), std::make_pair(6, 7));
    EXPECT_EQ(BoundsOf(Block::MSGONFOLDERCHANGE), std::make_pair(7, 7));
}

TEST_F(FindSectionsTest, TheLastOccurrenceOfAMarkerCounts) {
    SetLines({"<PROGRAMINFO>", "<PROGRAMINFO>", "</PROGRAMINFO>", "<INSTALL>", "</INSTALL>"});
    EXPECT_EQ(Run(installer::FindSections), std::nullopt);
    EXPECT_EQ(installer::Setup.Bounds(Block::PROGRAMINFO).StartLine, 2);
}

// The first three definitions lack one required marker each, the fourth has neither section and
// the last has no lines at all. All get the same message.
TEST_F(FindSectionsTest, MissingRequiredSectionEndsWithExitCode2) {
    const std::vector<std::vector<std::string>> definitions = {
        {"<PROGRAMINFO>", "</PROGRAMINFO>", "<INSTALL>"},
        {"<PROGRAMINFO>", "<INSTALL>", "</INSTALL>"},
        {"</PROGRAMINFO>", "<INSTALL>", "</INSTALL>"},
        {"<GUI>", "</GUI>"},
        {},
    };
    for (const auto& lines : definitions) {
        ForgetNotices();
        // Made anew in each round, so that running is true again before the next definition.
        StubFadeTimer fade;
        installer::Globals.FadeTimer = &fade;
        SetLines(lines);
        EXPECT_EQ(Run(installer::FindSections), 2);
        // Without this stop the fade would go on after the installer has given up.
        EXPECT_FALSE(fade.running);
        EXPECT_EQ(Notices(), std::vector<std::string>{"Setup Error: The Setup definition file is missing the "
                                                      "<PROGRAMINFO> and/or <INSTALL> sections.  Setup aborted."});
    }
    // The stub of the last round no longer exists here, and Globals must not keep a pointer to it
    // for later tests.
    installer::Globals.FadeTimer = nullptr;
}

}  // namespace
