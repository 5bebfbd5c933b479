// PlaySound and the command strings on SDL's "disk" output: what they play, looping,
// stopping, and a machine without a sound output.
#include <gtest/gtest.h>

#include "SoundFixtures.h"
#include "win32/Sound.h"
#include "win32/TestSystem.h"

namespace {

using fenlo_test::DiskAudio;

// Plays sounds through PlaySound and mciSendString into an output that writes to disk, then judges
// them by the bytes written and by the list in win32::PlayingSounds. The fixture puts a wav and an
// mp3 tone on the emulated drive and stops both kinds of playback when a test ends. The play tests
// first find where the tone begins and measure later stretches from there, because the output may
// start with silence.
constexpr double kToneSeconds = 0.25;
// The tone's length in the output (44100 Hz stereo, 16 bits).
constexpr std::size_t kToneBytes = static_cast<std::size_t>(kToneSeconds * DiskAudio::kBytesPerSecond);
// Louder than any rounding noise, far below the tone's 12000.
constexpr int kAudible = 3000;

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        machine_.WriteFile("C:\\Sound Files\\tone.wav", fenlo_test::ToneWav(kToneSeconds));
        machine_.WriteFile("C:\\Sound Files\\tone.mp3", fenlo_test::ToneMp3());
    }
    // Runs before the members are destroyed, so playback ends while the output and the files still
    // exist. Both calls are needed, since stopping PlaySound leaves the sounds of command strings
    // playing.
    ~SoundTest() override {
        PlaySound(nullptr, nullptr, SND_MEMORY | SND_NODEFAULT);
        mciSendString("close all", nullptr, 0, nullptr);
    }

    // Declared before the machine, so it is set up first and destroyed last.
    DiskAudio output_;
    win32::TestSystem machine_;
};

struct PlayCase {
    const char* name;
    bool command;  // mciSendString, else PlaySound
    bool loop;
};

class SoundPlayTest : public SoundTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SoundPlayTest, TheToneSoundsOnceOrOverAndOver) {
    const PlayCase& c = GetParam();
    if (c.command) {
        // The path has a space and no quotes, so the parser must take only a trailing "repeat" as
        // the option and leave the rest as the file name.
        const std::string command = std::string("play C:\\Sound Files\\tone.mp3") + (c.loop ? " repeat" : "");
        ASSERT_EQ(mciSendString(command.c_str(), nullptr, 0, nullptr), 0u);
    } else {
        ASSERT_TRUE(PlaySound("C:\\Sound Files\\tone.wav", nullptr,
                              SND_FILENAME | SND_NOWAIT | SND_NODEFAULT | SND_ASYNC | (c.loop ? SND_LOOP : 0)));
    }
    const auto playing = win32::PlayingSounds();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].loop, c.loop);
    EXPECT_EQ(playing[0].command, c.command);
    // Past twice the tone's length: a third tone only when it loops.
    output_.WaitForSound(kAudible);
    const std::size_t onset = *output_.Onset(kAudible);
    // One tone is 44100 bytes (0.25 s at 176400 bytes a second). The last stretch measured ends
    // 2.5 tones after the onset, so waiting for 3 tones has all of it written.
    output_.WaitFor(onset + 3 * kToneBytes);
    EXPECT_GT(output_.Loudest(onset + kToneBytes / 4, onset + kToneBytes / 2), kAudible);
    // Bytes 99225 to 110250 after the onset. Starting a quarter into the third tone leaves room
    // for an onset found slightly late or a tone slightly longer than planned.
    const int third = output_.Loudest(onset + 2 * kToneBytes + kToneBytes / 4, onset + 2 * kToneBytes + kToneBytes / 2);
    if (c.loop)
        EXPECT_GT(third, kAudible);
    else
        EXPECT_LT(third, kAudible);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundPlayTest,
                         ::testing::Values(PlayCase{"WavOnce", false, false}, PlayCase{"WavLooped", false, true},
                                           PlayCase{"Mp3Once", true, false}, PlayCase{"Mp3Repeated", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, StoppingEndsTheOutput) {
    ASSERT_TRUE(PlaySound("C:\\Sound Files\\tone.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
    // Quotes around the path and an upper-case option are accepted as well.
    ASSERT_EQ(mciSendString("play \"C:\\Sound Files\\tone.mp3\" REPEAT", nullptr, 0, nullptr), 0u);
    ASSERT_EQ(win32::PlayingSounds().size(), 2u);
    output_.WaitFor(kToneBytes);
    // A null sound stops what PlaySound started and nothing else: of the two sounds, the command's
    // one stays in the list.
    EXPECT_TRUE(PlaySound(nullptr, nullptr, SND_MEMORY | SND_NODEFAULT));
    ASSERT_EQ(win32::PlayingSounds().size(), 1u);
    EXPECT_TRUE(win32::PlayingSounds()[0].command);
    EXPECT_EQ(mciSendString("close all", nullptr, 0, nullptr), 0u);
    EXPECT_TRUE(win32::PlayingSounds().empty());
    // The output is closed: nothing more is written.
    EXPECT_FALSE(output_.Open()) << "still writing";
}

TEST_F(SoundTest, WithoutAnOutputNothingSoundsAndNothingFails) {
    output_.Fail();
    // With a failed output the calls still succeed and the sounds still count as playing, so a
    // program cannot tell the difference from their results.
    EXPECT_TRUE(PlaySound("C:\\Sound Files\\tone.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
    EXPECT_EQ(mciSendString("play C:\\Sound Files\\tone.mp3", nullptr, 0, nullptr), 0u);
    EXPECT_EQ(win32::PlayingSounds().size(), 2u);
    EXPECT_FALSE(output_.Open());
    EXPECT_EQ(output_.Bytes(), 0u);
}

struct RefusedCase {
    const char* name;
    const char* command;
    MCIERROR error;
};

class SoundCommandTest : public SoundTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SoundCommandTest, CommandsThatPlayNothing) {
    EXPECT_EQ(mciSendString(GetParam().command, nullptr, 0, nullptr), GetParam().error);
    EXPECT_TRUE(win32::PlayingSounds().empty());
}

// In NoFile the word "repeat" is taken as the option, which leaves no file name. NotASound names a
// folder that exists, yet gets the same error as a missing file.
INSTANTIATE_TEST_SUITE_P(
    Refused, SoundCommandTest,
    ::testing::Values(RefusedCase{"MissingFile", "play C:\\Sound Files\\none.mp3 repeat", MCIERR_FILE_NOT_FOUND},
                      RefusedCase{"NoFile", "play  repeat", MCIERR_MISSING_PARAMETER},
                      RefusedCase{"NotASound", "play C:\\Sound Files", MCIERR_FILE_NOT_FOUND},
                      RefusedCase{"UnknownCommand", "record C:\\Sound Files\\tone.mp3", MCIERR_UNRECOGNIZED_COMMAND}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, PlaySoundRefusesWhatItCannotPlay) {
    EXPECT_FALSE(PlaySound("C:\\Sound Files\\none.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
    // The file exists; the call is refused for lacking SND_ASYNC, which would make it wait for the
    // sound's end.
    EXPECT_FALSE(PlaySound("C:\\Sound Files\\tone.wav", nullptr, SND_FILENAME)) << "waiting for the end";
    EXPECT_TRUE(win32::PlayingSounds().empty());
}

}  // namespace
