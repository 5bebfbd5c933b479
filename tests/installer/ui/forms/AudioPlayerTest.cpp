// The background sound: which file plays and how, on SDL's "disk" output, and how it
// ends.
#include "installer/ui/modAudioPlayer.h"

#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "SoundFixtures.h"
#include "installer/common/DisplayStates.h"
#include "installer/common/ExitInstaller.h"
#include "win32/Sound.h"

namespace {

using fenlo_test::DiskAudio;

constexpr double kToneSeconds = 0.25;
constexpr int kAudible = 3000;

// Gives each test a cleared AudioPlayer, sound switched on and a disk output in output_. Tests
// place files with Put, call PlayAudio and then compare win32::PlayingSounds with what they
// expect.
class AudioPlayerTest : public installertest::FormsFixture {
protected:
    AudioPlayerTest() {
        installer::AudioPlayer = {};
        // Ends with a backslash here, while the test with blanks sets a folder without one, so
        // both spellings are exercised.
        installer::Globals.SetupFolder = "C:\\Setup\\";
        installer::Setup.AUDIOPLAY = true;
    }
    ~AudioPlayerTest() override {
        // Runs before output_ is destroyed, as members go after this body, so sounds are stopped
        // while their output still exists.
        installer::StopAudio();
        installer::AudioPlayer = {};
    }
    // folder comes without a trailing backslash, unlike Globals.SetupFolder above.
    void Put(const std::string& folder, bool wav, bool mp3) const {
        if (wav) machine_.WriteFile(folder + "\\audio.wav", fenlo_test::ToneWav(kToneSeconds));
        if (mp3) machine_.WriteFile(folder + "\\audio.mp3", fenlo_test::ToneMp3());
    }

    DiskAudio output_;
};

// wav and mp3 say which files exist. command is the flag expected on the playing sound: true in
// the mp3 cases, false in the wav cases.
struct ChoiceCase {
    const char* name;
    bool wav, mp3, loop;
    const char* played;  // empty: nothing
    bool command;
};

class AudioChoiceTest : public AudioPlayerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AudioChoiceTest, TheSetupFolderSFileSounds) {
    const ChoiceCase& c = GetParam();
    Put("C:\\Setup", c.wav, c.mp3);
    installer::Setup.AUDIOLOOP = c.loop;
    installer::PlayAudio();
    const auto playing = win32::PlayingSounds();
    if (std::string(c.played).empty()) {
        EXPECT_TRUE(playing.empty());
        EXPECT_EQ(installer::AudioPlayer.fileforwmp, "");
        installer::StopAudio();  // harmless
        return;
    }
    // An assertion rather than an expectation, because the lines below index the first entry.
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].file, c.played);
    EXPECT_EQ(playing[0].loop, c.loop);
    EXPECT_EQ(playing[0].command, c.command);
    EXPECT_EQ(installer::AudioPlayer.WavPlaying, !c.command);
    // The list of playing sounds does not show that samples arrive, so the test also waits for the
    // output before it stops the sound.
    output_.WaitForSound(kAudible);
    installer::StopAudio();
    EXPECT_TRUE(win32::PlayingSounds().empty());
}

// With both files present the wav wins; the mp3 is played when it is alone. Looping is tried with
// each kind, and also with no file at all.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioChoiceTest,
    ::testing::Values(ChoiceCase{"BothPlayTheWav", true, true, false, "C:\\Setup\\audio.wav", false},
                      ChoiceCase{"WavLooped", true, false, true, "C:\\Setup\\audio.wav", false},
                      ChoiceCase{"Mp3ThroughTheCommands", false, true, false, "C:\\Setup\\audio.mp3", true},
                      ChoiceCase{"Mp3Repeated", false, true, true, "C:\\Setup\\audio.mp3", true},
                      ChoiceCase{"Neither", false, false, true, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioPlayerTest, AFolderWithBlanksStillPlaysTheMp3) {
    installer::Globals.SetupFolder = "C:\\My Setup Files";
    Put("C:\\My Setup Files", false, true);
    installer::PlayAudio();
    ASSERT_EQ(win32::PlayingSounds().size(), 1u);
    EXPECT_EQ(win32::PlayingSounds()[0].file, "C:\\My Setup Files\\audio.mp3");
    output_.WaitForSound(kAudible);
}

// Version 6.1 together with DepPolicy 1 is expected to set UseMediaPlayer, and the mp3 must still
// reach the output.
TEST_F(AudioPlayerTest, OnWindows61WithDataExecutionPreventionTheMp3StillSounds) {
    installer::OsInfo.OsMajorVersion = 6;
    installer::OsInfo.OsMinorVersion = 1;
    installer::DisplayStates.DepPolicy = 1;
    Put("C:\\Setup", false, true);
    installer::PlayAudio();
    EXPECT_TRUE(installer::AudioPlayer.UseMediaPlayer);
    ASSERT_EQ(win32::PlayingSounds().size(), 1u);
    output_.WaitForSound(kAudible);
    installer::DisplayStates = {};
}

struct ExitCase {
    const char* name;
    bool failingOutput;
};

// Ends the installer in the middle of a sound, once with a working output and once with one that
// fails.
class AudioExitTest : public AudioPlayerTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(AudioExitTest, TheInstallersEndStopsTheSound) {
    // Must come before PlayAudio, so that the output is already failing when the sound starts.
    if (GetParam().failingOutput) output_.Fail();
    Put("C:\\Setup", true, false);
    // A looped sound cannot run out by itself, so an empty list after the exit means that
    // ExitInstaller stopped it.
    installer::Setup.AUDIOLOOP = true;
    installer::PlayAudio();
    installer::Globals.AudioState = 1;
    // A code other than zero shows that stopping the sound leaves the installer's exit code as it
    // was.
    installer::Globals.ExitCode = 3010;
    // Holds for the failing output too: the sound counts as playing although nothing is written.
    ASSERT_EQ(win32::PlayingSounds().size(), 1u);
    EXPECT_EQ(installer::RunUntilExit([] { installer::ExitInstaller(); }), 3010);
    EXPECT_TRUE(win32::PlayingSounds().empty());
    EXPECT_FALSE(output_.Open()) << "the output outlived the installer's end";
    if (GetParam().failingOutput) {
        EXPECT_EQ(output_.Bytes(), 0u) << "silence";
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioExitTest,
                         ::testing::Values(ExitCase{"Sounding", false}, ExitCase{"NoOutput", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
